# Empty compiler generated dependencies file for window_probe.
# This may be replaced when dependencies are built.
