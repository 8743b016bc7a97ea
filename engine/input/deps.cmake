# The desktop feed reads SDL's events and opens game controllers through it.
find_package(SDL2 REQUIRED)
target_link_libraries(hs_engine PUBLIC SDL2::SDL2)
