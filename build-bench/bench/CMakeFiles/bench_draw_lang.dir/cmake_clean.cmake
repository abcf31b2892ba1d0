file(REMOVE_RECURSE
  "CMakeFiles/bench_draw_lang.dir/draw_lang.cpp.o"
  "CMakeFiles/bench_draw_lang.dir/draw_lang.cpp.o.d"
  "bench_draw_lang"
  "bench_draw_lang.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_draw_lang.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
