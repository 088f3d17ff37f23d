#include "shared/console.h"

#include <string>

#include "gtest/gtest.h"

namespace quad {
namespace {

// The seconds in general format, as a stream with that precision writes
// them: the shorter of fixed and scientific notation, no trailing zeros.
TEST(RunTimeText, SecondsInGeneralFormat) {
  struct Case {
    double seconds;
    int digits;
    std::string secondsText;
  };
  const Case cases[] = {
      {0, 5, "0"},
      {0, 6, "0"},
      {2, 5, "2"},
      {0.001, 5, "0.001"},
      {0.06, 5, "0.06"},
      {0.0001, 5, "0.0001"},
      {1e-05, 6, "1e-05"},
      {1.5e-07, 6, "1.5e-07"},
      {12.5, 6, "12.5"},
      {0.12345678, 6, "0.123457"},
      {1234.56789, 5, "1234.6"},
      {123456.7, 5, "1.2346e+05"},
      {123456.7, 6, "123457"},
      {99999.5, 5, "1e+05"},
      {1234567.0, 6, "1.23457e+06"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runTimeText(c.seconds, c.digits),
              "This program has run for: " + c.secondsText + " seconds.")
        << c.seconds << " with " << c.digits << " digits";
  }
}

}  // namespace
}  // namespace quad
