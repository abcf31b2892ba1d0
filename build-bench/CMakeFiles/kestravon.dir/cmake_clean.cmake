file(REMOVE_RECURSE
  "CMakeFiles/kestravon.dir/src/main.cpp.o"
  "CMakeFiles/kestravon.dir/src/main.cpp.o.d"
  "kestravon"
  "kestravon.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kestravon.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
