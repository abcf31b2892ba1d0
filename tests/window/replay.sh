#!/usr/bin/env bash
# The real window played by key events, its session recorded and replayed
# headless to the identical trace (tests/e2e/scripts/window_play.sh).
#
#   bash replay.sh PATH_TO_kestravon
exec bash "$(dirname "$(realpath "$0")")/../e2e/scripts/window_play.sh" "$@"
