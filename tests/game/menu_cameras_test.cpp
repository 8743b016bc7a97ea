/*
 * Runs the menu's camera and turntable components in a small TestWorld built from inline JSON,
 * then checks the yaw, position, parent and panel alpha they leave behind. Input goes in through
 * an InputInjector and is taken up when the world next steps, so a press, move or lift is followed
 * by a step. Frames are 1/60 s, which is how frame counts turn into the seconds set on the
 * components. The last test loads the content's own showroom template instead, and checks the
 * names and references the menu scene depends on.
 */
#include "engine/input/input_injector.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "game/cameras/Camera_Animation.h"
#include "game/cameras/DragMouseOrbit.h"
#include "game/cameras/MainMenuCameraControl.h"
#include "game/cameras/RotateAround.h"
#include "game/cameras/SetCameraPosition.h"
#include "game/cameras/SwipeRotate.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::test {
namespace {

// ---- Turntable --------------------------------------------------------------------------

// A stand spinning once every 4 s, under a full-screen press area bound like the menu's,
// and the two panels it fades.
constexpr const char* kShowroom = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
    {"name": "Home", "components": [{"type": "UiRect"}, {"type": "CanvasGroup"}]},
    {"name": "Garage", "components": [{"type": "UiRect"}, {"type": "CanvasGroup"}]},
    {"name": "Press", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#00000000"},
      {"type": "Button", "onPointerDown": [{"target": "Stand", "call": "RotateAround.OnScreenTapped"}],
                         "onPointerUp": [{"target": "Stand", "call": "RotateAround.OnScreenTappedRemove"}]}]}]},
  {"name": "Stand", "components": [{"type": "RotateAround", "TweenDuration": 4, "speed": 10, "Seconds": 1,
                                    "TranspeencyTime": 2, "MainMenuCanvas": "Canvas/Home#CanvasGroup",
                                    "GarageCanvas": "Canvas/Garage#CanvasGroup"}]}]})";

// Fixture around one spinning stand. The pointer works through the Button's down and up actions,
// so the tests cover the scene's binding as well as RotateAround itself.
class Turntable : public ::testing::Test {
 protected:
  Turntable() {
    w.load(kShowroom);
    stand = &w.object("Stand").transform();
    home = w.object("Canvas/Home").getComponent<ui::CanvasGroup>();
    garage = w.object("Canvas/Garage").getComponent<ui::CanvasGroup>();
  }
  float yaw() const { return stand->localEulerAngles().y; }
  // Yaw turned over `frames` frames, counted the short way each frame so it may pass 360.
  float turnedOver(int frames) {
    // Summing per-frame differences keeps a full turn from reading as zero. At 4 s a turn the spin
    // makes 1.5 degrees a frame, far below the 180 where the short way round would become
    // ambiguous.
    float turned = 0.0f;
    for (int i = 0; i < frames; ++i) {
      const float before = yaw();
      w.step();
      turned += deltaAngle(before, yaw());
    }
    return turned;
  }
  // The comma joins the input and its step into one statement. This presses at kCentre and leaves
  // `at` alone, so a test that presses again after a drag must first put `at` back, or the next
  // dragBy jumps.
  void press() { mouse.pointerDown(kCentre), w.step(); }
  void dragBy(float dx) { at.x += dx, mouse.pointerMove(at), w.step(); }
  void lift() { mouse.pointerUp(at), w.step(); }

  static constexpr Vec2 kCentre{640.0f, 360.0f};
  // Must stay declared above `mouse`, whose initialiser takes the Input system from this world;
  // members are built in declaration order.
  TestWorld w;
  InputInjector mouse{w->system<Input>()};
  Vec2 at = kCentre;
  Transform* stand = nullptr;
  ui::CanvasGroup* home = nullptr;
  ui::CanvasGroup* garage = nullptr;
};

TEST_F(Turntable, SpinsOneTurnPerTweenDurationByItself) {
  // 60 frames are one second of a four-second turn, hence 90 degrees; 240 frames are the whole
  // turn.
  EXPECT_NEAR(turnedOver(60), 90.0f, 1.0f);
  EXPECT_NEAR(turnedOver(240), 360.0f, 1.0f);
}

