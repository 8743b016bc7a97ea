#include "engine/ui/number_format.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace hs::ui {
namespace {

struct FormatCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(NumberFormat, FixedAndGroupedFormatsRoundAndSeparateInOneCulture) {
  const FormatCase cases[] = {
      {12345.678, "N0", "12,346"},
      {12345.678, "F1", "12345.7"},
      {12345.678, "F0", "12346"},
      {12345.678, "F2", "12345.68"},
      {1234567.5, "N2", "1,234,567.50"},
      {999.5, "N0", "1,000"},      // rounding carries into a new group
      {2.5, "F0", "3"},            // halves go away from zero, not to even
      {-2.5, "F0", "-3"},
      {0.125, "F2", "0.13"},
      {0.05, "F1", "0.1"},         // a leading zero before the decimals
      {100.0, "N0", "100"},        // exactly three digits: no separator
      {-9876.4, "N0", "-9,876"},
      {-0.004, "F2", "0.00"},      // rounds to zero: no sign
      {0.0, "F1", "0.0"},
      {2.5, "F", "2.50"},          // a bare letter means two decimals
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " of " + std::to_string(c.value));
    EXPECT_EQ(formatNumber(c.value, c.format), c.expected);
  }
}

TEST(NumberFormat, RejectsFormatsItDoesNotKnow) {
  for (const char* format : {"", "D2", "F10", "N-1", "X"}) {
    SCOPED_TRACE(format);
    EXPECT_THROW(formatNumber(1.0, format), std::invalid_argument);
  }
}

}  // namespace
}  // namespace hs::ui
