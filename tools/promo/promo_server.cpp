/*
 * Answers HTTP requests on a background thread: a POST that needs a token returns the catalogue,
 * and GETs return image files from the same folder. The catalogue is read and rewritten once,
 * while the server object is built, so edits to it need a restart; images are read from disk on
 * each request. Binding comes first because the rewritten addresses contain the port, and the
 * listener starts last because its handlers read the finished catalogue. Handlers may run on
 * several threads and share the unchanging options and catalogue, an atomic stop flag and a mutex
 * around the log callback.
 */
#include "promo_server.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace hs::promo {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kJson = "application/json";
constexpr std::string_view kUnauthorized = R"({"error":"unauthorized"})";
constexpr std::size_t kMaxLoggedChars = 128;

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Equal strings take as long to compare as any others of the same length.
bool sameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string imageType(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

std::string nowText() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r fills a local buffer; gmtime shares one between threads, and log lines may be built
  // on several at once.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string clipped(std::string text) {
  if (text.size() > kMaxLoggedChars) text.resize(kMaxLoggedChars);
  return text;
}

}  // namespace

bool isServableName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.size() > 255) return false;
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, count as
  // below 0x20 and be refused.
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::string servedCatalogue(const std::filesystem::path& creatives, std::string_view origin) {
  const std::filesystem::path file = creatives / "catalogue.json";
  Json catalogue;
  try {
    catalogue = Json::parse(readText(file));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  // The order matters: operator[] would add a missing key as null, or throw a type error on a
  // non-object, so the other tests must come first.
  if (!catalogue.is_object() || !catalogue.contains("UTM_Data") || !catalogue["UTM_Data"].is_array())
    throw std::runtime_error(file.string() + ": expected an object with a UTM_Data array");
  for (Json& creative : catalogue["UTM_Data"]) {
    if (!creative.is_object() || !creative.contains("file") || !creative["file"].is_string()) continue;
    const std::string name = creative["file"].get<std::string>();
    // A name such as "data:x" has no slash and would pass the name check, so the colon test keeps
    // it as written; entries that fail are sent on unchanged.
    if (isServableName(name) && name.find(':') == std::string::npos)
      creative["file"] = std::string(origin) + "/creatives/" + name;
  }
  return catalogue.dump();
}

std::vector<std::string> readTokens(const std::filesystem::path& file) {
  std::istringstream lines(readText(file));
  std::vector<std::string> tokens;
  // Trailing carriage returns and spaces go, so a CRLF file gives the same tokens; leading spaces
  // stay, so " #x" is a token.
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line.front() != '#') tokens.push_back(line);
  }
  return tokens;
}

PromoServer::PromoServer(ServerOptions options) : options_(std::move(options)) {
  server_.set_read_timeout(std::chrono::seconds(5));
  server_.set_payload_max_length(64 * 1024);
  port_ = options_.port == 0 ? server_.bind_to_any_port(options_.host)
                             : (server_.bind_to_port(options_.host, options_.port) ? options_.port : -1);
  if (port_ <= 0) throw std::runtime_error("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
  catalogue_ = servedCatalogue(options_.creatives, origin());
  routes();
  listener_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop before the listener runs would be lost, and the listener would never end.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_.is_running() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PromoServer::~PromoServer() {
  // Set before the join: a handler sleeping in pause() then returns within about 10 ms, where the
  // join would otherwise wait out its whole delay or drip.
  stopping_ = true;
  server_.stop();
  if (listener_.joinable()) listener_.join();
}

std::string PromoServer::origin() const { return "http://" + options_.host + ":" + std::to_string(port_); }

void PromoServer::wait() {
  if (listener_.joinable()) listener_.join();
}

void PromoServer::routes() {
  server_.Post("/api/getAds", [this](const httplib::Request& req, httplib::Response& res) { answerList(req, res); });
  server_.Get(R"(/creatives/([^/]+))",
              [this](const httplib::Request& req, httplib::Response& res) { serveImage(req, res); });
  server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) { logRequest(req, res); });
}

