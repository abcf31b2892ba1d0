# The build-time tools (font converter, step table, icon makers) of a native
# build of this project, for a cross build that cannot run its own:
#   cmake --build NATIVE_BUILD --target fontconv make_step_table make_icon make_ico
#   cmake ... -DKESTRAVON_NATIVE_TOOLS=NATIVE_BUILD
set(KESTRAVON_NATIVE_TOOLS "" CACHE PATH "Build folder of a native build holding fontconv, make_step_table, make_icon and make_ico")
foreach(tool fontconv make_step_table make_icon make_ico)
  if(NOT EXISTS "${KESTRAVON_NATIVE_TOOLS}/${tool}")
    message(FATAL_ERROR "a cross build needs the native ${tool}: set KESTRAVON_NATIVE_TOOLS to a native build folder")
  endif()
  add_executable(${tool} IMPORTED)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${KESTRAVON_NATIVE_TOOLS}/${tool}")
endforeach()
