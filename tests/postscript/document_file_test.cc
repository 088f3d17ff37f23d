// Document files: replaced whole, or not at all.
#include "postscript/document_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "support/program_run.h"

namespace quad {
namespace {

using testing::TempDir;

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

}  // namespace
}  // namespace quad
