#include "engine/render/renderer.h"

#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/drawn_pose.h"
#include "engine/render/frustum.h"
#include "engine/render/gl_backend.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/shadow_fit.h"
#include "engine/render/skid_marks.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <stdexcept>
#include <tuple>

namespace hs {

namespace {

// Content colours are sRGB; light adds up in linear terms (gamma 2, as the shaders take it).
Vec3 linear(Color c) { return Vec3(c.r, c.g, c.b) * Vec3(c.r, c.g, c.b); }

float largestScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

Renderer::Renderer(World& world)
    : world_(world), backend_(std::make_unique<NullBackend>(glm::ivec2(1280, 720))), textures_(world.system<ContentLibrary>()) {}

Renderer::~Renderer() = default;

void Renderer::useWindow(platform::Window& window) {
  backend_ = std::make_unique<GlBackend>(window);
  backend_->setAntialiasing(profile_.antialias);
  backend_->setRenderScale(renderScale());
  window_ = &window;
  ++meshGeneration_;  // models left out of headless drawing are wanted now
}

void Renderer::useHeadless(glm::ivec2 screenSize) {
  backend_ = std::make_unique<NullBackend>(screenSize);
  window_ = nullptr;
}

void Renderer::setQuality(QualityLevel quality) {
  if (quality == quality_) return;
  quality_ = quality;
  profile_ = qualityProfile(quality);
  backend_->setAntialiasing(profile_.antialias);
  if (budget_) budget_->startOver();  // frame times at the old quality say nothing about this one
  lastFrame_.reset();
  ++meshGeneration_;
}

void Renderer::add(MeshRenderer& c) {
  meshRenderers_.push_back(&c);
  if (drawsPixels()) readAhead(c);
}

// A level's surfaces come in while its scene is built: their pictures and model files are read
// on other threads meanwhile, rather than on the level's first frame.
void Renderer::readAhead(const MeshRenderer& r) {
  textures_.readAhead(r.activeMaterial().texture);
  ContentLibrary& content = world_.system<ContentLibrary>();
  try {
    if (r.meshAsset) r.meshAsset->readAhead(content);
    else if (!r.model.empty()) content.asset<MeshSource>(r.model).readAhead(content);
  } catch (const std::exception&) {
    // The surface meets the same fault when it is first drawn, and reports it there.
  }
}

void Renderer::setRenderScale(float scale) {
  if (scalePinned_) return;
  budget_.reset();
  fixedScale_ = std::clamp(scale, kMinRenderScale, 1.0f);
  backend_->setRenderScale(fixedScale_);
}

void Renderer::setAutomaticRenderScale(FrameBudgetConfig budget) {
  if (scalePinned_) return;
  budget_.emplace(budget);
  lastFrame_.reset();
  backend_->setRenderScale(budget_->scale());
}

void Renderer::pinRenderScale(float scale) {
  scalePinned_ = false;
  setRenderScale(scale);
  scalePinned_ = true;
}

// The wall time from one frame's drawing to the next spans the whole frame, the swap and any
// wait for the display included: what the player sees.
void Renderer::timeFrame() {
  const auto now = std::chrono::steady_clock::now();
  if (lastFrame_) {
    budget_->addFrame(std::chrono::duration<double>(now - *lastFrame_).count());
    backend_->setRenderScale(budget_->scale());
  }
  lastFrame_ = now;
}

Camera* Renderer::mainCamera() const {
  Camera* last = nullptr;
  for (Camera* c : cameras_) {
    if (c->targetTexture) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!last || c->depth >= last->depth) last = c;
  }
  return last;
}

int Renderer::addOverlay(std::function<void()> draw) {
  overlays_.emplace_back(nextOverlay_, std::move(draw));
  return nextOverlay_++;
}

void Renderer::removeOverlay(int token) {
  std::erase_if(overlays_, [token](const auto& entry) { return entry.first == token; });
}

Bitmap Renderer::capture(const RenderTexture* target) {
  if (!drawsPixels()) throw std::runtime_error("capture: a headless renderer draws no pixels");
  return backend_->readPixels(target);
}

void Renderer::saveScreenshot(const std::filesystem::path& file, const RenderTexture* target) {
  savePng(capture(target), file);
}

Renderer::NativeTexture Renderer::nativeTexture(std::string_view contentPath) {
  const Texture& texture = textures_.get(contentPath);
  return {backend_->nativeTexture(texture), {texture.width(), texture.height()}};
}

SceneLighting Renderer::lighting() const {
  SceneLighting l;
  if (!lights_.empty()) {
    const DirectionalLight& sun = *lights_.front();
    l.lightDirection = sun.transform().forward();
    l.lightColor = linear(sun.color) * sun.intensity;
    l.skyAmbient = linear(sun.ambientColor);
    l.groundAmbient = linear(sun.groundColor);
    l.sunColor = sun.color;
  }
  if (!settings_.empty()) l.sky = settings_.back()->sky;
  return l;
}

void Renderer::run(World&, Phase) {
  stats_ = {};
  if (budget_ && drawsPixels()) timeFrame();
  stats_.renderScale = renderScale();
  // Once a frame, for every camera's pass.
  const DrawnShifts shifts = drawnShifts(world_);
  models_.clear();
  for (const MeshRenderer* r : meshRenderers_) models_.push_back(shifts.matrix(r->transform()));
  backend_->beginFrame();
  const SceneLighting light = lighting();

  // Texture targets first, so that the screen's cameras show this frame's pictures.
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
    return std::make_tuple(!a->targetTexture, a->depth) < std::make_tuple(!b->targetTexture, b->depth);
  });
  bool screenDrawn = false;
  for (const Camera* camera : order) {
    if (!preparePass(*camera, light)) continue;
    backend_->draw(pass_, light);
    ++stats_.views;
    screenDrawn = screenDrawn || !pass_.target;
  }
  if (!screenDrawn) {  // nothing else would clear what the last frame left
    prepareBlankScreen();
    backend_->draw(pass_, light);
  }
  backend_->endScene();

  if (drawsPixels() && !overlays_.empty()) {
    backend_->beginOverlay();
    auto overlays = overlays_;  // an overlay may remove itself
    for (auto& [token, draw] : overlays) draw();
  }
}

