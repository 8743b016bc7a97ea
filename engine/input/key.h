#pragma once
// The keyboard keys the game can ask about, named by their place on a US layout (scancodes),
// so that WASD-style controls stay put whatever the player's layout.

#include <span>
#include <string_view>

namespace hs {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Up, Down, Left, Right,
  Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown, Pause,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma,
  Period, Slash,
};
inline constexpr int kKeyCount = int(Key::Slash) + 1;  // Slash must stay the last key

// The enumerator names, so content can bind keys by name ("Left", "N", "Digit1").
std::span<const std::string_view> enumNames(Key);

}  // namespace hs
