// Save records: lenient reading, damaged files, and copying the fields two classes share.

#include "engine/log/log.h"
#include "engine/storage/record_io.h"
#include "engine/storage/unsaved_changes.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace hs::test {
namespace {

namespace fs = std::filesystem;
using storage::RecordLayout;
using storage::RecordState;

// The defaults are deliberately unlike zero and false, so a test can tell a member that was read
// as missing from one that was left at its default.
struct Entry {
  int score = 5;
  bool done = true;
  void reflect(Reflector& r) {
    r.field("score", score);
    r.field("done", done);
  }
};

// Covers the shapes a record can hold: plain values, a list of records and a nested record. The
// order of the field calls in reflect is the order in which members are written.
struct Save {
  int coins = 100;
  std::string name = "player";
  std::vector<Entry> entries = std::vector<Entry>(2);
  Entry best;
  void reflect(Reflector& r) {
    r.field("coins", coins);
    r.field("name", name);
    r.field("entries", entries);
    r.field("best", best);
  }
};

TEST(RecordIo, MissingMembersReadAsZeroFalseOrEmptyAtEveryDepth) {
  // The second entry is empty, so it shows the rule inside a list, and the absent "best" shows it
  // for a whole nested record. The unknown "extra" does not make the record unreadable.
  auto save = storage::recordFromJson<Save>(Json::parse(R"({"entries": [{"score": 3}, {}], "extra": {"x": 1}})"));
  ASSERT_TRUE(save);
  EXPECT_EQ(save->coins, 0);
  EXPECT_EQ(save->name, "");
  ASSERT_EQ(save->entries.size(), 2u);
  EXPECT_EQ(save->entries[0].score, 3);
  EXPECT_FALSE(save->entries[0].done);
  EXPECT_EQ(save->entries[1].score, 0);
  EXPECT_EQ(save->best.score, 0);
  EXPECT_FALSE(save->best.done);
}

TEST(RecordIo, AWrongTypeAnywhereMakesTheRecordUnreadable) {
  // No value is bent to fit: 1.5 is not truncated, and 4294967296 is 2^32, which would wrap to 0
  // in a 32-bit int. The number 1 is not accepted as a bool, nor an array as a record. One such
  // member, however deep, rejects the whole record.
  for (const char* text : {R"({"coins": "many"})", R"({"coins": 1.5})", R"({"coins": 4294967296})",
                           R"({"entries": [{"done": 1}]})", R"({"best": []})", "[]", "7"}) {
    std::string error;
    EXPECT_FALSE(storage::recordFromJson<Save>(Json::parse(text), &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(RecordIo, WritingKeepsDeclarationOrderInBothLayouts) {
  TempFolder dir;
  Save save;
  save.entries.resize(1);
  ASSERT_TRUE(storage::saveRecord(dir / "a.json", save, RecordLayout::Compact));
  EXPECT_EQ(readPlain(dir / "a.json"),
            R"({"coins":100,"name":"player","entries":[{"score":5,"done":true}],"best":{"score":5,"done":true}})");
  // An empty list stays on one line as [] even in the indented layout. Neither layout ends the
  // file with a newline.
  save.entries.clear();
  ASSERT_TRUE(storage::saveRecord(dir / "b.json", save, RecordLayout::Indented));
  EXPECT_EQ(readPlain(dir / "b.json"),
            "{\n    \"coins\": 100,\n    \"name\": \"player\",\n    \"entries\": [],\n    \"best\": {\n"
            "        \"score\": 5,\n        \"done\": true\n    }\n}");
}

// The two states must stay apart because callers may create a missing file but must not replace a
// damaged one. Loading only reports the damage; moving the file aside is left to a save.
TEST(RecordIo, LoadTellsAMissingFileFromADamagedOneAndLeavesTheDamagedOneInPlace) {
  TempFolder dir;
  EXPECT_EQ(storage::loadRecord<Save>(dir / "none.json").state, RecordState::Missing);
  writePlain(dir / "bad.json", R"({"coins": 1)");
  log::Capture logged;
  EXPECT_EQ(storage::loadRecord<Save>(dir / "bad.json").state, RecordState::Damaged);
  EXPECT_TRUE(logged.contains(log::Level::Warn, "bad.json"));
  EXPECT_EQ(readPlain(dir / "bad.json"), R"({"coins": 1)");
}

TEST(RecordIo, ADamagedFileIsKeptAsideBeforeBeingWrittenOver) {
  struct Case { const char* what; std::string bytes; };
  // The second case parses as JSON but does not fit the record, so before writing, saveRecord has
  // to judge the old file against the record's type and not merely parse it.
  for (const Case& c : {Case{"not JSON", "{\"coins\": 1"}, Case{"a wrong type", R"({"coins": "x"})"}}) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    writePlain(dir / "save.json", c.bytes);
    ASSERT_TRUE(storage::saveRecord(dir / "save.json", Save{}, RecordLayout::Compact));
    EXPECT_EQ(readPlain(dir / "save.json.damaged"), c.bytes);
    EXPECT_EQ(storage::loadRecord<Save>(dir / "save.json").state, RecordState::Loaded);
  }
}

TEST(RecordIo, NothingIsWrittenWhenTheDamagedFileCannotBeKeptAside) {
  TempFolder dir;
  // A name so long that "<name>.damaged" is no longer a valid file name.
  const fs::path file = dir / (std::string(246, 's') + ".json");
  // The name is 246 + 5 = 251 bytes, which is allowed, but ".damaged" makes it 259, over the usual
  // limit of 255. With no way to keep the old bytes, the save gives up and leaves them in place.
  writePlain(file, "{");
  log::Capture logged;
  EXPECT_FALSE(storage::saveRecord(file, Save{}, RecordLayout::Compact));
  EXPECT_EQ(readPlain(file), "{");
  EXPECT_TRUE(logged.contains(log::Level::Error, "cannot save"));
}

TEST(RecordIo, LoadOrCreateWritesTheFreshRecordOnlyWhenTheFileIsMissing) {
  TempFolder dir;
  Save fresh;
  fresh.coins = 9;
  // The fresh record is both returned and written; the load on the next line reads it back from
  // disk.
  EXPECT_EQ(storage::loadOrCreateRecord(dir / "s.json", fresh, RecordLayout::Compact)->coins, 9);
  EXPECT_EQ(storage::loadRecord<Save>(dir / "s.json").record.coins, 9);
  writePlain(dir / "s.json", "{");
  // A damaged file yields no record at all, so the caller cannot mistake the fresh values for the
  // player's own.
  EXPECT_FALSE(storage::loadOrCreateRecord(dir / "s.json", fresh, RecordLayout::Compact));
  EXPECT_EQ(readPlain(dir / "s.json"), "{");
}

TEST(RecordIo, AFileNestedFarTooDeepIsAnOrdinaryDamagedFile) {
  // About 100 KB nested 50,000 deep: enough to overflow the stack of any recursive walk.
  for (const std::string& bytes : {deeplyNested(50000), deeplyNested(50000, R"({"coins": 1, "entries": )", "}")}) {
    // The first input is bare nesting; the second hides it inside a member the record knows,
    // behind a valid "coins". Both have to be stopped by the depth limit before anything walks the
    // value.
    TempFolder dir;
    writePlain(dir / "save.json", bytes);
    log::Capture logged;
    storage::LoadedRecord<Save> loaded = storage::loadRecord<Save>(dir / "save.json");
    EXPECT_EQ(loaded.state, RecordState::Damaged);
    EXPECT_NE(loaded.reason.find("nested deeper"), std::string::npos) << loaded.reason;
    // Saving goes through the same check of the old file, so it too must cope with the depth and
    // still keep the exact bytes aside.
    ASSERT_TRUE(storage::saveRecord(dir / "save.json", Save{}, RecordLayout::Compact));
    EXPECT_EQ(readPlain(dir / "save.json.damaged"), bytes);
    for (const auto& [level, line] : logged.lines()) EXPECT_LT(line.size(), 1000u) << "a message dumps the value";
  }
}

TEST(RecordIo, AFifoInPlaceOfAFileIsNeitherWaitedOnNorWrittenOver) {
  TempFolder dir;
  const fs::path file = dir / "save.json";
  makeFifo(file);
  log::Capture logged;
  storage::LoadedRecord<Save> loaded;
  // Starts as true so that a false afterwards proves the save ran and refused.
  bool saved = true;
  // Opening a FIFO normally waits for the other end, so both calls run under the helper that
  // detects blocking.
  ASSERT_TRUE(returnsWithoutBlockingOn(file, [&] {
    loaded = storage::loadRecord<Save>(file);
    saved = storage::saveRecord(file, Save{}, RecordLayout::Compact);
  }));
  EXPECT_EQ(loaded.state, RecordState::Damaged);
  EXPECT_EQ(loaded.reason, "not a regular file");
  // The load calls this damaged, but unlike a damaged regular file it is not moved aside to make
  // room: the save refuses and the FIFO stays.
  EXPECT_FALSE(saved);
  EXPECT_TRUE(logged.contains(log::Level::Error, "not a regular file"));
  struct stat st {};
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A save merges with the file on disk, so a file from a build with more members loses nothing when
// this build writes it. Known members come first in declaration order, and unknown ones follow
// within the object they belonged to.
TEST(RecordIo, MembersThisBuildDoesNotKnowSurviveItsWritesAtEveryDepth) {
  TempFolder dir;
  writePlain(dir / "save.json",
             R"({"coins": 1, "gems": [1, 2], "entries": [{"score": 1, "shine": true}, {"score": 2}],)"
             R"( "best": {"score": 3, "when": "today"}})");
  Save changed;
  changed.coins = 7;
  // List entries are matched by position: the first new entry inherits "shine" from the first old
  // one, and the second has nothing to inherit.
  changed.entries = {Entry{4, true}, Entry{5, false}};
  ASSERT_TRUE(storage::saveRecord(dir / "save.json", changed, RecordLayout::Compact));
  EXPECT_EQ(readPlain(dir / "save.json"),
            R"({"coins":7,"name":"player","entries":[{"score":4,"done":true,"shine":true},)"
            R"({"score":5,"done":false}],"best":{"score":5,"done":true,"when":"today"},"gems":[1,2]})");
}

// A record with a rule that its types cannot express. Storage code picks up outOfBounds and
// applies it both when loading and when saving.
struct Bounded {
  int lives = 3;
  void reflect(Reflector& r) { r.field("lives", lives); }
  // The range includes both ends, so 0 and 9 pass while -1 and 10 do not. The text serves as the
  // reason for a refused load and appears in the error of a refused save.
  std::string outOfBounds() const { return lives >= 0 && lives <= 9 ? "" : "lives out of 0..9"; }
};

TEST(RecordIo, ValuesOutsideARecordsBoundsAreDamageAndAreNeverWritten) {
  TempFolder dir;
  writePlain(dir / "b.json", R"({"lives": 10})");
  storage::LoadedRecord<Bounded> loaded = storage::loadRecord<Bounded>(dir / "b.json");
  EXPECT_EQ(loaded.state, RecordState::Damaged);
  EXPECT_EQ(loaded.reason, "lives out of 0..9");

  writePlain(dir / "b.json", R"({"lives": 2})");
  log::Capture logged;
  // The count covers the whole process and earlier tests may have raised it, so the tests compare
  // it with its value beforehand.
  const std::size_t unsaved = storage::filesWithUnsavedChanges();
  // The bounds are checked before the file is touched, so the good record on disk survives an
  // attempt to store a bad one.
  EXPECT_FALSE(storage::saveRecord(dir / "b.json", Bounded{-1}, RecordLayout::Compact));
  EXPECT_EQ(readPlain(dir / "b.json"), R"({"lives": 2})");
  EXPECT_TRUE(logged.contains(log::Level::Error, "lives out of 0..9"));
  EXPECT_EQ(storage::filesWithUnsavedChanges(), unsaved + 1);
}

// Each case leaves the save unwritable in its own way; the reason given must be the system's.
struct UnwritableCase {
  const char* what;
  // Runs on a new, empty folder before the save is tried, and sets up the obstacle there.
  std::function<void(const fs::path& folder)> arrange;
  std::string reason;  // a fragment of the message
  // False where the obstacle is only permission bits; such a case is skipped when the tests run as
  // root.
  bool failsForRoot;
};

TEST(RecordIo, AFailedWriteIsReportedOnceWithTheSystemsReason) {
  const UnwritableCase cases[] = {
      {"a folder in place of the file", [](const fs::path& folder) { fs::create_directory(folder / "save.json"); },
       "not a regular file", true},
      {"a read-only folder", [](const fs::path& folder) { ::chmod(folder.c_str(), 0555); },
       std::error_code(EACCES, std::generic_category()).message(), false},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.failsForRoot && ::geteuid() == 0) continue;  // root writes through permission bits
    TempFolder dir;
    c.arrange(dir.path());
    log::Capture logged;
    const std::size_t unsaved = storage::filesWithUnsavedChanges();
    EXPECT_FALSE(storage::saveRecord(dir / "save.json", Save{}, RecordLayout::Compact));
    // The second failure must still return false, but it adds neither another log line nor another
    // unsaved file, because both are kept per path.
    EXPECT_FALSE(storage::saveRecord(dir / "save.json", Save{}, RecordLayout::Compact)) << "tried again";
    int errors = 0;
    for (const auto& [level, line] : logged.lines())
      if (level == log::Level::Error && line.find((dir / "save.json").string()) != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << "said once per file";
    EXPECT_TRUE(logged.contains(log::Level::Error, c.reason));
    // A file that cannot be written must not be reported as one with unreadable contents, which
    // would point the player to the wrong cause.
    EXPECT_FALSE(logged.contains(log::Level::Warn, "it cannot be read"));
    EXPECT_EQ(storage::filesWithUnsavedChanges(), unsaved + 1);
    ::chmod(dir.path().c_str(), 0755);
  }
}

TEST(RecordIo, AWriteOnAFullDiskIsReportedWithTheSystemsReason) {
  // A file size limit stands in for a full disk: the write fails part way, as ENOSPC would.
  TempFolder dir;
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignoring it lets the
  // write fail with EFBIG instead, so the error path can be tested.
  auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Eight bytes is far less than the record needs. Only the soft limit is lowered, because an
  // unprivileged process could not raise the hard one again.
  limited.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  log::Capture logged;
  const std::size_t unsaved = storage::filesWithUnsavedChanges();
  // The result is held back and checked after the limit and the handler are restored, since the
  // limit applies to the whole process and could also cut off the test's own output.
  const bool written = storage::saveRecord(dir / "save.json", Save{}, RecordLayout::Compact);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);
  EXPECT_FALSE(written);
  EXPECT_TRUE(logged.contains(log::Level::Error, std::error_code(EFBIG, std::generic_category()).message()));
  EXPECT_EQ(storage::filesWithUnsavedChanges(), unsaved + 1);
}

TEST(RecordIo, AChangeToADamagedFileIsRefusedAndReportedUnsaved) {
  TempFolder dir;
  writePlain(dir / "save.json", R"({"coins": )");
  const std::size_t unsaved = storage::filesWithUnsavedChanges();
  bool changed = false;
  // The callback must not run: it would be changing a fresh record while the real one sits unread
  // in the file. The file is not moved aside here either, so the change counts as unsaved.
  EXPECT_FALSE(storage::updateRecord(dir / "save.json", Save{}, RecordLayout::Compact, [&](Save&) {
    changed = true;
    return true;
  }));
  EXPECT_FALSE(changed);
  EXPECT_EQ(readPlain(dir / "save.json"), R"({"coins": )");
  EXPECT_EQ(storage::filesWithUnsavedChanges(), unsaved + 1);
}

TEST(RecordIo, UpdateStartsAMissingFileFromTheFreshRecordAndWritesOnlyWhenAsked) {
  TempFolder dir;
  Save fresh;
  fresh.coins = 9;
  const std::size_t unsaved = storage::filesWithUnsavedChanges();
  // A callback that returns false asks for no write, so the missing file is not created. The call
  // returns false here too, yet it is not counted as an unsaved change.
  EXPECT_FALSE(storage::updateRecord(dir / "s.json", fresh, RecordLayout::Compact, [](Save&) { return false; }));
  EXPECT_EQ(readPlain(dir / "s.json"), "<missing>");
  EXPECT_TRUE(storage::updateRecord(dir / "s.json", fresh, RecordLayout::Compact, [](Save& s) {
    s.coins += 1;
    return true;
  }));
  // The callback was given the fresh record with 9 coins and added 1. The earlier call left
  // nothing behind that could have altered this.
  EXPECT_EQ(storage::loadRecord<Save>(dir / "s.json").record.coins, 10);
  EXPECT_EQ(storage::filesWithUnsavedChanges(), unsaved);
}

// Shares "coins" and "entries" with Save by name. Its "label" has no match there, and Save's
// "name" and "best" have no match here.
struct Asset {
  std::string label = "keep";
  int coins = 1;
  std::vector<Entry> entries;
  void reflect(Reflector& r) {
    r.field("label", label);
    r.field("coins", coins);
    r.field("entries", entries);
  }
};

TEST(RecordIo, SharedFieldsAreCopiedByNameAndTheOthersKeepTheirValues) {
  Save from;
  from.coins = 42;
  from.entries = {Entry{7, false}};
  Asset to;
  // Fields without a partner are no error on either side. The shared list replaces the target's
  // contents, entries included.
  ASSERT_TRUE(storage::copySharedFields(from, to));
  EXPECT_EQ(to.label, "keep");
  EXPECT_EQ(to.coins, 42);
  ASSERT_EQ(to.entries.size(), 1u);
  EXPECT_EQ(to.entries[0].score, 7);
}

}  // namespace
}  // namespace hs::test
