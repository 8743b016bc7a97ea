/*
 * Runs the fetch of the creative list. start launches StartUp, which waits, tests its conditions
 * in turn and starts FetchingUTMDataFromServer; that sends the request with retries and passes
 * what came back to ReadAnswer, which parses it and gives the creatives to UTM_Handler. The
 * fetch's handle is kept while it runs so that onDisable can stop it.
 */
#include "game/monetisation/UTM_Class.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/saved_preferences.h"
#include "game/monetisation/UTM_Handler.h"
#include "game/monetisation/UTM_Request.h"
#include "game/monetisation/UTM_Settings.h"
#include "game/state/PreferenceKeys.h"

#include <chrono>

namespace hs::UTM {

HS_REGISTER_COMPONENT(UTM_Class);

void UTM_Class::reflect(Reflector& r) {
  r.field("userAccount", userAccount);
  r.field("settings", settings);
}

void UTM_Class::start() { startSequence(StartUp()); }

void UTM_Class::onDisable() { stopSequence(refrence_FetchingUTMDataFromServer); }

Sequence UTM_Class::StartUp() {
  co_await wait::seconds(1.0);
  if (prefs::RemoveAds.read(storage::preferences(world())) == 1) {
    log::info("Remove Ads Purchased. No UTM will be download.");
    co_return;
  }
  UTM_Handler* handler = UTM_Handler::Instance(world());
  if (!handler) {
    log::error("UTM Msg : no UTM_Handler is loaded; nothing is fetched");
    co_return;
  }
  // Request and worker use settings without a check of their own, so the fetch must not start
  // before this test.
  if (!settings) {
    log::error("UTM Msg : no promotion settings are set; nothing is fetched");
    co_return;
  }
  if (handler->IsNoInternet()) {
    log::error("UTM Msg : Internet Not Available.");
    co_return;
  }
  if (handler->IsLowMemory()) {
    log::error("UTM Msg : Not Enough Memory Available.");
    co_return;
  }
  stopSequence(refrence_FetchingUTMDataFromServer);
  refrence_FetchingUTMDataFromServer = startSequence(FetchingUTMDataFromServer());
}

// Settings must be set. When no account token is found the request still goes out, with an empty
// Authorization value instead of a lone "Bearer ".
net::HttpRequest UTM_Class::Request() const {
  const std::optional<std::string> token = accountToken(userAccount, world().description().dataFolder);
  return net::HttpRequest::postForm(settings->adsUrl(),
                                    {{"package", settings->packageName}, {"header", "0"}, {"utm_format", "1"}},
                                    {{"Authorization", token ? "Bearer " + *token : std::string()}});
}

// Built at the first request and then kept, so later changes to the settings do not reach it.
// Seconds become whole milliseconds: 2.5 gives 2500.
net::HttpWorker& UTM_Class::worker() {
  if (!worker_) {
    net::HttpOptions options;
    options.connectTimeout = std::chrono::milliseconds(int(settings->connectTimeoutSeconds * 1000));
    options.readTimeout = std::chrono::milliseconds(int(settings->readTimeoutSeconds * 1000));
    options.maxBodyBytes = std::size_t(settings->maxAnswerBytes);
    options.maxRedirects = 3;
    worker_ = std::make_unique<net::HttpWorker>(options);
  }
  return *worker_;
}

Sequence UTM_Class::FetchingUTMDataFromServer() {
  net::HttpResult result;
  // result lives in this sequence's frame and is filled in while it waits. The handler is looked
  // up anew at each use instead of being held across the wait.
  co_await requestWithRetries(worker(), Request(), settings->requestSeconds, result, [this] {
    if (UTM_Handler* handler = UTM_Handler::Instance(world())) handler->AnalyticsSent("UTM_ServerRequest_Send");
  });
  // Only a failed connection is reported here; an answer with an error status goes to ReadAnswer,
  // which refuses it and reports invalid data.
  if (result.connectionFailed()) {
    if (UTM_Handler* handler = UTM_Handler::Instance(world()))
      handler->AnalyticsSent("UTM_ServerRequest_Error", {{"error", result.message}});
  } else {
    ReadAnswer(result);
  }
  refrence_FetchingUTMDataFromServer = {};
}

void UTM_Class::ReadAnswer(const net::HttpResult& result) {
  UTM_Handler* handler = UTM_Handler::Instance(world());
  // An error status is no list, whatever its body holds: a 401 or 500 page is not creatives.
  ParsedAnswer parsed = result.ok() ? parseAnswer(result.body)
                                    : ParsedAnswer{std::nullopt, std::string(net::errorName(result.error)) + " " +
                                                                     std::to_string(result.status)};
  if (!parsed.answer || !handler) {
    log::error("UTM Msg : Issue in Data From Server Side.");
    log::debug("UTM Msg : the answer was refused: {}", parsed.error);
    if (handler) handler->AnalyticsSent("UTM_ServerRequest_DataInvalid");
    return;
  }
  // Index 0 begins with the first creative. The report that follows says the list was read, not
  // that its pictures have arrived.
  handler->LoadAndAsignDataByRecursive(std::move(*parsed.answer), 0);
  handler->AnalyticsSent("UTM_ServerRequest_Successful");
}

}  // namespace hs::UTM
