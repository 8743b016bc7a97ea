/*
 * Finishes the work that field declarations leave behind: it resolves deferred references, reports
 * unknown members and builds fault messages. While reading, field() queues references in the
 * ReadSession and notes the names it has seen, so checkUnknown must come after the owner's
 * reflect, and resolve after the whole file is built. The detail helpers hold number conversions
 * shared by the templated reads, writes and copies.
 */
#include "engine/content/reflect.h"

#include <algorithm>
#include <cmath>

namespace hs {

void ReadSession::defer(std::function<bool(Object*)> assign, Json value, std::string where,
                        std::string expected) {
  codec_.expect(value);
  pending_.push_back({std::move(assign), std::move(value), std::move(where), std::move(expected)});
}

void ReadSession::resolve() {
  for (auto& p : pending_) {
    Object* target = nullptr;
    try {
      target = codec_.decode(p.value);
    } catch (const ContentError& e) {
      throw ContentError(p.where + ": unresolved reference " + p.value.dump() + ": " + e.what());
    }
    if (!p.assign(target))
      throw ContentError(p.where + ": reference " + p.value.dump() + " is not a " + p.expected);
  }
  pending_.clear();
  // A task may load an asset or queue another task; each runs once.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    // Moved out before the call because a task may queue another, and that push_back can
    // reallocate tasks_ under a running function.
    auto task = std::move(tasks_[i]);
    task(codec_);
  }
  tasks_.clear();
}

Reflector::Reflector(ReadSession& session, const Json& node, std::string where, ReadMode mode)
    : session_(&session), in_(&node), mode_(mode), where_(std::move(where)) {}

Reflector::Reflector(Json& node, const RefCodec& codec) : out_(&node), codec_(&codec) {
  if (!out_->is_object()) *out_ = Json::object();
}

void Reflector::checkUnknown() const {
  if (mode_ != ReadMode::Content || !in_) return;
  for (auto it = in_->begin(); it != in_->end(); ++it)
    if (std::find(visited_.begin(), visited_.end(), it.key()) == visited_.end())
      throw ContentError(where_ + "." + it.key() + ": unknown field");
}

void Reflector::fail(const FieldPath& where, const std::string& expected, const Json& got) const {
  throw ContentError(where.str() + ": expected " + expected + ", found " + detail::describe(got));
}

// A match moves the cursor past it: after a search finds field 3, the next call tries field 4
// first.
const CopiedField* Reflector::copiedField(std::string_view name) {
  const std::vector<CopiedField>& fields = *from_;
  if (nextCopied_ < fields.size() && fields[nextCopied_].name == name) return &fields[nextCopied_++];
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == name) {
      nextCopied_ = i + 1;
      return &fields[i];
    }
  return nullptr;
}

std::string FieldPath::str() const {
  if (parent_) return parent_->str() + "[" + std::to_string(index_) + "]";
  return *owner_ + "." + std::string(field_);
}

namespace detail {

// The length must be exactly n, which lets callers tell 3 components from 4; on failure out may
// already be partly filled.
bool readFloats(const Json& j, float* out, int n) {
  if (!j.is_array() || int(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

Json writeFloats(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}

Vec3 roundedEuler(Quat q) {
  Vec3 e = quatToEuler(q);
  for (int i = 0; i < 3; ++i) {
    // 359.99997 rounds to 360, which the next line turns into 0.
    e[i] = std::round(e[i] * 1e4f) / 1e4f;
    if (e[i] >= 360.0f) e[i] -= 360.0f;
  }
  return e;
}

std::string describe(const Json& j) {
  std::string text = j.dump();
  // Keeps at most 40 characters: 37 of the text and three dots.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return std::string(j.type_name()) + " " + text;
}

}  // namespace detail
}  // namespace hs
