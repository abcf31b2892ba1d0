#!/usr/bin/env bash
# The window's menu as a player works it: F1 opens it over the dimmed
# picture (the game waits under it), Right makes the window a size larger,
# the Keys page takes F5 as the pause key, Esc twice closes it. The window
# must then have the new size, F5 must pause, and the settings file must hold
# both changes.
#
#   bash menu.sh PATH_TO_kestravon
set -u

# shellcheck source=virtual_display.bash
source "$(dirname "$(realpath "$0")")/virtual_display.bash"

fail() {
  echo "FAIL: $*"
  [ -s "$work/settings.conf" ] && { echo "--- settings.conf:"; cat "$work/settings.conf"; }
  [ -s "$work/err" ] && { echo "--- kestravon stderr:"; head -c 20000 "$work/err"; }
  exit 1
}

set_up_window_test "${1:-}"

cd "$work" || fail "no work folder"
printf 'scale = 2\n' >"$work/settings.conf"
"$binary" --settings "$work/settings.conf" >"$work/out" 2>"$work/err" &
game_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window named KESTRAVON appeared within 60 s"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1

size() { xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }'; }
title() { xdotool getwindowname "$window"; }
# Waits up to 3 s for the command's output to match the pattern.
wait_for() {
  local pattern=$1
  shift
  for _ in $(seq 30); do
    [[ "$("$@")" =~ $pattern ]] && return 0
    sleep 0.1
  done
  return 1
}
# The share (percent) of the window's pixels in the panel's blue, #0000AA.
panel_blue() {
  import -window "$window" "$work/c.png" 2>/dev/null || { echo 0; return; }
  convert "$work/c.png" -depth 8 -format %c histogram:info:- |
    awk -F'[(),]' '{ all += $1 } $2 <= 20 && $3 <= 20 && $4 >= 150 && $4 <= 190 { n += $1 }
                   END { print all ? int(100 * n / all) : 0 }'
}

[ "$(size)" = 640x480 ] || fail "the window opened at $(size), not the file's scale 2 (640x480)"
[[ "$(title)" == *"F1: menu"* ]] || fail "the title does not name the menu's key: $(title)"
[ "$(panel_blue)" -lt 5 ] || fail "the panel's blue is on screen before the menu opened"

xdotool key F1
wait_for '\[menu\]' title || fail "F1 did not open the menu: title $(title)"
blue=$(panel_blue)
[ "$blue" -ge 30 ] || fail "the open menu's panel covers only $blue % of the window"

# The first row is the window's size: one step larger.
xdotool key Right
wait_for '^960x720$' size || fail "Right on the window's size left the window at $(size)"
# Down to "Keys" (the twelfth row), into the page, down to "pause" (the ninth).
for _ in $(seq 11); do xdotool key Down; done
xdotool key Return
for _ in $(seq 8); do xdotool key Down; done
xdotool key Return
sleep 0.2
xdotool key F5
sleep 0.2
xdotool key Escape
sleep 0.2
xdotool key Escape
wait_for '^KESTRAVON - F1: menu, F5: pause' title || fail "after closing the menu the title is $(title)"
[[ "$(title)" != *"[menu]"* ]] || fail "Esc twice did not close the menu: $(title)"
[ "$(panel_blue)" -lt 5 ] || fail "the panel stayed on screen after the menu closed"

grep -qx 'scale = 3' "$work/settings.conf" || fail "the new window size was not saved"
grep -qx 'key.pause = F5' "$work/settings.conf" || fail "the new pause key was not saved"

# The new key works at once, and the old one no longer pauses.
xdotool key F9
sleep 0.5
[[ "$(title)" != *"[paused]"* ]] || fail "F9 still pauses after the pause key became F5"
xdotool key F5
wait_for '\[paused\]' title || fail "F5 did not pause: title $(title)"
xdotool key F5
wait_for '^[^[]*$' title || fail "F5 did not go on: title $(title)"

kill -0 "$game_pid" 2>/dev/null || fail "kestravon ended during the test"
[ "$(size)" = 960x720 ] || fail "the window went back to $(size)"
[ ! -s "$work/err" ] || fail "kestravon reported on stderr"
echo "menu: window 640x480 -> $(size), pause key F5 applied and saved; the panel covered $blue % of the window"
