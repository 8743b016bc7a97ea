// The commercial break: after AdBreakTime seconds of play a panel counts WaitTime seconds down,
// then the interstitial is asked for, and the next break comes AdBreakTime seconds of play
// after that; all in game time.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/monetisation/CommercialBreak.h"
#include "tests/game/ads_test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(CommercialBreak, CountsDownThenAsksForTheInterstitialAndStartsAgain) {
  AdsWorld a;
  a.w.load(R"({"objects": [{"name": "Break",
    "components": [{"type": "Canvas"}, {"type": "CommercialBreak", "CommercialBreakUI": "Break#Canvas",
      "TimerPanel": "Break/Timer", "BlackImage": "Break/Black#Image", "FillerImage": "Break/Timer/Bar#Image",
      "AdBreakTime": 60, "WaitTime": 3, "WaitTimeText": "Break/Timer/Number#Text"}],
    "children": [
      {"name": "Timer", "active": false, "children": [
        {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "Image", "imageType": "Filled"}]},
        {"name": "Number", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
      {"name": "Black", "components": [{"type": "UiRect"}, {"type": "Image", "color": "#000000"}]}]}]})");
  const CommercialBreak& pause = *a.w.object("Break").getComponent<CommercialBreak>();
  const ui::Canvas& panel = *pause.CommercialBreakUI;

  double panelAt = -1, adAt = -1, nextPanelAt = -1;
  float fillHalfway = -1, fillAtAd = -1;
  Vec3 zoomAtAd(-1.0f);
  std::vector<std::pair<std::string, double>> numbers;
  for (int frame = 0; frame < 60 * 200 && nextPanelAt < 0; ++frame) {
    a.w.step();
    const double t = a.w->time().time;  // game time: it stands still under the ad
    if (panel.enabled() && panelAt < 0) panelAt = t;
    if (panel.enabled() && adAt >= 0 && nextPanelAt < 0) nextPanelAt = t;
    if (panelAt < 0 || adAt >= 0) continue;
    if (numbers.empty() || numbers.back().first != pause.WaitTimeText->text) numbers.emplace_back(pause.WaitTimeText->text, t);
    if (fillHalfway < 0 && t >= panelAt + 1.5) fillHalfway = pause.FillerImage->fillAmount;
    if (a.w->time().timeScale == 0.0f) {  // the interstitial's overlay went up
      adAt = t;
      fillAtAd = pause.FillerImage->fillAmount;
      zoomAtAd = pause.BlackImage->transform().localScale();
    }
  }

  EXPECT_GT(panelAt, 60.0);
  EXPECT_LT(panelAt, 60.0 + 2 * kFrame);
  ASSERT_EQ(numbers.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(numbers[i].first, std::to_string(3 - i));
    EXPECT_NEAR(numbers[i].second - panelAt, double(i), 4 * kFrame) << "number " << numbers[i].first;
  }
  EXPECT_NEAR(fillHalfway, 0.5f, 0.02f);  // the bar fills evenly over the three seconds
  EXPECT_NEAR(adAt - panelAt, 4.0, 5 * kFrame);
  EXPECT_GT(nextPanelAt - adAt, 60.0);
  EXPECT_LT(nextPanelAt - adAt, 60.0 + 2 * kFrame);
  // The break is over before the ad: the panel is reset for the next one.
  EXPECT_EQ(fillAtAd, 0.0f);
  EXPECT_EQ(zoomAtAd, Vec3(1.0f));
}

}  // namespace
}  // namespace hs::test
