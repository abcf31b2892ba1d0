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

# Two names of one file, the Windows way: letters differing in case only (of
# a file not there yet, so only the names can tell), an absolute and a
# relative name in a folder with a non-ASCII name; the second
# output would overwrite the first or the input. Several outputs to NUL are
# allowed. Run once the same-file check by file identity is built.
if ! grep -q 'file_identity' "$here/../../src/host/platform/platform.h"; then
  echo "SKIP: same-file names on Windows (no platform::file_identity in this build yet)"
  exit 0
fi
# Through a file: a Wine server started here would hold a $(...) open.
WINEPREFIX=$prefix winepath -w "$folder" >"$work/folder_win" 2>/dev/null
folder_win=$(cat "$work/folder_win")
cp "$folder/script ✓.txt" "$folder/kopie.txt"
while IFS='|' read -r what expected_status kept arguments; do
  eval "set -- $arguments"
  (cd "$folder" && "$kestravon_wine" --headless --max-ms 600000 "$@" 2>"$work/err")
  status=$?
  [ "$status" = "$expected_status" ] || fail "$what: exit status $status, not $expected_status: $(cat "$work/err")"
  if [ "$expected_status" = 2 ]; then
    grep -q 'is the same file as' "$work/err" || fail "$what: the message was '$(cat "$work/err")'"
  fi
  case $kept in
    none) [ -z "$(find "$folder" -iname 'lauf*')" ] || fail "$what: files made: $(find "$folder" -iname 'lauf*')" ;;
    kopie.txt) cmp -s "$folder/kopie.txt" "$folder/script ✓.txt" || fail "$what: kopie.txt was overwritten" ;;
  esac
done <<CASES
names differing in case|2|none|--input kopie.txt --trace Lauf.jsonl --wav LAUF.JSONL
absolute and relative name|2|kopie.txt|--input "$folder_win\\kopie.txt" --trace kopie.txt
two outputs to NUL|0|-|--input kopie.txt --trace NUL --wav NUL
CASES
echo "PASS: names of one file by case and by an absolute path refused, two outputs to NUL allowed"
