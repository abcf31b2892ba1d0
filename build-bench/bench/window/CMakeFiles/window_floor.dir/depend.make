# Empty dependencies file for window_floor.
# This may be replaced when dependencies are built.
