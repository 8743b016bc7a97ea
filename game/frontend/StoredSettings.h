#pragma once
// The player's settings as the whole game applies them, read from the preference store:
// the music and effects volumes, the master sound switch, the graphics option (the render
// quality), the resolution option (the render scale) and the control option (the steering
// scheme). The app applies them once before
// the first frame; the settings panel applies each change as it is made.

#include "game/driving/PlayerInput.h"
#include "game/state/GameStateEnums.h"

#include <optional>

namespace hs {

class World;

namespace settings {

// The control row's options, in the order the panel shows them.
inline constexpr ControllerType kSteeringOptions[] = {ControllerType::Auto, ControllerType::Manual};
inline constexpr int kSteeringOptionCount = 2;
inline constexpr int kGraphicsOptionCount = 3;  // Low, Medium, High
inline constexpr int kResolutionOptionCount = 2;  // automatic, full

// Writes the first-run values together when "Sfx" is absent: effects 1.0, music 0.35,
// control option 1, and the graphics option of the quality the device runs at now, so
// opening the settings never changes how the game looks.
void writeFirstRunSettings(World& world);

// Everything stored, applied to this world: volumes, master volume, quality when the player
// chose one, the resolution option (automatic when absent). Other absent keys keep what the
// world has.
void applyStoredSettings(World& world);

// What the music and effects groups play at (0..1).
void applyVolumes(World& world, float music, float effects);
// The master switch: 1 or 0 on the master volume.
void applySoundOn(World& world, bool on);
// Graphics option 0..2 becomes the render quality and the game's quality class.
void applyGraphics(World& world, int option);
// Resolution option 0 lets the render scale follow the frame time, 1 draws at the window's size.
void applyResolution(World& world, int option);
// The steering scheme of a control option; the player's input of a running level takes it.
ControllerType steeringFor(int option);
void applySteering(World& world, int option);
// The scheme the player chose, for an input that starts: none when nothing is stored.
std::optional<ControllerType> storedSteering(World& world);

}  // namespace settings
}  // namespace hs
