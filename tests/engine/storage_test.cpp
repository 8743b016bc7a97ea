// Tests of engine/storage: whole-file IO, atomic replacement, damaged-file keeping, JSON
// records and the user data folder.

#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"
#include "engine/storage/json_record.h"

namespace fs = std::filesystem;
using hs::log::Level;
using nlohmann::ordered_json;

namespace {

using hs::test::readPlain;
using hs::test::TempFolder;
using hs::test::writePlain;

// Names in a folder other than the ones given.
std::vector<std::string> namesIn(const fs::path& folder) {
  // Sorted because directory_iterator gives no fixed order. Tests compare the whole list, so a
  // stray temporary file makes them fail.
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A valid JSON document of roughly `bytes` bytes whose every member says which one it is.
std::string bigDocument(const std::string& tag, std::size_t bytes) {
  // Both the head and the items carry the tag, so parts of two documents can't combine into either
  // one unnoticed. Only the items count towards the size, which makes the result a little longer
  // than asked.
  ordered_json doc = ordered_json::object();
  doc["document"] = tag;
  ordered_json items = ordered_json::array();
  std::size_t size = 0;
  for (int i = 0; size < bytes; ++i) {
    ordered_json item = ordered_json::object();
    item["doc"] = tag;
    item["index"] = i;
    item["value"] = i * 0.5;
    item["text"] = std::string(64, tag[0]);
    // The extra 1 is the comma between items.
    size += hs::storage::dumpRecord(item, false).size() + 1;
    items.push_back(std::move(item));
  }
  doc["items"] = std::move(items);
  return hs::storage::dumpRecord(doc, false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// readFile

TEST(StorageReadFile, MissingFileGivesNullopt) {
  TempFolder dir;
  EXPECT_FALSE(hs::storage::readFile(dir / "nothing.json").has_value());
}

TEST(StorageReadFile, FolderGivesNullopt) {
  TempFolder dir;
  EXPECT_FALSE(hs::storage::readFile(dir.path()).has_value());
}

TEST(StorageReadFile, ReadsAllBytesIncludingNul) {
  // The explicit length keeps the NUL and what follows it; without it the string would end after
  // "a".
  TempFolder dir;
  std::string contents("a\0b\nc", 5);
  contents += std::string(300000, 'z');  // more than one read() buffer
  writePlain(dir / "f.bin", contents);
  auto read = hs::storage::readFile(dir / "f.bin");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, contents);
}

TEST(StorageReadFile, EmptyFileGivesEmptyString) {
  TempFolder dir;
  writePlain(dir / "empty", "");
  auto read = hs::storage::readFile(dir / "empty");
  // An empty file must give a value, so that it can be told from a missing one.
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, "");
}

TEST(StorageReadFile, SaysWhyAFileCannotBeHadWithoutWaitingOnIt) {
  TempFolder dir;
  writePlain(dir / "big", std::string(2000, 'x'));
  fs::create_directory(dir / "folder");
  hs::test::makeFifo(dir / "fifo");
  struct Case {
    fs::path file;
    bool missing;
    bool notRegular;
    std::string reason;
  };
  // A name below a regular file counts as missing too, although the system reports ENOTDIR for it
  // and not ENOENT. A file over the limit, 2000 bytes against 1000, sets neither flag and is told
  // only by its reason.
  const Case cases[] = {
      {dir / "nothing", true, false, std::error_code(ENOENT, std::generic_category()).message()},
      {dir / "big" / "below", true, false, std::error_code(ENOTDIR, std::generic_category()).message()},
      {dir / "folder", false, true, "not a regular file"},
      {dir / "fifo", false, true, "not a regular file"},
      {"/dev/null", false, true, "not a regular file"},
      {dir / "big", false, false, "larger than 1000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    hs::storage::FileText read;
    // A plain blocking open of a FIFO for reading waits until someone opens it for writing. The
    // helper therefore gets the FIFO's path along with the call.
    ASSERT_TRUE(hs::test::returnsWithoutBlockingOn(dir / "fifo", [&] { read = hs::storage::readFileText(c.file, 1000); }));
    EXPECT_FALSE(read.text.has_value());
    EXPECT_EQ(read.missing, c.missing);
    EXPECT_EQ(read.notRegular, c.notRegular);
    EXPECT_EQ(read.reason, c.reason);
  }
}

TEST(StorageDataFolder, OnlyPlainNamesStayInTheFolder) {
  using namespace std::string_view_literals;
  for (std::string_view name : {"StuntLevelData"sv, "Cars0Data.json"sv, "a.b-c_d"sv})
    EXPECT_TRUE(hs::storage::isPlainFileName(name)) << name;
  // The sv suffix matters for the last name: it takes the length from the literal, so the view
  // holds all three characters. Built from a plain pointer, it would stop at the NUL and be the
  // acceptable name "a".
  for (std::string_view name :
       {""sv, "../../escape"sv, "sub/file"sv, "/etc/passwd"sv, ".."sv, "..hidden"sv, "a\\b"sv, "a\0b"sv})
    EXPECT_FALSE(hs::storage::isPlainFileName(name)) << name;
}

// ---------------------------------------------------------------------------------------------
// writeFileAtomic

TEST(StorageWriteFileAtomic, CreatesAndReplacesWithoutLeavingTempFiles) {
  TempFolder dir;
  fs::path file = dir / "record.json";
  ASSERT_TRUE(hs::storage::writeFileAtomic(file, "first"));
  EXPECT_EQ(readPlain(file), "first");
  ASSERT_TRUE(hs::storage::writeFileAtomic(file, "second, longer"));
  EXPECT_EQ(readPlain(file), "second, longer");
  // Replacing with nothing must leave an empty file, not the earlier text or no file.
  ASSERT_TRUE(hs::storage::writeFileAtomic(file, ""));
  EXPECT_EQ(readPlain(file), "");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"record.json"});
}

TEST(StorageWriteFileAtomic, WritesLargeContents) {
  TempFolder dir;
  fs::path file = dir / "big.bin";
  std::string contents;
  // Multiplying by 7 alone would repeat every 256 bytes. The slow i / 255 term shifts the pattern,
  // so a block written twice, dropped or misplaced shows up: index 0 gives 0, while index 256
  // gives 1792 + 1, whose low byte is 1.
  for (int i = 0; i < 8 * 1024 * 1024; ++i) contents.push_back(static_cast<char>(i * 7 + i / 255));
  ASSERT_TRUE(hs::storage::writeFileAtomic(file, contents));
  EXPECT_EQ(readPlain(file), contents);
}

TEST(StorageWriteFileAtomic, KeepsPermissionBitsOfReplacedFile) {
  TempFolder dir;
  fs::path file = dir / "private.json";
  writePlain(file, "old");
  // Replacement by rename puts a new file in place of the old one, so the mode has to be carried
  // over on purpose. 0600 makes a loss visible, since new files commonly get wider permissions.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(hs::storage::writeFileAtomic(file, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits, which st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(StorageWriteFileAtomic, FailsWhenParentIsARegularFile) {
  TempFolder dir;
  writePlain(dir / "not-a-folder", "I am a file");
  fs::path file = dir / "not-a-folder" / "record.json";
  hs::log::Capture capture;
  EXPECT_FALSE(hs::storage::writeFileAtomic(file, "contents"));
  EXPECT_TRUE(capture.contains(Level::Warn, file.string())) << "warning names the path";
  // The expected text is taken from the system's error code, so the test doesn't depend on how the
  // C library words it.
  EXPECT_TRUE(capture.contains(Level::Warn, std::error_code(ENOTDIR, std::generic_category()).message()))
      << "warning gives the reason";
  EXPECT_EQ(readPlain(dir / "not-a-folder"), "I am a file");
}

TEST(StorageWriteFileAtomic, FailsWhenFolderIsMissing) {
  TempFolder dir;
  fs::path file = dir / "missing" / "record.json";
  hs::log::Capture capture;
  EXPECT_FALSE(hs::storage::writeFileAtomic(file, "contents"));
  EXPECT_TRUE(capture.contains(Level::Warn, file.string()));
  // The writer must not create the parent folder on its own.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(StorageWriteFileAtomic, FailedRenameLeavesTargetAndNoTempFile) {
  // The target is a folder: rename() of a file over it fails after the temporary file was
  // written and synced, so the clean-up path after a complete write is exercised.
  TempFolder dir;
  fs::path target = dir / "record.json";
  fs::create_directory(target);
  writePlain(target / "inside", "kept");
  hs::log::Capture capture;
  EXPECT_FALSE(hs::storage::writeFileAtomic(target, "contents"));
  EXPECT_TRUE(capture.contains(Level::Warn, target.string()));
  EXPECT_TRUE(capture.contains(Level::Warn, "rename"));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(readPlain(target / "inside"), "kept");
  // The folder itself is the only entry left, so the finished temporary file was removed after the
  // failed rename.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"record.json"});
}

TEST(StorageWriteFileAtomic, FailedWriteLeavesOldFileUnchanged) {
  // A file size limit makes write() stop short and then fail with EFBIG part way through, as
  // a full disk would. (Tests run as root, so permission bits cannot be used to fail a write.)
  TempFolder dir;
  fs::path file = dir / "record.json";
  writePlain(file, "old contents");
  // 1 MiB against the 64 KiB limit set below, so some data gets written before the failure.
  std::string big(1024 * 1024, 'n');

  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Ignoring it makes write() return EFBIG instead.
  auto savedHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
  // afterwards.
  limited.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool ok;
  hs::log::Capture capture;
  // The result is kept and checked later: limit and signal handler apply to the whole process, so
  // they are put back before any expectation can fail and produce output.
  ok = hs::storage::writeFileAtomic(file, big);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedHandler);

