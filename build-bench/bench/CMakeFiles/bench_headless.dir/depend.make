# Empty dependencies file for bench_headless.
# This may be replaced when dependencies are built.
