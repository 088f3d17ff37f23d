// Reads and writes on file descriptors that carry on past interruptions, and
// the identity of the file behind a descriptor or a name.
#ifndef QUAD_SHARED_DESCRIPTOR_H_
#define QUAD_SHARED_DESCRIPTOR_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quad {

// A file as the system knows it: two names lead to one file when their
// identities are equal, however they are linked.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;  // 0: no file

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// True when `a` and `b` are one file that exists.
inline bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.inode != 0 && a == b;
}

// The identity of the file open on `fd`, or of the file `name` leads to
// (links followed); no file when it cannot be looked up.
FileIdentity identityOf(int fd);
FileIdentity identityOf(const char* name);

// Reads at most `size` bytes from `fd` into `data`: the number read, 0 at the
// end of the file, -1 on a read error.
std::ptrdiff_t readSome(int fd, char* data, std::size_t size);

// Writes all of `text` to `fd`. Returns the bytes written, all of them unless
// a write failed; `error` is then set to its errno (EIO for a write that took
// nothing).
std::size_t writeAll(int fd, std::string_view text, int& error);

}  // namespace quad

#endif  // QUAD_SHARED_DESCRIPTOR_H_
