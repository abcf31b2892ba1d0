# Empty compiler generated dependencies file for bench_scan_out.
# This may be replaced when dependencies are built.
