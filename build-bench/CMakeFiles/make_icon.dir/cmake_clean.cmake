file(REMOVE_RECURSE
  "CMakeFiles/make_icon.dir/tools/make_icon.cpp.o"
  "CMakeFiles/make_icon.dir/tools/make_icon.cpp.o.d"
  "make_icon"
  "make_icon.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/make_icon.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
