# Empty compiler generated dependencies file for make_ico.
# This may be replaced when dependencies are built.
