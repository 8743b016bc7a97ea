// Fuzzes the bounded JSON parse that every file from outside goes through: it must never
// crash or throw, never hand back a value nested past its limit, and whatever it accepts
// must survive a write and a second read unchanged (the game rewrites what it reads). It
// reads as the JSON library's own parser reads: the same texts accepted, the same values.

#include "engine/json/bounded_parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

int nesting(const nlohmann::ordered_json& value) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const auto& child : value) {
    const int depth = nesting(child);
    if (depth > deepest) deepest = depth;
  }
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const hs::json::Parsed parsed = hs::json::parseBounded(text);
  std::optional<nlohmann::ordered_json> library;
  try {
    library = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::exception&) {
  }
  if (!parsed.value) {
    if (parsed.error.empty()) std::abort();  // a rejection must say why
    // Only what is nested too deep may be refused when the library takes it; the library's
    // value is not compared, since comparing recurses as deep as the text goes.
    if (library && !parsed.error.starts_with("nested deeper")) std::abort();
    return 0;
  }
  if (!library || *library != *parsed.value) std::abort();
  if (nesting(*parsed.value) > hs::json::kMaxNesting) std::abort();
  const hs::json::Parsed again = hs::json::parseBounded(parsed.value->dump());
  if (!again.value || *again.value != *parsed.value) std::abort();
  return 0;
}
