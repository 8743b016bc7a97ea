#pragma once
// Save files written on a thread of their own, so that a frame never waits for the disk.
//
// While a writer runs (the game holds one for the whole run), every record write is queued
// and returns at once: of the writes waiting for one file only the latest is made, and a
// record read sees the latest contents queued for its file. A queued write starts as soon as
// the thread is free, so a change is on disk within one write's time (a few milliseconds),
// and each keeps the guarantees of a direct write: atomic replace, fsync of the file and its
// folder, a damaged file kept aside first, a failure reported with reportUnsaved.
// Without a writer, writes happen at once on the caller's thread (tests, tools).

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace hs::storage {

using Json = nlohmann::ordered_json;

class SaveWriter {
 public:
  // Starts the thread; from now on the process's record writes go through it. One at a time.
  SaveWriter();
  // Writes what is still queued, then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Returns once everything queued before the call is on disk or reported unsaved.
  void flush();

  // Replaces whatever is still waiting for `file`; `write` runs on the writer's thread.
  void queue(const std::filesystem::path& file, Json contents, std::function<void()> write);
  // The contents last queued for `file` and not yet on disk; nullopt when none are pending.
  std::optional<Json> pending(const std::filesystem::path& file) const;

 private:
  struct Job {
    Json contents;
    std::function<void()> write;
  };
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or stop
  std::condition_variable idle_;  // the queue ran empty
  std::map<std::filesystem::path, Job> waiting_;
  std::optional<std::pair<std::filesystem::path, Json>> writing_;  // in progress
  bool stop_ = false;
  std::thread thread_;
};

// The running writer; null when writes are made at once.
SaveWriter* runningSaveWriter();

// Waits for the running writer's queue, if there is a writer (end of a level, pause, quit).
void flushSaves();

}  // namespace hs::storage
