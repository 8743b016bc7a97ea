// Save files under faults: killed writers, damaged files, and writes that must land in the
// file of the car they are about.

#include "engine/content/content_library.h"
#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/record_io.h"
#include "engine/storage/save_writer.h"
#include "game/state/CarsJasonData_SO.h"
#include "game/state/Chapters_DataSave.h"
#include "game/state/LevelDataJason.h"
#include "game/state/Timer_SaveSystem.h"
#include "game/state/UserDataJason_SO.h"
#include "engine/storage/unsaved_changes.h"
#include "support/hostile_files.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace hs::test {
namespace {

namespace fs = std::filesystem;
using vantor::currency::UserData;
using vantor::currency::UserDataJason_SO;
using vantor::garage::CarData;
using vantor::garage::CarsJasonData_SO;
using vantor::levelmanager::LevelDataJason;

// Directory iteration comes in no particular order, so the names are sorted to let a test compare
// them with a literal list. They are bare file names without the folder, and a folder that does
// not exist makes the iterator throw.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A forked child adds one coin at a time until the parent kills it, then the parent reads the file
// the child left. The count of finished additions gives the lower limit for the balance and one
// more gives the upper limit.
TEST(SaveFaults, AKilledCoinWriterNeverLeavesATornFileNorLosesAFinishedAddition) {
  TestWorld w;
  UserDataJason_SO coins;
  // This first read creates the coin file with a balance of 0, so the file and the counter below
  // start out equal.
  ASSERT_TRUE(coins.GetUserData(w.world()));
  // Additions the child finished, counted in memory shared with it.
  void* shared = ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  // The counter has to live in the shared mapping: after a fork an ordinary variable is a separate
  // copy, and the parent would see none of the child's additions.
  auto* finished = new (shared) std::atomic<long>(0);

  // The delays run from 0.1 to 10 ms, so that over the rounds the kill falls at different points
  // of a write.
  std::mt19937 random(6);  // fixed seed: the same kill moments each run
  std::uniform_int_distribution<int> delayMicros(100, 10000);
  for (int round = 0; round < 12; ++round) {
    const long before = finished->load();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      log::setStderrEnabled(false);
      // If the kill never comes, the child stops by itself after ten seconds. It leaves through
      // _exit with code 3, which skips the exit handlers and the test runner copied from the
      // parent.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::chrono::steady_clock::now() < giveUp)
        if (coins.AddAmount(w.world(), 1)) finished->fetch_add(1);
      ::_exit(3);
    }
    // Waiting for one finished addition keeps the kill from falling in the child's start-up,
    // before it has written anything. After two seconds the round goes on regardless, so a stuck
    // child cannot hang the test.
    const auto waitLimit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (finished->load() == before && std::chrono::steady_clock::now() < waitLimit) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // The wait reaps the child and also makes sure it is gone before the parent reads the file.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // This tells a child ended by the signal from one that ran out its ten seconds and exited with
    // 3.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    std::optional<UserData> data = coins.GetUserData(w.world());
    ASSERT_TRUE(data) << "round " << round << ": the coin file does not parse";
    // The addition in flight at the kill may or may not have landed; no other may be lost.
    EXPECT_GE(data->currency, finished->load()) << "round " << round;
    // The child can die after a write has landed but before it has counted it. With 40 counted,
    // the file may therefore hold 40 or 41.
    EXPECT_LE(data->currency, finished->load() + 1) << "round " << round;
    // The count restarts from what the file really holds. If the file held 41 against a count of
    // 40 and the count stayed, the allowance of one would already be used up and the next round
    // could fail without cause.
    finished->store(data->currency);
  }
  ::munmap(shared, sizeof(std::atomic<long>));

  // The next write sweeps the temporary files the killed writers left.
  ASSERT_TRUE(coins.AddAmount(w.world(), 1));
  EXPECT_EQ(namesIn(w.dataFolder()), std::vector<std::string>{"StuntUserData.json"});
}

