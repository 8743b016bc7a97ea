/*
 * Downloads the creatives of a parsed answer one after another and keeps them in one list per
 * type, which the promotion slots read. ContinueChain starts DownloadCreative for one index; that
 * fetches the picture, has File store it and calls ContinueChain for the next. A failed download
 * or unreadable picture is skipped, while a lost network or low memory, tested before each
 * creative, ends the chain.
 */
#include "game/monetisation/UTM_Handler.h"

#include "engine/content/reflect.h"
#include "engine/core/class_instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/url.h"
#include "engine/render/bitmap.h"
#include "game/monetisation/UTM_Request.h"
#include "game/monetisation/UTM_Settings.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace hs::UTM {

HS_REGISTER_COMPONENT(UTM_Handler);

namespace {

constexpr std::string_view kSpriteFolder = "promo-creatives";
// No creative is larger than a screen; a bigger picture is not one of ours.
constexpr int kMaxCreativeSide = 2048;

// A picture that came as PNG is kept as it came, the same pixels: encoding it again cost the
// main thread tens of milliseconds a creative at the sizes the server sends, at the menu's start.
void keepPicture(std::string_view bytes, const Bitmap& pixels, const std::filesystem::path& file) {
  constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
  // Other formats are encoded from the decoded pixels, because the file is named .png whatever
  // arrived.
  if (!bytes.starts_with(kPngSignature)) {
    savePng(pixels, file);
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // The flush brings out write errors still held in the buffer; the throw makes File skip the
  // creative before it is listed.
  if (!out.flush()) throw std::runtime_error(file.string() + ": cannot write the picture");
}

}  // namespace

UTM_Handler* UTM_Handler::Instance(World& world) {
  // Read before getOrFind, so that a handler found only now, whose awake may not have run yet, is
  // made to survive scene loads here.
  const bool known = ClassInstance<UTM_Handler>::get(world) != nullptr;
  UTM_Handler* handler = ClassInstance<UTM_Handler>::getOrFind(world);
  if (handler && !known) world.dontDestroyOnLoad(handler->gameObject());
  return handler;
}

void UTM_Handler::reflect(Reflector& r) {
  r.field("settings", settings);
  r.field("memoryThreshold", memoryThreshold, Range::nonNegative(1 << 20));
}

void UTM_Handler::awake() {
  // A second handler fails the claim and destroys its whole object, so the lists and the running
  // chain stay with the first.
  if (!ClassInstance<UTM_Handler>::claim(*this)) {
    world().destroy(gameObject());
    return;
  }
  world().dontDestroyOnLoad(gameObject());
}

void UTM_Handler::onDisable() { stopSequence(temp_GetTexture); }

void UTM_Handler::onDestroy() { ClassInstance<UTM_Handler>::release(*this); }

// Returns null both for a type outside the table and for one that has no creative yet. The list
// changes as downloads finish, so ask again at each pick and keep no reference to its elements.
const std::vector<ImageData>* UTM_Handler::GetList(UTM_Type type) const {
  const std::size_t i = std::size_t(type);
  return i < lists_.size() && lists_[i] ? &*lists_[i] : nullptr;
}

// Compares in whole megabytes, and reaching the threshold already counts as low: 524288 kilobytes
// is 512, low for a threshold of 512. A reading that throws counts as low too, unlike one that is
// merely absent.
bool UTM_Handler::IsLowMemory() {
  try {
    const std::optional<std::int64_t> kilobytes = memInfo_.kilobytes("MemAvailable");
    if (!kilobytes) return false;  // a machine that does not say is not taken for a small one
    memoryAvailable = int(std::min<std::int64_t>(*kilobytes, std::numeric_limits<int>::max()));
    return memoryAvailable / 1024 <= memoryThreshold;
  } catch (const std::exception&) {
    return true;
  }
}

void UTM_Handler::AnalyticsSent(std::string_view data) const { log::info("UTM Msg : report {}", data); }

void UTM_Handler::AnalyticsSent(std::string_view data,
                                const std::vector<std::pair<std::string, std::string>>& values) const {
  std::string text;
  for (const auto& [name, value] : values) text += " " + name + "=" + value;
  log::info("UTM Msg : report {}{}", data, text);
}

// Without settings the limits keep the HttpOptions defaults. The worker is built once, so settings
// assigned after the first download have no effect on it.
net::HttpWorker& UTM_Handler::worker() {
  if (!worker_) {
    net::HttpOptions options;
    if (settings) {
      options.connectTimeout = std::chrono::milliseconds(int(settings->connectTimeoutSeconds * 1000));
      options.readTimeout = std::chrono::milliseconds(int(settings->readTimeoutSeconds * 1000));
      options.maxBodyBytes = std::size_t(settings->maxImageBytes);
    }
    options.maxRedirects = 3;
    worker_ = std::make_unique<net::HttpWorker>(options);
  }
  return *worker_;
}

bool UTM_Handler::downloading() const { return temp_GetTexture.valid(); }

void UTM_Handler::LoadAndAsignDataByRecursive(UTM_Obj_Class utmObj, int utmIndexValue) {
  // The chain's steps share this one constant copy, so the answer is not copied for each creative.
  ContinueChain(std::make_shared<const UTM_Obj_Class>(std::move(utmObj)), utmIndexValue);
}

void UTM_Handler::ContinueChain(std::shared_ptr<const UTM_Obj_Class> utmObj, int index) {
  // A new answer ends a chain still under way. When DownloadCreative calls, it has already emptied
  // the handle, so it does not stop itself.
  stopSequence(temp_GetTexture);
  // An index past the last creative is the normal end of the chain; an empty answer ends here at
  // once.
  if (index < 0 || std::size_t(index) >= utmObj->UTM_Data.size()) return;
  if (IsNoInternet()) {
    log::error("UTM Msg : Internet Not Available.");
    return;
  }
  if (IsLowMemory()) {
    log::error("UTM Msg : Available Memory Less Then {}MB", memoryThreshold);
    return;
  }
  temp_GetTexture = startSequence(DownloadCreative(std::move(utmObj), index));
}

Sequence UTM_Handler::DownloadCreative(std::shared_ptr<const UTM_Obj_Class> utmObj, int index) {
  // Refers into utmObj, which this sequence holds by value so that the answer outlives the waits.
  // It must not be used once utmObj is moved on at the end.
  const Variables& creative = utmObj->UTM_Data[std::size_t(index)];
  net::HttpResult result;
  const double seconds = settings ? settings->requestSeconds : 10.0;
  co_await requestWithRetries(worker(), net::HttpRequest::get(creative.file), seconds, result,
                              [this] { AnalyticsSent("UTM_TextureRequest_Send"); });
  if (result.connectionFailed()) {
    AnalyticsSent("UTM_TextureRequest_Error", {{"error", result.message}});
  } else if (!result.ok()) {
    log::warn("UTM Msg : image '{}' of '{}' not fetched ({}); skipped", net::withoutQuery(creative.file),
              creative.title, net::errorName(result.error));
  } else {
    File(creative, result.body);
  }
  // Hands the chain on from outside this sequence, which ends at its next wait.
  temp_GetTexture = {};
  ContinueChain(std::move(utmObj), index + 1);
}

// Decodes before touching the disk, so bytes that are no picture, or one the size limit refuses,
// leave no file. An exception while storing is logged and costs only this creative.
void UTM_Handler::File(const Variables& creative, std::string_view imageBytes) {
  DecodedBitmap decoded = decodeBitmap(imageBytes, kMaxCreativeSide);
  if (!decoded.bitmap) {
    log::warn("UTM Msg : image of '{}' is not a picture ({}); skipped", creative.title, decoded.error);
    return;
  }
  try {
    const std::filesystem::path folder = world().description().dataFolder / kSpriteFolder;
    std::filesystem::create_directories(folder);
    // The number rises even if the write then fails, so no two creatives of this handler share a
    // file.
    const std::filesystem::path file = folder / (std::to_string(spritesKept_++) + ".png");
    keepPicture(imageBytes, *decoded.bitmap, file);

    ImageData data;
    data.priority = creative.priority;
    data.title = creative.title;
    data.file = creative.file;
    data.link = creative.link;
    data.typeOf = typeFromString(creative.type);
    data.screen = creative.screen;
    data.sprite = file.string();
    data.duration = creative.duration;

    std::optional<std::vector<ImageData>>& list = lists_[std::size_t(data.typeOf)];
    if (!list) list.emplace();
    list->push_back(std::move(data));
    // Lower priority values come first and equal ones keep their order of arrival: 2, 1, 2 becomes
    // 1, 2, 2 with the earlier 2 ahead. An index a slot holds may therefore name another creative
    // afterwards.
    std::stable_sort(list->begin(), list->end(),
                     [](const ImageData& a, const ImageData& b) { return a.priority < b.priority; });
    genericList_ = &*list;
    AnalyticsSent("UTM_TextureRequest_Successful");
  } catch (const std::exception& e) {
    log::warn("UTM Msg : creative '{}' could not be kept ({}); skipped", creative.title, e.what());
  }
}

}  // namespace hs::UTM
