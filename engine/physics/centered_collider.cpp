/*
 * Holds the centre shared by the primitive colliders; moving it goes through shapeChanged() like
 * any other shape edit.
 */
#include "engine/physics/centered_collider.h"

#include "engine/content/reflect.h"

namespace hs {

void CenteredCollider::setCenter(Vec3 center) {
  center_ = center;
  shapeChanged();
}

void CenteredCollider::reflect(Reflector& r) {
  Collider::reflect(r);
  r.field("center", center_, Range::within(kMaxContentDistance));
}

}  // namespace hs
