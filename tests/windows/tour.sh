#!/usr/bin/env bash
# The headless tour of the game under Wine against the native build: trace,
# screenshots and WAV must be byte-identical.
#
#   tour.sh NATIVE_kestravon kestravon.exe WINEPREFIX
set -euo pipefail
native=$(realpath "${1:?usage: tour.sh NATIVE_kestravon kestravon.exe WINEPREFIX}")
shift
source "$(dirname "$0")/common.sh"

cat "$here/../e2e/scripts/start_up.txt" "$here/../e2e/scripts/tour.txt" >"$work/tour.txt"
bash "$here/../e2e/scripts/compare_builds.sh" "$work/tour.txt" "$native" "$kestravon_wine"
