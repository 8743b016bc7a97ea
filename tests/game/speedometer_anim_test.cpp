#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/driving/SpeedometerAnim.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

class RevUp : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "Dial", "template": "templates/cars/parts/rev-speedometer.json"}]}]})");
    dial = w.object("Canvas/Dial").getComponent<SpeedometerAnim>();
    w.step();
  }
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }
  float needleZ() { return quatToEuler(dial->needleObj->transform().localRotation()).z; }

  TestWorld w{HS_CONTENT_DIR};
  SpeedometerAnim* dial = nullptr;
};

TEST_F(RevUp, SwingsToTheRedLineCountsUpAndSettlesAtRest) {
  EXPECT_EQ(dial->speed_text->text, "000");
  EXPECT_NEAR(needleZ(), 360.0f - 254.0f, 0.5f);

  dial->StartAnimation();
  seconds(0.55);  // the wait, then the first swing nearly through: the needle there, the fill all but full
  EXPECT_GT(dial->filler_img->fillAmount, 0.9f);
  EXPECT_NEAR(needleZ(), 720.0f - 430.0f, 0.5f);
  EXPECT_NE(dial->speed_text->text, "000");
  EXPECT_TRUE(dial->isPressed);

  dial->StartAnimation();  // a press mid-way starts nothing new
  seconds(1.25);           // past the third swing: back at rest, and the count with it
  EXPECT_FALSE(dial->isPressed);
  EXPECT_NEAR(dial->filler_img->fillAmount, 0.0f, 1e-3f);
  EXPECT_NEAR(needleZ(), 360.0f - 254.0f, 0.5f);
  seconds(0.6);
  EXPECT_EQ(dial->speed_text->text, "000");
}

}  // namespace
}  // namespace hs::test
