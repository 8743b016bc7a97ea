/*
 * Owns a coroutine's frame and links an awaited sequence to the one awaiting it.
 */
#include "engine/sequence/sequence.h"

namespace hs {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle outer) noexcept {
  inner.promise().root = outer.promise().root;
  // Gives the inner sequence its way back; returning its handle then runs it at once without
  // deepening the stack.
  inner.promise().parent = outer;
  return inner;
}

void Sequence::Awaiter::await_resume() const {
  // Rethrown here, the inner sequence's exception surfaces at the outer one's co_await.
  if (inner && inner.promise().exception) std::rethrow_exception(inner.promise().exception);
}

}  // namespace hs

