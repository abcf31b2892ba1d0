
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/lead/src/game/approach.cpp" "CMakeFiles/kestravon_game.dir/src/game/approach.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/approach.cpp.o.d"
  "/work/wt/lead/src/game/completion.cpp" "CMakeFiles/kestravon_game.dir/src/game/completion.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/completion.cpp.o.d"
  "/work/wt/lead/src/game/cursor.cpp" "CMakeFiles/kestravon_game.dir/src/game/cursor.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/cursor.cpp.o.d"
  "/work/wt/lead/src/game/destruction.cpp" "CMakeFiles/kestravon_game.dir/src/game/destruction.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/destruction.cpp.o.d"
  "/work/wt/lead/src/game/detonator.cpp" "CMakeFiles/kestravon_game.dir/src/game/detonator.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/detonator.cpp.o.d"
  "/work/wt/lead/src/game/end_of_frame.cpp" "CMakeFiles/kestravon_game.dir/src/game/end_of_frame.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/end_of_frame.cpp.o.d"
  "/work/wt/lead/src/game/flight_frame.cpp" "CMakeFiles/kestravon_game.dir/src/game/flight_frame.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/flight_frame.cpp.o.d"
  "/work/wt/lead/src/game/flow.cpp" "CMakeFiles/kestravon_game.dir/src/game/flow.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/flow.cpp.o.d"
  "/work/wt/lead/src/game/game.cpp" "CMakeFiles/kestravon_game.dir/src/game/game.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/game.cpp.o.d"
  "/work/wt/lead/src/game/icon.cpp" "CMakeFiles/kestravon_game.dir/src/game/icon.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/icon.cpp.o.d"
  "/work/wt/lead/src/game/keys.cpp" "CMakeFiles/kestravon_game.dir/src/game/keys.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/keys.cpp.o.d"
  "/work/wt/lead/src/game/level_set_up.cpp" "CMakeFiles/kestravon_game.dir/src/game/level_set_up.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/level_set_up.cpp.o.d"
  "/work/wt/lead/src/game/objects.cpp" "CMakeFiles/kestravon_game.dir/src/game/objects.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/objects.cpp.o.d"
  "/work/wt/lead/src/game/ship_lost.cpp" "CMakeFiles/kestravon_game.dir/src/game/ship_lost.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/ship_lost.cpp.o.d"
  "/work/wt/lead/src/game/shots.cpp" "CMakeFiles/kestravon_game.dir/src/game/shots.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/shots.cpp.o.d"
  "/work/wt/lead/src/game/status_digits.cpp" "CMakeFiles/kestravon_game.dir/src/game/status_digits.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/game/status_digits.cpp.o.d"
  "/work/wt/lead/src/screens/briefing.cpp" "CMakeFiles/kestravon_game.dir/src/screens/briefing.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/screens/briefing.cpp.o.d"
  "/work/wt/lead/src/screens/centred_lines.cpp" "CMakeFiles/kestravon_game.dir/src/screens/centred_lines.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/screens/centred_lines.cpp.o.d"
  "/work/wt/lead/src/screens/closing_pages.cpp" "CMakeFiles/kestravon_game.dir/src/screens/closing_pages.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/screens/closing_pages.cpp.o.d"
  "/work/wt/lead/src/screens/joystick_setup.cpp" "CMakeFiles/kestravon_game.dir/src/screens/joystick_setup.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/screens/joystick_setup.cpp.o.d"
  "/work/wt/lead/src/screens/logo_outline.cpp" "CMakeFiles/kestravon_game.dir/src/screens/logo_outline.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/screens/logo_outline.cpp.o.d"
  "/work/wt/lead/src/screens/title_logo.cpp" "CMakeFiles/kestravon_game.dir/src/screens/title_logo.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/screens/title_logo.cpp.o.d"
  "/work/wt/lead/src/screens/title_sequence.cpp" "CMakeFiles/kestravon_game.dir/src/screens/title_sequence.cpp.o" "gcc" "CMakeFiles/kestravon_game.dir/src/screens/title_sequence.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/lead/build-bench/CMakeFiles/kestravon_present.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
