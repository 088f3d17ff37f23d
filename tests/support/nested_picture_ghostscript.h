// Running nested pictures through Ghostscript, for tests: does a picture run
// without error, and which squares does it draw where.
#ifndef QUAD_TESTS_SUPPORT_NESTED_PICTURE_GHOSTSCRIPT_H_
#define QUAD_TESTS_SUPPORT_NESTED_PICTURE_GHOSTSCRIPT_H_

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quad::testing {

// True when `gs` is on the PATH.
inline bool ghostscriptInstalled() { return std::system("command -v gs >/dev/null 2>&1") == 0; }

struct GhostscriptRun {
  int status = -1;     // gs's exit status; not 0 after a PostScript error
  std::string output;  // standard output and standard error together
};

// Runs the PostScript `files` one after the other in one interpreter (the
// definitions of one stay for the next), in `workDir`, without a display and
// with file access restricted. Names must not contain a single quote.
inline GhostscriptRun runGhostscript(const std::vector<std::string>& files,
                                     const std::string& workDir) {
  std::string command = "cd '" + workDir + "' && gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=nullpage";
  for (const std::string& file : files) command += " '" + file + "'";
  command += " 2>&1 </dev/null";
  GhostscriptRun result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int wstatus = ::pclose(pipe);
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return result;
}

// The part of the preludes below that wraps the picture's `sq` when the
// picture defines it: every call counts, runs `sqseen` (which each prelude
// defines) with the square's operands on the stack, then the picture's sq;
// every showpage prints "page C S": the calls of `sq` since the last page and
// the depth of the operand stack.
#define QUAD_SQUARE_WRAPPER                                            \
  "/realdef /def load def\n"                                           \
  "/sqcalls 0 def\n"                                                   \
  "/def {\n"                                                           \
  "  1 index /sq eq {\n"                                               \
  "    exch pop /realsq exch realdef\n"                                \
  "    /sq { /sqcalls sqcalls 1 add realdef sqseen realsq } realdef\n" \
  "  } { realdef } ifelse\n"                                           \
  "} realdef\n"                                                        \
  "/showpage {\n"                                                      \
  "  (page ) print sqcalls =only ( ) print count = flush\n"            \
  "  /sqcalls 0 realdef\n"                                             \
  "} realdef\n"

// A prelude to run before a picture: besides the pages, every call of `sq`
// prints "sq X0 Y0 X1 Y1", the drawn square's lower-left and upper-right
// corners in points of the page, in hundredths.
inline constexpr std::string_view kSquareTracePrelude = QUAD_SQUARE_WRAPPER
    "/sqseen {\n"
    "  3 copy /tr exch realdef /ty exch realdef /tx exch realdef\n"
    "  (sq) print\n"
    "  tx tr sub ty tr sub transform matrix defaultmatrix itransform\n"
    "  tx tr add ty tr add transform matrix defaultmatrix itransform\n"
    "  4 array astore { ( ) print 100 mul round cvi =only } forall () =\n"
    "} realdef\n";

// The same with the pages alone, for squares of any size.
inline constexpr std::string_view kSquareCountPrelude = QUAD_SQUARE_WRAPPER "/sqseen { } realdef\n";

#undef QUAD_SQUARE_WRAPPER

// What a traced run drew.
struct SquareTrace {
  std::vector<std::array<long, 4>> squares;  // X0 Y0 X1 Y1 in hundredths of a point
  std::vector<std::array<long, 2>> pages;    // calls of sq, operand stack depth
  std::string other;                         // every line that is neither
};

inline SquareTrace parseSquareTrace(const std::string& output) {
  SquareTrace trace;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "sq") {
      std::array<long, 4> box{};
      if (words >> box[0] >> box[1] >> box[2] >> box[3]) {
        trace.squares.push_back(box);
        continue;
      }
    } else if (word == "page") {
      std::array<long, 2> page{};
      if (words >> page[0] >> page[1]) {
        trace.pages.push_back(page);
        continue;
      }
    }
    trace.other += line + "\n";
  }
  return trace;
}

}  // namespace quad::testing

#endif  // QUAD_TESTS_SUPPORT_NESTED_PICTURE_GHOSTSCRIPT_H_
