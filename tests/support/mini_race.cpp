/*
 * Writes the test race as one JSON scene, with the caller's extra fields spliced into the race
 * component. Objects find each other by path from the root, such as HUD/WrongWay, and a component
 * on one by a # and its type, such as HUD/Fade#Image. Those paths repeat the names in the nested
 * children lists, so renaming or moving an object means changing the references to it as well. The
 * wrong-way alert starts inactive and the fade starts with alpha 0, so a test that later finds
 * either one showing knows it came on during the run.
 */
#include "support/mini_race.h"

namespace hs::test {

// Tests also look objects up by these paths, for instance Race/N3 as a respawn point, so the names
// are part of what this function promises. The fields given must be JSON members without a comma
// at either end, since they are pasted in as they are.
std::string miniRace(const std::string& raceFields) {
  // The comma is added here because the fields follow the last member of the race component:
  // "winFactor": "FinishingFirst" becomes , "winFactor": "FinishingFirst" after DynamicsParent.
  // With no fields nothing is added, as a comma left alone before the closing brace would be
  // invalid JSON.
  const std::string extra = raceFields.empty() ? "" : ", " + raceFields;
  // Heights fit a road surface at y = 0: the ground box is 1 high and centred at -0.5, and the
  // crate, 1.5 high, rests on it at 0.75. The ground runs from z = -50 to 550, and the node
  // triggers are as wide as it is, 30, so a car cannot pass beside one while on the road. The
  // revive volume spans y = -50 to -30 and reaches past the ground on each side, to catch a car
  // that falls off. RacePaths lists the nodes in the order of their index values. A parenthesis
  // followed by a double quote would end the raw string early.
  return R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager", "globalManager": "@state/global-manager.json",
      "UI": "HUD#GP_UIManager", "positionmanager": "PositionManager#PositionManager",
      "_camera_Parent": "Rig#CarCameraScript", "_camera": "Rig/Cam#Camera"}]},
    {"name": "Rig", "components": [{"type": "CarCameraScript", "Camk": "Rig/Cam#Camera"}],
     "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]},
    {"name": "PositionManager", "components": [{"type": "PositionManager"}]},
    {"name": "HUD", "components": [{"type": "GP_UIManager", "GlblManger": "@state/global-manager.json",
      "GamePlay": "HUD/GamePlay", "ActualGamePlayPanel": "HUD/GamePlay/Controls", "TimerPanel": "HUD/GamePlay/Timer",
      "Min": "HUD/GamePlay/Timer/Min#Text", "Sec": "HUD/GamePlay/Timer/Sec#Text",
      "Nos_Filler": "HUD/GamePlay/Controls/Nitro#Image", "Nos_Filler2": "HUD/GamePlay/Controls/Nitro2#Image",
      "Nos_btn": "HUD/GamePlay/Controls/Nitro#Button", "Nos2_btn": "HUD/GamePlay/Controls/Nitro2#Button",
      "AngleJumpPanel": "HUD/AngleJump", "DistanceValue": "HUD/AngleJump/Distance#Text",
      "HeightValue": "HUD/AngleJump/Height#Text", "DistanceFill": "HUD/AngleJump/Bar#Image",
      "StuntComplete": "HUD/StuntComplete", "Stunt_Fail": "HUD/Stunt_Fail", "Stunt_RevivePanel": "HUD/Revive",
      "wrongWay": "HUD/WrongWay", "FadeImage": "HUD/Fade#Image"}],
     "children": [
      {"name": "GamePlay", "children": [
        {"name": "Timer", "active": false, "children": [
          {"name": "Min", "components": [{"type": "Text"}]}, {"name": "Sec", "components": [{"type": "Text"}]}]},
        {"name": "Controls", "children": [
          {"name": "Nitro", "components": [{"type": "Image", "imageType": "Filled"}, {"type": "Button"}]},
          {"name": "Nitro2", "components": [{"type": "Image", "imageType": "Filled"}, {"type": "Button"}]}]}]},
      {"name": "AngleJump", "active": false, "children": [
        {"name": "Distance", "components": [{"type": "Text"}]}, {"name": "Height", "components": [{"type": "Text"}]},
        {"name": "Bar", "components": [{"type": "Image", "imageType": "Filled"}]}]},
      {"name": "StuntComplete", "active": false}, {"name": "Stunt_Fail", "active": false},
      {"name": "Revive", "active": false}, {"name": "WrongWay", "active": false},
      {"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 0]}]}]},
    {"name": "Ground", "position": [0, -0.5, 250], "components": [{"type": "BoxCollider", "size": [30, 1, 600]}]},
    {"name": "Car", "template": "templates/cars/hover-car.json", "position": [0, 1.5, 0]},
    {"name": "Race", "components": [{"type": "RaceManager_ZR", "SpawnPoints": ["Race/Spawn"], "EndWall": "Race/EndWall",
        "RacePaths": [{"nodes": ["Race/N0", "Race/N1", "Race/N2", "Race/N3", "Race/N4"]}],
        "PhysicalPropsParent": "Race/Props", "DynamicsParent": "Race/Dynamics")" + extra + R"(}],
     "children": [
      {"name": "Spawn", "position": [0, 1.5, 5]},
      {"name": "N0", "tag": "Node", "position": [0, 1.5, 40], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [30, 20, 4]}, {"type": "Node", "index": 0}]},
      {"name": "N1", "tag": "Node", "position": [0, 1.5, 80], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [30, 20, 4]},
        {"type": "CheckPointNode", "index": 1, "Check_P_Indicator": "Race/N1/Marker"}],
       "children": [{"name": "Marker"}]},
      {"name": "N2", "tag": "Node", "position": [0, 1.5, 120], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [30, 20, 4]}, {"type": "Node", "index": 2, "NotForRespawn": true}]},
      {"name": "N3", "tag": "Node", "position": [0, 1.5, 160], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [30, 20, 4]}, {"type": "Node", "index": 3}]},
      {"name": "N4", "tag": "Node", "position": [0, 1.5, 200], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [30, 20, 4]}, {"type": "Node", "index": 4}]},
      {"name": "Finish", "tag": "Finish", "position": [0, 0, 230],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [30, 20, 4]}],
       "children": [{"name": "Gate"}, {"name": "EffectA", "active": false}, {"name": "EffectB", "active": false},
                    {"name": "Line"},
                    {"name": "Shot", "active": false, "components": [{"type": "FinishLine", "Particles": "Race/Finish/Shot/Sparkle",
                      "Cam": "Race/Finish/Shot/Cam"}], "children": [{"name": "Sparkle", "active": false}, {"name": "Cam", "position": [20, 5, 0]}]}]},
      {"name": "EndWall", "tag": "Wall", "position": [0, 3, 300], "components": [{"type": "BoxCollider", "size": [30, 6, 2]}]},
      {"name": "Coin", "tag": "Pickup", "position": [0, 1.5, 60],
       "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1.5}, {"type": "HitObject", "Hit_SFX": "sounds/coin.wav"}]},
      {"name": "RespawnZone", "tag": "Respawn", "position": [0, 1.5, 100],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [30, 20, 4]}]},
      {"name": "ReviveZone", "tag": "Revive", "position": [0, -40, 250],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [400, 20, 800]}]},
      {"name": "Props", "children": [{"name": "Crate", "tag": "Props", "position": [10, 0.75, 100],
        "components": [{"type": "BoxCollider", "size": [1.5, 1.5, 1.5]}, {"type": "HitObject", "Hit_SFX": "sounds/crate.wav"}]}]},
      {"name": "Dynamics"}]}
  ]})";
}

}  // namespace hs::test
