#!/usr/bin/env bash
# Where the programs' messages go under Wine.
# - kestravon.exe started from a console: printed there, no log file.
# - kestravon.exe started as from the desktop (no console, no standard
#   handles), on a virtual display: a bad option, --help and --version show
#   a message box, and the program ends (with its status) only when the box
#   is closed; the messages go to AppData\Roaming\KESTRAVON\kestravon.log,
#   each line with its time, the file cut to its last megabyte first.
# - kestravon-cli.exe typed at an interactive prompt: the prompt waits for
#   it, its message comes before the next prompt, %ERRORLEVEL% is its status;
#   its --help names the Windows places of the files.
#
#   messages.sh kestravon.exe WINEPREFIX
set -uo pipefail
source "$(dirname "$0")/common.sh"
source "$here/../window/virtual_display.bash"
log=$prefix/drive_c/users/$(id -un)/AppData/Roaming/KESTRAVON/kestravon.log
expected="kestravon: --scale: '99' is not a whole number from 1 to 16 (see kestravon --help)"
stamp='[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} '

rm -f "$log"
"$kestravon_wine" --scale 99 2>"$work/err"
status=$?
[ "$status" = 2 ] || fail "from a console: exit status $status, not 2"
[ "$(tr -d '\r' <"$work/err")" = "$expected" ] || fail "from a console: stderr was '$(cat "$work/err")'"
[ ! -e "$log" ] || fail "from a console: a log file was written"

# From the desktop: start /unix opens the program as Explorer does.
WINEPREFIX=$prefix wineserver --wait
xvfb_pid="" game_pid=""
start_virtual_display
trap 'end_window_test; WINEPREFIX=$prefix wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
# Starts the .exe with ARGUMENTS, expects a message box that keeps it
# running, closes the box and prints the exit status.
desktop_run() {
  # Not on this function's output: a Wine server it starts would hold the
  # caller's $(...) open for as long as it lives.
  "$here/wine.sh" "$prefix" start /wait /unix "$exe" "$@" >"$work/desktop_out" 2>&1 &
  game_pid=$!
  local box
  box=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON$' 2>/dev/null | head -n1)
  [ -n "$box" ] || fail "from the desktop, $*: no message box"
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "from the desktop, $*: the program ended with its box open"
  # With no window manager the focus can miss a box that has just been
  # mapped, and the key goes elsewhere: focus and press again until it closes.
  # The pointer on the box too: with the focus left at PointerRoot, keys go
  # to the window under the pointer.
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$box" 20 20 2>/dev/null
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    timeout 4 tail --pid="$game_pid" -f /dev/null && break
  done
  kill -0 "$game_pid" 2>/dev/null && fail "from the desktop, $*: the box did not close on Return"
  wait "$game_pid"
  echo $?
  game_pid=""
}

# A log of 1.5 MB from earlier runs, its lines numbered.
mkdir -p "$(dirname "$log")"
seq -f 'line %07.0f of an earlier run' 1 50000 >"$log"
status=$(desktop_run --scale 99)
[ "$status" = 2 ] || fail "from the desktop: exit status $status, not 2"
[ -f "$log" ] || fail "from the desktop: no log file $log"
tr -d '\r' <"$log" >"$work/log"
last=$(tail -n 1 "$work/log")
[[ "$last" =~ ^$stamp(.*)$ ]] || fail "from the desktop: the log's last line has no time: '$last'"
[ "${BASH_REMATCH[1]}" = "$expected" ] || fail "from the desktop: the log ends with '$last'"
size=$(stat -c %s "$log")
[ "$size" -le $((1024 * 1024 + 200)) ] || fail "the log was not cut to its last megabyte: $size bytes"
first=$(head -n 1 "$work/log")
[[ "$first" =~ ^line\ [0-9]{7}\ of\ an\ earlier\ run$ ]] || fail "the cut log starts inside a line: '$first'"
[ "$(grep -c . "$work/log")" -gt 30000 ] || fail "the cut log kept only $(grep -c . "$work/log") lines"

for option in --help --version; do
  status=$(desktop_run "$option")
  [ "$status" = 0 ] || fail "from the desktop, $option: exit status $status, not 0"
done

# The console twin at an interactive prompt (cmd reading typed lines).
cli=$(dirname "$exe")/kestravon-cli.exe
[ -f "$cli" ] || fail "no kestravon-cli.exe beside $exe"
# Through a file, for the same reason as desktop_run's output.
WINEPREFIX=$prefix winepath -w "$cli" >"$work/cli_win" 2>/dev/null
cli_win=$(cat "$work/cli_win")
printf '%s\r\n' "\"$cli_win\" --scale 99" 'echo status=%ERRORLEVEL%' "\"$cli_win\" --version" 'echo status=%ERRORLEVEL%' \
  >"$work/typed"
WINE_INPUT=$work/typed "$here/wine.sh" "$prefix" cmd >"$work/console" 2>&1
tr -d '\r' <"$work/console" | sed 's/^[A-Z]:\\[^>]*>//' | grep -E "^(kestravon|status=)" >"$work/seen"
printf '%s\n' "$expected" status=2 "kestravon $(sed -n 's/^project(kestravon VERSION \([0-9.]*\).*/\1/p' \
  "$here/../../CMakeLists.txt")" status=0 >"$work/wanted"
cmp -s "$work/seen" "$work/wanted" || fail "at a prompt, kestravon-cli.exe gave: $(cat "$work/console")"
# Its help names the places Windows uses and the guide beside it in the zip.
"$here/wine.sh" "$prefix" "$cli" --help | tr -d '\r' >"$work/help"
for words in '%APPDATA%\KESTRAVON\settings.conf' 'Pictures\KESTRAVON' '%APPDATA%\KESTRAVON\kestravon.log' \
  'headless.txt beside kestravon.exe'; do
  grep -qF "$words" "$work/help" || fail "--help does not name $words"
done
! grep -E 'XDG|\.config|docs/' "$work/help" || fail "--help names places of another system"
echo "PASS: messages on the console from a console; from the desktop message boxes and a time-stamped log cut"
echo "      to its last megabyte; kestravon-cli.exe waited for at a prompt, its status in %ERRORLEVEL%"
