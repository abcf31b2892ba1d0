file(REMOVE_RECURSE
  "CMakeFiles/fontconv.dir/tools/fontconv.cpp.o"
  "CMakeFiles/fontconv.dir/tools/fontconv.cpp.o.d"
  "fontconv"
  "fontconv.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fontconv.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
