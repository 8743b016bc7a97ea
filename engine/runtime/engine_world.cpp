#include "engine/runtime/engine_world.h"

#include "engine/audio/audio_system.h"
#include "engine/content/content_library.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/services/simulated_ad_display.h"
#include "engine/services/simulated_service_clock.h"
#include "engine/storage/saved_preferences.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace hs {

// The engine's part of the frame, phase by phase (engine/core/frame_phase.h). Where a system
// appears in two phases it does different work in each; within a phase, systems run in the
// order they are installed here, before any the game adds.
void installEngineSystems(World& world) {
  const WorldDescription& d = world.description();
  // No phase: asked for content, saves and the scene list by the other systems and the game.
  world.install<ContentLibrary>({}, d.contentRoot);
  world.install<storage::SavedPreferences>({Phase::EndOfFrame});

  world.install<Input>({Phase::Input});
  world.install<Application>({Phase::EarlyFrame});
  // The simulated services' answers due this frame reach the main thread in this frame.
  world.install<services::SimulatedServiceClock>({Phase::EarlyFrame});
  world.install<services::MainThreadDispatcher>({Phase::EarlyFrame});
  world.install<PhysicsWorld>({Phase::FixedStep});
  world.install<TweenSystem>({Phase::Update});
  world.install<AudioSystem>({Phase::Update, Phase::Audio});
  // Unseen frames are not drawn; the renderer still keeps the cameras the game asks about.
  Renderer& renderer = d.unseen ? world.install<Renderer>({}) : world.install<Renderer>({Phase::Render});
  renderer.setQuality(QualityLevel(std::clamp(d.quality, 0, 2)));
  // After the input, so the pointer routing sees this frame's presses; after the renderer,
  // which draws the UI's lists as its overlay.
  if (d.unseen) world.install<ui::UiSystem>({Phase::Input});
  else world.install<ui::UiSystem>({Phase::Input, Phase::UI});
  world.install<services::SimulatedAdDisplay>({Phase::Update});
}

std::unique_ptr<World> makeWorld(WorldDescription description) {
  auto world = std::make_unique<World>(std::move(description));
  installEngineSystems(*world);
  return world;
}

}  // namespace hs
