# Empty compiler generated dependencies file for kestravon.
# This may be replaced when dependencies are built.
