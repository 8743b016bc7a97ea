/*
 * Creates, fills and frees the OpenGL objects behind meshes, textures, render targets and the
 * shadow map. A mesh's vertex array keeps its per-vertex layout from the first upload, while
 * pointInstances aims its per-instance part at a place in a separate buffer. Resizing frees the
 * old objects, makes new ones and leaves framebuffer 0 bound. Each release zeroes its struct, so a
 * name of 0 means that nothing has been made.
 */
#include "engine/render/gl_resources.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace hs::gl {

namespace {
// The model matrix's three rows (see the scene shader).
constexpr GLuint kModelAttribute = 4;
// A mat3x4 input takes one location per column, so the model matrix fills locations 4, 5 and 6.
constexpr GLuint kModelRows = 3;
}  // namespace

void upload(GpuMesh& gpu, const Mesh& mesh) {
  const bool first = gpu.vao == 0;
  if (first) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  // Bound before the index buffer, because the vertex array records that binding. The mesh's
  // vertex array is still bound on return.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  // A second upload shows that the mesh changes, so from then on the driver is told to expect
  // refills.
  const GLenum usage = first ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
               usage);
  // Refills keep the same buffer names, so the layout stored in the vertex array stays valid and
  // is set only once.
  if (first) {
    auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalized, std::size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
    attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    // Normalised: bytes 0 to 255 reach the shader as 0.0 to 1.0.
    attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    // A divisor of 1 moves these on once per copy instead of once per vertex. They have no buffer
    // until pointInstances gives them one, so call it before drawing.
    for (GLuint i = kModelAttribute; i < kModelAttribute + kModelRows; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribDivisor(i, 1);
    }
  }
  gpu.indexCount = GLsizei(mesh.indices.size());
  gpu.version = mesh.version();
}

Instance instanceOf(const glm::mat4& model) {
  Instance instance;
  // glm indexes by column first, so this gathers a row across the columns. The translation lands
  // in each w: a model moved by (5, 0, 2) has w values 5, 0 and 2.
  for (int row = 0; row < 3; ++row) instance.rows[row] = glm::vec4(model[0][row], model[1][row], model[2][row], model[3][row]);
  return instance;
}

// Moving the pointers picks the starting copy, as a draw call in OpenGL 3.3 has no argument for
// it. An Instance is 48 bytes, so first = 10 puts the rows at bytes 480, 496 and 512.
void pointInstances(GLuint buffer, std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t base = first * sizeof(Instance);
  for (GLuint row = 0; row < kModelRows; ++row)
    glVertexAttribPointer(kModelAttribute + row, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + row * sizeof(glm::vec4)));
}

void release(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteBuffers(1, &gpu.ebo);
  gpu = {};
}

GLuint uploadTexture(const std::vector<Bitmap>& levels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (std::size_t level = 0; level < levels.size(); ++level)
    glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, levels[level].width, levels[level].height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, levels[level].rgba.data());
  // This filter needs every level down to 1 x 1; with a gap in the chain the texture is incomplete
  // and does not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return name;
}

void resize(GpuTarget& target, glm::ivec2 size) {
  release(target);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);

  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamped, so that filtered reads at a border do not bring in the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);

  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);

  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the check, so that success and failure both leave the window's framebuffer
  // bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    release(target);
    throw std::runtime_error("render texture: the driver cannot draw into a " + std::to_string(size.x) + " x " +
                             std::to_string(size.y) + " target");
  }
  // Set last: after a failure the size stays 0, as release left it.
  target.size = size;
}

void release(GpuTarget& target) {
  if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
  if (target.color) glDeleteTextures(1, &target.color);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  target = {};
}

void resize(GpuShadowMap& map, int size) {
  release(map);
  glGenFramebuffers(1, &map.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  glGenTextures(1, &map.depth);
  glBindTexture(GL_TEXTURE_2D, map.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Reads return the result of a comparison, not the depth: a reference of 0.40 against a stored
  // 0.55 passes and gives 1, which is lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth, 0);
  // There is no colour attachment, and in 3.3 a draw or read buffer that names a missing one makes
  // the framebuffer incomplete. The setting belongs to this framebuffer.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    release(map);
    throw std::runtime_error("shadow map: the driver cannot draw into a " + std::to_string(size) + " texel map");
  }
  map.size = size;
}

void release(GpuShadowMap& map) {
  if (map.framebuffer) glDeleteFramebuffers(1, &map.framebuffer);
  if (map.depth) glDeleteTextures(1, &map.depth);
  map = {};
}

}  // namespace hs::gl
