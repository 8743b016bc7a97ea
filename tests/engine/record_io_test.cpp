// Save records: lenient reading, damaged files, and copying the fields two classes share.

#include "engine/log/log.h"
#include "engine/storage/record_io.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

namespace fs = std::filesystem;
using storage::RecordLayout;
using storage::RecordState;

struct Entry {
  int score = 5;
  bool done = true;
  void reflect(Reflector& r) {
    r.field("score", score);
    r.field("done", done);
  }
};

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
  save.entries.clear();
  ASSERT_TRUE(storage::saveRecord(dir / "b.json", save, RecordLayout::Indented));
  EXPECT_EQ(readPlain(dir / "b.json"),
            "{\n    \"coins\": 100,\n    \"name\": \"player\",\n    \"entries\": [],\n    \"best\": {\n"
            "        \"score\": 5,\n        \"done\": true\n    }\n}");
}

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
  writePlain(file, "{");
  log::Capture logged;
  EXPECT_FALSE(storage::saveRecord(file, Save{}, RecordLayout::Compact));
  EXPECT_EQ(readPlain(file), "{");
  EXPECT_TRUE(logged.contains(log::Level::Error, "not writing"));
}

TEST(RecordIo, LoadOrCreateWritesTheFreshRecordOnlyWhenTheFileIsMissing) {
  TempFolder dir;
  Save fresh;
  fresh.coins = 9;
  EXPECT_EQ(storage::loadOrCreateRecord(dir / "s.json", fresh, RecordLayout::Compact)->coins, 9);
  EXPECT_EQ(storage::loadRecord<Save>(dir / "s.json").record.coins, 9);
  writePlain(dir / "s.json", "{");
  EXPECT_FALSE(storage::loadOrCreateRecord(dir / "s.json", fresh, RecordLayout::Compact));
  EXPECT_EQ(readPlain(dir / "s.json"), "{");
}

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
  ASSERT_TRUE(storage::copySharedFields(from, to));
  EXPECT_EQ(to.label, "keep");
  EXPECT_EQ(to.coins, 42);
  ASSERT_EQ(to.entries.size(), 1u);
  EXPECT_EQ(to.entries[0].score, 7);
}

}  // namespace
}  // namespace hs::test
