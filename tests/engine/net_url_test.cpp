// Which addresses the web client will fetch, where redirects lead, and what of an address is
// fit for a log.

#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

using net::HttpUrl;

TEST(NetUrl, ParsesWhatItWillFetch) {
  struct Case {
    const char* text;
    const char* origin;
    int port;
    const char* target;
  };
  const Case cases[] = {
      {"http://example.com", "http://example.com", 80, "/"},
      {"HTTPS://Example.COM/api/getAds", "https://example.com", 443, "/api/getAds"},
      {"http://127.0.0.1:8080/a/b?x=1&y=2#top", "http://127.0.0.1:8080", 8080, "/a/b?x=1&y=2"},
      {"http://example.com?q=1", "http://example.com", 80, "/?q=1"},
      {"https://[::1]:8443/img%20one.png", "https://[::1]:8443", 8443, "/img%20one.png"},
  };
  for (const Case& c : cases) {
    const std::optional<HttpUrl> url = net::parseHttpUrl(c.text);
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->origin(), c.origin) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
    EXPECT_EQ(url->target, c.target) << c.text;
  }
}

TEST(NetUrl, RefusesEverythingElse) {
  for (const char* text : {"", "example.com/a", "//example.com/a", "file:///etc/passwd", "ftp://example.com/",
                           "javascript:alert(1)", "market://details?id=com.example", "http://",
                           "http:///path", "http://user@example.com/", "http://user:pw@example.com/",
                           "http://exa mple.com/", "http://example.com/a b", "http://example.com/\n",
                           "http://example.com/\"quoted\"", "http://example.com/<script>", "http://example.com/%zz",
                           "http://example.com/%4", "http://example.com:0/", "http://example.com:65536/",
                           "http://example.com:/", "http://example.com:8o/", "http://[::1/", "http://ex\\ample.com/",
                           "http://bücher.example/"})
    EXPECT_FALSE(net::parseHttpUrl(text)) << "'" << text << "'";
}

TEST(NetUrl, RedirectTargetsResolveAgainstTheirBase) {
  const HttpUrl base = *net::parseHttpUrl("https://cdn.example.com:8443/img/a/one.png?sig=1");
  struct Case {
    const char* location;
    const char* expected;  // nullptr: refused
  };
  const Case cases[] = {
      {"http://other.example/x.png", "http://other.example/x.png"},
      {"//other.example/x.png", "https://other.example/x.png"},
      {"/root.png", "https://cdn.example.com:8443/root.png"},
      {"two.png", "https://cdn.example.com:8443/img/a/two.png"},
      {"../b/three.png?v=2", "https://cdn.example.com:8443/img/a/../b/three.png?v=2"},
      {"?sig=2", "https://cdn.example.com:8443/img/a/one.png?sig=2"},
      {"#part", "https://cdn.example.com:8443/img/a/one.png?sig=1"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"", nullptr},
      {"/a b", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<HttpUrl> resolved = net::resolveLocation(base, c.location);
    if (!c.expected) {
      EXPECT_FALSE(resolved) << c.location;
    } else {
      ASSERT_TRUE(resolved) << c.location;
      EXPECT_EQ(resolved->text(), c.expected) << c.location;
    }
  }
}

TEST(NetUrl, LoggedAddressesLoseTheirQuery) {
  EXPECT_EQ(net::withoutQuery("https://example.com/api/getAds?token=abc#x"), "https://example.com/api/getAds");
  EXPECT_EQ(net::withoutQuery("https://example.com/a#frag?x"), "https://example.com/a");
  EXPECT_EQ(net::withoutQuery("https://example.com/a"), "https://example.com/a");
  EXPECT_EQ(net::withoutQuery("https://exa\nmple.com/a b"), "https://exa?mple.com/a?b");
}

}  // namespace
}  // namespace hs::test
