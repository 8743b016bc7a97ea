#pragma once
// Operations bound in content. An event field holds a list of calls, made in order:
//   "onClick": [{"target": "Canvas/HUD", "call": "GP_UIManager.StartGame"},
//               {"target": "Canvas/Pause", "call": "GameObject.SetActive", "arg": false}]
// "target" is a reference like any other; "call" names a component type on it and one of the
// operations that type declares (action.h), or "GameObject" and one of the object's own;
// "arg" is the operation's argument in the kind it takes (an object argument is a reference).
// Every call is checked once the file's references are resolved, so a call to an object, a
// component, an operation or with an argument that is not there fails the load.

#include "engine/content/action.h"
#include "engine/content/reflect.h"
#include "engine/events/event.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// An operation bound to the object that receives it and to its argument.
class BoundAction {
 public:
  // How an object argument, as content writes it, becomes an object (throws ContentError).
  using ObjectResolver = std::function<Object*(const Json&)>;

  // Throws ContentError naming the member at fault first ("call: ..." or "arg: ...").
  static BoundAction bind(GameObject& target, std::string_view call, const Json& arg,
                          const ObjectResolver& resolveObject);

  // Calls the operation; nothing once its receiver is destroyed.
  void invoke() const;
  bool isBound() const { return static_cast<bool>(call_); }
  ActionArgKind argKind() const { return kind_; }
  Object* objectArg() const;  // the bound object argument, or null

 private:
  Ref<Object> receiver_;
  std::function<void(Object&, const ActionArg&)> call_;
  ActionArgKind kind_ = ActionArgKind::None;
  ActionArg arg_;
};

// The operations content may call on `receiver`: a component's declared actions, or the ones
// a GameObject offers itself ("SetActive").
std::vector<ActionInfo> actionsOf(Object& receiver);

// One call of a list as content writes it, and bound.
struct ActionCall {
  Ref<GameObject> target;
  std::string call;  // "Type.Operation"
  Json arg;          // as written; null for none
  BoundAction bound;

  void reflect(Reflector& r);
};

class ActionList {
 public:
  // Makes each call in order. A call may change the list: calls added meanwhile wait for the
  // next time.
  void invoke() const;

  const std::vector<ActionCall>& calls() const { return calls_; }
  bool empty() const { return calls_.empty(); }
  std::vector<ActionCall>& contentValue() { return calls_; }

 private:
  std::vector<ActionCall> calls_;
};

// An event both code and content listen to: raise() calls the handlers code added, then the
// calls content bound. Its content form is the list of calls.
class ActionEvent : private Event<> {
 public:
  using Event<>::Token;
  using Event<>::add;
  using Event<>::subscribe;
  using Event<>::remove;
  using Event<>::size;

  ActionList bindings;

  void raise() {
    Event<>::raise();
    bindings.invoke();
  }
  std::vector<ActionCall>& contentValue() { return bindings.contentValue(); }
};

}  // namespace hs
