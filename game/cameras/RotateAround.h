#pragma once
// The showroom turntable: spins the car on show slowly by itself, turns it under the player's
// finger or mouse drag, lets it glide on after the release, and fades the menu and garage
// panels out while the finger is down so that the car can be seen whole.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/sequence/sequence.h"

namespace hs::ui {
class CanvasGroup;
}

namespace hs {

struct Touch;

class RotateAround : public Component {
  HS_COMPONENT(RotateAround)
 public:
  Vec3 currentpos{0.0f};          // local Euler angles at creation, restored on every activation
  Vec3 OriginalScale{1.0f};       // local scale at creation
  bool autoRotation = true;
  float TweenDuration = 20.0f;    // seconds per full turn of the automatic spin
  float speed = 10.0f;            // degrees per second per pixel of drag; the glide's start rate
  float Seconds = 1.5f;           // length of the release glide
  float DeltaTime = 0.0f;         // the last drag step in pixels, reversed, within +-150
  float TranspeencyTime = 0.5f;   // seconds of a panel fade
  Ref<ui::CanvasGroup> MainMenuCanvas;
  Ref<ui::CanvasGroup> GarageCanvas;
  bool IsScreenTapped = false;    // the finger is down on the showroom

  // Bound to the showroom's press and release.
  void OnScreenTapped();
  void OnScreenTappedRemove();

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  void startSpin();
  void restartSpin();
  void release();
  void dragStep(const Touch& touch);
  void fadePanels(float step);
  Sequence fade(float step);
  Sequence glide();

  SequenceHandle smoothCoroutine;  // the release glide, which ends by restarting the spin
  SequenceHandle canvasCour;       // the panel fade
};

}  // namespace hs
