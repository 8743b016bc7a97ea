#pragma once
// Tyre smoke: switches its particle emission with the car's burnout requests. The smoke that
// is already out fades on its own.

#include "engine/core/component.h"
#include "engine/events/subscription.h"

namespace hs {

class ParticleSystem;
class VehicleAVFX;

class TireBurnout : public Component {
  HS_COMPONENT(TireBurnout)
 public:
  Ref<VehicleAVFX> vfx;  // whose requests it follows; found on the car above when not set

  void reflect(Reflector& r) override;
  void start() override;
  void ToggleBurout(bool flag);

 private:
  Ref<ParticleSystem> PS;
  Subscription subscription_;
};

}  // namespace hs
