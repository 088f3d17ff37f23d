// Output files: records appended to files named after the input.
//
// Every output file is written in append mode and never truncated, so the
// records of an earlier run stay in front of this run's. A file comes into
// being with its first record. Records pass through a buffer; a record counts
// as saved only once all its bytes have reached the file.
//
// The file is written in whole records, so that a run ended at any moment
// leaves it ending with a whole line for a later run to append to: every
// write ends where a record ends, save those of a record too long for the
// buffer, which goes out in parts. SIGINT, SIGTERM and SIGHUP wait while a
// write is under way, while a record is partly in the file, and from the
// making of a new file until its first record is in it.
#ifndef QUAD_SHARED_OUTPUT_FILE_H_
#define QUAD_SHARED_OUTPUT_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/descriptor.h"
#include "shared/ending_signals.h"

namespace quad {

// prefix + the input argument exactly as typed + suffix; the argument's
// directory part and extension stay where they are.
std::string deriveOutputName(std::string_view prefix, std::string_view inputName,
                             std::string_view suffix);

// Hears what goes wrong with output files, so that the program can tell its
// user; an OutputFile itself prints nothing.
class OutputReporter {
 public:
  // A record for the file `name` is lost: the file could not be opened, or
  // it is the run's input. Told for every record that finds it so.
  virtual void cannotOpen(const std::string& name) = 0;
  // Writing or closing the file `name` failed; its later records are lost.
  // Told once for the file.
  virtual void cannotWrite(const std::string& name) = 0;

 protected:
  ~OutputReporter() = default;
};

// One output file of a run, opened at its first record and kept open.
//
// A file that is the run's input (one file under both names, through a link)
// counts as a file that cannot be opened: the input is never written. When
// the file cannot be opened, each record that finds it so is lost and
// reported; the next record tries again. When writing fails (a full disk, a
// file size limit), the record it cut is taken back, that is reported once
// and the rest of the run's records for the file are lost; a file this run
// made that is left without a record of it is removed.
class OutputFile {
 public:
  // `input` is the file the run reads; failures go to `reporter`.
  OutputFile(std::string name, const FileIdentity& input, OutputReporter& reporter);
  ~OutputFile();  // closes the file; call close() to learn how it went
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& name() const { return name_; }

  // Appends one record (whole lines). `weight` is what the record adds to
  // saved() once it is written: 1 for a line, 8 for a block of eight codes.
  // Returns false when the file could not be opened for it.
  bool append(std::string_view record, std::int64_t weight = 1);

  // Appends one record given in parts, so that a long one need not be held
  // whole: beginRecord, then appendPart for each part in order, then
  // endRecord. A record cut by a failed write is taken back whole. Once a
  // buffer of it is in the file, the ending signals wait for its end.
  // beginRecord returns false when the file could not be opened for it; the
  // record's parts are then lost.
  bool beginRecord();
  void appendPart(std::string_view part);
  void endRecord(std::int64_t weight);

  // Appends `line` and a newline as one record of weight 1.
  bool appendLine(std::string_view line);

  // Writes out what is buffered and closes the file. Returns false when any
  // record of the run was lost. Calling it again does nothing more.
  bool close();

  // The sum of the weights of the records that reached the file so far.
  std::int64_t saved() const { return saved_; }

  // True when a record was lost or writing failed.
  bool failed() const { return failed_; }

 private:
  bool open();
  // Writes the first `end` bytes of buffer_ and takes them out of it.
  void writeBuffered(std::size_t end);
  // Writes `data`, the records of pending_ and maybe the start of the record
  // still open, and settles them.
  void writeOut(std::string_view data);
  // Takes back the last `cutBytes` of the file after a failed write, and
  // removes the file when this run made it and left no record in it.
  void takeBack(std::size_t cutBytes);

  std::string name_;
  FileIdentity input_;
  OutputReporter& reporter_;
  int fd_ = -1;
  // This run made the file (it did not exist when it was opened).
  bool created_ = false;
  // A record of this run reached the file whole.
  bool recordKept_ = false;
  bool writeFailed_ = false;
  bool failed_ = false;
  std::int64_t saved_ = 0;
  // The record begun is lost: the file could not be opened or written.
  bool recordLost_ = false;
  // Bytes of the record begun that are already in the file.
  std::size_t writtenOfRecord_ = 0;
  // Holds the ending signals while the file does not end with a whole
  // record of this run: a record partly in it, or a new file still empty.
  std::optional<EndingSignalsHeld> held_;
  std::string buffer_;
  // End offset in buffer_ and weight of every record ended in it.
  std::vector<std::pair<std::size_t, std::int64_t>> pending_;
};

}  // namespace quad

#endif  // QUAD_SHARED_OUTPUT_FILE_H_
