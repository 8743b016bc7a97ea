#pragma once
// A general countdown: shows the seconds left on its label and fires OnTimerReach once when
// they run out.

#include "engine/content/action_list.h"
#include "engine/core/component.h"
#include "game/race/RaceRecords.h"

#include <string>

namespace hs {

namespace ui { class Text; }

class Timer : public Component {
  HS_COMPONENT(Timer)
 public:
  float Duration = 0.0f;
  Ref<ui::Text> TimerVal;
  TimeShowType ShowType = TimeShowType::F0;
  ActionEvent OnTimerReach;  // code handlers, then the calls content binds
  bool isTimeCompleted = false;
  float timer = 0.0f;     // seconds left
  std::string showtype;   // the name of ShowType: the label's number format

  void reflect(Reflector& r) override;
  void start() override;
  void update() override;
};

}  // namespace hs
