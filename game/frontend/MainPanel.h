#pragma once
// The entries the main menu is built from: a panel of the stack (its place in the list is its
// index) and a home-screen button with the actions it runs.

#include "engine/content/action_list.h"
#include "engine/content/reflect.h"
#include "engine/core/object.h"

namespace hs {

namespace ui {
class Canvas;
class Image;
}  // namespace ui

struct MainPanel {
  Ref<ui::Canvas> canvas;  // switched on while the panel is on top
  Ref<GameObject> panel;
  float delay = 0.0f;      // seconds of game time before the panel is shown
  // Run as the stack shows or hides the panel, so content can stage the 3D view around it
  // (the garage's camera) whichever way the panel was opened or closed.
  ActionList onShown;
  ActionList onHidden;

  void reflect(Reflector& r);
};

struct ButtonAnimUI {
  Ref<ui::Image> ButtonBg;
  Ref<ui::Image> ButtonIcon;
  ActionList buttonActions;  // what the button does, run by SMainMenuManager::PlayAnim

  void reflect(Reflector& r);
};

}  // namespace hs