// As the game runs: coins taken a few milliseconds apart, written by the save writer's thread.
// A kill at any moment leaves a whole file that holds every coin taken 100 ms before it.
TEST(SaveFaults, AKilledGameWithQueuedSavesLosesNoCoinOlderThanATenthOfASecond) {
  using Clock = std::chrono::steady_clock;
  // Queued saves reach the disk later than the call that made them, so here a finished addition
  // counts as durable only after this time has passed.
  constexpr auto kDurableWithin = std::chrono::milliseconds(100);
  // The child takes at most about one coin per millisecond and lives about 300 ms, so a round
  // fills far fewer than 4096 slots and does not overwrite a time it still needs.
  constexpr long kRing = 4096;
  TestWorld w;
  UserDataJason_SO coins;
  ASSERT_TRUE(coins.GetUserData(w.world()));
  // The balance after each finished addition, and when it finished, in memory shared with the child.
  struct Shared {
    std::atomic<long> finished;
    // The time for balance b is in slot b % kRing, in steady clock nanoseconds. On Linux that
    // clock is common to all processes, so the parent can compare the child's times with its own.
    std::atomic<long long> finishedAt[kRing];
  };
  void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* shared = new (memory) Shared{};
  auto nanos = [](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  };

  std::mt19937 random(11);
  std::uniform_int_distribution<int> runMillis(120, 300);
  for (int round = 0; round < 6; ++round) {
    const long before = shared->finished.load();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      log::setStderrEnabled(false);
      // The writer is created after the fork because a fork carries over only the calling thread.
      // A writer thread started in the parent would not be running in the child.
      storage::SaveWriter writer;
      const auto giveUp = Clock::now() + std::chrono::seconds(10);
      // The file holds the balance `before` when the round starts, so the first addition brings it
      // to before + 1, and the loop variable follows the balance from there.
      for (long balance = before + 1; Clock::now() < giveUp; ++balance) {
        if (!coins.AddAmount(w.world(), 1)) ::_exit(4);
        // The time is stored before the count. The other way round, a kill between the two would
        // leave a counted balance whose slot still holds an older time, and the parent would take
        // it for durable.
        shared->finishedAt[balance % kRing] = nanos(Clock::now());
        shared->finished = balance;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::_exit(3);
    }
    // The shortest run, 120 ms, is longer than the durable limit, which leaves room for some
    // additions that are old enough to judge.
    std::this_thread::sleep_for(std::chrono::milliseconds(runMillis(random)));
    // The moment is taken before the signal is sent, so it is no later than the child's death, and
    // an addition judged 100 ms old really had at least that long to reach the disk.
    const long long killedAt = nanos(Clock::now());
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 3 means that the kill did not come within ten seconds, 4 that an addition was
    // refused.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);

    const long finished = shared->finished.load();
    long durable = before;  // the last balance reached kDurableWithin before the kill
    // The search goes back from the newest addition to the first one that is old enough. With a
    // coin every millisecond and a kill at 150 ms, that is roughly the 50th coin of the round.
    for (long b = finished; b > before; --b)
      if (shared->finishedAt[b % kRing] <= killedAt - std::chrono::nanoseconds(kDurableWithin).count()) {
        durable = b;
        break;
      }
    // Without an addition old enough, the lower limit would be the starting balance and the round
    // would prove nothing, so it fails instead.
    ASSERT_GT(durable, before) << "round " << round << ": the child took no coin early enough to judge";
    std::optional<UserData> data = coins.GetUserData(w.world());
    ASSERT_TRUE(data) << "round " << round << ": the coin file does not parse";
    EXPECT_GE(data->currency, durable) << "round " << round << ": coins older than 100 ms were lost";
    EXPECT_LE(data->currency, finished + 1) << "round " << round;
    // As in the test above, the next round counts on from the balance in the file, since queued
    // coins may have been lost with the child.
    shared->finished = data->currency;
  }
  ::munmap(memory, sizeof(Shared));
}

// The failed addition must be reported to the caller, and neither the old file nor the folder may
// show a trace of it.
TEST(SaveFaults, ACoinWriteOnAFullDiskFailsAndKeepsTheLastGoodBalance) {
  TestWorld w;
  UserDataJason_SO coins;
  ASSERT_TRUE(coins.PushDataToJson(w.world(), UserData{300, 1001}));
  const std::string before = readPlain(w.dataFolder() / "StuntUserData.json");

  // A file size limit stands in for a full disk: the write fails part way.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // A write past the size limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call returns an error that the storage code can handle.
  auto savedHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // The coin file is longer than 16 bytes, so a whole new copy cannot be written. Only the soft
  // limit is lowered, because an unprivileged process can raise that one again up to the hard
  // limit.
  limited.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is kept for later because the limit holds for the whole process: it and the signal
  // handler are put back before the checks run.
  const bool added = coins.AddAmount(w.world(), 50);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedHandler);

  EXPECT_FALSE(added);
  EXPECT_EQ(readPlain(w.dataFolder() / "StuntUserData.json"), before);
  EXPECT_EQ(namesIn(w.dataFolder()), std::vector<std::string>{"StuntUserData.json"});
}

