/*
 * Applies the choices stored in car_Data to the model, looking up each index in the matching
 * inventory list. awake() records the model's own colours and body height before start() calls
 * ApplyAll() and overwrites them, and later calls work from those records, so applying twice gives
 * the same result as once. An index outside its list is tolerated throughout: the spoiler and roof
 * scope are removed and decals hidden, while paint, rims, camber, neon, tint, plate and ride
 * height stay as they were.
 */
#include "game/garage/Car_Modifer.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/garage/Cars.h"
#include "game/garage/Inventory.h"
#include "game/garage/modType.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(Car_Modifer);

namespace {
constexpr std::string_view kMounted = "Mounted";  // what a mount point holds, replaced on change

// Returns null for an index outside the list, negative ones included, so callers can treat a
// missing choice as a null pointer.
template <class T> const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && i < int(list.size()) ? &list[i] : nullptr;
}
}  // namespace

void Car_Modifer::reflect(hs::Reflector& r) {
  r.field("car_Data", car_Data);
  r.field("inventory", inventory);
  r.field("spoiler_position", spoiler_position);
  r.field("roofScope_position", roofScope_position);
  r.field("Front_Left", Front_Left);
  r.field("Front_Right", Front_Right);
  r.field("Back_Left", Back_Left);
  r.field("Back_Right", Back_Right);
  r.field("car_body", car_body);
  r.field("bodyPanels", bodyPanels);
  r.field("windows", windows);
  r.field("noPlate_txt1", noPlate_txt1);
  r.field("noPlate_txt2", noPlate_txt2);
  r.field("noPlates", noPlates);
  r.field("decalPos", decalPos);
  r.field("Neon", Neon);
}

void Car_Modifer::awake() {
  // The authored height is the base for suspension offsets. Reading it later would pick up an
  // offset already applied.
  bodyHeight_ = car_body ? car_body->transform().localPosition().y : 0.0f;
  // The front left wheel's colour stands for all four when a rim keeps the stock tyre.
  if (Front_Left)
    if (auto* tyre = Front_Left->getComponent<hs::MeshRenderer>()) stockTyre_ = tyre->material.color;
  if (Neon)
    if (auto* light = Neon->getComponent<hs::MeshRenderer>()) stockGlow_ = light->material.color;
}

namespace {
// An alpha of zero marks an option that keeps the model's own colour; the other channels are then
// ignored.
hs::Color orStock(const hs::Color& chosen, const hs::Color& stock) { return chosen.a > 0.0f ? chosen : stock; }
}  // namespace

void Car_Modifer::start() { ApplyAll(); }

// Replaces whatever was mounted on the anchor earlier and leaves its other children alone, since
// only those named kMounted are removed. A null model just empties the anchor.
void Car_Modifer::mount(hs::GameObject* anchor, const hs::GameObject* model) {
  if (!anchor) return;
  for (int i = anchor->childCount() - 1; i >= 0; --i) {
    hs::GameObject* old = anchor->child(i);
    if (old && old->name() == kMounted) {
      old->setActive(false);
      old->setName("Unmounted");  // gone at the end of the frame; a new mount this frame must not find it
      world().destroy(*old);
    }
  }
  if (!model) return;
  hs::GameObject& part = world().instantiate(*model, anchor);
  part.setName(std::string(kMounted));
}

