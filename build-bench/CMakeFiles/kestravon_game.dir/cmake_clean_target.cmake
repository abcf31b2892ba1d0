file(REMOVE_RECURSE
  "libkestravon_game.a"
)
