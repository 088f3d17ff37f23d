// Document files: replaced whole, or not at all.
#include "postscript/document_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/program_run.h"
#include "support/unnamed_files.h"

namespace quad {
namespace {

using testing::passesWithUnnamedFilesRefused;
using testing::TempDir;
using testing::unnamedFilesAllowed;

// Writes `text` as the document `name` of a run whose input is `input`.
bool writeDocument(const std::string& name, const std::string& text,
                   const FileIdentity& input = {}) {
  DocumentFile file(name);
  if (!file.open(input)) return false;
  file.stream() << text;
  return file.commit();
}

TEST(DocumentFile, ReplacesAnEarlierDocumentKeepingItsPermissions) {
  TempDir dir;
  dir.write("doc.ps", "an earlier and longer document\n");
  ASSERT_EQ(::chmod(dir.file("doc.ps").c_str(), 0640), 0);
  EXPECT_TRUE(writeDocument(dir.file("doc.ps"), "new\n"));
  EXPECT_EQ(dir.read("doc.ps"), "new\n");
  struct stat info;
  ASSERT_EQ(::stat(dir.file("doc.ps").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"doc.ps"});
}

TEST(DocumentFile, NewDocumentTakesTheCreationMask) {
  TempDir dir;
  mode_t mask = ::umask(022);
  EXPECT_TRUE(writeDocument(dir.file("doc.ps"), "new\n"));
  ::umask(mask);
  struct stat info;
  ASSERT_EQ(::stat(dir.file("doc.ps").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(DocumentFile, FollowsLinksAndKeepsThem) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  dir.write("real/doc.ps", "earlier\n");
  ASSERT_EQ(::symlink("real/doc.ps", dir.file("doc.ps").c_str()), 0);
  ASSERT_EQ(::symlink("doc.ps", dir.file("second.ps").c_str()), 0);
  EXPECT_TRUE(writeDocument(dir.file("second.ps"), "new\n"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("doc.ps")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("second.ps")));
  EXPECT_EQ(dir.read("real/doc.ps"), "new\n");
  // A link to a file not yet there makes that file.
  ASSERT_EQ(::symlink("real/later.ps", dir.file("later.ps").c_str()), 0);
  EXPECT_TRUE(writeDocument(dir.file("later.ps"), "later\n"));
  EXPECT_EQ(dir.read("real/later.ps"), "later\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"doc.ps", "later.ps", "real", "second.ps"}));
}

TEST(DocumentFile, UnfinishedDocumentLeavesTheEarlierOne) {
  TempDir dir;
  dir.write("doc.ps", "earlier\n");
  {
    DocumentFile file(dir.file("doc.ps"));
    ASSERT_TRUE(file.open({}));
    file.stream() << "half of a new one";
  }
  EXPECT_EQ(dir.read("doc.ps"), "earlier\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"doc.ps"});
}

TEST(DocumentFile, FailuresToOpenOrWrite) {
  TempDir dir;
  EXPECT_FALSE(writeDocument(dir.file("missing/doc.ps"), "new\n"));
  std::filesystem::create_directory(dir.file("folder.ps"));
  EXPECT_FALSE(writeDocument(dir.file("folder.ps"), "new\n"));
  // A device is written in place: /dev/full takes nothing.
  ASSERT_EQ(::symlink("/dev/full", dir.file("full.ps").c_str()), 0);
  EXPECT_FALSE(writeDocument(dir.file("full.ps"), std::string(100000, 'x')));
  ASSERT_EQ(::symlink("/dev/null", dir.file("null.ps").c_str()), 0);
  EXPECT_TRUE(writeDocument(dir.file("null.ps"), "new\n"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("full.ps")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("null.ps")));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"folder.ps", "full.ps", "null.ps"}));
}

TEST(DocumentFile, NeverReplacesTheInput) {
  TempDir dir;
  dir.write("in.txt", "4 2 2 1 1 1 1\n");
  const FileIdentity input = identityOf(dir.file("in.txt").c_str());
  ASSERT_EQ(::symlink("in.txt", dir.file("soft.ps").c_str()), 0);
  ASSERT_EQ(::link(dir.file("in.txt").c_str(), dir.file("hard.ps").c_str()), 0);
  EXPECT_FALSE(writeDocument(dir.file("soft.ps"), "new\n", input));
  EXPECT_FALSE(writeDocument(dir.file("hard.ps"), "new\n", input));
  EXPECT_EQ(dir.read("in.txt"), "4 2 2 1 1 1 1\n");
  EXPECT_EQ(dir.read("hard.ps"), "4 2 2 1 1 1 1\n");
  EXPECT_TRUE(writeDocument(dir.file("other.ps"), "new\n", input));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"hard.ps", "in.txt", "other.ps", "soft.ps"}));
}

