#pragma once
// The home screen's "Do you want to quit?" panel: the QUIT button and back (Escape, the pad's
// B) on the home panel open it instead of leaving at once. YES ends the run the normal way, so
// the quit handlers run and the saves are written; NO and back close it, and that close counts
// towards the menu's interstitial like any panel's. Its canvas sits over every menu panel, so
// while it shows neither taps nor the keys' focus reach what lies beneath.

#include "engine/core/component.h"
#include "engine/events/event.h"

namespace hs {

namespace ui { class Canvas; }
class SMainMenuManager;

class QuitPanel : public Component {
  HS_COMPONENT(QuitPanel)
 public:
  Ref<SMainMenuManager> menuManager;
  Ref<ui::Canvas> canvas;  // the panel, hidden until opened

  // Only over the home panel alone: anywhere else back has a panel of its own to close.
  void Open();
  void Close();  // NO
  void Quit();   // YES
  bool isOpen() const;

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

 private:
  void show(bool on);
  Event<>::Token backAtHome_{};
};

}  // namespace hs