TEST_F(Turntable, AHeldFingerStopsTheSpinAndTurnsTheCarAsItDrags) {
  // Lets the spin get under way first, so the stillness below is the press stopping it and not a
  // stand that had yet to start.
  w.step(30);
  press();
  EXPECT_NEAR(turnedOver(20), 0.0f, 1e-3f);
  const float before = yaw();
  for (int i = 0; i < 5; ++i) dragBy(20.0f);
  // 10 degrees per second per pixel, 20 pixels a frame, five frames of 1/60 s.
  EXPECT_NEAR(deltaAngle(before, yaw()), 5 * 20.0f * 10.0f / 60.0f, 0.05f);
}

TEST_F(Turntable, ReleaseGlidesOnTheWayOfTheSwipeThenTheSpinResumes) {
  press();
  dragBy(20.0f);
  dragBy(20.0f);
  lift();
  // Seconds is 1, so the glide lasts 60 frames. 58 stay just inside it, and the 5 below bring the
  // count to 63, past its end, before the plain spin is measured again.
  const float glide = turnedOver(58);
  EXPECT_GT(glide, 20.0f);  // on in the swipe's direction, well past the drag's own 6.7 degrees
  w.step(5);                // the glide's second is over
  EXPECT_NEAR(turnedOver(60), 90.0f, 1.0f);
  for (int i = 0; i < 2; ++i) dragBy(-20.0f);  // the mouse is up: no more turning by hand
  EXPECT_NEAR(turnedOver(60), 90.0f, 1.0f);
}

TEST_F(Turntable, AFlickGlidesAsIfItWere150Pixels) {
  float glides[2];
  for (int i = 0; i < 2; ++i) {
    // A new world for each swipe gives both the same starting yaw and no glide left over from the
    // other, so the length of the move is the only difference.
    TestWorld fresh;
    fresh.load(kShowroom);
    InputInjector finger(fresh->system<Input>());
    Transform& t = fresh.object("Stand").transform();
    finger.pointerDown(kCentre), fresh.step();
    finger.pointerMove(kCentre + Vec2(i == 0 ? 150.0f : 400.0f, 0.0f)), fresh.step();
    // Read after the drag's frame but before the lift, so the difference taken below holds the
    // glide alone and not the turn made by hand.
    const float released = t.localEulerAngles().y;
    finger.pointerUp(kCentre), fresh.step(30);
    glides[i] = deltaAngle(released, t.localEulerAngles().y);
  }
  EXPECT_GT(glides[0], 30.0f);
  EXPECT_NEAR(glides[1], glides[0], 1e-3f);
}

TEST_F(Turntable, PanelsFadeOutWithinTenFramesWhileHeldAndBackOnRelease) {
  press();
  // press() has already stepped once, so this is the ninth frame of the fade: 1 - 9 * 0.1 = 0.1.
  // The set two seconds would have taken 120 frames.
  w.step(8);
  EXPECT_NEAR(home->alpha, 0.1f, 1e-4f);  // a tenth a frame, however long the fade is set to last
  w.step();
  EXPECT_NEAR(home->alpha, 0.0f, 1e-4f);
  EXPECT_NEAR(garage->alpha, 0.0f, 1e-4f);
  // Holding on far beyond the fade's end must not carry alpha below zero. The check is exact here,
  // while the ones at the tenth frame allow for rounding in the repeated tenths.
  w.step(100);
  EXPECT_EQ(home->alpha, 0.0f);
  lift();
  w.step(10);
  EXPECT_NEAR(home->alpha, 1.0f, 1e-4f);
  EXPECT_NEAR(garage->alpha, 1.0f, 1e-4f);
}

// ---- Garage viewpoints ------------------------------------------------------------------