// A file system that fills up halfway through the document, made with the
// process's file-size limit (writes beyond it fail instead of raising SIGXFSZ).
TEST(DocumentFile, WriteFailingHalfwayLeavesTheEarlierDocument) {
  TempDir dir;
  dir.write("doc.ps", "earlier\n");
  struct rlimit old;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit limited = old;
  limited.rlim_cur = 4096;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool written = writeDocument(dir.file("doc.ps"), std::string(200000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(dir.read("doc.ps"), "earlier\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"doc.ps"});
}

// `size` letters that differ from place to place, so that a byte read back
// from the wrong place shows.
std::string scrambledText(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text(size, ' ');
  for (char& c : text) c = static_cast<char>('a' + random() % 26);
  return text;
}

// The bits of a file's mode that say who may do what.
mode_t permissions(const std::string& path) {
  struct stat info;
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// While they are written, neither the document (one replacing an earlier
// or a new one) nor the spool beside it has a name in the folder.
TEST(DocumentFile, HasNoNameUntilCommitted) {
  TempDir dir;
  if (!unnamedFilesAllowed(dir.path())) GTEST_SKIP() << "no unnamed files in " << dir.path();
  dir.write("doc.ps", "earlier\n");
  const std::string text = scrambledText(1 << 20, 1);
  for (const char* name : {"doc.ps", "new.ps"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> before = dir.entries();
    PageSpool spool(dir.file(name));
    spool.stream() << text;
    ASSERT_TRUE(spool.rewind());
    DocumentFile file(dir.file(name));
    ASSERT_TRUE(file.open({}));
    file.stream() << text;
    EXPECT_EQ(dir.entries(), before);
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(dir.read(name) == text);
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"doc.ps", "new.ps"}));
}

// A name beside the document that a killed run left, or someone else took,
// does not stop the document, and stays as it was.
TEST(DocumentFile, TemporaryNameTakenIsPassedBy) {
  TempDir dir;
  if (!unnamedFilesAllowed(dir.path())) GTEST_SKIP() << "no unnamed files in " << dir.path();
  const std::string taken = "doc.ps.tmp-" + std::to_string(::getpid());
  dir.write(taken, "left behind\n");
  EXPECT_TRUE(writeDocument(dir.file("doc.ps"), "new\n"));
  EXPECT_EQ(dir.read("doc.ps"), "new\n");
  EXPECT_EQ(dir.read(taken), "left behind\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"doc.ps", taken}));
}

// Where the system makes no file without a name, the document is written
// under a temporary name beside it, which the commit renames over the
// earlier document (keeping its permissions) and which goes with a document
// given up; the spool's name goes as soon as it is made.
TEST(DocumentFile, WithoutUnnamedFilesATemporaryNameBeside) {
  TempDir dir;
  dir.write("doc.ps", "earlier\n");
  ASSERT_EQ(::chmod(dir.file("doc.ps").c_str(), 0604), 0);
  EXPECT_TRUE(passesWithUnnamedFilesRefused([&] {
    ASSERT_FALSE(unnamedFilesAllowed(dir.path()));
    PageSpool spool(dir.file("doc.ps"));
    spool.stream() << "pages\n";
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"doc.ps"});
    ASSERT_TRUE(spool.rewind());
    std::string back(6, ' ');
    spool.stream().read(back.data(), 6);
    EXPECT_EQ(back, "pages\n");
    for (const bool committed : {false, true}) {
      DocumentFile file(dir.file("doc.ps"));
      ASSERT_TRUE(file.open({}));
      file.stream() << "new\n";
      const std::vector<std::string> entries = dir.entries();
      ASSERT_EQ(entries.size(), 2u);
      EXPECT_TRUE(entries[1].starts_with("doc.ps.tmp-")) << entries[1];
      if (committed) {
        EXPECT_TRUE(file.commit());
      }
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"doc.ps"});
    EXPECT_EQ(dir.read("doc.ps"), "new\n");
    EXPECT_EQ(permissions(dir.file("doc.ps")), 0604u);
  }));
}

// Pieces of sizes around the buffer's (8 KiB) and the pages' blocks, written
// and read back in pieces of other sizes: the spool gives back its text
// byte for byte, and nothing past it.
TEST(PageSpool, GivesBackItsTextReadInAnyPieces) {
  const std::vector<std::size_t> sizes = {1,        7,     8191,   8192, 8193, 3,
                                          1u << 18, 65536, 300001, 2,    0,    65000};
  TempDir dir;
  PageSpool spool(dir.file("doc.ps"));
  std::string written;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string piece = scrambledText(sizes[i], static_cast<unsigned>(i));
    spool.stream().write(piece.data(), static_cast<std::streamsize>(piece.size()));
    written += piece;
  }
  ASSERT_TRUE(spool.rewind());
  std::string read;
  std::string piece;
  for (std::size_t i = 0; read.size() < written.size(); ++i) {
    piece.resize(std::min(sizes[(i + 5) % sizes.size()], written.size() - read.size()));
    spool.stream().read(piece.data(), static_cast<std::streamsize>(piece.size()));
    ASSERT_EQ(static_cast<std::size_t>(spool.stream().gcount()), piece.size())
        << "at byte " << read.size();
    ASSERT_TRUE(piece == written.substr(read.size(), piece.size())) << "at byte " << read.size();
    read += piece;
  }
  char past;
  EXPECT_FALSE(spool.stream().read(&past, 1));
  EXPECT_EQ(spool.stream().gcount(), 0);
}

}  // namespace
}  // namespace quad
