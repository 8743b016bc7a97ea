#pragma once
// The world's preference store ("preferences.json" in the data folder), opened on first use
// and saved at the end of every frame in which it changed. Installed with the world.

#include "engine/core/world.h"
#include "engine/storage/preferences.h"

#include <memory>

namespace hs::storage {

class SavedPreferences final : public WorldSystem {
 public:
  explicit SavedPreferences(World& world) : world_(world) {}
  PreferenceStore& store();
  void run(World& world, Phase phase) override;  // EndOfFrame

 private:
  World& world_;
  std::unique_ptr<PreferenceStore> store_;
};

// The world's preference store.
inline PreferenceStore& preferences(World& world) { return world.system<SavedPreferences>().store(); }

}  // namespace hs::storage
