file(REMOVE_RECURSE
  "CMakeFiles/bench_audio_latency.dir/audio_latency.cpp.o"
  "CMakeFiles/bench_audio_latency.dir/audio_latency.cpp.o.d"
  "bench_audio_latency"
  "bench_audio_latency.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_audio_latency.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
