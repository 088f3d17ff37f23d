// The driver of quadinlay and quadinset, which differ only in their texts,
// their output prefix and which compounds they keep.
//
// Every code of the input serves in turn as host; every code, the host
// included, as guest; and every element of the host, in code order, is
// replaced by the scaled guest. Each compound kept is appended to the
// output file (prefix + input name) as one TablecodeLine, so the lines come
// host by host, within a host guest by guest, within a guest element by
// element.
#ifndef QUAD_PROGRAMS_COMPOUND_PROGRAM_COMPOUND_PROGRAM_H_
#define QUAD_PROGRAMS_COMPOUND_PROGRAM_COMPOUND_PROGRAM_H_

#include <string_view>

#include "compound/compound.h"
#include "shared/exit_status.h"

namespace quad {

// What sets one of the two programs apart: its own console texts, exactly as
// printed, its output prefix and its filter.
struct CompoundProgram {
  std::string_view applicationLine;  // help banner, first line
  std::string_view produceLine;      // help banner, third line
  std::string_view usageLine;        // help banner, fifth line
  std::string_view progress;
  std::string_view outputPrefix;
  CompoundFilter filter;
};

// Runs the whole program on the command line `argc`, `argv`: help banner,
// load error, progress line, skipped-line messages, the compounds, the
// message of a temporary file that cannot be written or read, summary and
// run-time lines. Returns the exit status.
ExitStatus runCompoundProgram(int argc, char** argv, const CompoundProgram& program);

}  // namespace quad

#endif  // QUAD_PROGRAMS_COMPOUND_PROGRAM_COMPOUND_PROGRAM_H_
