/*
 * Draws an image by one of two routes. A Simple image whose resolved shape has rounded corners or
 * a shadow goes to the painter's rounded rectangle, laid over its soft shadow. Otherwise fillFan
 * supplies unit-square points, which are mapped onto the area and reused as texture coordinates.
 * Both routes share the tinted colour and the area left after any aspect fit.
 */
#include "engine/ui/image.h"

#include "engine/content/reflect.h"
#include "engine/ui/painter.h"
#include "engine/ui/ui_rect.h"

namespace hs::ui {

HS_REGISTER_COMPONENT(Image);

namespace {

constexpr std::string_view kImageTypeNames[] = {"Simple", "Filled"};

// Shrinks one side about the centre: 200 by 100 with aspect 1 becomes 100 by 100. The aspect must
// be positive, since the else branch divides by it.
Rect fitAspect(const Rect& r, float aspect) {
  Vec2 size = r.size();
  if (size.x > size.y * aspect) size.x = size.y * aspect;
  else size.y = size.x / aspect;
  return {r.center() - size * 0.5f, r.center() + size * 0.5f};
}

}  // namespace

std::span<const std::string_view> enumNames(ImageType) { return kImageTypeNames; }

void Image::reflect(Reflector& r) {
  Graphic::reflect(r);
  r.field("sprite", sprite);
  r.field("imageType", imageType);
  r.field("fillMethod", fillMethod);
  r.field("fillOrigin", fillOrigin);
  r.field("fillAmount", fillAmount);
  r.field("fillClockwise", fillClockwise);
  r.field("preserveAspect", preserveAspect);
  r.field("cornerRadius", cornerRadius);
  r.field("shadow", shadow);
  r.field("panel", panel);
}

void Image::draw(Painter& painter, const UiRect& rect) {
  const Color c = tinted(color);
  if (c.a <= 0.0f) return;  // invisible hit areas cost no geometry
  const UiTexture texture = sprite.empty() ? UiTexture{} : painter.texture(sprite);
  Rect area = rect.rect();
  if (preserveAspect && texture.size.x > 0.0f && texture.size.y > 0.0f)
    area = fitAspect(area, texture.size.x / texture.size.y);

  if (imageType == ImageType::Simple) {
    ShapeStyle shape;
    if (sprite.empty() && panel) shape = painter.theme().panel;
    else if (sprite.empty() && buttonGraphic_) shape = painter.theme().button;
    // Zero counts as set: it gives square corners even where the theme rounds them.
    if (cornerRadius >= 0.0f) shape.cornerRadius = cornerRadius;
    if (shadow >= 0.0f) shape.shadow = shadow;
    if (shape.cornerRadius > 0.0f || shape.shadow > 0.0f) {
      if (shape.shadow > 0.0f) {
        const Rect below{area.min + shape.shadowOffset, area.max + shape.shadowOffset};
        Color dark = shape.shadowColor;
        // The shadow fades along with the image's own alpha.
        dark.a *= c.a;
        painter.softShadow(below, shape.cornerRadius, shape.shadow, dark);
      }
      painter.roundedRect(area, shape.cornerRadius, c, texture.id);
      return;
    }
  }
  // A Simple image passes amount 1, which yields the whole square whatever the method.
  const std::vector<Vec2> unit = imageType == ImageType::Filled ? fillFan(fillMethod, fillOrigin, fillAmount, fillClockwise)
                                                           : fillFan(fillMethod, 0, 1.0f, true);
  std::vector<Vec2> points, uvs;
  points.reserve(unit.size());
  uvs.reserve(unit.size());
  for (Vec2 u : unit) {
    points.push_back(area.at(u));
    uvs.push_back(u);  // textures are uploaded bottom row first, as y-up layout space wants
  }
  painter.fan(points, uvs, c, texture.id);
}

}  // namespace hs::ui
