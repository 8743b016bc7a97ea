#pragma once
// A compiled and linked shader pair, with its uniforms looked up by name once, at start.

#include <epoxy/gl.h>

namespace hs::gl {

class Program {
 public:
  // Throws std::runtime_error with the driver's compile or link log, naming the program.
  Program(const char* name, const char* vertexSource, const char* fragmentSource);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void use() const { glUseProgram(program_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

// The scene shader's uniforms; those a variant leaves out are -1, which OpenGL ignores.
struct SceneUniforms {
  explicit SceneUniforms(const Program& p);
  GLint viewProjection, tiling, uvOffset;
  GLint texture, color, emission, roughness, metallic, shininess;
  GLint lightDirection, lightColor, skyAmbient, groundAmbient;
  GLint fogColor, fogParams, cameraPosition, sunGlow, sunColor;
  GLint shadowMap, shadowMatrix, shadowTexel, shadowNormalOffset, shadowFade;
};

// The sky's uniforms.
struct SkyUniforms {
  explicit SkyUniforms(const Program& p);
  GLint inverseViewProjection, cameraPosition, zenith, horizon, sunDirection, sunColor, sunSize, sunGlow;
  GLint clouds, cloudLayer, cloudDetail, cloudRepeat, fogOn, fogColor, hazeHeight;
};

// The sky's program: with the cloud layer's read, or a clear sky without it.
struct SkyProgram {
  explicit SkyProgram(bool clouds);
  Program program;
  SkyUniforms uniforms;
};

}  // namespace hs::gl
