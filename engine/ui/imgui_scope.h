#pragma once
// ImGui keeps one global "current context"; every world's UI has its own, so each use selects
// it for the scope and puts the previous one back.

#include <imgui.h>

namespace hs::ui {

class ImGuiScope {
 public:
  explicit ImGuiScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ImGuiScope() { ImGui::SetCurrentContext(previous_); }
  ImGuiScope(const ImGuiScope&) = delete;
  ImGuiScope& operator=(const ImGuiScope&) = delete;

 private:
  ImGuiContext* previous_;
};

}  // namespace hs::ui
