pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
target_link_libraries(hs_engine PUBLIC PkgConfig::OPENAL)
