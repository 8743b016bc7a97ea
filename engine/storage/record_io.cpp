#include "engine/storage/record_io.h"

#include <system_error>

#include "engine/storage/files.h"
#include "engine/storage/json_record.h"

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

RecordText readRecordText(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (status.type() == fs::file_type::not_found) return {RecordState::Missing, {}, {}};
  std::optional<std::string> text = readFile(file);
  if (!text) return {RecordState::Damaged, {}, "it cannot be read"};
  std::optional<Json> json = parseRecord(*text);
  if (!json) return {RecordState::Damaged, {}, "it is not valid JSON"};
  return {RecordState::Loaded, std::move(*json), {}};
}

bool writeRecordText(const fs::path& file, const Json& json, RecordLayout layout,
                     const std::function<bool(const Json&)>& readable) {
  RecordText old = readRecordText(file);
  const bool damaged = old.state == RecordState::Damaged || (old.state == RecordState::Loaded && !readable(old.json));
  if (damaged) {
    if (keepDamagedFile(file).empty()) {
      log::error("storage: not writing '{}': the damaged file could not be kept aside", file.string());
      return false;
    }
  }
  // A writer killed mid-write leaves its temporary file behind; sweep those before adding ours.
  removeLeftoverTempFiles(file);
  return writeFileAtomic(file, dumpRecord(json, layout == RecordLayout::Indented));
}

}  // namespace hs::storage::detail
