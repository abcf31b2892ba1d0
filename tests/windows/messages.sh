#!/usr/bin/env bash
# Where the .exe's messages go under Wine: started from a console they are
# printed there; started as from the desktop (no console, no standard
# handles) they go to AppData\Roaming\KESTRAVON\kestravon.log. A bad argument
# gives a message without a message box, so nothing waits for a click.
#
#   messages.sh kestravon.exe WINEPREFIX
set -uo pipefail
source "$(dirname "$0")/common.sh"
log=$prefix/drive_c/users/$(id -un)/AppData/Roaming/KESTRAVON/kestravon.log
expected="kestravon: --scale: '99' is not a whole number from 1 to 16 (see kestravon --help)"

rm -f "$log"
"$kestravon_wine" --scale 99 2>"$work/err"
status=$?
[ "$status" = 2 ] || fail "from a console: exit status $status, not 2"
[ "$(tr -d '\r' <"$work/err")" = "$expected" ] || fail "from a console: stderr was '$(cat "$work/err")'"
[ ! -e "$log" ] || fail "from a console: a log file was written"

# start /unix opens the program as Explorer does, with no standard handles.
"$here/wine.sh" "$prefix" start /wait /unix "$exe" --scale 99
status=$?
[ "$status" = 2 ] || fail "from the desktop: exit status $status, not 2"
[ -f "$log" ] || fail "from the desktop: no log file $log"
[ "$(tr -d '\r' <"$log")" = "$expected" ] || fail "from the desktop: the log holds '$(cat "$log")'"
echo "PASS: messages on the console from a console, in kestravon.log from the desktop"