  EXPECT_FALSE(ok);
  EXPECT_TRUE(capture.contains(Level::Warn, file.string()));
  EXPECT_TRUE(capture.contains(Level::Warn, std::error_code(EFBIG, std::generic_category()).message()));
  EXPECT_EQ(readPlain(file), "old contents");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"record.json"});
}

TEST(StorageWriteFileAtomic, ConcurrentWritersNeverTearTheFile) {
  TempFolder dir;
  fs::path file = dir / "shared.json";
  std::vector<std::string> contents;
  // The four texts differ in letter and in length, 50000 to 50003, so a mixed or cut file equals
  // none of them.
  for (int t = 0; t < 4; ++t) contents.push_back(std::string(50000 + t, static_cast<char>('a' + t)));
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i)
        if (!hs::storage::writeFileAtomic(file, contents[t])) ++failures;
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  std::string final = readPlain(file);
  // Which thread writes last is left open; the file only has to equal one of the four texts in
  // full.
  EXPECT_NE(std::find(contents.begin(), contents.end(), final), contents.end());
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"shared.json"});
}

TEST(StorageWriteFileAtomic, AtomicReplaceSurvivesSigkill) {
  // A child process rewrites the same file over and over, alternating two large, different,
  // valid documents; it is killed with SIGKILL at an arbitrary moment. Whatever moment that
  // is, the file must hold one whole document, never a mix or a truncated one.
  TempFolder dir;
  fs::path file = dir / "record.json";
  const std::string docA = bigDocument("A", 200 * 1024);
  const std::string docB = bigDocument("B", 200 * 1024);
  // Guards the test itself: documents this large give a kill the chance to land in the middle of a
  // write, and they must differ for a mix to be noticed.
  ASSERT_GT(docA.size(), 190u * 1024);
  ASSERT_NE(docA, docB);
  ASSERT_TRUE(hs::storage::writeFileAtomic(file, docA));

  // Completed writes, counted by the children in memory shared with this process.
  void* shared = ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  // Ordinary memory is copied on write after fork(), so the parent would never see a child's
  // count. The atomic is therefore built in place in the shared mapping.
  auto* completed = new (shared) std::atomic<long>(0);

  std::mt19937 random(20240611);  // fixed seed: the same delays each run
  std::uniform_int_distribution<int> delayMicros(500, 40000);
  int sawA = 0, sawB = 0;
  const int rounds = 20;
  for (int round = 0; round < rounds; ++round) {
    // Read before the fork, so that a higher count later can only come from this round's child.
    const long before = completed->load();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      hs::log::setStderrEnabled(false);
      // Backstop in case the kill never comes. A child that gets this far leaves by _exit(3),
      // which the parent's WIFSIGNALED check turns into a failure.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      // Starting from the round number changes which document goes first: round 0 begins with B,
      // round 1 with A. Successive writes then alternate.
      for (long i = round; std::chrono::steady_clock::now() < giveUp; ++i) {
        // Counted after the write returns, so a kill in between leaves a finished write uncounted.
        // The total is a lower bound.
        if (hs::storage::writeFileAtomic(file, i % 2 == 0 ? docB : docA)) completed->fetch_add(1);
      }
      ::_exit(3);
    }
    // Let it make progress: wait for at least one complete write (so that the kill is not
    // always before its first write), then a varying extra time.
    const auto waitLimit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (completed->load() == before && std::chrono::steady_clock::now() < waitLimit)
      std::this_thread::yield();
    // The drawn 500 to 40000 microseconds are divided by 4, so the extra wait is 125 to 10000
    // microseconds, or somewhat more depending on the system's scheduling.
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random) / 4));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Reaping the child makes sure that no writer is left before the file is read, and frees its
    // process id for the clean-up check at the end.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself";

    auto text = hs::storage::readFile(file);
    ASSERT_TRUE(text.has_value()) << "round " << round;
    // Checked apart from the comparison below, so that a torn file is reported as such.
    ASSERT_TRUE(hs::storage::parseRecord(*text).has_value()) << "round " << round << ": torn";
    if (*text == docA) {
      ++sawA;
    } else if (*text == docB) {
      ++sawB;
    } else {
      FAIL() << "round " << round << ": the file is neither document (" << text->size() << " bytes)";
    }
  }
  const long writes = completed->load();
  ::munmap(shared, sizeof(std::atomic<long>));

  EXPECT_GE(writes, rounds) << "each child completed at least one write";
  EXPECT_EQ(sawA + sawB, rounds);
  RecordProperty("completed_writes", static_cast<int>(writes));
  RecordProperty("saw_a", sawA);
  RecordProperty("saw_b", sawB);

  // Killed writers may leave temporary files; they are recognisable and can be cleaned up.
  for (const std::string& name : namesIn(dir.path())) {
    if (name != "record.json") {
      EXPECT_TRUE(hs::storage::isTempFileFor(file, name)) << name;
    }
  }
  // The writers are dead and reaped by now, so their files count as leftovers. A live writer's
  // file would be left alone.
  hs::storage::removeLeftoverTempFiles(file);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"record.json"});
}

