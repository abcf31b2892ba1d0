# Empty custom commands generated dependencies file for icon.
# This may be replaced when dependencies are built.
