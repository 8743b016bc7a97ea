#pragma once
// Keys bound in content: each binding makes its calls when its key goes down and when it
// comes up, so a scene can offer keyboard shortcuts for any operation a button could call:
//   {"type": "KeyActions", "bindings": [
//     {"key": "C", "onDown": [{"target": "Views", "call": "Animator.SetTrigger", "arg": "Next"}]},
//     {"key": "B", "onDown": [...], "onUp": [...]}]}

#include "engine/content/action_list.h"
#include "engine/content/reflect.h"
#include "engine/core/component.h"
#include "engine/input/key.h"

#include <vector>

namespace hs {

struct KeyBinding {
  Key key = Key::Space;
  ActionList onDown;
  ActionList onUp;
  void reflect(Reflector& r);
};

class KeyActions : public Component {
  HS_COMPONENT(KeyActions)
 public:
  std::vector<KeyBinding> bindings;

  void reflect(Reflector& r) override;
  void update() override;
};

}  // namespace hs
