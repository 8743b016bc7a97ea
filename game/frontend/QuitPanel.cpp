#include "game/frontend/QuitPanel.h"

#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"
#include "game/frontend/SMainMenuManager.h"

namespace hs {

HS_REGISTER_COMPONENT(QuitPanel);

void QuitPanel::reflect(Reflector& r) {
  r.field("menuManager", menuManager);
  r.field("canvas", canvas);
  r.action("Open", &QuitPanel::Open);
  r.action("Close", &QuitPanel::Close);
  r.action("Quit", &QuitPanel::Quit);
}

// Back on the home panel toggles the panel: the menu hears the key once a frame and tells us,
// so one press never both closes the panel and opens it again.
void QuitPanel::onEnable() {
  if (!menuManager) return;
  backAtHome_ = menuManager->onBackAtHome.add([panel = Ref<QuitPanel>(this)] {
    if (!panel) return;
    if (panel->isOpen()) panel->Close();
    else panel->Open();
  });
}

void QuitPanel::onDisable() {
  if (menuManager) menuManager->onBackAtHome.remove(backAtHome_);
}

void QuitPanel::Open() {
  if (isOpen() || !menuManager || !menuManager->AtHome()) return;
  show(true);
}

void QuitPanel::Close() {
  if (!isOpen()) return;
  show(false);
  if (!menuManager) return;
  menuManager->PlayButtonClip();
  menuManager->CountPanelClose();
}

void QuitPanel::Quit() {
  if (!isOpen() || !menuManager) return;
  menuManager->PlayButtonClip();
  menuManager->Quit();
}

bool QuitPanel::isOpen() const { return canvas && canvas->enabled(); }

void QuitPanel::show(bool on) {
  if (canvas) canvas->setEnabled(on);
}

}  // namespace hs
