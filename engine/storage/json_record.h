#pragma once
// JSON records as kept on disk: objects keep their keys in the order they were added, so saved
// files read in a stable, human-friendly order.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hs::storage {

// Save and preference files are a few kilobytes; a file past this size is none of ours, and is
// not read into memory.
inline constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

// Text of a record. Indented: 4 spaces per level, `"key": value`, one member or element per
// line, empty arrays and objects as [] and {}. Compact: no whitespace at all. No trailing
// newline either way. Floating point numbers always keep a decimal point or an exponent (1.0,
// not 1); NaN and infinities, which JSON cannot hold, are written as null. Strings that are
// not valid UTF-8 get U+FFFD for the bad bytes. Never throws (except std::bad_alloc).
std::string dumpRecord(const nlohmann::ordered_json& record, bool indented);

// Parses a whole text as one JSON value (strict JSON: no comments, no trailing text), nested
// no deeper than hs::json::kMaxNesting, so that no later walk of the value can exhaust the
// stack. nullopt when it does not parse, with the reason in `error` when given; no exception
// escapes.
std::optional<nlohmann::ordered_json> parseRecord(std::string_view text, std::string* error = nullptr);

}  // namespace hs::storage
