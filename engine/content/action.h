#pragma once
// Operations a component offers to content. A component declares them beside its fields:
//   void GP_UIManager::reflect(Reflector& r) { ...; r.action("StartGame", &GP_UIManager::StartGame); }
// for member functions taking nothing or one int, float, bool, std::string or pointer to an
// Object-derived class (GameObject*, a component, a data asset). Content binds events to them
// by name (action_list.h); this file turns a member function into a call that takes its
// argument already converted.

#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

namespace hs {

// `o` as a T, or null: a component reference given as an object means its first T.
template <class T>
T* referenceAs(Object* o) {
  if (auto* t = dynamic_cast<T*>(o)) return t;
  if constexpr (std::is_base_of_v<Component, T>) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->template getComponent<T>();
  }
  return nullptr;
}

enum class ActionArgKind { None, Int, Float, Bool, String, Object };

// An argument as bound at load, in the kind its operation takes.
using ActionArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

struct ActionInfo {
  std::string name;
  ActionArgKind arg = ActionArgKind::None;
  std::string_view objectType;                  // Object arguments: the class they must be
  std::function<Object*(Object*)> fitObject;    // Object arguments: as that class, or null
  std::function<void(Object& self, const ActionArg&)> call;
};

namespace detail {

template <class A> struct ActionParam;
template <> struct ActionParam<int> {
  static constexpr ActionArgKind kind = ActionArgKind::Int;
  static int from(const ActionArg& a) { return std::get<int>(a); }
};
template <> struct ActionParam<float> {
  static constexpr ActionArgKind kind = ActionArgKind::Float;
  static float from(const ActionArg& a) { return std::get<float>(a); }
};
template <> struct ActionParam<bool> {
  static constexpr ActionArgKind kind = ActionArgKind::Bool;
  static bool from(const ActionArg& a) { return std::get<bool>(a); }
};
template <> struct ActionParam<std::string> {
  static constexpr ActionArgKind kind = ActionArgKind::String;
  static const std::string& from(const ActionArg& a) { return std::get<std::string>(a); }
};
template <class T> requires std::is_base_of_v<Object, T>
struct ActionParam<T*> {
  static constexpr ActionArgKind kind = ActionArgKind::Object;
  // Null once the argument's object is gone, as a reference field would read.
  static T* from(const ActionArg& a) { return referenceAs<T>(std::get<Ref<Object>>(a).get()); }
};

template <class Fn> struct MemberFn;
template <class R, class T, class... A> struct MemberFn<R (T::*)(A...)> {
  using Class = T;
  using Params = std::tuple<std::remove_cvref_t<A>...>;
};
template <class R, class T, class... A> struct MemberFn<R (T::*)(A...) const> : MemberFn<R (T::*)(A...)> {};

}  // namespace detail

// An overloaded member needs a cast to the overload meant:
//   static_cast<void (GP_UIManager::*)()>(&GP_UIManager::StopGame)
template <class Fn>
ActionInfo makeAction(std::string_view name, Fn fn) {
  using Traits = detail::MemberFn<Fn>;
  using T = typename Traits::Class;
  using Params = typename Traits::Params;
  static_assert(std::tuple_size_v<Params> <= 1, "an action takes at most one argument");
  ActionInfo info;
  info.name = std::string(name);
  if constexpr (std::tuple_size_v<Params> == 0) {
    info.call = [fn](Object& self, const ActionArg&) { (static_cast<T&>(self).*fn)(); };
  } else {
    using A = std::tuple_element_t<0, Params>;
    using Param = detail::ActionParam<A>;
    info.arg = Param::kind;
    if constexpr (Param::kind == ActionArgKind::Object) {
      using Target = std::remove_pointer_t<A>;
      info.objectType = Target::kTypeName;
      info.fitObject = [](Object* o) -> Object* { return referenceAs<Target>(o); };
    }
    info.call = [fn](Object& self, const ActionArg& a) { (static_cast<T&>(self).*fn)(Param::from(a)); };
  }
  return info;
}

}  // namespace hs
