#include "engine/render/mesh_renderer.h"

#include "engine/content/content_library.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/mesh_source.h"
#include "engine/render/renderer.h"

#include <stdexcept>

namespace hs {

HS_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::reflect(Reflector& r) {
  r.field("mesh", mesh);
  r.field("meshAsset", meshAsset);
  r.field("model", model);
  r.field("material", material);
  r.field("sharedMaterial", sharedMaterial);
  r.field("castShadows", castShadows);
}

void MeshRenderer::onEnable() { world().system<Renderer>().add(*this); }
void MeshRenderer::onDisable() { world().system<Renderer>().remove(*this); }

const MaterialProperties& MeshRenderer::activeMaterial() const {
  return sharedMaterial ? sharedMaterial->properties : material;
}

const std::shared_ptr<const Mesh>& MeshRenderer::currentMesh() {
  if (custom_) return custom_;
  if (!renderer_) renderer_ = &world().system<Renderer>();
  Renderer& renderer = *renderer_;
  if (resolvedGeneration_ != renderer.meshGeneration_) {
    resolvedGeneration_ = renderer.meshGeneration_;
    try {
      ContentLibrary& content = world().system<ContentLibrary>();
      if (meshAsset) resolved_ = meshAsset->mesh(content);
      else if (model.empty()) resolved_ = renderer.meshes_.get(mesh, renderer.quality());
      else if (renderer.drawsPixels()) resolved_ = content.asset<MeshSource>(model).mesh(content);
      else resolved_.reset();
    } catch (const std::exception& e) {
      // Once per change, not every frame; the object then draws nothing.
      log::error("{}: MeshRenderer: {}", gameObject().path(), e.what());
      resolved_.reset();
    }
  }
  return resolved_;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> custom) { custom_ = std::move(custom); }

void MeshRenderer::refreshMesh() { resolvedGeneration_ = -1; }

}  // namespace hs
