#pragma once
// Field reflection: each component, data asset or plain record declares its fields once in
// `reflect(Reflector&)`, and the same declaration reads content, writes it back, copies
// objects for instantiation and reads and writes save records; components also declare there
// the operations content may call (action.h). Reading content is strict: a wrong type, an
// unknown member or a number out of range (non-finite, an enum number that names no value,
// outside a range the declaration states) is a content fault reported with the file, the
// object path and the field. Save records are read leniently (see ReadMode).

#include "engine/content/action.h"
#include "engine/content/range.h"
#include "engine/core/content_error.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace hs {

using Json = nlohmann::ordered_json;

class Component;
class GameObject;


// How references are written and read: scene files use paths, copies map to the new objects.
class RefCodec {
 public:
  virtual ~RefCodec() = default;
  virtual Json encode(const Object* target) const = 0;
  // Null for a JSON null; throws ContentError saying why a reference cannot be found.
  virtual Object* decode(const Json& value) = 0;
  // A reference that will be decoded once its file is built: the codec may start on what it
  // names (reading another file) meanwhile.
  virtual void expect(const Json&) {}
};

// References read from a file are resolved after the whole file is built, so a field may
// point at an object that comes later in the file.
class ReadSession {
 public:
  ReadSession(RefCodec& codec, std::string file) : codec_(codec), file_(std::move(file)) {}
  const std::string& file() const { return file_; }
  void defer(std::function<bool(Object*)> assign, Json value, std::string where, std::string expected);
  // Work that needs every reference in place (binding actions, animation tracks); it runs
  // after the references, in the order queued, and throws ContentError saying where it failed.
  void afterResolve(std::function<void(RefCodec&)> task) { tasks_.push_back(std::move(task)); }
  void resolve();  // throws ContentError for the first reference or task that fails

 private:
  struct Pending {
    std::function<bool(Object*)> assign;
    Json value;
    std::string where;
    std::string expected;
  };
  RefCodec& codec_;
  std::string file_;
  std::vector<Pending> pending_;
  std::vector<std::function<void(RefCodec&)>> tasks_;
};

// Enums may be named in content: provide `std::span<const std::string_view> enumNames(E)`
// found by argument-dependent lookup, listing the names in value order from 0.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { enumNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

// How a read treats the members of a node. A wrong type is an error in every mode.
enum class ReadMode {
  Content,   // a missing member keeps the field's value; an unknown member is an error
  SaveFile,  // a missing member clears the field (0, false, empty), so a save written by an
             // older build does not pick up today's defaults; unknown members are ignored
  Overlay,   // a missing member keeps the field's value; unknown members are ignored (copies
             // the fields two classes share by name)
};

class Reflector;
template <class T>
concept Reflectable = requires(T& t, Reflector& r) { t.reflect(r); };

// A field type stored in content as one value it holds (an event as its list of bindings):
// `contentValue()` returns that value for reading and writing.
template <class T>
concept ContentProxy = requires(T& t) { t.contentValue(); };

// Copying an object tree: which original object each copy stands for, so that references
// inside the tree point at the copies, and the references to set once the whole tree exists
// (a field may point at an object copied later).
class CopyMap {
 public:
  void add(const Object& original, Object& copy) { copies_[&original] = &copy; }
  Object* map(Object* target) const {
    auto it = copies_.find(target);
    return it == copies_.end() ? target : it->second;
  }
  void later(std::function<void()> assign) { pending_.push_back(std::move(assign)); }
  void assignReferences() {
    for (auto& assign : pending_) assign();
    pending_.clear();
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
  std::vector<std::function<void()>> pending_;
};

// A field of an original as a copy takes it: where it lives, or the value itself when the
// owner makes it up while being written (a reference encoded for the copy).
// Field names are the literals the declarations pass, so a view of one outlives the copy.
struct CopiedField {
  std::string_view name;
  const void* value = nullptr;
  Json made;
};

// Where a value being read sits, "file: Root/Car: Type.field[2]", put together only for a
// message or a deferred reference: most fields read never need it.
class FieldPath {
 public:
  FieldPath(const std::string& owner, std::string_view field) : owner_(&owner), field_(field) {}
  FieldPath(const FieldPath& array, std::size_t index) : parent_(&array), index_(index) {}
  std::string str() const;

