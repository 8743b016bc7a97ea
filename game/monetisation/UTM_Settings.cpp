/*
 * Loads the addresses and limits for the requests and looks up account tokens. Once the fields are
 * read, onLoaded lets the environment replace the server's address and trims it. accountToken
 * stands apart from the asset: on each call it asks the environment, then the token file, and puts
 * what it finds through the same form check.
 */
#include "game/monetisation/UTM_Settings.h"

#include "engine/content/reflect.h"
#include "engine/json/bounded_parse.h"
#include "engine/log/log.h"
#include "engine/storage/files.h"

#include <cctype>
#include <cstdlib>

namespace hs::UTM {

HS_REGISTER_ASSET(UTM_Settings);

namespace {

constexpr std::string_view kAccountsFile = "promo-accounts.json";
constexpr std::size_t kTokenLength = 42;

bool hasTokenForm(std::string_view token) {
  // The length is tested first, so the first two characters can be indexed; 42 is the digit, the
  // bar and the 40 characters checked below.
  if (token.size() != kTokenLength || !std::isdigit(static_cast<unsigned char>(token[0])) || token[1] != '|')
    return false;
  for (char c : token.substr(2))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string environmentName(User_Account account) {
  std::string name = "HOVERSTUNT_PROMO_TOKEN_";
  for (char c : nameOf(account)) name += char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::optional<std::string> tokenFromFile(User_Account account, const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / kAccountsFile;
  if (dataFolder.empty()) return std::nullopt;
  const storage::FileText read = storage::readFileText(file, 64 * 1024);
  if (!read.text) return std::nullopt;
  json::Parsed parsed = json::parseBounded(*read.text, 4);
  if (!parsed.value || !parsed.value->is_object()) {
    // Names the file but quotes nothing from it, since its text may hold tokens.
    log::warn("UTM Msg : {} is not a JSON object; no account tokens from it", file.string());
    return std::nullopt;
  }
  const auto it = parsed.value->find(nameOf(account));
  // An account left out of the file, or given something other than a string, simply has no token.
  if (it == parsed.value->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

void UTM_Settings::reflect(Reflector& r) {
  r.field("serverUrl", serverUrl);
  r.field("packageName", packageName);
  r.field("storeDetailsUrl", storeDetailsUrl);
  r.field("connectTimeoutSeconds", connectTimeoutSeconds, Range::positive(60));
  r.field("readTimeoutSeconds", readTimeoutSeconds, Range::positive(60));
  r.field("requestSeconds", requestSeconds, Range::positive(120));
  r.field("maxAnswerBytes", maxAnswerBytes, Range{1024, 8 * 1024 * 1024});
  r.field("maxImageBytes", maxImageBytes, Range{1024, 16 * 1024 * 1024});
}

void UTM_Settings::onLoaded() {
  if (const char* server = std::getenv("HOVERSTUNT_PROMO_SERVER"); server && *server) serverUrl = server;
  while (serverUrl.ends_with('/')) serverUrl.pop_back();
}

std::optional<std::string> accountToken(User_Account account, const std::filesystem::path& dataFolder) {
  std::optional<std::string> token;
  // A variable that is not empty settles the matter: if its value then fails the form check, the
  // file is not tried instead.
  if (const char* value = std::getenv(environmentName(account).c_str()); value && *value) token = value;
  else token = tokenFromFile(account, dataFolder);
  if (!token) return std::nullopt;
  if (!hasTokenForm(*token)) {
    log::warn("UTM Msg : the access token of account {} is not in the form of one; it is not used", nameOf(account));
    return std::nullopt;
  }
  return token;
}

}  // namespace hs::UTM
