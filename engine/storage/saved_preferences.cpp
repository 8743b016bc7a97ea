/*
 * Opens the preference store on the first store() call; run saves it only if it is open and dirty.
 */
#include "engine/storage/saved_preferences.h"

namespace hs::storage {

PreferenceStore& SavedPreferences::store() {
  if (!store_) store_ = std::make_unique<PreferenceStore>(world_.dataFolder() / "preferences.json");
  return *store_;
}

void SavedPreferences::run(World&, Phase) {
  if (store_ && store_->dirty()) store_->save();
}

}  // namespace hs::storage
