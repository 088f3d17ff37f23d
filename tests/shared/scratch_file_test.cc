/*
 * Checks the scratch file and the folder it defaults to. Pieces appended through the file's buffer
 * are flushed, then read back byte for byte by two readers that keep their own positions, rewind,
 * and see data appended later. While open, the file has no name in its folder. Once destroyed, no
 * descriptor points into that folder. A file that could not be created fails every later call.
 * openFilesIn reads /proc/self/fd, so these checks rely on Linux's procfs.
 */
#include "shared/scratch_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad {
namespace {

// The targets of this process's descriptors that lie in `folder`.
std::vector<std::string> openFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  // Each entry is a symlink to what that descriptor refers to. A link that cannot be read sets the
  // ignored error and gives an empty target, which never matches.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ignored;
    const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
    // The trailing "/" stops a sibling folder whose name starts the same from matching.
    if (target.starts_with(folder + "/")) files.push_back(target);
  }
  return files;
}

// Bytes that differ from place to place, `size` of them from `first` on.
std::string pattern(std::size_t first, std::size_t size) {
  std::string bytes(size, '\0');
  // Bytes depend on their absolute offset, so a piece read back out of place shows up. For
  // example, offsets 0, 1 and 2 give 0, 7 and 14.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((first + i) * 7 % 251);
  return bytes;
}

TEST(ScratchFile, ReadsBackWhatWasWrittenWithReadersOfTheirOwn) {
  testing::TempDir dir;
  ScratchFile file;
  ASSERT_TRUE(file.create(dir.path()));
  // Pieces smaller and larger than the buffers, some crossing their ends.
  const std::size_t sizes[] = {1, 1000, 3 << 20, 17, (1 << 20) - 5, 1 << 20, 40000, 3};
  std::string all;
  for (std::size_t size : sizes) {
    const std::string piece = pattern(all.size(), size);
    ASSERT_TRUE(file.append(piece.data(), piece.size()));
    all += piece;
  }
  ASSERT_TRUE(file.buffered());
  ASSERT_TRUE(file.flush());
  EXPECT_FALSE(file.buffered());

  // Two readers in turn, each in pieces of other sizes, then again after a
  // rewind.
  ScratchReader first(file);
  ScratchReader second(file);
  std::string readFirst, readSecond;
  auto readSome = [](ScratchReader& reader, std::size_t size, std::string& into) {
    std::string piece(size, '\0');
    if (!reader.read(piece.data(), size)) return false;
    into += piece;
    return true;
  };
  for (int round = 0; round < 2; ++round) {
    readFirst.clear();
    readSecond.clear();
    // The readers take turns with different piece sizes, 300001 bytes against 2 MiB, so one
    // reader's position must not move the other's.
    while (readFirst.size() < all.size()) {
      ASSERT_TRUE(
          readSome(first, std::min<std::size_t>(300001, all.size() - readFirst.size()), readFirst));
      if (readSecond.size() < all.size()) {
        ASSERT_TRUE(readSome(second, std::min<std::size_t>(1 << 21, all.size() - readSecond.size()),
                             readSecond));
      }
    }
    EXPECT_TRUE(readFirst == all);
    EXPECT_TRUE(readSecond == all);
    // Past the end.
    char byte;
    EXPECT_FALSE(first.read(&byte, 1));
    first.rewind();
    second.rewind();
  }

  // What is appended later reads on from the end.
  ASSERT_TRUE(file.append("tail", 4));
  ASSERT_TRUE(file.flush());
  std::string tail(all.size() + 4, '\0');
  // In the last round, `first` was rewound to the start, so it reads the earlier bytes again and
  // then the four appended ones.
  ASSERT_TRUE(first.read(tail.data(), tail.size()));
  EXPECT_EQ(tail.substr(all.size()), "tail");
}

TEST(ScratchFile, HasNoNameAndIsGoneWhenClosed) {
  testing::TempDir dir;
  {
    ScratchFile file;
    ASSERT_TRUE(file.create(dir.path()));
    ASSERT_TRUE(file.append("x", 1));
    ASSERT_TRUE(file.flush());
    EXPECT_TRUE(dir.entries().empty());
    const std::vector<std::string> open = openFilesIn(dir.path());
    ASSERT_EQ(open.size(), 1u);
    // Linux adds " (deleted)" to the link target of a file with no remaining name.
    EXPECT_TRUE(open[0].ends_with(" (deleted)")) << open[0];
  }
  EXPECT_TRUE(openFilesIn(dir.path()).empty());

  ScratchFile missing;
  EXPECT_FALSE(missing.create(dir.file("missing")));
  EXPECT_FALSE(missing.append("x", 1));
  EXPECT_FALSE(missing.flush());
  char byte;
  ScratchReader reader(missing);
  EXPECT_FALSE(reader.read(&byte, 1));
}

TEST(TemporaryFolder, IsTmpdirOrTmp) {
  // The value is copied because setenv may overwrite the string that getenv returned.
  const char* saved = std::getenv("TMPDIR");
  const std::string restore = saved != nullptr ? saved : "";
  ::setenv("TMPDIR", "/var/scratch", 1);
  EXPECT_EQ(temporaryFolder(), "/var/scratch");
  ::setenv("TMPDIR", "", 1);
  // An empty TMPDIR falls back to /tmp, just as an unset one does.
  EXPECT_EQ(temporaryFolder(), "/tmp");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(temporaryFolder(), "/tmp");
  if (saved != nullptr) ::setenv("TMPDIR", restore.c_str(), 1);
}

}  // namespace
}  // namespace quad
