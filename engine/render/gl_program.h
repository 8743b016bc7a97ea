#pragma once
// The compiled scene shader and where its uniforms live, looked up once at link time.

#include <epoxy/gl.h>

namespace hs::gl {

struct SceneUniforms {
  GLint model, normalMatrix, viewProjection, tiling;
  GLint texture, color, emission, unlit;
  GLint lightDirection, lightColor, ambient;
  GLint fogMode, fogColor, fogParams, cameraPosition;
};

class SceneProgram {
 public:
  SceneProgram();  // throws std::runtime_error with the driver's compile or link log
  ~SceneProgram();
  SceneProgram(const SceneProgram&) = delete;
  SceneProgram& operator=(const SceneProgram&) = delete;

  void use() const { glUseProgram(program_); }
  const SceneUniforms& uniforms() const { return uniforms_; }

 private:
  GLuint program_ = 0;
  SceneUniforms uniforms_{};
};

}  // namespace hs::gl
