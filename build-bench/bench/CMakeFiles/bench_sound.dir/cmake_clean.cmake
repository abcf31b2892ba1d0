file(REMOVE_RECURSE
  "CMakeFiles/bench_sound.dir/sound.cpp.o"
  "CMakeFiles/bench_sound.dir/sound.cpp.o.d"
  "bench_sound"
  "bench_sound.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_sound.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
