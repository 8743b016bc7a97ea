/*
 * Lets the first claimant of the shared instance survive scene changes and destroys the object of
 * any later one.
 */
#include "game/state/Data_Container.h"

#include "engine/core/class_instance.h"
#include "engine/core/world.h"

namespace hs {

HS_REGISTER_COMPONENT(Data_Container);

Data_Container* Data_Container::instance(World& world) { return ClassInstance<Data_Container>::get(world); }

void Data_Container::awake() {
  if (!ClassInstance<Data_Container>::claim(*this)) {
    world().destroy(gameObject());
    // Returning here keeps a rejected copy from being marked to outlive its scene.
    return;
  }
  world().dontDestroyOnLoad(gameObject());
}

void Data_Container::onDestroy() { ClassInstance<Data_Container>::release(*this); }

}  // namespace hs
