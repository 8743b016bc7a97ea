#pragma once
// What an animation track can drive: a fixed list of properties, each named "Type.name" after
// the component (or "Transform", "GameObject") that holds it, with the kind of value its keys
// carry. Content names them; a track binds one to an object when its animator is loaded.

#include "engine/content/reflect.h"

#include <array>
#include <string>
#include <string_view>

namespace hs {

enum class AnimValueKind { Float, Vec2, Vec3, Color, Bool };

// A key's value: the first 1, 2, 3 or 4 floats are used, by kind (a bool is 0 or 1).
struct AnimValue {
  std::array<float, 4> v{};
};

struct AnimProperty {
  std::string_view name;  // "Image.alpha"
  AnimValueKind kind;
  Object* (*receiver)(GameObject& o);  // what on the object holds it; null when nothing does
  void (*apply)(Object& receiver, const AnimValue& value);
};

// The property of that name, or null.
const AnimProperty* findAnimProperty(std::string_view name);
// Every name, comma separated, for messages.
std::string animPropertyNames();

// A key's value as content writes it for `kind` (a number, true or false, an array, a colour
// "#RRGGBB"); throws ContentError saying what was expected.
AnimValue readAnimValue(AnimValueKind kind, const Json& value);
// Component-wise from a (t = 0) to b (t = 1) over the kind's floats; unclamped, so eases overshoot.
AnimValue mixAnimValues(AnimValueKind kind, const AnimValue& a, const AnimValue& b, float t);

// A property bound to the object a track drives.
class PropertyBinding {
 public:
  PropertyBinding() = default;
  // Throws ContentError when the object has nothing that holds the property.
  PropertyBinding(const AnimProperty& property, GameObject& object);
  void apply(const AnimValue& value) const;  // nothing once the receiver is destroyed

 private:
  const AnimProperty* property_ = nullptr;
  Ref<Object> receiver_;
};

}  // namespace hs
