# The Windows programs: kestravon.exe, GUI subsystem (no console window opens
# when it is started from the desktop), and its twin kestravon-cli.exe, the
# same program as a console program, which a prompt or a script waits for.
# Both carry the drawn icon at every size, the manifest and the version as
# resources. The zip a player unpacks holds both, a README and the headless
# guide as text with Windows line ends, and the licence of each library
# linked into them.
enable_language(RC)
set(KESTRAVON_ICO ${CMAKE_BINARY_DIR}/kestravon.ico)
add_custom_command(
  OUTPUT ${KESTRAVON_ICO}
  COMMAND make_ico ${KESTRAVON_ICO} ${KESTRAVON_ICONS}
  DEPENDS make_ico ${KESTRAVON_ICONS}
  COMMENT "Wrapping the icons for Windows")
configure_file(packaging/windows/kestravon.manifest ${CMAKE_BINARY_DIR}/kestravon.manifest @ONLY)

# The resources of one program, named NAME.exe.
function(kestravon_windows_resources target name)
  set(KESTRAVON_EXE_NAME ${name})
  set(KESTRAVON_MANIFEST ${CMAKE_BINARY_DIR}/kestravon.manifest)
  set(rc ${CMAKE_BINARY_DIR}/${name}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kestravon.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${KESTRAVON_ICO};${KESTRAVON_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
endfunction()

kestravon_windows_resources(kestravon kestravon)
set_target_properties(kestravon PROPERTIES WIN32_EXECUTABLE ON)
add_executable(kestravon-cli src/main.cpp)
target_link_libraries(kestravon-cli PRIVATE kestravon_headless kestravon_window kestravon_game)
kestravon_windows_resources(kestravon-cli kestravon-cli)

set(KESTRAVON_ZIP_NAME kestravon-${PROJECT_VERSION}-win64)
set(KESTRAVON_ZIP_DIR ${CMAKE_BINARY_DIR}/${KESTRAVON_ZIP_NAME})
set(KESTRAVON_PACKAGE_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the zip is made")
set(KESTRAVON_ZIP ${KESTRAVON_PACKAGE_DIR}/${KESTRAVON_ZIP_NAME}.zip)
set(KESTRAVON_MINGW_DOC /usr/share/doc)
# Texts as Notepad of any age shows them: CRLF line ends.
set(KESTRAVON_TEXTS ${CMAKE_BINARY_DIR}/texts)
configure_file(packaging/windows/README.txt ${KESTRAVON_TEXTS}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(docs/headless.md ${KESTRAVON_TEXTS}/headless.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${KESTRAVON_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KESTRAVON_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRAVON_ZIP_DIR}/licences
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kestravon> $<TARGET_FILE:kestravon-cli> ${KESTRAVON_ZIP_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTRAVON_TEXTS}/README.txt ${KESTRAVON_TEXTS}/headless.txt ${KESTRAVON_ZIP_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESTRAVON_WINDOWS_LIBS}/share/licences ${KESTRAVON_ZIP_DIR}/licences
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTRAVON_MINGW_DOC}/mingw-w64-x86-64-dev/copyright
          ${KESTRAVON_ZIP_DIR}/licences/mingw-w64-runtime.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTRAVON_MINGW_DOC}/gcc-mingw-w64-base/copyright
          ${KESTRAVON_ZIP_DIR}/licences/gcc-runtime.txt
  COMMAND ${CMAKE_COMMAND} -E tar cf ${KESTRAVON_ZIP} --format=zip ${KESTRAVON_ZIP_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS kestravon kestravon-cli ${KESTRAVON_TEXTS}/README.txt ${KESTRAVON_TEXTS}/headless.txt
  COMMENT "Packing ${KESTRAVON_ZIP_NAME}.zip")
add_custom_target(windows_zip DEPENDS ${KESTRAVON_ZIP})