std::string viewpoint(int i) {
  // Spreads the viewpoints so that no two share a position or a heading. For i = 3 this gives
  // position (9, 1, 10) and rotation (10, 120, 0).
  const std::string n = std::to_string(i);
  return R"({"name": "V)" + n + R"(", "position": [)" + std::to_string(i * 3) + ", " + std::to_string(1 + i % 3) +
         R"(, 10], "rotation": [10, )" + std::to_string(i * 40) + R"(, 0]})";
}

// Builds the viewpoints and the camPos list in the same loop, so entry i of camPos is the object
// Vi. The separator goes before each item but the first, which keeps the JSON free of trailing
// commas.
std::string garageScene() {
  std::string points, refs;
  for (int i = 0; i < 8; ++i) {
    points += (i ? ", " : "") + viewpoint(i);
    refs += std::string(i ? ", " : "") + "\"Views/V" + std::to_string(i) + "\"";
  }
  // The mount starts inactive and the orbit disabled, so that a later change to either can only
  // come from the garage's calls.
  return R"({"objects": [
    {"name": "Views", "children": [)" + points + R"(]},
    {"name": "Mount", "active": false, "position": [0, 5, -5]},
    {"name": "Cam", "components": [{"type": "Camera"}, {"type": "DragMouseOrbit", "enabled": false, "target": "Views/V0"}]},
    {"name": "Garage", "components": [{"type": "SetCameraPosition", "camPos": [)" + refs + R"(],
      "cameraObj": "Cam", "animationPos": "Mount", "carViewObj": "Cam#DragMouseOrbit"}]}]})";
}

class GarageViewpoints : public ::testing::Test {
 protected:
  GarageViewpoints() {
    w.load(garageScene());
    garage = w->findObjectOfType<SetCameraPosition>();
    cam = &w.object("Cam");
  }
  GameObject& view(int i) { return w.object("Views/V" + std::to_string(i)); }
  // Adding a half rounds to the nearest frame; plain truncation could lose one when a product such
  // as 0.3 * 60 lands just under a whole number.
  void seconds(double s) { w.step(int(s * 60.0 + 0.5)); }

  TestWorld w;
  SetCameraPosition* garage = nullptr;
  GameObject* cam = nullptr;
};

TEST_F(GarageViewpoints, EachViewpointIsReachedEasedAndExactly) {
  struct Case {
    int i;
    float moveSeconds;
    bool attached;
  };
  // Viewpoints 0, 6 and 7 take the camera as their child, while 3 and 5 only place it. The moves
  // to 6 and 7 take half the time of the others.
  for (const Case c : {Case{0, 1.0f, true}, Case{3, 1.0f, false}, Case{5, 1.0f, false}, Case{6, 0.5f, true},
                       Case{7, 0.5f, true}}) {
    // An earlier case may have left the camera parented to its viewpoint. Detaching it and
    // resetting its pose starts every case from the same place.
    cam->setParent(nullptr);
    cam->transform().setPositionAndRotation(Vec3(0.0f, 0.0f, -20.0f), Quat(1, 0, 0, 0));
    const Vec3 from = cam->transform().position(), to = view(c.i).transform().position();
    garage->ChangePos(c.i);
    seconds(c.moveSeconds / 2);
    // The share of the straight path covered so far. A steady move would be at 0.5 at half time,
    // and a quadratic ease-out at 0.75, in the middle of the range allowed.
    const float share = glm::distance(from, cam->transform().position()) / glm::distance(from, to);
    EXPECT_GT(share, 0.6f) << c.i;  // eased out: well past half way at half time
    EXPECT_LT(share, 0.9f) << c.i;
    // The extra 0.05 s is three frames, enough to be past the end of the move, when the camera has
    // been attached or left free.
    seconds(c.moveSeconds / 2 + 0.05);
    EXPECT_EQ(cam->parent(), c.attached ? &view(c.i) : nullptr) << c.i;
    if (c.attached) {  // exactly on the viewpoint: no remainder of the move in its own frame
      EXPECT_EQ(cam->transform().localPosition(), Vec3(0.0f)) << c.i;
      EXPECT_EQ(cam->transform().localRotation(), Quat(1, 0, 0, 0)) << c.i;
    } else {
      EXPECT_EQ(cam->transform().position(), to) << c.i;
      EXPECT_LT(angleBetween(cam->transform().rotation(), view(c.i).transform().rotation()), 0.01f) << c.i;
    }
  }
}

