/*
 * Registers the inventory as an asset and ties its fields, and those of its part structs, to the
 * names content uses. It does no look-ups itself: the lists are plain public data for other code
 * to index. Each part struct describes its own fields, which lets a list such as Rims be described
 * entry by entry.
 */
#include "game/garage/Inventory.h"

#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace vantor::garage {

HS_REGISTER_ASSET(Inventory);

void MountedPart::reflect(hs::Reflector& r) {
  r.field("model", model);
  r.field("picture", picture);
}

void SpoilerPart::reflect(hs::Reflector& r) {
  r.field("Spoiler", Spoiler);
  r.field("Spoiler_Img", Spoiler_Img);
}

void RimPart::reflect(hs::Reflector& r) {
  r.field("tyreColor", tyreColor);
  r.field("hub", hub);
}

void UpgradePart::reflect(hs::Reflector& r) {
  r.field("part_name", part_name);
  r.field("part_Img", part_Img);
  // Zero lies within the range, so a level may be free, while a negative price does not.
  r.field("price", price, hs::Range::nonNegative());
}

void Inventory::reflect(hs::Reflector& r) {
  // Entries are found by position, so inserting one in the middle of a list shifts the meaning of
  // every later index; adding at the end does not.
  r.field("Spoilers", Spoilers);
  r.field("Rims", Rims);
  r.field("RoofScopes", RoofScopes);
  r.field("rims_Sprite", rims_Sprite);
  r.field("spoiler_Sprite", spoiler_Sprite);
  r.field("decal_Sprite", decal_Sprite);
  r.field("camber_Sprite", camber_Sprite);
  r.field("suspension_Sprite", suspension_Sprite);
  r.field("neon_Sprite", neon_Sprite);
  r.field("paint_Sprite", paint_Sprite);
  r.field("roofscope_Sprite", roofscope_Sprite);
  r.field("windowTint_Sprite", windowTint_Sprite);
  r.field("interior_Sprite", interior_Sprite);
  r.field("noPlate_Sprite", noPlate_Sprite);
  r.field("bodyKits_Sprite", bodyKits_Sprite);
  r.field("neonColors", neonColors);
  r.field("BodyColors", BodyColors);
  r.field("WindowsTintColors", WindowsTintColors);
  r.field("InteriorColors", InteriorColors);
  r.field("carTextures", carTextures);
  r.field("NoPlateTextures", NoPlateTextures);
  r.field("noPlate_Texts", noPlate_Texts);
  r.field("decalTextures", decalTextures);
  r.field("windowTint", windowTint);
  r.field("noPlate_mat", noPlate_mat);
  r.field("speed_parts", speed_parts);
  r.field("acceleration_parts", acceleration_parts);
  r.field("braking_parts", braking_parts);
  r.field("handling_parts", handling_parts);
}

}  // namespace vantor::garage
