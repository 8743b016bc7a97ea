#pragma once
// The shaders: the scene (lit per pixel), the sun's depth picture for shadows, the sky, and
// the anti-aliasing pass.
//
// Scene: surface colours are sRGB. Light adds up in linear terms: hemisphere ambient (sky
// above, ground below), the sun's diffuse light and a normalised Blinn-Phong highlight whose
// sharpness follows the roughness, both dimmed by the shadow map; emission on top. Then a
// tone curve that leaves the usual range as it is and rolls highlights off towards white
// instead of clipping them, and back to sRGB. Unlit materials skip all of that but not the fog,
// which mixes in display terms, as the fog settings describe it. Lit per pixel: the cost is
// per fragment either way on a software rasteriser, and large flat faces would otherwise
// fog and shade wrongly across their few vertices.

namespace hs::gl {

// The scene's two stages are compiled once per combination of what a draw needs (see
// SceneVariant): the defines below pick the lines, so a pixel runs only its own path. A
// software rasteriser runs both sides of every branch, uniform or not.
//   UNLIT        no light at all: colour plus emission, then the fog
//   TEXTURED     the material has a picture (otherwise no read at all)
//   HIGHLIGHTS   the sun's highlights on lit surfaces
//   SHADOW_TAPS  0 no shadow map, 1 one filtered read, 4 four filtered reads
//   FOG_MODE     0 off, 1 linear, 2 exponential, 3 exponential squared
//   SUN_GLOW     the fog brightens towards the sun, as the sky's haze does
inline constexpr const char* kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix's top three rows (its last is always 0 0 0 1), as the columns
// of a mat3x4. The software rasteriser fetches every per-instance attribute again for every
// vertex, so a copy carries no more than it must: the normal matrix is made here.
layout(location = 4) in mat3x4 aModel;

uniform mat4 uViewProjection;
uniform vec2 uTiling;
uniform vec2 uUvOffset;  // a scrolling texture's slide so far, within one repeat
uniform mat4 uShadowMatrix;  // world to the shadow map's [0, 1] texture and depth range
uniform float uShadowNormalOffset;  // metres along the normal, so surfaces do not shadow themselves

out vec3 vWorldPosition;
#if !UNLIT
out vec3 vNormal;
#endif
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
#if !UNLIT && SHADOW_TAPS > 0
out vec3 vShadow;
#endif

// The inverse transpose of the model's turn and scale times its determinant (the cofactors),
// so that stretched copies tilt their normals as their faces tilt. The fragment stage
// normalises the length away, and content scales are positive, so the determinant's sign is too.
vec3 worldNormal(vec3 normal) {
  vec3 x = aModel[0].xyz, y = aModel[1].xyz, z = aModel[2].xyz;
  return vec3(dot(cross(y, z), normal), dot(cross(z, x), normal), dot(cross(x, y), normal));
}

void main() {
  vec3 world = vec4(aPosition, 1.0) * aModel;
  vWorldPosition = world;
#if !UNLIT
  vNormal = worldNormal(aNormal);
#endif
#if TEXTURED
  vUv = aUv * uTiling + uUvOffset;
#endif
  vColor = aColor;
#if !UNLIT && SHADOW_TAPS > 0
  vShadow = (uShadowMatrix * vec4(world + normalize(vNormal) * uShadowNormalOffset, 1.0)).xyz;
#endif
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kSceneFragmentShader = R"(
in vec3 vWorldPosition;
#if !UNLIT
in vec3 vNormal;
#endif
#if TEXTURED
in vec2 vUv;
#endif
in vec4 vColor;
#if !UNLIT && SHADOW_TAPS > 0
in vec3 vShadow;
#endif

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uRoughness;
uniform float uMetallic;
uniform float uShininess;  // of the highlight, from the roughness
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uCameraPosition;
uniform float uSunGlow;
uniform vec3 uSunColor;
uniform vec2 uShadowTexel;
uniform vec2 uShadowFade;  // metres from the camera: shadows fade out from x to y

out vec4 fragColor;

const float kShoulder = 0.6;

// Gamma 2 rather than sRGB's curve: two multiplies and a square root instead of two powers
// per channel, and no difference anyone sees.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toDisplay(vec3 c) { return sqrt(c); }
vec3 toneMap(vec3 c) {
  vec3 over = max(c - kShoulder, 0.0);
  float room = 1.0 - kShoulder;
  return min(c, kShoulder) + room * over / (over + room);
}

float fogVisibility(float d) {
#if FOG_MODE == 1
  return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
  return exp(-uFogParams.z * d);
#elif FOG_MODE == 3
  float k = uFogParams.z * d;
  return exp(-k * k);
#else
  return 1.0;
#endif
}

#if !UNLIT && SHADOW_TAPS > 0
float sunlit(float d) {
  // Outside the map (or past the fade) counts as lit: the clamp to the map's edge is undone
  // by the step, without a branch the rasteriser would run anyway.
  vec3 inside = step(vec3(0.0), vShadow) * step(vShadow, vec3(1.0));
  // Level 0 by name: texture() has a software sampler work out a level of detail from
  // derivatives for a picture that has only the one.
#if SHADOW_TAPS == 1
  float lit = textureLod(uShadowMap, vShadow, 0.0);
#else  // four filtered taps a texel apart: a soft edge four texels wide
  vec3 dx = vec3(uShadowTexel.x, 0.0, 0.0), dy = vec3(0.0, uShadowTexel.y, 0.0);
  float lit = 0.25 * (textureLod(uShadowMap, vShadow - dx - dy, 0.0) + textureLod(uShadowMap, vShadow + dx - dy, 0.0) +
                      textureLod(uShadowMap, vShadow - dx + dy, 0.0) + textureLod(uShadowMap, vShadow + dx + dy, 0.0));
#endif
  float shadowed = (1.0 - lit) * inside.x * inside.y * inside.z;
  return 1.0 - shadowed * (1.0 - smoothstep(uShadowFade.x, uShadowFade.y, d));
}
#endif

void main() {
  vec4 base = uColor * vColor;
#if TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 toCamera = uCameraPosition - vWorldPosition;
  float d = length(toCamera);
#if UNLIT
  vec3 rgb = base.rgb + uEmission;
#else
  vec3 n = normalize(vNormal), l = -uLightDirection;
  vec3 albedo = toLinear(base.rgb);
  vec3 diffuse = albedo * (1.0 - uMetallic);
  vec3 f0 = mix(vec3(0.04), albedo, uMetallic);
  vec3 hemisphere = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y);
  vec3 lit = (diffuse + f0 * uMetallic) * hemisphere;
  float facing = max(dot(n, l), 0.0);
  vec3 reflected = diffuse;
#if HIGHLIGHTS
  vec3 v = toCamera / max(d, 1e-4);
  vec3 h = normalize(l + v);
  float highlight = (uShininess + 8.0) * 0.0398 * pow(max(dot(n, h), 0.0), uShininess);
  float grazing = 1.0 - max(dot(h, v), 0.0), grazing2 = grazing * grazing;
  vec3 fresnel = f0 + (max(vec3(1.0 - uRoughness), f0) - f0) * (grazing2 * grazing2 * grazing);
  reflected += fresnel * highlight;
#endif
#if SHADOW_TAPS > 0
  facing *= sunlit(d);
#endif
  lit += reflected * uLightColor * facing;
  vec3 rgb = toDisplay(toneMap(lit + toLinear(uEmission)));
#endif
#if FOG_MODE > 0
  vec3 fog = uFogColor;
#if SUN_GLOW
  float sunward = max(dot(-toCamera / max(d, 1e-4), -uLightDirection), 0.0);
  sunward *= sunward;
  sunward *= sunward;
  fog += uSunColor * (uSunGlow * sunward * sunward);
#endif
  rgb = mix(fog, rgb, fogVisibility(d));
#endif
  fragColor = vec4(rgb, base.a);
}
)";

