/*
 * Turns the text of a script into a list of steps or the first error, without touching files or
 * the game. parseScript cuts the text into lines, checks their bytes, strips comments and outer
 * blanks, and gives what is left to parseStep, which picks the command by its first word.
 * parseStep, parseSeconds and parseText return an error message, or nullopt for success; keyNamed
 * and drivingControlKey work the other way round, nullopt meaning no such name.
 */
#include "app/script/script_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace hs::app {
namespace {

constexpr std::string_view kBlanks = " \t";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  const auto begin = s.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(kBlanks) - begin + 1);
}

// ASCII only and independent of the locale; bytes of longer UTF-8 characters pass unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Step lines end up in JSON reports, which must be valid UTF-8.
bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) return false;
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9.
    unsigned code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The lowest code point that needs each length, so that an overlong form fails: C0 80 decodes
    // to 0, below 0x80.
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Tab stays allowed since it counts as a blank. The cast matters where char is signed: bytes from
// 0x80 up would be negative and look like control characters.
bool hasControlCharacter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; });
}

// The line without its comment: '#' at the start or after a blank, outside double quotes.
std::string_view withoutComment(std::string_view line) {
  // A '#' inside a word is kept, as in `click Lap#2`; a quote left open keeps every later '#' too.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == '#' && !quoted && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// Seconds for wait, idle and press: a plain decimal number in [0, kMaxStepSeconds].
std::optional<std::string> parseSeconds(std::string_view word, double& out) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // The end check refuses leftovers: `5s` parses as 5 but stops at the s.
  if (word.empty() || ec != std::errc() || end != word.data() + word.size())
    return fmt::format("'{}' is not a number of seconds", word);
  // from_chars also accepts inf and nan, and nan would slip through both range checks below.
  if (!std::isfinite(out)) return fmt::format("'{}' is not a finite number of seconds", word);
  if (out < 0.0) return fmt::format("'{}' is negative", word);
  if (out > kMaxStepSeconds) return fmt::format("'{}' is more than {} s", word, kMaxStepSeconds);
  return std::nullopt;
}

// A text argument: the rest of the line, or what stands between double quotes.
std::optional<std::string> parseText(std::string_view command, std::string_view rest, std::string& out) {
  if (rest.starts_with('"')) {
    // A lone quote both starts and ends the text, hence the size check.
    if (rest.size() < 2 || !rest.ends_with('"')) return fmt::format("{}: the quote is not closed", command);
    rest = rest.substr(1, rest.size() - 2);
  }
  if (rest.empty()) return fmt::format("{} needs a text", command);
  out = std::string(rest);
  return std::nullopt;
}

// Driving controls win over key names. Key(i) is right only while enumNames lists the names in
// value order from 0 without gaps.
std::optional<Key> keyNamed(std::string_view name) {
  if (auto control = drivingControlKey(name)) return control;
  const auto names = enumNames(Key{});
  for (std::size_t i = 0; i < names.size(); ++i)
    if (equalsIgnoringCase(names[i], name)) return Key(i);
  return std::nullopt;
}

// Expects trimmed input, since a leading blank would give an empty first word. The rest comes back
// trimmed, so callers can test it with empty().
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
  const auto end = s.find_first_of(kBlanks);
  if (end == std::string_view::npos) return {s, {}};
  return {s.substr(0, end), trim(s.substr(end))};
}

