#include "engine/storage/preferences.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "engine/storage/unsaved_changes.h"

namespace hs::storage {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

enum class Kind { Int, Float, String, Other };

Kind kindOf(const Json& v) {
  if (v.is_number_integer()) return Kind::Int;  // signed or unsigned as parsed
  if (v.is_number_float()) return Kind::Float;
  if (v.is_string()) return Kind::String;
  return Kind::Other;
}

// Same type and same value: then a set changes nothing and need not dirty the store.
bool sameValue(const Json& a, const Json& b) {
  Kind k = kindOf(a);
  if (k != kindOf(b)) return false;
  switch (k) {
    case Kind::Int:
      if (a.is_number_unsigned() != b.is_number_unsigned()) {
        // One of them is unsigned: equal only when both are non-negative and the same.
        const Json& s = a.is_number_unsigned() ? b : a;
        const Json& u = a.is_number_unsigned() ? a : b;
        return s.get<std::int64_t>() >= 0 &&
               static_cast<std::uint64_t>(s.get<std::int64_t>()) == u.get<std::uint64_t>();
      }
      return a == b;
    case Kind::Float:  // bitwise, so that 0.0 and -0.0 differ
      return std::bit_cast<std::uint64_t>(a.get<double>()) ==
             std::bit_cast<std::uint64_t>(b.get<double>());
    case Kind::String:
      return a == b;
    case Kind::Other:
      return false;
  }
  return false;
}

// The double whose shortest decimal form is the float's shortest decimal form: 0.1f is stored
// as 0.1, not 0.10000000149011612, and still reads back as exactly 0.1f.
double widenForText(float value) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  double wide = value;
  if (ec == std::errc()) std::from_chars(text, end, wide);
  return wide;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { load(); }

void PreferenceStore::load() {
  removeLeftoverTempFiles(file_);
  FileText read = readFileText(file_, kMaxRecordBytes);
  if (read.missing) return;  // an empty store
  if (!read.text && !read.tooLarge) {
    // It is there but cannot be read: it may still hold the player's settings, so it is not
    // written over.
    saveBlocked_ = "the preferences file there cannot be read (" + read.reason + ") and is not written over";
    log::error("storage: cannot read preferences file '{}': {}; using defaults", file_.string(), read.reason);
    return;
  }
  std::string error = read.reason;
  std::optional<Json> parsed = read.text ? parseRecord(*read.text, &error) : std::nullopt;
  if (parsed && parsed->is_object()) {
    values_ = std::move(*parsed);
    return;
  }
  if (parsed) error = "not a JSON object";
  log::warn("storage: preferences file '{}' is damaged ({}); using defaults", file_.string(), error);
  if (keepDamagedFile(file_).empty()) {
    saveBlocked_ = "the damaged preferences file there could not be kept aside";
    log::error("storage: preferences will not be saved, so as not to write over the damaged "
               "file '{}'",
               file_.string());
  }
}

const Json* PreferenceStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

void PreferenceStore::put(std::string_view key, Json value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_[std::string(key)] = std::move(value);
  } else if (!sameValue(*it, value)) {
    *it = std::move(value);
  } else {
    return;
  }
  dirty_ = true;
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
  const Json* v = find(key);
  if (v == nullptr || !v->is_number_integer()) return fallback;
  if (v->is_number_unsigned()) {
    auto u = v->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(u) : fallback;
  }
  auto i = v->get<std::int64_t>();
  return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
  const Json* v = find(key);
  if (v == nullptr || !v->is_number_float()) return fallback;
  // Halfway between FLT_MAX and the next power of two: from there on a double would round to
  // infinity. Values a little above FLT_MAX (FLT_MAX's own shortest text reads back as one)
  // round to FLT_MAX.
  constexpr double kFloatOverflow = 0x1.ffffffp+127;
  double d = v->get<double>();
  if (!std::isfinite(d) || std::fabs(d) >= kFloatOverflow) return fallback;
  return static_cast<float>(d);
}

std::string PreferenceStore::getString(std::string_view key, std::string fallback) const {
  const Json* v = find(key);
  if (v == nullptr || !v->is_string()) return fallback;
  return v->get<std::string>();
}

void PreferenceStore::setInt(std::string_view key, int value) { put(key, Json(value)); }

void PreferenceStore::setFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    log::warn("storage: preference '{}' not set: {} cannot be stored", key, value);
    return;
  }
  put(key, Json(widenForText(value)));
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
  put(key, Json(std::string(value)));
}

bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void PreferenceStore::deleteKey(std::string_view key) {
  if (values_.erase(std::string(key)) > 0) dirty_ = true;
}

void PreferenceStore::deleteAll() {
  if (values_.empty()) return;
  values_ = Json::object();
  dirty_ = true;
}

bool PreferenceStore::save() {
  if (!dirty_) return true;
  if (!saveBlocked_.empty()) {
    reportUnsaved(file_, saveBlocked_);
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  if (failedBefore_ && now - lastFailure_ < retryInterval_) return false;
  std::string error;
  if (!writeFileAtomic(file_, dumpRecord(values_, /*indented=*/true) + "\n", &error)) {
    reportUnsaved(file_, error);
    failedBefore_ = true;
    lastFailure_ = now;
    return false;
  }
  failedBefore_ = false;
  dirty_ = false;
  return true;
}

}  // namespace hs::storage
