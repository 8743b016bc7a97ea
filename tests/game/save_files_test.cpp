// The save files: what a fresh install writes, byte for byte, and the read-modify-write
// sequences of the coin and level stores.

#include "engine/storage/record_io.h"
#include "engine/storage/unsaved_changes.h"
#include "game/state/CarsJasonData_SO.h"
#include "game/state/Chapters_DataSave.h"
#include "game/state/LevelDataJason.h"
#include "game/state/Timer_SaveSystem.h"
#include "game/state/UserDataJason_SO.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace hs::test {
namespace {

using vantor::currency::UserData;
using vantor::currency::UserDataJason_SO;
using vantor::garage::CarData;
using vantor::garage::CarsJasonData_SO;
using vantor::levelmanager::LevelDataJason;
using vantor::levelmanager::LevelManagerData;

// The level file a fresh install should hold, spelled out by hand so that the expected bytes do
// not come from the code under test. All ten entries carry levelNo 0, and a comma and newline go
// before each entry but the first.
std::string freshLevelFile() {
  std::string entries;
  for (int i = 0; i < 10; ++i) {
    entries += std::string(i ? ",\n" : "") +
               "        {\n"
               "            \"levelNo\": 0,\n"
               "            \"levelCompleted\": false,\n"
               "            \"stars\": 0\n"
               "        }";
  }
  // The frontier starts at 1 although no level is completed, and the file ends without a newline.
  return "{\n    \"levels\": [\n" + entries +
         "\n    ],\n    \"LastCompletedLevel\": 1,\n    \"VideosWatched\": 0\n}";
}

// The first use takes the whole TestWorld and not just its World, because the chapter and timer
// files appear only when a scene with their component is loaded.
struct FreshFile {
  const char* file;
  std::function<void(TestWorld&)> firstUse;
  std::string bytes;
};

// A change in member order, indentation or a default value shows up here as a difference in bytes.
// The timer file is the one written without spaces or line breaks.
TEST(SaveFiles, AFreshInstallWritesEachFileOnFirstUseWithExactlyTheseBytes) {
  const FreshFile cases[] = {
      {"StuntUserData.json", [](TestWorld& w) { UserDataJason_SO().GetUserData(w.world()); },
       "{\n    \"currency\": 0,\n    \"SelectedCarID\": 1001\n}"},
      {"StuntLevelData.json", [](TestWorld& w) { LevelDataJason().GetLevelsData(w.world()); },
       freshLevelFile()},
      {"1004.json", [](TestWorld& w) { CarsJasonData_SO().PullDataFromJson(w.world(), 1004, "Comet", true); },
       "{\n    \"ID\": 1004,\n    \"Name\": \"Comet\",\n    \"owned\": true,\n    \"Paints\": []\n}"},
      {"ChapterData.json",
       [](TestWorld& w) { w.load(R"({"objects": [{"name": "S", "components": [{"type": "Chapters_DataSave"}]}]})"); },
       "{\n    \"CL_Unlocked\": 0,\n    \"CS1_Unlocked\": 0,\n    \"CS2_Unlocked\": 0,\n"
       "    \"CS3_Unlocked\": 0,\n    \"SL_Unlocked\": 0,\n    \"GL_Unlocked\": 0,\n"
       "    \"ST_Unlocked\": 0,\n    \"SL_Repetion\": 0,\n    \"GL_Repetion\": 0\n}"},
      {"TimerData.json",
       [](TestWorld& w) { w.load(R"({"objects": [{"name": "S", "components": [{"type": "Timer_SaveSystem"}]}]})"); },
       R"({"fuelTimer":"","freeRewardTimer_Part":"","freeRewardTimer_Gold":"","crateRoomrewardsCollected":0})"},
  };
  for (const FreshFile& c : cases) {
    SCOPED_TRACE(c.file);
    // A new world for each row gives it an empty data folder, so the file can only come from that
    // row's first use.
    TestWorld w;
    c.firstUse(w);
    EXPECT_EQ(readPlain(w.dataFolder() / c.file), c.bytes);
  }
}

// The 1001 a fresh file gets is not filled in when an existing file lacks the member. Code that
// reads the car must therefore be ready for 0.
TEST(SaveFiles, MembersMissingFromAFileReadAsZeroNotAsTheRecordDefaults) {
  TestWorld w;
  writePlain(w.dataFolder() / "StuntUserData.json", R"({"currency": 70, "fromANewerBuild": [1, 2]})");
  std::optional<UserData> data = UserDataJason_SO().GetUserData(w.world());
  ASSERT_TRUE(data);
  EXPECT_EQ(data->currency, 70);
  EXPECT_EQ(data->SelectedCarID, 0);  // not 1001
}

TEST(CoinStore, EachChangeReadsTheFileAfreshAndWritesItWhole) {
  TestWorld w;
  UserDataJason_SO coins;
  // Reads the file without going through the store, so a balance merely remembered by the store
  // could not pass for one that was written.
  const auto onDisk = [&] { return storage::loadRecord<UserData>(w.dataFolder() / "StuntUserData.json").record; };
  ASSERT_TRUE(coins.PushDataToJson(w.world(), UserData{100, 1003}));
  ASSERT_TRUE(coins.AddAmount(w.world(), 50));
  EXPECT_EQ(onDisk().currency, 150);
  ASSERT_TRUE(coins.AddAmount(w.world(), 50));
  EXPECT_EQ(onDisk().currency, 200);

  // Another writer changed the file in between: the store builds on what is there now.
  writePlain(w.dataFolder() / "StuntUserData.json", R"({"currency": 5, "SelectedCarID": 1003})");
  ASSERT_TRUE(coins.SubstractAmount(w.world(), 5));
  // Selecting a car rewrites the same file, so the balance of 0 left by the purchase has to
  // survive it. Spending exactly the whole balance, 5 of 5, is allowed.
  ASSERT_TRUE(coins.SetSelectedCar(w.world(), 1002));
  EXPECT_EQ(onDisk().currency, 0);
  EXPECT_EQ(onDisk().SelectedCarID, 1002);
}

TEST(CoinStore, TheBalanceStaysBetweenZeroAndTheCap) {
  TestWorld w;
  UserDataJason_SO coins;
  constexpr int kCap = UserData::kMaxCoins;
  // Ten coins below the cap, adding INT_MAX would overflow a plain int sum. The balance has to
  // stop at the cap, and the call still reports success.
  ASSERT_TRUE(coins.PushDataToJson(w.world(), UserData{kCap - 10, 1001}));
  ASSERT_TRUE(coins.AddAmount(w.world(), INT_MAX));
  EXPECT_EQ(coins.GetUserData(w.world())->currency, kCap);

  ASSERT_TRUE(coins.PushDataToJson(w.world(), UserData{0, 1001}));
  // A negative amount turns the subtraction into an addition, and 2^31 is one more than an int can
  // hold, so the store cannot simply negate the amount in int.
  ASSERT_TRUE(coins.SubstractAmount(w.world(), INT_MIN));  // minus INT_MIN is 2^31
  EXPECT_EQ(coins.GetUserData(w.world())->currency, kCap);

  // Spending more than the balance is refused and leaves the file as it was.
  ASSERT_TRUE(coins.PushDataToJson(w.world(), UserData{30, 1001}));
  // Taken beforehand because the count is shared by the whole process and earlier tests may have
  // raised it.
  const std::size_t unsaved = storage::filesWithUnsavedChanges();
  EXPECT_FALSE(coins.SubstractAmount(w.world(), 31));
  EXPECT_EQ(coins.GetUserData(w.world())->currency, 30);
  EXPECT_EQ(storage::filesWithUnsavedChanges(), unsaved) << "a refused purchase is not a failed save";

  // A record out of bounds is never written, so the file stays readable.
  EXPECT_FALSE(coins.PushDataToJson(w.world(), UserData{-1, 1001}));
  // The balance is still the 30 from before, so the refused record did not reach the file.
  EXPECT_EQ(coins.GetUserData(w.world())->currency, 30);
}

TEST(CoinStore, CoinEventsReachTheirHandlersWithTheAmount) {
  UserDataJason_SO coins;
  coins.CallBackAddCoinEvent(5);  // no handlers: nothing happens
  std::vector<std::string> heard;
  coins.UpdateUserCurrencyEvent.add([&] { heard.push_back("update"); });
  coins.AddCoinsCallBackMethod.add([&](int n) { heard.push_back("add " + std::to_string(n)); });
  coins.AddAnimCoinCallBackMethod.add([&](int n) { heard.push_back("anim " + std::to_string(n)); });
  coins.CallBackAddCoinEvent(50);
  coins.CallBackAnimAddCoinEvent(50);
  coins.CallBackUserUpdateEvent();
  // Each call adds exactly one entry, which shows that an event reaches its own handlers and not
  // those of the other two.
  EXPECT_EQ(heard, (std::vector<std::string>{"add 50", "anim 50", "update"}));
}

// The store's file name decides which mode it writes, so changing it is enough to give a mode its
// own progress.
TEST(LevelStore, VideosAndLevelResultsAccumulateInTheModesOwnFile) {
  TestWorld w;
  LevelDataJason angle;
  angle.fileName = "AngleLevelData";
  // The first call finds no file and starts from the default record. The next two reach 2 and 3
  // only if each reads back what the last one wrote.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(angle.VideoWatched(w.world()));
  ASSERT_TRUE(angle.SaveLevelData(w.world(), 0, true));
  // Index 9 is the last of the ten entries, and the 412 is stored as given, with no upper limit of
  // three stars.
  ASSERT_TRUE(angle.SaveLevelData(w.world(), 9, true, 412));

  const LevelManagerData data =
      storage::loadRecord<LevelManagerData>(w.dataFolder() / "AngleLevelData.json").record;
  EXPECT_EQ(data.VideosWatched, 3);
  EXPECT_TRUE(data.levels[0].levelCompleted);
  EXPECT_TRUE(data.levels[9].levelCompleted);
  EXPECT_EQ(data.levels[9].stars, 412);
  EXPECT_EQ(data.levels.size(), 10u);
  EXPECT_FALSE(std::filesystem::exists(w.dataFolder() / "StuntLevelData.json"));
}

TEST(LevelStore, AnEntryIndexOutsideTheFileChangesNothing) {
  TestWorld w;
  LevelDataJason stunt;
  // The file is created first, so that the refusals below are due to the index and not to a
  // missing file.
  ASSERT_TRUE(stunt.GetLevelsData(w.world()));
  const std::string before = readPlain(w.dataFolder() / "StuntLevelData.json");
  // With ten entries the valid indexes are 0 to 9, so 10 is the first one past the end.
  EXPECT_FALSE(stunt.SaveLevelData(w.world(), 10, true));
  EXPECT_FALSE(stunt.SaveLevelData(w.world(), -1, true, 5));
  EXPECT_EQ(readPlain(w.dataFolder() / "StuntLevelData.json"), before);
}

TEST(LevelStore, TheCallerGetsItsOwnCopyOfTheRecord) {
  TestWorld w;
  LevelDataJason stunt;
  // The record is copied out of the result. Changing the copy must not show in a later read until
  // it is pushed back.
  LevelManagerData copy = *stunt.GetLevelsData(w.world());
  copy.LastCompletedLevel = 7;
  EXPECT_EQ(stunt.GetLevelsData(w.world())->LastCompletedLevel, 1);
  ASSERT_TRUE(stunt.PushDataToJson(w.world(), copy));
  EXPECT_EQ(stunt.GetLevelsData(w.world())->LastCompletedLevel, 7);
}

TEST(CarOwnership, AnExistingFileWinsOverTheOwnershipAskedFor) {
  TestWorld w;
  CarsJasonData_SO cars;
  EXPECT_FALSE(cars.CheckIfFileExist(w.world(), 1002));
  // There is no file yet, so the ownership passed in is used to create one. On later calls the
  // file decides.
  ASSERT_TRUE(cars.PullDataFromJson(w.world(), 1002, "Falcon", false));
  EXPECT_TRUE(cars.CheckIfFileExist(w.world(), 1002));
  CarData bought = *cars.PullDataFromJson(w.world(), 1002, "Falcon", false);
  bought.owned = true;
  ASSERT_TRUE(cars.PushDataToJson(w.world(), 1002, bought));
  // The call still asks for a car that is not owned, yet gets true. Were the argument to win, a
  // bought car would be lost at the next read.
  EXPECT_TRUE(cars.PullDataFromJson(w.world(), 1002, "Falcon", false)->owned);
}

TEST(TimerFile, AnExistingFileIsReadAtCreation) {
  TestWorld w;
  // Two of the four members are missing, and the two that are present must still be read.
  writePlain(w.dataFolder() / "TimerData.json", R"({"fuelTimer":"2026-03-01 10:00","crateRoomrewardsCollected":4})");
  w.load(R"({"objects": [{"name": "S", "components": [{"type": "Timer_SaveSystem"}]}]})");
  auto* timers = w.object("S").getComponent<Timer_SaveSystem>();
  EXPECT_EQ(timers->_data.fuelTimer, "2026-03-01 10:00");
  EXPECT_EQ(timers->_data.crateRoomrewardsCollected, 4);
  EXPECT_EQ(timers->path, (w.dataFolder() / "TimerData.json").string());
}

}  // namespace
}  // namespace hs::test
