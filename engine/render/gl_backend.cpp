/*
 * Draws view passes with OpenGL 3.3. A pass first renders its shadow map, then opaque groups, the
 * sky and blended groups, into a render texture, the window, or a picture of its own when the
 * screen is scaled or anti-aliased. endScene brings that picture to the window, after which
 * beginOverlay binds the window for what goes on top. Meshes, textures and targets get their GPU
 * copies on first use, stamped with the frame number so that beginFrame can drop idle meshes and
 * targets. The shadow and scene draws share one batch list and one instance buffer, so each list
 * is gathered, uploaded and drawn before the next.
 */
#include "engine/render/gl_backend.h"

#include "engine/platform/window.h"
#include "engine/render/cloud_layer.h"
#include "engine/render/freed_heap.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace hs {

namespace {

// How long a GPU copy nobody draws with is kept (frames), and how often to look.
constexpr std::uint64_t kUnusedFrames = 300;
constexpr std::uint64_t kSweepEvery = 60;

// The cloud layer's picture: 32 texels to a cell of its coarsest noise, so the finest of its
// four layers still spans four texels; it repeats every 16 cells, beyond what the sky shows
// but for a strip near the horizon, where the haze covers it.
constexpr int kCloudLayerSize = 512;
constexpr int kCloudCells = 16;

// Both modes weight the new colour by its alpha; Additive keeps all of what is behind it, the
// other keeps only the share that alpha leaves.
void setBlend(BlendMode mode) {
  if (mode == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Kept within one repeat in double precision: a float offset of hours of play would jitter.
float scrolledBy(float repeatsPerSecond, double time) {
  // 0.25 repeats a second after 7201 seconds is 1800.25, which gives 0.25. Floor rounds down, so
  // scrolling backwards works too: -0.25 gives 0.75.
  double slid = double(repeatsPerSecond) * time;
  return float(slid - std::floor(slid));
}

}  // namespace

// Used as the initialiser of window_, so that members initialised after it, such as the shader
// programs, find a current context. Versions are counted as ten times the major plus the minor
// number, so 33 is 3.3.
platform::Window& GlBackend::checkedContext(platform::Window& window) {
  window.makeCurrent();
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
    throw std::runtime_error("renderer: needs OpenGL 3.3 core, the context offers version " +
                             std::to_string(epoxy_gl_version()));
  return window;
}

// The cloud picture is computed on another thread from here on, without touching OpenGL; drawSky
// collects it when a sky first shows clouds.
GlBackend::GlBackend(platform::Window& window)
    : window_(checkedContext(window)),
      shadow_("shadow", gl::kShadowVertexShader, gl::kShadowFragmentShader),
      shadowViewProjection_(shadow_.uniform("uViewProjection")),
      clearSky_(false),
      cloudySky_(true),
      fxaa_("anti-aliasing", gl::kFullScreenVertexShader, gl::kFxaaFragmentShader),
      fxaaScene_(fxaa_.uniform("uScene")),
      fxaaTexel_(fxaa_.uniform("uTexel")),
      cloudPicture_(std::async(std::launch::async, [] { return mipChain(cloudLayer(kCloudLayerSize, kCloudCells)); })) {
  keepFreedHeapForFrames();
  // The core profile refuses to draw without a bound vertex array, so the full-screen triangles,
  // which read no vertex data, bind this empty one.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);
}

GlBackend::~GlBackend() {
  // Deletes go to whichever context is current. Names that are still 0, such as a cloud layer
  // never needed, are ignored by OpenGL.
  window_.makeCurrent();
  meshes_.clear([](gl::GpuMesh& m) { gl::release(m); });
  textures_.clear([](GLuint& t) { glDeleteTextures(1, &t); });
  targets_.clear([](gl::GpuTarget& t) { gl::release(t); });
  gl::release(shadowMap_);
  gl::release(screenPicture_);
  gl::release(smoothedPicture_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteTextures(1, &cloudLayer_);
}

glm::ivec2 GlBackend::screenSize() const { return window_.drawableSize(); }

void GlBackend::beginFrame() {
  screenDrawn_ = false;
  // Sweeps only when the counter reaches a multiple of 60, over meshes and render targets but not
  // textures.
  if (++frame_ % kSweepEvery != 0) return;
  meshes_.sweep(frame_, kUnusedFrames, [](gl::GpuMesh& m) { gl::release(m); });
  targets_.sweep(frame_, kUnusedFrames, [](gl::GpuTarget& t) { gl::release(t); });
}

glm::ivec2 GlBackend::pictureSize() const {
  const glm::ivec2 screen = screenSize();
  // At least one pixel each way, so that a window of no size still gives a valid picture. A 1366
  // by 768 screen at scale 0.625 gives 854 by 480.
  if (scale_ >= 1.0f) return glm::max(screen, glm::ivec2(1));
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale_)), glm::ivec2(1));
}

