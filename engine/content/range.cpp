/*
 * Puts a numeric range into words and builds the content fault for a value outside it, such as
 * "expected a value from 0 to 100, found 120".
 */
#include "engine/content/range.h"

#include <fmt/format.h>

namespace hs {

std::string Range::describe() const {
  const bool lower = std::isfinite(min), upper = std::isfinite(max);
  const char* above = aboveMin ? "greater than" : "at least";
  if (lower && upper) return aboveMin ? fmt::format("greater than {:.7g} and at most {:.7g}", min, max)
                                      : fmt::format("from {:.7g} to {:.7g}", min, max);
  if (lower) return fmt::format("{} {:.7g}", above, min);
  if (upper) return fmt::format("at most {:.7g}", max);
  // Neither bound is finite here, so finiteness is the only rule left to name.
  return "a finite number";
}

namespace detail {

std::string rangeFault(const std::string& where, const Range& range, double found) {
  return fmt::format("{}: expected a value {}, found {:.7g}", where, range.describe(), found);
}

}  // namespace detail
}  // namespace hs
