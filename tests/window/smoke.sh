#!/usr/bin/env bash
# Smoke test of the real window: starts kestravon on a virtual X server with
# the dummy audio driver, waits for the window, checks that the start-up
# question is on the text screen, takes a screenshot with F12, lets a wrong
# key be refused, answers N, expects the refusal on standard output and the
# window kept until a key, and then the program to end with status 0.
#
#   bash smoke.sh PATH_TO_kestravon [SCREENSHOT_FOLDER]
#
# Screenshots are looked for in SCREENSHOT_FOLDER (default: the current
# folder of the program).
set -u

# shellcheck source=virtual_display.bash
source "$(dirname "$(realpath "$0")")/virtual_display.bash"

set_up_window_test "${1:-}"

cd "$work" || fail "no work folder"
shots=${2:-$work}
"$binary" >"$work/out" 2>"$work/err" &
game_pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRAVON' 2>/dev/null | head -n1)
[ -n "$window" ] || fail "no window named KESTRAVON appeared within 60 s"

# Light grey pixels (the question is written in colour 7, #AAAAAA) in the
# top fifth of the window, where the question's row lies.
grey_pixels() {
  import -window "$window" "$work/shot.png" 2>/dev/null || { echo 0; return; }
  convert "$work/shot.png" -gravity North -crop 100%x20%+0+0 +repage -depth 8 -format %c histogram:info:- |
    awk -F'[(),]' '$2 >= 150 && $2 <= 190 && $3 >= 150 && $3 <= 190 && $4 >= 150 && $4 <= 190 { n += $1 }
                   END { print n + 0 }'
}
seen=0
for _ in $(seq 50); do
  if [ "$(grey_pixels)" -gt 200 ]; then seen=1; break; fi
  kill -0 "$game_pid" 2>/dev/null || fail "kestravon ended before showing its question"
  sleep 0.2
done
[ "$seen" = 1 ] || fail "the joystick question did not appear on the text screen"

xdotool windowfocus --sync "$window" 2>/dev/null
# F12: a screenshot in the screenshot folder, its name printed.
xdotool key F12
for _ in $(seq 30); do ls "$shots"/kestravon-*.png >/dev/null 2>&1 && break; sleep 0.1; done
ls "$shots"/kestravon-*.png >/dev/null 2>&1 || fail "F12 wrote no screenshot into $shots"
grep -q "screenshot .*kestravon-" "$work/out" || fail "the screenshot's name was not printed"

# A key that does not answer the question is refused: the program goes on.
xdotool key q
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "kestravon ended on a key that does not answer the question"

# N: the refusal text, then the program ends by itself: its last screen is
# printed on standard output and the window keeps showing it, with a title
# that says so, until a key.
xdotool key n
refusal="Sorry, this version of \`KESTRAVON' is for joystick users only."
for _ in $(seq 50); do grep -qF "$refusal" "$work/out" && break; sleep 0.1; done
grep -qF "$refusal" "$work/out" || fail "the refusal was not printed on standard output"
# The lines as written, whatever their line ends (a Windows console's are CR LF).
tr -d '\r' <"$work/out" >"$work/lines"
grep -qx 'Do you have a joystick (Y or N)? no\.' "$work/lines" || fail "the answered question was not printed"
[ "$(tail -c 1 "$work/lines" | od -An -c | tr -d ' ')" = '\n' ] || fail "standard output does not end with a line"
tail -n 1 "$work/lines" | grep -q '[^ ]' || fail "trailing empty rows were printed"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the window closed right after the refusal"
xdotool getwindowname "$window" 2>/dev/null | grep -q 'has ended' || fail "the title does not say the program ended"
xdotool key space
status=""
for _ in $(seq 50); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    status=$?
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "kestravon did not end within 5 s of a key on its last screen"
game_pid=""
[ "$status" = 0 ] || fail "kestravon ended with status $status"
[ ! -s "$work/err" ] || fail "kestravon reported on stderr"
echo "PASS: window shown, question on screen, screenshot taken, refusal printed and held until a key, status 0"
