#!/usr/bin/env bash
# The window's sound as a player hears it: SDL's disk audio driver writes what
# the device takes (256 samples every 5 ms, a device about 5 % fast against the
# wall clock). A short session: the joystick question held silent for 10 s,
# then Y and the three calibration steps with their tones, then the window
# closed. The session is recorded and replayed headless with --wav; the
# window's samples must hold every sound of the replay, none split by a gap,
# each at the replay's pitch (tests/window/sound_check.py).
#
#   bash sound.sh PATH_TO_kestravon
set -u

here=$(dirname "$(realpath "$0")")
# shellcheck source=virtual_display.bash
source "$here/virtual_display.bash"

fail() {
  echo "FAIL: $*"
  for f in out err; do [ -s "$work/$f" ] && { echo "--- kestravon std$f:"; cat "$work/$f"; }; done
  exit 1
}

set_up_window_test "${1:-}"
command -v python3 >/dev/null 2>&1 || fail "python3 is not installed (scripts/install-deps)"
cd "$work" || fail "no work folder"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/window.raw" SDL_DISKAUDIODELAY=5
"$binary" --record session.txt >out 2>err &
game_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window named KESTRAVON appeared within 60 s"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 10  # the joystick question, silent
press y
calibrate Up Left
calibrate Down Right
calibrate
sleep 1
xdotool windowclose "$window"
timeout 20 tail --pid="$game_pid" -f /dev/null
wait "$game_pid"
status=$?
game_pid=""
[ "$status" = 0 ] || fail "kestravon ended with status $status"

clock=$(sed -n '1s/^# kestravon .* recording, clock \(.*\)$/\1/p' session.txt)
[ -n "$clock" ] || fail "the recording has no header with the start clock"
"$binary" --headless --clock "$clock" --input session.txt --wav headless.wav 2>>err ||
  fail "the headless replay did not end with status 0"
python3 "$here/sound_check.py" window.raw headless.wav || fail "the window's sound is not the replay's"