void Car_Modifer::ApplyAll() {
  // Both references are needed, and without them the model keeps its authored look. Car::dress()
  // supplies them before start().
  if (!car_Data || !inventory) return;
  const Cars& d = *car_Data;
  paint();
  wheels();
  glow();
  plate();
  const SpoilerPart* spoiler = at(inventory->Spoilers, d.selectedSpoiler);
  mount(spoiler_position.get(), spoiler ? spoiler->Spoiler.get() : nullptr);
  const MountedPart* scope = at(inventory->RoofScopes, d.selectedRoofScope);
  mount(roofScope_position.get(), scope ? scope->model.get() : nullptr);
  if (windows)
    if (const hs::Color* tint = at(inventory->WindowsTintColors, d.selectedwindowsTint)) windows->material.color = *tint;
  const std::string* decal = at(inventory->decalTextures, d.selectedDecals);
  for (auto& place : decalPos) {
    if (!place) continue;
    const bool shown = decal && !decal->empty();
    if (shown) place->material.texture = *decal;
    place->gameObject().setActive(shown);
  }
  if (car_body)
    if (const float* height = at(d.yPos_Value, d.selectedSuspension)) {
      hs::Vec3 p = car_body->transform().localPosition();
      // Built from the recorded height, not the current one, so repeated calls don't add up: a
      // body at 0.4 with an option of -0.05 sits at 0.35 however often this runs.
      p.y = bodyHeight_ + *height;
      car_body->transform().setLocalPosition(p);
    }
}

void Car_Modifer::paint() {
  const int choice = car_Data->selectedPaint;
  hs::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
  std::string texture;
  // One index covers two lists: values below kPaintColours pick a plain colour, and the rest pick
  // a texture counted from there, so kPaintColours + 2 selects carTextures[2].
  if (choice < kPaintColours) {
    const hs::Color* chosen = at(inventory->BodyColors, choice);
    if (!chosen) return;
    colour = *chosen;
  } else {
    const std::string* chosen = at(inventory->carTextures, choice - kPaintColours);
    if (!chosen) return;
    texture = *chosen;
  }
  // Colour and texture are written together, so switching from a texture to a plain colour, or
  // back, leaves nothing of the earlier choice behind.
  auto coat = [&](hs::MeshRenderer* r) {
    if (!r) return;
    r->material.color = colour;
    r->material.texture = texture;
  };
  coat(car_body.get());
  for (auto& panel : bodyPanels) coat(panel.get());
}

void Car_Modifer::wheels() {
  const RimPart* rim = at(inventory->Rims, car_Data->selectedWheel);
  const float* camber = at(car_Data->xRot_Values, car_Data->selectedCamber);
  auto fit = [&](const hs::Ref<hs::GameObject>& wheel, float side) {
    if (!wheel) return;
    if (rim) {
      if (auto* tyre = wheel->getComponent<hs::MeshRenderer>()) tyre->material.color = orStock(rim->tyreColor, stockTyre_);
      // The wheel is itself the anchor, so the hub is its child and leans with the camber set
      // below. A rim without a hub model removes the earlier one.
      mount(wheel.get(), rim->hub.get());
    }
    // Camber leans the wheel's top inwards, so the two sides tilt opposite ways.
    if (camber) wheel->transform().setLocalEulerAngles(hs::Vec3(0.0f, 0.0f, side * *camber));
  };
  fit(Front_Left, -1.0f);
  fit(Back_Left, -1.0f);
  fit(Front_Right, 1.0f);
  fit(Back_Right, 1.0f);
}

void Car_Modifer::glow() {
  if (!Neon) return;
  const hs::Color* colour = at(inventory->neonColors, car_Data->selectedNeon);
  if (!colour) return;
  if (auto* light = Neon->getComponent<hs::MeshRenderer>()) {
    light->material.color = orStock(*colour, stockGlow_);
    // Emission copies the colour just resolved, so an option that keeps the stock glow also emits
    // the stock colour.
    light->material.emission = light->material.color;
  }
}

void Car_Modifer::plate() {
  // Picture and text share one index but are looked up separately, so a choice missing from one
  // list still applies its half from the other.
  if (const std::string* picture = at(inventory->NoPlateTextures, car_Data->selectedNoPlate))
    for (auto& plate : noPlates)
      if (plate) plate->material.texture = *picture;
  const std::string* text = at(inventory->noPlate_Texts, car_Data->selectedNoPlate);
  if (!text) return;
  if (noPlate_txt1) noPlate_txt1->text = *text;
  if (noPlate_txt2) noPlate_txt2->text = *text;
}

}  // namespace vantor::garage
