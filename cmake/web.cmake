# The browser build (configured with emcmake): the game as a static page
# (index.html, page.js, touch.js, page.css, kestravon.js, kestravon.wasm,
# icon.png and icon-256.png, the manifest, the service worker sw.js and
# files.json, each with .gz and .br copies) in KESTRAVON_PAGE_DIR, and the
# same program for node (kestravon-node.js, run by
# the kestravon-node script) for headless runs.
#
# SDL2, zlib and libpng come from scripts/web-libs, in KESTRAVON_WEB_LIBS; the
# font converter and the icon tool of a native build run (KESTRAVON_NATIVE_TOOLS).
set(KESTRAVON_WEB_LIBS "" CACHE PATH "Prefix of the libraries built by scripts/web-libs")
set(KESTRAVON_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is put together")
if(NOT EXISTS "${KESTRAVON_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build needs the libraries of scripts/web-libs: set KESTRAVON_WEB_LIBS")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${KESTRAVON_WEB_LIBS}")
list(APPEND CMAKE_PREFIX_PATH "${KESTRAVON_WEB_LIBS}")
set(ZLIB_ROOT "${KESTRAVON_WEB_LIBS}")
# Emscripten carries an SDL2 package file of its own, for a port it would
# download: this one is taken by its path.
find_package(SDL2 REQUIRED CONFIG PATHS ${KESTRAVON_WEB_LIBS}/lib/cmake/SDL2 NO_DEFAULT_PATH)
set(KESTRAVON_SDL SDL2::SDL2-static)

# C++ exceptions by JavaScript (wasm exceptions do not go with ASYNCIFY).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(kestravon_web_targets)
  # ASYNCIFY lets the program's waits hand the thread back to the browser.
  set(common_flags -sASYNCIFY "-sASYNCIFY_IMPORTS=[\"kestravon_page_sleep\",\"kestravon_page_wait_input\"]"
    -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 --js-library ${PROJECT_SOURCE_DIR}/src/host/sdl/page_library.js)

  # The page: web/page.js starts the program once the player clicks or presses a key.
  set_target_properties(kestravon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KESTRAVON_PAGE_DIR} SUFFIX ".js")
  target_link_options(kestravon PRIVATE ${common_flags} -sENVIRONMENT=web -sINVOKE_RUN=0
    "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"FS\"]")
  set(page_files)
  foreach(file index.html page.js touch.js page.css manifest.webmanifest)
    add_custom_command(OUTPUT ${KESTRAVON_PAGE_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${KESTRAVON_PAGE_DIR}/${file}
      DEPENDS ${PROJECT_SOURCE_DIR}/web/${file})
    list(APPEND page_files ${KESTRAVON_PAGE_DIR}/${file})
  endforeach()
  add_custom_command(OUTPUT ${KESTRAVON_PAGE_DIR}/icon.png ${KESTRAVON_PAGE_DIR}/icon-256.png
    COMMAND make_icon ${KESTRAVON_PAGE_DIR}/icon.png
    COMMAND make_icon ${KESTRAVON_PAGE_DIR}/icon-256.png 256
    DEPENDS make_icon
    COMMENT "Drawing the page's icon")
  # The service worker's version and list, and the compressed copies.
  set(served index.html page.js touch.js page.css manifest.webmanifest icon.png icon-256.png kestravon.js kestravon.wasm)
  add_custom_command(OUTPUT ${KESTRAVON_PAGE_DIR}/files.json ${KESTRAVON_PAGE_DIR}/sw.js
    COMMAND node ${PROJECT_SOURCE_DIR}/web/pack.js ${KESTRAVON_PAGE_DIR} ${PROJECT_SOURCE_DIR}/web/sw.js ${served}
    DEPENDS ${page_files} ${KESTRAVON_PAGE_DIR}/icon.png kestravon ${PROJECT_SOURCE_DIR}/web/pack.js
      ${PROJECT_SOURCE_DIR}/web/sw.js
    COMMENT "Compressing the page's files")
  add_custom_target(page ALL DEPENDS ${page_files} ${KESTRAVON_PAGE_DIR}/icon.png ${KESTRAVON_PAGE_DIR}/files.json)

  # The same program under node, with the machine's files: headless runs.
  add_executable(kestravon-node src/main.cpp)
  target_link_libraries(kestravon-node PRIVATE kestravon_headless kestravon_window kestravon_game)
  set_target_properties(kestravon-node PROPERTIES SUFFIX ".js")
  target_link_options(kestravon-node PRIVATE ${common_flags} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/kestravon-node
    CONTENT "#!/bin/sh\nexec node --no-experimental-fetch \"$(dirname \"$0\")/kestravon-node.js\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
