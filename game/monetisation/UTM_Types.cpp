/*
 * Reads the promotion server's answer into plain structs and maps the enums to their names.
 * parseAnswer walks the list and hands each object to readCreative, which takes its members
 * through text and number. These throw on a wrong type, and parseAnswer turns the throw into an
 * error text, so one bad creative among those read refuses the whole answer instead of being
 * skipped.
 */
#include "game/monetisation/UTM_Types.h"

#include "engine/json/bounded_parse.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace hs::UTM {

namespace {

// nameOf indexes this by the enum's value, so the order must follow the enum. The spellings are
// not the server's: typeFromString turns "smallBanner" into an icon.
constexpr std::array<std::string_view, 5> kTypeNames = {"icon", "smallBanner", "rectangularBanner", "interstitial",
                                                        "smartBanner"};
// In enum order too. showsOn compares these with a creative's screen entries, so changing a
// spelling changes which creatives match.
constexpr std::array<std::string_view, 8> kScreenNames = {"MAIN_MENU",      "MODE_SELECTION", "CAR_SELECTION",
                                                          "LEVEL_FAIL",     "LEVEL_COMPLETE", "LEVEL_PAUSE",
                                                          "SETTING",        "QUIT"};
// Also the keys of the token file and, in upper case, the endings of the environment variables.
constexpr std::array<std::string_view, 3> kAccountNames = {"Brennik", "Lumqar", "Fenwyx"};

using Json = nlohmann::ordered_json;

std::string text(const Json& creative, const char* key) {
  const auto it = creative.find(key);
  if (it == creative.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::invalid_argument(std::string(key) + " is not a string");
  std::string value = it->get<std::string>();
  // Counts bytes, not letters. Text that is too long is shortened, while a wrong type refuses the
  // answer.
  if (value.size() > kMaxFieldChars) value.resize(kMaxFieldChars);
  return value;
}

int number(const Json& creative, const char* key) {
  const auto it = creative.find(key);
  if (it == creative.end() || it->is_null()) return 0;
  if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + " is not a whole number");
  // Read wider than int before narrowing, so 3000000000 is refused instead of turning into another
  // number.
  const auto wide = it->get<long long>();
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    throw std::invalid_argument(std::string(key) + " is out of range");
  return int(wide);
}

Variables readCreative(const Json& creative) {
  if (!creative.is_object()) throw std::invalid_argument("a creative is not an object");
  Variables v;
  v.priority = number(creative, "priority");
  v.title = text(creative, "title");
  v.file = text(creative, "file");
  v.link = text(creative, "link");
  v.type = text(creative, "type");
  v.duration = number(creative, "duration");
  if (const auto it = creative.find("screen"); it != creative.end() && !it->is_null()) {
    if (!it->is_array()) throw std::invalid_argument("screen is not an array");
    for (const Json& s : *it) {
      if (!s.is_string()) throw std::invalid_argument("a screen is not a string");
      // Keeps at most 8 * 4 = 32 entries of up to 64 bytes each. Later ones are dropped, yet must
      // still be strings.
      if (v.screen.size() < kScreenNames.size() * 4) v.screen.push_back(s.get<std::string>().substr(0, 64));
    }
  }
  return v;
}

}  // namespace

std::span<const std::string_view> enumNames(UTM_Type) { return kTypeNames; }
std::span<const std::string_view> enumNames(Screen_Name) { return kScreenNames; }
std::span<const std::string_view> enumNames(User_Account) { return kAccountNames; }
std::string_view nameOf(UTM_Type type) { return kTypeNames.at(std::size_t(type)); }
std::string_view nameOf(Screen_Name screen) { return kScreenNames.at(std::size_t(screen)); }
std::string_view nameOf(User_Account account) { return kAccountNames.at(std::size_t(account)); }

UTM_Type typeFromString(std::string_view text) {
  if (text == "smallbanner") return UTM_Type::smallBanner;
  if (text == "rectangularbanner") return UTM_Type::rectangularBanner;
  if (text == "smartbanner") return UTM_Type::smartBanner;
  if (text == "interstitial") return UTM_Type::interstitial;
  return UTM_Type::icon;
}

bool ImageData::showsOn(Screen_Name name) const {
  return std::find(screen.begin(), screen.end(), nameOf(name)) != screen.end();
}

ParsedAnswer parseAnswer(std::string_view body) {
  // The answer is a flat list: anything nested deeper is not one.
  json::Parsed parsed = json::parseBounded(body, 8);
  if (!parsed.value) return {std::nullopt, parsed.error};
  const Json& root = *parsed.value;
  if (!root.is_object()) return {std::nullopt, "the answer is not a JSON object"};
  UTM_Obj_Class answer;
  const auto list = root.find("UTM_Data");
  // A missing or null list is a valid answer with no creatives, not an error.
  if (list == root.end() || list->is_null()) return {answer, {}};
  if (!list->is_array()) return {std::nullopt, "UTM_Data is not an array"};
  try {
    for (const Json& creative : *list) {
      // Tested before the next one is read, so a malformed 65th creative does not refuse the 64
      // already kept.
      if (answer.UTM_Data.size() == kMaxCreatives) break;
      answer.UTM_Data.push_back(readCreative(creative));
    }
  } catch (const std::exception& e) {
    return {std::nullopt, e.what()};
  }
  return {std::move(answer), {}};
}

}  // namespace hs::UTM
