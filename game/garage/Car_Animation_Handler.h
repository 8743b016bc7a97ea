#pragma once
// Taps on the car in the garage: a tap on an openable part of the car on the stand swings it
// open or shut, and every part closes when the garage is left (this component deactivated).
//
// A tap on the garage's panels is the panel's: only one that reaches the showroom (no UI, or
// the press area laid over the showroom) can open a part.
//
// A tap is matched against the parts' tap spheres rather than colliders: the garage's car
// body is the same template the level drives, and colliders on it would ride into the race.

#include "engine/core/component.h"
#include "engine/math/math.h"

#include <vector>

namespace hs { class Camera; }

namespace vantor::garage {

class CarAnimations;

class Car_Animation_Handler : public hs::Component {
  HS_COMPONENT(Car_Animation_Handler)
 public:
  hs::Ref<hs::Camera> cam;                       // the camera the garage is seen through
  hs::Ref<hs::GameObject> showroom;              // the press area over the showroom, if any
  std::vector<hs::Ref<CarAnimations>> carObj;    // the openable parts found on activation

  void reflect(hs::Reflector& r) override;
  void onEnable() override;
  void update() override;
  void onDisable() override;

  // Opens every part of the car on the stand, or closes them all when any is open: the same
  // show for players on keys or a pad, who cannot tap the car.
  void ToggleAll();
  // The part a tap at this screen point lands on, nearest the camera; none when it misses.
  CarAnimations* partAt(hs::Vec2 screen) const;

 private:
  void collect();
  bool reachesShowroom(hs::Vec2 screen) const;
};

}  // namespace vantor::garage