// ---------------------------------------------------------------------------------------------
// Temporary files

TEST(StorageTempFiles, RecognisesOnlyTheTargetsTempFiles) {
  fs::path target = "/data/preferences.json";
  // The suffix is ".tmp-", a process id, a dash and a second number. The refused names below each
  // lack a part, have a letter for a number or belong to another target.
  EXPECT_TRUE(hs::storage::isTempFileFor(target, "preferences.json.tmp-123-0"));
  EXPECT_TRUE(hs::storage::isTempFileFor(target, "preferences.json.tmp-99999-42"));
  EXPECT_FALSE(hs::storage::isTempFileFor(target, "preferences.json"));
  EXPECT_FALSE(hs::storage::isTempFileFor(target, "preferences.json.damaged"));
  EXPECT_FALSE(hs::storage::isTempFileFor(target, "preferences.json.tmp-"));
  EXPECT_FALSE(hs::storage::isTempFileFor(target, "preferences.json.tmp-12"));
  EXPECT_FALSE(hs::storage::isTempFileFor(target, "preferences.json.tmp-12-x"));
  EXPECT_FALSE(hs::storage::isTempFileFor(target, "other.json.tmp-123-0"));
  // Process id 0 names no writer: kill() takes 0 to mean the caller's own process group, so it
  // can't be used to ask whether a writer lives.
  EXPECT_FALSE(hs::storage::isTempFileFor(target, "preferences.json.tmp-0-0"));
}

