#pragma once
// A pressable widget. onClick fires when a press that began on the button is released on it
// (once, when the last finger on it lets go). onPointerDown and onPointerUp bracket the time
// it is held, by any number of fingers, for controls that act while held, like an accelerator
// pedal. The target graphic (by default the object's own) is tinted by state: normal,
// highlighted (hovered), pressed or disabled. A button that is not interactable (itself, or
// through a canvas group above it) still stops the pointer, but does nothing.

#include "engine/content/action_list.h"
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

#include <cstdint>
#include <set>

namespace hs::ui {

struct ColorTint {
  Color normal{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;  // seconds of real time from one tint to the next

  void reflect(Reflector& r);
};

class Button : public Component, public PointerHandler {
  HS_COMPONENT(Button)
 public:
  bool interactable = true;
  // Where the keys' focus starts on its screen (the screen's main button), instead of the
  // first button in reading order.
  bool focusFirst = false;
  Ref<Graphic> targetGraphic;
  ColorTint colors;

  // Code adds handlers; content binds calls to them ("onClick": [...], see action_list.h).
  ActionEvent onClick;
  ActionEvent onPointerDown;  // the first pointer pressed it
  ActionEvent onPointerUp;    // the last pointer let go, or the button was hidden or disabled while held

  // A press from the keyboard or a pad on the focused button: one click.
  void submit();

  bool isPressed() const { return !holders_.empty(); }
  // Interactable, and not turned off by a canvas group above it.
  bool isInteractable() const;

  void reflect(Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

  bool wantsPress() const override { return true; }
  void pointerEnter(const PointerEvent& e) override;
  void pointerExit(const PointerEvent& e) override;
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;
  void pointerClick(const PointerEvent& e) override;

 private:
  Color stateTint() const;
  void releaseAll();

  std::set<std::int64_t> holders_;   // pointers holding the button down
  std::set<std::int64_t> hoverers_;  // pointers over it
  Color fadeFrom_{1.0f, 1.0f, 1.0f, 1.0f};
  Color fadeTo_{1.0f, 1.0f, 1.0f, 1.0f};
  float fadeElapsed_ = 0.0f;
};

}  // namespace hs::ui
