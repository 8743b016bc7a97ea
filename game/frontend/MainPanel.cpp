/*
 * Names the fields of a menu panel entry and of a home-screen button entry for the reflector, and
 * gives the panel's delay a non-negative range.
 */
#include "game/frontend/MainPanel.h"

#include "engine/content/range.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace hs {

void MainPanel::reflect(Reflector& r) {
  r.field("canvas", canvas);
  r.field("panel", panel);
  r.field("delay", delay, Range::nonNegative(10.0));
  r.field("onShown", onShown);
  r.field("onHidden", onHidden);
}

void ButtonAnimUI::reflect(Reflector& r) {
  r.field("ButtonBg", ButtonBg);
  r.field("ButtonIcon", ButtonIcon);
  r.field("buttonActions", buttonActions);
}

}  // namespace hs
