#pragma once
// Numbers as the game shows them, in one fixed culture whatever the machine's locale: a dot
// for decimals and, for the "N" formats, commas between thousands.

#include <string>
#include <string_view>

namespace hs::ui {

// format is "F<d>" (fixed, d decimals: "F1" 12345.678 -> "12345.7") or "N<d>" (the same
// with thousands separators: "N0" -> "12,346"), d from 0 to 9; a bare "F" or "N" means 2.
// Throws std::invalid_argument for any other format.
std::string formatNumber(double value, std::string_view format);

}  // namespace hs::ui
