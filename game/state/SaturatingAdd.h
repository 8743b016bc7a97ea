#pragma once
// Counters kept in save files stop at the ends of int instead of wrapping round: a huge reward
// must never turn a balance negative.

#include <algorithm>
#include <climits>

namespace hs {

constexpr int saturatingAdd(int value, long long amount) {
  return static_cast<int>(std::clamp<long long>(value + amount, INT_MIN, INT_MAX));
}

}  // namespace hs