void Renderer::prepareBlankScreen() {
  glm::ivec2 size = screenSize();
  pass_.target = nullptr;
  pass_.viewport = {0, 0, size.x, size.y};
  pass_.clear = ClearMode::Color;
  pass_.clearColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
  pass_.sky = false;
  pass_.fog = {};
  pass_.opaque.clear();
  pass_.transparent.clear();
  pass_.shadow.size = 0;
}

bool Renderer::preparePass(const Camera& camera, const SceneLighting& light) {
  PixelRect rect = camera.pixelRect();
  if (rect.width <= 0 || rect.height <= 0) return false;
  pass_.target = camera.targetTexture.get();
  pass_.viewport = rect;
  pass_.clear = camera.clear;
  pass_.clearColor = camera.clearColor;
  pass_.viewProjection = camera.viewProjectionMatrix();
  const Pose view = camera.viewPose();
  pass_.cameraPosition = view.position;
  pass_.opaque.clear();
  pass_.transparent.clear();
  surfaces_.clear();
  pass_.shadow.size = 0;
  pass_.sky = light.sky.mode == SkyMode::Procedural && camera.clear == ClearMode::Color;
  pass_.cloudOctaves = profile_.cloudOctaves;
  pass_.highlights = profile_.highlights;
  pass_.time = world_.time().time;
  // The draw distance thins only what the player looks through; pictures in the level are small.
  drawDistance_ = camera.targetTexture ? 0.0f : profile_.drawDistance;
  const float reach = drawDistance_ > 0.0f ? std::min(drawDistance_, camera.farClip) : camera.farClip;
  pass_.fog = closedBefore(settings_.empty() ? FogSettings{} : settings_.back()->activeFog(), reach);
  // Past the end of linear fog a surface is the fog's colour through and through, as is the
  // haze behind it: a level's far scenery is not shaded only to be painted over.
  if (pass_.fog.mode == FogMode::Linear && pass_.fog.end > 0.0f)
    drawDistance_ = drawDistance_ > 0.0f ? std::min(drawDistance_, pass_.fog.end) : pass_.fog.end;
  const Frustum frustum(pass_.viewProjection);
  const Mat4 identity(1.0f);

  // Levels of detail go by how large a thing shows: as far away as it is, over its scale, as a
  // 60° camera would show it.
  lodZoom_ = std::tan(0.5f * camera.fieldOfView * kDegToRad) / std::tan(30.0f * kDegToRad);
  for (std::size_t i = 0; i < meshRenderers_.size(); ++i)
    if (const auto& mesh = meshRenderers_[i]->currentMesh(lodDistance(models_[i])))
      collect(*mesh, meshRenderers_[i]->activeMaterial(), models_[i], frustum);
  for (SkidMarks* s : skidMarks_) collect(s->mesh(), s->material, identity, frustum);
  if (drawsPixels()) {
    const Quat facing = view.rotation;
    for (ParticleSystem* p : particleSystems_) {
      if (p->particleCount() == 0) continue;
      const Mesh& quads = p->billboards(rightOf(facing), upOf(facing), quality_ != QualityLevel::Low);
      collect(quads, p->material, identity, frustum, &textures_.particleSprite());
    }
  }

  // Near to far: on a software rasteriser shading is the cost, and the depth test then skips
  // the pixels nearer surfaces already cover. Changing uniforms between draws costs little.
  std::sort(pass_.opaque.begin(), pass_.opaque.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::sort(pass_.transparent.begin(), pass_.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  if (drawsPixels() && profile_.shadowMapSize > 0 && !lights_.empty() && lights_.front()->shadows &&
      &camera == mainCamera())
    collectShadowCasters(camera, light.lightDirection);
  return true;
}

void Renderer::collectShadowCasters(const Camera& camera, Vec3 lightDirection) {
  ShadowPass& shadow = pass_.shadow;
  const float distance = std::min(profile_.shadowDistance, camera.farClip);
  // The sun's map shrinks with the 3D picture: a shadow keeps its edge a few screen pixels wide,
  // and a map drawn for the full size would cost as much as the smaller picture saves.
  constexpr int kShadowStep = 64;
  const int size = std::max(kShadowStep, int(std::lround(profile_.shadowMapSize * renderScale() / kShadowStep)) * kShadowStep);
  const ShadowFit fit = fitShadow(pass_.cameraPosition, forwardOf(camera.viewPose().rotation), lightDirection,
                                  distance, size);
  shadow.size = size;
  shadow.taps = profile_.shadowTaps;
  shadow.viewProjection = fit.viewProjection;
  shadow.texelWorld = fit.texelWorld;
  shadow.fadeStart = distance * 0.8f;
  shadow.fadeEnd = distance;
  shadow.casters.clear();
  const Frustum frustum(fit.viewProjection);
  for (std::size_t i = 0; i < meshRenderers_.size(); ++i) {
    MeshRenderer& r = *meshRenderers_[i];
    const MaterialProperties& m = r.activeMaterial();
    if (!r.castShadows || m.unlit || m.blend != BlendMode::Opaque) continue;
    const Mat4& model = models_[i];
    const auto& mesh = r.currentMesh(lodDistance(model));  // the shadow of what the camera shows
    if (!mesh || mesh->indices.empty()) continue;
    if (!frustum.intersects(Vec3(model * Vec4(mesh->bounds().center, 1.0f)), mesh->bounds().radius * largestScale(model)))
      continue;
    DrawItem item;
    item.mesh = mesh.get();
    item.material = &m;
    item.model = model;
    shadow.casters.push_back(item);
  }
  stats_.shadowCasters += int(shadow.casters.size());
}

float Renderer::lodDistance(const Mat4& model) const {
  return glm::distance(Vec3(model[3]), pass_.cameraPosition) * lodZoom_ / largestScale(model);
}

void Renderer::collect(const Mesh& mesh, const MaterialProperties& material, const Mat4& model,
                       const Frustum& frustum, const Texture* untextured) {
  if (mesh.indices.empty()) return;
  Vec3 center = Vec3(model * Vec4(mesh.bounds().center, 1.0f));
  const float radius = mesh.bounds().radius * largestScale(model);
  const float distance = glm::length(center - pass_.cameraPosition);
  if (!frustum.intersects(center, radius) || (drawDistance_ > 0.0f && distance - radius > drawDistance_)) {
    ++stats_.culled;
    return;
  }
  DrawItem item;
  item.mesh = &mesh;
  item.material = &material;
  item.surface = surfaces_.of(material);
  item.model = model;
  item.distance = distance;
  // A target cannot show itself while it is drawn into: that surface goes plain instead.
  if (material.renderTexture.get() != pass_.target) item.renderTexture = material.renderTexture.get();
  if (drawsPixels() && !item.renderTexture)
    item.texture = material.texture.empty() ? untextured : &textures_.get(material.texture);
  (material.blend == BlendMode::Opaque ? pass_.opaque : pass_.transparent).push_back(item);
  ++stats_.drawCalls;
  stats_.triangles += mesh.triangleCount();
}

}  // namespace hs
