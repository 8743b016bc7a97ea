// Tests of hs::storage::PreferenceStore: typed keys kept in one JSON file.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"
#include "engine/storage/preferences.h"

namespace fs = std::filesystem;
using hs::log::Level;
using hs::storage::PreferenceStore;

namespace {

using hs::test::readPlain;
using hs::test::TempFolder;
using hs::test::writePlain;

// Gives the inode number, or 0 when the path cannot be stat'ed. Writing into an existing file
// keeps its inode, while putting a new file in its place gives another, so two results tell
// whether a save touched the file by replacement.
ino_t inodeOf(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// directory_iterator gives entries in no set order, so the names are sorted to let a test compare
// the whole listing with a fixed list.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Compares representations because == is too loose and too strict for this: it takes 0.0f and
// -0.0f as equal, and a NaN as different from itself.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

// With no file to read, the store starts empty and clean, and save() reports success without
// touching the disk, because a clean store has nothing to write.
TEST(PreferenceStore, MissingFileGivesEmptyCleanStore) {
  TempFolder dir;
  hs::log::Capture capture;
  PreferenceStore prefs(dir / "preferences.json");
  EXPECT_FALSE(prefs.hasKey("anything"));
  EXPECT_FALSE(prefs.dirty());
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(fs::exists(dir / "preferences.json")) << "nothing to save, nothing written";
  EXPECT_FALSE(capture.contains(Level::Warn, ""));
}

// Checks both halves of the format: the exact text a save leaves on disk, then what a fresh store
// makes of that text.
TEST(PreferenceStore, RoundTripsThreeTypesThroughTheFile) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  {
    PreferenceStore prefs(file);
    prefs.setInt("volume", 7);
    prefs.setFloat("sensitivity", 0.35f);
    // The quotes must be escaped in the JSON, while the two UTF-8 bytes \xc3\x89 go through as
    // they are. The hex escape ends at the "l", which is not a hex digit.
    prefs.setString("player", "Ace \"Hover\" \xc3\x89lise");
    // The lowest int, written as a subtraction because 2147483648 does not fit in an int and so
    // cannot simply be negated as one.
    prefs.setInt("negative", -2147483647 - 1);
    EXPECT_TRUE(prefs.dirty());
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(prefs.dirty());
  }
  // One JSON object, in the order keys were set, 4-space indented, floats written short.
  EXPECT_EQ(readPlain(file),
            "{\n"
            "    \"volume\": 7,\n"
            "    \"sensitivity\": 0.35,\n"
            "    \"player\": \"Ace \\\"Hover\\\" \xc3\x89lise\",\n"
            "    \"negative\": -2147483648\n"
            "}\n");

  // A second store has only the file to go by, so these values prove what was written and not what
  // the first store still held in memory.
  PreferenceStore again(file);
  EXPECT_FALSE(again.dirty());
  EXPECT_EQ(again.getInt("volume"), 7);
  EXPECT_TRUE(sameBits(again.getFloat("sensitivity"), 0.35f));
  EXPECT_EQ(again.getString("player"), "Ace \"Hover\" \xc3\x89lise");
  EXPECT_EQ(again.getInt("negative"), -2147483647 - 1);
}

// JSON has a single number type, so a key's int or float type survives only through how the number
// is written: 1.0f must be saved as "1.0", since a bare "1" would come back as an int.
TEST(PreferenceStore, FloatOneStaysAFloat) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  {
    PreferenceStore prefs(file);
    prefs.setFloat("scale", 1.0f);
    // A whole number beyond the range of 64-bit integers; its text must still be read back as a
    // float.
    prefs.setFloat("big", 1e20f);
    prefs.setFloat("zero", 0.0f);
    ASSERT_TRUE(prefs.save());
  }
  const std::string text = readPlain(file);
  EXPECT_NE(text.find("\"scale\": 1.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"zero\": 0.0"), std::string::npos) << text;
  PreferenceStore again(file);
  // The fallback -1 differs from the stored values, so a lost or retyped key cannot pass for a
  // correct read.
  EXPECT_EQ(again.getFloat("scale", -1), 1.0f);
  EXPECT_EQ(again.getInt("scale", -1), -1) << "still a float key, not an int";
  EXPECT_EQ(again.getFloat("big", -1), 1e20f);
  EXPECT_EQ(again.getInt("big", -1), -1);
  EXPECT_EQ(again.getFloat("zero", -1), 0.0f);
  EXPECT_EQ(again.getInt("zero", -1), -1);
}

