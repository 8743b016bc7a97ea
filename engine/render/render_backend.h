#pragma once
// What the renderer hands a back end: one pass per camera, already culled and sorted (with
// the shadow casters the sun sees for it), and the scene's lighting. Back ends only draw;
// everything else happens before them, the same for every back end.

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
  std::uint32_t surface = 0;  // the same for draws whose materials look alike (SurfaceIds)
  Mat4 model{1.0f};
  float distance = 0.0f;  // from the camera, for ordering
};

// Colours of light are linear (decoded from the content's sRGB); surface colours are not.
struct SceneLighting {
  Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, unit
  Vec3 lightColor{0.0f};                   // colour times intensity, linear
  Vec3 skyAmbient{1.0f};                   // on surfaces facing up, linear
  Vec3 groundAmbient{1.0f};                // on surfaces facing down, linear
  SkySettings sky;
  Color sunColor{1.0f, 1.0f, 1.0f, 1.0f};  // the sun disc's and the glow's colour, sRGB
};

// The sun's depth picture around a camera, for shadows. Off when size is 0.
struct ShadowPass {
  int size = 0;                      // texels along a side
  int taps = 1;                      // samples per shaded pixel
  Mat4 viewProjection{1.0f};         // world to the light's clip space
  float texelWorld = 0.0f;           // metres one texel covers
  float fadeStart = 0.0f, fadeEnd = 0.0f;  // metres from the camera where shadows fade out
  std::vector<DrawItem> casters;
};

struct ViewPass {
  const RenderTexture* target = nullptr;  // null: the screen
  PixelRect viewport;
  ClearMode clear = ClearMode::Color;
  Color clearColor;
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  bool sky = false;                   // the sky shows wherever nothing was drawn
  FogSettings fog;                    // as this camera sees it: closed before its far clip
  int cloudOctaves = 0;
  bool highlights = true;             // the sun's highlights on lit surfaces
  double time = 0.0;                  // game seconds: how far scrolling textures have slid
  std::vector<DrawItem> opaque;       // near to far, so that hidden pixels are not shaded
  std::vector<DrawItem> transparent;  // far to near
  ShadowPass shadow;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool drawsPixels() const = 0;
  virtual glm::ivec2 screenSize() const = 0;
  virtual void beginFrame() = 0;
  virtual void draw(const ViewPass& pass, const SceneLighting& lighting) = 0;
  // After the frame's last pass, before the overlays: whatever post pass the screen's picture
  // takes (anti-aliasing) lands on the screen here.
  virtual void endScene() {}
  // Whether the screen's passes are drawn offscreen and smoothed onto the screen.
  virtual void setAntialiasing(bool) {}
  // The share of the screen's size, per axis, that the screen's passes are drawn at (0 to 1);
  // below 1 endScene brings the picture up to the screen's size. Viewports stay in screen pixels.
  virtual void setRenderScale(float) {}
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
