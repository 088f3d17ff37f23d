#include "shared/output_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"

namespace quad {
namespace {

// What an output file reported, in order: "open NAME" or "write NAME".
struct RecordedReports : OutputReporter {
  void cannotOpen(const std::string& name) override { reports.push_back("open " + name); }
  void cannotWrite(const std::string& name) override { reports.push_back("write " + name); }
  std::vector<std::string> reports;
};

TEST(DeriveOutputName, KeepsTheArgumentAsTyped) {
  EXPECT_EQ(deriveOutputName("qnorm-", "data/sq.txt", ""), "qnorm-data/sq.txt");
  EXPECT_EQ(deriveOutputName("", "data/sq.txt", ".qgroup"), "data/sq.txt.qgroup");
}

TEST(OutputFile, AppendsAfterEarlierContentAndCountsWrittenRecords) {
  testing::TempDir dir;
  dir.write("out.txt", "earlier\n");
  RecordedReports reporter;
  OutputFile file(dir.file("out.txt"), {}, reporter);
  for (int i = 0; i < 20000; ++i) file.append("a line of some length\n", 2);
  EXPECT_TRUE(file.close());
  EXPECT_EQ(file.saved(), 40000);
  EXPECT_TRUE(reporter.reports.empty());
  std::string content = dir.read("out.txt");
  EXPECT_EQ(content.substr(0, 8), "earlier\n");
  EXPECT_EQ(content.size(), 8u + 20000u * 22u);
}

TEST(OutputFile, IsCreatedOnlyByItsFirstRecord) {
  testing::TempDir dir;
  RecordedReports reporter;
  {
    OutputFile file(dir.file("never.txt"), {}, reporter);
    EXPECT_TRUE(file.close());
  }
  EXPECT_FALSE(dir.exists("never.txt"));
}

TEST(OutputFile, FullDiskCountsOnlyWrittenRecordsAndIsReportedOnce) {
  RecordedReports reporter;
  OutputFile file("/dev/full", {}, reporter);
  for (int i = 0; i < 10; ++i) file.append("x\n");
  EXPECT_FALSE(file.close());
  file.appendLine("after the failure");
  EXPECT_FALSE(file.close());
  EXPECT_EQ(file.saved(), 0);
  EXPECT_TRUE(file.failed());
  EXPECT_EQ(reporter.reports, std::vector<std::string>{"write /dev/full"});
}

// Each record that finds the file unopenable is reported and lost; the next
// record tries again, and is written once the file can be opened.
TEST(OutputFile, AFileThatCannotBeOpenedIsReportedForEveryRecordAndTriedAgain) {
  testing::TempDir dir;
  const std::string name = dir.file("later/out.txt");
  RecordedReports reporter;
  OutputFile file(name, {}, reporter);
  EXPECT_FALSE(file.appendLine("lost"));
  EXPECT_FALSE(file.append("lost too\n"));
  std::filesystem::create_directory(dir.file("later"));
  EXPECT_TRUE(file.appendLine("kept"));
  EXPECT_FALSE(file.close());
  EXPECT_EQ(file.saved(), 1);
  EXPECT_EQ(reporter.reports, (std::vector<std::string>{"open " + name, "open " + name}));
  EXPECT_EQ(dir.read("later/out.txt"), "kept\n");
}

// An output that is the input under another name is never opened for writing.
TEST(OutputFile, TheRunsInputIsNeverWritten) {
  testing::TempDir dir;
  dir.write("in.txt", "input\n");
  RecordedReports reporter;
  OutputFile file(dir.file("in.txt"), identityOf(dir.file("in.txt").c_str()), reporter);
  EXPECT_FALSE(file.appendLine("record"));
  EXPECT_FALSE(file.close());
  EXPECT_EQ(reporter.reports, std::vector<std::string>{"open " + dir.file("in.txt")});
  EXPECT_EQ(dir.read("in.txt"), "input\n");
}

TEST(OutputFile, WriteFailingPartWayKeepsOnlyWholeRecords) {
  testing::TempDir dir;
  const std::string earlier(1000, 'e');
  dir.write("out.txt", earlier + "\n");
  RecordedReports reporter;
  OutputFile file(dir.file("out.txt"), {}, reporter);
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

// Records of 64 KiB or more are written as they stand, not through the
// buffer: still in order with the short ones, counted when whole, and taken
// back when the file cannot hold them.
TEST(OutputFile, LongRecordsKeepTheirPlaceAndAreTakenBackWhenCut) {
  const std::string block = std::string(70000, 'b') + "\n";
  {
    testing::TempDir dir;
    RecordedReports reporter;
    OutputFile file(dir.file("out.txt"), {}, reporter);
    file.append("short\n");
    file.append(block, 8);
    file.append("short\n");
    file.append(block, 8);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(file.saved(), 18);
    EXPECT_EQ(dir.read("out.txt"), "short\n" + block + "short\n" + block);
  }
  testing::TempDir dir;
  RecordedReports reporter;
  OutputFile file(dir.file("out.txt"), {}, reporter);
  {
    testing::FileSizeLimit limit(100000);
    file.append("short\n");
    file.append(block, 8);
    file.append(block, 8);
    file.append("short\n");
    EXPECT_FALSE(file.close());
  }
  EXPECT_EQ(file.saved(), 9);
  EXPECT_EQ(dir.read("out.txt"), "short\n" + block);
  EXPECT_EQ(reporter.reports, std::vector<std::string>{"write " + dir.file("out.txt")});
}

// A record given in parts is counted once its last part is in the file, and
// taken back whole, its parts written before included, wherever a full disk
// cuts it: in a part written as it stands (64 KiB or more), in one that went
// through the buffer, or between parts. The records after it are lost.
TEST(OutputFile, RecordsInPartsAreTakenBackWholeWhereverTheDiskFills) {
  struct Record {
    std::vector<std::string> parts;
    std::int64_t weight;
  };
  const std::string earlier = "earlier\n";
  const std::vector<Record> records = {
      {{"short\n"}, 1},
      {{std::string(70000, 'a'), std::string(100, 'b'), std::string(79999, 'c') + "\n"}, 8},
      {{std::string(10, 'd'), std::string(10, 'e') + "\n"}, 8},
      {{"short\n"}, 1},
  };
  // Where each part of the records ends in the file.
  const std::size_t a = earlier.size() + 6 + 70000;
  const std::size_t b = a + 100;
  const std::size_t c = b + 80000;
  const std::size_t limits[] = {
      earlier.size() + 6 + 1000,  // in the first part
      a,                          // after the first part
      a + 50,                     // in the part that went through the buffer
      b,                          // after it
      b + 40000,                  // in the last part
      c,                          // after the whole record: the next is cut
      c + 15,                     // in a record of short parts
      c + 10000,                  // room for everything
  };
  for (const std::size_t limit : limits) {
    testing::TempDir dir;
    dir.write("out.txt", earlier);
    RecordedReports reporter;
    OutputFile file(dir.file("out.txt"), {}, reporter);
    {
      testing::FileSizeLimit sizeLimit(limit);
      for (const Record& record : records) {
        EXPECT_TRUE(file.beginRecord());
        for (const std::string& part : record.parts) file.appendPart(part);
        file.endRecord(record.weight);
      }
      file.close();
    }
    // The records that fit whole, and nothing after the first that does not.
    std::string kept = earlier;
    std::int64_t saved = 0;
    bool cut = false;
    for (const Record& record : records) {
      std::string text;
      for (const std::string& part : record.parts) text += part;
      cut = cut || kept.size() + text.size() > limit;
      if (cut) break;
      kept += text;
      saved += record.weight;
    }
    EXPECT_EQ(file.saved(), saved) << "limit " << limit;
    EXPECT_EQ(dir.read("out.txt"), kept) << "limit " << limit;
    EXPECT_EQ(file.failed(), cut) << "limit " << limit;
    EXPECT_EQ(reporter.reports.size(), cut ? 1u : 0u) << "limit " << limit;
  }
}

}  // namespace
}  // namespace quad
