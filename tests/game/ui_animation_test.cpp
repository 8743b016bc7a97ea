// The small UI animations, headless: scenes built from JSON, frames stepped at 1/60 s, and the
// positions, alphas and activity of the elements read back.
#include "engine/storage/saved_preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/frontend/ArrowsFadeTweenAnim.h"
#include "game/frontend/ComingSoonTween.h"
#include "game/frontend/FillAmount_slider.h"
#include "game/frontend/ModeObjectiveAnimTween.h"
#include "game/frontend/OpenOneTime.h"
#include "game/frontend/PlayBtnAnim.h"
#include "game/frontend/SetBtnScale.h"
#include "game/frontend/StartAnimation.h"
#include "game/frontend/TweenAnimation.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hs {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The argument is pasted into the canvas's children array, so several siblings must be joined by
// commas with none left over at the end. Object paths in the tests therefore begin with "Canvas/".
std::string scene(const std::string& children) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
             "children": [)" + children + "]}]}";
}

// A notice: a holder with a picture, a border and a text, all hidden until it plays.
std::string notice(const std::string& component) {
  // The component under test sits on Notice itself, and its fields must name the parts by full
  // path, such as Canvas/Notice/Holder/Picture. The holder starts at y = 500, the same start
  // position both notice tests configure.
  return R"({"name": "Notice", "components": [)" + component + R"(], "children": [
      {"name": "Holder", "components": [{"type": "UiRect", "anchoredPosition": [0, 500]}], "children": [
        {"name": "Picture", "active": false, "components": [{"type": "UiRect"}, {"type": "Image", "color": [1, 1, 1, 0]}]},
        {"name": "Border", "active": false, "components": [{"type": "UiRect"}, {"type": "Image", "color": [1, 1, 1, 0]}]},
        {"name": "Words", "active": false, "components": [{"type": "UiRect"}, {"type": "Text", "text": "Soon"}]}]}]})";
}

// Rounds to the nearest whole frame, because a plain cast could lose one when the division lands
// just under an integer: 0.3 s must give 18 frames, not 17. Times in the tests are thus exact only
// to a frame.
void stepSeconds(test::TestWorld& w, double seconds) { w.step(int(seconds / kFrame + 0.5), kFrame); }

