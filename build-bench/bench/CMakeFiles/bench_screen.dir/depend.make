# Empty dependencies file for bench_screen.
# This may be replaced when dependencies are built.
