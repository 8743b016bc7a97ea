#include "game/frontend/TextTyper.h"

#include "engine/audio/audio_source.h"
#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/math/random.h"
#include "engine/ui/text.h"

namespace hs {

HS_REGISTER_COMPONENT(TextTyper);

void TextTyper::reflect(Reflector& r) {
  r.field("typeSpeed", typeSpeed, Range::positive());
  r.field("startDelay", startDelay, Range::nonNegative());
  r.field("volumeVariation", volumeVariation, Range::nonNegative(1.0));
  r.field("startOnStart", startOnStart);
  r.field("mainAudioSource", mainAudioSource);
  r.field("textComponent", textComponent);
  r.action("StartTyping", &TextTyper::StartTyping);
  r.action("StopTyping", &TextTyper::StopTyping);
  r.action("UpdateText", &TextTyper::UpdateText);
  r.action("QuickSkip", &TextTyper::QuickSkip);
}

void TextTyper::show(std::string text) {
  if (textComponent) textComponent->text = std::move(text);
}

void TextTyper::awake() {
  if (!textComponent) textComponent = getComponent<ui::Text>();
  if (textComponent) textToType = textComponent->text;
  show("");
  counter = 0;
}

void TextTyper::onEnable() {
  if (!startOnStart) return;
  show("");
  StartTyping();
}

void TextTyper::StartTyping() {
  if (typing || isInvoking(kTypeCall)) return;
  invokeRepeating(std::string(kTypeCall), startDelay, typeSpeed, [this] { Type(); });
}

void TextTyper::Type() {
  if (counter >= int(textToType.size())) {
    typing = false;
    cancelInvoke(kTypeCall);
    return;
  }
  typing = true;
  // Whole UTF-8 characters, so an accent never shows half-typed.
  std::size_t end = std::size_t(counter) + 1;
  while (end < textToType.size() && (static_cast<unsigned char>(textToType[end]) & 0xC0) == 0x80) ++end;
  counter = int(end);
  show(textToType.substr(0, end));
  if (mainAudioSource) {
    mainAudioSource->volume = presentationRandom().range(1.0f - volumeVariation, 1.0f + volumeVariation);
    mainAudioSource->play();
  }
  if (counter >= int(textToType.size())) {
    typing = false;
    cancelInvoke(kTypeCall);
  }
}

void TextTyper::StopTyping() {
  counter = 0;
  typing = false;
  cancelInvoke(kTypeCall);
}

void TextTyper::QuickSkip() {
  if (!typing) return;
  StopTyping();
  show(textToType);
}

void TextTyper::UpdateText(const std::string& newText) {
  StopTyping();
  show("");
  textToType = newText;
  StartTyping();
}

}  // namespace hs
