/*
 * Runs one crate opening as a timed sequence: the drop, two frame changes, the card burst and the
 * glow, then the onCrateOpened event. SetUp_Crate first calls ResetCrate, so a second start
 * replaces the first instead of running beside it. Enabling resets too but starts nothing. A
 * sequence stopped early does not raise the event.
 */
#include "game/garage/CrateOpening_Manager.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/garage/CrateCardBurst.h"

namespace vantor::garage {

HS_REGISTER_COMPONENT(CrateOpening_Manager);

void CrateOpening_Manager::reflect(hs::Reflector& r) {
  r.field("SilverCrate_Sprites", SilverCrate_Sprites);
  r.field("GoldCrate_Sprites", GoldCrate_Sprites);
  r.field("LegendryCrate_Sprites", LegendryCrate_Sprites);
  r.field("Crate_Img", Crate_Img);
  r.field("Glow_ImgFront", Glow_ImgFront);
  r.field("Glow_ImgBack", Glow_ImgBack);
  r.field("CardsParticle", CardsParticle);
  r.field("silverGlow", silverGlow);
  r.field("goldGlow", goldGlow);
  r.field("legendryGlow", legendryGlow);
  r.action("SetUp_Crate", &CrateOpening_Manager::SetUp_Crate_Index);
}

void CrateOpening_Manager::onEnable() { ResetCrate(); }

// A UI crate moves by its anchored position, which is what lays it out; anything else by its
// transform.
void CrateOpening_Manager::placeAt(float height) {
  if (auto* rect = getComponent<hs::ui::UiRect>()) rect->anchoredPosition = {0.0f, height};
  else transform().setLocalPosition({0.0f, height, 0.0f});
}

void CrateOpening_Manager::ResetCrate() {
  // The sequence and the drop are stopped before the crate is placed; a UI drop still running
  // would pull it away from its rest height again.
  stopSequence(sequence_);
  opening_ = false;
  auto& tweens = world().system<hs::TweenSystem>();
  tweens.killTweensOf(*this);
  if (CardsParticle) CardsParticle->stop();
  placeAt(kRestHeight);
  if (Glow_ImgFront) {
    tweens.killTweensOf(Glow_ImgFront->transform());
    Glow_ImgFront->transform().setLocalScale({0.0f, 0.0f, 1.0f});  // z stays 1: a flat scale has no inverse
  }
}

void CrateOpening_Manager::SetUp_Crate_Index(int type) {
  // A number outside the crate types is ignored and leaves a running opening alone; the cast is
  // valid only after this check.
  if (isCrateType(type)) SetUp_Crate(Crate_Type(type));
}

void CrateOpening_Manager::SetUp_Crate(Crate_Type type) {
  ResetCrate();
  // Set after ResetCrate, which clears it.
  opening_ = true;
  sequence_ = startSequence(openSequence(type));
}

const std::vector<std::string>& CrateOpening_Manager::sprites(Crate_Type type) const {
  switch (type) {
    case Crate_Type::Gold: return GoldCrate_Sprites;
    case Crate_Type::Legendry: return LegendryCrate_Sprites;
    case Crate_Type::Silver: break;
  }
  return SilverCrate_Sprites;
}

void CrateOpening_Manager::showFrame(Crate_Type type, int frame) {
  const std::vector<std::string>& frames = sprites(type);
  // A kind with fewer frames than asked for keeps the picture already shown.
  if (Crate_Img && frame < int(frames.size())) Crate_Img->sprite = frames[frame];
}

hs::Sequence CrateOpening_Manager::openSequence(Crate_Type type) {
  auto& tweens = world().system<hs::TweenSystem>();
  showFrame(type, 0);
  if (Glow_ImgBack)
    Glow_ImgBack->color = type == Crate_Type::Gold ? goldGlow : type == Crate_Type::Legendry ? legendryGlow : silverGlow;
  // The UI drop tweens through two lambdas, so setTarget is what lets killTweensOf(*this) find it
  // in ResetCrate.
  auto* rect = getComponent<hs::ui::UiRect>();
  if (rect)
    tweens.to<hs::Vec2>([rect] { return rect->anchoredPosition; }, [rect](hs::Vec2 p) { rect->anchoredPosition = p; },
                        hs::Vec2(0.0f), kDropTime)
        .setEase(hs::Ease::InOutQuint)
        .setTarget(*this);
  else
    tweens.localMoveTo(transform(), hs::Vec3(0.0f), kDropTime).setEase(hs::Ease::InOutQuint);
  co_await hs::wait::seconds(kCrackAt);
  showFrame(type, 1);
  // The constants count from the start, so each wait is a difference: 1.0, 0.5 and 1.5 seconds
  // reach the glow at 3.0, and its own 0.5 ends the sequence at 3.5.
  co_await hs::wait::seconds(kBurstAt - kCrackAt);
  showFrame(type, 2);
  if (CardsParticle) CardsParticle->play();
  co_await hs::wait::seconds(kGlowAt - kBurstAt);
  if (Glow_ImgFront)
    tweens.scaleTo(Glow_ImgFront->transform(), {kGlowScale, kGlowScale, 1.0f}, kGlowTime);
  if (CardsParticle) CardsParticle->stop();
  co_await hs::wait::seconds(kGlowTime);
  // Cleared before the event, so a listener that asks isOpening already gets false.
  opening_ = false;
  onCrateOpened.raise();
}

}  // namespace vantor::garage
