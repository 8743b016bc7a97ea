#pragma once
// Fades of UI graphics through the world's tweens: only the alpha moves, the colour stays, and
// the tween dies with the graphic.

#include "engine/tween/tween.h"

namespace hs {
class World;
namespace ui {
class Graphic;
}

void setAlpha(ui::Graphic& graphic, float alpha);
Tween& fadeAlpha(World& world, ui::Graphic& graphic, float alpha, float duration);

}  // namespace hs
