# Empty dependencies file for make_icon.
# This may be replaced when dependencies are built.
