#pragma once
// The places on a car model where customisation is mounted, and mounting what the car's data
// has chosen: paint or texture on the body, the wheels, the spoiler and roof scope models,
// the neon glow, the window tint, the number plate, decals, camber and ride height. The same
// component sits on the garage's model and on the car driven in a level, so both look alike.

#include "engine/core/component.h"
#include "engine/math/color.h"

#include <vector>

namespace hs {
class MeshRenderer;
namespace ui { class Text; }
}  // namespace hs

namespace vantor::garage {

class Cars;
class Inventory;

class Car_Modifer : public hs::Component {
  HS_COMPONENT(Car_Modifer)
 public:
  // Handed over by the catalogue's car when it makes the model, so one body template serves
  // the garage and the level.
  hs::Ref<Cars> car_Data;        // the car's choices
  hs::Ref<Inventory> inventory;  // what each choice looks like
  hs::Ref<hs::GameObject> spoiler_position;
  hs::Ref<hs::GameObject> roofScope_position;
  hs::Ref<hs::GameObject> Front_Left, Front_Right, Back_Left, Back_Right;  // the wheels
  hs::Ref<hs::MeshRenderer> car_body;
  std::vector<hs::Ref<hs::MeshRenderer>> bodyPanels;  // doors, bonnet, boot: painted with the body
  hs::Ref<hs::MeshRenderer> windows;  // the tinted glass
  hs::Ref<hs::ui::Text> noPlate_txt1;
  hs::Ref<hs::ui::Text> noPlate_txt2;
  std::vector<hs::Ref<hs::MeshRenderer>> noPlates;  // the plates on the model, showing the plate's picture
  std::vector<hs::Ref<hs::MeshRenderer>> decalPos;
  hs::Ref<hs::MeshRenderer> Neon;

  void reflect(hs::Reflector& r) override;
  void awake() override;
  void start() override;

  // Mounts every choice of car_Data; again after the player changed one.
  void ApplyAll();

 private:
  void mount(hs::GameObject* anchor, const hs::GameObject* model);
  void paint();
  void wheels();
  void glow();
  void plate();
  float bodyHeight_ = 0.0f;  // the body's own height, which suspension options add to
  // The model's own colours, for the options that keep them.
  hs::Color stockTyre_{1.0f};
  hs::Color stockGlow_{1.0f};
};

}  // namespace vantor::garage
