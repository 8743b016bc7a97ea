#pragma once
// An arrow at the edge of the HUD pointing at an opponent the chase camera does not show,
// with its distance in metres. It lies on the screen line from the player's car to the
// opponent, held inside the screen by a margin of its own size over `val`.

#include "engine/core/component.h"

namespace hs {

class Camera;
namespace ui {
class Image;
class Text;
}  // namespace ui

class ArrowPoint : public Component {
  HS_COMPONENT(ArrowPoint)
 public:
  Ref<GameObject> player;          // the first object tagged "Player", found before the first frame
  Ref<GameObject> target;          // the first tagged "Opponent"
  Ref<ui::Image> arrowPointerUI;   // placed from the bottom-left corner of the screen
  Ref<Camera> ChaseCam;
  Ref<ui::Text> Distext;
  float val = 2.0f;                // the arrow's size over this is the margin kept from the edges

  void reflect(Reflector& r) override;
  void start() override;
  void update() override;
};

}  // namespace hs