TEST(PreferenceStore, FloatsRoundTripBitForBit) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  // Values that careless printing or parsing would change: -0.0f can lose its sign, 1e-45f is the
  // smallest subnormal, and FLT_MAX overflows if rounded up. 16777217 is 2^24 + 1, which a float
  // cannot hold, so the literal is already 16777216 here.
  const std::vector<float> values{0.1f,  -0.0f,    3.14159265f, 1.0f / 3.0f, FLT_MIN, FLT_MAX,
                                  -FLT_MAX, 1e-45f, 16777217.0f, 123456.789f, 2.5e-10f};
  {
    PreferenceStore prefs(file);
    for (std::size_t i = 0; i < values.size(); ++i) prefs.setFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(prefs.save());
  }
  PreferenceStore again(file);
  // The keys are f0, f1 and so on by index. The fallback 42 is not in the list, so a key that
  // failed to load shows up as a mismatch.
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_TRUE(sameBits(again.getFloat("f" + std::to_string(i), 42), values[i])) << values[i];
}

// A getter answers only for the type the key was set with and converts nothing: the int 5 is not
// readable as a float, nor the string "12" as an int. A mismatch is treated like a missing key and
// gives the caller's fallback, or the default one when none is passed.
TEST(PreferenceStore, GetWithAnotherTypeReturnsTheFallback) {
  TempFolder dir;
  PreferenceStore prefs(dir / "preferences.json");
  prefs.setInt("i", 5);
  prefs.setFloat("f", 2.5f);
  prefs.setString("s", "12");

  EXPECT_EQ(prefs.getInt("i", -1), 5);
  EXPECT_EQ(prefs.getFloat("i", -1), -1) << "an int key read as float gives the fallback";
  EXPECT_EQ(prefs.getString("i", "fb"), "fb");

  EXPECT_EQ(prefs.getFloat("f", -1), 2.5f);
  EXPECT_EQ(prefs.getInt("f", -1), -1);
  EXPECT_EQ(prefs.getString("f", "fb"), "fb");

  EXPECT_EQ(prefs.getString("s", "fb"), "12");
  EXPECT_EQ(prefs.getInt("s", -1), -1);
  EXPECT_EQ(prefs.getFloat("s", -1), -1);

  EXPECT_EQ(prefs.getInt("missing", 9), 9);
  EXPECT_EQ(prefs.getFloat("missing", 9.5f), 9.5f);
  EXPECT_EQ(prefs.getString("missing", "x"), "x");
  EXPECT_EQ(prefs.getInt("missing"), 0);
  EXPECT_EQ(prefs.getFloat("missing"), 0.0f);
  EXPECT_EQ(prefs.getString("missing"), "");

  // Setting with another type changes the key's type.
  prefs.setString("i", "now a string");
  EXPECT_EQ(prefs.getInt("i", -1), -1);
  EXPECT_EQ(prefs.getString("i"), "now a string");
}

TEST(PreferenceStore, HasKeyDeleteKeyDeleteAll) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  PreferenceStore prefs(file);
  prefs.setInt("a", 1);
  prefs.setFloat("b", 2);
  prefs.setString("c", "3");
  EXPECT_TRUE(prefs.hasKey("a"));
  EXPECT_TRUE(prefs.hasKey("b"));
  EXPECT_TRUE(prefs.hasKey("c"));
  EXPECT_FALSE(prefs.hasKey("d"));
  // Saving clears the dirty flag, so the checks that follow see only the effect of the deletions.
  ASSERT_TRUE(prefs.save());

  prefs.deleteKey("d");
  EXPECT_FALSE(prefs.dirty()) << "deleting a missing key changes nothing";
  prefs.deleteKey("b");
  EXPECT_TRUE(prefs.dirty());
  EXPECT_FALSE(prefs.hasKey("b"));
  EXPECT_EQ(prefs.getFloat("b", -1), -1);
  ASSERT_TRUE(prefs.save());
  {
    // Reloading shows that the deletion reached the file as well as the store in memory.
    PreferenceStore again(file);
    EXPECT_TRUE(again.hasKey("a"));
    EXPECT_FALSE(again.hasKey("b"));
    EXPECT_TRUE(again.hasKey("c"));
  }

  // Emptying the store counts as a change that has to be saved. The file is then kept with an
  // empty object in it, whereas a store that never held a key writes no file at all.
  prefs.deleteAll();
  EXPECT_TRUE(prefs.dirty());
  EXPECT_FALSE(prefs.hasKey("a"));
  EXPECT_FALSE(prefs.hasKey("c"));
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(readPlain(file), "{}\n");
  prefs.deleteAll();
  EXPECT_FALSE(prefs.dirty()) << "clearing an empty store changes nothing";
  PreferenceStore again(file);
  EXPECT_FALSE(again.hasKey("a"));
}

