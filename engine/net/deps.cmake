# HTTP and HTTPS through cpp-httplib. Its pkg-config flags switch on the TLS and compression
# code the shared library was built with, so they must reach every file that includes it.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(hs_engine PUBLIC PkgConfig::HTTPLIB)
