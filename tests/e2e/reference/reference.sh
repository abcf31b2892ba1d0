#!/usr/bin/env bash
# The reference runs: each case is played headless with its fixed clock,
# script and options, and its trace, sound and pictures are held against the
# ones stored beside this script (CASE.trace.jsonl, CASE.sha256).
#
#   reference.sh check KESTRAVON [--keep DIR] [CASE...]
#       plays the cases (all without a CASE) and compares; on a difference
#       prints the first differing trace line and a diff excerpt, or the
#       files whose hashes moved, keeps the run's outputs in DIR/CASE and
#       exits 1
#   reference.sh update KESTRAVON
#       plays every case and rewrites the stored references, printing what
#       changed
#
# KESTRAVON may be any command that runs the program (a Wine or node wrapper).
set -euo pipefail

here=$(dirname "$(realpath "$0")")
scripts=$here/../scripts
cases=(tour flight keys)

usage() {
  echo "usage: reference.sh check KESTRAVON [--keep DIR] [CASE...] | reference.sh update KESTRAVON" >&2
  exit 2
}

# The start clock a recording names in its first line.
recording_clock() {
  sed -n '1s/^# kestravon .* recording, clock \(.*\)$/\1/p' "$1"
}

# Plays case $1 with the program $2 in the empty folder $3.
play_case() {
  local name=$1 program=$2 out=$3 clock input
  local options=(--trace trace.jsonl --wav sound.wav)
  case "$name" in
    tour)
      cat "$scripts/start_up.txt" "$scripts/tour.txt" >"$out/tour.txt"
      clock=09:41:27.53
      input=$out/tour.txt
      options+=(--max-ms 600000 --shot 2500:logo.png --shown 2500:logo-shown.png
        --shown level_question:question-shown.png)
      ;;
    flight | keys)
      input=$here/$name.rec
      clock=$(recording_clock "$input")
      [ -n "$clock" ] || { echo "reference: $input has no recording header" >&2; return 1; }
      ;;
    *)
      echo "reference: no case '$name' (cases: ${cases[*]})" >&2
      return 1
      ;;
  esac
  local status=0
  (cd "$out" && "$program" --headless --clock "$clock" --input "$input" "${options[@]}" \
    >stdout.txt 2>stderr.txt) || status=$?
  rm -f "$out/tour.txt"
  if [ "$status" != 0 ]; then
    echo "reference: case $name ended with status $status:" >&2
    head -n 5 "$out/stderr.txt" >&2
    return 1
  fi
}

# The hashes of everything a run wrote but its trace and messages, one
# sha256sum line each, sorted by file name.
hashes() {
  (cd "$1" && find . -maxdepth 1 -type f ! -name trace.jsonl ! -name stdout.txt ! -name stderr.txt \
    -printf '%f\n' | LC_ALL=C sort | xargs -r sha256sum)
}

# Compares the run in $2 with case $1's references; prints what differs.
compare_case() {
  local name=$1 out=$2 same=0
  local stored_trace=$here/$name.trace.jsonl stored_hashes=$here/$name.sha256
  if ! cmp -s "$stored_trace" "$out/trace.jsonl"; then
    same=1
    local line
    line=$(cmp "$stored_trace" "$out/trace.jsonl" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p' | head -n1)
    echo "$name: the trace differs from $(basename "$stored_trace")${line:+ from line $line}"
    [ -n "$line" ] && echo "  stored: $(sed -n "${line}p" "$stored_trace" | cut -c1-300)" &&
      echo "  run:    $(sed -n "${line}p" "$out/trace.jsonl" | cut -c1-300)"
    diff "$stored_trace" "$out/trace.jsonl" | head -n 12 | cut -c1-300 | sed 's/^/  /' || true
  fi
  local moved
  moved=$(diff <(cat "$stored_hashes" 2>/dev/null) <(hashes "$out") |
    sed -n 's/^[<>] [0-9a-f]*  //p' | LC_ALL=C sort -u || true)
  if [ -n "$moved" ]; then
    same=1
    echo "$name: these files differ from $(basename "$stored_hashes") (or are new or missing):"
    printf '  %s\n' $moved
  fi
  return "$same"
}

check() {
  local program=$1 keep="" status=0
  shift
  if [ "${1:-}" = --keep ]; then
    keep=${2:?usage}
    shift 2
  fi
  local selected=("$@")
  [ ${#selected[@]} -gt 0 ] || selected=("${cases[@]}")
  local work
  work=$(mktemp -d)
  for name in "${selected[@]}"; do
    mkdir -p "$work/$name"
    if ! play_case "$name" "$program" "$work/$name" || ! compare_case "$name" "$work/$name"; then
      status=1
      if [ -n "$keep" ]; then
        rm -rf "${keep:?}/$name" && mkdir -p "$keep" && cp -r "$work/$name" "$keep/$name"
        echo "$name: the run's outputs are kept in $keep/$name"
      fi
    else
      echo "same: $name (trace $(wc -l <"$work/$name/trace.jsonl") lines, $(hashes "$work/$name" | wc -l) files)"
    fi
  done
  rm -rf "$work"
  [ "$status" = 0 ] && echo "PASS: $program gives the stored references"
  return "$status"
}

update() {
  local program=$1 work changed=0
  work=$(mktemp -d)
  for name in "${cases[@]}"; do
    mkdir -p "$work/$name"
    play_case "$name" "$program" "$work/$name" || { rm -rf "$work"; exit 1; }
    if [ ! -e "$here/$name.trace.jsonl" ]; then
      changed=1
      echo "new: $name"
    elif compare_case "$name" "$work/$name" >"$work/$name.diff"; then
      echo "unchanged: $name"
    else
      changed=1
      cat "$work/$name.diff"
      local lines
      lines=$(diff "$here/$name.trace.jsonl" "$work/$name/trace.jsonl" | grep -c '^[<>]' || true)
      [ "$lines" = 0 ] || echo "$name: $lines trace lines differ (removed and added)"
    fi
    cp "$work/$name/trace.jsonl" "$here/$name.trace.jsonl"
    hashes "$work/$name" >"$here/$name.sha256"
  done
  rm -rf "$work"
  [ "$changed" = 0 ] && echo "The references are unchanged." ||
    echo "The references were rewritten; review them with: git diff --stat -- tests/e2e/reference"
}

command=${1:-}
[ $# -ge 2 ] || usage
program=$2
# A program named by a path is found again from inside the run's folder.
case "$program" in */*) program=$(realpath "$program") ;; esac
shift 2
case "$command" in
  check) check "$program" "$@" ;;
  update) [ $# = 0 ] || usage; update "$program" ;;
  *) usage ;;
esac
