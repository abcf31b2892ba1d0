#!/usr/bin/env bash
# Records one of the window sessions of the reference runs: the real window
# on a virtual X server, played by key events, with --record. The recording
# becomes CASE.rec beside this script once its headless replay gives the
# window's own trace; `make reference` then stores what it plays to.
#
#   record_session.sh flight|keys PATH_TO_kestravon
#
#   flight  steering, firing, a space level flown to its planet, the planet
#           detonated and left in time, ESC, the closing pages
#   keys    Ctrl+W, E, Ctrl+Q, then on the planet X, Ctrl+E and ENTER, ESC to
#           the title and ESC again to the closing pages
set -u
here=$(dirname "$(realpath "$0")")

fail() { echo "FAIL: $*"; exit 1; }
# shellcheck source=../../window/virtual_display.bash
source "$here/../../window/virtual_display.bash"

fly_flight() {
  xdotool keydown Right
  sleep 2
  xdotool keyup Right
  press Insert
  xdotool keydown Up Left
  sleep 1.5
  xdotool keyup Up Left
  press Insert
  sleep 16.5           # the planet looms up; the level ends and the sweep runs
  press x
  sleep 12.4           # the countdown: 400 frames, leave in its last 50
  press Return
  sleep 12             # the destruction, the bonus, the next level
  press Escape
  sleep 6
  press Escape         # at the level question: the closing pages
  sleep 2
  press space
  sleep 2
  press Return
}

fly_keys() {
  sleep 1
  xdotool key ctrl+w   # fuel 10
  sleep 0.5
  press e              # the reserve into the room left
  xdotool key ctrl+q   # the planet jumps ahead
  sleep 10
  press x
  sleep 1
  xdotool key ctrl+e   # the countdown to 60
  sleep 0.6
  press Return
  sleep 12
  press Escape
  sleep 6
  press Escape
  sleep 2
  press space
  sleep 2
  press Return
}

drive() {
  fly_first_level && "fly_$1"
}

name=${1:?usage: record_session.sh flight|keys PATH_TO_kestravon}
case "$name" in flight | keys) ;; *) fail "no session '$name'" ;; esac
set_up_window_test "${2:?usage: record_session.sh flight|keys PATH_TO_kestravon}"
# The default settings (bindings above all), not the player's own.
export XDG_CONFIG_HOME=$work/config
(cd "$work" && drive "$name") &
driver=$!
(cd "$work" && timeout 180 "$binary" --record session.rec --trace window.jsonl >out 2>err)
status=$?
kill "$driver" 2>/dev/null
wait "$driver" 2>/dev/null
[ "$status" = 0 ] || fail "the window ended with status $status: $(head -c 2000 "$work/err")"
clock=$(sed -n '1s/^# kestravon .* recording, clock \(.*\)$/\1/p' "$work/session.rec")
(cd "$work" && "$binary" --headless --clock "$clock" --input session.rec --trace headless.jsonl) ||
  fail "the headless replay did not end with status 0"
cmp -s "$work/window.jsonl" "$work/headless.jsonl" || fail "the headless replay differs from the window's trace"
cp "$work/session.rec" "$here/$name.rec"
echo "recorded $here/$name.rec: $(grep -c '"frame"' "$work/window.jsonl") flight frames," \
  "entries: $(grep -o '"entry":"[a-z_0-9]*"' "$work/window.jsonl" | sort | uniq -c | tr -s ' ' | tr '\n' ' ')"
