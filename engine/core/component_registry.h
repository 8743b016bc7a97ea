#pragma once
// Maps the content names of component and data-asset classes to factories, so content files
// can create them by name.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hs {

template <class Base>
class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Base>()>;
  static TypeRegistry& global() {
    static TypeRegistry registry;
    return registry;
  }

  void add(std::string_view name, Factory factory) { factories_[std::string(name)] = std::move(factory); }
  std::unique_ptr<Base> create(std::string_view name) const {  // null when unknown
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
  }
  bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

namespace detail {
template <class Base, class T>
struct TypeRegistrar {
  TypeRegistrar() {
    TypeRegistry<Base>::global().add(T::kTypeName, [] { return std::make_unique<T>(); });
  }
};
}  // namespace detail

// Declares the content name of a component or data-asset class; put it in the class body.
#define HS_TYPE_NAME(Type)                                             \
 public:                                                               \
  static constexpr std::string_view kTypeName = #Type;                 \
  std::string_view typeName() const override { return kTypeName; }     \
                                                                       \
 private:

// Registers a component class for content loading; once, in its .cpp.
#define HS_REGISTER_COMPONENT(Type) \
  static const ::hs::detail::TypeRegistrar<::hs::Component, Type> hsRegistrar_##Type

// Registers a data-asset class for content loading; once, in its .cpp.
#define HS_REGISTER_ASSET(Type) \
  static const ::hs::detail::TypeRegistrar<::hs::DataAsset, Type> hsRegistrar_##Type

}  // namespace hs
