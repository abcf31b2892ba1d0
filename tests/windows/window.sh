#!/usr/bin/env bash
# The real window's tests with the .exe under Wine on Xvfb: the smoke test
# (tests/window/smoke.sh; screenshots go to the Pictures\KESTRAVON folder of
# the prefix's user) and a game played by key events from the first question
# to the exit, recorded and replayed headless (tests/e2e/scripts/window_play.sh).
#
#   window.sh kestravon.exe WINEPREFIX
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$here/wine.sh" "$prefix" cmd /c exit  # makes the prefix, outside the timed tests
pictures=$prefix/drive_c/users/$(id -un)/Pictures
rm -rf "$pictures/KESTRAVON"
# Wine's desktop process outlives its programs for a while: one started
# without the virtual display must be gone before each test starts.
WINEPREFIX=$prefix wineserver --wait
bash "$here/../window/smoke.sh" "$kestravon_wine" "$pictures/KESTRAVON"
WINEPREFIX=$prefix wineserver --wait
bash "$here/../e2e/scripts/window_play.sh" "$kestravon_wine"
