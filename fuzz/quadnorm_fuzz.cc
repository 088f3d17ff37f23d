// quadnorm's work on one line: split, parse, rebuild, orient and choose. The
// line written must be the chosen orientation's code by a plain model, with
// the greatest comparison key of the eight and a greater one than every
// orientation before it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "coordinate_orientation_model.h"
#include "orientation/canonical_code.h"
#include "shared/code_line.h"
#include "shared/tiling.h"
#include "support/comparison_key.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string_view::npos) return 0;
  static quad::CanonicalCoder coder;
  static quad::CodeLineWork work;
  static quad::BouwkampCode written;
  static std::string chosenKey;
  static std::string key;
  if (!coder.canonicalLine(line).empty()) return 0;
  if (!quad::readTilingLine(line, quad::Separators::kBlanked, 3, work).empty()) std::abort();
  const std::string& record = coder.record();
  if (record.size() < 2 || record.substr(record.size() - 2) != " \n") std::abort();
  quad::parseCodeLine(record, quad::Separators::kKept, written);

  const int chosen = coder.chosen();
  if (chosen < 1 || chosen > 8) std::abort();
  if (written != quad::fuzz::orientationByModel(chosen, work.code, work.tiling)) std::abort();
  const int digits = quad::digitWidth(work.code[1], work.code[2]);
  const std::size_t compared = work.code.size() * static_cast<std::size_t>(digits);
  quad::testing::comparisonKey(written, digits, chosenKey);
  chosenKey.resize(std::min(chosenKey.size(), compared));
  for (int r = 1; r <= 8; ++r) {
    quad::testing::comparisonKey(quad::fuzz::orientationByModel(r, work.code, work.tiling), digits,
                                 key);
    key.resize(std::min(key.size(), compared));
    if (r < chosen ? key >= chosenKey : key > chosenKey) std::abort();
  }
  return 0;
}
