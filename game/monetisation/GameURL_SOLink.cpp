/*
 * Gives buttons an Open action that looks up an operation's address in GameURL_SO and has the
 * application open it.
 */
#include "game/monetisation/GameURL_SOLink.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/runtime/application.h"
#include "game/monetisation/GameURL_SO.h"

namespace hs {

HS_REGISTER_COMPONENT(GameURL_SOLink);

void GameURL_SOLink::reflect(Reflector& r) {
  r.field("urls", urls);
  r.action("Open", &GameURL_SOLink::Open);
}

void GameURL_SOLink::Open(std::string operation) {
  if (!GameURL_SO::knows(operation)) {
    log::error("GameURL_SOLink {}: no link operation is called '{}'", gameObject().path(), operation);
    return;
  }
  // Checked after the name, so a misspelt operation is logged even when no urls asset is assigned.
  if (!urls) return;
  if (const std::optional<std::string> link = urls->linkFor(operation)) world().system<Application>().openLink(*link);
}

}  // namespace hs
