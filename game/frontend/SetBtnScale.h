#pragma once
// Moves an element under a new parent and stretches it over the whole of it, for buttons that
// screens share and re-home when they open.

#include "engine/core/component.h"

namespace hs {
namespace ui {
class UiRect;
}

class SetBtnScale : public Component {
  HS_COMPONENT(SetBtnScale)
 public:
  Ref<ui::UiRect> obj_parent;
  bool isPlayButton = false;  // kept for content that sets it; changes nothing

  void reflect(Reflector& r) override;
  void onEnable() override;
};

}  // namespace hs