// Depth only, seen from the sun.
inline constexpr const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat3x4 aModel;  // per instance, as the scene shader takes it
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(vec4(aPosition, 1.0) * aModel, 1.0); }
)";

inline constexpr const char* kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

// One triangle over the whole viewport, at the far plane, without any vertex buffer.
inline constexpr const char* kFullScreenVertexShader = R"(#version 330 core
out vec2 vClip;
void main() {
  vClip = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  gl_Position = vec4(vClip, 1.0, 1.0);
}
)";

// The sky behind everything: drawn last of the opaque things, where the depth buffer is still
// clear, so only pixels that show it are shaded. Display (sRGB) colours throughout. CLOUDS
// 1 reads the cloud layer; 0 is a clear sky without the read.
inline constexpr const char* kSkyFragmentShader = R"(
in vec2 vClip;

uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform float uSunSize;  // cosine of the disc's angular radius
uniform float uSunGlow;
uniform float uClouds;   // cover, 0 to 1
uniform sampler2D uCloudLayer;  // tiling noise, one channel per number of layers of detail
uniform vec4 uCloudDetail;      // picks the channel
uniform float uCloudRepeat;     // units of the layer's plane the picture spans
uniform bool uFogOn;
uniform vec3 uFogColor;
uniform float uHazeHeight;

