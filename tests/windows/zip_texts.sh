#!/usr/bin/env bash
# The texts of the unpacked zip as Notepad shows them: README.txt and
# headless.txt with CRLF line ends throughout, README.txt saying where the
# settings live, how to uninstall and what SmartScreen may ask, and
# headless.txt the guide that --help names, word for word.
#
#   zip_texts.sh UNPACKED_FOLDER
set -uo pipefail
here=$(dirname "$(realpath "$0")")
folder=${1:?usage: zip_texts.sh UNPACKED_FOLDER}
fail() { echo "FAIL: $*"; exit 1; }

for f in kestravon.exe kestravon-cli.exe README.txt headless.txt; do
  [ -s "$folder/$f" ] || fail "the zip lacks $f"
done
for f in README.txt headless.txt; do
  lf=$(grep -c $'[^\r]$\|^$' "$folder/$f")
  [ "$lf" = 0 ] || fail "$f has $lf lines without CRLF"
done
readme=$(tr -d '\r' <"$folder/README.txt")
for words in 'AppData\\Roaming\\KESTRAVON\\settings.conf' 'Uninstalling' 'SmartScreen' 'kestravon-cli.exe' \
  'headless.txt'; do
  grep -q "$words" <<<"$readme" || fail "README.txt does not mention $words"
done
tr -d '\r' <"$folder/headless.txt" | cmp -s - "$here/../../docs/headless.md" ||
  fail "headless.txt is not docs/headless.md"
echo "PASS: README.txt and headless.txt in CRLF; README.txt names the settings, uninstalling, SmartScreen"