 private:
  const std::string* owner_ = nullptr;
  std::string_view field_;
  const FieldPath* parent_ = nullptr;
  std::size_t index_ = 0;
};

// Enough for the fields of nearly every class, so a copy's list of them is allocated once.
inline constexpr std::size_t kUsualFieldCount = 16;

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

class Reflector {
 public:
  // Reads fields from `node`; `where` names the owner in messages ("file: Root/Car: Type").
  Reflector(ReadSession& session, const Json& node, std::string where,
            ReadMode mode = ReadMode::Content);
  // Writes fields into `node` (an object).
  Reflector(Json& node, const RefCodec& codec);
  // Copying: takes the original's fields as a write would give them...
  Reflector(std::vector<CopiedField>& taken, const RefCodec& codec) : codec_(&codec), taken_(&taken) {}
  // ...and sets them on the copy as a read would, so that what a read derives (bindings, sorted
  // keys, tracks' targets) is derived again; fields the write left out keep their values.
  Reflector(ReadSession& session, CopyMap& copies, const std::vector<CopiedField>& fields,
            std::string where, const RefCodec& codec)
      : session_(&session), where_(std::move(where)), codec_(&codec), from_(&fields), copies_(&copies) {}
  // Lists the operations the owner declares with action(); fields are passed over.
  explicit Reflector(std::vector<ActionInfo>& actions) : actions_(&actions) {}

  bool reading() const { return in_ != nullptr || from_ != nullptr; }
  bool writing() const { return out_ != nullptr || taken_ != nullptr; }
  // The owner as messages name it ("file: Root/Car: Type.field").
  const std::string& where() const { return where_; }

  template <class T> void field(std::string_view name, T& value) {
    if (in_) {
      auto it = in_->find(name);
      if (it == in_->end()) {
        if (mode_ == ReadMode::SaveFile) clear(value);
        return;
      }
      visited_.push_back(name);
      read(*it, value, FieldPath(where_, name));
    } else if (out_) {
      write((*out_)[std::string(name)], value);
    } else if (taken_) {
      if constexpr (std::is_same_v<T, Json>) taken_->push_back({name, nullptr, value});
      else taken_->push_back({name, &value, {}});
    } else if (from_) {
      if (const CopiedField* f = copiedField(name)) {
        if constexpr (std::is_same_v<T, Json>) value = f->made;
        else copy(*static_cast<const T*>(f->value), value);
      }
    }
  }

  // The same, and a value read outside `range` is a content fault (see range.h).
  template <class T> void field(std::string_view name, T& value, const Range& range) {
    field(name, value);
    if (in_ && in_->contains(name))
      if (auto bad = detail::outsideRange(value, range))
        throw ContentError(detail::rangeFault(where_ + "." + std::string(name), range, *bad));
  }


  // An operation content may call by name (see action.h); only listing reflectors keep it.
  template <class Fn> void action(std::string_view name, Fn fn) {
    if (actions_) actions_->push_back(makeAction(name, fn));
  }

  // Reading: queues work for after the file's references resolve (ReadSession::afterResolve).
  void afterResolve(std::function<void(RefCodec&)> task) { session_->afterResolve(std::move(task)); }
  // Writing: a reference in the form this write uses (a path, or a copy's index).
  Json encodeReference(const Object* target) const { return codec_->encode(target); }

  // Members the reader should not report as unknown (handled by the caller, like "type").
  void skip(std::string_view name) { visited_.push_back(name); }
  // Throws for members of the node that no field declared (content reads only).
  void checkUnknown() const;

 private:
  [[noreturn]] void fail(const FieldPath& where, const std::string& expected, const Json& got) const;
  // The original's field of that name; the copy declares its fields in the order the original
  // gave them, so the next one is nearly always it.
  const CopiedField* copiedField(std::string_view name);

