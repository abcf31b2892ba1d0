# Shared by the real-window tests (sourced, not run): a virtual X server and
# the keys of a player.

# The set-up of a window test run as `bash TEST.sh PATH_TO_kestravon`: skips
# without Xvfb, needs the X tools, makes the folder $work (removed at exit,
# with the game $game_pid and the server $xvfb_pid ended; the settings are
# kept in it) and starts the virtual display. A caller may define its own
# fail() after sourcing this file.
# The line, then what the program wrote to $work/out and $work/err.
fail() {
  echo "FAIL: $*"
  for f in out err; do [ -s "$work/$f" ] && { echo "--- kestravon std$f:"; cat "$work/$f"; }; done
  exit 1
}

set_up_window_test() {
  binary=${1:?usage: bash TEST.sh PATH_TO_kestravon}
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (scripts/install-deps installs it)"
    exit 0
  fi
  for tool in xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed (scripts/install-deps)"; exit 1; }
  done
  binary=$(realpath "$binary")
  work=$(mktemp -d)
  # The player's own settings file is neither read nor written: what another
  # run left in it (full screen, other keys) must not change this one.
  export XDG_CONFIG_HOME="$work/config"
  xvfb_pid=""
  game_pid=""
  trap end_window_test EXIT
  start_virtual_display
}

end_window_test() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

# Starts Xvfb on display number $1, or without it on a free one chosen by
# the server, with its files in the folder $work, and sets DISPLAY and the
# dummy audio driver. The caller's cleanup ends $xvfb_pid.
start_virtual_display() {
  local number=()
  [ $# -gt 0 ] && number=(":$1")
  Xvfb "${number[@]}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  export SDL_AUDIODRIVER=dummy
}

press() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; sleep 0.3; }

# One calibration step: hold the directions, press fire, let go.
calibrate() {
  [ $# -gt 0 ] && xdotool keydown "$@"
  sleep 0.5
  press Insert
  [ $# -gt 0 ] && xdotool keyup "$@"
  sleep 1.5
}

# From the joystick question to the first level: yes, calibrate with the
# keyboard's stick stand-in, no redo, end the title logo, and "1" waiting in
# the key buffer for the level question. The title pass then takes ~15 s.
start_first_level() {
  press y
  calibrate Up Left
  calibrate Down Right
  calibrate
  press n
  sleep 3
  press space
  press 1
}

# Waits for the game's window (its id in $window), focuses it and plays on to
# the first level's first frames (the title pass with its tune takes ~15 s);
# fails when no window opens.
fly_first_level() {
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
  [ -n "$window" ] || return 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 1
  start_first_level
  sleep 15
}