TEST(PreferenceStore, SaveWhenCleanDoesNotRewriteTheFile) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  PreferenceStore prefs(file);
  prefs.setInt("laps", 3);
  ASSERT_TRUE(prefs.save());
  // Taken after the first save, as the mark that later saves are measured against.
  const ino_t written = inodeOf(file);

  // Change the file behind the store's back: a save with nothing changed must leave it alone.
  writePlain(file, "{\"outside\": 1}");
  // A precondition of the test: the outside write went into the same file. Otherwise the inode
  // check after save() could not tell who had replaced it.
  ASSERT_EQ(inodeOf(file), written);
  EXPECT_FALSE(prefs.dirty());
  EXPECT_TRUE(prefs.save());
  EXPECT_EQ(readPlain(file), "{\"outside\": 1}");
  EXPECT_EQ(inodeOf(file), written);

  // Setting a key to the value it has changes nothing either.
  prefs.setInt("laps", 3);
  // The new value is compared with the stored one, so repeating a set costs no disk write. The
  // outside text still being there confirms that save() skipped the file.
  EXPECT_FALSE(prefs.dirty());
  EXPECT_TRUE(prefs.save());
  EXPECT_EQ(readPlain(file), "{\"outside\": 1}");

  // A real change is written (replacing the file, so a new inode).
  prefs.setInt("laps", 4);
  EXPECT_TRUE(prefs.dirty());
  EXPECT_TRUE(prefs.save());
  EXPECT_EQ(PreferenceStore(file).getInt("laps"), 4);
}

// Loading leaves the store clean, and a set marks it dirty only if the value differs. That
// comparison has to see through the parser's separate signed and unsigned number kinds, yet for
// floats it must be finer than ==, so that a change of sign on zero is not dropped.
TEST(PreferenceStore, SameValueAfterReloadIsNotAChange) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  writePlain(file, "{\"i\": 5, \"f\": 0.5, \"s\": \"x\", \"z\": 0.0}");
  PreferenceStore prefs(file);
  prefs.setInt("i", 5);  // parsed as an unsigned JSON number, set as a signed one
  prefs.setFloat("f", 0.5f);
  prefs.setString("s", "x");
  EXPECT_FALSE(prefs.dirty());
  prefs.setFloat("z", -0.0f);  // a different float, though equal to 0.0
  EXPECT_TRUE(prefs.dirty());
}

// A file that cannot be parsed is moved to a ".damaged" name, and the store starts empty and
// clean. The readable "volume" before the break is not salvaged. Later saves write a new file
// under the normal name and leave the copy alone.
TEST(PreferenceStore, CorruptedFileGivesDefaultsAndIsKeptAside) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  const std::string damaged = "{\"volume\": 7, \"sensitiv";  // cut short
  writePlain(file, damaged);

  // The capture has to exist before the store does, because the warnings are logged while the
  // constructor loads the file.
  hs::log::Capture capture;
  PreferenceStore prefs(file);
  EXPECT_TRUE(capture.contains(Level::Warn, file.string())) << "the damage is reported";
  EXPECT_FALSE(prefs.hasKey("volume"));
  EXPECT_EQ(prefs.getInt("volume", 50), 50);
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(readPlain(dir / "preferences.json.damaged"), damaged) << "kept with its bytes";
  EXPECT_TRUE(capture.contains(Level::Warn, (dir / "preferences.json.damaged").string()));

  prefs.setInt("volume", 8);
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(PreferenceStore(file).getInt("volume"), 8);
  EXPECT_EQ(readPlain(dir / "preferences.json.damaged"), damaged) << "never deleted";

  // A second damage keeps a second copy beside the first.
  const std::string garbage("\x00\x01garbage", 9);
  // The length 9 is passed when building this string because its first byte is NUL, which would
  // otherwise end it at once: two control bytes plus the seven letters of "garbage".
  writePlain(file, garbage);
  PreferenceStore third(file);
  EXPECT_FALSE(third.hasKey("volume"));
  EXPECT_EQ(readPlain(dir / "preferences.json.damaged"), damaged);
  // The plain ".damaged" name is taken by the first copy, so the second gets "-2" and neither
  // overwrites the other.
  EXPECT_EQ(readPlain(dir / "preferences.json.damaged-2"), garbage);
}

