#pragma once
// What a player sees of the UI right now: the visible buttons and labels with their screen
// rectangles, for scripted runs and bug reports. Visible means placed by the layout under an
// active canvas, active and enabled, drawn with alpha above 0, and at least partly on the
// screen and inside the scroll views that hold it.

#include "engine/ui/ui_geometry.h"

#include <string>
#include <vector>

namespace hs {
class World;
}

namespace hs::ui {

class Button;

struct VisibleButton {
  const Button* button = nullptr;
  std::string name;        // the object's name
  std::string path;        // the object's path, "HUD/Panel/Next"
  std::string label;       // the plain text of the first label on or under it; empty when none
  Rect screenRect;         // the visible part, in screen pixels (y down)
  bool interactable = false;
  bool reachable = false;  // a press at the centre of screenRect reaches this button
};

struct VisibleText {
  std::string path;
  std::string text;  // as shown: markup removed
  Rect screenRect;   // the visible part of the label's box, in screen pixels (y down)
};

struct VisibleUi {
  std::vector<VisibleButton> buttons;  // in drawing order, bottom first
  std::vector<VisibleText> texts;
};

// Lays the canvases out first, so the answer is current between frames and in headless runs.
VisibleUi visibleUi(World& world);

}  // namespace hs::ui
