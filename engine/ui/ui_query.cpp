/*
 * Takes a fresh layout and keeps the graphics that are enabled and not fully transparent. Texts
 * are reported straight from that list, while buttons are found by climbing from each drawn
 * graphic through its parents. A second pass over the buttons then fills in the visible part, the
 * label and whether a press gets through.
 */
#include "engine/ui/ui_query.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <optional>

namespace hs::ui {
namespace {

// Climbs the parents from object, counting the object itself, so a label on the button's own
// object matches too.
bool isAtOrBelow(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// The part of an element a player can see: on the screen and inside its scroll views.
std::optional<Rect> visiblePart(const GameObject& object, Vec2 screen) {
  const UiRect* r = object.getComponent<UiRect>();
  if (!r || !r->isLaidOut()) return std::nullopt;
  const Rect part = intersect(intersect(r->screenRect(), r->screenClip()), Rect{Vec2(0.0f), screen});
  // Boxes that miss each other or only share an edge intersect with zero width or height, and
  // count as not visible.
  if (part.size().x <= 0.0f || part.size().y <= 0.0f) return std::nullopt;
  return part;
}

std::string shownText(const Text& t) {
  if (!t.richText) return t.text;
  std::string plain;
  for (const TextSpan& span : parseRichText(t.text, false)) plain += span.text;
  return plain;
}

}  // namespace

VisibleUi visibleUi(World& world) {
  VisibleUi out;
  if (!world.hasSystem<UiSystem>()) return out;  // nothing has ever put a canvas up
  UiSystem& ui = world.system<UiSystem>();
  ui.layout();
  const Vec2 screen = ui.screenSize();

  std::vector<const Graphic*> drawn;
  for (const Ref<Graphic>& g : ui.laidOutGraphics())
    if (g && g->isActiveAndEnabled() && g->color.a * g->tint.a > 0.0f) drawn.push_back(g.get());

  std::vector<const Button*> buttons;  // every button a drawn graphic is part of, first seen first
  for (const Graphic* g : drawn) {
    if (const auto* text = dynamic_cast<const Text*>(g)) {
      std::string shown = shownText(*text);
      if (auto part = visiblePart(g->gameObject(), screen); part && !shown.empty())
        out.texts.push_back({g->gameObject().path(), std::move(shown), *part});
    }
    // A button with a background and a label is met once for each; the search in the list keeps it
    // single, at the place of its first drawn graphic.
    for (const GameObject* o = &g->gameObject(); o; o = o->parent())
      for (const Button* b : o->getComponents<Button>())
        if (b->isActiveAndEnabled() && std::find(buttons.begin(), buttons.end(), b) == buttons.end()) buttons.push_back(b);
  }

  for (const Button* b : buttons) {
    const GameObject& object = b->gameObject();
    const auto part = visiblePart(object, screen);
    if (!part) continue;
    VisibleButton v{b, object.name(), object.path(), {}, *part, b->interactable, false};
    // The first match in drawing order wins, even when that text lies outside the clip, since only
    // enabled state and alpha were filtered here.
    for (const Graphic* g : drawn)
      if (const auto* text = dynamic_cast<const Text*>(g); text && isAtOrBelow(g->gameObject(), object)) {
        v.label = shownText(*text);
        break;
      }
    // Tests the centre of the visible part, not of the whole button, so a half-scrolled button is
    // probed where it shows. Another element on top there can take the press instead.
    v.reachable = pressTargetAt(ui.raycast(part->center())) == b;
    out.buttons.push_back(std::move(v));
  }
  return out;
}

}  // namespace hs::ui