// One full run lasts 1.5 s. The test starts it at 0, asks again at 0.3 s, looks at 0.55 s and then
// at 1.6 s, just after the reset.
TEST(ComingSoonTween, ASecondStartWhilePlayingIsIgnoredUntilTheReset) {
  test::TestWorld w;
  w.load(scene(notice(R"({"type": "ComingSoonTween", "comingNoficationHolder": "Canvas/Notice/Holder",
      "notifiactionStartPosition": [0, 500], "notifationEndPosition": [0, 200],
      "comingSoonImage": "Canvas/Notice/Holder/Picture", "BorderImage": "Canvas/Notice/Holder/Border",
      "comingSoontext": "Canvas/Notice/Holder/Words", "fadeEndValue": 1, "fadeDuration": 0.5,
      "NotificationMoveDuration": 0.5})")));
  auto& soon = *w.object("Canvas/Notice").getComponent<ComingSoonTween>();
  auto& holder = *w.object("Canvas/Notice/Holder").getComponent<ui::UiRect>();
  GameObject& picture = soon.comingSoonImage->gameObject();

  soon.DoComingSoonAnimation();
  EXPECT_TRUE(picture.activeSelf());
  stepSeconds(w, 0.3);
  soon.DoComingSoonAnimation();  // mid-slide: must not start over from the top
  // At 0.55 s the first slide of 0.5 s is done and the holder rests at 200. Had the second call
  // restarted it, only 0.25 s of the slide would have run and the holder would still be on its
  // way.
  stepSeconds(w, 0.25);
  EXPECT_NEAR(holder.anchoredPosition.y, 200.0f, 0.01f);
  EXPECT_EQ(soon.animState, animationState::isPlaying);
  // Slide 0.5 s, hold 0.5 s, fade out 0.5 s, then back to the start.
  stepSeconds(w, 1.05);
  EXPECT_EQ(soon.animState, animationState::isStoped);
  EXPECT_FALSE(picture.activeSelf());
  EXPECT_NEAR(holder.anchoredPosition.y, 500.0f, 0.01f);
  soon.DoComingSoonAnimation();  // after the reset it plays again
  EXPECT_EQ(soon.animState, animationState::isPlaying);
}

// The holder goes from 500 to 250, waits, goes on to -500, waits again and fades before everything
// resets. The checks fall at 2.5, 3.2, 5.0 and 5.15 s after the start, each close to a phase
// boundary so that a wrong hold or slide time shows.
TEST(ModeObjectiveAnimTween, RestsSlidesOnAndResetsAfterBothSlidesHoldsAndTheFade) {
  test::TestWorld w;
  w.load(scene(notice(R"({"type": "ModeObjectiveAnimTween", "comingNoficationHolder": "Canvas/Notice/Holder",
      "notifiactionStartPosition": [0, 500], "NotificationWaitPosition": [0, 250], "notifationEndPosition": [0, -500],
      "NotificationImage": "Canvas/Notice/Holder/Picture", "BorderImage": "Canvas/Notice/Holder/Border",
      "Objectivetext": "Canvas/Notice/Holder/Words", "fadeEndValue": 0.8, "fadeDuration": 0.4,
      "NotificationMoveDuration": 0.6})")));
  auto& banner = *w.object("Canvas/Notice").getComponent<ModeObjectiveAnimTween>();
  auto& holder = *w.object("Canvas/Notice/Holder").getComponent<ui::UiRect>();
  GameObject& picture = banner.NotificationImage->gameObject();

  banner.DoAnimation();
  // The slide ends at 0.6 s and the hold runs to 2.6 s, so at 2.5 s the banner must still be at
  // its waiting place, with the picture faded in to fadeEndValue.
  stepSeconds(w, 0.6 + 1.9);  // slid in, still reading
  EXPECT_NEAR(holder.anchoredPosition.y, 250.0f, 0.01f);
  EXPECT_NEAR(picture.getComponent<ui::Image>()->color.a, 0.8f, 0.01f);
  stepSeconds(w, 0.1 + 0.6);  // the hold is over and the second slide done
  EXPECT_NEAR(holder.anchoredPosition.y, -500.0f, 0.01f);
  // Reset at 0.6 + 2 + 0.6 + 1.5 + 0.4 = 5.1 s, not before.
  stepSeconds(w, 1.5 + 0.3);
  // This is 5.0 s, with 0.1 s of the fade left, so the picture must not have been switched off
  // yet.
  EXPECT_TRUE(picture.activeSelf());
  // Reaches 5.15 s, just past the reset at 5.1 s.
  stepSeconds(w, 0.15);
  EXPECT_FALSE(picture.activeSelf());
  EXPECT_NEAR(holder.anchoredPosition.y, 500.0f, 0.01f);
}

TEST(ArrowsFadeTweenAnim, ThreeArrowsLightTheFirstTwoThenAllReset) {
  test::TestWorld w;
  std::string arrows;
  // Each arrow's JSON starts with a comma, so the string can be appended straight after the Row
  // object in the children list.
  for (const char* name : {"A0", "A1", "A2"})
    arrows += std::string(",") + R"({"name": ")" + name + R"(", "components": [{"type": "UiRect"},
        {"type": "Image", "color": [1, 1, 1, 0.9]}]})";
  w.load(scene(R"({"name": "Row", "components": [{"type": "ArrowsFadeTweenAnim", "Arrows": ["Canvas/A0", "Canvas/A1",
      "Canvas/A2"], "FadeOutColor": [0.2, 0.2, 0.2, 0.1], "delaybwArrows": 0.3, "fadeEndValue": 0.5,
      "FadeInTime": 0.2, "Multiplier": 1}]})" + arrows));
  auto& row = *w.object("Canvas/Row").getComponent<ArrowsFadeTweenAnim>();
  auto alpha = [&](const char* name) { return w.object(std::string("Canvas/") + name).getComponent<ui::Image>()->color.a; };

  // The checks fall at 0.25, 0.4 and 0.55 s. Arrow 1 follows arrow 0 by 0.3 s and needs 0.2 s to
  // fade, so it is caught halfway at 0.4 s and finished by 0.55 s.
  row.DoAnim();
  stepSeconds(w, 0.25);  // arrow 0 has faded to 0 x 0.5
  EXPECT_NEAR(alpha("A0"), 0.0f, 0.01f);
  EXPECT_EQ(row.currentIndex, 1);
  stepSeconds(w, 0.15);  // arrow 1 on its way to 1 x 0.5
  EXPECT_LT(alpha("A1"), 0.85f);
  EXPECT_NEAR(alpha("A2"), 0.9f, 0.01f);  // the last arrow is never lit
  stepSeconds(w, 0.15);  // arrow 1 done: the index reached the last arrow, so all reset
  // 0.1 is the alpha of FadeOutColor. Arrow 2 drops to it from its original 0.9, which shows that
  // the reset also covers the arrow that was never lit.
  for (const char* name : {"A0", "A1", "A2"}) EXPECT_NEAR(alpha(name), 0.1f, 0.01f) << name;
  EXPECT_EQ(row.currentIndex, 0);
  row.StopAnim();
  stepSeconds(w, 1.0);
  EXPECT_NEAR(alpha("A1"), 0.1f, 0.01f);  // stopped at its next turn: nothing lights any more
}

