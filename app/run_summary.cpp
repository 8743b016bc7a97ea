/*
 * Settles a run's last line and exit code from one count of unsaved files, taken only after the
 * save queue is flushed.
 */
#include "app/run_summary.h"

#include "engine/storage/save_writer.h"
#include "engine/storage/unsaved_changes.h"

#include <nlohmann/json.hpp>
#include <cstdio>

namespace hs::app {

int finishSummary(nlohmann::ordered_json& summary, int exitCode) {
  storage::flushSaves();  // a write still queued may yet fail
  const bool saved = storage::filesWithUnsavedChanges() == 0;
  summary["saved"] = saved;
  std::printf("%s\n", summary.dump().c_str());
  return exitCode == 0 && !saved ? kExitUnsaved : exitCode;
}

}  // namespace hs::app
