#pragma once
// The Dear ImGui types the UI's headers name, declared without ImGui's own header, so code
// above the UI never sees ImGui. Only the UI's .cpp files include <imgui.h>.

struct ImDrawData;
struct ImDrawList;
struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;
typedef void* ImTextureID;  // as <imgui.h> declares it
typedef unsigned short ImWchar16;  // as <imgui.h> declares them (16-bit characters: the default)
typedef ImWchar16 ImWchar;
