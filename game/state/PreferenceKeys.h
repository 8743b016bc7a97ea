#pragma once
// Every key the game keeps in the preference store, with its type and the value read when it
// is absent. Reach a key only through these, so that a key's name, type and default live in
// one place.

#include "engine/storage/preferences.h"

#include <string_view>
#include <type_traits>

namespace hs {

// Every key the game uses holds an int or a float.
template <class T> struct PreferenceKey {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>);
  std::string_view name;
  T fallback;  // read when the key is absent

  T read(const storage::PreferenceStore& store) const { return read(store, fallback); }
  // For the few readers that assume another value for an absent key.
  T read(const storage::PreferenceStore& store, T absent) const {
    if constexpr (std::is_same_v<T, int>) return store.getInt(name, absent);
    else return store.getFloat(name, absent);
  }
  void write(storage::PreferenceStore& store, T value) const {
    if constexpr (std::is_same_v<T, int>) store.setInt(name, value);
    else store.setFloat(name, value);
  }
  bool exists(const storage::PreferenceStore& store) const { return store.hasKey(name); }
  void remove(storage::PreferenceStore& store) const { store.deleteKey(name); }
};

namespace prefs {

// 1 = ads removed. Its absence marks the first run of the app; the ad manager creates it with 0.
inline constexpr PreferenceKey<int> RemoveAds{"RemoveAds", 0};
// 1 once an earlier run of the app has ended (set when the app quits).
inline constexpr PreferenceKey<int> SecondSessionAD{"SecondSessionAD", 0};
// Effects volume 0..1. Car effects read 1.0 when absent, the button sound 0.0.
inline constexpr PreferenceKey<float> Sfx{"Sfx", 1.0f};
// Volume of the settings panel's music source; 0.35 from the first-run settings.
inline constexpr PreferenceKey<float> Music{"Music", 0.0f};
// The chosen graphics option: shown, not applied.
inline constexpr PreferenceKey<int> Graphics{"Graphics", 1};
// The resolution option: 0 the 3D picture's resolution follows the frame time, 1 always the
// window's. Automatic when absent: a weak machine keeps its frame rate from the first run.
inline constexpr PreferenceKey<int> Resolution{"Resolution", 0};
// The control option shown at set-up.
inline constexpr PreferenceKey<int> Controls{"Controls", 1};
// The chase camera's chosen view; written with 0 when absent.
inline constexpr PreferenceKey<int> camType{"camType", 0};
// 1 once the double-coins pop-up was shown in this run (0 again at every launch).
inline constexpr PreferenceKey<int> StuntComplete_2X_Popup{"StuntComplete_2X_Popup", 0};
// 1 once gameplay has been entered.
inline constexpr PreferenceKey<int> Tutorial{"Tutorial", 0};
// Progress of older builds; moved into a level file on first use and deleted.
inline constexpr PreferenceKey<int> LevelUnlocked{"LevelUnlocked", 1};
// 1 after a finish that opened no level.
inline constexpr PreferenceKey<int> Gamecompleted{"Gamecompleted", 0};
// Master sound on (1) or off (0).
inline constexpr PreferenceKey<int> GameSound{"GameSound", 1};
// The ID of the car a rewarded video paid for; its next purchase is free. 0 for none.
inline constexpr PreferenceKey<int> PurchaseCar_Rewarded{"PurchaseCar_Rewarded", 0};

// What the settings panel writes together the first time it opens (when "Sfx" is absent).
inline constexpr float kFirstRunSfx = 1.0f;
inline constexpr float kFirstRunMusic = 0.35f;
inline constexpr int kFirstRunGraphics = 1;
inline constexpr int kFirstRunControls = 1;

}  // namespace prefs
}  // namespace hs
