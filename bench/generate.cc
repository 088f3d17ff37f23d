// quad_bench_generate: writes benchmark inputs to standard output.
//
//   quad_bench_generate tablecode COUNT [SEED]   COUNT tilings in tablecode
//   quad_bench_generate bouwkamp COUNT [SEED]    the same tilings in Bouwkamp code
//   quad_bench_generate squares COUNT [SEED]     COUNT perfect squared squares
//   quad_bench_generate grid WIDTH HEIGHT        one tablecode line: the
//                                                 WIDTH x HEIGHT grid of unit squares
//
// Tilings of orders 20 to 60, widths and heights 100 to 1000, about 40 in 100
// with a title; about 2 in 100 are followed by the same tiling turned or
// mirrored (so that quadnorm and sort give neighbouring isomers). Every line
// is checked: rebuilding its code must put every square where it was made.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "bench/tiling_generator.h"
#include "shared/bracketing.h"
#include "shared/tiling.h"

namespace {

enum class Form { kTablecode, kBouwkamp };

void appendLine(Form form, const quad::BouwkampCode& code, bool titled, quad::Tiling& tiling,
                std::string& title, std::string& out) {
  title.clear();
  if (titled) quad::bench::appendTitle(code, title);
  if (form == Form::kBouwkamp) {
    quad::formatBracketed(code, tiling, title, out);
    return;
  }
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (i != 0) out.push_back(' ');
    quad::appendNumber(out, code[i]);
  }
  if (titled) {
    out.append(" *");
    out.append(title);
  }
  out.push_back('\n');
}

// Rebuilds `code` and checks it against the squares it was listed from.
bool rebuildsExactly(const quad::BouwkampCode& code,
                     const std::vector<quad::bench::Square>& squares, quad::Tiling& tiling) {
  if (!quad::rebuildTiling(code, tiling) || tiling.squares.size() != squares.size()) return false;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    const quad::PlacedSquare& placed = tiling.squares[i];
    if (placed.left != squares[i].left || placed.top != squares[i].top) return false;
  }
  return true;
}

void flushIfFull(std::string& out, bool last = false) {
  if (out.size() >= (1 << 20) || (last && !out.empty())) {
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
      std::fputs("quad_bench_generate: cannot write standard output\n", stderr);
      std::exit(1);
    }
    out.clear();
  }
}

int usage() {
  std::fputs(
      "usage: quad_bench_generate tablecode|bouwkamp|squares COUNT [SEED]\n"
      "       quad_bench_generate grid WIDTH HEIGHT\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return usage();
  const std::string_view kind = argv[1];
  const long count = std::strtol(argv[2], nullptr, 10);
  const std::uint32_t seed =
      argc == 4 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 2026;
  if (count < 0) return usage();

  std::string out;
  std::string title;
  quad::Tiling tiling;
  if (kind == "grid") {
    const long height = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 0;
    if (count <= 0 || height <= 0 || count * height > 100000000) return usage();
    const quad::BouwkampCode header = {static_cast<std::int32_t>(count * height),
                                       static_cast<std::int32_t>(count),
                                       static_cast<std::int32_t>(height)};
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (i != 0) out.push_back(' ');
      quad::appendNumber(out, header[i]);
    }
    for (long square = 0; square < count * height; ++square) {
      out.append(" 1");
      flushIfFull(out);
    }
    out.push_back('\n');
    flushIfFull(out, true);
    return 0;
  }
  if (kind == "squares") {
    for (const quad::BouwkampCode& code :
         quad::bench::perfectCompoundSquares(static_cast<int>(count), seed)) {
      quad::rebuildTiling(code, tiling);
      appendLine(Form::kTablecode, code, false, tiling, title, out);
      flushIfFull(out);
    }
    flushIfFull(out, true);
    return 0;
  }
  Form form;
  if (kind == "tablecode") {
    form = Form::kTablecode;
  } else if (kind == "bouwkamp") {
    form = Form::kBouwkamp;
  } else {
    return usage();
  }

  quad::bench::RectangleGenerator generator(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> orientation(1, 7);
  quad::BouwkampCode code;
  std::vector<quad::bench::Square> squares;
  for (long line = 0; line < count; ++line) {
    const bool turned = line > 0 && unit(generator.random()) < 0.02;
    if (turned) {
      // The tiling of the line before, in another orientation.
      std::int32_t width = code[1];
      std::int32_t height = code[2];
      quad::bench::orient(orientation(generator.random()), width, height, squares);
      quad::bench::listTablecode(width, height, squares, code);
    } else {
      generator.next(code, squares);
    }
    const bool titled = unit(generator.random()) < 0.4;
    if (!rebuildsExactly(code, squares, tiling)) {
      std::fprintf(stderr, "quad_bench_generate: line %ld does not rebuild\n", line + 1);
      return 1;
    }
    appendLine(form, code, titled, tiling, title, out);
    flushIfFull(out);
  }
  flushIfFull(out, true);
  return 0;
}
