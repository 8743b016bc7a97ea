// Record writes through the writer thread: the latest queued contents win and are read back
// before they reach the disk, and a queued write keeps every guarantee of a direct one.

#include "engine/log/log.h"
#include "engine/storage/record_io.h"
#include "engine/storage/save_writer.h"
#include "engine/storage/unsaved_changes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

namespace fs = std::filesystem;
using storage::RecordLayout;

struct Purse {
  int coins = 0;
  void reflect(Reflector& r) { r.field("coins", coins); }
};

bool addCoin(const fs::path& file) {
  return storage::updateRecord(file, Purse{}, RecordLayout::Compact, [](Purse& p) {
    ++p.coins;
    return true;
  });
}

TEST(SaveWriter, ReadsSeeTheQueuedContentsAndTheLastOfThemLands) {
  TempFolder folder;
  const fs::path file = folder / "purse.json";
  {
    storage::SaveWriter writer;
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(addCoin(file));
    EXPECT_EQ(storage::loadRecord<Purse>(file).record.coins, 200) << "a read misses a queued write";
    writer.flush();
    EXPECT_EQ(readPlain(file), R"({"coins":200})");
    EXPECT_FALSE(storage::runningSaveWriter()->pending(file));
    ASSERT_TRUE(addCoin(file));
  }  // the writer's end writes what is still queued
  EXPECT_EQ(readPlain(file), R"({"coins":201})");
  EXPECT_EQ(storage::runningSaveWriter(), nullptr);
}

TEST(SaveWriter, AQueuedWriteKeepsADamagedFileAsideAndReportsWhatItCannotWrite) {
  TempFolder folder;
  log::setStderrEnabled(false);
  writePlain(folder / "purse.json", "{not json");
  fs::create_directory(folder / "blocked.json");
  const std::size_t unsavedBefore = storage::filesWithUnsavedChanges();
  {
    storage::SaveWriter writer;
    EXPECT_TRUE(storage::saveRecord(folder / "purse.json", Purse{7}, RecordLayout::Compact));
    EXPECT_TRUE(storage::saveRecord(folder / "blocked.json", Purse{7}, RecordLayout::Compact)) << "only queued";
    writer.flush();
  }
  log::setStderrEnabled(true);
  EXPECT_EQ(readPlain(folder / "purse.json.damaged"), "{not json");
  EXPECT_EQ(readPlain(folder / "purse.json"), R"({"coins":7})");
  EXPECT_TRUE(fs::is_directory(folder / "blocked.json"));
  EXPECT_EQ(storage::filesWithUnsavedChanges(), unsavedBefore + 1);
}

}  // namespace
}  // namespace hs::test