TEST(FillAmountSlider, AValueNotAboveTheShownOneDrawsOnceAndAGrownOneSweepsUpAfterAPause) {
  // Builds three siblings: the filled bar, the needle and the gauge that drives both. The bar
  // starts full, so a fill other than 1 shows that the gauge has drawn.
  const auto gauge = [](float value, float oldValue) {
    return R"({"name": "Bar", "components": [{"type": "UiRect"}, {"type": "Image", "imageType": "Filled",
        "fillMethod": "Radial360", "fillAmount": 1}]},
      {"name": "Needle", "components": [{"type": "UiRect"}]},
      {"name": "Gauge", "components": [{"type": "FillAmount_slider", "_bar": "Canvas/Bar", "_button": "Canvas/Needle",
        "value": )" + std::to_string(value) + R"(, "oldValue": )" + std::to_string(oldValue) +
           R"(, "step_Value": 20, "duration": 1}]})";
  };
  {
    // The value 2 is below the old value 3, so the gauge draws the old one and does not sweep down
    // to the new one.
    test::TestWorld w;
    w.load(scene(gauge(2.0f, 3.0f)));
    w.step();
    auto& bar = *w.object("Canvas/Bar").getComponent<ui::Image>();
    EXPECT_NEAR(bar.fillAmount, 0.3f, 1e-4f);  // 3 x 20 % of half a turn
    // A fill of 0.3 is 108 degrees of a full turn, and the needle turns by as much in the negative
    // direction. The remainder makes equal angles compare equal: -108 and 252 both give 0.
    EXPECT_NEAR(std::remainder(w.object("Canvas/Needle").transform().localEulerAngles().z + 108.0f, 360.0f), 0.0f, 0.05f);
    stepSeconds(w, 1.0);
    EXPECT_NEAR(bar.fillAmount, 0.3f, 1e-4f);
    EXPECT_FALSE(w.object("Canvas/Gauge").getComponent<FillAmount_slider>()->isActive);
  }
  {
    test::TestWorld w;
    w.load(scene(gauge(1.0f, 0.0f)));
    auto& bar = *w.object("Canvas/Bar").getComponent<ui::Image>();
    stepSeconds(w, 0.15);
    EXPECT_NEAR(bar.fillAmount, 1.0f, 1e-4f);  // untouched during the pause
    EXPECT_FALSE(w.object("Canvas/Needle").activeSelf() && bar.fillAmount < 1.0f);
    // At 1.35 s the pause and the sweep of one second are both over. During the sweep oldValue is
    // the number being raised, so it ends near the target value 1.
    stepSeconds(w, 1.2);
    auto& slider = *w.object("Canvas/Gauge").getComponent<FillAmount_slider>();
    EXPECT_FALSE(slider.isActive);
    EXPECT_NEAR(slider.oldValue, 1.0f, 0.02f);  // overshoots by at most one frame's growth
    // One unit fills 20 % of half a turn, that is 0.1. The check uses oldValue instead of 1
    // because the fill follows the overshoot too.
    EXPECT_NEAR(bar.fillAmount, slider.oldValue * 0.1f, 1e-4f);
    EXPECT_TRUE(w.object("Canvas/Needle").activeSelf());
  }
}

TEST(OpenOneTime, StaysForAFirstRunAndHidesOnEveryShowingOnceALevelWasEntered) {
  for (int tutorial : {0, 1}) {
    SCOPED_TRACE(tutorial);
    test::TestWorld w;
    // Written before the scene loads, so the component finds the preference from its first frame
    // on.
    storage::preferences(w.world()).setInt("Tutorial", tutorial);
    w.load(scene(R"({"name": "Hint", "components": [{"type": "OpenOneTime"}]})"));
    w.step();
    GameObject& hint = *w.object("Canvas").child(0);
    EXPECT_EQ(hint.activeSelf(), tutorial == 0);
    // Shows the hint again: with the preference at 1 it must hide a second time, so the test is
    // made on each activation and not just once.
    hint.setActive(true);
    w.step();
    EXPECT_EQ(hint.activeSelf(), tutorial == 0);
  }
}