TEST(StorageTempFiles, RemovesOnlyDeadWritersLeftovers) {
  TempFolder dir;
  fs::path target = dir / "save.json";
  // The id of a process that has ended.
  pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  // Until it is waited for, an ended child remains a zombie whose id still exists, and a check by
  // id could take it for alive.
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);

  const std::string deadName = "save.json.tmp-" + std::to_string(dead) + "-7";
  // The parent of the test process serves as a writer that is alive but isn't this process.
  const std::string liveName = "save.json.tmp-" + std::to_string(::getppid()) + "-1";
  const std::string ownName = "save.json.tmp-" + std::to_string(::getpid()) + "-1";
  writePlain(target, "kept");
  writePlain(dir / deadName, "partial");
  writePlain(dir / liveName, "in flight");
  writePlain(dir / ownName, "in flight");
  writePlain(dir / "save.json.damaged", "kept");

  // Just the dead writer's file is counted and removed. The damaged copy stays, as it isn't a
  // temporary file.
  EXPECT_EQ(hs::storage::removeLeftoverTempFiles(target), 1u);
  std::vector<std::string> expected{liveName, ownName, "save.json", "save.json.damaged"};
  // Process ids are compared as text here, so the order of the two live names isn't known
  // beforehand.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(dir.path()), expected);
}

