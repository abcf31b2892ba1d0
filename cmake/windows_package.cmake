# The Windows .exe: GUI subsystem (no console window opens), the drawn icon
# as its resource, and the zip a player unpacks: the .exe, a README with the
# controls, and the licence of each library linked into it.
enable_language(RC)
set(KESTRAVON_ICO ${CMAKE_BINARY_DIR}/kestravon.ico)
add_custom_command(
  OUTPUT ${KESTRAVON_ICO}
  COMMAND make_ico ${KESTRAVON_ICON} ${KESTRAVON_ICO}
  DEPENDS make_ico ${KESTRAVON_ICON}
  COMMENT "Wrapping the icon for Windows")
configure_file(packaging/windows/kestravon.rc.in ${CMAKE_BINARY_DIR}/kestravon.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/kestravon.rc PROPERTIES OBJECT_DEPENDS ${KESTRAVON_ICO})
target_sources(kestravon PRIVATE ${CMAKE_BINARY_DIR}/kestravon.rc)
set_target_properties(kestravon PROPERTIES WIN32_EXECUTABLE ON)

set(KESTRAVON_ZIP_NAME kestravon-${PROJECT_VERSION}-win64)
set(KESTRAVON_ZIP_DIR ${CMAKE_BINARY_DIR}/${KESTRAVON_ZIP_NAME})
set(KESTRAVON_PACKAGE_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where the zip is made")
set(KESTRAVON_ZIP ${KESTRAVON_PACKAGE_DIR}/${KESTRAVON_ZIP_NAME}.zip)
set(KESTRAVON_MINGW_DOC /usr/share/doc)
add_custom_command(
  OUTPUT ${KESTRAVON_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KESTRAVON_ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRAVON_ZIP_DIR}/licences
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kestravon> ${KESTRAVON_ZIP_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${KESTRAVON_ZIP_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESTRAVON_WINDOWS_LIBS}/share/licences ${KESTRAVON_ZIP_DIR}/licences
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTRAVON_MINGW_DOC}/mingw-w64-x86-64-dev/copyright
          ${KESTRAVON_ZIP_DIR}/licences/mingw-w64-runtime.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTRAVON_MINGW_DOC}/gcc-mingw-w64-base/copyright
          ${KESTRAVON_ZIP_DIR}/licences/gcc-runtime.txt
  COMMAND ${CMAKE_COMMAND} -E tar cf ${KESTRAVON_ZIP} --format=zip ${KESTRAVON_ZIP_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS kestravon ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
  COMMENT "Packing ${KESTRAVON_ZIP_NAME}.zip")
add_custom_target(windows_zip DEPENDS ${KESTRAVON_ZIP})
