file(REMOVE_RECURSE
  "CMakeFiles/icon"
  "kestravon.png"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/icon.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
