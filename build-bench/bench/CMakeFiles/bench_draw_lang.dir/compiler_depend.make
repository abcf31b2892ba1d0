# Empty compiler generated dependencies file for bench_draw_lang.
# This may be replaced when dependencies are built.
