#pragma once
// The range a numeric field may take in content, stated where the field is declared:
//   r.field("mass", mass, Range::positive());
//   r.field("hoverHeight", hoverHeight, Range{0, 100});
// A value outside it is a content fault naming the field; vectors are checked per component
// and lists per element. Every floating-point value read must also be finite, range or not.

#include "engine/math/math.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace hs {

struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool aboveMin = false;  // the minimum itself is out (a positive value)

  // Greater than zero, up to `max`.
  static constexpr Range positive(double max = std::numeric_limits<double>::infinity()) { return {0.0, max, true}; }
  // From zero up to `max`.
  static constexpr Range nonNegative(double max = std::numeric_limits<double>::infinity()) { return {0.0, max}; }
  // From -limit to +limit.
  static constexpr Range within(double limit) { return {-limit, limit}; }

  bool contains(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
  std::string describe() const;  // "greater than 0", "from 0 to 100" ...
};

// Content limits shared by several declarations.
inline constexpr double kMaxContentDistance = 1e6;  // metres from the origin, any axis
inline constexpr double kMaxContentScale = 1e4;
inline constexpr double kMaxContentMass = 1e7;      // kilograms
inline constexpr double kMaxContentForce = 1e9;     // newtons, or m/s^2 where mass is ignored
inline constexpr double kMaxContentSpeed = 1e4;     // in the unit of the field

namespace detail {

// The first value of `v` outside `range`, for the message; nullopt when all are inside.
template <class T> std::optional<double> outsideRange(const T& v, const Range& range) {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    return range.contains(double(v)) ? std::nullopt : std::optional<double>(double(v));
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
    for (int i = 0; i < T::length(); ++i)
      if (!range.contains(double(v[i]))) return double(v[i]);
    return std::nullopt;
  } else if constexpr (requires { typename T::value_type; v.begin(); }) {
    for (const auto& e : v)
      if (auto bad = outsideRange(e, range)) return bad;
    return std::nullopt;
  } else {
    static_assert(sizeof(T) == 0, "a range applies to numbers, vectors of numbers and lists of them");
  }
}

std::string rangeFault(const std::string& where, const Range& range, double found);

}  // namespace detail
}  // namespace hs
