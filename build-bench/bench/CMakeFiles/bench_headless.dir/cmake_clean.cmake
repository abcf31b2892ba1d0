file(REMOVE_RECURSE
  "CMakeFiles/bench_headless.dir/headless.cpp.o"
  "CMakeFiles/bench_headless.dir/headless.cpp.o.d"
  "bench_headless"
  "bench_headless.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_headless.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
