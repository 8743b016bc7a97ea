#pragma once
// The frame, in order. World::frame runs these phases one after the other; in each, the
// components that override the phase's hook run first (in creation order), then the systems
// installed in it (in install order). engine/runtime/engine_world.cpp installs the engine's
// systems: read it beside this list to see the whole frame.
//
//   Input       systems only: events handed over from other threads, the input state, and
//               the UI's pointer routing (clicks fire here)
//   EarlyFrame  start() of components that became active since the last frame
//   FixedStep   0..n times: fixedUpdate(), then the physics step and its contact callbacks
//   Update      update(), then sequences and scheduled calls, then systems (tweens, ad
//               overlays, audio clocks, the game's own systems)
//   LateFrame   lateUpdate(): cameras follow what moved this frame
//   Cameras     systems that settle what is seen after every late update
//   Render      the 3D frame and its overlays
//   UI          UI layout and draw lists
//   Audio       device voices follow their sources and the listener
//   EndOfFrame  end-of-frame sequences, deferred destroys, scene switches, then systems
//               (the preference store's save)

#include <array>
#include <cstdint>
#include <string_view>

namespace hs {

enum class Phase : std::uint8_t {
  Input,
  EarlyFrame,
  FixedStep,
  Update,
  LateFrame,
  Cameras,
  Render,
  UI,
  Audio,
  EndOfFrame,
};

inline constexpr int kPhaseCount = int(Phase::EndOfFrame) + 1;

std::string_view phaseName(Phase phase);

}  // namespace hs
