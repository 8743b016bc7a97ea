/*
 * Ties the theme's fields to their content names and finds the theme under its one fixed path.
 */
#include "engine/ui/ui_theme.h"

#include "engine/content/content_library.h"
#include "engine/content/range.h"
#include "engine/content/reflect.h"

#include <filesystem>

namespace hs::ui {

HS_REGISTER_ASSET(UiTheme);

void ShapeStyle::reflect(Reflector& r) {
  r.field("cornerRadius", cornerRadius, Range::nonNegative());
  r.field("shadow", shadow, Range::nonNegative());
  r.field("shadowOffset", shadowOffset);
  r.field("shadowColor", shadowColor);
}

void FocusStyle::reflect(Reflector& r) {
  r.field("color", color);
  r.field("width", width, Range::nonNegative());
  // Has no range, unlike width: a negative padding is accepted and means inside the widget's
  // edges.
  r.field("padding", padding);
  r.field("cornerRadius", cornerRadius, Range::nonNegative());
}

void UiTheme::reflect(Reflector& r) {
  r.field("button", button);
  r.field("panel", panel);
  r.field("focus", focus);
  r.field("displayNumbers", displayNumbers);
}

const UiTheme* contentTheme(ContentLibrary& library) {
  // Checked before the load, so content without a theme gives null and asset() is asked only for
  // an existing file.
  if (!std::filesystem::exists(library.resolve(UiTheme::kContentPath))) return nullptr;
  return &library.asset<UiTheme>(UiTheme::kContentPath);
}

}  // namespace hs::ui
