# Empty dependencies file for kestravon_game.
# This may be replaced when dependencies are built.
