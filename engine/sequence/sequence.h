#pragma once
// Timed game behaviour written as a C++20 coroutine:
//
//   Sequence flash(Light& light) {
//     light.on = true;
//     co_await wait::seconds(0.2);
//     light.on = false;
//   }
//
// A Sequence does nothing until a SequenceRunner starts it, or another sequence co_awaits it;
// the awaiting sequence then continues once the awaited one has finished, and receives the
// exception if it threw.

#include "engine/sequence/wait.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace hs {

class Sequence;

namespace detail {

struct SequencePromise {
  Sequence get_return_object() noexcept;
  std::suspend_always initial_suspend() noexcept { return {}; }
  auto final_suspend() noexcept;
  void return_void() noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  // Only waits and other sequences can be awaited: anything else would suspend the sequence
  // where the runner cannot see what it waits for.
  template <class A>
    requires std::same_as<std::remove_cvref_t<A>, Wait>
  Wait await_transform(A&& wait) { return std::forward<A>(wait); }
  Sequence&& await_transform(Sequence&& sequence) noexcept;

  SequencePromise* root = this;    // outermost sequence of a chain of awaits; holds the state below
  std::coroutine_handle<> parent;  // sequence awaiting this one, continued when this one ends
  std::coroutine_handle<> leaf;    // root only: the sequence to resume, the innermost one
  Wait wait;                       // root only: what the leaf waits for
  std::exception_ptr exception;
};

}  // namespace detail

class [[nodiscard]] Sequence {
 public:
  using promise_type = detail::SequencePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  ~Sequence();

  struct Awaiter {
    Handle inner;
    bool await_ready() const noexcept { return !inner; }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const;
  };
  Awaiter operator co_await() && noexcept { return {handle_}; }

 private:
  friend promise_type;
  friend class SequenceRunner;
  explicit Sequence(Handle handle) : handle_(handle) {}

  Handle handle_;
};

namespace detail {

inline Sequence SequencePromise::get_return_object() noexcept {
  leaf = std::coroutine_handle<SequencePromise>::from_promise(*this);
  return Sequence(std::coroutine_handle<SequencePromise>::from_promise(*this));
}

inline auto SequencePromise::final_suspend() noexcept {
  struct ContinueParent {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<SequencePromise> done) noexcept {
      auto parent = done.promise().parent;
      return parent ? parent : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  return ContinueParent{};
}

inline Sequence&& SequencePromise::await_transform(Sequence&& sequence) noexcept {
  return std::move(sequence);
}

}  // namespace detail

}  // namespace hs
