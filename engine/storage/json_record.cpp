#include "engine/storage/json_record.h"

namespace hs::storage {

std::string dumpRecord(const nlohmann::ordered_json& record, bool indented) {
  // `replace` instead of the default `strict`, which throws on invalid UTF-8.
  return record.dump(indented ? 4 : -1, ' ', /*ensure_ascii=*/false,
                     nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> parseRecord(std::string_view text) {
  try {
    nlohmann::ordered_json value =
        nlohmann::ordered_json::parse(text, /*callback=*/nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (...) {  // allocation failure on a huge text: treat as unreadable
    return std::nullopt;
  }
}

}  // namespace hs::storage