// ---------------------------------------------------------------------------------------------
// keepDamagedFile

TEST(StorageKeepDamagedFile, MovesAsideWithoutOverwritingEarlierCopies) {
  TempFolder dir;
  fs::path file = dir / "preferences.json";
  std::vector<fs::path> kept;
  for (int i = 1; i <= 3; ++i) {
    writePlain(file, "damaged #" + std::to_string(i));
    hs::log::Capture capture;
    // The first copy gets no number and the second gets -2, so the number tells which copy it is.
    // Each turn writes a different text, which lets the checks after the loop show that no copy
    // was overwritten.
    kept.push_back(hs::storage::keepDamagedFile(file));
    EXPECT_TRUE(capture.contains(Level::Warn, file.string()));
    EXPECT_TRUE(capture.contains(Level::Warn, kept.back().string()));
    EXPECT_FALSE(fs::exists(file));
  }
  EXPECT_EQ(kept[0], dir / "preferences.json.damaged");
  EXPECT_EQ(kept[1], dir / "preferences.json.damaged-2");
  EXPECT_EQ(kept[2], dir / "preferences.json.damaged-3");
  EXPECT_EQ(readPlain(kept[0]), "damaged #1");
  EXPECT_EQ(readPlain(kept[1]), "damaged #2");
  EXPECT_EQ(readPlain(kept[2]), "damaged #3");
}

TEST(StorageKeepDamagedFile, SkipsTakenNamesInTheMiddle) {
  TempFolder dir;
  fs::path file = dir / "save.json";
  writePlain(dir / "save.json.damaged", "one");
  writePlain(dir / "save.json.damaged-2", "two");
  writePlain(file, "three");
  // Taken names are passed over until a free one is found: the bare suffix, then -2, then -3.
  EXPECT_EQ(hs::storage::keepDamagedFile(file), dir / "save.json.damaged-3");
  EXPECT_EQ(readPlain(dir / "save.json.damaged"), "one");
  EXPECT_EQ(readPlain(dir / "save.json.damaged-2"), "two");
  EXPECT_EQ(readPlain(dir / "save.json.damaged-3"), "three");
}

