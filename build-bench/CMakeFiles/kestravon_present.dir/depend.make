# Empty dependencies file for kestravon_present.
# This may be replaced when dependencies are built.
