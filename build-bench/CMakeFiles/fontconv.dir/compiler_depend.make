# Empty compiler generated dependencies file for fontconv.
# This may be replaced when dependencies are built.
