#!/usr/bin/env bash
# The real window in flight, as a player sees it: on a virtual X server with
# the dummy audio driver, start a level with real key events, then capture
# the window over and over while an arrow key is held (the targeting cross
# must be in a good share of the captures, although the game erases it a few
# milliseconds after drawing it in every frame) and while fire is held (the
# two beams must be in most of them).
#
#   bash flight_picture.sh PATH_TO_kestravon
set -u

# shellcheck source=virtual_display.bash
source "$(dirname "$(realpath "$0")")/virtual_display.bash"

fail() {
  echo "FAIL: $*"
  [ -s "$work/err" ] && { echo "--- kestravon stderr:"; head -c 20000 "$work/err"; }
  exit 1
}

set_up_window_test "${1:-}"

cd "$work" || fail "no work folder"
# At scale 1 the window is 320x240: each capture is small and quick.
"$binary" --scale 1 >"$work/out" 2>"$work/err" &
game_pid=$!
fly_first_level || fail "no window named KESTRAVON appeared within 60 s"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "kestravon ended before the level"

# Captures of the play area (the window's picture without its borders) that
# hold at least `least` pixels near the colour: green #00AA00 for the cross,
# yellow #FFFF55 for the beams.
captures=40
count_captures() {
  local colour=$1 least=$2 n=0
  for i in $(seq "$captures"); do
    import -window "$window" "$work/c.png" 2>/dev/null || continue
    local pixels
    pixels=$(convert "$work/c.png" -crop 260x180+30+30 +repage -depth 8 -format %c histogram:info:- |
      awk -F'[(),]' -v c="$colour" '
        c == "green"  && $2 <= 60 && $3 >= 120 && $4 <= 60 { n += $1 }
        c == "yellow" && $2 >= 200 && $3 >= 200 && $4 <= 140 { n += $1 }
        END { print n + 0 }')
    [ "$pixels" -ge "$least" ] && n=$((n + 1))
    sleep 0.03
  done
  echo "$n"
}

# Left and right in turns, so that the cross keeps moving and never rests on
# an edge of the play area: from the centre 0.8 s of frames take it 120
# pixels, and the play area is 260 wide.
steer() {
  while :; do
    for key in Left Right Right Left; do xdotool keydown "$key"; sleep 0.8; xdotool keyup "$key"; done
  done
}
steer &
steer_pid=$!
sleep 0.3
cross=$(count_captures green 5)
kill "$steer_pid" 2>/dev/null
wait "$steer_pid" 2>/dev/null
xdotool keyup Left keyup Right
sleep 0.5
xdotool keydown Insert
sleep 0.5
beams=$(count_captures yellow 20)
xdotool keyup Insert
kill -0 "$game_pid" 2>/dev/null || fail "kestravon ended during the level"
echo "cross in $cross of $captures captures while steering; beams in $beams of $captures while firing"
[ "$cross" -ge $((captures * 2 / 5)) ] || fail "the cross was in only $cross of $captures captures while steering"
[ "$beams" -gt $((captures / 2)) ] || fail "the beams were in only $beams of $captures captures while firing"
[ ! -s "$work/err" ] || fail "kestravon reported on stderr"
echo "PASS: the cross shows while steering and the beams while firing"
