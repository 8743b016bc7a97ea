/*
 * Scans the report from the top for each question and lets the first line with the wanted name
 * decide. Failures are logged here and passed up as nullopt.
 */
#include "engine/device/mem_info.h"

#include "engine/log/log.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <string>

namespace hs::device {

namespace {

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// "23791536 kB" -> 23791536; nullopt for anything else.
std::optional<std::int64_t> parseKilobytes(std::string_view value) {
  value = trimmed(value);
  std::int64_t number = 0;
  // from_chars skips no leading blanks, hence the trim above. It stops after the digits, leaving "
  // kB" for the unit check, and sets ec for empty or overflowing text.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc() || number < 0) return std::nullopt;
  if (trimmed(std::string_view(end, value.data() + value.size() - end)) != "kB") return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::int64_t> MemInfo::kilobytes(std::string_view field) const {
  std::ifstream in(report_);
  if (!in) {
    log::warn("memory report '{}' cannot be read: {} unknown", report_.string(), field);
    return std::nullopt;
  }
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(':');
    // The whole name before the colon must match, so a longer name sharing its start is passed
    // over.
    if (colon == std::string::npos || trimmed(std::string_view(line).substr(0, colon)) != field) continue;
    if (std::optional<std::int64_t> value = parseKilobytes(std::string_view(line).substr(colon + 1))) return value;
    log::warn("memory report '{}': {} is not a number of kB: '{}'", report_.string(), field, line);
    return std::nullopt;
  }
  log::warn("memory report '{}' has no {} line", report_.string(), field);
  return std::nullopt;
}

std::optional<int> MemInfo::megabytes(std::string_view field) const {
  const std::optional<std::int64_t> kb = kilobytes(field);
  if (!kb) return std::nullopt;
  const std::int64_t mb = *kb / 1024;
  // 23791536 kB gives 23233 MB. The limit is applied before narrowing, so a huge value cannot wrap
  // to a negative one.
  return mb > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(mb);
}

}  // namespace hs::device
