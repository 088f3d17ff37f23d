// quadplot's count pass asks hasEntryNumbers whether a line makes an entry;
// it must say what formatEntry does, on any text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "postscript/catalogue_document.h"

namespace quad {
namespace {

TEST(HasEntryNumbers, AgreesWithFormatEntryOnRandomLines) {
  std::mt19937 rng(37);
  const std::string alphabet = "12 ,()*\t*x ";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  EntryWork work;
  int entries = 0;
  for (int i = 0; i < 30000; ++i) {
    std::string line;
    for (int n = length(rng); n > 0; --n) line.push_back(alphabet[letter(rng)]);
    const bool expected = formatEntry(line, work);
    entries += expected;
    ASSERT_EQ(hasEntryNumbers(line), expected) << "\"" << line << "\"";
  }
  EXPECT_GT(entries, 3000);
  EXPECT_LT(entries, 27000);
}

}  // namespace
}  // namespace quad
