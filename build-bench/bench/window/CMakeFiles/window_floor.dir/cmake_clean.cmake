file(REMOVE_RECURSE
  "CMakeFiles/window_floor.dir/floor.cpp.o"
  "CMakeFiles/window_floor.dir/floor.cpp.o.d"
  "window_floor"
  "window_floor.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/window_floor.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
