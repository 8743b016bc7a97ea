#pragma once
// Save records: plain structs that declare their fields once in `reflect(Reflector&)`, kept
// as whole JSON files in the user data folder, members in declaration order.
//
// Reading is lenient, because a save written by an older or a newer build must still load: a
// member the file lacks takes 0, false or empty (not the record's defaults) and a member the
// record lacks is ignored when reading and kept when the file is written again, so the fields
// of a newer build survive an older build's write. A file that is not a JSON object, is nested
// too deep, holds a member of the wrong type (or an integer out of range), or a value outside
// the record's bounds (see BoundedRecord) is damaged: it is reported and never written over
// without first being kept aside for inspection (keepDamagedFile). Something other than a
// regular file in a record's place (a folder, a FIFO) cannot be read and is never written over.
//
// Every write that fails, and every change refused because its file is damaged, is reported
// with reportUnsaved.

#include "engine/content/reflect.h"
#include "engine/log/log.h"
#include "engine/storage/unsaved_changes.h"

#include <concepts>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace hs::storage {

enum class RecordLayout { Indented, Compact };

enum class RecordState { Loaded, Missing, Damaged };

template <class T> struct LoadedRecord {
  RecordState state = RecordState::Missing;
  T record{};          // the file's contents when Loaded; value-initialised otherwise
  std::string reason;  // when Damaged: why ("not valid JSON: ...", "not a regular file")
};

// A record may bound its values to what the game itself writes: `outOfBounds()` names the
// first value outside them, or is empty. A file holding such a value is damaged.
template <class T>
concept BoundedRecord = requires(const T& t) {
  { t.outOfBounds() } -> std::convertible_to<std::string>;
};

namespace detail {
using FieldVisitor = std::function<void(Reflector&)>;

Json writeFields(const FieldVisitor& fields);
// Reads `json` into the fields in `mode`; false with the reason in `error` when it is not an
// object or a member has the wrong type (the fields may then be partly set).
bool readFields(const Json& json, ReadMode mode, const FieldVisitor& fields, std::string& error);

struct RecordText {
  RecordState state;
  Json json;                 // when Loaded: the parsed text, not yet checked against a record
  std::string reason;        // when Damaged: why
  bool notRegular = false;   // when Damaged: something other than a regular file is there
};
// The contents a running SaveWriter still holds for the file come before the disk's.
RecordText readRecordText(const std::filesystem::path& file);
// Writes atomically, keeping the members of the file on disk that `json` lacks; a damaged file
// in the way (one `readable` rejects) is kept aside first, and when it cannot be, or when no
// regular file is there, nothing is written. Failures are reported with reportUnsaved. While a
// SaveWriter runs, all this happens on its thread and true means the write was queued.
bool writeRecordText(const std::filesystem::path& file, const Json& json, RecordLayout layout,
                     const std::function<bool(const Json&)>& readable);
void logDamaged(const std::filesystem::path& file, const RecordText& text);
}  // namespace detail

template <Reflectable T> Json recordToJson(const T& record) {
  // reflect is one function for both directions; writing leaves the record as it was.
  return detail::writeFields([&](Reflector& r) { const_cast<T&>(record).reflect(r); });
}

// Nullopt (with the reason in `error` when given) when `json` is not a readable T.
template <Reflectable T> std::optional<T> recordFromJson(const Json& json, std::string* error = nullptr) {
  T record{};
  std::string reason;
  bool readable = detail::readFields(json, ReadMode::SaveFile, [&](Reflector& r) { record.reflect(r); }, reason);
  if constexpr (BoundedRecord<T>) {
    if (readable) reason = record.outOfBounds();
    readable = readable && reason.empty();
  }
  if (!readable) {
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
      return {RecordState::Loaded, std::move(*record), {}};
    text.state = RecordState::Damaged;
  }
  if (text.state == RecordState::Damaged) detail::logDamaged(file, text);
  return {text.state, T{}, std::move(text.reason)};
}

// A record out of its own bounds is a fault of the caller: it is not written, so that the
// file stays readable.
template <Reflectable T>
bool saveRecord(const std::filesystem::path& file, const T& record, RecordLayout layout) {
  if constexpr (BoundedRecord<T>) {
    if (std::string why = record.outOfBounds(); !why.empty()) {
      reportUnsaved(file, "the record to write is out of bounds: " + why);
      return false;
    }
  }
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

// Read-modify-write of a store's whole file: loads the record (or takes `fresh` when the file
// is missing), lets `change` edit it, and writes it back when `change` returns true. False
// when nothing was written: `change` declined, the write failed, or the file is damaged (the
// change is then reported unsaved and the file left as it is).
template <Reflectable T, class Change>
bool updateRecord(const std::filesystem::path& file, const T& fresh, RecordLayout layout, Change&& change) {
  LoadedRecord<T> loaded = loadRecord<T>(file);
  if (loaded.state == RecordState::Damaged) {
    reportUnsaved(file, "what is in its place is left untouched: " + loaded.reason);
    return false;
  }
  T record = loaded.state == RecordState::Loaded ? std::move(loaded.record) : fresh;
  if (!change(record)) return false;
  return saveRecord(file, record, layout);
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