TEST_F(GarageViewpoints, AnIndexOutsideTheEightLeavesTheCameraWhereItIs) {
  const Vec3 start = cam->transform().position();
  // Valid indexes run from 0 to 7, so 8 is the first one past the end. The wait of 1.2 s outlasts
  // the longest move in the cases above, so a move begun by mistake would show.
  for (int i : {8, -1, 100}) {
    garage->ChangePos(i);
    seconds(1.2);
    EXPECT_EQ(cam->transform().position(), start) << i;
    EXPECT_EQ(cam->parent(), nullptr) << i;
  }
}

TEST_F(GarageViewpoints, TheLastViewpointAskedForIsWhereTheCameraEnds) {
  garage->ChangePos(1);
  seconds(0.2);
  garage->ChangePos(7);  // quicker than the move it cuts short
  // Three times what the move to viewpoint 7 needs, so that anything left of the first move would
  // have time to drag the camera off again.
  seconds(1.5);
  EXPECT_EQ(cam->parent(), &view(7));
  EXPECT_EQ(cam->transform().localPosition(), Vec3(0.0f));
}

TEST_F(GarageViewpoints, TheAnimatedMountTakesTheCameraAndTheStaticViewGoesToViewpoint6) {
  GameObject& mount = *garage->animationPos;
  garage->ChangePos(2);
  // Stops in the middle of the move to viewpoint 2, so the mount has to take over a camera that is
  // still travelling.
  seconds(0.3);
  garage->SetCameraParentAnim();
  seconds(1.0);
  EXPECT_TRUE(mount.activeSelf());
  EXPECT_EQ(cam->parent(), &mount);
  EXPECT_EQ(cam->transform().localPosition(), Vec3(0.0f));  // the cut-short move no longer pulls it
  garage->SetCameraParentStatic();
  // Going static is a move to viewpoint 6, which takes 0.5 s; 0.6 s sees it finished and the
  // camera attached.
  seconds(0.6);
  EXPECT_FALSE(mount.activeSelf());
  EXPECT_EQ(cam->parent(), &view(6));
  EXPECT_EQ(cam->transform().localPosition(), Vec3(0.0f));
  garage->CarViewState(true);
  EXPECT_TRUE(cam->getComponent<DragMouseOrbit>()->enabled());
  garage->CarViewState(false);
  EXPECT_FALSE(cam->getComponent<DragMouseOrbit>()->enabled());
}

// ---- Menu drift -------------------------------------------------------------------------

class MenuDrift : public ::testing::Test {
 protected:
  MenuDrift() {
    // Each viewpoint lies on an axis of its own, so the coordinate that grows tells which leg is
    // pulling the camera.
    w.load(R"({"objects": [
      {"name": "D0", "position": [100, 0, 0]}, {"name": "D1", "position": [0, 100, 0]}, {"name": "D2", "position": [0, 0, 100]},
      {"name": "Cam", "components": [{"type": "Camera"}, {"type": "Camera_Animation", "cinematicPos": ["D0", "D1", "D2"]}]}]})");
    cam = &w.object("Cam");
  }
  Vec3 at() const { return cam->transform().position(); }

  TestWorld w;
  GameObject* cam = nullptr;
};

TEST_F(MenuDrift, SetsOffAtOnceThenTowardsTheNextViewpointEveryTwoSeconds) {
  w.step(31);
  EXPECT_NEAR(at().x, 100.0f * 0.5f / 10.0f, 0.5f);  // half a second into a ten-second leg to D0
  EXPECT_NEAR(at().y, 0.0f, 1e-3f);
  // 151 frames in all, about 2.5 s. The leg to D1 is half a second old, and the one to D2 is not
  // due before four seconds.
  w.step(120);  // a leg to D1 began two seconds after the first
  EXPECT_GT(at().y, 1.0f);
  cam->setActive(false);  // every leg under way ends where it was going; the newest, D1, last
  EXPECT_EQ(at(), w.object("D1").transform().position());
}

