// The UI's only contact with OpenGL, kept apart so that everything else runs without a GPU.
#include "engine/ui/imgui_scope.h"
#include "engine/ui/ui_system.h"

#include <backends/imgui_impl_opengl3.h>

namespace hs::ui {

void UiSystem::drawWithOpenGl() {
  buildDrawLists();  // when the renderer draws before the UI system's own render hook
  ImGuiScope scope(context_);
  if (!openGlReady_) openGlReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!openGlReady_) return;
  ImGui_ImplOpenGL3_NewFrame();  // uploads the font atlas on first use
  ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  // Flat-coloured shapes sample the atlas's white pixel. The lists may have been built before
  // the back end uploaded the atlas, naming it by the id it had then (none).
  const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer)
      if (!cmd.TextureId) cmd.TextureId = atlas;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

void UiSystem::releaseOpenGl() {
  if (!openGlReady_) return;
  ImGuiScope scope(context_);
  ImGui_ImplOpenGL3_Shutdown();
  openGlReady_ = false;
}

}  // namespace hs::ui
