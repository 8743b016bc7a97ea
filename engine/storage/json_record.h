#pragma once
// JSON records as kept on disk: objects keep their keys in the order they were added, so saved
// files read in a stable, human-friendly order.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace hs::storage {

// Text of a record. Indented: 4 spaces per level, `"key": value`, one member or element per
// line, empty arrays and objects as [] and {}. Compact: no whitespace at all. No trailing
// newline either way. Floating point numbers always keep a decimal point or an exponent (1.0,
// not 1); NaN and infinities, which JSON cannot hold, are written as null. Strings that are
// not valid UTF-8 get U+FFFD for the bad bytes. Never throws (except std::bad_alloc).
std::string dumpRecord(const nlohmann::ordered_json& record, bool indented);

// Parses a whole text as one JSON value (strict JSON: no comments, no trailing text).
// nullopt when it does not parse; no exception escapes.
std::optional<nlohmann::ordered_json> parseRecord(std::string_view text);

}  // namespace hs::storage
