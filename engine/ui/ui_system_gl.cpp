// The UI's only contact with OpenGL, kept apart so that everything else runs without a GPU.
#include "engine/ui/imgui_scope.h"
#include "engine/ui/ui_system.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>

#include <cstdint>

namespace hs::ui {

namespace {

// The back end uploads the atlas as RGBA, four bytes a texel of which three are always white,
// and keeps both of the atlas's pictures in memory: at the UI's 48-pixel faces that is 2048 x
// 2048 texels, some 36 MB. The texture is stored again as coverage alone, shown as white with
// that alpha, and the pictures are let go; the glyphs stay, so a rebuild makes them again.
void keepAtlasAsCoverage(ImFontAtlas& atlas) {
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::intptr_t>(atlas.TexID)));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  atlas.ClearTexData();
}

}  // namespace

void UiSystem::drawWithOpenGl() {
  buildDrawLists();  // when the renderer draws before the UI system's own render hook
  ImGuiScope scope(context_);
  if (!openGlReady_) openGlReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!openGlReady_) return;
  const bool atlasUploaded = ImGui::GetIO().Fonts->TexID != ImTextureID{};
  ImGui_ImplOpenGL3_NewFrame();  // uploads the font atlas on first use
  if (!atlasUploaded && ImGui::GetIO().Fonts->TexID) keepAtlasAsCoverage(*ImGui::GetIO().Fonts);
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
