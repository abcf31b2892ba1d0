file(REMOVE_RECURSE
  "CMakeFiles/kestravon_present.dir/generated/font_data.cpp.o"
  "CMakeFiles/kestravon_present.dir/generated/font_data.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/draw_lang.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/draw_lang.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/input.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/input.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/machine.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/machine.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/machine_time.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/machine_time.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/music_lang.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/music_lang.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/random_clock.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/random_clock.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/screen.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/screen.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/screen_format.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/screen_format.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/screen_lines.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/screen_lines.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/screen_text.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/screen_text.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/sound.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/sound.cpp.o.d"
  "CMakeFiles/kestravon_present.dir/src/present/waypoint.cpp.o"
  "CMakeFiles/kestravon_present.dir/src/present/waypoint.cpp.o.d"
  "generated/font_data.cpp"
  "libkestravon_present.a"
  "libkestravon_present.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kestravon_present.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
