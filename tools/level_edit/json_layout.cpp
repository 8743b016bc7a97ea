/*
 * Prints JSON by trying each value on one line first and breaking it up only when it is too wide.
 * write asks compact for the one-line form, and if that does not fit opens the container and calls
 * itself for the members.
 */
#include "tools/level_edit/json_layout.h"

namespace hs::level_edit {
namespace {

constexpr std::size_t kLineWidth = 100;

std::string compact(const nlohmann::ordered_json& json) {
  if (json.is_array()) {
    std::string out = "[";
    for (std::size_t i = 0; i < json.size(); ++i) out += (i ? ", " : "") + compact(json[i]);
    return out + "]";
  }
  if (json.is_object()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : json.items()) {
      out += (first ? "" : ", ") + nlohmann::ordered_json(key).dump() + ": " + compact(value);
      first = false;
    }
    return out + "}";
  }
  return json.dump();
}

// used is the width of the key label already on the line. At indent 4 after an 8-character label,
// 88 more characters still fit, as 4 + 8 + 88 is exactly 100.
void write(const nlohmann::ordered_json& json, std::size_t indent, std::size_t used, std::string& out) {
  std::string flat = compact(json);
  if (!json.is_structured() || json.empty() || indent + used + flat.size() <= kLineWidth) {
    out += flat;
    return;
  }
  const std::string inner(indent + 2, ' ');
  const bool array = json.is_array();
  out += array ? "[\n" : "{\n";
  bool first = true;
  // For arrays items() gives the index as key, so the label is left out.
  for (const auto& [key, value] : json.items()) {
    if (!first) out += ",\n";
    first = false;
    out += inner;
    std::size_t label = 0;
    if (!array) {
      const std::string name = nlohmann::ordered_json(key).dump() + ": ";
      out += name;
      label = name.size();
    }
    write(value, indent + 2, label, out);
  }
  out += "\n" + std::string(indent, ' ') + (array ? "]" : "}");
}

}  // namespace

std::string layOut(const nlohmann::ordered_json& json) {
  std::string out;
  write(json, 0, 0, out);
  return out + "\n";
}

}  // namespace hs::level_edit