// A level file with `entries` entries and the frontier at `last`.
std::string levelFileWith(int entries, int last) {
  std::string levels;
  // Each entry is valid by itself, so that in the cases below only the number of entries or the
  // frontier can be the reason for a refusal.
  for (int i = 0; i < entries; ++i) levels += std::string(i ? ", " : "") + R"({"levelNo": 0, "levelCompleted": false, "stars": 0})";
  return R"({"levels": [)" + levels + R"(], "LastCompletedLevel": )" + std::to_string(last) + R"(, "VideosWatched": 0})";
}

// One row of the table: the bytes put in the file beforehand, and an operation that builds its own
// store, so no state passes from one case to the next.
struct DamagedFile {
  const char* what;
  const char* file;
  std::string bytes;
  std::function<bool(World&)> operation;  // true when it reported success
};

// The operations here need the old contents to do their work, so on a file they cannot accept they
// must give up. Writing a default record instead would wipe out what might still be recovered.
TEST(SaveFaults, AnOperationThatReadsADamagedFileFailsAndLeavesItByteForByte) {
  const std::string coinFile = "{\n    \"currency\": 120,\n    \"SelectedCarID\": 1001\n}";
  // The text has 50 characters and the cut keeps 25, which leaves "currency": 120 whole but drops
  // the car and the closing brace. A reader content with the part it understood would find a
  // believable balance here.
  const std::string truncatedCoins = coinFile.substr(0, coinFile.size() / 2);
  const auto addCoins = [](World& w) { return UserDataJason_SO().AddAmount(w, 50); };
  // The rows go from text that does not parse, through values of the wrong type or too large for
  // an int, to well-formed records that break a rule. 99999999999 does not fit a 32-bit int, while
  // 1000000001 does and is refused for its size alone. The deeply nested rows would exhaust the
  // stack of a parser that recursed without a limit.
  const DamagedFile cases[] = {
      {"truncated coins, AddAmount", "StuntUserData.json", truncatedCoins, addCoins},
      {"truncated coins, SubstractAmount", "StuntUserData.json", truncatedCoins,
       [](World& w) { return UserDataJason_SO().SubstractAmount(w, 50); }},
      {"truncated coins, SetSelectedCar", "StuntUserData.json", truncatedCoins,
       [](World& w) { return UserDataJason_SO().SetSelectedCar(w, 1002); }},
      {"truncated coins, GetUserData", "StuntUserData.json", truncatedCoins,
       [](World& w) { return UserDataJason_SO().GetUserData(w).has_value(); }},
      {"empty coin file", "StuntUserData.json", "", addCoins},
      {"coins of the wrong type", "StuntUserData.json", R"({"currency": "lots", "SelectedCarID": 1001})", addCoins},
      {"coins beyond int", "StuntUserData.json", R"({"currency": 99999999999, "SelectedCarID": 1001})", addCoins},
      {"coin file holding an array", "StuntUserData.json", "[120, 1001]", addCoins},
      {"level file, VideoWatched", "StuntLevelData.json", R"({"levels": [{"levelNo": 1,)",
       [](World& w) { return LevelDataJason().VideoWatched(w); }},
      {"level file, SaveLevelData", "StuntLevelData.json", R"({"levels": {"levelNo": 1}})",
       [](World& w) { return LevelDataJason().SaveLevelData(w, 0, true, 3); }},
      {"ownership file", "1003.json", R"({"ID": 1003, "Name": "Viper", "owned": tr)",
       [](World& w) { return CarsJasonData_SO().PullDataFromJson(w, 1003, "Viper", true).has_value(); }},
      {"coin file nested 50,000 deep", "StuntUserData.json", deeplyNested(50000, R"({"currency": )", "}"), addCoins},
      {"level file nested 50,000 deep", "StuntLevelData.json", deeplyNested(50000, R"({"levels": )", "}"),
       [](World& w) { return LevelDataJason().VideoWatched(w); }},
      {"a negative balance", "StuntUserData.json", R"({"currency": -1, "SelectedCarID": 1001})", addCoins},
      {"a balance past the cap", "StuntUserData.json", R"({"currency": 1000000001, "SelectedCarID": 1001})",
       addCoins},
      {"more level entries than a mode has", "StuntLevelData.json", levelFileWith(11, 1),
       [](World& w) { return LevelDataJason().VideoWatched(w); }},
      {"a frontier below 0", "StuntLevelData.json", levelFileWith(10, -7),
       [](World& w) { return LevelDataJason().SaveLevelData(w, 0, true); }},
      {"a frontier past the last level", "StuntLevelData.json", levelFileWith(10, 1000000000),
       [](World& w) { return LevelDataJason().SaveLevelData(w, 0, true); }},
  };
  for (const DamagedFile& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld w;
    writePlain(w.dataFolder() / c.file, c.bytes);
    // The capture has to exist before the operation runs, or the warning checked below would be
    // missed.
    log::Capture logged;
    EXPECT_FALSE(c.operation(w.world()));
    EXPECT_EQ(readPlain(w.dataFolder() / c.file), c.bytes);
    // The damaged file must be alone in the folder: a failed read makes no .damaged copy and
    // leaves no temporary file. The copy belongs to a write that replaces the file.
    EXPECT_EQ(namesIn(w.dataFolder()), std::vector<std::string>{c.file});
    EXPECT_TRUE(logged.contains(log::Level::Warn, c.file));
  }
}

