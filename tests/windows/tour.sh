#!/usr/bin/env bash
# The headless tour of the game under Wine against the stored reference run
# (tests/e2e/reference): trace, screenshots and WAV must be byte-identical.
#
#   tour.sh kestravon.exe WINEPREFIX
set -euo pipefail
source "$(dirname "$0")/common.sh"

bash "$here/../e2e/reference/reference.sh" check "$kestravon_wine" tour
