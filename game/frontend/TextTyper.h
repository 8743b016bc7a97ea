#pragma once
// Types a label's text out one character at a time, with an optional click per step at a
// slightly varied volume. The text is whatever the label held when the component was made,
// or what UpdateText hands it. The typing keeps to its pace in game time: a slow frame shows
// every character that fell due since the last one, so a short tip reads in full on time
// however low the frame rate.

#include "engine/core/component.h"

#include <string>

namespace hs {
class AudioSource;
namespace ui {
class Text;
}

class TextTyper : public Component {
  HS_COMPONENT(TextTyper)
 public:
  static constexpr std::string_view kTypeCall = "Type";

  float typeSpeed = 0.1f;        // seconds per character
  float startDelay = 0.5f;       // seconds before the first
  float volumeVariation = 0.1f;  // the click's volume: 1 +- this, at random
  bool startOnStart = false;     // types whenever the label is shown
  Ref<AudioSource> mainAudioSource;
  bool typing = false;
  int counter = 0;               // bytes of textToType shown, always whole characters
  std::string textToType;
  Ref<ui::Text> textComponent;   // the label; by default the one on this object

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;

  void StartTyping();
  void StopTyping();
  void UpdateText(const std::string& newText);
  void QuickSkip();
  bool IsTyping() const { return typing; }

 private:
  void Type();
  void show(std::string text);

  double firstCharacterAt = 0.0;  // game time the first character fell due
};

}  // namespace hs
