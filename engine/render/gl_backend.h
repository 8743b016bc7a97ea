#pragma once
// Draws the renderer's passes with OpenGL 3.3 core into a window, and render textures into
// framebuffer objects. Expects the window's context to be current on this thread.

#include "engine/render/gl_program.h"
#include "engine/render/gl_resources.h"
#include "engine/render/render_backend.h"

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
  void beginOverlay() override;
  Bitmap readPixels(const RenderTexture* target) override;
  std::uintptr_t nativeTexture(const Texture& texture) override;

 private:
  static platform::Window& checkedContext(platform::Window& window);
  void drawItems(const std::vector<DrawItem>& items, const SceneLighting& lighting);
  const gl::GpuMesh& mesh(const Mesh& mesh);
  GLuint texture(const Texture& texture);
  GLuint textureFor(const DrawItem& item);
  gl::GpuTarget& target(const RenderTexture& target);

  platform::Window& window_;
  gl::SceneProgram program_;
  gl::GpuCache<gl::GpuMesh> meshes_;
  gl::GpuCache<GLuint> textures_;
  gl::GpuCache<gl::GpuTarget> targets_;
  GLuint white_ = 0;  // bound where nothing is textured, so one shader serves both
  std::uint64_t frame_ = 0;
};

}  // namespace hs
