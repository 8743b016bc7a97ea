#pragma once
// Everything that lives in a scene (objects, components) and every shared data asset derives
// from Object, so that weak references can tell when their target is gone.

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace hs {

class Object {
 public:
  Object();
  virtual ~Object() = default;
  static constexpr std::string_view kTypeName = "Object";
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the run; stable while the object lives. Useful for logs and deterministic order.
  std::uint64_t instanceId() const { return id_; }

 private:
  template <class T> friend class Ref;
  std::shared_ptr<const void> life_;  // expires with the object; Refs watch it
  std::uint64_t id_;
};

// A weak reference to an Object-derived T: reads as null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U> requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? std::weak_ptr<const void>(static_cast<const Object*>(target)->life_)
                   : std::weak_ptr<const void>();
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace hs