TEST(SaveFaults, AFolderInPlaceOfTheCoinFileLosesTheCoinsLoudlyAndOnce) {
  // A folder fails the write for root too, unlike permission bits.
  TestWorld w;
  const fs::path coinFile = w.dataFolder() / "StuntUserData.json";
  fs::create_directory(coinFile);
  log::Capture logged;
  // The count is not tied to a world, so the test compares it with the value from before the
  // failures and not with zero.
  const std::size_t unsaved = storage::filesWithUnsavedChanges();
  EXPECT_FALSE(UserDataJason_SO().AddAmount(w.world(), 50));
  EXPECT_FALSE(UserDataJason_SO().AddAmount(w.world(), 20)) << "later writes are still tried";
  // Two failed writes raise the count by one, since it counts files and not attempts.
  EXPECT_EQ(storage::filesWithUnsavedChanges(), unsaved + 1);
  int errors = 0;
  // Only error lines with the full path are counted. Both writes fail, but the log must hold one
  // such line, so that repeated saves do not flood it.
  for (const auto& [level, line] : logged.lines())
    if (level == log::Level::Error && line.find(coinFile.string()) != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(logged.contains(log::Level::Error, "not a regular file"));
  // A folder is not handled as a damaged file: there is no such warning, and the folder is not
  // moved aside.
  EXPECT_FALSE(logged.contains(log::Level::Warn, "damaged"));
  EXPECT_TRUE(fs::is_directory(coinFile));
}

// Members this build does not know must come through a read, change and write, both at the top
// level of a file and inside a level entry.
TEST(SaveFaults, FieldsOfANewerBuildSurviveThisBuildsWrites) {
  TestWorld w;
  writePlain(w.dataFolder() / "StuntUserData.json", R"({"currency": 10, "SelectedCarID": 1001, "gems": 4})");
  writePlain(w.dataFolder() / "StuntLevelData.json",
             R"({"levels": [{"levelNo": 1, "levelCompleted": false, "stars": 0, "bestTime": 61.5}],)"
             R"( "LastCompletedLevel": 1, "VideosWatched": 0, "season": {"week": 3}})");
  ASSERT_TRUE(UserDataJason_SO().AddAmount(w.world(), 5));
  // The file has a single entry, so index 0 is valid. A list shorter than the usual ten is
  // accepted, whereas one with eleven is refused.
  ASSERT_TRUE(LevelDataJason().SaveLevelData(w.world(), 0, true));

  const Json coins = Json::parse(readPlain(w.dataFolder() / "StuntUserData.json"));
  EXPECT_EQ(coins["currency"], 15);
  EXPECT_EQ(coins["gems"], 4);
  const Json levels = Json::parse(readPlain(w.dataFolder() / "StuntLevelData.json"));
  EXPECT_EQ(levels["levels"][0]["levelCompleted"], true);
  EXPECT_EQ(levels["levels"][0]["bestTime"], 61.5);
  EXPECT_EQ(levels["season"]["week"], 3);
}

TEST(SaveFaults, ALevelFileNameFromContentCannotLeaveTheDataFolder) {
  TempFolder content;
  fs::create_directory(content / "state");
  writePlain(content / "state" / "escape-levels.json", R"({"type": "LevelDataJason", "fileName": "../../escape"})");
  TestWorld w(content.path());
  // The exception is caught by hand because its text matters: it has to name both the asset and
  // the member at fault, so that the content can be corrected.
  try {
    w->system<ContentLibrary>().asset("state/escape-levels.json");
    ADD_FAILURE() << "the content loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("state/escape-levels.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("fileName"), std::string::npos) << e.what();
  }

  // A store given such a name in code reads and writes nothing.
  LevelDataJason store;
  // Setting the member directly goes around the check made when content loads, so the store itself
  // has to refuse the name.
  store.fileName = "../escape";
  EXPECT_FALSE(store.GetLevelsData(w.world()));
  EXPECT_FALSE(store.VideoWatched(w.world()));
  EXPECT_FALSE(fs::exists(w.dataFolder().parent_path() / "escape.json"));
  // Even the read must not create a default file, which it would do for a valid name in an empty
  // folder.
  EXPECT_TRUE(namesIn(w.dataFolder()).empty());
}

