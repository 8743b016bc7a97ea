# The window and its OpenGL context come from SDL2.
find_package(SDL2 REQUIRED)
target_link_libraries(hs_engine PUBLIC SDL2::SDL2)
