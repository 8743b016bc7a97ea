#pragma once
// Multicast callbacks, called in the order they were added. Handlers may add or remove handlers,
// or raise the same event again, while it is being raised.

#include "engine/events/subscription.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hs {

template <class... Args>
class Event {
 public:
  using Token = std::uint64_t;
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&& other) noexcept {
    if (this != &other) {
      clear();
      list_ = std::move(other.list_);
    }
    return *this;
  }
  // Handlers usually capture the object that owns the event, so copying one would be a trap.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { clear(); }  // a raise still running when the event dies calls no more handlers

  Token add(Handler handler) { return list().add(std::move(handler)); }
  [[nodiscard]] Subscription subscribe(Handler handler) {
    const Token token = add(std::move(handler));
    return Subscription(list_, token);
  }
  bool remove(Token token) { return list_ && list_->remove(token); }

  // Calls the handlers present when the raise began, skipping any removed meanwhile.
  void raise(Args... args) {
    if (!list_) return;
    auto keepAlive = list_;  // a handler may destroy or reassign this event
    keepAlive->raise(args...);
  }

  std::size_t size() const { return list_ ? list_->live : 0; }
  void clear() {
    if (list_) list_->clear();
  }

 private:
  struct Entry {
    Token token;  // 0 once removed
    Handler handler;
  };

  struct List final : detail::HandlerList {
    // Entries are boxed so a handler added mid-raise cannot move the one that is running.
    std::vector<std::unique_ptr<Entry>> entries;
    Token nextToken = 1;
    std::size_t live = 0;
    int raising = 0;  // nesting depth of raise(); removed entries are erased when it is 0

    Token add(Handler handler) {
      entries.push_back(std::make_unique<Entry>(Entry{nextToken, std::move(handler)}));
      ++live;
      return nextToken++;
    }

    bool remove(Token token) override {
      if (token == 0) return false;
      auto it = std::find_if(entries.begin(), entries.end(),
                             [&](const auto& e) { return e->token == token; });
      if (it == entries.end()) return false;
      (*it)->token = 0;
      --live;
      eraseRemoved();
      return true;
    }

    void clear() {
      for (auto& e : entries) e->token = 0;
      live = 0;
      eraseRemoved();
    }

    void raise(Args&... args) {
      ++raising;
      struct Done {
        List& list;
        ~Done() { --list.raising; list.eraseRemoved(); }
      } done{*this};
      const std::size_t count = entries.size();
      for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.token != 0) e.handler(args...);
      }
    }

    void eraseRemoved() {
      if (raising == 0) std::erase_if(entries, [](const auto& e) { return e->token == 0; });
    }
  };

  List& list() {
    if (!list_) list_ = std::make_shared<List>();
    return *list_;
  }

  std::shared_ptr<List> list_;  // shared so subscriptions can tell when the event is gone
};

}  // namespace hs
