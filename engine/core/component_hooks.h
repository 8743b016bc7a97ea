#pragma once
// Which per-frame hooks a component class overrides, found at compile time, so the World
// visits a component only in the phases it takes part in.

#include <cstdint>
#include <type_traits>

namespace hs {

class Component;

enum ComponentHook : std::uint8_t {
  kFixedUpdateHook = 1 << 0,
  kUpdateHook = 1 << 1,
  kLateUpdateHook = 1 << 2,
  kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

// `&T::update` names Component's own hook unless T or a base between overrides it.
template <class T>
constexpr std::uint8_t frameHooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) hooks |= kFixedUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kUpdateHook;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) hooks |= kLateUpdateHook;
  return hooks;
}

}  // namespace hs
