file(REMOVE_RECURSE
  "CMakeFiles/bench_screen.dir/screen.cpp.o"
  "CMakeFiles/bench_screen.dir/screen.cpp.o.d"
  "bench_screen"
  "bench_screen.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_screen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
