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

  void reflect(Reflector& r) override;
  void draw(Painter& painter, const UiRect& rect) override;
};

}  // namespace hs::ui
