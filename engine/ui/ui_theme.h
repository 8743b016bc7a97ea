#pragma once
// The look every screen shares, as content ("ui/theme.json"): rounded corners and soft
// shadows for buttons and panels, the keyboard focus highlight, and whether numbers draw in
// the display face. Images take the theme's shape for their role unless they set their own;
// without the file the UI draws plain, square and shadowless.

#include "engine/core/data_asset.h"
#include "engine/math/color.h"
#include "engine/ui/ui_geometry.h"

#include <string_view>

namespace hs {
class ContentLibrary;
}

namespace hs::ui {

struct ShapeStyle {
  float cornerRadius = 0.0f;                // canvas units
  float shadow = 0.0f;                      // canvas units the shadow spreads past the edges; 0: none
  Vec2 shadowOffset{0.0f, -4.0f};           // canvas units, y up: below the element
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};  // at its darkest, under the element

  void reflect(Reflector& r);
};

struct FocusStyle {
  Color color{1.0f, 0.82f, 0.2f, 1.0f};
  float width = 4.0f;         // screen pixels at 720 lines, scaled with the screen's height
  float padding = 5.0f;       // screen pixels at 720 lines outside the widget's edges
  float cornerRadius = 10.0f;  // screen pixels at 720 lines

  void reflect(Reflector& r);
};

class UiTheme final : public DataAsset {
  HS_DATA_ASSET(UiTheme)
 public:
  static constexpr std::string_view kContentPath = "ui/theme.json";

  ShapeStyle button;  // every button's graphic
  ShapeStyle panel;   // images marked as panels
  FocusStyle focus;
  bool displayNumbers = false;  // labels that are only a number (a time, a score) use the display face

  void reflect(Reflector& r) override;
};

// The content's theme; null when the content has none.
const UiTheme* contentTheme(ContentLibrary& library);

}  // namespace hs::ui
