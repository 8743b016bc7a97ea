#include "engine/storage/record_io.h"

#include <system_error>

#include "engine/storage/files.h"
#include "engine/storage/json_record.h"
#include "engine/storage/save_writer.h"
#include "engine/storage/unsaved_changes.h"

namespace hs::storage::detail {
namespace fs = std::filesystem;

namespace {

// Save records hold no references to scene objects or assets.
class NoReferences final : public RefCodec {
 public:
  Json encode(const Object*) const override { return nullptr; }
  Object* decode(const Json& value) override {
    if (value.is_null()) return nullptr;
    throw ContentError("a save record holds no references");
  }
};

}  // namespace

Json writeFields(const FieldVisitor& fields) {
  Json json = Json::object();
  NoReferences codec;
  Reflector writer(json, codec);
  fields(writer);
  return json;
}

bool readFields(const Json& json, ReadMode mode, const FieldVisitor& fields, std::string& error) {
  if (!json.is_object()) {
    error = "expected a JSON object, found " + std::string(json.type_name());
    return false;
  }
  try {
    NoReferences codec;
    ReadSession session(codec, "record");
    Reflector reader(session, json, "record", mode);
    fields(reader);
    session.resolve();
    return true;
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
}

namespace {

RecordText readRecordFile(const fs::path& file) {
  FileText read = readFileText(file, kMaxRecordBytes);
  if (read.missing) return {RecordState::Missing, {}, {}};
  if (!read.text) return {RecordState::Damaged, {}, read.reason, read.notRegular};
  std::string error;
  std::optional<Json> json = parseRecord(*read.text, &error);
  if (!json) return {RecordState::Damaged, {}, error};
  return {RecordState::Loaded, std::move(*json), {}};
}

}  // namespace

RecordText readRecordText(const fs::path& file) {
  if (SaveWriter* writer = runningSaveWriter())
    if (std::optional<Json> queued = writer->pending(file)) return {RecordState::Loaded, std::move(*queued), {}};
  return readRecordFile(file);
}

void logDamaged(const fs::path& file, const RecordText& text) {
  if (text.notRegular) log::warn("storage: cannot read save file '{}': {}", file.string(), text.reason);
  else log::warn("storage: save file '{}' is damaged: {}", file.string(), text.reason);
}

namespace {

// Adds to `written` the members of `old` it lacks, at every depth where both hold an object
// (and element by element where both hold an array), so that fields this build does not know
// survive its writes. `old` comes from a bounded parse, so the recursion is bounded too.
void keepUnknownMembers(Json& written, const Json& old) {
  if (written.is_object() && old.is_object()) {
    for (auto it = old.begin(); it != old.end(); ++it) {
      auto mine = written.find(it.key());
      if (mine == written.end()) written[it.key()] = it.value();
      else keepUnknownMembers(*mine, it.value());
    }
  } else if (written.is_array() && old.is_array()) {
    for (std::size_t i = 0; i < written.size() && i < old.size(); ++i) keepUnknownMembers(written[i], old[i]);
  }
}

}  // namespace

namespace {

bool writeRecordNow(const fs::path& file, const Json& json, RecordLayout layout,
                    const std::function<bool(const Json&)>& readable) {
  RecordText old = readRecordFile(file);
  if (old.notRegular) {
    reportUnsaved(file, old.reason);
    return false;
  }
  const bool damaged = old.state == RecordState::Damaged || (old.state == RecordState::Loaded && !readable(old.json));
  if (damaged && keepDamagedFile(file).empty()) {
    reportUnsaved(file, "the damaged file there could not be kept aside");
    return false;
  }
  const bool indented = layout == RecordLayout::Indented;
  std::string text;
  if (!damaged && old.state == RecordState::Loaded) {
    Json merged = json;
    keepUnknownMembers(merged, old.json);
    text = dumpRecord(merged, indented);
  }
  // Kept members must not make the file too large to be read again.
  if (text.empty() || text.size() > kMaxRecordBytes) text = dumpRecord(json, indented);
  // A writer killed mid-write leaves its temporary file behind; sweep those before adding ours.
  removeLeftoverTempFiles(file);
  std::string error;
  if (!writeFileAtomic(file, text, &error)) {
    reportUnsaved(file, error);
    return false;
  }
  return true;
}

}  // namespace

bool writeRecordText(const fs::path& file, const Json& json, RecordLayout layout,
                     const std::function<bool(const Json&)>& readable) {
  SaveWriter* writer = runningSaveWriter();
  if (!writer) return writeRecordNow(file, json, layout, readable);
  writer->queue(file, json, [file, json, layout, readable] { writeRecordNow(file, json, layout, readable); });
  return true;
}

}  // namespace hs::storage::detail
