#pragma once
// Calls into third-party services (analytics, ads) are allowed to throw; the game must go on
// whatever they do, so each call is made through this, which logs the error at debug level
// (the player never sees it) and reports whether the call went through.

#include "engine/log/log.h"

#include <exception>
#include <string_view>

namespace hs::services {

template <class Call> bool contained(std::string_view service, std::string_view what, Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    log::debug("{}: {} failed: {}", service, what, e.what());
  } catch (...) {
    log::debug("{}: {} failed", service, what);
  }
  return false;
}

}  // namespace hs::services
