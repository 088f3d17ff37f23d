#include "shared/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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

namespace quad {
namespace {

// The size of the file `path` and whether it is empty or ends with a newline,
// found with calls a signal handler may make.
struct FileEnd {
  long size = -1;  // -1: no file
  bool wholeLine = false;
};

FileEnd fileEnd(const char* path) {
  FileEnd end;
  struct stat info;
  if (::stat(path, &info) != 0) return end;
  end.size = static_cast<long>(info.st_size);
  char last = '\n';
  const int fd = ::open(path, O_RDONLY);
  if (fd >= 0 && info.st_size > 0) {
    end.wholeLine = ::pread(fd, &last, 1, info.st_size - 1) == 1 && last == '\n';
  } else {
    end.wholeLine = info.st_size == 0;
  }
  if (fd >= 0) ::close(fd);
  return end;
}

// Lines, records given in small parts, and records of up to most of a buffer,
// so that the buffer fills at every place of a record: after every call the
// file is empty or ends with a whole line, and the records reach it as the
// run goes, not only when it closes.
TEST(OutputFile, EveryWriteEndsWhereARecordEnds) {
  enum class Shape { kLines, kSmallParts, kLongRecords };
  for (Shape shape : {Shape::kLines, Shape::kSmallParts, Shape::kLongRecords}) {
    testing::TempDir dir;
    const std::string path = dir.file("out.txt");
    RecordedReports reporter;
    OutputFile file(path, {}, reporter);
    std::string expected;
    std::uint32_t random = 2026;
    auto next = [&](std::uint32_t below) {
      random = random * 1664525u + 1013904223u;
      return (random >> 8) % below;
    };
    std::size_t inFileBeforeClose = 0;
    bool whole = true;
    auto check = [&](int record) {
      const FileEnd end = fileEnd(path.c_str());
      inFileBeforeClose = std::max<std::size_t>(inFileBeforeClose, std::max(end.size, 0L));
      if (whole && !end.wholeLine) {
        ADD_FAILURE() << "shape " << static_cast<int>(shape) << ", record " << record
                      << ": the file ends inside a line at " << end.size;
        whole = false;
      }
    };
    for (int record = 0; whole && expected.size() < 600000; ++record) {
      switch (shape) {
        case Shape::kLines: {
          const std::string line(1 + next(300), static_cast<char>('a' + record % 26));
          file.appendLine(line);
          expected += line + "\n";
          break;
        }
        case Shape::kSmallParts: {
          file.beginRecord();
          for (std::uint32_t parts = 1 + next(40); parts > 0; --parts) {
            const std::string part(1 + next(60), static_cast<char>('a' + record % 26));
            file.appendPart(part);
            expected += part;
            check(record);
          }
          file.appendPart("\n");
          expected += "\n";
          file.endRecord(1);
          break;
        }
        case Shape::kLongRecords: {
          const std::string text = std::string(next(4) == 0 ? 1 + next(60000) : 1 + next(100),
                                               static_cast<char>('a' + record % 26)) +
                                   "\n";
          file.append(text);
          expected += text;
          break;
        }
      }
      check(record);
    }
    if (!whole) continue;
    EXPECT_GT(inFileBeforeClose, expected.size() - 2 * (1 << 16));
    EXPECT_TRUE(file.close());
    EXPECT_EQ(dir.read("out.txt"), expected);
  }
}

// The steps of a run of an OutputFile in which SIGTERM is raised at one
// point, and the file size expected after each step.
enum class Step { kBegin, kPart, kEnd, kAppend, kRaise };

struct HeldCase {
  const char* name;
  bool existing;                                    // the file holds "earlier\n" before the run
  std::vector<std::pair<Step, std::size_t>> steps;  // a part's or record's length
  std::vector<long> sizes;                          // the file's size after each step
  long sizeWhenRaised;                              // the size at the moment SIGTERM takes effect
};

// Where the SIGTERM handler found the file, and how often it ran.
const char* heldPath = nullptr;
volatile sig_atomic_t deliveries = 0;
FileEnd atDelivery;

extern "C" void noteDelivery(int) {
  deliveries = deliveries + 1;
  atDelivery = fileEnd(heldPath);
}

// A signal that ends a run waits while a record is partly in the file, or a
// new file is still without its first record, and takes effect once the
// file ends with a whole record; at other times it takes effect at once.
// A record of a buffer or more goes to the file in parts meanwhile.
TEST(OutputFile, EndingSignalsWaitUntilTheFileEndsWithAWholeRecord) {
  const HeldCase cases[] = {
      {"a new file, until its first record is in it",
       false,
       {{Step::kBegin, 0}, {Step::kRaise, 0}, {Step::kPart, 3}, {Step::kEnd, 0}},
       {0, 0, 0, 4},
       4},
      {"a record in parts of the buffer",
       true,
       {{Step::kBegin, 0},
        {Step::kPart, 40000},
        {Step::kPart, 40000},
        {Step::kRaise, 0},
        {Step::kPart, 40000},
        {Step::kEnd, 0}},
       {8, 8, 8 + 80000, 8 + 80000, 8 + 80000, 8 + 120001},
       8 + 120001},
      {"a record in parts written as they stand",
       false,
       {{Step::kBegin, 0}, {Step::kPart, 70000}, {Step::kRaise, 0}, {Step::kEnd, 0}},
       {0, 70000, 70000, 70001},
       70001},
      {"a whole record in the buffer",
       true,
       {{Step::kAppend, 10}, {Step::kRaise, 0}, {Step::kAppend, 10}},
       {8, 8, 8},
       8},
  };
  struct sigaction noting {};
  noting.sa_handler = noteDelivery;
  sigemptyset(&noting.sa_mask);
  struct sigaction saved {};
  ASSERT_EQ(::sigaction(SIGTERM, &noting, &saved), 0);
  for (const HeldCase& c : cases) {
    testing::TempDir dir;
    if (c.existing) dir.write("out.txt", "earlier\n");
    const std::string path = dir.file("out.txt");
    heldPath = path.c_str();
    deliveries = 0;
    RecordedReports reporter;
    OutputFile file(path, {}, reporter);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const auto [step, length] = c.steps[i];
      switch (step) {
        case Step::kBegin:
          file.beginRecord();
          break;
        case Step::kPart:
          file.appendPart(std::string(length, 'p'));
          break;
        case Step::kEnd:
          file.appendPart("\n");
          file.endRecord(1);
          break;
        case Step::kAppend:
          file.append(std::string(length - 1, 'r') + "\n");
          break;
        case Step::kRaise:
          ::raise(SIGTERM);
          break;
      }
      EXPECT_EQ(fileEnd(path.c_str()).size, c.sizes[i]) << c.name << ", step " << i;
    }
    EXPECT_EQ(deliveries, 1) << c.name;
    EXPECT_EQ(atDelivery.size, c.sizeWhenRaised) << c.name;
    EXPECT_TRUE(atDelivery.wholeLine) << c.name;
    EXPECT_TRUE(file.close());
  }
  ::sigaction(SIGTERM, &saved, nullptr);
}

// A signal that comes while a write is under way waits until the write and
// the taking back of the record it cut are done: here SIGTERM is raised by
// the SIGXFSZ of the write that passes a file size limit.
TEST(OutputFile, AnEndingSignalDuringAWriteWaitsForTheTakeBack) {
  testing::TempDir dir;
  dir.write("out.txt", "earlier\n");
  const std::string path = dir.file("out.txt");
  heldPath = path.c_str();
  deliveries = 0;
  struct sigaction noting {};
  noting.sa_handler = noteDelivery;
  sigemptyset(&noting.sa_mask);
  struct sigaction savedTerm {};
  ASSERT_EQ(::sigaction(SIGTERM, &noting, &savedTerm), 0);
  RecordedReports reporter;
  OutputFile file(path, {}, reporter);
  {
    testing::FileSizeLimit limit(100);
    struct sigaction raising {};
    raising.sa_handler = [](int) { ::raise(SIGTERM); };
    sigemptyset(&raising.sa_mask);
    ASSERT_EQ(::sigaction(SIGXFSZ, &raising, nullptr), 0);
    file.append(std::string(199, 'r') + "\n");
    EXPECT_FALSE(file.close());
  }
  ::sigaction(SIGTERM, &savedTerm, nullptr);
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(atDelivery.size, 8);
  EXPECT_TRUE(atDelivery.wholeLine);
  EXPECT_EQ(dir.read("out.txt"), "earlier\n");
}

// A write that fails takes back its cut record; a file this run made is
// removed when no record of the run is left in it, and only when its name
// still leads to it. A file that was there before keeps its bytes.
TEST(OutputFile, AFileThisRunMadeGoesWhenNoRecordReachesIt) {
  struct Case {
    const char* name;
    std::function<void(const testing::TempDir&)> before;  // before the run
    std::vector<std::size_t> records;                     // their lengths
    // Done between opening the file and writing its first record.
    std::function<void(const testing::TempDir&)> meanwhile;
    std::vector<std::string> entries;  // the folder's after the run
    std::string content;               // out.txt's
  };
  auto nothing = [](const testing::TempDir&) {};
  const Case cases[] = {
      {"new, its first record cut", nothing, {500}, nothing, {}, ""},
      {"new, its second record cut",
       nothing,
       {50, 500},
       nothing,
       {"out.txt"},
       std::string(49, 'r') + "\n"},
      {"there before",
       [](const testing::TempDir& dir) { dir.write("out.txt", "earlier\n"); },
       {500},
       nothing,
       {"out.txt"},
       "earlier\n"},
      {"new, and its name given to another file meanwhile",
       [](const testing::TempDir& dir) { dir.write("other.txt", "another's\n"); },
       {500},
       [](const testing::TempDir& dir) {
         std::filesystem::rename(dir.file("other.txt"), dir.file("out.txt"));
       },
       {"out.txt"},
       "another's\n"},
      // A link to a file not there yet: made through the link as ever, and
      // not taken for this run's.
      {"a link to no file",
       [](const testing::TempDir& dir) {
         std::filesystem::create_symlink("target.txt", dir.file("out.txt"));
       },
       {500},
       nothing,
       {"out.txt", "target.txt"},
       ""},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    c.before(dir);
    RecordedReports reporter;
    OutputFile file(dir.file("out.txt"), {}, reporter);
    {
      testing::FileSizeLimit limit(100);
      for (std::size_t i = 0; i < c.records.size(); ++i) {
        file.beginRecord();
        if (i == 0) c.meanwhile(dir);
        file.appendPart(std::string(c.records[i] - 1, 'r') + "\n");
        file.endRecord(1);
      }
      EXPECT_FALSE(file.close()) << c.name;
    }
    EXPECT_EQ(reporter.reports, std::vector<std::string>{"write " + dir.file("out.txt")}) << c.name;
    EXPECT_EQ(file.saved(), static_cast<std::int64_t>(c.records.size()) - 1) << c.name;
    EXPECT_EQ(dir.entries(), c.entries) << c.name;
    if (!c.entries.empty()) {
      EXPECT_EQ(dir.read("out.txt"), c.content) << c.name;
    }
  }
}

}  // namespace
}  // namespace quad
