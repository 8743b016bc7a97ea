#pragma once
// Sequences and scheduled calls log what they threw instead of letting it end the game.

#include <exception>
#include <string>

namespace hs {

std::string exceptionText(const std::exception_ptr& error);

}  // namespace hs
