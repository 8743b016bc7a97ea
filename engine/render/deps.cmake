# OpenGL through libepoxy (core profile entry points without a loader of our own), and
# stb_image / stb_image_write for textures and screenshots (libstb carries their code).
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(hs_engine PUBLIC PkgConfig::EPOXY PkgConfig::STB)
# glTF 2.0 car and scenery models (Debian libtinygltf-dev); its JSON reader is our nlohmann.
find_package(TinyGLTF REQUIRED)
target_link_libraries(hs_engine PRIVATE TinyGLTF::TinyGLTF)
