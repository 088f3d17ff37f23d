// Document files: a whole document written under its name, replacing an
// earlier file only once the new one is complete, and the scratch file the
// run keeps beside it.
//
// The text goes to a temporary file beside the target ("NAME.tmp-XXXXXX"),
// which is renamed over the target when all of it has been written and
// closed; on any failure the temporary file is removed and an earlier
// document stays as it was. A symbolic link is followed to the file it names,
// and the link stays. A target that exists and is no regular file (a device,
// say) cannot be replaced and is written in place. A target that is the
// run's input (one file under both names) is never written.
//
// A run that SIGINT, SIGTERM or SIGHUP ends leaves no temporary file either:
// the names still pending are removed and the signal then ends the run as it
// would have (a signal the run was started to ignore stays ignored).
#ifndef QUAD_POSTSCRIPT_DOCUMENT_FILE_H_
#define QUAD_POSTSCRIPT_DOCUMENT_FILE_H_

#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "shared/descriptor.h"

namespace quad {

// A temporary file's name that a signal ending the run removes.
struct PendingName;

class DocumentFile {
 public:
  explicit DocumentFile(std::string name);
  ~DocumentFile();  // removes the temporary file of a document not committed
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
  void removeTemporary();

  std::string name_;
  std::string destination_;               // the file the name leads to, links followed
  std::string temporary_;                 // empty when writing in place
  std::unique_ptr<PendingName> pending_;  // temporary_, while it exists
  std::ofstream stream_;
};

// A file for the run's own text, made beside a document and read back once
// written. Its name is removed as soon as it is open, so nothing of it
// outlasts the run, however the run ends, and no one else can change it.
class PageSpool {
 public:
  // Makes the file beside `documentName` ("NAME.spool-XXXXXX"). When none
  // can be made, stream() takes nothing and rewind() fails.
  explicit PageSpool(const std::string& documentName);

  // Where the text goes and, after rewind(), where it is read back from.
  // Its buffer is the stream's own small one: blocks larger than that pass
  // straight to the file and back.
  std::iostream& stream() { return stream_; }

  // Writes out what stream() holds and sets the reading to its first byte.
  // False when the file was not made or any of the text could not be written.
  bool rewind();

 private:
  std::fstream stream_;
};

}  // namespace quad

#endif  // QUAD_POSTSCRIPT_DOCUMENT_FILE_H_
