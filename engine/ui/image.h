#pragma once
// A rectangle of colour or a sprite (a texture by content path), whole or filled: a filled
// image draws only the part its fill amount uncovers, for bars and radial timers.

#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"

#include <span>
#include <string>
#include <string_view>

namespace hs::ui {

enum class ImageType { Simple, Filled };
std::span<const std::string_view> enumNames(ImageType);

class Image : public Graphic {
  HS_COMPONENT(Image)
 public:
  Image() : Graphic(true) {}

  std::string sprite;  // content path of the texture; empty for flat colour
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // see fillFan
  float fillAmount = 1.0f;
  bool fillClockwise = true;  // radial fills
  bool preserveAspect = false;  // shrink to the sprite's proportions, centred
  // The shape of a whole (unfilled) image, in canvas units. Negative takes the theme's for the
  // image's role (a button's graphic, or a panel) when it is flat colour; a sprite carries its
  // own shape, so it keeps square corners and no shadow unless it sets these itself.
  float cornerRadius = -1.0f;
  float shadow = -1.0f;  // how far a soft shadow spreads past the edges
  bool panel = false;    // a panel's background: takes the theme's panel shape

  // Buttons mark their graphic, so every button takes the theme's button shape.
  void markAsButtonGraphic() { buttonGraphic_ = true; }

  void reflect(Reflector& r) override;
  void draw(Painter& painter, const UiRect& rect) override;

 private:
  bool buttonGraphic_ = false;
};

}  // namespace hs::ui
