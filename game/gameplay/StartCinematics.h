#pragma once
// The Angle mode's opening: pitches the launch ramp to the level's angle and shows it on the
// ramp and the HUD, then plays a few camera shots between fades to black (the first level
// has its own, longer set) and starts play after the last. Each shot is a scene object whose
// camera move calls PathReached() when it ends.

#include "engine/core/component.h"

#include <functional>
#include <vector>

namespace hs {

namespace ui { class Text; }
class Camera;
class GameManager;

// One shot: its scene object (shown while it plays, carrying the camera move), the mount the
// shot camera rides on, and the camera's field of view for it.
struct CineScene {
  Ref<GameObject> Scene;
  Ref<GameObject> CamParent;
  float FOV = 60.0f;  // degrees

  void reflect(Reflector& r);
};

class StartCinematics : public Component {
  HS_COMPONENT(StartCinematics)
 public:
  static constexpr int kBaseAngle = 15;     // degrees, plus kAnglePerLevel for each level
  static constexpr int kAnglePerLevel = 5;
  static constexpr float kFadeInSeconds = 0.5f;
  static constexpr float kFadeOutSeconds = 0.4f;
  static constexpr float kHoldBlackSeconds = 0.25f;

  // The ramp's pitch for a level: 20 degrees on level 1, 65 on level 10.
  static int rampAngle(int levelNo) { return levelNo * kAnglePerLevel + kBaseAngle; }

  Ref<Camera> Cam;                         // the shot camera
  std::vector<CineScene> Scenes;           // level 1's shots
  std::vector<CineScene> After1LevelScene; // every later level's
  std::vector<CineScene> _scenes;          // the list playing
  int index = 0;                           // the next shot
  Ref<GameObject> AngularRamp;             // the launch ramp, pitched about its x axis
  Ref<ui::Text> AngleText;                 // on the ramp
  Ref<ui::Text> AngleTextUI;
  Ref<ui::Text> LevelNoUI;                 // "Level 3"
  Ref<GameManager> GM;

  // A shot's camera move has ended: fade to black, hold, and go on to the next shot.
  void PathReached();
  void StartScene();
  void NextCineScene();
  void DelayInNextCine();

  void reflect(Reflector& r) override;
  void start() override;

 private:
  void fadeTo(float alpha, float seconds, std::function<void()> then = {});
};

}  // namespace hs