bool PromoServer::authorized(const httplib::Request& req) const {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  if (!std::string_view(header).starts_with(kBearer)) return false;
  const std::string_view token = std::string_view(header).substr(kBearer.size());
  bool match = false;
  for (const std::string& known : options_.tokens) match |= sameSecret(token, known);
  return match && !token.empty();
}

bool PromoServer::pause(std::chrono::milliseconds time) const {
  const auto until = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < until) {
    if (stopping_) return false;
    // The slices let a stop be noticed soon. Their size is fixed, so the wait can overrun: 25 ms
    // takes three sleeps of 10 ms.
    std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(time, std::chrono::milliseconds(10)));
  }
  return !stopping_;
}

void PromoServer::answerList(const httplib::Request& req, httplib::Response& res) {
  if (!authorized(req)) {
    res.status = 401;
    res.set_content(std::string(kUnauthorized), std::string(kJson));
    return;
  }
  if (!req.has_param("package")) {
    res.status = 400;
    res.set_content(R"({"error":"bad request"})", std::string(kJson));
    return;
  }
  const Faults& f = options_.faults;
  // The refusals above skip the faults. When the server stops during the delay, the handler
  // returns without filling in a list.
  if (f.delay.count() > 0 && !pause(f.delay)) return;
  if (f.status != 0) res.status = f.status;

  // Shared because the content providers below run after this function has returned, each holding
  // its own pointer.
  auto body = std::make_shared<std::string>(catalogue_);
  if (f.body == BodyFault::Malformed) *body = body->substr(0, body->size() / 2) + "<<not json>>";
  if (f.body == BodyFault::Oversized) {
    *body = R"({"UTM_Data": [], "padding": ")" + std::string(kOversizedBytes, 'x') + "\"}";
  }
  // A 100-byte body announces 100: the first call sends 50, the next arrives with offset 50 and
  // returns false. This branch returns first, so a drip is ignored.
  if (f.body == BodyFault::Truncated) {
    res.set_content_provider(body->size(), std::string(kJson),
                             [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               // Half of what was announced, then the connection is dropped.
                               if (offset >= body->size() / 2) return false;
                               return sink.write(body->data(), body->size() / 2);
                             });
    return;
  }
  if (f.drip.count() > 0) {
    // Each byte waits first, so 100 bytes at 20 ms take at least 2 seconds. Malformed and
    // oversized bodies can be dripped too.
    res.set_content_provider(body->size(), std::string(kJson),
                             [this, body, drip = f.drip](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (!pause(drip)) return false;
                               return sink.write(body->data() + offset, 1);
                             });
    return;
  }
  res.set_content(*body, std::string(kJson));
}

void PromoServer::serveImage(const httplib::Request& req, httplib::Response& res) {
  const std::string name = req.matches[1];
  const std::filesystem::path file = options_.creatives / name;
  std::error_code ec;
  // The name is checked before the disk is asked. catalogue.json sits in the same folder and is
  // hidden here, and the error_code overload reports trouble as false instead of throwing.
  if (!isServableName(name) || name == "catalogue.json" || !std::filesystem::is_regular_file(file, ec)) {
    res.status = 404;
    return;
  }
  try {
    res.set_content(readText(file), imageType(file));
  } catch (const std::exception&) {
    res.status = 404;
  }
}

void PromoServer::logRequest(const httplib::Request& req, const httplib::Response& res) {
  if (!options_.log) return;
  Json line = {{"time", nowText()},
               {"method", req.method},
               {"path", clipped(req.path)},
               {"status", res.status},
               {"remote", req.remote_addr}};
  if (req.path == "/api/getAds") {
    line["package"] = clipped(req.get_param_value("package"));
    line["authorized"] = res.status != 401;
  }
  // Streamed answers leave body empty, so their announced length is logged: a truncated 100-byte
  // list logs 100 though 50 were sent.
  line["bytes"] = res.body.empty() ? res.content_length_ : res.body.size();
  // Clipping counts bytes and may split a UTF-8 character; the default handler would throw on
  // that, while this one writes a replacement.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::lock_guard lock(logMutex_);
  options_.log(text);
}

}  // namespace hs::promo