out vec4 fragColor;

void main() {
  vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float up = dir.y, toSun = dot(dir, uSunDirection);
  vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(up, 0.0, 1.0)));
  float disc = smoothstep(uSunSize - 0.00015, uSunSize + 0.00005, toSun);
  sky = mix(sky, vec3(1.0), disc);
#if CLOUDS
  // On a flat layer above: small and many towards the horizon, big overhead. Below the
  // horizon the fade takes them out.
  vec2 p = dir.xz / (max(up, 0.0) + 0.12) * 1.2;
  float density = dot(texture(uCloudLayer, p / uCloudRepeat), uCloudDetail);
  float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.3, density);
  vec3 cloud = mix(mix(uHorizon, vec3(1.0), 0.75), vec3(1.0), 0.5 + 0.5 * toSun);
  sky = mix(sky, cloud, cover * 0.9 * smoothstep(0.0, 0.12, up));
#endif
  float sunward = max(toSun, 0.0);
  sunward *= sunward;
  sunward *= sunward;
  float glow = uSunGlow * sunward * sunward;
  sky += uSunColor * glow;
  vec3 haze = (uFogOn ? uFogColor : uHorizon) + uSunColor * glow;
  sky = mix(haze, sky, smoothstep(0.0, max(uHazeHeight, 1e-4), up));
  fragColor = vec4(sky, 1.0);
}
)";

// FXAA in its small form: where the luma changes across a pixel, blend along the edge.
inline constexpr const char* kFxaaFragmentShader = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uTexel;  // one pixel in texture coordinates

out vec4 fragColor;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  // Unfiltered reads for the test that most pixels stop at: a software sampler's filtering
  // is what costs.
  ivec2 at = ivec2(gl_FragCoord.xy), last = textureSize(uScene, 0) - 1;
  vec3 middle = texelFetch(uScene, at, 0).rgb;
  float nw = luma(texelFetch(uScene, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float ne = luma(texelFetch(uScene, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float sw = luma(texelFetch(uScene, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float se = luma(texelFetch(uScene, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float m = luma(middle);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.0312, hi * 0.125)) {  // no edge here: most of the picture
    fragColor = vec4(middle, 1.0);
    return;
  }
  vec2 uv = (vec2(at) + 0.5) * uTexel;
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
  // Level 0 by name, here and for the shadow map: texture() has a software sampler work out a
  // level of detail from derivatives for a picture that has only the one.
  vec3 a = 0.5 * (textureLod(uScene, uv - dir / 6.0, 0.0).rgb + textureLod(uScene, uv + dir / 6.0, 0.0).rgb);
  vec3 b = 0.5 * a + 0.25 * (textureLod(uScene, uv - dir * 0.5, 0.0).rgb + textureLod(uScene, uv + dir * 0.5, 0.0).rgb);
  float lb = luma(b);
  fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

}  // namespace hs::gl