  template <class T> void read(const Json& j, T& v, const FieldPath& where);
  template <class T> void write(Json& j, const T& v) const;
  template <class T> void clear(T& v);
  template <class T> void copy(const T& from, T& to);

  ReadSession* session_ = nullptr;
  const Json* in_ = nullptr;
  ReadMode mode_ = ReadMode::Content;
  std::string where_;
  std::vector<std::string_view> visited_;  // the members declared, as literals; a handful each
  Json* out_ = nullptr;
  const RefCodec* codec_ = nullptr;
  std::vector<ActionInfo>* actions_ = nullptr;
  std::vector<CopiedField>* taken_ = nullptr;
  const std::vector<CopiedField>* from_ = nullptr;
  std::size_t nextCopied_ = 0;
  CopyMap* copies_ = nullptr;
};

namespace detail {
bool readFloats(const Json& j, float* out, int n);
Json writeFloats(const float* v, int n);
std::string describe(const Json& j);
// Whether an integer member fits T, so that a large number never wraps into a wrong value.
template <class T> bool fitsInteger(const Json& j) {
  using Limits = std::numeric_limits<T>;
  if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
  const std::int64_t v = j.get<std::int64_t>();
  if constexpr (std::is_signed_v<T>) return v >= Limits::min() && v <= Limits::max();
  else return v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max());
}
// Euler angles as content shows them: rounded to 1e-4 degrees, so that a rotation written,
// read and written again gives the same text.
Vec3 roundedEuler(Quat q);
}  // namespace detail

template <class T>
void Reflector::read(const Json& j, T& v, const FieldPath& where) {
  if constexpr (std::is_same_v<T, Json>) {
    v = j;  // read as written; its owner interprets it
  } else if constexpr (ContentProxy<T>) {
    read(j, v.contentValue(), where);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) fail(where, "true or false", j);
    v = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer() || !detail::fitsInteger<T>(j))
      fail(where, "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                      std::to_string(std::numeric_limits<T>::max()), j);
    v = j.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    // A number beyond the type's range would arrive as infinity and spread through the game.
    if (!j.is_number() || !std::isfinite(j.get<T>())) fail(where, "a finite number", j);
    v = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) fail(where, "a string", j);
    v = j.get<std::string>();
  } else if constexpr (NamedEnum<T>) {
    auto names = enumNames(T{});
    if (j.is_number_integer() && detail::fitsInteger<int>(j) && j.get<int>() >= 0 &&
        std::size_t(j.get<int>()) < names.size()) {
      v = static_cast<T>(j.get<int>());
      return;
    }
    if (j.is_string())
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == j.get<std::string>()) { v = static_cast<T>(i); return; }
    std::string list;
    for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    fail(where, "one of " + list + " (or 0 to " + std::to_string(names.size() - 1) + ")", j);
  } else if constexpr (std::is_enum_v<T>) {
    if (!j.is_number_integer()) fail(where, "an integer", j);
    v = static_cast<T>(j.get<std::underlying_type_t<T>>());
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
    constexpr int n = T::length();
    if (!detail::readFloats(j, &v[0], n)) fail(where, "an array of " + std::to_string(n) + " finite numbers", j);
  } else if constexpr (std::is_same_v<T, Quat>) {
    float e[4];
    if (detail::readFloats(j, e, 3)) v = eulerToQuat(Vec3(e[0], e[1], e[2]));
    else if (detail::readFloats(j, e, 4)) v = glm::normalize(Quat(e[3], e[0], e[1], e[2]));
    else fail(where, "Euler angles [x, y, z] in degrees", j);
  } else if constexpr (std::is_same_v<T, Color>) {
    float c[4];
    if (j.is_string()) {
      auto parsed = Color::fromHex(j.get<std::string>());
      if (!parsed) fail(where, "a colour \"#RRGGBB\" or [r, g, b, a]", j);
      v = *parsed;
    } else if (detail::readFloats(j, c, 4)) v = Color{c[0], c[1], c[2], c[3]};
    else if (detail::readFloats(j, c, 3)) v = Color{c[0], c[1], c[2], 1.0f};
    else fail(where, "a colour \"#RRGGBB\" or [r, g, b, a]", j);
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (!j.is_null() && !j.is_string() && !j.is_object()) fail(where, "a reference path or null", j);
    session_->defer(
        [&v](Object* o) {
          if (!o) { v.reset(); return true; }
          Target* t = referenceAs<Target>(o);
          v.reset(t);
          return t != nullptr;
        },
        j, where.str(), std::string(Target::kTypeName));
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) fail(where, "an array", j);
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) read(j[i], v[i], FieldPath(where, i));
  } else if constexpr (Reflectable<T>) {
    if (!j.is_object()) fail(where, "an object", j);
    Reflector inner(*session_, j, where.str(), mode_);
    v.reflect(inner);
    inner.checkUnknown();
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be reflected");
  }
}