TEST_F(MenuDrift, ComingBackItWaitsASecondBeforeTheNextLeg) {
  w.step(60);
  cam->setActive(false);
  const Vec3 parked(-50.0f, 0.0f, 0.0f);  // put aside, away from the viewpoint it came to
  // Set while the object is inactive, after switching it off has finished the legs under way; done
  // earlier, that finish would overwrite it.
  cam->transform().setPosition(parked);
  cam->setActive(true);
  // 55 frames fall short of the one-second wait and the camera must not have moved at all. The 30
  // that follow reach 85, some 25 frames into the next leg.
  w.step(55);
  EXPECT_EQ(at(), parked);
  w.step(30);
  EXPECT_GT(glm::distance(at(), parked), 0.1f);
}

// ---- Zoom, swipe and orbit --------------------------------------------------------------

TEST(MenuZoom, ZoomingInHidesTheGarageSetAndZoomingOutBringsItBack) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Set"},
    {"name": "Menu", "components": [{"type": "MainMenuCameraControl", "Garageparent": "Set"}]}]})");
  auto& zoom = *w->findObjectOfType<MainMenuCameraControl>();
  GameObject& set = *zoom.Garageparent;
  // The call takes no direction: each one flips what the last left, and the first after loading
  // zooms in.
  zoom.ZoomInOut();
  EXPECT_FALSE(set.activeSelf());
  zoom.ZoomInOut();
  EXPECT_TRUE(set.activeSelf());
}

TEST(Swipe, TurnsTheObjectAboutTheVerticalByTheSwipe) {
  TestWorld w;
  w.load(R"({"objects": [{"name": "Car", "rotation": [0, 30, 0], "components": [{"type": "SwipeRotate"}]}]})");
  InputInjector finger(w->system<Input>());
  finger.touchBegin(0, {600, 300}), w.step();
  finger.touchMove(0, {700, 340}), w.step();  // 0.1 degree a pixel, sideways only
  w.step(5);                                   // held still: no more turning
  // 30 degrees from the scene plus 100 pixels at 0.1 give 40. The 40 pixels of upward or downward
  // travel must leave x at zero.
  EXPECT_NEAR(w.object("Car").transform().eulerAngles().y, 40.0f, 1e-3f);
  EXPECT_NEAR(w.object("Car").transform().eulerAngles().x, 0.0f, 1e-3f);
}

class Orbit : public ::testing::Test {
 protected:
  Orbit() {
    w.load(R"({"objects": [{"name": "Car"},
      {"name": "Cam", "rotation": [-10, 20, 0], "components": [{"type": "Camera"}, {"type": "DragMouseOrbit", "target": "Car"}]}]})");
    orbit = w->findObjectOfType<DragMouseOrbit>();
    // The first step lets the orbit start and take its angles from the camera's rotation, which
    // the tests then read.
    w.step();
  }
  TestWorld w;
  InputInjector finger{w->system<Input>()};
  DragMouseOrbit* orbit = nullptr;
};

TEST_F(Orbit, ASwipeSwingsTheViewAndTheSwingDiesAwayAfterTheLift) {
  EXPECT_NEAR(orbit->rotationXAxis, -10.0f, 1e-3f);  // read as tipped up, not as 350 degrees
  finger.touchBegin(0, {600, 300}), w.step();
  const float yaw = orbit->rotationYAxis;
  finger.touchMove(0, {700, 300}), w.step();
  EXPECT_NEAR(orbit->rotationYAxis - yaw, 100 * 20 * 2 * 0.002f, 1e-3f);  // 8 degrees this frame
  finger.touchEnd(0, {700, 300}), w.step();
  const float lifted = orbit->rotationYAxis;
  w.step(30);
  EXPECT_GT(orbit->rotationYAxis - lifted, 30.0f);  // it swings on ...
  // Ten seconds, ample for the swing's speed to decay to nearly nothing.
  w.step(600);
  EXPECT_LT(std::abs(orbit->velocityX), 1e-3f);    // ... and comes to rest
}

