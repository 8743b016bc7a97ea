#pragma once
// Fades and locks a whole panel at once: the group's alpha multiplies the alpha of every
// graphic at and below its object (groups inside groups multiply), a group that is not
// interactable turns off the buttons and sliders below it (they still stop the pointer), and
// one that does not block raycasts lets hit tests pass through everything below it. One group
// an object: a second on the same object is not looked at.

#include "engine/core/component.h"

namespace hs::ui {

class CanvasGroup : public Component {
  HS_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;          // 0 invisible .. 1 as drawn
  bool interactable = true;    // widgets below may act
  bool blocksRaycasts = true;  // graphics below are found by hit tests

  void reflect(Reflector& r) override;
};

// Whether every active canvas group at or above `o` lets its widgets act.
bool groupsAllowInteraction(const GameObject& o);

}  // namespace hs::ui
