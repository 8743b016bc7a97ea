#pragma once
// Asks the promotion server for the list of creatives, once, a second after it starts: unless
// the player has removed ads, the machine has no network or is short of memory. The request
// names this app and carries the publisher account's access token; a connection that fails is
// tried again a second later, six attempts in all. Only a successful answer is read; its
// creatives go to the UTM_Handler to be downloaded. Every failure is logged and otherwise
// silent: the slots keep their defaults.

#include "engine/core/component.h"
#include "engine/net/http_worker.h"
#include "game/monetisation/UTM_Types.h"

#include <memory>
#include <string_view>

namespace hs::UTM {

class UTM_Settings;

class UTM_Class : public Component {
  HS_COMPONENT(UTM_Class)
 public:
  User_Account userAccount = User_Account::Brennik;  // whose credentials the request carries
  Ref<UTM_Settings> settings;

  // The fetch under way; empty when none runs.
  SequenceHandle refrence_FetchingUTMDataFromServer;

  Sequence FetchingUTMDataFromServer();

  void reflect(Reflector& r) override;
  void start() override;
  void onDisable() override;

 private:
  Sequence StartUp();
  net::HttpRequest Request() const;
  void ReadAnswer(const net::HttpResult& result);
  net::HttpWorker& worker();

  std::unique_ptr<net::HttpWorker> worker_;
};

}  // namespace hs::UTM
