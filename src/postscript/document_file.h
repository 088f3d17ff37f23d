// Document files: a whole document written under its name, replacing an
// earlier file only once the new one is complete, and the scratch file the
// run keeps beside it.
//
// The text goes to a file without a name in the target's folder, which is
// given a temporary name beside the target ("NAME.tmp-PID") when all of it
// has been written, and that name is then renamed over the target; on any
// failure the file goes and an earlier document stays as it was. So no
// signal, SIGKILL included, leaves anything of the run in the folder, but
// for a SIGKILL in the moment between the naming and the rename. Where the
// system or the file system has no unnamed files, the text goes to a
// temporary file beside the target ("NAME.tmp-XXXXXX") from the start.
//
// A symbolic link is followed to the file it names, and the link stays. A
// target that exists and is no regular file (a device, say) cannot be
// replaced and is written in place. A target that is the run's input (one
// file under both names) is never written.
//
// A run that SIGINT, SIGTERM or SIGHUP ends leaves no temporary name either:
// the names still pending are removed and the signal then ends the run as it
// would have (a signal the run was started to ignore stays ignored).
#ifndef QUAD_POSTSCRIPT_DOCUMENT_FILE_H_
#define QUAD_POSTSCRIPT_DOCUMENT_FILE_H_

#include <iostream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "shared/descriptor.h"

namespace quad {

// A temporary file's name that a signal ending the run removes.
struct PendingName;

// A stream buffer on a file descriptor it owns. Small writes are gathered in
// a buffer of its own, blocks of its size or more pass straight to the file;
// after rewind() the file is read back the same way from its first byte.
class DescriptorBuffer : public std::streambuf {
 public:
  DescriptorBuffer() = default;
  ~DescriptorBuffer() override;
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

  // Takes `fd`, an open descriptor or -1 for none. Only one is ever taken.
  void adopt(int fd);
  int fd() const { return fd_; }

  // Writes out what is buffered. False when this or any earlier write failed
  // or there is no file.
  bool flush();

  // flush(), then the reading starts at the file's first byte; nothing can
  // be written from then on. False when flush() failed or the file cannot
  // be read from its start.
  bool rewind();

  // flush() and closes the file. False when either failed.
  bool close();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;
  int_type underflow() override;
  std::streamsize xsgetn(char* data, std::streamsize size) override;

 private:
  bool writeOut(const char* data, std::size_t size);

  int fd_ = -1;
  bool failed_ = false;   // a write failed: the file lacks some of the text
  bool reading_ = false;  // rewound: the buffer holds text read back
  std::unique_ptr<char[]> buffer_;
};

class DocumentFile {
 public:
  explicit DocumentFile(std::string name);
  ~DocumentFile();  // discards the file of a document not committed
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;

  // Creates the file that receives the text. False when none can be created
  // (a missing folder, a target that is a folder) or the target is `input`.
  bool open(const FileIdentity& input);

  // Where the document's text goes, once open() succeeded.
  std::ostream& stream() { return stream_; }

  // Writes out the text, closes the file and puts it in the target's place.
  // False when any of these failed; the target is then left untouched
  // (written in place: as far as the write got).
  bool commit();

 private:
  // Gives the unnamed file its temporary name. False when it cannot.
  bool nameTemporary();
  void discard();

  std::string name_;
  std::string destination_;               // the file the name leads to, links followed
  std::string temporary_;                 // the temporary name, while the file has one
  bool inPlace_ = false;                  // the text goes straight to destination_
  std::unique_ptr<PendingName> pending_;  // temporary_, while it exists
  DescriptorBuffer buffer_;
  std::ostream stream_{&buffer_};
};

// A file for the run's own text, made beside a document and read back once
// written. It has no name in the folder (where the file system allows no
// unnamed file, its name is removed as soon as it is made), so nothing of it
// outlasts the run, however the run ends, and no one else can change it.
class PageSpool {
 public:
  // Makes the file in the folder of `documentName` (by the name
  // "NAME.spool-XXXXXX" where it needs one). When none can be made,
  // stream() takes nothing and rewind() fails.
  explicit PageSpool(const std::string& documentName);

  // Where the text goes and, after rewind(), where it is read back from.
  // Blocks as large as its buffer or larger pass straight to the file and
  // back.
  std::iostream& stream() { return stream_; }

  // Writes out what stream() holds and sets the reading to its first byte.
  // False when the file was not made or any of the text could not be written.
  bool rewind();

 private:
  DescriptorBuffer buffer_;
  std::iostream stream_{&buffer_};
};

}  // namespace quad

#endif  // QUAD_POSTSCRIPT_DOCUMENT_FILE_H_
