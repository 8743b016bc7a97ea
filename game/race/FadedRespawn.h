#pragma once
// Putting the player's car back behind a short fade to black: the screen goes black over
// 0.2 s, 0.3 s later the car is moved (`reposition`), 0.4 s after that the screen clears over
// 0.4 s and `done` runs. Waits are in game time, so a pause holds the fade where it is.

#include "engine/sequence/sequence.h"

#include <functional>

namespace hs {

class GameObject;
class World;
namespace ui { class Image; }

Sequence fadedRespawn(World& world, ui::Image* fade, std::function<void()> reposition, std::function<void()> done);

// Stops the car where `point` stands and turns it the way the point faces; the car keeps its spin.
void placeCarAt(GameObject& car, const GameObject& point);

}  // namespace hs
