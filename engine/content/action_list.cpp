/*
 * Turns the calls that content writes into bound operations and runs them later. Reading an
 * ActionCall stores its fields and puts off the binding; once references are resolved,
 * BoundAction::bind splits the call text, finds the receiver on the target, looks the operation up
 * among those the receiver offers and converts the JSON argument. An error on the way gains the
 * place in the content as a prefix. ActionList::invoke then makes the calls without looking at the
 * text again.
 */
#include "engine/content/action_list.h"

#include <algorithm>

namespace hs {

namespace {

std::vector<ActionInfo> gameObjectActions() {
  return {makeAction("SetActive", &GameObject::setActive)};
}

std::string_view kindText(ActionArgKind kind) {
  switch (kind) {
    case ActionArgKind::None: return "no argument";
    case ActionArgKind::Int: return "an integer";
    case ActionArgKind::Float: return "a number";
    case ActionArgKind::Bool: return "true or false";
    case ActionArgKind::String: return "a string";
    case ActionArgKind::Object: return "an object reference";
  }
  return "";
}

std::string typeNameOf(const Object& receiver) {
  if (auto* c = dynamic_cast<const Component*>(&receiver)) return std::string(c->typeName());
  return "GameObject";
}

// Compares whole type names; of several components with the same one, the first in the object's
// list receives the call.
Object* findReceiver(GameObject& target, std::string_view type) {
  if (type == "GameObject") return &target;
  for (auto& c : target.components())
    if (c->typeName() == type) return c.get();
  return nullptr;
}

// The alternative stored in the result must match info.arg, because the operation's wrapper reads
// it with std::get, which throws on any other. Float takes any number, so 3 becomes 3.0, but Int
// refuses 3.0 and Bool refuses 0 and 1.
ActionArg convertArg(const ActionInfo& info, const std::string& call, const Json& arg,
                     const BoundAction::ObjectResolver& resolveObject) {
  const auto wrong = [&] {
    return ContentError("arg: " + call + " takes " + std::string(kindText(info.arg)) + ", found " +
                        (arg.is_null() ? std::string("none") : detail::describe(arg)));
  };
  switch (info.arg) {
    case ActionArgKind::None:
      if (!arg.is_null()) throw wrong();
      return {};
    case ActionArgKind::Int:
      if (!arg.is_number_integer() || !detail::fitsInteger<int>(arg)) throw wrong();
      return arg.get<int>();
    case ActionArgKind::Float:
      if (!arg.is_number()) throw wrong();
      return arg.get<float>();
    case ActionArgKind::Bool:
      if (!arg.is_boolean()) throw wrong();
      return arg.get<bool>();
    case ActionArgKind::String:
      if (!arg.is_string()) throw wrong();
      return arg.get<std::string>();
    case ActionArgKind::Object: {
      // Null, or an argument left out, gives an empty Ref and not monostate, so the operation
      // still finds its alternative and receives a null pointer.
      if (arg.is_null()) return Ref<Object>();
      Object* o = nullptr;
      try {
        o = resolveObject(arg);
      } catch (const ContentError& e) {
        throw ContentError("arg: unresolved reference " + arg.dump() + ": " + e.what());
      }
      // The fitted object is what gets kept: where the operation takes a component, a reference to
      // a GameObject becomes its first such component.
      Object* fitted = o ? info.fitObject(o) : nullptr;
      if (o && !fitted) throw ContentError("arg: " + arg.dump() + " is not a " + std::string(info.objectType));
      return Ref<Object>(fitted);
    }
  }
  return {};
}

}  // namespace

std::vector<ActionInfo> actionsOf(Object& receiver) {
  if (dynamic_cast<GameObject*>(&receiver)) return gameObjectActions();
  std::vector<ActionInfo> actions;
  if (auto* c = dynamic_cast<Component*>(&receiver)) {
    // Every component can be switched on and off, as an object can be shown and hidden.
    actions.push_back(makeAction("SetEnabled", &Component::setEnabled));
    Reflector lister(actions);
    c->reflect(lister);
  }
  return actions;
}

BoundAction BoundAction::bind(GameObject& target, std::string_view call, const Json& arg,
                              const ObjectResolver& resolveObject) {
  const std::size_t dot = call.find('.');
  // The first dot splits the text, so "A.B.C" means type "A" and operation "B.C". Text without a
  // dot, ".Run" and "Run." are refused here.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == call.size())
    throw ContentError("call: expected \"Type.Operation\", found \"" + std::string(call) + "\"");
  const std::string_view type = call.substr(0, dot), operation = call.substr(dot + 1);
  Object* receiver = findReceiver(target, type);
  if (!receiver) throw ContentError("call: \"" + target.path() + "\" has no " + std::string(type));

  std::vector<ActionInfo> actions = actionsOf(*receiver);
  auto it = std::find_if(actions.begin(), actions.end(), [&](const ActionInfo& a) { return a.name == operation; });
  if (it == actions.end()) {
    std::string offered;
    for (const ActionInfo& a : actions) offered += (offered.empty() ? "" : ", ") + a.name;
    throw ContentError("call: " + typeNameOf(*receiver) + " has no operation \"" + std::string(operation) +
                       "\" (it has " + (offered.empty() ? std::string("none") : offered) + ")");
  }
  BoundAction bound;
  bound.arg_ = convertArg(*it, std::string(call), arg, resolveObject);
  // The wrapper casts its receiver with an unchecked static_cast, so receiver_ and call_ must
  // belong together, as they do here: the actions were listed from this same receiver.
  bound.receiver_.reset(receiver);
  bound.kind_ = it->arg;
  bound.call_ = std::move(it->call);
  return bound;
}

void BoundAction::invoke() const {
  if (Object* r = receiver_.get()) call_(*r, arg_);
}

Object* BoundAction::objectArg() const {
  const auto* ref = std::get_if<Ref<Object>>(&arg_);
  return ref ? ref->get() : nullptr;
}

void ActionCall::reflect(Reflector& r) {
  r.field("target", target);
  r.field("call", call);
  if (r.writing() && bound.argKind() == ActionArgKind::Object) {
    // Written through the codec, so that a copy's argument names the copy's object.
    Json written = r.encodeReference(bound.objectArg());
    r.field("arg", written);
  } else if (!(r.writing() && arg.is_null())) {
    // A null argument is left out when writing; when reading, the field is visited either way.
    r.field("arg", arg);
  }
  if (!r.reading()) return;
  // Binding has to wait because target is not resolved while the fields are being read. The
  // callback holds `this`, so the ActionCall must stay at the same address until it has run.
  r.afterResolve([this, where = r.where()](RefCodec& codec) {
    if (!target) throw ContentError(where + ".target: a call needs a target object");
    try {
      bound = BoundAction::bind(*target, call, arg, [&codec](const Json& v) { return codec.decode(v); });
    } catch (const ContentError& e) {
      // The messages from bind begin with the member at fault, so a place "onClick[0]" and "call:
      // ..." join into "onClick[0].call: ...".
      throw ContentError(where + "." + e.what());
    }
  });
}

void ActionList::invoke() const {
  const std::size_t count = calls_.size();
  // The second test ends the loop when a call shortens the list: with 3 calls at the start and 1
  // left after the first, it stops at i = 1.
  for (std::size_t i = 0; i < count && i < calls_.size(); ++i) calls_[i].bound.invoke();
}

}  // namespace hs
