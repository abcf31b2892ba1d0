#!/usr/bin/env bash
# F11 and Alt+Enter place the picture for the window's real size, on a
# virtual X server without a window manager (nobody carries the fullscreen
# change out: the window stays 960x720 and the picture must stay whole in
# it) and, when openbox is installed, with one (the window fills the screen
# and the picture grows with it). The start-up question's text is measured:
# the width of its ink in the window.
#
#   bash fullscreen_placement.sh PATH_TO_kestravon
set -u

# shellcheck source=virtual_display.bash
source "$(dirname "$(realpath "$0")")/virtual_display.bash"

fail() {
  echo "FAIL: $*"
  [ -s "$work/err" ] && { echo "--- kestravon stderr:"; head -c 5000 "$work/err"; }
  exit 1
}

set_up_window_test "${1:-}"
cd "$work" || fail "no work folder"

# "WIDTHxHEIGHT INK" of the window: its size and the width of the ink in
# the left 40% of its top quarter, where the question stands (the cursor, in
# column 34, blinks beyond it). The question is 32 characters of 8 pixels of
# the 640-pixel text screen, shown 1.5 times as wide in 960 pixels and twice
# in 1280 (the ends of the outer glyphs hold no ink: 382 and 510).
measure() {
  local size width
  size=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
  width=${size%x*}
  import -window "$window" "$work/$1.png" 2>/dev/null || fail "no capture of the window ($1)"
  ink=$(convert "$work/$1.png" -crop "$((width * 40 / 100))x$((width / 4))+0+0" +repage -threshold 50% -trim \
    -format %w info: 2>/dev/null)
  echo "$size $ink"
}

play() {  # WHAT EXPECTED_FULL: F11, F11, Alt+Enter, Alt+Enter against the window before
  local what=$1 full=$2 before now
  "$binary" --scale 3 --settings "$work/settings-$what.conf" >"$work/out" 2>"$work/err" &
  game_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
  [ -n "$window" ] || fail "$what: no window named KESTRAVON appeared within 60 s"
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 1.5
  before=$(measure "$what-before")
  [ "$before" = "960x720 382" ] || fail "$what: before any change the window and the question measure $before"
  local into=1
  for keys in F11 F11 alt+Return alt+Return; do
    xdotool key "$keys"
    sleep 1.5
    now=$(measure "$what-$keys")
    if [ "$into" = 1 ]; then
      [ "$now" = "$full" ] || fail "$what: after $keys into fullscreen: $now, not $full"
    else
      [ "$now" = "$before" ] || fail "$what: after $keys back: $now, not $before"
    fi
    into=$((1 - into))
  done
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# No window manager: the window keeps its size, the picture its place.
play bare "960x720 382"
if command -v openbox >/dev/null 2>&1; then
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1
  play managed "1280x1024 510"
  kill "$wm_pid" 2>/dev/null
  echo "PASS: without a window manager the picture stays whole at 960x720; with openbox it fills 1280x1024"
else
  echo "PASS: without a window manager the picture stays whole at 960x720 (openbox not installed: not tried with one)"
fi
