#pragma once
// Test helpers for what a hostile or broken data folder holds in place of a save: text nested
// far past any stack's reach, and FIFOs that block a careless reader for ever.

#include <filesystem>
#include <functional>
#include <string>

namespace hs::test {

// `prefix`, then `depth` opening brackets, `depth` closing ones, then `suffix`:
// deeplyNested(3, "{\"a\": ", "}") is {"a": [[[]]]}.
std::string deeplyNested(int depth, const std::string& prefix = "", const std::string& suffix = "");

// Makes a FIFO at `path` (fails the test when it cannot).
void makeFifo(const std::filesystem::path& path);

// Runs `operation` on a thread and waits a few seconds for it. When it is still blocked on the
// FIFO by then, the FIFO is opened for writing and closed, which lets it go, and false is
// returned: the operation would have hung.
bool returnsWithoutBlockingOn(const std::filesystem::path& fifo, const std::function<void()>& operation);

}  // namespace hs::test
