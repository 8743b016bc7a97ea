#pragma once
// Save records: plain structs that declare their fields once in `reflect(Reflector&)`, kept
// as whole JSON files in the user data folder, members in declaration order.
//
// Reading is lenient, because a save written by an older or a newer build must still load: a
// member the file lacks takes 0, false or empty (not the record's defaults) and a member the
// record lacks is ignored. A file that cannot be read, is not a JSON object, or holds a member
// of the wrong type (or an integer out of range) is damaged: it is reported and never written
// over without first being kept aside for inspection (keepDamagedFile).

#include "engine/content/reflect.h"
#include "engine/log/log.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace hs::storage {

enum class RecordLayout { Indented, Compact };

enum class RecordState { Loaded, Missing, Damaged };

template <class T> struct LoadedRecord {
  RecordState state = RecordState::Missing;
  T record{};  // the file's contents when Loaded; value-initialised otherwise
};

namespace detail {
using FieldVisitor = std::function<void(Reflector&)>;

Json writeFields(const FieldVisitor& fields);
// Reads `json` into the fields in `mode`; false with the reason in `error` when it is not an
// object or a member has the wrong type (the fields may then be partly set).
bool readFields(const Json& json, ReadMode mode, const FieldVisitor& fields, std::string& error);

struct RecordText {
  RecordState state;
  Json json;           // when Loaded: the parsed text, not yet checked against a record
  std::string reason;  // when Damaged: why
};
RecordText readRecordText(const std::filesystem::path& file);
// Writes atomically; a damaged file in the way (one `readable` rejects) is kept aside first,
// and when it cannot be, nothing is written.
bool writeRecordText(const std::filesystem::path& file, const Json& json, RecordLayout layout,
                     const std::function<bool(const Json&)>& readable);
}  // namespace detail

template <Reflectable T> Json recordToJson(const T& record) {
  // reflect is one function for both directions; writing leaves the record as it was.
  return detail::writeFields([&](Reflector& r) { const_cast<T&>(record).reflect(r); });
}

// Nullopt (with the reason in `error` when given) when `json` is not a readable T.
template <Reflectable T> std::optional<T> recordFromJson(const Json& json, std::string* error = nullptr) {
  T record{};
  std::string reason;
  if (!detail::readFields(json, ReadMode::SaveFile, [&](Reflector& r) { record.reflect(r); }, reason)) {
    if (error) *error = reason;
    return std::nullopt;
  }
  return record;
}

// A damaged file is reported (warning) and left where it is.
template <Reflectable T> LoadedRecord<T> loadRecord(const std::filesystem::path& file) {
  detail::RecordText text = detail::readRecordText(file);
  if (text.state == RecordState::Loaded) {
    if (std::optional<T> record = recordFromJson<T>(text.json, &text.reason))
      return {RecordState::Loaded, std::move(*record)};
    text.state = RecordState::Damaged;
  }
  if (text.state == RecordState::Damaged)
    log::warn("storage: save file '{}' is damaged: {}", file.string(), text.reason);
  return {text.state, T{}};
}

template <Reflectable T>
bool saveRecord(const std::filesystem::path& file, const T& record, RecordLayout layout) {
  return detail::writeRecordText(file, recordToJson(record), layout,
                                 [](const Json& json) { return recordFromJson<T>(json).has_value(); });
}

// The common way to read a store that may not have its file yet: the file's record; when the
// file is missing, `fresh`, written at once (a failed write is logged, and `fresh` is still
// returned: the next change tries again); nullopt when the file is damaged.
template <Reflectable T>
std::optional<T> loadOrCreateRecord(const std::filesystem::path& file, const T& fresh, RecordLayout layout) {
  LoadedRecord<T> loaded = loadRecord<T>(file);
  switch (loaded.state) {
    case RecordState::Loaded: return std::move(loaded.record);
    case RecordState::Missing: saveRecord(file, fresh, layout); return fresh;
    case RecordState::Damaged: break;
  }
  return std::nullopt;
}

// Copies every field `to` shares by name with `from`; the others keep their values. False
// when a shared field has another type on each side (a content fault, reported as an error;
// the fields before it are copied).
template <Reflectable From, Reflectable To> bool copySharedFields(const From& from, To& to) {
  std::string error;
  if (detail::readFields(recordToJson(from), ReadMode::Overlay, [&](Reflector& r) { to.reflect(r); }, error))
    return true;
  log::error("storage: cannot copy shared fields: {}", error);
  return false;
}

}  // namespace hs::storage
