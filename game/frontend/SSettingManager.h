#pragma once
// The sound switch: turns every sound of the game on or off through the master volume and
// remembers the choice ("GameSound"). Its two halves show which way it is set by swapping
// their background and text colours.

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace hs {

class GlobalManager;

namespace ui {
class Image;
class Text;
}  // namespace ui

// The switch's look: the "on" and "off" halves and the colours they swap.
struct SoundUI {
  Ref<ui::Image> musicOffBg, musicOnBg;
  Ref<ui::Text> musicOfftxt, MusicOnTxt;
  Color soundOnBgColor{0.18f, 0.75f, 0.44f, 1.0f};
  Color soundOffBgColor{0.16f, 0.2f, 0.27f, 1.0f};
  Color SoundOffTextColor{0.55f, 0.6f, 0.68f, 1.0f};
  Color SoundOnTextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

class SSettingManager : public Component {
  HS_COMPONENT(SSettingManager)
 public:
  SoundUI MusicUI;
  Ref<GlobalManager> globalManager;

  void reflect(Reflector& r) override;
  void start() override;

  void TurnOnMusic();
  void TurnOffMusic();

 private:
  void show(bool on);
};

}  // namespace hs
