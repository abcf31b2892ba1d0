# Empty compiler generated dependencies file for bench_sound.
# This may be replaced when dependencies are built.
