#pragma once
// Keeps an event handler registered for as long as it lives. Components hold one per event they
// listen to, so deactivating or destroying the component unsubscribes it.

#include <cstdint>
#include <memory>

namespace hs {

namespace detail {
// What a Subscription sees of an Event's handler list, whatever the event's arguments.
struct HandlerList {
  virtual ~HandlerList() = default;
  virtual bool remove(std::uint64_t token) = 0;
};
}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::HandlerList> list, std::uint64_t token)
      : list_(std::move(list)), token_(token) {}
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  // Removes the handler now; harmless if the event is already gone.
  void reset();

 private:
  std::weak_ptr<detail::HandlerList> list_;  // weak: the event may die before its listeners
  std::uint64_t token_ = 0;
};

}  // namespace hs
