#pragma once
// Runs the sequences game code starts, each on behalf of an owner (in practice a component, kept
// opaque here), and resumes them when what they wait for has come.

#include "engine/sequence/clock.h"
#include "engine/sequence/sequence.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hs {

// Names a started sequence. Holds an id that is never reused, so a handle kept after its
// sequence ended is harmless.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  bool valid() const { return id_ != 0; }  // false for an empty handle; see SequenceRunner::running
  friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;

 private:
  friend class SequenceRunner;
  explicit SequenceHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class SequenceRunner {
 public:
  SequenceRunner() = default;
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner() { stopAll(); }

  // Runs the sequence up to its first wait before returning, so its opening lines happen at
  // once; `now` is the moment that wait counts from. Started during a tick, it is ticked from
  // the next tick on.
  SequenceHandle start(const void* owner, Sequence sequence, const Clock& now);
  // Safe on empty or stale handles, and from inside any sequence, including the one stopped:
  // a sequence that stops itself carries on to its next wait and ends there. Empties the handle.
  void stop(SequenceHandle& handle);
  void stopOwner(const void* owner);
  void stopAll();

  // Resumes, in the order they were started, the sequences whose wait is over. One that throws
  // is logged and ended; the exception goes no further.
  void tick(SequencePhase phase, const Clock& now);

  std::size_t runningCount() const;
  bool running(const SequenceHandle& handle) const;

 private:
  struct Entry {
    std::uint64_t id;
    const void* owner;
    Sequence sequence;       // emptied, destroying the coroutine, once it has ended and is idle
    bool ended = false;
    bool executing = false;  // its code is on the call stack, so its coroutine must live on
  };

  // Keeps entries in place while sequences run or are destroyed, since either can start or
  // stop other sequences; ended entries are erased once the outermost call returns.
  class Busy {
   public:
    explicit Busy(SequenceRunner& runner) : runner_(runner) { ++runner_.busy_; }
    ~Busy();
   private:
    SequenceRunner& runner_;
  };

  void resume(std::size_t index, const Clock& now);
  void end(std::size_t index);
  template <class Match> void stopWhere(Match match);

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int busy_ = 0;
};

}  // namespace hs