// One step from a line that has something on it; the error message otherwise.
std::optional<std::string> parseStep(std::string_view content, ScriptStep& step) {
  const auto [command, rest] = firstWord(content);
  if (command == "wait" || command == "idle") {
    step.command = command == "wait" ? ScriptCommand::Wait : ScriptCommand::Idle;
    if (rest.empty() || rest.find_first_of(kBlanks) != std::string_view::npos)
      return fmt::format("{} needs one number of seconds", command);
    return parseSeconds(rest, step.seconds);
  }
  if (command == "press") {
    step.command = ScriptCommand::Press;
    const auto [control, secondsWord] = firstWord(rest);
    if (control.empty() || secondsWord.empty() || secondsWord.find_first_of(kBlanks) != std::string_view::npos)
      return "press needs a control and a number of seconds";
    const auto key = keyNamed(control);
    if (!key)
      return fmt::format("unknown control '{}' (accelerate, brake, left, right, nitro or a key name)", control);
    step.key = *key;
    if (auto error = parseSeconds(secondsWord, step.seconds)) return error;
    if (step.seconds <= 0.0) return "press needs more than 0 s";
    return std::nullopt;
  }
  if (command == "autoplay") {
    step.command = ScriptCommand::Autoplay;
    // Compared exactly, as command names are: `autoplay ON` is refused, though `press NITRO 1`
    // works.
    if (rest != "on" && rest != "off") return "autoplay takes on or off";
    step.on = rest == "on";
    return std::nullopt;
  }
  if (command == "dump") {
    step.command = ScriptCommand::Dump;
    if (!rest.empty()) return "dump takes nothing after it";
    return std::nullopt;
  }
  if (command == "expect-quit") {
    step.command = ScriptCommand::ExpectQuit;
    if (!rest.empty()) return "expect-quit takes nothing after it";
    return std::nullopt;
  }
  constexpr std::pair<std::string_view, ScriptCommand> kTextCommands[] = {{"click", ScriptCommand::Click},
                                                                         {"expect", ScriptCommand::Expect},
                                                                         {"expect-scene", ScriptCommand::ExpectScene},
                                                                         {"screenshot", ScriptCommand::Screenshot}};
  for (auto [name, kind] : kTextCommands)
    if (command == name) {
      step.command = kind;
      return parseText(command, rest, step.argument);
    }
  return fmt::format("unknown command '{}' (wait, idle, click, press, autoplay, expect, expect-scene, screenshot, dump, "
                     "expect-quit)",
                     command);
}

}  // namespace

// Sizes are compared first because std::equal reads as many characters of b as a has.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::optional<Key> drivingControlKey(std::string_view name) {
  constexpr std::pair<std::string_view, Key> kControls[] = {
      {"accelerate", Key::Up}, {"brake", Key::Down}, {"left", Key::Left}, {"right", Key::Right}, {"nitro", Key::N}};
  for (auto [control, key] : kControls)
    if (equalsIgnoringCase(control, name)) return key;
  return std::nullopt;
}

ScriptParse parseScript(std::string_view text) {
  ScriptParse parse;
  // Dropping the steps gathered so far means a failed parse never carries a partial script.
  const auto fail = [&](int line, std::string message) {
    parse.steps.clear();
    parse.error = ScriptError{line, std::move(message)};
    return parse;
  };
  if (text.size() > kMaxScriptBytes) return fail(0, fmt::format("the script is larger than {} bytes", kMaxScriptBytes));

  int lineNo = 0;
  for (std::size_t at = 0; at < text.size();) {
    // find gives npos on a last line without a newline, and min turns that into the end of the
    // text. For "wait 1\ndump" end is 6, then 11; at becomes 12 and the loop stops.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNo;
    // Has to come before the control character check, which would refuse the CR of a CRLF ending.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() > kMaxScriptLineBytes)
      return fail(lineNo, fmt::format("the line is longer than {} bytes", kMaxScriptLineBytes));
    // These checks cover the whole line, so bad bytes in a comment fail the script too.
    if (!isValidUtf8(line)) return fail(lineNo, "the line is not valid UTF-8");
    if (hasControlCharacter(line)) return fail(lineNo, "the line holds a control character");
    const std::string_view content = trim(withoutComment(line));
    if (content.empty()) continue;
    ScriptStep step;
    step.line = lineNo;
    step.text = std::string(content);
    if (auto error = parseStep(content, step)) return fail(lineNo, std::move(*error));
    parse.steps.push_back(std::move(step));
  }
  if (parse.steps.empty()) return fail(0, "the script has no steps");
  // Once the game has quit no frame follows, so nothing after it could run.
  for (std::size_t i = 0; i + 1 < parse.steps.size(); ++i)
    if (parse.steps[i].command == ScriptCommand::ExpectQuit)
      return fail(parse.steps[i].line, "expect-quit must be the last step");
  return parse;
}

}  // namespace hs::app
