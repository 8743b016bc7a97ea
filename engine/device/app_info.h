#pragma once
// What the build says the app is: its product name ("Hoverstunt") and version ("0.1.0"),
// both taken from the project declaration when the engine is built.

#include <string_view>

namespace hs::device {

std::string_view productName();
std::string_view appVersion();

}  // namespace hs::device
