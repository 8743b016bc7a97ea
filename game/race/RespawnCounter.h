#pragma once
// The revive offer's countdown, on one of its buttons: a fill and a "00:03" label run down
// over Timmer seconds, and when they run out the button is pressed, so an unanswered offer
// takes that button's way (declining, in the gameplay scene).

#include "engine/core/class_instance.h"
#include "engine/core/component.h"

namespace hs {

namespace ui {
class Image;
class Text;
}  // namespace ui

class RespawnCounter : public Component {
  HS_COMPONENT(RespawnCounter)
 public:
  // The counter of the open offer; looked up in the loaded scenes when none is cached.
  static RespawnCounter* instance(World& world) { return ClassInstance<RespawnCounter>::getOrFind(world); }

  Ref<ui::Image> slider;       // its fill shows the time left
  Ref<ui::Text> counterText;
  bool isTimmerStart = true;   // the countdown runs; set again each time the offer opens
  int CounterValue = 0;        // whole seconds left
  float Timmer = 4.0f;         // seconds the offer stays open

  // The offer is being answered (an ad is on its way): the countdown stops where it is.
  void StopTimmer() { isTimmerStart = false; }

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace hs
