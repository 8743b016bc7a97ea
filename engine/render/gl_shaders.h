#pragma once
// The one shader pair everything is drawn with: Lambert diffuse from the sun plus ambient,
// emission on top, then fog by distance from the camera. Unlit materials skip the light but
// not the fog. Lit per pixel: the cost is per fragment either way on a software rasteriser,
// and large flat faces would otherwise fog and shade wrongly across their few vertices.

namespace hs::gl {

inline constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uTiling;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uTiling;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uCameraPosition;

out vec4 fragColor;

float fogVisibility(float d) {
  if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return exp(-uFogParams.z * d);
  if (uFogMode == 3) { float k = uFogParams.z * d; return exp(-k * k); }
  return 1.0;
}

void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUv);
  vec3 rgb = base.rgb;
  if (!uUnlit) {
    float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    rgb *= uAmbient + uLightColor * facing;
  }
  rgb += uEmission;
  rgb = mix(uFogColor, rgb, fogVisibility(distance(vWorldPosition, uCameraPosition)));
  fragColor = vec4(rgb, base.a);
}
)";

}  // namespace hs::gl
