#!/usr/bin/env bash
# The real-window smoke test (tests/window/smoke.sh) with the .exe under Wine
# on Xvfb: screenshots go to the Pictures\KESTRAVON folder of the prefix's
# user.
#
#   smoke.sh kestravon.exe WINEPREFIX
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$here/wine.sh" "$prefix" cmd /c exit  # makes the prefix, outside the timed test
# Wine's desktop process outlives its programs for a while: one started
# without the virtual display must be gone before the game starts.
WINEPREFIX=$prefix wineserver --wait
pictures=$prefix/drive_c/users/$(id -un)/Pictures
rm -rf "$pictures/KESTRAVON"
bash "$here/../window/smoke.sh" "$kestravon_wine" "$pictures/KESTRAVON"
