#pragma once
// Owner of the chapter file "ChapterData.json". When it becomes active it loads the file, or
// writes the record it holds when the file is missing or damaged (the damaged file is kept
// aside first).

#include "engine/core/component.h"
#include "game/state/Chapter_Data.h"

#include <string>

namespace hs {

class Chapters_DataSave : public Component {
  HS_COMPONENT(Chapters_DataSave)
 public:
  static constexpr std::string_view kFileName = "ChapterData.json";

  Chapter_Data _data;
  std::string path;

  void onEnable() override { SetUpChapterData(); }

  void SetUpChapterData();
  bool PullDataFromJson();
  bool PushDataToJson();

 private:
  const std::string& buildPath();
};

}  // namespace hs
