#pragma once
// Puts a text into a label, for content that writes labels from its bindings.

#include "engine/core/component.h"

#include <string>

namespace hs {
namespace ui {
class Text;
}

class ChangeTxt : public Component {
  HS_COMPONENT(ChangeTxt)
 public:
  Ref<ui::Text> TextToChange;

  void reflect(Reflector& r) override;
  void SetText(const std::string& value);
};

}  // namespace hs
