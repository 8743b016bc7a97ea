#include "engine/input/pad_binding.h"

#include "engine/content/reflect.h"

namespace hs {

void PadBinding::reflect(Reflector& r) {
  r.field("control", control);
  r.field("key", key);
}

std::vector<PadBinding> drivingPadBindings() {
  return {
      {PadControl::DpadLeft, Key::Left},       {PadControl::LeftStickLeft, Key::Left},
      {PadControl::DpadRight, Key::Right},     {PadControl::LeftStickRight, Key::Right},
      {PadControl::RightTrigger, Key::Up},     {PadControl::A, Key::Up},
      {PadControl::LeftTrigger, Key::Down},    {PadControl::B, Key::Down},
      {PadControl::X, Key::N},                 {PadControl::Y, Key::C},
      {PadControl::Start, Key::Escape},
  };
}

}  // namespace hs
