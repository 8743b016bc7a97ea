#pragma once
// A task's card: what to do, how far the player has got (a bar and "3 / 5"), and its claim
// button, which turns grey and stays disabled once the task has been paid.

#include "engine/core/component.h"
#include "engine/math/color.h"

#include <string>

namespace hs::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace hs::ui

namespace vantor::garage {

class Task_reward_card : public hs::Component {
  HS_COMPONENT(Task_reward_card)
 public:
  static constexpr const char* kClaimedText = "CLAIMED";

  hs::Ref<hs::ui::Image> icon;
  hs::Ref<hs::ui::Text> taskDescription_text;
  hs::Ref<hs::ui::Text> taskProgress_text;
  hs::Ref<hs::ui::Slider> fill_Slider;
  hs::Ref<hs::ui::Button> claimBtn;
  hs::Ref<hs::ui::Text> claimBtn_text;
  hs::Color claimableTextColor{0.1f, 0.07f, 0.0f, 1.0f};  // the label once the goal is reached
  hs::Color pendingTextColor{1.0f, 1.0f, 1.0f, 0.7f};     // the label before

  void reflect(hs::Reflector& r) override;

  // Draws the task as the player stands: the bar full and the button live once `progress`
  // reaches `goal`; a task already paid shows as claimed.
  void Show(const std::string& description, int progress, int goal, int coins, bool claimed);
  // The task has been paid: the button is disabled and says so in grey.
  void BtnClicked();
};

}  // namespace vantor::garage
