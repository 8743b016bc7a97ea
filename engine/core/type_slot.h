#pragma once
// A small number per C++ type, handed out on first use, so per-world tables keyed by type
// (systems, class-wide instances) are plain vectors read by index: the frame reaches them
// hundreds of times and a hashed type lookup each time showed in profiles.

#include <atomic>
#include <cstddef>

namespace hs {

namespace detail {
template <class Tag>
std::size_t nextTypeSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

// Each Tag numbers its own types from 0, so each table stays dense.
template <class Tag, class T>
std::size_t typeSlot() {
  static const std::size_t slot = detail::nextTypeSlot<Tag>();
  return slot;
}

}  // namespace hs
