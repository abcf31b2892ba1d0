#!/usr/bin/env bash
# A replay in the window fails as a headless run does: a shot or shown that
# cannot be written is reported and the run ends with status 2, and keys lost
# to the full key buffer are reported by the replay's line.
#
#   bash replay_failures.sh PATH_TO_kestravon
set -u

# set_up_window_test.
# shellcheck source=virtual_display.bash
source "$(dirname "$(realpath "$0")")/virtual_display.bash"
fail() {
  echo "FAIL: $*"
  exit 1
}
set_up_window_test "$@"
# Settings of its own: none saved by the player's runs count here.
export XDG_CONFIG_HOME=$work/config

full=$'kestravon: /dev/full: cannot write: No space left on device'
lost() { echo "kestravon: $work/replay.txt:$1: the key buffer is full, the key is lost"; }
# name, the replay, exit status, stderr. A replay's quit ends the run as
# closing the window does, without holding its last screen.
cases=(
  "shot" $'at 100 shot /dev/full\nat 400 quit' 2 "$full"
  "shown" $'at 100 shown /dev/full\nat 400 quit' 2 "$full"
  "lost keys" "$(for _ in $(seq 20); do echo "at 5 key a"; done; echo "at 100 quit")" 0
  "$(lost 16; lost 17; lost 18; echo "kestravon: $work/replay.txt: 2 more keys were lost to the full key buffer, the last at line 20")"
)
failed=0
for ((i = 0; i < ${#cases[@]}; i += 4)); do
  printf '%s\n' "${cases[i + 1]}" >"$work/replay.txt"
  timeout 60 "$binary" --mute --scale 1 --replay "$work/replay.txt" >/dev/null 2>"$work/err"
  status=$?
  if [ "$status" -ne "${cases[i + 2]}" ] || [ "$(cat "$work/err")" != "${cases[i + 3]}" ]; then
    echo "FAIL ${cases[i]}: status $status (not ${cases[i + 2]}), stderr:"
    cat "$work/err"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "PASS"
exit "$failed"
