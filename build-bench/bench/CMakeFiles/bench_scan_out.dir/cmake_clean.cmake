file(REMOVE_RECURSE
  "CMakeFiles/bench_scan_out.dir/scan_out.cpp.o"
  "CMakeFiles/bench_scan_out.dir/scan_out.cpp.o.d"
  "bench_scan_out"
  "bench_scan_out.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_scan_out.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
