
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/lead/src/host/band_limited_step.cpp" "CMakeFiles/kestravon_host.dir/src/host/band_limited_step.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/band_limited_step.cpp.o.d"
  "/work/wt/lead/src/host/command_line.cpp" "CMakeFiles/kestravon_host.dir/src/host/command_line.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/command_line.cpp.o.d"
  "/work/wt/lead/src/host/fft.cpp" "CMakeFiles/kestravon_host.dir/src/host/fft.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/fft.cpp.o.d"
  "/work/wt/lead/src/host/files_posix.cpp" "CMakeFiles/kestravon_host.dir/src/host/files_posix.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/files_posix.cpp.o.d"
  "/work/wt/lead/src/host/headless/headless_host.cpp" "CMakeFiles/kestravon_host.dir/src/host/headless/headless_host.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/headless/headless_host.cpp.o.d"
  "/work/wt/lead/src/host/indexed_picture.cpp" "CMakeFiles/kestravon_host.dir/src/host/indexed_picture.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/indexed_picture.cpp.o.d"
  "/work/wt/lead/src/host/input_script.cpp" "CMakeFiles/kestravon_host.dir/src/host/input_script.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/input_script.cpp.o.d"
  "/work/wt/lead/src/host/output_file.cpp" "CMakeFiles/kestravon_host.dir/src/host/output_file.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/output_file.cpp.o.d"
  "/work/wt/lead/src/host/output_target_posix.cpp" "CMakeFiles/kestravon_host.dir/src/host/output_target_posix.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/output_target_posix.cpp.o.d"
  "/work/wt/lead/src/host/picture.cpp" "CMakeFiles/kestravon_host.dir/src/host/picture.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/picture.cpp.o.d"
  "/work/wt/lead/src/host/process_posix.cpp" "CMakeFiles/kestravon_host.dir/src/host/process_posix.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/process_posix.cpp.o.d"
  "/work/wt/lead/src/host/recording.cpp" "CMakeFiles/kestravon_host.dir/src/host/recording.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/recording.cpp.o.d"
  "/work/wt/lead/src/host/run_files.cpp" "CMakeFiles/kestravon_host.dir/src/host/run_files.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/run_files.cpp.o.d"
  "/work/wt/lead/src/host/scan_out.cpp" "CMakeFiles/kestravon_host.dir/src/host/scan_out.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/scan_out.cpp.o.d"
  "/work/wt/lead/src/host/script_runner.cpp" "CMakeFiles/kestravon_host.dir/src/host/script_runner.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/script_runner.cpp.o.d"
  "/work/wt/lead/src/host/script_words.cpp" "CMakeFiles/kestravon_host.dir/src/host/script_words.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/script_words.cpp.o.d"
  "/work/wt/lead/src/host/sdl/audio_output.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/audio_output.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/audio_output.cpp.o.d"
  "/work/wt/lead/src/host/sdl/device_feed.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/device_feed.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/device_feed.cpp.o.d"
  "/work/wt/lead/src/host/sdl/final_screen.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/final_screen.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/final_screen.cpp.o.d"
  "/work/wt/lead/src/host/sdl/flash_limiter.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/flash_limiter.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/flash_limiter.cpp.o.d"
  "/work/wt/lead/src/host/sdl/frame_log.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/frame_log.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/frame_log.cpp.o.d"
  "/work/wt/lead/src/host/sdl/gamepads.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/gamepads.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/gamepads.cpp.o.d"
  "/work/wt/lead/src/host/sdl/input_wait.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/input_wait.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/input_wait.cpp.o.d"
  "/work/wt/lead/src/host/sdl/key_bindings.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/key_bindings.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/key_bindings.cpp.o.d"
  "/work/wt/lead/src/host/sdl/keyboard.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/keyboard.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/keyboard.cpp.o.d"
  "/work/wt/lead/src/host/sdl/live_input.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/live_input.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/live_input.cpp.o.d"
  "/work/wt/lead/src/host/sdl/name_list.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/name_list.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/name_list.cpp.o.d"
  "/work/wt/lead/src/host/sdl/outside_close.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/outside_close.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/outside_close.cpp.o.d"
  "/work/wt/lead/src/host/sdl/overlay.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/overlay.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/overlay.cpp.o.d"
  "/work/wt/lead/src/host/sdl/pad_bindings.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/pad_bindings.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/pad_bindings.cpp.o.d"
  "/work/wt/lead/src/host/sdl/quiet_stderr.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/quiet_stderr.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/quiet_stderr.cpp.o.d"
  "/work/wt/lead/src/host/sdl/rate_control.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/rate_control.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/rate_control.cpp.o.d"
  "/work/wt/lead/src/host/sdl/rest.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/rest.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/rest.cpp.o.d"
  "/work/wt/lead/src/host/sdl/scaling.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/scaling.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/scaling.cpp.o.d"
  "/work/wt/lead/src/host/sdl/screenshot.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/screenshot.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/screenshot.cpp.o.d"
  "/work/wt/lead/src/host/sdl/sdl_host.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/sdl_host.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/sdl_host.cpp.o.d"
  "/work/wt/lead/src/host/sdl/settings.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/settings.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/settings.cpp.o.d"
  "/work/wt/lead/src/host/sdl/stick.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/stick.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/stick.cpp.o.d"
  "/work/wt/lead/src/host/sdl/surroundings_desktop.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/surroundings_desktop.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/surroundings_desktop.cpp.o.d"
  "/work/wt/lead/src/host/sdl/wall_clock.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/wall_clock.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/wall_clock.cpp.o.d"
  "/work/wt/lead/src/host/sdl/window.cpp" "CMakeFiles/kestravon_host.dir/src/host/sdl/window.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/sdl/window.cpp.o.d"
  "/work/wt/lead/src/host/shown_captures.cpp" "CMakeFiles/kestravon_host.dir/src/host/shown_captures.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/shown_captures.cpp.o.d"
  "/work/wt/lead/src/host/speaker_renderer.cpp" "CMakeFiles/kestravon_host.dir/src/host/speaker_renderer.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/speaker_renderer.cpp.o.d"
  "/work/wt/lead/src/host/stop_signals_posix.cpp" "CMakeFiles/kestravon_host.dir/src/host/stop_signals_posix.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/stop_signals_posix.cpp.o.d"
  "/work/wt/lead/src/host/system_posix.cpp" "CMakeFiles/kestravon_host.dir/src/host/system_posix.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/system_posix.cpp.o.d"
  "/work/wt/lead/src/host/trace_writer.cpp" "CMakeFiles/kestravon_host.dir/src/host/trace_writer.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/trace_writer.cpp.o.d"
  "/work/wt/lead/src/host/user_words.cpp" "CMakeFiles/kestravon_host.dir/src/host/user_words.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/user_words.cpp.o.d"
  "/work/wt/lead/src/host/version.cpp" "CMakeFiles/kestravon_host.dir/src/host/version.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/version.cpp.o.d"
  "/work/wt/lead/src/host/wav_writer.cpp" "CMakeFiles/kestravon_host.dir/src/host/wav_writer.cpp.o" "gcc" "CMakeFiles/kestravon_host.dir/src/host/wav_writer.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/lead/build-bench/CMakeFiles/kestravon_present.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
