/*
 * Drives coroutines kept in a list of entries, resuming the innermost sequence of each when its
 * wait reports ready. Starting, ticking and stopping each hold a Busy, and entries are erased only
 * when the last Busy goes, so indices stay valid however these calls nest. Ending an entry flags
 * it and destroys its coroutine, but the destruction is put off while that coroutine is executing.
 */
#include "engine/sequence/sequence_runner.h"

#include "engine/log/log.h"
#include "engine/sequence/exception_text.h"

#include <algorithm>

namespace hs {

SequenceRunner::Busy::~Busy() {
  // Entries erased here have already given up their coroutine, so erasing runs none of its
  // destructors.
  if (--runner_.busy_ == 0)
    std::erase_if(runner_.entries_, [](const Entry& e) { return e.ended && !e.sequence.handle_; });
}

SequenceHandle SequenceRunner::start(const void* owner, Sequence sequence, const Clock& now) {
  if (!sequence.handle_) return {};
  Busy busy(*this);
  const std::uint64_t id = nextId_++;
  entries_.push_back({id, owner, std::move(sequence)});
  // Runs the sequence up to its first wait, so it may already have ended when the handle is
  // returned.
  resume(entries_.size() - 1, now);
  return SequenceHandle(id);
}

void SequenceRunner::stop(SequenceHandle& handle) {
  Busy busy(*this);
  stopWhere([id = handle.id_](const Entry& e) { return e.id == id; });
  handle = {};
}

void SequenceRunner::stopOwner(const void* owner) {
  Busy busy(*this);
  stopWhere([owner](const Entry& e) { return e.owner == owner; });
}

void SequenceRunner::stopAll() {
  Busy busy(*this);
  stopWhere([](const Entry&) { return true; });
}

template <class Match>
void SequenceRunner::stopWhere(Match match) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].ended && match(entries_[i])) end(i);
}

void SequenceRunner::tick(SequencePhase phase, const Clock& now) {
  Busy busy(*this);
  const std::size_t count = entries_.size();  // sequences started from here on wait a tick
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.ended) continue;
    bool ready = false;
    try {
      ready = entry.sequence.handle_.promise().wait.ready(phase, now);
    } catch (...) {
      log::error("sequence of {} failed in its wait: {}", fmt::ptr(entry.owner),
                 exceptionText(std::current_exception()));
      // `ready` is still false here, so the ended sequence is not resumed below.
      end(i);
    }
    if (ready) resume(i, now);
  }
}

void SequenceRunner::resume(std::size_t index, const Clock& now) {
  // The handle is copied out because `entries_` may reallocate while the coroutine runs.
  const Sequence::Handle root = entries_[index].sequence.handle_;
  entries_[index].executing = true;
  root.promise().leaf.resume();
  Entry& entry = entries_[index];  // the sequence may have started others and moved the entries
  entry.executing = false;
  // The sequence was stopped while it ran, which only flagged it; with `executing` now false, this
  // second call destroys it.
  if (entry.ended) {
    end(index);
  } else if (root.done()) {
    // An awaited sequence's exception arrives here too, unless a sequence awaiting it caught it.
    if (root.promise().exception)
      log::error("sequence of {} failed: {}", fmt::ptr(entry.owner),
                 exceptionText(root.promise().exception));
    end(index);
  } else {
    root.promise().wait.begin(now);
  }
}

void SequenceRunner::end(std::size_t index) {
  Entry& entry = entries_[index];
  // Flagged before anything is destroyed, so a destructor that stops the same owner does not end
  // this entry twice.
  entry.ended = true;
  if (entry.executing) return;
  // Moved out first: destroying the coroutine runs its destructors, which may reach back in.
  Sequence finished = std::move(entry.sequence);
}

std::size_t SequenceRunner::runningCount() const {
  return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                   [](const Entry& e) { return !e.ended; }));
}

bool SequenceRunner::running(const SequenceHandle& handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == handle.id_ && !e.ended; });
}

}  // namespace hs
