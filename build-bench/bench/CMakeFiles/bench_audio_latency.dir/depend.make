# Empty dependencies file for bench_audio_latency.
# This may be replaced when dependencies are built.
