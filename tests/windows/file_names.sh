#!/usr/bin/env bash
# File names under Wine: a headless run reads its input script and writes its
# trace, WAV and screenshot under names outside any ANSI code page, twice, so
# that the second run replaces the files of the first; and the null device.
#
#   file_names.sh kestravon.exe WINEPREFIX
set -uo pipefail
source "$(dirname "$0")/common.sh"

folder="$work/Zöve ✓ 星"
mkdir -p "$folder"
cat "$here/../e2e/scripts/start_up.txt" "$here/../e2e/scripts/exit.txt" >"$folder/script ✓.txt"
for run in first second; do
  "$kestravon_wine" --headless --input "$folder/script ✓.txt" --trace "$folder/trace ✓.jsonl" \
    --wav "$folder/sound ✓.wav" --shot "level_question:$folder/question ✓.png" --max-ms 600000
  status=$?
  [ "$status" = 0 ] || fail "$run run: exit status $status"
  for f in "trace ✓.jsonl" "sound ✓.wav" "question ✓.png"; do
    [ -s "$folder/$f" ] || fail "$run run: $f was not written"
  done
  leftovers=$(find "$folder" -name '*.part.*')
  [ -z "$leftovers" ] || fail "$run run: temporary files left: $leftovers"
done
# A device is written in place: no temporary file is made beside it.
(cd "$folder" && "$kestravon_wine" --headless --input "script ✓.txt" --trace NUL --wav nul --max-ms 600000)
status=$?
[ "$status" = 0 ] || fail "run into NUL: exit status $status"
leftovers=$(find "$folder" -iname 'nul*')
[ -z "$leftovers" ] || fail "run into NUL: files made: $leftovers"
echo "PASS: input, trace, WAV and screenshot under UTF-8 names, written again by a second run, NUL in place"
