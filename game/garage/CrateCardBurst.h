#pragma once
// Cards flying out of an opening crate: the object's children (small card images) are thrown
// up and outwards from its centre in turn, fading as they go, over and over while it plays.
// A UI effect, so it draws over the panel like the rest of the screen.

#include "engine/core/component.h"

namespace vantor::garage {

class CrateCardBurst : public hs::Component {
  HS_COMPONENT(CrateCardBurst)
 public:
  float flight = 0.9f;     // seconds each card is in the air
  float distance = 320.0f; // canvas units a card travels
  float spread = 70.0f;    // degrees either side of straight up

  void reflect(hs::Reflector& r) override;
  void awake() override;
  void update() override;

  void play();
  // The cards in the air vanish with it.
  void stop();
  bool isPlaying() const { return playing_; }

 private:
  void place(float elapsed);

  bool playing_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace vantor::garage
