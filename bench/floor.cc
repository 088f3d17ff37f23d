// quad_bench_floor: the least any program of the suite does with a code file.
//
//   quad_bench_floor INPUT
//
// Every line is read, split, parsed and rebuilt with the suite's own routines
// and written back as read to INPUT.floor, as the programs that select lines
// write them. bench/run.sh times it beside the programs: how far a program is
// from this floor is what its own work costs.
#include <cstdio>
#include <string>
#include <string_view>

#include "shared/code_file.h"
#include "shared/output_file.h"
#include "shared/tiling.h"

namespace {

// The floor's output failures, told plainly on standard error.
class FloorReporter : public quad::OutputReporter {
 public:
  void cannotOpen(const std::string& name) override {
    std::fprintf(stderr, "quad_bench_floor: cannot open %s\n", name.c_str());
  }
  void cannotWrite(const std::string& name) override {
    std::fprintf(stderr, "quad_bench_floor: cannot write %s\n", name.c_str());
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: quad_bench_floor INPUT\n", stderr);
    return 2;
  }
  quad::InputFile in;
  if (!in.open(argv[1])) {
    std::fprintf(stderr, "quad_bench_floor: cannot read %s\n", argv[1]);
    return 1;
  }
  FloorReporter reporter;
  quad::OutputFile output(std::string(argv[1]) + ".floor", in.identity(), reporter);
  quad::CodeFileReader reader(in, quad::kShortestCodeLine);
  quad::CodeLineWork work;
  std::string record;
  long rebuilt = 0;
  while (reader.next()) {
    const std::string_view line = reader.line();
    if (quad::readTilingLine(line, quad::Separators::kBlanked, 2, work).empty()) ++rebuilt;
    record.assign(line);
    record.push_back('\n');
    output.append(record);
  }
  const bool written = output.close();
  // The count keeps the rebuild's work from being left out.
  std::printf("%ld lines rebuilt\n", rebuilt);
  return written ? 0 : 1;
}
