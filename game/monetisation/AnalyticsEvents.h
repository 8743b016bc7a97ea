#pragma once
// Every analytics event name the game sends, and how the built ones are put together. Numbers
// in names are plain decimals; the only parameter is the respawn count.

#include "game/state/GameStateEnums.h"

#include <optional>
#include <string>
#include <string_view>

namespace hs::analytics_events {

// Level events: a mode's prefix, the level number, then what happened.
std::string_view LevelPrefix(GameModeType mode);  // "L_", "AD_L_", "MR_L_", "IG_L_"
std::string LevelStarted(GameModeType mode, int levelNo);    // "<prefix><n>_S"
std::string LevelCompleted(GameModeType mode, int levelNo);  // "<prefix><n>_C", also a skip
std::string LevelFailed(GameModeType mode, int levelNo);     // "<prefix><n>_F"
std::string LevelRespawns(GameModeType mode, int levelNo);   // "<prefix><n>_RS", with kRespawnCount
inline constexpr std::string_view kRespawnCount = "count";

// The gameplay HUD's buttons. Home and restart are named after the panel they were pressed
// on (failure, completion or pause); none for any other panel.
std::optional<std::string_view> HomeChosen(PanelFlow panel);     // "L_F_H", "L_C_H", "Pause_L_H"
std::optional<std::string_view> RestartChosen(PanelFlow panel);  // "L_F_RP", "L_C_RP", "Pause_L_RP"
// The MegaRamp name carries a literal "n", not the level number.
std::string_view NextLevelChosen(GameModeType mode);            // "MR_L_n_Nxt" or "L_C_Nxt"
inline constexpr std::string_view kPauseResumed = "Pause_L_R";

// The main menu.
inline constexpr std::string_view kSessionStart = "SessionStart";
inline constexpr std::string_view kMainPanel = "P_MM";
inline constexpr std::string_view kLevelSelectionPanel = "P_LS";
inline constexpr std::string_view kSettingsPanel = "P_SeT";
std::string GaragePanel(int selectedModeIndex, int levelNo);  // "Mode_<m>_Level_<n>"

// The garage and the app.
std::string CarUnlocked(std::string_view analyticName);  // "Unlock_<name>"
inline constexpr std::string_view kDirectQuit = "DirectQuit";

}  // namespace hs::analytics_events
