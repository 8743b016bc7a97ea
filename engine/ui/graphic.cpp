/*
 * Reflects only color and raycastTarget; tint and group state stay out.
 */
#include "engine/ui/graphic.h"

#include "engine/content/reflect.h"

namespace hs::ui {

void Graphic::reflect(Reflector& r) {
  r.field("color", color);
  r.field("raycastTarget", raycastTarget);
}

}  // namespace hs::ui