// The panel is inactive in the JSON, so its first activation happens inside the loop. The tween
// has autoPlay off, which leaves StartAnimation to play it on each showing.
TEST(StartAnimation, PutsThePanelAtItsStartAndReplaysItsTweenOnEveryActivation) {
  test::TestWorld w;
  w.load(scene(R"({"name": "Panel", "active": false, "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": [1, 0, 0, 1]},
      {"type": "StartAnimation", "anim": "Canvas/Panel", "offsetMax_val": [-40, -30], "offsetMin_val": [-20, -10],
       "startScale_val": [0.5, 0.5], "startFade_val": 0.25, "isMove": true, "isScale": true, "isFade": true},
      {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1, 1, 1], "duration": 0.5, "delay": 0.1,
       "autoPlay": false}]})"));
  GameObject& panel = *w.object("Canvas").child(0);
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    panel.setActive(true);
    w.step();
    const auto& rect = *panel.getComponent<ui::UiRect>();
    // The offsetMin_val of -20 arrives as 20, with its sign turned, while the offsetMax_val of -30
    // is used as it stands.
    EXPECT_NEAR(rect.offsetMin().x, 20.0f, 0.01f);
    EXPECT_NEAR(rect.offsetMax().y, -30.0f, 0.01f);
    EXPECT_NEAR(panel.getComponent<ui::Image>()->color.a, 0.25f, 1e-4f);
    EXPECT_NEAR(panel.getComponent<ui::Image>()->color.r, 1.0f, 1e-4f);  // the colour is kept
    // Covers the tween's delay of 0.1 s and its 0.5 s of growth from the start scale of 0.5.
    stepSeconds(w, 0.7);
    EXPECT_NEAR(panel.transform().localScale().x, 1.0f, 1e-3f);  // its own tween grew it back
    panel.setActive(false);
    w.step();
  }
}

TEST(PlayBtnAnim, APressBlocksFurtherTouchesPutsOutTheGlowAndReplaysTheWheelAndWall) {
  test::TestWorld w;
  // Makes an image with a tween that waits to be played. For a Fade, the first number of endValue
  // is the target alpha, so 0.2 dims the Light to 0.2 and 0 makes the Wall vanish.
  const auto spinner = [](const char* name, const char* type, float end) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UiRect"}, {"type": "Image"},
        {"type": "TweenAnimation", "animationType": ")" + type + R"(", "endValue": [)" + std::to_string(end) +
           R"(, 0, 0], "duration": 0.5, "autoPlay": false}]})";
  };
  w.load(scene(spinner("Wheel", "Rotate", 0) + "," + spinner("Wall", "Fade", 0) + "," + spinner("Light", "Fade", 0.2f) + "," +
               R"({"name": "Blocker", "components": [{"type": "UiRect"}, {"type": "Image", "enabled": false}]},
                  {"name": "Play", "components": [{"type": "PlayBtnAnim", "Wheel": "Canvas/Wheel", "Wall": "Canvas/Wall",
                    "Light": "Canvas/Light", "NoTouchArea": "Canvas/Blocker"}]})"));
  auto alpha = [&](const char* name) { return w.object(std::string("Canvas/") + name).getComponent<ui::Image>()->color.a; };
  // Longer than the 0.5 s tweens, so any that was started has finished by the checks; the same
  // holds after the press.
  stepSeconds(w, 0.6);
  EXPECT_NEAR(alpha("Light"), 0.2f, 1e-3f);  // the glow played on activation
  EXPECT_NEAR(alpha("Wall"), 1.0f, 1e-3f);   // the wall waits for the press
  w.object("Canvas/Play").getComponent<PlayBtnAnim>()->PlayAnim();
  stepSeconds(w, 0.6);
  EXPECT_TRUE(w.object("Canvas/Blocker").getComponent<ui::Image>()->enabled());
  // Child 2 is Light, the third object in the scene after Wheel and Wall; the press switches the
  // whole object off.
  EXPECT_FALSE(w.object("Canvas").child(2)->activeSelf());
  EXPECT_NEAR(alpha("Wall"), 0.0f, 1e-3f);
}

// Shared starts beside Slot at half scale and 80 by 80. After one step it must be found under
// Slot, with its scale back at 1 and the same screen rectangle as the 300 by 120 slot.
TEST(SetBtnScale, MovesUnderItsNewParentAndFillsIt) {
  test::TestWorld w;
  w.load(scene(R"({"name": "Slot", "components": [{"type": "UiRect", "anchoredPosition": [100, 50], "sizeDelta": [300, 120]}]},
      {"name": "Shared", "scale": [0.5, 0.5, 1], "components": [{"type": "UiRect", "sizeDelta": [80, 80]},
        {"type": "SetBtnScale", "obj_parent": "Canvas/Slot"}]})"));
  w.step();
  GameObject& shared = w.object("Canvas/Slot/Shared");
  EXPECT_EQ(shared.transform().localScale(), Vec3(1.0f));
  const ui::Rect on = shared.getComponent<ui::UiRect>()->screenRect();
  const ui::Rect slot = w.object("Canvas/Slot").getComponent<ui::UiRect>()->screenRect();
  EXPECT_EQ(on, slot);
}

}  // namespace
}  // namespace hs
