#pragma once
// The cross-promotion's vocabulary: creative types, the screens a creative may be shown on,
// the publisher accounts a request is made for, one creative as the promotion server sends it
// and as the game keeps it once its image is downloaded, and the reading of the server's
// answer. Everything in the answer comes from outside: it is read strictly and bounded.

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hs::UTM {

enum class UTM_Type { icon, smallBanner, rectangularBanner, interstitial, smartBanner };
enum class Screen_Name { MAIN_MENU, MODE_SELECTION, CAR_SELECTION, LEVEL_FAIL, LEVEL_COMPLETE, LEVEL_PAUSE, SETTING, QUIT };
enum class User_Account { Brennik, Lumqar, Fenwyx };

std::span<const std::string_view> enumNames(UTM_Type);
std::span<const std::string_view> enumNames(Screen_Name);
std::span<const std::string_view> enumNames(User_Account);
std::string_view nameOf(UTM_Type type);
std::string_view nameOf(Screen_Name screen);
std::string_view nameOf(User_Account account);

// The server's type strings, compared exactly: "icon", "smallbanner", "rectangularbanner",
// "smartbanner", "interstitial"; anything else (a different case included) is an icon.
UTM_Type typeFromString(std::string_view text);

// One creative as the server sends it.
struct Variables {
  int priority = 0;                 // lower shows first
  std::string title;                // its name, also in the campaign tag
  std::string file;                 // address of its image
  std::string link;                 // store link or bare package id of the promoted game
  std::string type;                 // creative type string, see typeFromString
  std::vector<std::string> screen;  // names of the screens it may appear on
  int duration = 0;                 // seconds it stays on a slot
};

// One downloaded creative: the type is mapped, and the image is a sprite the UI can draw.
struct ImageData {
  int priority = 0;
  std::string title;
  std::string file;
  std::string link;
  UTM_Type typeOf = UTM_Type::icon;
  std::vector<std::string> screen;
  std::string sprite;  // where the downloaded image is kept, as an Image's sprite path
  int duration = 0;

  bool showsOn(Screen_Name name) const;
};

struct UTM_Obj_Class {
  std::vector<Variables> UTM_Data;
};

// Most creatives one answer may bring; the rest are dropped.
inline constexpr std::size_t kMaxCreatives = 64;
// Longest text kept from one field of a creative.
inline constexpr std::size_t kMaxFieldChars = 2048;

struct ParsedAnswer {
  std::optional<UTM_Obj_Class> answer;  // empty when the text cannot be read
  std::string error;                    // why, for the log
};

// An object with "UTM_Data", an array of objects with the keys of Variables; a key left out
// keeps its default. Text that is not JSON, the wrong shape, or a member of the wrong type
// cannot be read.
ParsedAnswer parseAnswer(std::string_view body);

}  // namespace hs::UTM
