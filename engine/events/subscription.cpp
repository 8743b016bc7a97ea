/*
 * Hands a registration from one object to another and leaves the source empty, so that its
 * destructor removes nothing.
 */
#include "engine/events/subscription.h"

#include <utility>

namespace hs {

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), token_(std::exchange(other.token_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The old handler has to go first: once token_ is overwritten, nothing here could remove it.
    reset();
    list_ = std::move(other.list_);
    token_ = std::exchange(other.token_, 0);
  }
  return *this;
}

void Subscription::reset() {
  if (auto list = list_.lock()) list->remove(token_);
  list_.reset();
  token_ = 0;
}

}  // namespace hs