TEST_F(Orbit, SwitchedOnAgainItSwingsFromWhereTheCameraNowLooks) {
  orbit->setEnabled(false);
  // Turned while the orbit is off. Had it kept its old angles of -10 and 20, it would pull the
  // view back to them once enabled.
  orbit->transform().setEulerAngles(Vec3(15, 100, 0));  // the garage moved it meanwhile
  orbit->setEnabled(true);
  w.step(3);
  EXPECT_LT(angleBetween(orbit->transform().rotation(), eulerToQuat(Vec3(15, 100, 0))), 1e-3f);
}

TEST_F(Orbit, ThePitchNeverLeavesItsLimits) {
  struct Swipe {
    float fromY, toY, limit;
  };
  // The second swipe begins where the first ended, at -90, so it has to carry the pitch through
  // the whole range to reach 90.
  for (const Swipe s : {Swipe{700, 0, -90}, Swipe{0, 700, 90}}) {  // up tips the view up
    finger.touchBegin(0, {600, s.fromY}), w.step();
    finger.touchMove(0, {600, s.toY}), w.step();
    finger.touchEnd(0, {600, s.toY});
    // Looks at every frame of the two seconds after the lift, since a swing that overshot and came
    // back would pass a check made only at the end.
    for (int i = 0; i < 120; ++i) {
      w.step();
      ASSERT_LE(std::abs(orbit->rotationXAxis), 90.0f);
    }
    EXPECT_EQ(orbit->rotationXAxis, s.limit);
  }
}

// ---- The showroom the menu scene uses ---------------------------------------------------

// What the menu relies on: "Showroom" with the turntable "Stand" and the camera "MenuCamera",
// wired to the scene's panels through the instance.
TEST(ShowroomTemplate, TheMenuWiresItsPanelsToTheStandAndMovesTheMenuCamera) {
  TestWorld w{HS_CONTENT_DIR};
  w.load(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Home", "components": [{"type": "UiRect"}, {"type": "CanvasGroup"}]}]},
    {"template": "templates/menu/showroom.json",
     "set": {"Stand#RotateAround": {"MainMenuCanvas": "Canvas/Home#CanvasGroup"}}}]})");
  GameObject& showroom = w.object("Showroom");
  auto& stand = *w.object("Showroom/Stand").getComponent<RotateAround>();
  GameObject& camera = w.object("Showroom/MenuCamera");
  ASSERT_NE(camera.getComponent<Camera>(), nullptr);
  EXPECT_EQ(stand.MainMenuCanvas.get(), w.object("Canvas/Home").getComponent<ui::CanvasGroup>());
  EXPECT_EQ(w.object("Showroom/Stand").childCount(), 0);  // the garage puts the cars there

  const float yaw = stand.transform().localEulerAngles().y;
  // The template's spin speed is its own affair, so this asks only that the stand turns
  // noticeably, in either direction.
  w.step(60);
  EXPECT_GT(std::abs(deltaAngle(yaw, stand.transform().localEulerAngles().y)), 1.0f);
  stand.OnScreenTapped();
  w.step(10);
  EXPECT_EQ(stand.MainMenuCanvas->alpha, 0.0f);

  // The drift writes the same camera's position, so it has to be off before the garage moves the
  // camera, or the two would fight over it.
  camera.getComponent<Camera_Animation>()->setEnabled(false);
  auto& garage = *showroom.getComponent<SetCameraPosition>();
  // Stops the test here if the list is short, before camPos[0] is read below.
  ASSERT_EQ(garage.camPos.size(), 8u);
  garage.ChangePos(0);
  // 70 frames, ten more than the one-second move to viewpoint 0 needs.
  w.step(70);
  EXPECT_EQ(camera.parent(), garage.camPos[0].get());
  EXPECT_EQ(camera.transform().localPosition(), Vec3(0.0f));
  showroom.getComponent<MainMenuCameraControl>()->ZoomInOut();
  EXPECT_FALSE(w.object("Showroom/Stand").parent()->find("Set")->activeSelf());
}

}  // namespace
}  // namespace hs::test
