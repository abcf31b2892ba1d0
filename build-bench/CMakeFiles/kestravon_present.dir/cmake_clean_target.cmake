file(REMOVE_RECURSE
  "libkestravon_present.a"
)
