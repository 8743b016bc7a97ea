#include "engine/storage/json_record.h"

#include "engine/json/bounded_parse.h"

namespace hs::storage {

std::string dumpRecord(const nlohmann::ordered_json& record, bool indented) {
  // `replace` instead of the default `strict`, which throws on invalid UTF-8.
  return record.dump(indented ? 4 : -1, ' ', /*ensure_ascii=*/false,
                     nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> parseRecord(std::string_view text, std::string* error) {
  json::Parsed parsed = json::parseBounded(text);
  if (!parsed.value && error) *error = std::move(parsed.error);
  return std::move(parsed.value);
}

}  // namespace hs::storage
