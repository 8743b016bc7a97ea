# Dear ImGui draws the UI and rasterises its fonts (Debian's libimgui.a carries the OpenGL 3
# back end, whose GL loader needs dlopen); stb_image reads sprite sizes when nothing draws.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(hs_engine PUBLIC PkgConfig::IMGUI PkgConfig::STB ${CMAKE_DL_LIBS})
