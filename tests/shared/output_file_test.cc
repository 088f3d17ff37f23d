#include "shared/output_file.h"

#include <string>

#include "gtest/gtest.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"

namespace quad {
namespace {

TEST(DeriveOutputName, KeepsTheArgumentAsTyped) {
  EXPECT_EQ(deriveOutputName("qnorm-", "data/sq.txt", ""), "qnorm-data/sq.txt");
  EXPECT_EQ(deriveOutputName("", "data/sq.txt", ".qgroup"), "data/sq.txt.qgroup");
}

TEST(OutputFile, AppendsAfterEarlierContentAndCountsWrittenRecords) {
  testing::TempDir dir;
  dir.write("out.txt", "earlier\n");
  Console console(MessageStyle::kFlushLeft);
  OutputFile file(dir.file("out.txt"), "Cannot open file ", {}, console);
  for (int i = 0; i < 20000; ++i) file.append("a line of some length\n", 2);
  EXPECT_TRUE(file.close());
  EXPECT_EQ(file.saved(), 40000);
  std::string content = dir.read("out.txt");
  EXPECT_EQ(content.substr(0, 8), "earlier\n");
  EXPECT_EQ(content.size(), 8u + 20000u * 22u);
}

TEST(OutputFile, IsCreatedOnlyByItsFirstRecord) {
  testing::TempDir dir;
  Console console(MessageStyle::kFlushLeft);
  {
    OutputFile file(dir.file("never.txt"), "Cannot open file ", {}, console);
    EXPECT_TRUE(file.close());
  }
  EXPECT_FALSE(dir.exists("never.txt"));
}

TEST(OutputFile, FullDiskCountsOnlyWrittenRecords) {
  Console console(MessageStyle::kFlushLeft);
  OutputFile file("/dev/full", "Cannot open file ", {}, console);
  for (int i = 0; i < 10; ++i) file.append("x\n");
  EXPECT_FALSE(file.close());
  EXPECT_EQ(file.saved(), 0);
  EXPECT_TRUE(file.failed());
}

TEST(OutputFile, WriteFailingPartWayKeepsOnlyWholeRecords) {
  testing::TempDir dir;
  const std::string earlier(1000, 'e');
  dir.write("out.txt", earlier + "\n");
  Console console(MessageStyle::kFlushLeft);
  OutputFile file(dir.file("out.txt"), "Cannot open file ", {}, console);
  {
    // Room for 1024 bytes: the earlier line, three records of 7 bytes and
    // two bytes of a fourth.
    testing::FileSizeLimit limit(1024);
    for (int i = 0; i < 10; ++i) file.append("record\n");
    EXPECT_FALSE(file.close());
  }
  EXPECT_EQ(file.saved(), 3);
  // The cut record is taken back, so a later run's first record starts a line.
  EXPECT_EQ(dir.read("out.txt"), earlier + "\nrecord\nrecord\nrecord\n");
}

}  // namespace
}  // namespace quad
