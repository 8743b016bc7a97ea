#pragma once
// How a surface looks: colour, an optional texture, emission, lit or unlit, how rough or
// metallic it is under the sun, and how it blends. Materials are data assets ({"type": "Material", <properties>}) shared by many
// renderers, or inline records on a single renderer.

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace hs {

class Reflector;
class RenderTexture;

enum class BlendMode { Opaque, Transparent, Additive };

inline std::span<const std::string_view> enumNames(BlendMode) {
  static constexpr std::array<std::string_view, 3> names{"Opaque", "Transparent", "Additive"};
  return names;
}

struct MaterialProperties {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // alpha counts for Transparent and Additive
  std::string texture;                  // content path of a PNG or JPEG; empty: colour only
  Ref<RenderTexture> renderTexture;     // shown instead of `texture` when set
  Vec2 tiling{1.0f, 1.0f};              // texture repeats across the mesh's uv range
  Vec2 scroll{0.0f, 0.0f};              // texture repeats it slides by a second of game time (water)
  Color emission{0.0f, 0.0f, 0.0f, 1.0f};  // added after lighting, so it glows in the dark
  bool unlit = false;                   // colour as it is, with no light or shade
  float roughness = 0.7f;  // 0 mirror-smooth (small sharp highlights) to 1 matte (none to speak of)
  float metallic = 0.0f;   // 0 paint and plastic; 1 metal: highlights take the colour, diffuse goes
  BlendMode blend = BlendMode::Opaque;

  void reflect(Reflector& r);
};

// Whether two surfaces look alike: everything but the texture's path (the caller compares the
// textures themselves).
bool sameSurface(const MaterialProperties& a, const MaterialProperties& b);
// Equal for surfaces that sameSurface finds alike.
std::size_t surfaceHash(const MaterialProperties& m);

class Material : public DataAsset {
  HS_DATA_ASSET(Material)
 public:
  MaterialProperties properties;
  void reflect(Reflector& r) override { properties.reflect(r); }
};

}  // namespace hs
