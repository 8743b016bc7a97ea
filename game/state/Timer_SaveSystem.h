#pragma once
// Owner of the timer file "TimerData.json", the one save written compact. Read and write
// failures only log: the record in memory stays as it was.

#include "engine/core/component.h"
#include "game/state/TimerData.h"

#include <string>

namespace hs {

class Timer_SaveSystem : public Component {
  HS_COMPONENT(Timer_SaveSystem)
 public:
  static constexpr std::string_view kFileName = "TimerData.json";

  TimerData _data;
  std::string path;

  // Loads the file, or creates it with the fresh record.
  void awake() override;

  bool PullDataFromJson();
  bool PushDataToJson();

 private:
  const std::string& buildPath();
};

}  // namespace hs