TEST(StorageKeepDamagedFile, MissingFileGivesEmptyPathAndLogs) {
  TempFolder dir;
  hs::log::Capture capture;
  EXPECT_TRUE(hs::storage::keepDamagedFile(dir / "missing.json").empty());
  // Logged as an error and not as the warning a successful move gives.
  EXPECT_TRUE(capture.contains(Level::Error, (dir / "missing.json").string()));
}

// ---------------------------------------------------------------------------------------------
// JSON records

namespace {
// Covers what the dump tests need: whole and fractional numbers, nesting, an empty array and
// object, null and a boolean. ordered_json keeps members in the order added here, where the plain
// json type would sort them by name.
ordered_json sampleRecord() {
  ordered_json track = ordered_json::object();
  track["name"] = "Canyon Run";
  track["laps"] = 3;
  track["gravity"] = 9.5;
  track["checkpoints"] = ordered_json::array();
  ordered_json first = ordered_json::object();
  first["x"] = 1;
  first["y"] = 2.5;
  ordered_json second = ordered_json::object();
  second["x"] = -4;
  // A whole value held as a float must be written as 0.0; written as 0 it would be read back as an
  // integer.
  second["y"] = 0.0;
  second["flags"] = ordered_json::array({"boost", "loop"});
  track["checkpoints"].push_back(first);
  track["checkpoints"].push_back(second);
  track["tags"] = ordered_json::array();
  track["extra"] = ordered_json::object();
  track["best"] = nullptr;
  track["ranked"] = true;
  return track;
}
}  // namespace

TEST(StorageJsonRecord, IndentedDumpUsesFourSpacesAndKeepsOrder) {
  // Empty arrays and objects stay on one line, and there is no newline after the last brace.
  const std::string expected =
      "{\n"
      "    \"name\": \"Canyon Run\",\n"
      "    \"laps\": 3,\n"
      "    \"gravity\": 9.5,\n"
      "    \"checkpoints\": [\n"
      "        {\n"
      "            \"x\": 1,\n"
      "            \"y\": 2.5\n"
      "        },\n"
      "        {\n"
      "            \"x\": -4,\n"
      "            \"y\": 0.0,\n"
      "            \"flags\": [\n"
      "                \"boost\",\n"
      "                \"loop\"\n"
      "            ]\n"
      "        }\n"
      "    ],\n"
      "    \"tags\": [],\n"
      "    \"extra\": {},\n"
      "    \"best\": null,\n"
      "    \"ranked\": true\n"
      "}";
  EXPECT_EQ(hs::storage::dumpRecord(sampleRecord(), true), expected);
}

TEST(StorageJsonRecord, CompactDumpHasNoWhitespace) {
  // Only whitespace between tokens is dropped; the space inside "Canyon Run" is part of the value.
  EXPECT_EQ(hs::storage::dumpRecord(sampleRecord(), false),
            "{\"name\":\"Canyon Run\",\"laps\":3,\"gravity\":9.5,\"checkpoints\":[{\"x\":1,\"y\":2.5},"
            "{\"x\":-4,\"y\":0.0,\"flags\":[\"boost\",\"loop\"]}],\"tags\":[],\"extra\":{},"
            "\"best\":null,\"ranked\":true}");
}

TEST(StorageJsonRecord, ParseKeepsOrderAndRoundTrips) {
  // The names are deliberately out of alphabetical order, so any sorting in between would change
  // the text.
  const std::string text = "{\"zeta\":1,\"alpha\":[{\"b\":2,\"a\":1.0}],\"mid\":\"x\"}";
  auto parsed = hs::storage::parseRecord(text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(hs::storage::dumpRecord(*parsed, false), text);
  auto again = hs::storage::parseRecord(hs::storage::dumpRecord(*parsed, true));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, *parsed);
  // Needs its own check, because the library's == treats 1 and 1.0 as equal and wouldn't notice a
  // float turned into an integer.
  EXPECT_TRUE((*parsed)["alpha"][0]["a"].is_number_float());
}

