#pragma once
// The slow-motion camera ride: raised by its event asset, a camera of its own takes over from
// the gameplay camera and travels through the path points while the game's time scale follows
// each point's curve. The point last reached picks the curve. When the path is done and the
// last point's curve has played out, normal time and the gameplay camera come back.

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/math/curve.h"
#include "engine/math/math.h"
#include "engine/tween/path.h"

#include <vector>

namespace hs {

class CinameticEvents_SO;

struct CameraPath {
  Ref<GameObject> pathPoint;  // one point of the camera's path
  Curve pathCarve;            // the game's time scale over seconds after the point is reached
  void reflect(Reflector& r);
};

class CinematicCamera : public Component {
  HS_COMPONENT(CinematicCamera)
 public:
  Ref<CinameticEvents_SO> cinameticEvents;
  Ref<GameObject> slomoCamera;          // the ride's own camera
  std::vector<CameraPath> cameraPaths;  // in the order the camera visits them
  std::vector<Vec3> CamerapathVect;     // the points' local positions, taken as the ride starts
  PathType pathType = PathType::Linear;
  PathMode pathMode = PathMode::Ignore;
  float CameraMoveTime = 0.0f;  // seconds along the whole path
  bool DoCinema = false;        // the ride is on
  float timeElapsed = 0.0f;     // seconds into the current point's curve
  int currentPath = 0;          // the point whose curve runs

  // Starts the ride.
  void SetUP();
  // Sends the camera along the stored points again.
  void DOCamerapath();

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void EndRide();

  Event<>::Token listening_ = 0;
  bool pathDone_ = false;
  float scaleSet_ = 1.0f;  // the time scale the ride last set, to tell it from a pause
};

}  // namespace hs
