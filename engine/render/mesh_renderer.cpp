/*
 * Chooses which mesh an object draws at a given distance and which material goes with it, and
 * keeps the component listed with the world's Renderer while it is enabled. currentMesh returns
 * custom geometry if there is any; otherwise it calls resolve() when the renderer's mesh
 * generation differs from the one last resolved, which makes the base mesh and its coarser levels
 * anew.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/content/content_library.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/mesh_source.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <stdexcept>

namespace hs {

HS_REGISTER_COMPONENT(MeshRenderer);

void MeshLevel::reflect(Reflector& r) {
  r.field("from", from, Range::nonNegative());
  r.field("mesh", mesh);
}

void MeshRenderer::reflect(Reflector& r) {
  r.field("mesh", mesh);
  r.field("meshAsset", meshAsset);
  r.field("model", model);
  r.field("lods", lods);
  r.field("material", material);
  r.field("sharedMaterial", sharedMaterial);
  r.field("castShadows", castShadows);
}

void MeshRenderer::onEnable() { world().system<Renderer>().add(*this); }
void MeshRenderer::onDisable() { world().system<Renderer>().remove(*this); }

const MaterialProperties& MeshRenderer::activeMaterial() const {
  return sharedMaterial ? sharedMaterial->properties : material;
}

const std::shared_ptr<const Mesh>& MeshRenderer::currentMesh(float distance) {
  if (custom_) return custom_;
  if (!renderer_) renderer_ = &world().system<Renderer>();
  if (resolvedGeneration_ != renderer_->meshGeneration_) {
    // Noted before resolving, so that a resolve that fails is not tried again until the generation
    // moves or refreshMesh() is called.
    resolvedGeneration_ = renderer_->meshGeneration_;
    resolve();
  }
  const std::shared_ptr<const Mesh>* drawn = &resolved_;
  for (const ResolvedLevel& level : levels_) {
    // Relies on levels_ being sorted by distance. With levels from 60 and 150, a distance of 100
    // draws the first, and exactly 60 does too.
    if (distance < level.from) break;
    drawn = &level.mesh;
  }
  return *drawn;
}

void MeshRenderer::resolve() {
  Renderer& renderer = *renderer_;
  levels_.clear();
  try {
    ContentLibrary& content = world().system<ContentLibrary>();
    if (meshAsset) resolved_ = meshAsset->mesh(content);
    else if (model.empty()) resolved_ = renderer.meshes_.get(mesh, renderer.quality());
    else if (renderer.drawsPixels()) resolved_ = content.asset<MeshSource>(model).mesh(content);
    else resolved_.reset();
    if (!resolved_) return;
    std::vector<const MeshLevel*> order;
    for (const MeshLevel& level : lods) order.push_back(&level);
    std::stable_sort(order.begin(), order.end(), [](const MeshLevel* a, const MeshLevel* b) { return a->from < b->from; });
    int triangles = resolved_->triangleCount();
    for (const MeshLevel* level : order) {
      auto coarser = renderer.meshes_.get(level->mesh, renderer.quality());
      // Compared with the last level kept, not the last one seen: after a base of 500 triangles,
      // levels of 200, 300 and 80 keep the 200 and the 80. Where a level is passed over, the one
      // before it is drawn on.
      if (coarser->triangleCount() >= triangles) continue;
      triangles = coarser->triangleCount();
      levels_.push_back({level->from, std::move(coarser)});
    }
  } catch (const std::exception& e) {
    // Once per change, not every frame; the object then draws nothing.
    log::error("{}: MeshRenderer: {}", gameObject().path(), e.what());
    resolved_.reset();
    levels_.clear();
  }
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> custom) { custom_ = std::move(custom); }

void MeshRenderer::refreshMesh() { resolvedGeneration_ = -1; }

}  // namespace hs
