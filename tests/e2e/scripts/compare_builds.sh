#!/usr/bin/env bash
# Runs the same input script with the same clock on two builds of kestravon
# and compares the trace, the screenshots and the WAV byte for byte.
#
#   compare_builds.sh SCRIPT KESTRAVON_A KESTRAVON_B
set -euo pipefail

script=$(realpath "${1:?usage: compare_builds.sh SCRIPT KESTRAVON_A KESTRAVON_B}")
first=$(realpath "${2:?}")
second=$(realpath "${3:?}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
  mkdir -p "$work/$1"
  (cd "$work/$1" && "$2" --headless --clock 09:41:27.53 --input "$script" --max-ms 600000 \
      --trace trace.jsonl --wav sound.wav --shot 2500:logo.png) || {
    echo "compare_builds: $2 ended with status $?" >&2
    return 1
  }
}
play a "$first"
play b "$second"

status=0
files=$(cd "$work/a" && ls)
[ "$files" = "$(cd "$work/b" && ls)" ] || { echo "DIFFERENT: the runs wrote different files"; status=1; }
for f in $files; do
  if cmp -s "$work/a/$f" "$work/b/$f"; then
    echo "same: $f ($(stat -c %s "$work/a/$f") bytes)"
  else
    echo "DIFFERENT: $f"
    status=1
  fi
done
[ "$status" = 0 ] && echo "PASS: $first and $second gave byte-identical output"
exit "$status"
