#include "engine/render/gl_backend.h"

#include "engine/platform/window.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <string>

namespace hs {

namespace {

// How long a GPU copy nobody draws with is kept (frames), and how often to look.
constexpr std::uint64_t kUnusedFrames = 300;
constexpr std::uint64_t kSweepEvery = 60;

void setBlend(BlendMode mode) {
  if (mode == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

platform::Window& GlBackend::checkedContext(platform::Window& window) {
  window.makeCurrent();
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
    throw std::runtime_error("renderer: needs OpenGL 3.3 core, the context offers version " +
                             std::to_string(epoxy_gl_version()));
  return window;
}

GlBackend::GlBackend(platform::Window& window) : window_(checkedContext(window)) {
  white_ = gl::uploadTexture(Bitmap(1, 1, {255, 255, 255, 255}));
}

GlBackend::~GlBackend() {
  window_.makeCurrent();
  meshes_.clear([](gl::GpuMesh& m) { gl::release(m); });
  textures_.clear([](GLuint& t) { glDeleteTextures(1, &t); });
  targets_.clear([](gl::GpuTarget& t) { gl::release(t); });
  glDeleteTextures(1, &white_);
}

glm::ivec2 GlBackend::screenSize() const { return window_.drawableSize(); }

void GlBackend::beginFrame() {
  if (++frame_ % kSweepEvery != 0) return;
  meshes_.sweep(frame_, kUnusedFrames, [](gl::GpuMesh& m) { gl::release(m); });
  textures_.sweep(frame_, kUnusedFrames, [](GLuint& t) { glDeleteTextures(1, &t); });
  targets_.sweep(frame_, kUnusedFrames, [](gl::GpuTarget& t) { gl::release(t); });
}

void GlBackend::draw(const ViewPass& pass, const SceneLighting& lighting) {
  glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? target(*pass.target).framebuffer : 0);
  const PixelRect& v = pass.viewport;
  glViewport(v.x, v.y, v.width, v.height);
  if (pass.clear != ClearMode::Nothing) {
    glEnable(GL_SCISSOR_TEST);  // a camera with a part of the screen clears only that part
    glScissor(v.x, v.y, v.width, v.height);
    glDepthMask(GL_TRUE);
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glClear(pass.clear == ClearMode::Color ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  if (pass.opaque.empty() && pass.transparent.empty()) return;

  // Every pass sets all the state it relies on: the UI's overlay changes it between frames.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  program_.use();
  const gl::SceneUniforms& u = program_.uniforms();
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(pass.cameraPosition));
  glUniform3fv(u.lightDirection, 1, glm::value_ptr(lighting.lightDirection));
  glUniform3fv(u.lightColor, 1, glm::value_ptr(lighting.lightColor));
  glUniform3fv(u.ambient, 1, glm::value_ptr(lighting.ambient));
  glUniform1i(u.fogMode, int(lighting.fog.mode));
  glUniform3f(u.fogParams, lighting.fog.start, lighting.fog.end, lighting.fog.density);
  glUniform1i(u.texture, 0);

  drawItems(pass.opaque, lighting);
  if (!pass.transparent.empty()) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);  // see-through surfaces do not hide what is drawn after them
    drawItems(pass.transparent, lighting);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

void GlBackend::drawItems(const std::vector<DrawItem>& items, const SceneLighting& lighting) {
  const gl::SceneUniforms& u = program_.uniforms();
  const MaterialProperties* material = nullptr;
  GLuint boundTexture = 0;
  GLuint boundVao = 0;
  for (const DrawItem& item : items) {
    if (item.material != material) {
      material = item.material;
      const MaterialProperties& m = *material;
      glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
      glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
      glUniform1i(u.unlit, m.unlit ? 1 : 0);
      glUniform2fv(u.tiling, 1, glm::value_ptr(m.tiling));
      // Added light fades into fog by fading out; fog colour added on top would glow.
      Color fog = m.blend == BlendMode::Additive ? Color{0, 0, 0, 1} : lighting.fog.color;
      glUniform3f(u.fogColor, fog.r, fog.g, fog.b);
      setBlend(m.blend);
    }
    GLuint texture = textureFor(item);
    if (texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, texture);
      boundTexture = texture;
    }
    const gl::GpuMesh& gpu = mesh(*item.mesh);
    if (gpu.vao != boundVao) {
      glBindVertexArray(gpu.vao);
      boundVao = gpu.vao;
    }
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

void GlBackend::beginOverlay() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glm::ivec2 size = screenSize();
  glViewport(0, 0, size.x, size.y);
}

Bitmap GlBackend::readPixels(const RenderTexture* source) {
  glm::ivec2 size = source ? target(*source).size : screenSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source ? target(*source).framebuffer : 0);
  glReadBuffer(source ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  Bitmap pixels(size.x, size.y);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  pixels.flipRows();
  // The screen's alpha is whatever blending left there; a screenshot is opaque.
  if (!source)
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
  return pixels;
}

std::uintptr_t GlBackend::nativeTexture(const Texture& t) {
  GLuint name = texture(t);
  textures_.pin(t.id);
  return name;
}

const gl::GpuMesh& GlBackend::mesh(const Mesh& m) {
  gl::GpuMesh* gpu = meshes_.find(m.id(), frame_);
  if (!gpu) gpu = &meshes_.add(m.id(), frame_, {});
  if (gpu->vao == 0 || gpu->version != m.version()) gl::upload(*gpu, m);
  return *gpu;
}

GLuint GlBackend::texture(const Texture& t) {
  if (GLuint* name = textures_.find(t.id, frame_)) return *name;
  return textures_.add(t.id, frame_, gl::uploadTexture(t.bitmap));
}

GLuint GlBackend::textureFor(const DrawItem& item) {
  if (item.renderTexture) return target(*item.renderTexture).color;
  if (item.texture) return texture(*item.texture);
  return white_;
}

gl::GpuTarget& GlBackend::target(const RenderTexture& t) {
  gl::GpuTarget* gpu = targets_.find(t.instanceId(), frame_);
  if (!gpu) gpu = &targets_.add(t.instanceId(), frame_, {});
  const glm::ivec2 size = glm::max(t.size(), glm::ivec2(1));
  if (gpu->size != size) gl::resize(*gpu, size);
  return *gpu;
}

}  // namespace hs
