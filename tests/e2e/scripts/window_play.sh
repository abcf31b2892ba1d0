#!/usr/bin/env bash
# Plays the real window for a while on a virtual X server (xvfb-run) with SDL's
# dummy audio driver, by real key events: the start-up questions and the
# calibration with the keyboard's stick stand-in, the title, a level flown with
# the fire button held (a tone queue kept full for the audio thread), ESC, and
# out through the closing pages. Passes when the program ends by itself, only
# after the last key, with status 0 and nothing on stderr (where the
# sanitizers report), and when the session, recorded with --record and
# replayed headless with the start clock the recording names, gives the
# identical trace (--trace).
#
#   bash window_play.sh PATH_TO_kestravon
set -u

# press and start_first_level.
# shellcheck source=../../window/virtual_display.bash
source "$(dirname "$(realpath "$0")")/../../window/virtual_display.bash"

# The player: waits for the window, then types and steers (in the work folder).
drive() {
  fly_first_level || return 1
  xdotool keydown Insert Right
  sleep 3
  xdotool keyup Right
  xdotool keydown Up
  sleep 2
  xdotool keyup Insert Up
  press x
  press e
  press Escape
  sleep 4
  press Escape         # at the level question: the closing pages
  sleep 2
  press space
  sleep 2
  touch last_key       # the game may end at once on it
  press Return
}

# The recording replayed headless gives the window's trace.
replay_matches() {
  local clock
  clock=$(sed -n '1s/^# kestravon .* recording, clock \(.*\)$/\1/p' session.txt)
  if [ -z "$clock" ]; then
    echo "FAIL: the recording has no header with the start clock"; return 1
  fi
  if ! "$binary" --headless --clock "$clock" --input session.txt --trace headless.jsonl 2>>err; then
    echo "FAIL: the headless replay did not end by itself with status 0"; return 1
  fi
  if ! cmp -s window.jsonl headless.jsonl; then
    echo "FAIL: the headless replay's trace differs from the window's"
    diff window.jsonl headless.jsonl | head -n 10
    return 1
  fi
}

play_game() {
  local binary=$1 work status
  work=$(mktemp -d)
  cd "$work" || return 1
  export SDL_AUDIODRIVER=dummy
  drive &
  local driver=$!
  timeout 120 "$binary" --record session.txt --trace window.jsonl >out 2>err
  status=$?
  local early=0
  [ -e last_key ] || early=1
  kill "$driver" 2>/dev/null
  wait "$driver" 2>/dev/null
  local result=0
  if [ "$early" = 1 ]; then
    echo "FAIL: kestravon ended (status $status) before the last key"; result=1
  elif [ "$status" != 0 ]; then
    echo "FAIL: kestravon ended with status $status"; result=1
  elif [ -s err ]; then
    echo "FAIL: kestravon reported on stderr"; result=1
  else
    replay_matches || result=1
  fi
  if [ "$result" = 0 ]; then
    echo "PASS: played through start-up, title, a level and the closing pages; status 0, nothing on stderr;"
    echo "      $(grep -c '"frame"' window.jsonl) flight frames and $(grep -c '"entry"' window.jsonl) waypoints replayed headless identically"
  else
    head -c 20000 err
  fi
  cd / && rm -rf "$work"
  return "$result"
}

# Inside the virtual X server (the script runs itself again under xvfb-run).
if [ "${1:-}" = --inside ]; then
  play_game "$2"
  exit
fi
binary=$(realpath "${1:?usage: window_play.sh PATH_TO_kestravon}")
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/install-deps)"; exit 1; }
done
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$(realpath "$0")" --inside "$binary"
