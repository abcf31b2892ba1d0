
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/lead/tools/make_icon.cpp" "CMakeFiles/make_icon.dir/tools/make_icon.cpp.o" "gcc" "CMakeFiles/make_icon.dir/tools/make_icon.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/lead/build-bench/CMakeFiles/kestravon_host.dir/DependInfo.cmake"
  "/work/wt/lead/build-bench/CMakeFiles/kestravon_game.dir/DependInfo.cmake"
  "/work/wt/lead/build-bench/CMakeFiles/kestravon_present.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
