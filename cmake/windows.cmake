# Windows (cross-built with mingw-w64, see cmake/mingw-w64.cmake): SDL2,
# libpng and zlib linked statically from the libraries scripts/windows-libs
# builds, and the C++ run-time linked in, so the .exe needs no DLLs.
find_package(SDL2 CONFIG REQUIRED)
set(KESTRAVON_SDL SDL2::SDL2-static)
# The per-user folders (shell32, ole32), in the code both hosts share.
set(KESTRAVON_SYSTEM_LIBS shell32 ole32)
# A Release .exe without its symbol table.
add_link_options(-static $<$<CONFIG:Release>:-s>)
# Wide-character Windows calls by default.
add_compile_definitions(UNICODE _UNICODE)

if(KESTRAVON_TESTS)
  # Google Test (and its GTest:: targets) from the sources Debian ships with
  # libgtest-dev.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # ctest runs the test programs under Wine, in a prefix of this build's own.
  set(KESTRAVON_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "The Wine prefix of the tests")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine.sh ${KESTRAVON_WINEPREFIX})
endif()
