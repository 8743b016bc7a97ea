#include "engine/render/gl_program.h"

#include "engine/render/gl_shaders.h"

#include <stdexcept>
#include <string>

namespace hs::gl {

namespace {

GLuint compile(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

SceneProgram::SceneProgram() {
  GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("scene shader does not link: ") + log);
  }
  auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
  uniforms_ = {at("uModel"),          at("uNormalMatrix"), at("uViewProjection"), at("uTiling"),
               at("uTexture"),        at("uColor"),        at("uEmission"),       at("uUnlit"),
               at("uLightDirection"), at("uLightColor"),   at("uAmbient"),        at("uFogMode"),
               at("uFogColor"),       at("uFogParams"),    at("uCameraPosition")};
}

SceneProgram::~SceneProgram() { glDeleteProgram(program_); }

}  // namespace hs::gl
