#pragma once
// The player's preferences: a small typed key-value store kept as one JSON object in a file,
// by convention "<data folder>/preferences.json".
//
// Keys are typed: a key holds an int, a float or a string, and a get with another type than
// the stored one returns the fallback (an int key read with getFloat too). Setting a key with
// another type changes its type. In the file, ints are JSON integers, floats JSON numbers with
// a decimal point or exponent, strings JSON strings, in the order keys were first set. Members
// of other JSON types found in the file are kept as they are; every get returns the fallback
// for them.
//
// Not thread-safe: use one store from one thread (the game's main thread).

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace hs::storage {

class PreferenceStore {
 public:
  // Loads the file. A missing file gives an empty store. A file that does not parse (or is
  // nested too deep, or is larger than kMaxRecordBytes) or does not hold a JSON object is
  // reported (warning), kept aside with keepDamagedFile and the store starts empty; if it
  // cannot be kept aside, the store never saves over it. Something there that cannot be read
  // (a folder, a FIFO, a file without read permission) is reported (error) and never saved
  // over either.
  explicit PreferenceStore(std::filesystem::path file);

  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  std::string getString(std::string_view key, std::string fallback = "") const;

  void setInt(std::string_view key, int value);
  // NaN and infinities cannot be stored in JSON: they are refused with a warning and the key
  // is left as it was.
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the file (atomically) when something changed since the last successful save, and
  // returns true; when nothing changed it returns true at once without touching the disk.
  // Returns false when the write fails (reported with reportUnsaved, the first time with the
  // system's reason); the changes are kept and the store stays dirty. After
  // a failure, calls within retryInterval() of it return false at once without trying again
  // (so a per-frame save does not retry and log every frame while the disk is full).
  bool save();
  bool dirty() const { return dirty_; }

  const std::filesystem::path& file() const { return file_; }
  std::chrono::milliseconds retryInterval() const { return retryInterval_; }
  void setRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }

 private:
  void load();
  const nlohmann::ordered_json* find(std::string_view key) const;
  void put(std::string_view key, nlohmann::ordered_json value);

  std::filesystem::path file_;
  nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
  bool dirty_ = false;
  std::string saveBlocked_;  // why the file must never be written over (empty: it may be)
  bool failedBefore_ = false;
  std::chrono::steady_clock::time_point lastFailure_{};
  std::chrono::milliseconds retryInterval_{1000};
};

}  // namespace hs::storage
