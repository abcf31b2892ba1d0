file(REMOVE_RECURSE
  "libkestravon_host.a"
)
