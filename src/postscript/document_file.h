// Document files: a whole document written under its name, replacing an
// earlier file only once the new one is complete.
//
// The text goes to a temporary file beside the target ("NAME.tmp-XXXXXX"),
// which is renamed over the target when all of it has been written and
// closed; on any failure the temporary file is removed and an earlier
// document stays as it was. A symbolic link is followed to the file it names,
// and the link stays. A target that exists and is no regular file (a device,
// say) cannot be replaced and is written in place. A target that is the
// run's input (one file under both names) is never written.
#ifndef QUAD_POSTSCRIPT_DOCUMENT_FILE_H_
#define QUAD_POSTSCRIPT_DOCUMENT_FILE_H_

#include <fstream>
#include <ostream>
#include <string>

#include "shared/descriptor.h"

namespace quad {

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
  std::string name_;
  std::string destination_;  // the file the name leads to, links followed
  std::string temporary_;    // empty when writing in place
  std::ofstream stream_;
};

}  // namespace quad

#endif  // QUAD_POSTSCRIPT_DOCUMENT_FILE_H_
