#!/usr/bin/env bash
# The font converter finds the characters the game's texts use in string and
# character literals (not in comments): one it cannot draw stops it with one
# line naming the character and the file; a source it can serve passes
# silently.
#
#   bash fontconv.sh PATH_TO_fontconv FONT_FOLDER
set -u
fontconv=${1:?usage: fontconv.sh PATH_TO_fontconv FONT_FOLDER}
fonts=${2:?usage: fontconv.sh PATH_TO_fontconv FONT_FOLDER}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# expected: "ok", or the font and the character of the one error line.
check() {
  local name=$1 expected=$2 source=$3
  printf '%s\n' "$source" >"$work/$name.cpp"
  "$fontconv" "$work/$name.cpp.out" "$fonts/Uni2-VGA8.psf.gz" "$fonts/Uni2-VGA16.psf.gz" "$work/$name.cpp" \
    2>"$work/err"
  local status=$? lines
  lines=$(wc -l <"$work/err")
  if [ "$expected" = ok ]; then
    [ "$status" = 0 ] && [ "$lines" = 0 ] && [ -s "$work/$name.cpp.out" ] && return
  else
    [ "$status" = 1 ] && [ "$lines" = 1 ] && [ ! -e "$work/$name.cpp.out" ] &&
      grep -q "$expected (used in $work/$name.cpp)\$" "$work/err" && return
  fi
  echo "FAIL: $name: expected $expected, got status $status and:"; cat "$work/err"
  failed=1
}

# Block elements are drawn, accents come from the fonts; comments, a digit
# separator and escaped quotes hide nothing.
check served ok '// don'"'"'t print "\x7f"
/* nor '"'"'\177'"'"' */
int n = 1'"'"'000;
const char* t = "caf\202 \"q\" \\ \xdb\xdc\xdf\260\261\262";'
check hex_escape 'Uni2-VGA16.psf.gz has no glyph for character 127' 'const char* t = "house \x7f";'
check octal_char 'Uni2-VGA16.psf.gz has no glyph for character 127' "char c = '\\177';"
check plain_byte 'Uni2-VGA8.psf.gz has no glyph for character 236' "const char* t = \"$(printf '\354')\";"
[ "$failed" = 0 ] && echo "PASS: the converter finds the texts' characters and names the one it cannot draw"
exit "$failed"
