// The content fields of math's curves, kept here so math needs nothing from content.

#include "engine/content/reflect.h"
#include "engine/math/curve.h"

namespace hs {

void CurveKey::reflect(Reflector& r) {
  r.field("time", time);
  r.field("value", value);
  r.field("inTangent", inTangent);
  r.field("outTangent", outTangent);
}

void Curve::reflect(Reflector& r) {
  r.field("keys", keys_);
  // Files list keys as someone typed them; evaluation needs them in time order.
  if (r.reading()) sortKeys();
}

}  // namespace hs
