pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
target_link_libraries(hs_engine PUBLIC PkgConfig::OPENAL PkgConfig::VORBISFILE)
