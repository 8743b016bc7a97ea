// Fuzzes the script driver's parser: any text must give steps or an error naming a line,
// never a crash or a throw, and the steps it gives must be ones the runner can play (seconds
// finite and within bounds, line numbers inside the text).

#include "app/script/script_parser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const hs::app::ScriptParse parsed = hs::app::parseScript(text);
  const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
  if (parsed.error) {
    if (parsed.error->message.empty() || parsed.error->line < 0 || parsed.error->line > lines) std::abort();
    return 0;
  }
  if (parsed.steps.empty()) std::abort();  // an empty script is an error, not a run of nothing
  for (const hs::app::ScriptStep& step : parsed.steps) {
    if (!std::isfinite(step.seconds) || step.seconds < 0.0 || step.seconds > hs::app::kMaxStepSeconds) std::abort();
    if (step.line < 1 || step.line > lines) std::abort();
  }
  return 0;
}
