#pragma once
// The kinds of customisation list a car carries. Paint and texture share one list and one
// choice: paint entries 0..34 are colours, from 35 on textures.

#include <array>
#include <span>
#include <string_view>

namespace vantor::garage {

enum class modType {
  spoiler = 0,
  wheels = 1,
  neon = 2,
  camber = 3,
  paint = 4,
  roofscope = 5,
  windowstint = 6,
  suspension = 7,
  noplate = 8,
  decals = 9,
  texture = 10,
};

inline std::span<const std::string_view> enumNames(modType) {
  static constexpr std::array<std::string_view, 11> names{"spoiler",    "wheels",      "neon",   "camber",
                                                          "paint",      "roofscope",   "windowstint",
                                                          "suspension", "noplate",     "decals", "texture"};
  return names;
}

// Paint entries before this index are plain colours; from it on, textures.
inline constexpr int kPaintColours = 35;

}  // namespace vantor::garage
