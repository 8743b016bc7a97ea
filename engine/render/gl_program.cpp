/*
 * Compiles and links shader pairs into OpenGL programs, and gathers the uniform locations of the
 * scene and sky shaders. Both stages are compiled before linking, and locations exist only after a
 * successful link, so the uniform tables take a finished Program. A failed compile or link ends in
 * an exception that carries the driver's log.
 */
#include "engine/render/gl_program.h"

#include "engine/render/gl_shaders.h"

#include <stdexcept>
#include <string>

namespace hs::gl {

namespace {

// Returns a shader object that the caller must delete. On failure the log is read first, because
// it goes away with the shader.
GLuint compile(const char* name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

Program::Program(const char* name, const char* vertexSource, const char* fragmentSource) {
  GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it: the driver keeps it until the program itself is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    // No destructor runs for a constructor that throws, so the program is deleted here, once its
    // log is read.
    glDeleteProgram(program_);
    throw std::runtime_error(std::string(name) + " shader does not link: " + log);
  }
}

Program::~Program() { glDeleteProgram(program_); }

// Keep these names in step with the shader text: a misspelt one yields -1 and its value is
// silently dropped.
SceneUniforms::SceneUniforms(const Program& p)
    : viewProjection(p.uniform("uViewProjection")), tiling(p.uniform("uTiling")), uvOffset(p.uniform("uUvOffset")),
      texture(p.uniform("uTexture")),
      color(p.uniform("uColor")), emission(p.uniform("uEmission")),
      roughness(p.uniform("uRoughness")), metallic(p.uniform("uMetallic")), shininess(p.uniform("uShininess")),
      lightDirection(p.uniform("uLightDirection")), lightColor(p.uniform("uLightColor")),
      skyAmbient(p.uniform("uSkyAmbient")), groundAmbient(p.uniform("uGroundAmbient")),
      fogColor(p.uniform("uFogColor")), fogParams(p.uniform("uFogParams")),
      cameraPosition(p.uniform("uCameraPosition")), sunGlow(p.uniform("uSunGlow")), sunColor(p.uniform("uSunColor")),
      shadowMap(p.uniform("uShadowMap")), shadowMatrix(p.uniform("uShadowMatrix")),
      shadowTexel(p.uniform("uShadowTexel")),
      shadowNormalOffset(p.uniform("uShadowNormalOffset")), shadowFade(p.uniform("uShadowFade")) {}

SkyUniforms::SkyUniforms(const Program& p)
    : inverseViewProjection(p.uniform("uInverseViewProjection")), cameraPosition(p.uniform("uCameraPosition")),
      zenith(p.uniform("uZenith")), horizon(p.uniform("uHorizon")), sunDirection(p.uniform("uSunDirection")),
      sunColor(p.uniform("uSunColor")), sunSize(p.uniform("uSunSize")), sunGlow(p.uniform("uSunGlow")),
      clouds(p.uniform("uClouds")), cloudLayer(p.uniform("uCloudLayer")),
      cloudDetail(p.uniform("uCloudDetail")), cloudRepeat(p.uniform("uCloudRepeat")), fogOn(p.uniform("uFogOn")),
      fogColor(p.uniform("uFogColor")), hazeHeight(p.uniform("uHazeHeight")) {}

// The sky's fragment source has no version line, and GLSL wants that line before any code, so it
// is put in front together with the define. uniforms can read from program because program is
// declared first.
SkyProgram::SkyProgram(bool clouds)
    : program(clouds ? "sky (clouds)" : "sky (clear)", kFullScreenVertexShader,
              (std::string(clouds ? "#version 330 core\n#define CLOUDS 1\n" : "#version 330 core\n#define CLOUDS 0\n") +
               kSkyFragmentShader)
                  .c_str()),
      uniforms(program) {}

}  // namespace hs::gl
