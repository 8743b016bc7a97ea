/*
 * Splits the text at commas and turns each part into a key and a duration. The first part that
 * does not fit ends the parse with a message. Steps read before it stay in the result, so callers
 * must test error first.
 */
#include "app/drive_script.h"

#include "app/script/script_parser.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace hs::app {
namespace {

std::string trim(const std::string& s) {
  auto begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

// The result says whether the name is known; true with an empty key is "none", a step that holds
// nothing.
bool controlKey(const std::string& name, std::optional<Key>& key) {
  if (name == "none") {
    key.reset();
    return true;
  }
  key = drivingControlKey(name);
  return key.has_value();
}

}  // namespace

double DriveScript::totalSeconds() const {
  double total = 0.0;
  for (auto& s : steps) total += s.seconds;
  return total;
}

DriveScript parseDriveScript(const std::string& text) {
  DriveScript script;
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    std::stringstream words(trim(part));
    std::string control, seconds, extra;
    words >> control >> seconds >> extra;
    DriveStep step;
    if (!controlKey(control, step.key)) {
      script.error = "unknown control '" + control + "' (accelerate, brake, left, right, nitro, none)";
      return script;
    }
    auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), step.seconds);
    // The number must fill the whole word, so "5s" fails because parsing stops at the s.
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (seconds.empty() || ec != std::errc() || end != seconds.data() + seconds.size() || !extra.empty() ||
        !std::isfinite(step.seconds) || step.seconds < 0.0) {
      script.error = "'" + trim(part) + "' is not a control and a number of seconds";
      return script;
    }
    if (step.seconds > kMaxStepSeconds) {
      script.error = "'" + trim(part) + "' is longer than " + std::to_string(int(kMaxStepSeconds)) + " seconds";
      return script;
    }
    script.steps.push_back(step);
  }
  // Reached for an empty text; a lone blank part fails earlier as an unknown control.
  if (script.steps.empty()) script.error = "the drive script is empty";
  return script;
}

}  // namespace hs::app
