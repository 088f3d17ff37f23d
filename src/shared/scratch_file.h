// Scratch files: data that a run writes once and reads back in order, from
// its start, as often as it needs, without holding it in memory.
//
// The file is made in a given folder and unlinked at once: it has no name,
// its space is freed when it is closed, and nothing is left behind however
// the run ends, even when it is killed.
#ifndef QUAD_SHARED_SCRATCH_FILE_H_
#define QUAD_SHARED_SCRATCH_FILE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quad {

// The system's folder for temporary files: $TMPDIR when it is set and not
// empty, else /tmp.
std::string temporaryFolder();

// A scratch file, written through a buffer.
class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Makes the file in `folder`. False when it cannot be made there.
  bool create(const std::string& folder);
  bool isOpen() const { return fd_ >= 0; }

  // Appends `size` bytes. False when the file is not open or a write failed.
  bool append(const void* data, std::size_t size);

  // Writes out what is buffered, so that readers see every byte appended.
  // False when the file is not open or a write failed.
  bool flush();

  // True when bytes appended are not yet written out.
  bool buffered() const { return !buffer_.empty(); }

  // Closes the file, freeing its space.
  void close();

 private:
  friend class ScratchReader;

  int fd_ = -1;
  std::vector<char> buffer_;
};

// Reads a scratch file in order from its first byte, through a large buffer
// of its own, so that several readers can go over one file at once.
class ScratchReader {
 public:
  // `file` must outlive the reader.
  explicit ScratchReader(const ScratchFile& file) : file_(&file) {}

  // Back to the first byte. Keeps the buffer.
  void rewind();

  // Copies the next `size` bytes to `data`. False when they cannot be read:
  // a read error, a closed file, or fewer bytes written out.
  bool read(void* data, std::size_t size) {
    if (size > blockEnd_ - blockBegin_) return readAcross(data, size);
    // An empty vector's data() may be null, which memcpy must not be given.
    if (size != 0) std::memcpy(data, block_.data() + blockBegin_, size);
    blockBegin_ += size;
    return true;
  }

  // Moves past the next `size` bytes, which must have been written out,
  // without reading them. False when the file is closed.
  bool skip(std::size_t size);

 private:
  // read() of bytes that the block does not hold.
  bool readAcross(void* data, std::size_t size);
  bool fill();

  const ScratchFile* file_;
  std::vector<char> block_;
  std::size_t blockBegin_ = 0;
  std::size_t blockEnd_ = 0;
  std::uint64_t offset_ = 0;  // where the next read of the file starts
};

}  // namespace quad

#endif  // QUAD_SHARED_SCRATCH_FILE_H_
