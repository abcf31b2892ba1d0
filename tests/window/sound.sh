#!/usr/bin/env bash
# The window's sound as a player hears it: SDL's disk audio driver writes what
# the device takes, 256 samples a request, paced by paced_audio.c at exactly
# 48 kHz (or SOUND_RATE samples a second). A short session: the joystick
# question held silent for 10 s (SOUND_WAIT), then Y and the three
# calibration steps with their tones (SOUND_SESSION=flight: then on through
# the title tune into the first level's flight), then the window closed. The
# session is recorded and replayed headless with --wav; the window's samples
# must hold every sound of the replay, none split by a gap, each tone at the
# replay's pitch, and reach the device at most 30 ms after its machine time
# (tests/window/sound_check.py). SOUND_KEEP=DIR keeps the files there.
#
#   bash sound.sh PATH_TO_kestravon
set -u

here=$(dirname "$(realpath "$0")")
# shellcheck source=virtual_display.bash
source "$here/virtual_display.bash"

set_up_window_test "${1:-}"
command -v python3 >/dev/null 2>&1 || fail "python3 is not installed (scripts/install-deps)"
command -v cc >/dev/null 2>&1 || fail "no C compiler for the audio pacer"
cd "$work" || fail "no work folder"
cc -shared -fPIC -O2 -o paced_audio.so "$here/paced_audio.c" -ldl 2>>err || fail "the audio pacer did not build"
request=${SOUND_REQUEST:-256}  # samples the game asks for at a time
# The pacer comes before the sanitizers' runtime in the list of libraries.
LD_PRELOAD="$work/paced_audio.so" KESTRAVON_PACE_RATE="${SOUND_RATE:-48000}" KESTRAVON_PACE_SAMPLES=$request \
  KESTRAVON_PACE_LOG="$work/requests.txt" KESTRAVON_FRAME_LOG="$work/frames.txt" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/window.raw" \
  "$binary" --record session.txt >out 2>err &
game_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window named KESTRAVON appeared within 60 s"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep "${SOUND_WAIT:-10}"  # the joystick question, silent
press y
calibrate Up Left
calibrate Down Right
calibrate
if [ "${SOUND_SESSION:-}" = flight ]; then
  press n
  sleep 3
  press space
  press 1
  sleep 40
fi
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
[ -n "${SOUND_KEEP:-}" ] && mkdir -p "$SOUND_KEEP" && cp window.raw headless.wav requests.txt frames.txt session.txt "$SOUND_KEEP"/
grep -q underrun frames.txt && echo "underruns noted in the frame log: $(grep -c underrun frames.txt)"
python3 "$here/sound_check.py" window.raw headless.wav requests.txt frames.txt $request "${SOUND_MAX_LATENCY:-30}" ||
  fail "the window's sound is not the replay's"
