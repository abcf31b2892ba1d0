#!/usr/bin/env bash
# A user and a game folder whose names have letters beyond ASCII, under Wine
# on a virtual display: the user's AppData and Pictures are in
# C:\users\Jürgen, the game in C:\Program Files\Kesträvon. The window reads
# its settings file there (scale 2: a 640x480 window), saves a change into
# the same file, takes a screenshot into Pictures\KESTRAVON and records the
# session into the game folder; the recording replayed headless, with its
# trace, WAV and screenshot written into the user folder, gives the window's
# trace. A second start keeps the saved settings. No misnamed folder appears.
#
#   user_folders.sh kestravon.exe WINEPREFIX
set -uo pipefail
source "$(dirname "$0")/common.sh"
source "$here/../window/virtual_display.bash"

# A prefix of this test's own: its user folders are moved.
prefix=$prefix-users
user_win='C:\users\Jürgen'
user=$prefix/drive_c/users/Jürgen
game=$prefix/drive_c/Program\ Files/Kesträvon
settings=$user/AppData/Roaming/KESTRAVON/settings.conf
shots=$user/Pictures/KESTRAVON
wine_in() { "$here/wine.sh" "$prefix" "$@"; }
shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
wine_in reg add "$shell_folders" /v AppData /t REG_EXPAND_SZ /d "$user_win"'\AppData\Roaming' /f >/dev/null ||
  fail "cannot move AppData"
wine_in reg add "$shell_folders" /v "My Pictures" /t REG_EXPAND_SZ /d "$user_win"'\Pictures' /f >/dev/null ||
  fail "cannot move Pictures"
rm -rf "$user" "$game" "$prefix"/drive_c/users/J?*rgen
mkdir -p "$game" "$(dirname "$settings")"
cp "$exe" "$game/kestravon.exe"
printf 'scale = 2\n' >"$settings"

# Wine's desktop process, started without a display by reg, must be gone.
WINEPREFIX=$prefix wineserver --wait
xvfb_pid="" game_pid=""
start_virtual_display
export SDL_AUDIODRIVER=dummy
# The window started in the game folder; prints its size, then ends it with
# KEYS (xdotool key names) pressed one by one.
window_run() {
  local keys=$1
  shift
  (cd "$game" && "$here/wine.sh" "$prefix" "$game/kestravon.exe" "$@" >"$work/out" 2>"$work/err") &
  game_pid=$!
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
  [ -n "$window" ] || fail "no window appeared: $(cat "$work/err")"
  sleep 2
  xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p' >"$work/size"
  xdotool windowfocus --sync "$window" 2>/dev/null
  for key in $keys; do xdotool key "$key"; sleep 1; done
  timeout 30 tail --pid="$game_pid" -f /dev/null
  kill -0 "$game_pid" 2>/dev/null && fail "the window did not end on the keys $keys"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the window ended with status $status: $(cat "$work/err")"
}
trap 'end_window_test; rm -rf "$work"' EXIT

# First run: F12, F10 (mute, saved), N to the joystick question, a key on the last screen.
window_run "F12 F10 n space" --record "session ✓.txt" --trace "window ✓.jsonl"
[ "$(cat "$work/size")" = 640x480 ] || fail "the window is $(cat "$work/size"), not 640x480: the settings were not read"
grep -qx 'scale = 2' "$settings" || fail "the saved settings lost scale = 2: $(cat "$settings")"
grep -qx 'mute = yes' "$settings" || fail "F10 was not saved into $settings"
shot=$(find "$shots" -name 'kestravon-*.png' 2>/dev/null | head -n1)
[ -n "$shot" ] || fail "no screenshot in $shots"
[ "$(identify -format %wx%h "$shot")" = 640x480 ] || fail "the screenshot is $(identify -format %wx%h "$shot")"
misnamed=$(find "$prefix/drive_c/users" -maxdepth 1 -name 'J*' ! -name 'Jürgen')
[ -z "$misnamed" ] || fail "misnamed folders made: $misnamed"

# The recording, replayed headless from the game folder, writes into the user folder.
clock=$(sed -n '1s/^# kestravon .* recording, clock \(.*\)$/\1/p' "$game/session ✓.txt")
[ -n "$clock" ] || fail "the recording in the game folder has no header"
(cd "$game" && "$here/wine.sh" "$prefix" "$game/kestravon.exe" --headless --clock "$clock" --input "session ✓.txt" \
  --trace "$user_win\\replay ✓.jsonl" --wav "$user_win\\replay ✓.wav" \
  --shot "0:$user_win\\start ✓.png")
status=$?
[ "$status" = 0 ] || fail "the replay ended with status $status"
cmp -s "$game/window ✓.jsonl" "$user/replay ✓.jsonl" || fail "the replay's trace differs from the window's"
[ "$(head -c 4 "$user/replay ✓.wav")" = RIFF ] || fail "the replay's WAV was not written"
[ "$(identify -format %wx%h "$user/start ✓.png")" = 640x400 ] || fail "the replay's screenshot was not written"

# Second run: the saved settings are read again.
window_run "n space"
[ "$(cat "$work/size")" = 640x480 ] || fail "the second window is $(cat "$work/size"): the saved settings were not read"
echo "PASS: settings read, saved and read again, screenshot, recording, trace, WAV and screenshot under C:\\users\\Jürgen and Program Files\\Kesträvon"
