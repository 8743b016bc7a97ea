/*
 * Reveals a label's text on a repeating call, working out from the clock how much should be
 * visible instead of adding one character per call. awake takes the text and blanks the label,
 * StartTyping schedules Type, and Type moves counter forward until the whole text is out, then
 * cancels the call. StopTyping puts counter and typing back, which QuickSkip and UpdateText both
 * build on.
 */
#include "game/frontend/TextTyper.h"

#include "engine/audio/audio_source.h"
#include "engine/content/range.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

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
  // typing turns true only at the first character, so during startDelay the pending call is what
  // shows that a run is already under way.
  if (typing || isInvoking(kTypeCall)) return;
  firstCharacterAt = world().time().time + startDelay;
  invokeRepeating(std::string(kTypeCall), startDelay, typeSpeed, [this] { Type(); });
}

namespace {
// Bytes after a character's first have the form 10xxxxxx: in é (C3 A9) only A9 matches.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

void TextTyper::Type() {
  if (counter >= int(textToType.size())) {
    typing = false;
    cancelInvoke(kTypeCall);
    return;
  }
  typing = true;
  // The scheduler fires once however many periods a slow frame spanned, so the count comes
  // from the time gone by, not from the number of calls.
  const double elapsed = world().time().time - firstCharacterAt;
  // The first character is due at elapsed 0, hence the + 1: at 0.1 s each, 0.35 s gives 3 + 1 = 4.
  // The small addend keeps a quotient such as 2.9999999 from rounding down to 2.
  const long due = std::max(1L, long(std::floor(elapsed / typeSpeed + 1e-6)) + 1);
  std::size_t end = std::size_t(counter);
  long typed = 0;
  for (std::size_t i = 0; i < end; ++i) typed += !continuesCharacter(textToType[i]);
  // Whole UTF-8 characters, so an accent never shows half-typed.
  while (typed < due && end < textToType.size()) {
    ++end;
    while (end < textToType.size() && continuesCharacter(textToType[end])) ++end;
    ++typed;
  }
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
  // Stops first: StartTyping would return early while a call is pending, and counter has to be 0
  // before it indexes into the new text.
  StopTyping();
  show("");
  textToType = newText;
  StartTyping();
}

}  // namespace hs
