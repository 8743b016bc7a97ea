#pragma once
// The world's renderer (world.system<Renderer>()): gathers the render components, and each
// frame, after lateUpdate, draws every enabled camera's view and then the overlays (the UI).
//
// Meshes and cameras are drawn at their drawn poses (drawn_pose.h): bodies the physics moves
// are drawn between their last two steps, and what rides on them with them.
//
// A new renderer is headless: cameras, culling and particles all work on a virtual screen,
// and nothing is drawn. useWindow() switches to OpenGL 3.3 core drawing into the window.
//
// The app's loop with a window:
//   auto window = platform::Window::open();   // before the World, so it outlives it
//   World world(config);
//   world.system<Renderer>().useWindow(*window);
//   while (!world.quitRequested()) {
//     window->pumpEvents();
//     if (window->closeRequested()) world.quit();
//     world.frame(dt);
//     // renderer.saveScreenshot(path) here, when one is wanted
//     window->swapBuffers();
//   }

#include "engine/core/world.h"
#include "engine/render/bitmap.h"
#include "engine/render/frame_budget.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/quality.h"
#include "engine/render/render_backend.h"
#include "engine/render/surface_ids.h"
#include "engine/render/texture_library.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace hs {

namespace platform { class Window; }
class Camera;
class DirectionalLight;
class Frustum;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class RenderTexture;
class SkidMarks;

struct RenderStats {
  int views = 0;       // camera passes drawn
  int drawCalls = 0;   // of the cameras' passes
  int triangles = 0;
  int culled = 0;      // draws skipped as outside a camera's view or its draw distance
  int shadowCasters = 0;  // draws into the sun's shadow map
  float renderScale = 1.0f;  // the screen's 3D picture, as a share of the screen per axis
};

// The smallest render scale: below it the picture is more blur than scene.
inline constexpr float kMinRenderScale = 0.25f;

class Renderer final : public WorldSystem {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws into the window from the next frame on. The window must outlive this renderer, or
  // the next use call. Throws std::runtime_error when the context cannot run the shaders.
  void useWindow(platform::Window& window);
  void useHeadless(glm::ivec2 screenSize = {1280, 720});
  bool drawsPixels() const { return backend_->drawsPixels(); }
  platform::Window* window() const { return window_; }  // null when headless
  glm::ivec2 screenSize() const { return backend_->screenSize(); }

  QualityLevel quality() const { return quality_; }
  // The scene look in force: the latest enabled RenderSettings; null when none is.
  RenderSettings* activeSettings() const { return settings_.empty() ? nullptr : settings_.back(); }
  // Procedural meshes are rebuilt to match; shadows, anti-aliasing, clouds and the draw
  // distance follow the level's profile (quality.h).
  void setQuality(QualityLevel quality);

  // The 3D picture of the screen's cameras is drawn at this share of the screen's size per
  // axis and stretched to it; the overlays are drawn at the screen's own size. Fixed scales
  // are clamped to kMinRenderScale..1; 1 (the default) draws at the screen's size.
  void setRenderScale(float scale);
  // The scale follows the frame time instead, to hold it to the budget (frame_budget.h).
  void setAutomaticRenderScale(FrameBudgetConfig budget = {});
  // The scale stays this one from now on, whatever sets it later (the settings panel): for a
  // scale the command line chose, and for runs whose pictures are compared, which machine
  // load must not blur.
  void pinRenderScale(float scale);
  bool renderScalePinned() const { return scalePinned_; }
  bool renderScaleAutomatic() const { return budget_.has_value(); }
  float renderScale() const { return budget_ ? budget_->scale() : fixedScale_; }

  // The camera the player looks through: of the enabled cameras drawing to the screen, the
  // one tagged "MainCamera", else the one drawn last. Null when there is none.
  Camera* mainCamera() const;

  // Called in order after the 3D frame, with the screen bound and a full-screen viewport,
  // when pixels are drawn; the UI renders its ImGui draw data here. Returns a token.
  int addOverlay(std::function<void()> draw);
  void removeOverlay(int token);

  // The pixels of the frame just drawn (the screen, or a render texture): call after
  // World::frame and before Window::swapBuffers. Throws std::runtime_error when headless.
  Bitmap capture(const RenderTexture* target = nullptr);
  void saveScreenshot(const std::filesystem::path& file, const RenderTexture* target = nullptr);

  // A content image as the back end holds it, for ImGui::Image and draw lists: the OpenGL
  // texture name (0 when headless) and the size in pixels.
  struct NativeTexture {
    std::uintptr_t handle = 0;
    glm::ivec2 size{0};
  };
  NativeTexture nativeTexture(std::string_view contentPath);

  const RenderStats& stats() const { return stats_; }  // of the last frame

  void run(World& world, Phase phase) override;  // Render

 private:
  friend class Camera;
  friend class DirectionalLight;
  friend class MeshRenderer;
  friend class ParticleSystem;
  friend class RenderSettings;
  friend class SkidMarks;

  void add(Camera& c) { cameras_.push_back(&c); }
  void remove(Camera& c) { std::erase(cameras_, &c); }
  void add(DirectionalLight& c) { lights_.push_back(&c); }
  void remove(DirectionalLight& c) { std::erase(lights_, &c); }
  void add(MeshRenderer& c);
  void remove(MeshRenderer& c) { std::erase(meshRenderers_, &c); }
  void add(ParticleSystem& c) { particleSystems_.push_back(&c); }
  void remove(ParticleSystem& c) { std::erase(particleSystems_, &c); }
  void add(RenderSettings& c) { settings_.push_back(&c); }
  void remove(RenderSettings& c) { std::erase(settings_, &c); }
  void add(SkidMarks& c) { skidMarks_.push_back(&c); }
  void remove(SkidMarks& c) { std::erase(skidMarks_, &c); }

  void readAhead(const MeshRenderer& r);
  SceneLighting lighting() const;
  bool preparePass(const Camera& camera, const SceneLighting& light);
  void collect(const Mesh& mesh, const MaterialProperties& material, const Mat4& model, const Frustum& frustum,
               const Texture* untextured = nullptr);
  void collectShadowCasters(const Camera& camera, Vec3 lightDirection);
  float lodDistance(const Mat4& model) const;  // a MeshRenderer's distance for its levels of detail
  void prepareBlankScreen();
  void timeFrame();

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  platform::Window* window_ = nullptr;
  QualityLevel quality_ = QualityLevel::High;
  QualityProfile profile_ = qualityProfile(QualityLevel::High);
  float drawDistance_ = 0.0f;  // of the pass being prepared; 0: no limit
  float lodZoom_ = 1.0f;       // of the pass being prepared: its field of view's against 60°
  int meshGeneration_ = 0;  // grows when procedural meshes must be rebuilt
  float fixedScale_ = 1.0f;
  bool scalePinned_ = false;
  std::optional<FrameBudget> budget_;  // set while the scale is automatic
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;  // when the last frame began
  MeshCache meshes_;
  TextureLibrary textures_;
  SurfaceIds surfaces_;  // of the pass being prepared

  std::vector<Camera*> cameras_;
  std::vector<DirectionalLight*> lights_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<Mat4> models_;  // this frame's drawn world matrix of each mesh renderer
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<RenderSettings*> settings_;
  std::vector<SkidMarks*> skidMarks_;

  std::vector<std::pair<int, std::function<void()>>> overlays_;
  int nextOverlay_ = 1;
  RenderStats stats_;
  ViewPass pass_;  // kept between frames for its lists' capacity
};

}  // namespace hs