// Valid JSON is not enough: the top level must be an object, because keys have nowhere to live in
// an array, a number or null.
TEST(PreferenceStore, FileThatIsNotAnObjectIsDamaged) {
  // Each text gets its own folder, so that every copy lands on the plain ".damaged" name and not
  // on a numbered one.
  for (const std::string text : {"[1, 2, 3]", "42", "\"string\"", "null", ""}) {
    TempFolder dir;
    const fs::path file = dir / "preferences.json";
    writePlain(file, text);
    hs::log::Capture capture;
    PreferenceStore prefs(file);
    EXPECT_TRUE(capture.contains(Level::Warn, file.string())) << text;
    EXPECT_EQ(readPlain(dir / "preferences.json.damaged"), text);
    // The damaged file is renamed and not copied, so its old name is free until the next save.
    EXPECT_FALSE(fs::exists(file));
  }
}

// Members the typed getters cannot express stay in the store and are written back, so saving one
// setting does not lose the others. hasKey still reports them, while the getters give their
// fallback.
TEST(PreferenceStore, UnknownMembersAreKeptAndOutOfRangeNumbersFallBack) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  writePlain(file,
             "{\"flag\": true, \"list\": [1, 2], \"big\": 5000000000, \"huge\": 1e300, "
             "\"low\": -5000000000, \"n\": null, \"c\": 5}");
  PreferenceStore prefs(file);
  EXPECT_TRUE(prefs.hasKey("flag"));
  EXPECT_EQ(prefs.getInt("flag", -1), -1);
  EXPECT_EQ(prefs.getString("list", "fb"), "fb");
  // 5000000000 is above the int maximum of 2147483647 and -5000000000 is below the minimum; 1e300
  // is past the float maximum of about 3.4e38. They must not be wrapped, clamped or turned into
  // infinity.
  EXPECT_EQ(prefs.getInt("big", -1), -1);
  EXPECT_EQ(prefs.getInt("low", -1), -1);
  EXPECT_EQ(prefs.getFloat("huge", -1), -1);
  EXPECT_EQ(prefs.getInt("n", -1), -1);
  EXPECT_EQ(prefs.getInt("c"), 5);

  prefs.setInt("c", 6);
  ASSERT_TRUE(prefs.save());
  // The changed key keeps its place at the end, and the others keep their order and value. Only
  // the layout is normalised, for example 1e300 becomes 1e+300.
  EXPECT_EQ(readPlain(file),
            "{\n"
            "    \"flag\": true,\n"
            "    \"list\": [\n"
            "        1,\n"
            "        2\n"
            "    ],\n"
            "    \"big\": 5000000000,\n"
            "    \"huge\": 1e+300,\n"
            "    \"low\": -5000000000,\n"
            "    \"n\": null,\n"
            "    \"c\": 6\n"
            "}\n");
}

// JSON has no way to write NaN or infinity, so such a set is turned down with a warning naming the
// key. An existing key keeps its old value, a new one is not created, and the store does not
// become dirty.
TEST(PreferenceStore, NonFiniteFloatsAreRefused) {
  TempFolder dir;
  PreferenceStore prefs(dir / "preferences.json");
  prefs.setFloat("gamma", 2.2f);
  ASSERT_TRUE(prefs.save());
  hs::log::Capture capture;
  prefs.setFloat("gamma", std::numeric_limits<float>::quiet_NaN());
  prefs.setFloat("other", std::numeric_limits<float>::infinity());
  EXPECT_TRUE(capture.contains(Level::Warn, "gamma"));
  EXPECT_TRUE(capture.contains(Level::Warn, "other"));
  EXPECT_EQ(prefs.getFloat("gamma"), 2.2f);
  EXPECT_FALSE(prefs.hasKey("other"));
  EXPECT_FALSE(prefs.dirty());
}

