# Empty compiler generated dependencies file for kestravon_host.
# This may be replaced when dependencies are built.
