// The promotion server on its own: who gets the list, what its image route will and will not
// serve, and what its request log holds.

#include "engine/render/bitmap.h"
#include "promo_server.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

namespace hs::test {
namespace {

// The log test searches for this token from its third character on, so the number and bar in front
// must stay two characters long.
constexpr const char* kToken = "3|Aa1Bb2Cc3Dd4Ee5Ff6Gg7Hh8Ii9Jj0Kk1Ll2Mm3Nn4";

class PromoServing : public ::testing::Test {
 protected:
  PromoServing() {
    // Three kinds of file entry: a name inside the folder, a full web address and a path leading
    // out of the folder. The first is the one the server turns into an address of its own.
    writePlain(folder / "catalogue.json", R"({"UTM_Data": [
        {"title": "Plain", "file": "plain.png"}, {"title": "Far", "file": "https://cdn.example.com/far.png"},
        {"title": "Up", "file": "../up.png"}]})");
    savePng(Bitmap(2, 2), folder / "plain.png");
    // This file really exists, so a 404 for it is a refusal and not a missing file.
    writePlain(folder / ".hidden", "secret");
    writePlain(outside / "up.png", "outside the folder");
    promo::ServerOptions options;
    options.creatives = folder.path();
    options.tokens = {kToken};
    // Called from the server's threads, hence the lock. The line is copied into a string because a
    // view does not own its text.
    options.log = [this](std::string_view line) {
      std::lock_guard lock(mutex);
      log.emplace_back(line);
    };
    server = std::make_unique<promo::PromoServer>(options);
    // The options name no port, so the client has to ask the running server for it.
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(std::chrono::seconds(10));  // a busy machine answers slowly
  }
  httplib::Result list(const std::string& authorization) {
    httplib::Headers headers;
    // An empty argument leaves the header out altogether, which is a different request from one
    // with an empty header. The result is false when no answer came at all, so the tests assert it
    // before reading the status.
    if (!authorization.empty()) headers.emplace("Authorization", authorization);
    return client->Post("/api/getAds", headers, httplib::Params{{"package", "com.example.hoverstunt"},
                                                                 {"header", "0"}, {"utm_format", "1"}});
  }

  TempFolder outside;
  TempFolder folder;
  // The mutex and the log are declared before the server and therefore destroyed after it, as its
  // threads may write a line until it has shut down.
  std::mutex mutex;
  std::vector<std::string> log;
  std::unique_ptr<promo::PromoServer> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(PromoServing, TheListGoesOnlyToAKnownToken) {
  // In turn: no header, the scheme alone, the scheme with a blank, one character too many, the
  // scheme in lower case, and the token without a scheme. All get the same body, so the answer
  // does not tell what was wrong.
  for (const std::string& bad : std::vector<std::string>{"", "Bearer", "Bearer ", std::string("Bearer ") + kToken + "x",
                                std::string("bearer ") + kToken, std::string(kToken)}) {
    const httplib::Result r = list(bad);
    ASSERT_TRUE(r) << bad;
    EXPECT_EQ(r->status, 401) << bad;
    EXPECT_EQ(r->body, R"({"error":"unauthorized"})") << bad;
  }
  const httplib::Result r = list(std::string("Bearer ") + kToken);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  const auto answer = nlohmann::json::parse(r->body);
  // A plain name is rewritten to a full address on this server, which the image route then serves.
  EXPECT_EQ(answer["UTM_Data"][0]["file"], server->origin() + "/creatives/plain.png");
  EXPECT_EQ(answer["UTM_Data"][1]["file"], "https://cdn.example.com/far.png");  // an address stays as it is
  EXPECT_EQ(answer["UTM_Data"][2]["file"], "../up.png");  // no name of the folder: never made servable
}

TEST_F(PromoServing, ServesOnlyTheFoldersOwnPictures) {
  const httplib::Result ok = client->Get("/creatives/plain.png");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_EQ(ok->get_header_value("Content-Type"), "image/png");
  // catalogue.json and .hidden are in the folder, so being there is not enough to be served. The
  // two encoded paths both decode to ../up.png, and the bare folder gives no listing. Each gets
  // the same 404 as the picture that is missing.
  for (const char* path : {"/creatives/catalogue.json", "/creatives/.hidden", "/creatives/..%2Fup.png",
                           "/creatives/%2E%2E/up.png", "/creatives/missing.png", "/creatives/"}) {
    const httplib::Result r = client->Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
  }
}

TEST_F(PromoServing, LogsEachRequestAsOneJsonLineWithoutItsSecrets) {
  list(std::string("Bearer ") + kToken);
  list("Bearer wrong");
  client->Get("/creatives/plain.png?key=abc123");
  server.reset();  // every handler has returned and logged
  // With the server gone no thread writes any more, so the log is read without the lock from here
  // on.
  ASSERT_EQ(log.size(), 3u);
  // A line is written once its answer has gone out, by whichever server thread took the
  // connection, so the lines may come in any order.
  std::vector<nlohmann::json> lines;
  for (const std::string& line : log) lines.push_back(nlohmann::json::parse(line));
  // Looks a line up by path and status, as the order is not fixed. When none matches it returns an
  // empty object, from which value() yields the default it is given.
  const auto lineWith = [&](const std::string& path, int status) {
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const nlohmann::json& l) {
      return l.value("path", "") == path && l.value("status", 0) == status;
    });
    return at == lines.end() ? nlohmann::json::object() : *at;
  };
  const nlohmann::json listed = lineWith("/api/getAds", 200);
  // The defaults are the opposite of what is expected, here false and below true, so a line that
  // is missing fails the check.
  EXPECT_EQ(listed.value("authorized", false), true);
  EXPECT_EQ(listed.value("package", ""), "com.example.hoverstunt");
  EXPECT_EQ(lineWith("/api/getAds", 401).value("authorized", true), false);
  // The request had a query, but the logged path must equal the bare one to be found.
  EXPECT_FALSE(lineWith("/creatives/plain.png", 200).empty());
  for (const std::string& line : log) {
    // Skipping two characters also finds a token logged without its number. A refused token and a
    // query value must stay out as well.
    EXPECT_EQ(line.find(kToken + 2), std::string::npos) << line;
    EXPECT_EQ(line.find("wrong"), std::string::npos) << line;
    EXPECT_EQ(line.find("abc123"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace hs::test