TEST(StorageJsonRecord, ParseErrorsGiveNullopt) {
  // Refused input includes empty and blank text, a cut-off literal, text after the document, and
  // things lenient parsers accept: single quotes, a trailing comma and comments.
  for (std::string_view bad : {"", "   ", "{", "{\"a\":}", "[1,2", "{\"a\":1} trailing", "nul",
                               "{'a':1}", "{\"a\":1,}", "// comment\n{}", "\xff"}) {
    EXPECT_FALSE(hs::storage::parseRecord(bad).has_value()) << bad;
  }
  EXPECT_TRUE(hs::storage::parseRecord(" {} \n").has_value());
  // A bare value is a valid document too, so callers that need an object have to check for one
  // themselves.
  EXPECT_TRUE(hs::storage::parseRecord("42").has_value());
}

TEST(StorageJsonRecord, DumpDoesNotThrowOnInvalidUtf8OrNonFiniteNumbers) {
  ordered_json record = ordered_json::object();
  // By default the library's dump throws on invalid UTF-8. Here each of the two bad bytes has to
  // come out as U+FFFD, the bytes ef bf bd, while NaN becomes null and the valid accented letters
  // pass unchanged.
  record["bad"] = std::string("ok\xff\xfe", 4);
  record["nan"] = std::nan("");
  record["unicode"] = "\xc3\xa9t\xc3\xa9";
  std::string text;
  EXPECT_NO_THROW(text = hs::storage::dumpRecord(record, false));
  EXPECT_EQ(text, "{\"bad\":\"ok\xef\xbf\xbd\xef\xbf\xbd\",\"nan\":null,\"unicode\":\"\xc3\xa9t\xc3\xa9\"}");
}

// ---------------------------------------------------------------------------------------------
// resolveDataFolder

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvironmentGuard {
 public:
  // Clears the variables as well as saving them, so a test starts with none of them set, whatever
  // the machine has.
  EnvironmentGuard() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied because the pointer from getenv() may not survive a change to the
      // environment. nullopt marks a variable that was unset, which the destructor must tell from
      // one set to an empty string.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  ~EnvironmentGuard() {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name, value->c_str(), 1);
      else ::unsetenv(name);
    }
  }
  // Only names listed in kNames are put back, so a test that needs another variable must add it
  // there first.
  void set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

 private:
  static constexpr const char* kNames[] = {"HOVERSTUNT_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(StorageDataFolder, FlagWinsOverEverything) {
  TempFolder dir;
  EnvironmentGuard env;
  env.set("HOVERSTUNT_DATA_DIR", (dir / "env").string());
  env.set("XDG_DATA_HOME", (dir / "xdg").string());
  env.set("HOME", (dir / "home").string());
  // The flag's path is used as it stands, and missing parent folders are created along with it.
  EXPECT_EQ(hs::storage::resolveDataFolder(dir / "flag" / "nested"), dir / "flag" / "nested");
  EXPECT_TRUE(fs::is_directory(dir / "flag" / "nested"));
  // Choosing one place must not create folders at the others.
  EXPECT_FALSE(fs::exists(dir / "env"));
}

TEST(StorageDataFolder, EnvironmentVariableWinsOverXdgAndHome) {
  TempFolder dir;
  EnvironmentGuard env;
  env.set("HOVERSTUNT_DATA_DIR", (dir / "env").string());
  env.set("XDG_DATA_HOME", (dir / "xdg").string());
  env.set("HOME", (dir / "home").string());
  // This variable names the data folder itself, so nothing is appended; under XDG_DATA_HOME and
  // HOME a "hoverstunt" folder is added.
  EXPECT_EQ(hs::storage::resolveDataFolder(std::nullopt), dir / "env");
  EXPECT_TRUE(fs::is_directory(dir / "env"));
  EXPECT_FALSE(fs::exists(dir / "xdg"));
}

