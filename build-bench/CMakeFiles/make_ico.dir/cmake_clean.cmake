file(REMOVE_RECURSE
  "CMakeFiles/make_ico.dir/tools/make_ico.cpp.o"
  "CMakeFiles/make_ico.dir/tools/make_ico.cpp.o.d"
  "make_ico"
  "make_ico.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/make_ico.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
