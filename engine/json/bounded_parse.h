#pragma once
// JSON text from files we do not control (saves, preferences, content) is parsed here, with a
// limit on nesting: a file nested tens of thousands of levels deep would otherwise overflow
// the stack in every later copy, dump or comparison of the value, long after parsing.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace hs::json {

// Deeper than any file the game writes or ships, far shallower than what the stack can take.
inline constexpr int kMaxNesting = 256;

struct Parsed {
  std::optional<nlohmann::ordered_json> value;  // empty when the text was rejected
  std::string error;                            // why, for the message naming the file
};

// Parses the whole text; never throws (too deep, malformed and out of memory are errors).
// The reader recurses once per container, so the limit also bounds its own stack.
Parsed parseBounded(std::string_view text, int maxNesting = kMaxNesting);

}  // namespace hs::json
