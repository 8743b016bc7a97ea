#pragma once
// The crate opening on the crates panel: the crate drops in from above, cracks, bursts open
// with cards flying out and ends in a flash of its glow. Each activation starts again from the
// closed crate above the screen.

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/math/color.h"
#include "game/garage/Crate_Type.h"

#include <string>
#include <vector>

namespace hs::ui { class Image; }

namespace vantor::garage {

class CrateCardBurst;

class CrateOpening_Manager : public hs::Component {
  HS_COMPONENT(CrateOpening_Manager)
 public:
  static constexpr float kRestHeight = 600.0f;    // canvas units above its place, before the drop
  static constexpr float kDropTime = 0.25f;       // seconds
  static constexpr float kCrackAt = 1.0f;         // the opening frame, seconds after the start
  static constexpr float kBurstAt = 1.5f;         // the open frame and the cards
  static constexpr float kGlowAt = 3.0f;          // the glow's flash
  static constexpr float kGlowTime = 0.5f;
  static constexpr float kGlowScale = 9.0f;

  // Three frames per kind: 0 closed, 1 opening, 2 open (content paths).
  std::vector<std::string> SilverCrate_Sprites;
  std::vector<std::string> GoldCrate_Sprites;
  std::vector<std::string> LegendryCrate_Sprites;
  hs::Ref<hs::ui::Image> Crate_Img;
  hs::Ref<hs::ui::Image> Glow_ImgFront;  // the flash, grown from nothing at the end
  hs::Ref<hs::ui::Image> Glow_ImgBack;   // behind the crate, in the kind's colour
  hs::Ref<CrateCardBurst> CardsParticle;
  hs::Color silverGlow{0.8f, 0.85f, 0.95f, 1.0f};
  hs::Color goldGlow{1.0f, 0.78f, 0.2f, 1.0f};
  hs::Color legendryGlow{0.75f, 0.35f, 1.0f, 1.0f};

  hs::Event<> onCrateOpened;  // the flash has finished: the cards may come out

  void reflect(hs::Reflector& r) override;
  void onEnable() override;

  void ResetCrate();
  void SetUp_Crate(Crate_Type type);
  void SetUp_Crate_Index(int type);  // the same, for content and scripts, which name it by number
  bool isOpening() const { return opening_; }

 private:
  hs::Sequence openSequence(Crate_Type type);
  const std::vector<std::string>& sprites(Crate_Type type) const;
  void showFrame(Crate_Type type, int frame);
  void placeAt(float height);

  hs::SequenceHandle sequence_;
  bool opening_ = false;
};

}  // namespace vantor::garage
