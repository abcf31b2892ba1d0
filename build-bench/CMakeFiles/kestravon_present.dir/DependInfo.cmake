
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/lead/build-bench/generated/font_data.cpp" "CMakeFiles/kestravon_present.dir/generated/font_data.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/generated/font_data.cpp.o.d"
  "/work/wt/lead/src/present/draw_lang.cpp" "CMakeFiles/kestravon_present.dir/src/present/draw_lang.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/draw_lang.cpp.o.d"
  "/work/wt/lead/src/present/input.cpp" "CMakeFiles/kestravon_present.dir/src/present/input.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/input.cpp.o.d"
  "/work/wt/lead/src/present/machine.cpp" "CMakeFiles/kestravon_present.dir/src/present/machine.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/machine.cpp.o.d"
  "/work/wt/lead/src/present/machine_time.cpp" "CMakeFiles/kestravon_present.dir/src/present/machine_time.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/machine_time.cpp.o.d"
  "/work/wt/lead/src/present/music_lang.cpp" "CMakeFiles/kestravon_present.dir/src/present/music_lang.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/music_lang.cpp.o.d"
  "/work/wt/lead/src/present/random_clock.cpp" "CMakeFiles/kestravon_present.dir/src/present/random_clock.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/random_clock.cpp.o.d"
  "/work/wt/lead/src/present/screen.cpp" "CMakeFiles/kestravon_present.dir/src/present/screen.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/screen.cpp.o.d"
  "/work/wt/lead/src/present/screen_format.cpp" "CMakeFiles/kestravon_present.dir/src/present/screen_format.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/screen_format.cpp.o.d"
  "/work/wt/lead/src/present/screen_lines.cpp" "CMakeFiles/kestravon_present.dir/src/present/screen_lines.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/screen_lines.cpp.o.d"
  "/work/wt/lead/src/present/screen_text.cpp" "CMakeFiles/kestravon_present.dir/src/present/screen_text.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/screen_text.cpp.o.d"
  "/work/wt/lead/src/present/sound.cpp" "CMakeFiles/kestravon_present.dir/src/present/sound.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/sound.cpp.o.d"
  "/work/wt/lead/src/present/waypoint.cpp" "CMakeFiles/kestravon_present.dir/src/present/waypoint.cpp.o" "gcc" "CMakeFiles/kestravon_present.dir/src/present/waypoint.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
