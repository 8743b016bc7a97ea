# OpenGL through libepoxy (core profile entry points without a loader of our own), and
# stb_image / stb_image_write for textures and screenshots (libstb carries their code).
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(hs_engine PUBLIC PkgConfig::EPOXY PkgConfig::STB)
