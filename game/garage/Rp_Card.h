#pragma once
// The claim button of a reward card. Once claimed it stays disabled, saying so, for as long as
// the card lives; the panel that pays the card turns it back for the next crate.

#include "engine/core/component.h"

namespace hs::ui { class Button; }

namespace vantor::garage {

class Rp_Card : public hs::Component {
  HS_COMPONENT(Rp_Card)
 public:
  static constexpr const char* kClaimedText = "CLAIMED";

  hs::Ref<hs::ui::Button> claimBtn;
  std::string claimText = "CLAIM";  // the button's label while the card is unclaimed

  void reflect(hs::Reflector& r) override;

  // The card has been paid: the button is disabled and says so, and the reward sound plays.
  void ClaimBtnState();
  // A new crate's card: claimable again.
  void ResetClaim();
  bool claimed() const;
};

}  // namespace vantor::garage
