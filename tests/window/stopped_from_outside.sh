#!/usr/bin/env bash
# The window stopped from outside in each of its states: by a signal (TERM,
# INT, HUP), by the loss of its display (xdotool windowkill, the X server
# killed) or by its window destroyed (xdotool windowclose). Each case runs in
# a folder and on a virtual display of its own (a free one the server picks,
# or numbers from STOPPED_FIRST_DISPLAY when set), STOPPED_DISPLAYS cases at
# once (10 unless set). Checked:
# the exit status, the one line on stderr, the recording and the trace under
# their real names and nothing else left there, and the recording replayed
# headless giving the window's trace line for line up to its end.
#
#   bash stopped_from_outside.sh PATH_TO_kestravon
set -u

first_display=${STOPPED_FIRST_DISPLAY:-}
displays=${STOPPED_DISPLAYS:-10}

# start_virtual_display, press and start_first_level.
# shellcheck source=virtual_display.bash
source "$(dirname "$(realpath "$0")")/virtual_display.bash"

binary=${1:?usage: stopped_from_outside.sh PATH_TO_kestravon}
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
  echo "SKIP: Xvfb or xdotool is not installed (scripts/install-deps installs them)"
  exit 0
fi
binary=$(realpath "$binary")
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT

# state, fault, exit status, the line on stderr after "kestravon: ".
# flying: in the first level, fire and a direction held; question: at the
# joystick question; paused: F9 in flight; minimised: in flight, the window
# unmapped (as a window manager minimises it); fullscreen, minimised-full:
# flying and minimised, started with --fullscreen; final: the program ended ("N" at
# the question), its last screen held in the window.
stopped='stopped by SIG[A-Z]+ at [0-9]+\.[0-9]{3} ms of machine time'
lost='the connection to the display was lost at [0-9]+\.[0-9]{3} ms of machine time'
destroyed='the window was destroyed by another program at [0-9]+\.[0-9]{3} ms of machine time'
cases=(
  "flying   TERM        143 $stopped"
  "flying   INT         130 $stopped"
  "flying   HUP         129 $stopped"
  "flying   windowkill  4   $lost"
  "flying   server      4   $lost"
  "flying   windowclose 0   $destroyed"
  "question TERM        143 $stopped"
  "question windowclose 0   $destroyed"
  "paused   TERM        143 $stopped"
  "paused   HUP         129 $stopped"
  "paused   windowkill  4   $lost"
  "paused   windowclose 0   $destroyed"
  "paused   server      4   $lost"
  "minimised TERM       143 $stopped"
  "minimised windowkill 4   $lost"
  "minimised windowclose 0  $destroyed"
  "fullscreen TERM      143 $stopped"
  "fullscreen windowclose 0 $destroyed"
  "fullscreen server    4   $lost"
  "minimised-full TERM  143 $stopped"
  "minimised-full windowclose 0 $destroyed"
  "final    TERM        143 $stopped"
  "final    INT         130 $stopped"
  "final    windowkill  4   $lost"
  "final    windowclose 0   $destroyed"
  "final    server      4   $lost"
)

# Waits up to $1 s for the command after it to succeed.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
title_has() { xdotool getwindowname "$window" 2>/dev/null | grep -q -- "$1"; }
flight_traced() { grep -q '"frame"' tr.jsonl.part.* 2>/dev/null; }

# Brings the game in the window $window to the state.
reach() {
  case $1 in
    flying)
      start_first_level
      wait_for 40 flight_traced
      xdotool keydown Insert Right
      sleep 1
      ;;
    question) sleep 0.5 ;;
    paused) reach flying && press F9 && wait_for 10 title_has '\[paused\]' ;;
    fullscreen) reach flying ;;
    minimised-full) reach minimised ;;
    minimised) reach flying && xdotool windowunmap "$window" && wait_for 10 title_has '\[minimised' ;;
    final) press n && wait_for 10 title_has 'the program has ended' ;;
  esac
}

strike() {
  case $1 in
    TERM | INT | HUP) kill -s "$1" "$game" ;;
    windowkill | windowclose) xdotool "$1" "$window" ;;
    server) kill "$xvfb_pid" ;;
  esac
}

# One case in the folder $work; prints what is wrong, nothing when all is well.
run_case() {
  local state=$1 fault=$2 status=$3 line=$4
  cd "$work" || return
  start_virtual_display ${display_number:+"$display_number"}
  # Settings of its own: none saved by the player's runs count here.
  export XDG_CONFIG_HOME=$top/config-$state-$fault
  local options=(--scale 1)
  case $state in *full*) options=(--fullscreen) ;; esac
  # Job control: the game is started with INT not ignored, as from a terminal.
  set -m
  "$binary" "${options[@]}" --mute --record rec.txt --trace tr.jsonl >out 2>err &
  game=$!
  set +m
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
  if [ -z "$window" ]; then
    echo "no window appeared"
    kill -9 "$game"
    return
  fi
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 1
  reach "$state"
  strike "$fault"
  if ! timeout 15 tail --pid="$game" -f /dev/null; then
    echo "still running 15 s after $fault"
    kill -9 "$game"
  fi
  wait "$game"
  local got=$?
  xdotool keyup Insert Right 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  [ "$got" -eq "$status" ] || echo "exit status $got, not $status"
  if [ "$(wc -l <err)" -ne 1 ] || ! grep -Eqx "kestravon: $line" err; then
    echo "stderr is not the one line 'kestravon: $line': $(head -c 300 err)"
  fi
  local left
  left=$(ls | grep -v -x -e rec.txt -e tr.jsonl -e out -e err -e display -e xvfb.log | tr '\n' ' ')
  [ -z "$left" ] || echo "left behind: $left"
  [ -s rec.txt ] && [ -s tr.jsonl ] || { echo "no recording or no trace"; return; }
  local end clock
  end=$(sed -n 's/^# The session ended at \([0-9]*\) ms of machine time\.$/\1/p' rec.txt)
  clock=$(sed -n '1s/.*, clock //p' rec.txt)
  [ -n "$end" ] || { echo "the recording has no end: $(tail -n1 rec.txt)"; return; }
  case $state in final | question) ;; *) grep -q '"frame"' tr.jsonl || echo "the window's trace has no flight" ;; esac
  "$binary" --headless --clock "$clock" --input rec.txt --trace replay.jsonl --max-ms "$end" 2>/dev/null
  if ! cmp -s -n "$(stat -c %s tr.jsonl)" tr.jsonl replay.jsonl; then
    echo "the headless replay differs from the window's trace ($(wc -l <tr.jsonl) lines): $(cmp tr.jsonl replay.jsonl)"
  fi
}

fail() {
  echo "$*"
  exit 1
}

slot=0
for each in "${cases[@]}"; do
  read -r state fault status line <<<"$each"
  mkdir -p "$top/$state-$fault"
  (work="$top/$state-$fault" display_number=${first_display:+$((first_display + slot))} \
    run_case "$state" "$fault" "$status" "$line" >"$top/$state-$fault.result" 2>&1) &
  slot=$((slot + 1))
  if [ "$slot" -eq "$displays" ]; then
    wait
    slot=0
  fi
done
wait

failed=0
for each in "${cases[@]}"; do
  read -r state fault _ <<<"$each"
  name="$state-$fault"
  if [ -s "$top/$name.result" ]; then
    echo "FAIL $name: $(tr '\n' ';' <"$top/$name.result")"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "PASS: ${#cases[@]} cases"
exit "$failed"
