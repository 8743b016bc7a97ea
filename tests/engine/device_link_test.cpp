// Link opening: which links reach the desktop opener, that the opener gets exactly the link,
// and that the real launch hands it over as one argument with no shell in between.

#include "engine/device/link_opener.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace hs::test {
namespace {

// The query holds an ampersand and a second equals sign, so the link also shows that such
// characters are accepted and passed on unchanged.
const char* const kStoreLink =
    "market://details?id=com.example.game&referrer=utm_source=Hoverstunt_smallBanner_MAIN_MENU_SummerSale";

TEST(DeviceLinks, OpensOnlyWebAndStoreLinksOfPlainCharacters) {
  // Between them these cover a port, a query, a fragment, a percent escape, and a scheme and host
  // in capitals.
  for (const char* link : {"https://example.com", "http://example.com:8080/page?x=1&y=2#top", kStoreLink,
                           "https://store.example.com/apps/details?id=com.example.game&referrer=utm_source=WMXE_menu",
                           "HTTPS://EXAMPLE.COM/", "market://details?id=com.example.game",
                           "https://example.com/dev?id=123&hl=en_US&gl=US", "https://example.com/a%20b"})
    EXPECT_TRUE(device::isOpenableLink(link)) << link;

  // These fail for different reasons: a missing or other scheme, an empty host, spaces and control
  // characters, shell characters or a user name in the host, a port that is not a number, quotes,
  // a broken percent escape, a non-ASCII letter, and sheer length. The explicit length 21 is the
  // 20 characters up to the slash plus the NUL; built from the bare literal, the string would stop
  // before the NUL and become an acceptable link.
  const std::vector<std::string> refused = {
      "", "example.com", "file:///etc/passwd", "javascript:alert(1)", "mailto:someone@example.com",
      "market:details?id=com.example.game", "ftp://example.com/", "https://", "market://?id=x",
      " https://example.com", "https://example.com ", "-https://example.com", "https://exa mple.com/",
      "https://example.com/a b", "https://example.com/\n", std::string("https://example.com/\0x", 21),
      "https://example.com\r\n/", "https://exa;mple.com/", "https://example.com|sh/", "https://ex`id`.com/",
      "https://$(id).example.com/", "https://a&b.example.com/", "https://a(b).example.com/",
      "https://<example>.com/", "https://user@example.com/", "https://example.com:80x/",
      "https://example.com/\"x\"", "https://example.com/'x'", "https://example.com/`id`", "https://example.com/<b>",
      "https://example.com/a|b", "https://example.com/%zz", "https://example.com/\\x", "https://bücher.example/",
      "https://example.com/" + std::string(5000, 'a')};
  // The quotes in the message make leading and trailing spaces visible.
  for (const std::string& link : refused) EXPECT_FALSE(device::isOpenableLink(link)) << "'" << link << "'";
}

TEST(DeviceLinks, OpenerGetsExactlyTheLink) {
  std::vector<std::string> opened;
  // Captured by reference, so changing it later alters what the opener built below reports.
  bool starts = true;
  const device::LinkOpener opener([&](const std::string& link) {
    opened.push_back(link);
    return starts;
  });

  EXPECT_TRUE(opener.openLink(kStoreLink));
  EXPECT_FALSE(opener.openLink("javascript:alert(1)"));
  EXPECT_FALSE(opener.openLink("https://example.com/\n--help"));
  starts = false;
  EXPECT_FALSE(opener.openLink("https://example.com/")) << "an opener that cannot start is a failure";
  // The two refused links never reached the function. The last one did, and is recorded although
  // openLink returned false, because the function notes the link before it returns.
  EXPECT_EQ(opened, (std::vector<std::string>{kStoreLink, "https://example.com/"}));
}

// A stand-in xdg-open earlier on PATH records how many arguments it got and the first.
TEST(DeviceLinks, DesktopOpenerGetsTheLinkAsOneArgument) {
  TempFolder folder;
  const auto record = folder / "argv.txt";
  const auto opener = folder / "xdg-open";
  // The script writes to a .part file and then renames it, so the wait loop below can't find a
  // half-written record.
  writePlain(opener, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" + record.string() + ".part\"\nmv \"" +
                         record.string() + ".part\" \"" + record.string() + "\"\n");
  ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
  // The text is copied because setenv may invalidate the pointer from getenv. The old folders stay
  // behind the new one on PATH, so the script can still find mv.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (folder.path().string() + ":" + oldPath).c_str(), 1);
  // What a shell would act on, in a query where it is legal: it must arrive as plain text.
  const std::string link = "https://example.com/a?x=1&y=$(exit);z=(3)&w=*";
  // The result is only stored here: a failing ASSERT returns from the test at once, and PATH has
  // to be restored first.
  const bool started = device::LinkOpener().openLink(link);
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);

  // The script runs in its own process and may finish after openLink returns, so its record is
  // polled for, up to five seconds.
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       !std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(readPlain(record), "1\n" + link + "\n");
}

TEST(DeviceLinks, MissingOpenerIsAFailureNotACrash) {
  // With this empty folder as the whole PATH, no xdg-open can be found there.
  TempFolder empty;
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", empty.path().c_str(), 1);
  const bool started = device::launchDesktopOpener("https://example.com/");
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(started);
}

}  // namespace
}  // namespace hs::test
