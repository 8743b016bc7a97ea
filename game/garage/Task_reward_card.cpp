/*
 * Draws a task card from the values passed to Show and keeps no task state of its own. Show sets
 * the claim button again for each state, so one card can be reused for another task.
 */
#include "game/garage/Task_reward_card.h"

#include "engine/content/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <algorithm>

namespace vantor::garage {

HS_REGISTER_COMPONENT(Task_reward_card);

namespace {
constexpr hs::Color kClaimedGrey{0.5f, 0.5f, 0.5f, 1.0f};
}

void Task_reward_card::reflect(hs::Reflector& r) {
  r.field("icon", icon);
  r.field("taskDescription_text", taskDescription_text);
  r.field("taskProgress_text", taskProgress_text);
  r.field("fill_Slider", fill_Slider);
  r.field("claimBtn", claimBtn);
  r.field("claimBtn_text", claimBtn_text);
  r.field("claimableTextColor", claimableTextColor);
  r.field("pendingTextColor", pendingTextColor);
}

void Task_reward_card::Show(const std::string& description, int progress, int goal, int coins, bool claimed) {
  // Progress past the goal is cut for display: 7 of 5 reads "5 / 5" with a full bar, while 3 of 5
  // fills it to 0.6.
  const int shown = std::clamp(progress, 0, goal);
  if (taskDescription_text) taskDescription_text->text = description;
  if (taskProgress_text) taskProgress_text->text = std::to_string(shown) + " / " + std::to_string(goal);
  // A goal of 0 would divide by zero, so it shows a full bar.
  if (fill_Slider) fill_Slider->setValueWithoutNotify(goal > 0 ? float(shown) / float(goal) : 1.0f);
  // Claimed takes precedence over progress, and the return keeps the code below from enabling the
  // button again.
  if (claimed) {
    BtnClicked();
    return;
  }
  const bool done = progress >= goal;
  if (claimBtn) claimBtn->interactable = done;
  if (claimBtn_text) {
    claimBtn_text->text = done ? "CLAIM " + std::to_string(coins) : std::to_string(coins) + " COINS";
    claimBtn_text->color = done ? claimableTextColor : pendingTextColor;
  }
}

void Task_reward_card::BtnClicked() {
  if (claimBtn) claimBtn->interactable = false;
  if (claimBtn_text) {
    claimBtn_text->text = kClaimedText;
    claimBtn_text->color = kClaimedGrey;
  }
}

}  // namespace vantor::garage
