#!/usr/bin/env bash
# A window destroyed by another program (xdotool windowclose, not a close
# request) ends the game as a close does: status 0 and no X error messages.
#
#   bash outside_close.sh PATH_TO_kestravon
set -u

binary=${1:?usage: outside_close.sh PATH_TO_kestravon}
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
  echo "SKIP: Xvfb or xdotool is not installed (scripts/install-deps installs them)"
  exit 0
fi
binary=$(realpath "$binary")
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy

"$binary" >/dev/null 2>"$work/err" &
game=$!
pids+=("$game")
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
[ -n "$window" ] || { echo "FAIL: no window appeared"; exit 1; }
sleep 1
xdotool windowclose "$window"
timeout 10 tail --pid="$game" -f /dev/null
wait "$game"
status=$?
lines=$(wc -l <"$work/err")
if [ "$status" -ne 0 ] || [ "$lines" -gt 1 ]; then
  echo "FAIL: status $status, stderr:"
  cat "$work/err"
  exit 1
fi
echo "PASS"
