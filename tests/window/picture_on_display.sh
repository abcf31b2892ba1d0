#!/usr/bin/env bash
# The picture the window shows, saves and pauses on, as a player meets it: on
# a virtual X server, a level started with real key events, then in flight
# F12 (its file must be a refresh the display showed, header, frame, gauge,
# score and stars in it: the session, recorded, is replayed headless with a
# --shown of every refresh, and one of them must be the file), F10 (its note
# must leave the picture around it, and after it, as it was) and Pause (the
# game's picture dimmed under the paused line, not a black window).
#
#   bash picture_on_display.sh PATH_TO_kestravon
set -u

# shellcheck source=virtual_display.bash
source "$(dirname "$(realpath "$0")")/virtual_display.bash"

fail() {
  echo "FAIL: $*"
  keep
  [ -s "$work/err" ] && { echo "--- kestravon stderr:"; head -c 20000 "$work/err"; }
  exit 1
}

# With KEEP=DIR the run's files (F12's, the captures, the replay) are kept there.
keep() { [ -n "${KEEP:-}" ] && rm -rf "$KEEP" && cp -r "$work" "$KEEP"; }

set_up_window_test "${1:-}"
cd "$work" || fail "no work folder"

# Pixels of a PNG's region WxH+X+Y whose colour the awk test (on r, g, b,
# 0..255) accepts.
count() {
  convert "$1" -crop "$2" +repage -depth 8 -format %c histogram:info:- |
    awk -F'[(),]' "{ r = \$2; g = \$3; b = \$4; if ($3) n += \$1 } END { print n + 0 }"
}
at_least() {  # FILE REGION TEST LEAST WHAT
  local n
  n=$(count "$1" "$2" "$3")
  [ "$n" -ge "$4" ] || fail "$5: $n pixels in $2 of $(basename "$1"), fewer than $4"
}

export XDG_PICTURES_DIR="$work/pictures" HOME="$work"
# 960x720: the graphics screen's pixel (x, y) is shown at (3x, 3.6y).
"$binary" --scale 3 --raw-screenshots --settings "$work/settings.conf" --record session.txt \
  >"$work/out" 2>"$work/err" &
game_pid=$!
fly_first_level || fail "no window named KESTRAVON appeared within 60 s"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "kestravon ended before the level"

# F12 in flight, while steering and firing.
xdotool keydown Right Insert
sleep 0.6
xdotool key F12
sleep 0.5
xdotool keyup Right Insert
shot=$(ls "$work"/pictures/KESTRAVON/kestravon-*.png 2>/dev/null | head -n1)
[ -n "$shot" ] || fail "F12 saved no file in \$XDG_PICTURES_DIR/KESTRAVON"
size=$(identify -format %wx%h "$shot")
[ "$size" = 320x200 ] || fail "the raw screenshot is $size, not 320x200"
at_least "$shot" 320x10+0+0 'r == 255 && g == 85 && b == 85' 100 "the header"
at_least "$shot" 20x200+0+0 'r == 255 && g == 85 && b == 85' 1000 "the frame's side bars"
at_least "$shot" 6x150+288+30 'r == 85 && g == 255 && b == 255' 100 "the play area's frame"
at_least "$shot" 180x10+0+188 'r == 85 && g == 255 && b == 85' 200 "the fuel gauge"
at_least "$shot" 40x12+200+186 'r == 255 && g == 255 && b == 255' 10 "the score"
at_least "$shot" 250x140+32+32 'r == g && g == b && r > 0' 3 "the stars"

# F10: its note over the top left corner; the header and the frame stay,
# during the note and after it.
xdotool key F10
sleep 0.5
import -window "$window" "$work/muted.png" 2>/dev/null || fail "no capture of the window"
sleep 3.5 # the note is gone
import -window "$window" "$work/after_note.png" 2>/dev/null || fail "no capture of the window"
for capture in "$work/muted.png" "$work/after_note.png"; do
  at_least "$capture" 960x36+0+0 'r > 200 && g < 120 && b < 120' 500 "the header beside the note"
  at_least "$capture" 12x540+864+108 'r < 120 && g > 200 && b > 200' 300 "the play area's right frame line"
  at_least "$capture" 540x36+0+678 'r + g + b > 150' 1000 "the fuel gauge (green, red when low)"
done
at_least "$work/muted.png" 200x60+0+0 'r == 255 && g == 255 && b == 255' 50 "the note's text"

# Pause: the picture dimmed, not black, under the paused line.
xdotool key Pause
sleep 1
import -window "$window" "$work/paused.png" 2>/dev/null || fail "no capture of the window"
at_least "$work/paused.png" 960x36+0+0 'r > 60 && r < 130 && g < 60' 300 "the dimmed header"
at_least "$work/paused.png" 12x200+864+108 'r < 60 && g > 60 && g < 130 && b > 60' 200 "the dimmed frame line"
at_least "$work/paused.png" 960x120+0+300 'r == 255 && g == 255 && b == 255' 200 "the paused line"
bright=$(count "$work/paused.png" 960x300+0+0 'r > 200 || g > 200 || b > 200')
[ "$bright" = 0 ] || fail "$bright pixels above the paused line are not dimmed"
xdotool key Pause
sleep 0.5

# Out through the closing pages, so that the recording ends with the game.
press Escape
sleep 4
press Escape
sleep 2
press space
sleep 2
press Return
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$game_pid" 2>/dev/null && fail "kestravon did not end after the closing pages"
wait "$game_pid" || fail "kestravon ended with status $?"
game_pid=""
[ ! -s "$work/err" ] || fail "kestravon reported on stderr"

# The session replayed headless, with a picture of every refresh of the
# flight: F12's file is one of them, pixel for pixel.
clock=$(sed -n '1s/^# kestravon .* recording, clock \(.*\)$/\1/p' session.txt)
[ -n "$clock" ] || fail "the recording has no header with the start clock"
# F12 came about 0.6 s after fire was pressed in flight, the recording's
# last "button 1 down": the refreshes from there to 3 s on.
fired=$(sed -n 's/^at \([0-9]*\) button 1 down$/\1/p' session.txt | tail -n1)
[ -n "$fired" ] || fail "the recording holds no press of fire"
mkdir -p replay
shown=()
for ms in $(seq "$fired" 16 $((fired + 3000))); do shown+=(--shown "$ms:replay/r$ms.png"); done
"$binary" --headless --clock "$clock" --input session.txt "${shown[@]}" 2>/dev/null
want=$(convert "$shot" rgb:- | md5sum | cut -d' ' -f1)
match=""
for f in replay/r*.png; do
  [ "$(stat -c %s "$f")" = "$(stat -c %s "$shot")" ] || continue
  if [ "$(convert "$f" rgb:- | md5sum | cut -d' ' -f1)" = "$want" ]; then match=$f; break; fi
done
[ -n "$match" ] || fail "F12's picture is none of the $(ls replay | wc -l) refreshes of the replayed session"
keep
echo "PASS: F12 saved the refresh $(basename "$match" .png | tr -d r) ms with the header, frame, gauge, score and stars;"
echo "      F10's note left the picture as it was; the paused picture is the game's, dimmed"