// A camera's part of the screen, on the scaled picture: edges are rounded one by one, as the
// camera rounds them, so cameras that share an edge on the screen share it here.
PixelRect GlBackend::onPicture(const PixelRect& r) const {
  // The ratio comes from the picture's real size, which rounding may have moved off scale_. At
  // 0.625 a strip from 4 to 8 gets edges 3 and 5, a width of 2; rounding its width alone would
  // give 3 and overlap the next strip.
  const glm::vec2 ratio = glm::vec2(screenPicture_.size) / glm::vec2(glm::max(screenSize(), glm::ivec2(1)));
  auto edge = [](int at, float by) { return int(std::lround(float(at) * by)); };
  const int x0 = edge(r.x, ratio.x), y0 = edge(r.y, ratio.y);
  const int x1 = edge(r.x + r.width, ratio.x), y1 = edge(r.y + r.height, ratio.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

GLuint GlBackend::screenFramebuffer() {
  // Framebuffer 0 is the window itself, drawn into directly when there is nothing to smooth or
  // stretch; screenDrawn_ then stays false and endScene has no work.
  if (!antialias_ && scale_ >= 1.0f) return 0;
  const glm::ivec2 size = pictureSize();
  if (screenPicture_.size != size) gl::resize(screenPicture_, size);
  screenDrawn_ = true;
  return screenPicture_.framebuffer;
}

void GlBackend::draw(const ViewPass& pass, const SceneLighting& lighting) {
  // Comes before the bind below, because it leaves its own framebuffer and viewport set, and the
  // scene reads the finished map.
  if (pass.shadow.size > 0) drawShadowMap(pass.shadow);
  const GLuint framebuffer = pass.target ? target(*pass.target).framebuffer : screenFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // onPicture needs the size that screenFramebuffer has just set. Render textures and direct
  // drawing to the window keep the viewport as it is.
  const PixelRect v = !pass.target && framebuffer != 0 ? onPicture(pass.viewport) : pass.viewport;
  glViewport(v.x, v.y, v.width, v.height);
  if (pass.clear != ClearMode::Nothing) {
    glEnable(GL_SCISSOR_TEST);  // a camera with a part of the screen clears only that part
    glScissor(v.x, v.y, v.width, v.height);
    // glClear obeys the depth mask: were it left off, the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    // Colour that the sky paints over anyway is not cleared.
    glClear(pass.clear == ClearMode::Color && !pass.sky ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  if (pass.opaque.empty() && pass.transparent.empty() && !pass.sky) return;

  // Every pass sets all the state it relies on: the UI's overlay changes it between frames.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // A new number makes every program's stored pass out of date, so each gets this pass's uniforms
  // at its first use.
  ++pass_;
  lighting_ = &lighting;
  drawItems(pass.opaque, pass, BatchOrder::Free);
  // Between the two lists, so that the depth test can keep the sky off pixels already covered, and
  // see-through surfaces blend over a finished sky.
  if (pass.sky) drawSky(pass, lighting);
  if (!pass.transparent.empty()) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);  // see-through surfaces do not hide what is drawn after them
    drawItems(pass.transparent, pass, BatchOrder::Kept);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

void GlBackend::drawShadowMap(const ShadowPass& shadow) {
  if (shadowMap_.size != shadow.size) gl::resize(shadowMap_, shadow.size);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.framebuffer);
  glViewport(0, 0, shadow.size, shadow.size);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Back faces into the map, pushed a little further away: lit faces then never find
  // themselves behind their own depth, and flat ground seen from above casts nothing.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The push is 1.5 times the face's depth slope plus four of the depth buffer's smallest steps,
  // so faces steep to the light move further.
  glPolygonOffset(1.5f, 4.0f);
  shadow_.use();
  glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(shadow.viewProjection));
  batches_.gather(shadow.casters, BatchOrder::Free, true);
  uploadInstances();
  for (const DrawBatch& batch : batches_.batches()) {
    const gl::GpuMesh& gpu = mesh(*batch.look->mesh);
    glBindVertexArray(gpu.vao);
    // OpenGL 3.3 has no draw call that starts at a later instance, so the instance attributes are
    // pointed at the batch's first one instead. They are recorded in the bound vertex array, hence
    // the bind before.
    gl::pointInstances(instanceBuffer_, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
}

gl::ScenePrograms::Entry& GlBackend::sceneProgram(const gl::SceneVariant& variant, const ViewPass& pass) {
  gl::ScenePrograms::Entry& entry = scene_.get(variant);
  entry.program.use();
  // A program keeps its uniforms between draws, so the pass's values are written once per pass and
  // not once per batch.
  if (entry.pass != pass_) {
    setPassUniforms(entry.uniforms, pass);
    entry.pass = pass_;
  }
  return entry;
}

// Writes to the program in use, so the caller must have made it current; lighting_ must already be
// set by draw.
void GlBackend::setPassUniforms(const gl::SceneUniforms& u, const ViewPass& pass) {
  const SceneLighting& lighting = *lighting_;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(pass.cameraPosition));
  glUniform3fv(u.lightDirection, 1, glm::value_ptr(lighting.lightDirection));
  glUniform3fv(u.lightColor, 1, glm::value_ptr(lighting.lightColor));
  glUniform3fv(u.skyAmbient, 1, glm::value_ptr(lighting.skyAmbient));
  glUniform3fv(u.groundAmbient, 1, glm::value_ptr(lighting.groundAmbient));
  glUniform3f(u.fogParams, pass.fog.start, pass.fog.end, pass.fog.density);
  glUniform1f(u.sunGlow, lighting.sky.sunGlow);
  glUniform3f(u.sunColor, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
  glUniform1i(u.texture, 0);
  glUniform1i(u.shadowMap, 1);

  const ShadowPass& shadow = pass.shadow;
  if (shadow.size > 0) {
    // Clip space to texture coordinates and depth, both 0 to 1.
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    // The scale applies first, then the shift: -1 becomes -0.5 + 0.5 = 0, and 1 becomes 1.
    const Mat4 matrix = toTexture * shadow.viewProjection;
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1f(u.shadowNormalOffset, shadow.texelWorld * 1.5f);
    glUniform2f(u.shadowTexel, 1.0f / float(shadow.size), 1.0f / float(shadow.size));
    glUniform2f(u.shadowFade, shadow.fadeStart, shadow.fadeEnd);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.depth);
    // drawItems binds its textures without choosing a unit, so unit 0 has to be active again.
    glActiveTexture(GL_TEXTURE0);
  }
}

void GlBackend::drawSky(const ViewPass& pass, const SceneLighting& lighting) {
  const SkySettings& sky = lighting.sky;
  const bool clouds = sky.clouds > 0.0f && pass.cloudOctaves > 0;
  const gl::SkyProgram& program = clouds ? cloudySky_ : clearSky_;
  const gl::SkyUniforms& u = program.uniforms;
  program.program.use();
  const Mat4 inverse = glm::inverse(pass.viewProjection);
  glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(pass.cameraPosition));
  glUniform3f(u.zenith, sky.zenith.r, sky.zenith.g, sky.zenith.b);
  glUniform3f(u.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
  const Vec3 toSun = -lighting.lightDirection;
  glUniform3fv(u.sunDirection, 1, glm::value_ptr(toSun));
  glUniform3f(u.sunColor, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
  glUniform1f(u.sunSize, std::cos(sky.sunSize * kDegToRad));
  glUniform1f(u.sunGlow, sky.sunGlow);
  glUniform1f(u.clouds, sky.clouds);
  if (clouds) {
    // Waits here if the picture is not finished. Once uploaded the name is no longer 0, so the
    // future is read only once.
    if (!cloudLayer_) cloudLayer_ = gl::uploadTexture(cloudPicture_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudLayer_);
    glUniform1i(u.cloudLayer, 0);
    glUniform1f(u.cloudRepeat, float(kCloudCells));
    // Picks one channel of the picture: 2 octaves give (0, 1, 0, 0), the green channel with two
    // layers summed. More than 4 count as 4.
    const int detail = std::clamp(pass.cloudOctaves, 1, 4) - 1;
    glUniform4f(u.cloudDetail, detail == 0, detail == 1, detail == 2, detail == 3);
  }
  glUniform1i(u.fogOn, pass.fog.mode != FogMode::Off ? 1 : 0);
  glUniform3f(u.fogColor, pass.fog.color.r, pass.fog.color.g, pass.fog.color.b);
  glUniform1f(u.hazeHeight, sky.hazeHeight);
  // The sky leaves the depth buffer as it was, and culling is off so that its triangle's winding
  // does not matter.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// A scaled picture is smoothed at its own size and then stretched: the anti-aliasing pass
// costs per pixel it writes, and stretching costs the same either way.
void GlBackend::endScene() {
  if (!screenDrawn_) return;
  const glm::ivec2 size = screenPicture_.size;
  if (!antialias_) {
    stretchOntoScreen(screenPicture_);
    return;
  }
  // At the window's own size the smoothing pass can write straight to the window, which saves the
  // second picture and the stretch.
  if (size == screenSize()) {
    smooth(0, size);
    return;
  }
  if (smoothedPicture_.size != size) gl::resize(smoothedPicture_, size);
  smooth(smoothedPicture_.framebuffer, size);
  stretchOntoScreen(smoothedPicture_);
}

void GlBackend::stretchOntoScreen(const gl::GpuTarget& picture) {
  const glm::ivec2 screen = screenSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, picture.size.x, picture.size.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Always reads screenPicture_, so the framebuffer given must not be that picture's own. Depth
// test, blending and culling stay off afterwards; draw sets them again.
void GlBackend::smooth(GLuint framebuffer, glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  fxaa_.use();
  glUniform1i(fxaaScene_, 0);
  glUniform2f(fxaaTexel_, 1.0f / float(size.x), 1.0f / float(size.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, screenPicture_.color);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void GlBackend::uploadInstances() {
  instances_.clear();
  // Instances follow the order of members(), so a batch's first is an index into this buffer too.
  for (const DrawItem* item : batches_.members()) instances_.push_back(gl::instanceOf(item->model));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(gl::Instance)), instances_.data(), GL_STREAM_DRAW);
}

void GlBackend::drawItems(const std::vector<DrawItem>& items, const ViewPass& pass, BatchOrder order) {
  batches_.gather(items, order);
  uploadInstances();
  gl::SceneVariant passVariant;
  passVariant.highlights = pass.highlights;
  passVariant.shadowTaps = pass.shadow.size > 0 ? pass.shadow.taps : 0;
  passVariant.fogMode = int(pass.fog.mode);
  passVariant.sunGlow = pass.sky && lighting_->sky.sunGlow > 0.0f;
  const gl::ScenePrograms::Entry* program = nullptr;
  std::uint32_t programKey = 0;
  const MaterialProperties* material = nullptr;
  // What earlier drawing left bound is unknown, so 0 makes the first textured batch bind its own.
  GLuint boundTexture = 0;
  for (const DrawBatch& batch : batches_.batches()) {
    const DrawItem& item = *batch.look;
    gl::SceneVariant variant = passVariant;
    variant.unlit = item.material->unlit;
    variant.textured = item.renderTexture || item.texture;
    if (!program || variant.key() != programKey) {
      program = &sceneProgram(variant, pass);
      programKey = variant.key();
      material = nullptr;  // the material's uniforms are the program's own
    }
    const gl::SceneUniforms& u = program->uniforms;
    if (item.material != material) {
      material = item.material;
      const MaterialProperties& m = *material;
      glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
      glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
      glUniform1f(u.roughness, m.roughness);
      glUniform1f(u.metallic, m.metallic);
      // Roughness 0 gives an exponent of 2048, 0.5 about 45, and 1 gives 1.
      glUniform1f(u.shininess, std::exp2(11.0f * (1.0f - m.roughness)));
      glUniform2fv(u.tiling, 1, glm::value_ptr(m.tiling));
      glUniform2f(u.uvOffset, scrolledBy(m.scroll.x, pass.time), scrolledBy(m.scroll.y, pass.time));
      // Added light fades into fog by fading out; fog colour added on top would glow.
      Color fog = m.blend == BlendMode::Additive ? Color{0, 0, 0, 1} : pass.fog.color;
      glUniform3f(u.fogColor, fog.r, fog.g, fog.b);
      setBlend(m.blend);
    }
    if (variant.textured) {
      GLuint texture = textureFor(item);
      if (texture != boundTexture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
      }
    }
    const gl::GpuMesh& gpu = mesh(*item.mesh);
    glBindVertexArray(gpu.vao);
    gl::pointInstances(instanceBuffer_, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
  }
}

// Belongs after endScene, which would otherwise copy the scene over the overlay.
void GlBackend::beginOverlay() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glm::ivec2 size = screenSize();
  glViewport(0, 0, size.x, size.y);
}

// For the screen this reads the back buffer, so a scaled or smoothed scene is there only after
// endScene, and only until the buffers are swapped.
Bitmap GlBackend::readPixels(const RenderTexture* source) {
  glm::ivec2 size = source ? target(*source).size : screenSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source ? target(*source).framebuffer : 0);
  glReadBuffer(source ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  Bitmap pixels(size.x, size.y);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL returns rows from the bottom up; the flip puts the top row first.
  pixels.flipRows();
  // The screen's alpha is whatever blending left there; a screenshot is opaque.
  if (!source)
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
  return pixels;
}

std::uintptr_t GlBackend::nativeTexture(const Texture& t) { return texture(t); }

const gl::GpuMesh& GlBackend::mesh(const Mesh& m) {
  gl::GpuMesh* gpu = meshes_.find(m.id(), frame_);
  if (!gpu) gpu = &meshes_.add(m.id(), frame_, {});
  // A fresh entry has no vertex array yet and a changed mesh has a new version; either one
  // uploads, into the same entry.
  if (gpu->vao == 0 || gpu->version != m.version()) gl::upload(*gpu, m);
  return *gpu;
}

GLuint GlBackend::texture(const Texture& t) {
  if (GLuint* name = textures_.find(t.id, frame_)) return *name;
  return textures_.add(t.id, frame_, gl::uploadTexture(t.handOverLevels()));
}

GLuint GlBackend::textureFor(const DrawItem& item) {
  return item.renderTexture ? target(*item.renderTexture).color : texture(*item.texture);
}

// Drawing into a render texture and sampling it both come through here, so one that is sampled
// before any camera has drawn to it still gets a target.
gl::GpuTarget& GlBackend::target(const RenderTexture& t) {
  gl::GpuTarget* gpu = targets_.find(t.instanceId(), frame_);
  if (!gpu) gpu = &targets_.add(t.instanceId(), frame_, {});
  const glm::ivec2 size = glm::max(t.size(), glm::ivec2(1));
  if (gpu->size != size) gl::resize(*gpu, size);
  return *gpu;
}

}  // namespace hs
