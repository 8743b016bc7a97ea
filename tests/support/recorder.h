#pragma once
// A component that writes each lifecycle call it gets into a shared journal, so tests can
// check the order of calls across a hierarchy.

#include "engine/content/reflect.h"
#include "engine/core/world.h"

#include <string>
#include <vector>

namespace hs::test {

std::vector<std::string>& journal();

class Recorder : public Component {
  HS_COMPONENT(Recorder)
 public:
  std::string label;
  Ref<GameObject> other;         // a reference the tests check after copies
  Ref<Object> scene;             // any loaded content, for "@path" references
  bool destroySelfInUpdate = false;
  int updates = 0;
  int fixedUpdates = 0;
  int lateUpdates = 0;
  std::string seenOnEnable;      // what `other` pointed at when enabled

  void reflect(Reflector& r) override {
    r.field("label", label);
    r.field("other", other);
    r.field("scene", scene);
    r.field("destroySelfInUpdate", destroySelfInUpdate);
  }

  void awake() override { note("awake"); }
  void onEnable() override {
    seenOnEnable = other ? other->path() + "@" + std::to_string(other->instanceId()) : "";
    note("enable");
  }
  void start() override { note("start"); }
  void fixedUpdate() override { ++fixedUpdates; }
  void update() override {
    if (updates++ == 0) note("update");
    if (destroySelfInUpdate) world().destroy(gameObject());
  }
  void lateUpdate() override { ++lateUpdates; }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* what) { journal().push_back(label + ":" + what); }
};

}  // namespace hs::test
