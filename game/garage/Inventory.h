#pragma once
// The garage's catalogue of customisation looks, shared by every car: the picture of each
// option, the colours, textures and models mounted on a car for each entry of its lists, and
// the upgrade parts with their prices. A car's own lists say what is unlocked and chosen;
// entry i of a list is looked up here at index i. A neon or tyre colour with zero alpha
// stands for the car's own, as its model was made.

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

#include <string>
#include <vector>

namespace hs {
class GameObject;
class Material;
}  // namespace hs

namespace vantor::garage {

// A model mounted on the car for one option, with its picture; no model for "none".
struct MountedPart {
  hs::Ref<hs::GameObject> model;
  std::string picture;
  void reflect(hs::Reflector& r);
};

struct SpoilerPart {
  hs::Ref<hs::GameObject> Spoiler;  // none: the car without a spoiler
  std::string Spoiler_Img;
  void reflect(hs::Reflector& r);
};

// A set of wheels: the tyre colour and the hub model fitted into each wheel.
struct RimPart {
  hs::Color tyreColor{0.6f, 0.63f, 0.66f, 1.0f};
  hs::Ref<hs::GameObject> hub;
  void reflect(hs::Reflector& r);
};

// One level of an upgrade track.
struct UpgradePart {
  std::string part_name;
  std::string part_Img;
  int price = 0;  // coins
  void reflect(hs::Reflector& r);
};

class Inventory : public hs::DataAsset {
  HS_DATA_ASSET(Inventory)
 public:
  std::vector<SpoilerPart> Spoilers;
  std::vector<RimPart> Rims;
  std::vector<MountedPart> RoofScopes;
  std::vector<std::string> rims_Sprite, spoiler_Sprite, decal_Sprite, camber_Sprite, suspension_Sprite, neon_Sprite,
      paint_Sprite, roofscope_Sprite, windowTint_Sprite, interior_Sprite, noPlate_Sprite, bodyKits_Sprite;
  std::vector<hs::Color> neonColors;
  std::vector<hs::Color> BodyColors;         // the paint colours, entries 0..34
  std::vector<hs::Color> WindowsTintColors;
  std::vector<hs::Color> InteriorColors;
  std::vector<std::string> carTextures;      // the paint textures, entries 35 on
  std::vector<std::string> NoPlateTextures;
  std::vector<std::string> noPlate_Texts;    // what each number plate reads
  std::vector<std::string> decalTextures;    // empty: no decal
  hs::Ref<hs::Material> windowTint;
  hs::Ref<hs::Material> noPlate_mat;
  std::vector<UpgradePart> speed_parts, acceleration_parts, braking_parts, handling_parts;

  void reflect(hs::Reflector& r) override;
};

}  // namespace vantor::garage
