#pragma once
// What the renderer hands a back end: one pass per camera, already culled and sorted, and
// the scene's lighting. Back ends only draw; everything else happens before them, the same
// for every back end.

#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace hs {

class Mesh;
class RenderTexture;
struct MaterialProperties;
struct Texture;

struct DrawItem {
  const Mesh* mesh = nullptr;
  const MaterialProperties* material = nullptr;
  const Texture* texture = nullptr;              // null: plain white
  const RenderTexture* renderTexture = nullptr;  // sampled instead of texture when set
  Mat4 model{1.0f};
  float distance = 0.0f;  // from the camera, for ordering
};

struct SceneLighting {
  Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, unit
  Vec3 lightColor{0.0f};                   // colour times intensity
  Vec3 ambient{1.0f};
  FogSettings fog;
};

struct ViewPass {
  const RenderTexture* target = nullptr;  // null: the screen
  PixelRect viewport;
  ClearMode clear = ClearMode::Color;
  Color clearColor;
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  std::vector<DrawItem> opaque;       // grouped by texture and material
  std::vector<DrawItem> transparent;  // far to near
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool drawsPixels() const = 0;
  virtual glm::ivec2 screenSize() const = 0;
  virtual void beginFrame() = 0;
  virtual void draw(const ViewPass& pass, const SceneLighting& lighting) = 0;
  // Leaves the screen bound with a full-screen viewport for whatever draws on top.
  virtual void beginOverlay() = 0;
  // The target's pixels as the last pass left them; null for the screen.
  virtual Bitmap readPixels(const RenderTexture* target) = 0;
  // The back end's own handle of a texture (an OpenGL texture name), 0 if it has none.
  virtual std::uintptr_t nativeTexture(const Texture& texture) = 0;
};

// For headless runs: a screen of a fixed size that nothing is drawn on.
class NullBackend final : public RenderBackend {
 public:
  explicit NullBackend(glm::ivec2 screenSize) : screenSize_(screenSize) {}
  bool drawsPixels() const override { return false; }
  glm::ivec2 screenSize() const override { return screenSize_; }
  void beginFrame() override {}
  void draw(const ViewPass&, const SceneLighting&) override {}
  void beginOverlay() override {}
  Bitmap readPixels(const RenderTexture*) override { return {}; }
  std::uintptr_t nativeTexture(const Texture&) override { return 0; }

 private:
  glm::ivec2 screenSize_;
};

}  // namespace hs
