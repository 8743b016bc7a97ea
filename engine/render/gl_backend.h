#pragma once
// Draws the renderer's passes with OpenGL 3.3 core into a window, and render textures into
// framebuffer objects. Expects the window's context to be current on this thread.
//
// A pass: the sun's shadow map when the pass has casters, then the opaque draws, the sky where
// nothing was drawn, and the see-through draws. With anti-aliasing or a render scale below 1
// the screen's passes go to an offscreen picture that endScene smooths and stretches onto the
// screen; otherwise straight to it.

#include "engine/render/draw_batches.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_resources.h"
#include "engine/render/gl_scene_programs.h"
#include "engine/render/render_backend.h"

#include <future>
#include <vector>

namespace hs {

namespace platform { class Window; }

class GlBackend final : public RenderBackend {
 public:
  // Throws std::runtime_error when the context is older than 3.3 or the shaders fail.
  explicit GlBackend(platform::Window& window);
  ~GlBackend() override;
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  bool drawsPixels() const override { return true; }
  glm::ivec2 screenSize() const override;
  void beginFrame() override;
  void draw(const ViewPass& pass, const SceneLighting& lighting) override;
  void endScene() override;
  void setAntialiasing(bool on) override { antialias_ = on; }
  void setRenderScale(float scale) override { scale_ = scale; }
  void beginOverlay() override;
  Bitmap readPixels(const RenderTexture* target) override;
  std::uintptr_t nativeTexture(const Texture& texture) override;

 private:
  static platform::Window& checkedContext(platform::Window& window);
  void drawItems(const std::vector<DrawItem>& items, const ViewPass& pass, BatchOrder order);
  void uploadInstances();
  void drawShadowMap(const ShadowPass& shadow);
  gl::ScenePrograms::Entry& sceneProgram(const gl::SceneVariant& variant, const ViewPass& pass);
  void setPassUniforms(const gl::SceneUniforms& u, const ViewPass& pass);
  void drawSky(const ViewPass& pass, const SceneLighting& lighting);
  GLuint screenFramebuffer();
  glm::ivec2 pictureSize() const;
  PixelRect onPicture(const PixelRect& screenRect) const;
  void smooth(GLuint framebuffer, glm::ivec2 size);
  void stretchOntoScreen(const gl::GpuTarget& picture);
  const gl::GpuMesh& mesh(const Mesh& mesh);
  GLuint texture(const Texture& texture);
  GLuint textureFor(const DrawItem& item);
  gl::GpuTarget& target(const RenderTexture& target);

  platform::Window& window_;
  gl::ScenePrograms scene_;
  const SceneLighting* lighting_ = nullptr;  // of the pass being drawn
  std::uint64_t pass_ = 0;  // counts passes, so each program takes a pass's uniforms once
  gl::Program shadow_;
  GLint shadowViewProjection_;
  gl::SkyProgram clearSky_;
  gl::SkyProgram cloudySky_;
  GLuint cloudLayer_ = 0;  // uploaded when a sky first shows clouds
  gl::Program fxaa_;
  GLint fxaaScene_, fxaaTexel_;
  std::future<std::vector<Bitmap>> cloudPicture_;  // made on another thread while the game starts
  GLuint emptyVao_ = 0;  // full-screen triangles make their vertices from their ids
  gl::GpuShadowMap shadowMap_;
  gl::GpuTarget screenPicture_;    // the screen's passes, before anti-aliasing and scaling
  gl::GpuTarget smoothedPicture_;  // a scaled picture after anti-aliasing, before it is stretched
  bool antialias_ = false;
  float scale_ = 1.0f;
  bool screenDrawn_ = false;  // into screenPicture_, this frame
  gl::GpuCache<gl::GpuMesh> meshes_;
  // Never swept: a texture's pixels are let go once they are here, so a copy made again would
  // read the picture again; and the names handed to the UI stay valid.
  gl::GpuCache<GLuint> textures_;
  gl::GpuCache<gl::GpuTarget> targets_;
  DrawBatches batches_;
  std::vector<gl::Instance> instances_;
  GLuint instanceBuffer_ = 0;  // refilled for every list of draws
  std::uint64_t frame_ = 0;
};

}  // namespace hs
