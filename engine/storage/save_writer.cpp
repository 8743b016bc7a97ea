/*
 * Hands writes to one background thread through a map keyed by path. A job moves from waiting_ to
 * writing_ under mutex_, which is released during the disk work, so callers can go on queueing and
 * asking for pending contents meanwhile.
 */
#include "engine/storage/save_writer.h"

#include "engine/storage/unsaved_changes.h"

#include <atomic>
#include <stdexcept>

namespace hs::storage {

namespace {
std::atomic<SaveWriter*> running{nullptr};
}  // namespace

SaveWriter::SaveWriter() {
  SaveWriter* none = nullptr;
  // A second writer throws here, before its thread starts, and the first stays registered.
  if (!running.compare_exchange_strong(none, this)) throw std::logic_error("a save writer is already running");
  thread_ = std::thread([this] { run(); });
}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();  // the queue is written out first
  // Cleared only after the join, so runningSaveWriter still finds this writer while the queue
  // drains.
  running = nullptr;
}

void SaveWriter::flush() {
  std::unique_lock lock(mutex_);
  // waiting_ is already empty while the last job is being written, so writing_ has to be checked
  // too.
  idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void SaveWriter::queue(const std::filesystem::path& file, Json contents, std::function<void()> write) {
  {
    std::lock_guard lock(mutex_);
    waiting_.insert_or_assign(file, Job{std::move(contents), std::move(write)});
  }
  wake_.notify_one();
}

std::optional<Json> SaveWriter::pending(const std::filesystem::path& file) const {
  std::lock_guard lock(mutex_);
  // Looked up before writing_: a file queued again during its own write has its newer contents
  // here.
  if (auto at = waiting_.find(file); at != waiting_.end()) return at->second.contents;
  if (writing_ && writing_->first == file) return writing_->second;
  return std::nullopt;
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, and all is written
    // Jobs leave in path order, not order of arrival. The extracted node owns key and job, so both
    // stay valid once the mutex is released.
    auto job = waiting_.extract(waiting_.begin());
    // Still readable while it is written: the file on disk is the old one until the rename.
    writing_.emplace(job.key(), std::move(job.mapped().contents));
    lock.unlock();
    try {
      job.mapped().write();
    } catch (const std::exception& e) {
      reportUnsaved(job.key(), e.what());
    }
    lock.lock();
    writing_.reset();
    if (waiting_.empty()) idle_.notify_all();
  }
}

SaveWriter* runningSaveWriter() { return running.load(); }

void flushSaves() {
  if (SaveWriter* writer = runningSaveWriter()) writer->flush();
}

}  // namespace hs::storage
