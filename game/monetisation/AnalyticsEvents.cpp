/*
 * Builds the names under which analytics events are sent. Level events join a mode prefix, the
 * level number and a short suffix in one helper, while the button events are picked from fixed
 * strings. The functions keep no state, and the string_view results point at literals, so callers
 * may hold on to them.
 */
#include "game/monetisation/AnalyticsEvents.h"

#include <fmt/format.h>

namespace hs::analytics_events {

namespace {
// MegaRamp, level 7 and "RS" give "MR_L_7_RS". The number follows the prefix directly because each
// prefix ends in its own underscore.
std::string levelEvent(GameModeType mode, int levelNo, std::string_view what) {
  return fmt::format("{}{}_{}", LevelPrefix(mode), levelNo, what);
}
}  // namespace

std::string_view LevelPrefix(GameModeType mode) {
  switch (mode) {
    case GameModeType::Stunt: return "L_";
    case GameModeType::Angle: return "AD_L_";
    case GameModeType::MegaRamp: return "MR_L_";
    case GameModeType::Island: return "IG_L_";
  }
  return "L_";  // a mode number content made up: report it as a Stunt level
}

std::string LevelStarted(GameModeType mode, int levelNo) { return levelEvent(mode, levelNo, "S"); }
std::string LevelCompleted(GameModeType mode, int levelNo) { return levelEvent(mode, levelNo, "C"); }
std::string LevelFailed(GameModeType mode, int levelNo) { return levelEvent(mode, levelNo, "F"); }
std::string LevelRespawns(GameModeType mode, int levelNo) { return levelEvent(mode, levelNo, "RS"); }

std::optional<std::string_view> HomeChosen(PanelFlow panel) {
  switch (panel) {
    case PanelFlow::LevelFailed: return "L_F_H";
    case PanelFlow::LevelComplete: return "L_C_H";
    case PanelFlow::Pause: return "Pause_L_H";
    default: return std::nullopt;
  }
}

std::optional<std::string_view> RestartChosen(PanelFlow panel) {
  switch (panel) {
    case PanelFlow::LevelFailed: return "L_F_RP";
    case PanelFlow::LevelComplete: return "L_C_RP";
    case PanelFlow::Pause: return "Pause_L_RP";
    default: return std::nullopt;
  }
}

// Stunt, Angle and Island share one name, so this event alone does not tell those modes apart.
std::string_view NextLevelChosen(GameModeType mode) {
  return mode == GameModeType::MegaRamp ? "MR_L_n_Nxt" : "L_C_Nxt";
}

std::string GaragePanel(int selectedModeIndex, int levelNo) {
  return fmt::format("Mode_{}_Level_{}", selectedModeIndex, levelNo);
}

std::string CarUnlocked(std::string_view analyticName) { return fmt::format("Unlock_{}", analyticName); }

}  // namespace hs::analytics_events
