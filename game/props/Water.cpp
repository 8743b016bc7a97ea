#include "game/props/Water.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/GlobalManager.h"

namespace hs {

HS_REGISTER_COMPONENT(Water);

namespace {

// The shared state comes with the ad manager; a scene made without one (a test track) runs
// at whatever quality the renderer was given.
bool aboveLow(World& world) {
  if (AdsManager* ads = AdsManager::Instance(world); ads && ads->_globalManager)
    return ads->_globalManager->Quality > QualitySetting::Low;
  return world.system<Renderer>().quality() > QualityLevel::Low;
}

}  // namespace

void Water::reflect(Reflector& r) {
  r.field("LowQualityMaterial", LowQualityMaterial);
  r.field("HighQualityMaterial", HighQualityMaterial);
}

void Water::start() {
  auto* surface = getComponent<MeshRenderer>();
  const Ref<Material>& chosen = aboveLow(world()) ? HighQualityMaterial : LowQualityMaterial;
  // Each surface keeps its own copy: the same material tiles differently on every size.
  surface->sharedMaterial = {};
  surface->material = chosen->properties;
  const Vec3 size = transform().lossyScale();
  surface->material.tiling *= Vec2(size.x, size.z);
  surface->setEnabled(true);
}

}  // namespace hs
