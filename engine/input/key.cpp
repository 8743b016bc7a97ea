/*
 * Supplies the names of the Key enumerators as a table indexed by the enum's value.
 */
#include "engine/input/key.h"

#include <iterator>

namespace hs {

namespace {
// A new key needs its name at the same place here as in the enum: Digit0 follows the 26 letters,
// so it is entry 26 in both.
constexpr std::string_view kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Up", "Down", "Left", "Right",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
    "PageDown", "Pause",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe",
    "Grave", "Comma", "Period", "Slash",
};
// Compares the counts alone, so keeping the order the same is up to whoever edits either list.
static_assert(std::size(kKeyNames) == kKeyCount, "one name per key, in enum order");
}  // namespace

std::span<const std::string_view> enumNames(Key) { return kKeyNames; }

}  // namespace hs
