#pragma once
// The "unlocked" notice: shows what was unlocked (an icon and a line of text) and plays its
// "Unlocked" animation.

#include "engine/core/component.h"

#include <string>

namespace hs {
class Animator;
namespace ui {
class Image;
class Text;
}  // namespace ui

class Achievement_Notification : public Component {
  HS_COMPONENT(Achievement_Notification)
 public:
  Ref<ui::Image> icon_Img;
  Ref<ui::Text> Description;
  Ref<Animator> animator;

  void reflect(Reflector& r) override;
  // icon: the sprite's content path.
  void SetIconDescription(const std::string& icon, const std::string& Detail);
};

}  // namespace hs
