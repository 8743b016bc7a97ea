#pragma once
// The play button's press: the touch blocker goes up so a second tap cannot start twice, the
// press sound plays, the glow goes out and the wheel and wall animations run. While waiting to
// be pressed, the glow pulses.

#include "engine/core/component.h"

#include <string>

namespace hs {
class AudioSource;
class TweenAnimation;
namespace ui {
class Image;
}

class PlayBtnAnim : public Component {
  HS_COMPONENT(PlayBtnAnim)
 public:
  Ref<TweenAnimation> Wheel;
  Ref<TweenAnimation> Wall;
  Ref<TweenAnimation> Light;
  Ref<AudioSource> Source;
  std::string sound;  // content path of the press clip
  Ref<ui::Image> NoTouchArea;

  void reflect(Reflector& r) override;
  void onEnable() override;
  void PlayAnim();
  void PlaySound();
};

}  // namespace hs
