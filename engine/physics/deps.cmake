# Bullet, through its pkg-config file: its CMake package gives relative include folders.
# Private, so its headers stay out of the game's include path; a static library still passes
# the link on to whoever links hs_engine.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
target_link_libraries(hs_engine PRIVATE PkgConfig::BULLET)