// PushDataToJson is given a whole record and does not need the old balance, so unlike AddAmount it
// goes ahead over a damaged file, after setting the old bytes aside.
TEST(SaveFaults, AWriteOverADamagedFileKeepsTheDamagedCopyFirst) {
  TestWorld w;
  const std::string damaged = R"({"currency": 4)";
  writePlain(w.dataFolder() / "StuntUserData.json", damaged);
  ASSERT_TRUE(UserDataJason_SO().PushDataToJson(w.world(), UserData{10, 1001}));
  EXPECT_EQ(readPlain(w.dataFolder() / "StuntUserData.json.damaged"), damaged);
  EXPECT_EQ(UserDataJason_SO().GetUserData(w.world())->currency, 10);
}

TEST(SaveFaults, ADamagedTimerFileStaysUntilTheTimersAreNextWritten) {
  TestWorld w;
  const std::string damaged = R"({"fuelTimer": )";
  writePlain(w.dataFolder() / "TimerData.json", damaged);
  w.load(R"({"objects": [{"name": "S", "components": [{"type": "Timer_SaveSystem"}]}]})");
  auto* timers = w.object("S").getComponent<Timer_SaveSystem>();
  // The component still comes up on a file it cannot read, with its counter at zero.
  EXPECT_EQ(timers->_data.crateRoomrewardsCollected, 0);
  // Loading alone must not write, or the damaged text would be replaced before anything new was
  // worth saving.
  EXPECT_EQ(readPlain(w.dataFolder() / "TimerData.json"), damaged);

  timers->_data.crateRoomrewardsCollected = 2;
  ASSERT_TRUE(timers->PushDataToJson());
  EXPECT_EQ(readPlain(w.dataFolder() / "TimerData.json.damaged"), damaged);
  EXPECT_TRUE(timers->PullDataFromJson());
  EXPECT_EQ(timers->_data.crateRoomrewardsCollected, 2);
}

// In contrast to the timers, this component replaces a damaged file as soon as it is created, so
// the copy and the new file both exist right after the load.
TEST(SaveFaults, ADamagedChapterFileIsKeptAsideAndReplacedWithTheDefaultRecord) {
  TestWorld w;
  const std::string damaged = "{\n    \"CL_Unlocked\": 3,\n    \"CS1_Unl";
  writePlain(w.dataFolder() / "ChapterData.json", damaged);
  log::Capture logged;
  w.load(R"({"objects": [{"name": "S", "components": [{"type": "Chapters_DataSave"}]}]})");

  EXPECT_EQ(readPlain(w.dataFolder() / "ChapterData.json.damaged"), damaged);
  auto replaced = storage::loadRecord<Chapter_Data>(w.dataFolder() / "ChapterData.json");
  ASSERT_EQ(replaced.state, storage::RecordState::Loaded);
  // The damaged text still shows a readable 3 for this member, but nothing is salvaged from it:
  // the new record starts at 0.
  EXPECT_EQ(replaced.record.CL_Unlocked, 0);
  EXPECT_TRUE(logged.contains(log::Level::Warn, "ChapterData.json"));
}

// The car to write is named in each call. A store that remembered the last car it had read would
// put 1001's record into 1004.json here.
TEST(SaveFaults, OneOwnershipStoreWritesEachCarToItsOwnFile) {
  TestWorld w;
  CarsJasonData_SO cars;
  ASSERT_TRUE(cars.PullDataFromJson(w.world(), 1004, "Comet", false));
  ASSERT_TRUE(cars.PushDataToJson(w.world(), 1001, CarData{1001, "Starter", true, {}}));

  // Car 1004 was first asked for as not owned and must still be so after the write for car 1001.
  EXPECT_FALSE(storage::loadRecord<CarData>(w.dataFolder() / "1004.json").record.owned);
  const CarData starter = storage::loadRecord<CarData>(w.dataFolder() / "1001.json").record;
  EXPECT_EQ(starter.ID, 1001);
  EXPECT_TRUE(starter.owned);

  ASSERT_TRUE(cars.SetItemsData(w.world(), 1004, CarData{1004, "Comet", true, {}}));
  EXPECT_TRUE(storage::loadRecord<CarData>(w.dataFolder() / "1004.json").record.owned);
  EXPECT_EQ(storage::loadRecord<CarData>(w.dataFolder() / "1001.json").record.Name, "Starter");
}

}  // namespace
}  // namespace hs::test
