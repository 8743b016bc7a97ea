#pragma once
// The enumerations the scenes exchange through GlobalManager. The numbers are fixed: other
// code stores and compares them, and content may give either the number or the name.

#include <array>
#include <span>
#include <string_view>

namespace hs {

enum class ActiveScene { Splash = 0, MainMenu = 1, GamePlay = 2 };  // also the scene indices
enum class QualitySetting { Low = 0, Medium = 1, High = 2 };         // also the engine quality level
enum class GameModeType { Stunt = 0, Angle = 1, MegaRamp = 2, Island = 3 };
enum class PanelFlow { Nil = 0, Pause = 1, LevelComplete = 2, LevelFailed = 3, LevelSelection = 4, Settings = 5, Home = 6 };
enum class ButtonFlow { HomeBtn = 0, NextBtn = 1, RestartBtn = 2 };

namespace detail {
inline constexpr std::array<std::string_view, 3> kActiveSceneNames{"Splash", "MainMenu", "GamePlay"};
inline constexpr std::array<std::string_view, 3> kQualitySettingNames{"Low", "Medium", "High"};
inline constexpr std::array<std::string_view, 4> kGameModeTypeNames{"Stunt", "Angle", "MegaRamp", "Island"};
inline constexpr std::array<std::string_view, 7> kPanelFlowNames{
    "Nil", "Pause", "LevelComplete", "LevelFailed", "LevelSelection", "Settings", "Home"};
inline constexpr std::array<std::string_view, 3> kButtonFlowNames{"HomeBtn", "NextBtn", "RestartBtn"};
}  // namespace detail

inline std::span<const std::string_view> enumNames(ActiveScene) { return detail::kActiveSceneNames; }
inline std::span<const std::string_view> enumNames(QualitySetting) { return detail::kQualitySettingNames; }
inline std::span<const std::string_view> enumNames(GameModeType) { return detail::kGameModeTypeNames; }
inline std::span<const std::string_view> enumNames(PanelFlow) { return detail::kPanelFlowNames; }
inline std::span<const std::string_view> enumNames(ButtonFlow) { return detail::kButtonFlowNames; }

}  // namespace hs
