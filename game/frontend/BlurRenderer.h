#pragma once
// The softened backdrop behind open panels. A real blur of the 3D view costs more than a frame
// can spare on a software renderer, so this dims and cools the view with a full-screen tint
// instead: what is behind stays recognisable, and the panel in front reads clearly.

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace hs {

class BlurRenderer : public Component {
  HS_COMPONENT(BlurRenderer)
 public:
  Color tint{0.04f, 0.06f, 0.10f, 0.62f};  // laid over the view; alpha is how much it hides

  void reflect(Reflector& r) override;
  void start() override;  // the image on this object becomes the backdrop
};

}  // namespace hs
