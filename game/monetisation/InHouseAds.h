#pragma once
// A button that promotes the publisher's own games without any server: in single-button use it
// shows each game of its list in turn, three real seconds each (so it goes on while the game
// is paused), and opens the store page of the game shown. Otherwise it only opens the games
// its operations name. Links go to the store app first and to the store's web page when the
// store app cannot be opened, tagged "&referrer=utm_source=WMXE_<utm>".

#include "engine/core/component.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hs::ui {
class Image;
}

namespace hs {

class GameURL_SO;

enum class GamesName { Torvik_Lane, Quarn_Ember, Velmo_Parr, Sablo_Yard, WMXE };
std::span<const std::string_view> enumNames(GamesName);

// One promoted game.
struct Info {
  GamesName Name = GamesName::Torvik_Lane;
  std::string Game_Link;    // its store package id
  std::string Game_sprite;  // its button image

  void reflect(Reflector& r);
};

class InHouseAds : public Component {
  HS_COMPONENT(InHouseAds)
 public:
  static constexpr double kShowSeconds = 3.0;  // real seconds each game is shown

  int counter = 0;  // the game shown and opened, in GamesData
  std::string utm;  // campaign tag, after "WMXE_"
  std::vector<Info> GamesData;
  Ref<ui::Image> Btn_Img;
  bool IsSIngleButtonForGames = false;
  Ref<GameURL_SO> urls;  // the store's web address

  void OpenLink();
  void OpenGame(int game);
  void OpenGame(std::string pkgName);

  void reflect(Reflector& r) override;
  void onEnable() override;

 private:
  Sequence Cycle();
  void ShowCounter();
};

}  // namespace hs