TEST(StorageDataFolder, XdgDataHomeWinsOverHome) {
  TempFolder dir;
  EnvironmentGuard env;
  env.set("HOVERSTUNT_DATA_DIR", "");  // empty counts as unset
  env.set("XDG_DATA_HOME", (dir / "xdg").string());
  env.set("HOME", (dir / "home").string());
  EXPECT_EQ(hs::storage::resolveDataFolder(std::nullopt), dir / "xdg" / "hoverstunt");
  EXPECT_TRUE(fs::is_directory(dir / "xdg" / "hoverstunt"));
  EXPECT_FALSE(fs::exists(dir / "home"));
}

TEST(StorageDataFolder, HomeIsTheLastResort) {
  TempFolder dir;
  EnvironmentGuard env;
  env.set("HOME", (dir / "home").string());
  EXPECT_EQ(hs::storage::resolveDataFolder(std::nullopt),
            dir / "home" / ".local" / "share" / "hoverstunt");
  EXPECT_TRUE(fs::is_directory(dir / "home" / ".local" / "share" / "hoverstunt"));
}

TEST(StorageDataFolder, RelativeOrEmptyXdgDataHomeIsIgnored) {
  TempFolder dir;
  EnvironmentGuard env;
  env.set("HOME", (dir / "home").string());
  env.set("XDG_DATA_HOME", "relative/xdg");
  // A relative value would make the folder depend on where the program was started, so the choice
  // falls through to HOME.
  EXPECT_EQ(hs::storage::resolveDataFolder(std::nullopt),
            dir / "home" / ".local" / "share" / "hoverstunt");
  env.set("XDG_DATA_HOME", "");
  EXPECT_EQ(hs::storage::resolveDataFolder(std::nullopt),
            dir / "home" / ".local" / "share" / "hoverstunt");
}

TEST(StorageDataFolder, ExistingFolderIsFine) {
  TempFolder dir;
  EnvironmentGuard env;
  fs::create_directories(dir / "there");
  writePlain(dir / "there" / "preferences.json", "{}");
  EXPECT_EQ(hs::storage::resolveDataFolder(dir / "there"), dir / "there");
  // Resolving a folder that already exists must leave its files untouched.
  EXPECT_EQ(readPlain(dir / "there" / "preferences.json"), "{}");
}

TEST(StorageDataFolder, RelativeFlagBecomesAbsolute) {
  TempFolder dir;
  EnvironmentGuard env;
  // Expressed from the current folder, so it leads to the temporary folder and leaves nothing
  // behind in the working directory.
  fs::path relative = fs::relative(dir / "rel", fs::current_path());
  fs::path result = hs::storage::resolveDataFolder(relative);
  EXPECT_TRUE(result.is_absolute());
  // Compared as files rather than as text, since the absolute path may still contain "..".
  // equivalent() throws if neither path exists, so the folder must have been created too.
  EXPECT_TRUE(fs::equivalent(result, dir / "rel"));
}

TEST(StorageDataFolder, UncreatableFolderThrowsNamingThePath) {
  TempFolder dir;
  EnvironmentGuard env;
  writePlain(dir / "file", "not a folder");
  // Lies below a regular file, so creating it fails even for root, whom permission bits wouldn't
  // stop.
  const fs::path wanted = dir / "file" / "data";
  try {
    hs::storage::resolveDataFolder(wanted);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(wanted.string()), std::string::npos) << e.what();
  }
  // A path that exists as a file is not a usable folder either.
  EXPECT_THROW(hs::storage::resolveDataFolder(dir / "file"), std::runtime_error);
}

TEST(StorageDataFolder, NothingSetThrows) {
  EnvironmentGuard env;
  EXPECT_THROW(hs::storage::resolveDataFolder(std::nullopt), std::runtime_error);
  // An empty flag counts as not given; with the variables cleared by the guard, there is nowhere
  // left to fall back to.
  EXPECT_THROW(hs::storage::resolveDataFolder(fs::path()), std::runtime_error);
}
