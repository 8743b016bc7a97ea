// The off-screen opponent arrow: hidden while the opponent is in view, at the screen's edge on
// the line towards it, turned to point at it, once it is not; the label says how far it is.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/race/ArrowPoint.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hs::test {
namespace {

std::string scene(const std::string& opponentAt) {
  return R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Player", "tag": "Player", "position": [0, 0, 10]},
    {"name": "Opponent", "tag": "Opponent", "position": )" + opponentAt + R"(},
    {"name": "HUD", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
       {"type": "ArrowPoint", "arrowPointerUI": "HUD/Arrow#Image", "ChaseCam": "Cam#Camera",
        "Distext": "HUD/Distance#Text", "val": 2}],
     "children": [
      {"name": "Arrow", "active": false, "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [40, 40]}, {"type": "Image"}]},
      {"name": "Distance", "active": false, "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [80, 30]}, {"type": "Text"}]}]}
  ]})";
}

TEST(ArrowPoint, StaysHiddenWhileTheOpponentIsInView) {
  TestWorld w;
  w.load(scene("[3, 0, 40]"));
  w.step(2);
  EXPECT_FALSE(w.object("HUD").getComponent<ArrowPoint>()->arrowPointerUI->gameObject().activeSelf());
}

TEST(ArrowPoint, PointsAtAnOpponentOffTheRightEdgeFromTheEdge) {
  TestWorld w;
  w.load(scene("[80, 0, 10]"));
  w.step(2);
  const ArrowPoint& arrow = *w.object("HUD").getComponent<ArrowPoint>();
  GameObject& icon = arrow.arrowPointerUI->gameObject();
  ASSERT_TRUE(icon.activeSelf());
  const Vec2 at = icon.getComponent<ui::UiRect>()->anchoredPosition;
  EXPECT_NEAR(at.x, 1280.0f - 20.0f, 0.5f);  // held in by its width over val
  EXPECT_NEAR(at.y, 360.0f, 1.0f);           // level with the player, who is in the middle
  EXPECT_NEAR(icon.transform().localEulerAngles().z, 0.0f, 0.5f);
  EXPECT_TRUE(arrow.Distext->gameObject().activeSelf());
  EXPECT_EQ(arrow.Distext->text, "80");
}

}  // namespace
}  // namespace hs::test
