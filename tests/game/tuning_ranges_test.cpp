// Tuning values the game cannot drive with are refused when the content is read, naming the
// field, instead of turning the car's position to NaN a few frames later.

#include "engine/content/reflect.h"
#include "support/test_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hs::test {
namespace {

using ::testing::HasSubstr;

TEST(TuningRanges, ValuesOutOfRangeAreContentFaultsNamingTheField) {
  struct Case { const char* component; const char* field; };
  const Case cases[] = {
      {R"({"type": "RigidBody", "mass": 1e38})", "RigidBody.mass"},
      {R"({"type": "RigidBody", "mass": 0})", "RigidBody.mass"},
      {R"({"type": "RigidBody", "drag": -1})", "RigidBody.drag"},
      {R"({"type": "BoxCollider", "size": [2, -1, 4]})", "BoxCollider.size"},
      {R"({"type": "CarController_ZR", "driveForce": 1e38})", "CarController_ZR.driveForce"},
      {R"({"type": "CarController_ZR", "hoverHeight": -1})", "CarController_ZR.hoverHeight"},
      {R"({"type": "CarController_ZR", "MaximumSpeed": 0})", "CarController_ZR.MaximumSpeed"},
      {R"({"type": "CarController_ZR", "GearThresholds": [0, 30, 1e30]})", "CarController_ZR.GearThresholds"},
      {R"({"type": "PlayerInput", "_controllerType": 9})", "PlayerInput._controllerType"},
      {R"({"type": "CommercialBreak", "AdBreakTime": 0})", "CommercialBreak.AdBreakTime"},
  };
  for (const Case& c : cases) {
    TestWorld w{HS_CONTENT_DIR};
    try {
      w.load(std::string(R"({"objects": [{"name": "Car", "components": [)") + c.component + "]}]}");
      ADD_FAILURE() << c.component << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.field)) << c.component;
    }
  }
}

}  // namespace
}  // namespace hs::test
