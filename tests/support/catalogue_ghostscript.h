// Running catalogue documents through Ghostscript, for tests that need a real
// PostScript interpreter.
#ifndef QUAD_TESTS_SUPPORT_CATALOGUE_GHOSTSCRIPT_H_
#define QUAD_TESTS_SUPPORT_CATALOGUE_GHOSTSCRIPT_H_

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"

namespace quad::testing {

// What one Ghostscript run printed and drew.
struct GhostscriptRun {
  std::string out;    // what the document printed (print, ==)
  std::string err;    // errors, and the bbox device's bounding boxes
  int status = -1;    // 0 when the document ran without error
  int pages = 0;      // pages shown (bbox device)
  std::string other;  // lines of `err` that are no bounding box
};

inline bool ghostscriptInstalled() { return std::system("gs --version >/dev/null 2>&1") == 0; }

// Runs the PostScript files `paths`, one after the other in one interpreter,
// with `device` ("bbox" counts the pages; "pgmraw" and the like write the
// file that `extraArguments` names with -o). The run is safe (-dSAFER) and
// ends after the last file; an error in any file ends it with status 1.
inline GhostscriptRun runGhostscript(const std::vector<std::string>& paths,
                                     std::string_view device = "bbox",
                                     const std::string& extraArguments = "") {
  TempDir capture;
  std::string command = "gs -q -dBATCH -dNOPAUSE -dSAFER -sPAPERSIZE=letter -sDEVICE=";
  command.append(device).append(" ").append(extraArguments);
  for (const std::string& path : paths) command.append(" '").append(path).append("'");
  command.append(" >'").append(capture.file("out")).append("' 2>'");
  command.append(capture.file("err")).append("' </dev/null");
  int status = std::system(command.c_str());
  GhostscriptRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readFile(capture.file("out"));
  run.err = readFile(capture.file("err"));
  std::size_t from = 0;
  while (from < run.err.size()) {
    std::size_t end = run.err.find('\n', from);
    if (end == std::string::npos) end = run.err.size();
    std::string_view line(run.err.data() + from, end - from);
    if (line.starts_with("%%BoundingBox:")) {
      ++run.pages;
    } else if (!line.starts_with("%%HiResBoundingBox:")) {
      run.other.append(line).push_back('\n');
    }
    from = end + 1;
  }
  return run;
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_CATALOGUE_GHOSTSCRIPT_H_