TEST(PreferenceStore, FailedSaveKeepsChangesAndBacksOff) {
  TempFolder dir;
  writePlain(dir / "blocker", "a file where the folder should be");
  // The parent of this path is a regular file, so going through it fails with ENOTDIR. Unlike
  // permission bits, that stops root too.
  const fs::path file = dir / "blocker" / "preferences.json";
  PreferenceStore prefs(file);
  prefs.setInt("laps", 3);
  {
    hs::log::Capture capture;
    EXPECT_FALSE(prefs.save());
    EXPECT_TRUE(capture.contains(Level::Error, file.string()));
    EXPECT_TRUE(capture.contains(Level::Error, std::error_code(ENOTDIR, std::generic_category()).message()));
    EXPECT_TRUE(prefs.dirty());
    EXPECT_EQ(prefs.getInt("laps"), 3);
  }
  {
    // A fresh capture, so that only the second call is seen: it fails quietly during the wait,
    // which keeps frequent saves from filling the log.
    hs::log::Capture capture;
    EXPECT_FALSE(prefs.save()) << "within the retry interval: no new attempt";
    EXPECT_TRUE(capture.lines().empty());
  }
  // Once the folder can be written and the interval has passed, the changes are saved.
  fs::remove(dir / "blocker");
  fs::create_directory(dir / "blocker");
  // A zero interval ends the wait after the failure at once. Without it this save would still be
  // held back, although the folder is now usable.
  prefs.setRetryInterval(std::chrono::milliseconds(0));
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(prefs.dirty());
  EXPECT_EQ(PreferenceStore(file).getInt("laps"), 3);
}

TEST(PreferenceStore, UnreadableFileIsNeverWrittenOver) {
  // Something that exists but cannot be read as a file (here a folder) may still hold what
  // the player had; the store uses defaults and does not save over it.
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  fs::create_directory(file);
  // Something to lose inside the folder: its bytes being intact at the end shows that neither
  // loading nor the refused save removed it.
  writePlain(file / "inside", "x");
  hs::log::Capture capture;
  PreferenceStore prefs(file);
  EXPECT_TRUE(capture.contains(Level::Error, file.string()));
  prefs.setInt("laps", 3);
  // The refusal lasts beyond loading: the store remembers that it could not read what is there,
  // and a changed key does not override that.
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(readPlain(file / "inside"), "x");
}

TEST(PreferenceStore, AFileNestedFarTooDeepGivesDefaultsAndIsKeptAside) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  // "Sfx" comes before the deep value and is well formed, so its absence afterwards shows that the
  // file is refused as a whole and not read up to the point of trouble.
  const std::string bytes = hs::test::deeplyNested(50000, R"({"Sfx": 0.5, "deep": )", "}");
  writePlain(file, bytes);
  hs::log::Capture capture;
  PreferenceStore prefs(file);
  EXPECT_TRUE(capture.contains(Level::Warn, "nested deeper"));
  EXPECT_FALSE(prefs.hasKey("Sfx"));
  EXPECT_EQ(readPlain(dir / "preferences.json.damaged"), bytes);
  prefs.setInt("deep", 1);  // the key the deep value had
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(PreferenceStore(file).getInt("deep"), 1);
}

TEST(PreferenceStore, AFifoInPlaceOfTheFileIsNotWaitedOnNorWrittenOver) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  hs::test::makeFifo(file);
  hs::log::Capture capture;
  // Starts as true so that the later check proves save() ran and returned false.
  bool saved = true;
  // Opening a FIFO for reading normally blocks until a writer appears, which would hang the
  // program at start. Both the load and the save run inside the helper so that neither can stall
  // the test.
  ASSERT_TRUE(hs::test::returnsWithoutBlockingOn(file, [&] {
    PreferenceStore prefs(file);
    prefs.setInt("laps", 3);
    saved = prefs.save();
  }));
  EXPECT_FALSE(saved);
  EXPECT_TRUE(capture.contains(Level::Error, "not a regular file"));
  struct stat st {};
  // lstat looks at the path itself without opening it, so this check cannot block. It shows that
  // the FIFO was not renamed over or removed.
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(PreferenceStore, LoadRemovesDeadWritersTempFiles) {
  TempFolder dir;
  const fs::path file = dir / "preferences.json";
  // A child that exits at once supplies a process id that belonged to a real process and is now
  // free.
  pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  // _exit skips the exit handlers and buffered output that the child inherited from the test
  // program.
  if (dead == 0) ::_exit(0);
  // The child must be reaped before its id is used: until then it remains as a zombie, and its id
  // still counts as an existing process.
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  writePlain(file, "{\"a\": 1}");
  // The leftover of a write that was cut short, with the dead process's id in its name. Its "a" is
  // 2, so reading 1 below shows that the real file was used.
  writePlain(dir / ("preferences.json.tmp-" + std::to_string(dead) + "-3"), "{\"a\": 2, \"b");
  PreferenceStore prefs(file);
  EXPECT_EQ(prefs.getInt("a"), 1);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"preferences.json"});
}
