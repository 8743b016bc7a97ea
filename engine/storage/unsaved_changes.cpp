/*
 * Keeps the distinct paths of failed saves in one process-wide set behind a mutex; the size of
 * that set is the count given out.
 */
#include "engine/storage/unsaved_changes.h"

#include <mutex>
#include <set>

#include "engine/log/log.h"

namespace hs::storage {
namespace {

struct Ledger {
  std::mutex mutex;
  std::set<std::filesystem::path> files;
};

Ledger& ledger() {
  static Ledger instance;
  return instance;
}

}  // namespace

void reportUnsaved(const std::filesystem::path& file, std::string_view reason) {
  Ledger& l = ledger();
  std::lock_guard lock(l.mutex);
  // A path already in the set returns here, so three failures for one file log one error and count
  // as one file.
  if (!l.files.insert(file).second) return;
  log::error("storage: cannot save '{}': {}; this run's changes to it may be lost", file.string(), reason);
}

std::size_t filesWithUnsavedChanges() {
  Ledger& l = ledger();
  std::lock_guard lock(l.mutex);
  return l.files.size();
}

}  // namespace hs::storage
