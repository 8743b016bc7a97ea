/*
 * Maps property names such as "Image.alpha" to code that finds the object to change and writes a
 * value into it. A name is looked up in a constant table, and the row found gives the kind by
 * which JSON is parsed and two values are mixed. A PropertyBinding then resolves the row's
 * receiver once for a given game object and afterwards only writes to it. Bad JSON and a missing
 * component are both reported by throwing ContentError.
 */
#include "engine/anim/anim_property.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace hs {

namespace {

// How many leading entries of AnimValue::v a kind uses; parsing vectors and mixing both rely on
// it.
int floatsOf(AnimValueKind kind) {
  switch (kind) {
    case AnimValueKind::Float: case AnimValueKind::Bool: return 1;
    case AnimValueKind::Vec2: return 2;
    case AnimValueKind::Vec3: return 3;
    case AnimValueKind::Color: return 4;
  }
  return 1;
}

Object* itself(GameObject& o) { return &o; }
// Null when the object lacks the component, which PropertyBinding's constructor turns into an
// error.
template <class T> Object* first(GameObject& o) { return o.getComponent<T>(); }

Vec3 vec3(const AnimValue& a) { return {a.v[0], a.v[1], a.v[2]}; }
Color color(const AnimValue& a) { return {a.v[0], a.v[1], a.v[2], a.v[3]}; }
GameObject& object(Object& o) { return static_cast<GameObject&>(o); }
// Unchecked cast: it holds only because a row's apply is given the object that the same row's
// receiver returned.
template <class T> T& as(Object& o) { return static_cast<T&>(o); }

// In each row the type in the receiver column must match the cast in the setter, and the name
// needs the form "Type.member", since typeOf cuts it at the dot.
const AnimProperty kProperties[] = {
    {"Transform.position", AnimValueKind::Vec3, itself,
     [](Object& o, const AnimValue& a) { object(o).transform().setLocalPosition(vec3(a)); }},
    {"Transform.rotation", AnimValueKind::Vec3, itself,  // local Euler angles in degrees
     [](Object& o, const AnimValue& a) { object(o).transform().setLocalEulerAngles(vec3(a)); }},
    {"Transform.scale", AnimValueKind::Vec3, itself,
     [](Object& o, const AnimValue& a) { object(o).transform().setLocalScale(vec3(a)); }},
    {"GameObject.active", AnimValueKind::Bool, itself,
     [](Object& o, const AnimValue& a) { object(o).setActive(a.v[0] > 0.5f); }},
    {"UiRect.anchoredPosition", AnimValueKind::Vec2, first<ui::UiRect>,
     [](Object& o, const AnimValue& a) { as<ui::UiRect>(o).anchoredPosition = Vec2(a.v[0], a.v[1]); }},
    {"Image.color", AnimValueKind::Color, first<ui::Image>,
     [](Object& o, const AnimValue& a) { as<ui::Image>(o).color = color(a); }},
    {"Image.alpha", AnimValueKind::Float, first<ui::Image>,
     [](Object& o, const AnimValue& a) { as<ui::Image>(o).color.a = a.v[0]; }},
    {"Image.fillAmount", AnimValueKind::Float, first<ui::Image>,
     [](Object& o, const AnimValue& a) { as<ui::Image>(o).fillAmount = a.v[0]; }},
    {"Text.color", AnimValueKind::Color, first<ui::Text>,
     [](Object& o, const AnimValue& a) { as<ui::Text>(o).color = color(a); }},
    {"Text.alpha", AnimValueKind::Float, first<ui::Text>,
     [](Object& o, const AnimValue& a) { as<ui::Text>(o).color.a = a.v[0]; }},
    {"CanvasGroup.alpha", AnimValueKind::Float, first<ui::CanvasGroup>,
     [](Object& o, const AnimValue& a) { as<ui::CanvasGroup>(o).alpha = a.v[0]; }},
};

std::string_view typeOf(const AnimProperty& p) { return p.name.substr(0, p.name.find('.')); }

}  // namespace

// The pointer returned is to a row of the static table, so it stays valid and a binding can keep
// it. Null means an unknown name.
const AnimProperty* findAnimProperty(std::string_view name) {
  for (const AnimProperty& p : kProperties)
    if (p.name == name) return &p;
  return nullptr;
}

std::string animPropertyNames() {
  std::string names;
  for (const AnimProperty& p : kProperties) names += (names.empty() ? "" : ", ") + std::string(p.name);
  return names;
}

AnimValue readAnimValue(AnimValueKind kind, const Json& value) {
  AnimValue out;
  switch (kind) {
    case AnimValueKind::Bool:
      if (!value.is_boolean()) throw ContentError("expected true or false, found " + detail::describe(value));
      out.v[0] = value.get<bool>() ? 1.0f : 0.0f;
      return out;
    case AnimValueKind::Float:
      if (!value.is_number()) throw ContentError("expected a number, found " + detail::describe(value));
      out.v[0] = value.get<float>();
      return out;
    case AnimValueKind::Color:
      // A string that is not a valid colour skips the array branches and reaches the throw below.
      // Three numbers are accepted as an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
      if (value.is_string()) {
        if (auto c = Color::fromHex(value.get<std::string>())) {
          out.v = {c->r, c->g, c->b, c->a};
          return out;
        }
      } else if (detail::readFloats(value, out.v.data(), 4)) {
        return out;
      } else if (detail::readFloats(value, out.v.data(), 3)) {
        out.v[3] = 1.0f;
        return out;
      }
      throw ContentError("expected a colour \"#RRGGBB\" or [r, g, b, a], found " + detail::describe(value));
    case AnimValueKind::Vec2:
    case AnimValueKind::Vec3: {
      const int n = floatsOf(kind);
      if (!detail::readFloats(value, out.v.data(), n))
        throw ContentError("expected an array of " + std::to_string(n) + " numbers, found " + detail::describe(value));
      return out;
    }
  }
  return out;
}

// t is not clamped: from 10 to 20, 0.25 gives 7.5 + 5 = 12.5, and 1.5 gives 25. A Bool is mixed as
// a number too, so going from false to true "GameObject.active" switches on only once t passes
// 0.5.
AnimValue mixAnimValues(AnimValueKind kind, const AnimValue& a, const AnimValue& b, float t) {
  AnimValue out;
  for (int i = 0; i < floatsOf(kind); ++i) out.v[i] = a.v[i] * (1.0f - t) + b.v[i] * t;  // exact at both ends
  return out;
}

PropertyBinding::PropertyBinding(const AnimProperty& property, GameObject& object) : property_(&property) {
  Object* receiver = property.receiver(object);
  if (!receiver) throw ContentError("\"" + object.path() + "\" has no " + std::string(typeOf(property)));
  receiver_.reset(receiver);
}

// Does nothing when the receiver handle yields null.
void PropertyBinding::apply(const AnimValue& value) const {
  if (Object* r = receiver_.get()) property_->apply(*r, value);
}

}  // namespace hs