template <class T>
void Reflector::clear(T& v) {
  if constexpr (IsRef<T>::value) {
    v.reset();
  } else if constexpr (ContentProxy<T>) {
    clear(v.contentValue());
  } else if constexpr (IsVector<T>::value) {
    v.clear();
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
    v = T(0.0f);
  } else if constexpr (std::is_same_v<T, Quat>) {
    v = Quat(1.0f, 0.0f, 0.0f, 0.0f);
  } else if constexpr (Reflectable<T>) {
    static const Json empty = Json::object();  // every member missing: each field cleared
    Reflector inner(*session_, empty, where_, mode_);
    v.reflect(inner);
  } else {
    v = T{};
  }
}

template <class T>
void Reflector::copy(const T& from, T& to) {
  if constexpr (ContentProxy<T>) {
    copy(const_cast<T&>(from).contentValue(), to.contentValue());
  } else if constexpr (std::is_same_v<T, Quat>) {
    to = eulerToQuat(detail::roundedEuler(from));  // as content holds it, so a copy is what a re-read gave
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    Object* target = const_cast<Target*>(from.get());
    copies_->later([&to, target, copies = copies_] { to.reset(referenceAs<Target>(copies->map(target))); });
  } else if constexpr (IsVector<T>::value) {
    to.clear();
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) copy(from[i], to[i]);
  } else if constexpr (Reflectable<T>) {
    std::vector<CopiedField> taken;
    taken.reserve(kUsualFieldCount);
    Reflector original(taken, *codec_);
    const_cast<T&>(from).reflect(original);  // reflect is one function for both directions
    Reflector made(*session_, *copies_, taken, where_, *codec_);
    to.reflect(made);
  } else {
    to = from;
  }
}

template <class T>
void Reflector::write(Json& j, const T& v) const {
  if constexpr (std::is_same_v<T, Json>) {
    j = v;
  } else if constexpr (ContentProxy<T>) {
    write(j, const_cast<T&>(v).contentValue());
  } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    j = v;
  } else if constexpr (NamedEnum<T>) {
    auto names = enumNames(T{});
    auto i = static_cast<std::size_t>(v);
    if (i < names.size()) j = std::string(names[i]);
    else j = static_cast<int>(v);
  } else if constexpr (std::is_enum_v<T>) {
    j = static_cast<std::underlying_type_t<T>>(v);
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
    j = detail::writeFloats(&v[0], T::length());
  } else if constexpr (std::is_same_v<T, Quat>) {
    Vec3 e = detail::roundedEuler(v);
    j = detail::writeFloats(&e[0], 3);
  } else if constexpr (std::is_same_v<T, Color>) {
    float c[4] = {v.r, v.g, v.b, v.a};
    j = detail::writeFloats(c, 4);
  } else if constexpr (IsRef<T>::value) {
    j = codec_->encode(v.get());
  } else if constexpr (IsVector<T>::value) {
    j = Json::array();
    for (const auto& e : v) {
      Json item;
      write(item, e);
      j.push_back(std::move(item));
    }
  } else if constexpr (Reflectable<T>) {
    j = Json::object();
    Reflector inner(j, *codec_);
    const_cast<T&>(v).reflect(inner);  // reflect is one function for both directions
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be reflected");
  }
}

}  // namespace hs
