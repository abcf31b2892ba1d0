#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, quietly and without
# ever waiting for a person: no debug output, no installer dialogs (Mono,
# Gecko), standard input closed. The prefix is made on first use.
#
#   wine.sh PREFIX PROGRAM.exe [ARGUMENT]...
set -euo pipefail
export WINEPREFIX=$(realpath -m "${1:?usage: wine.sh PREFIX PROGRAM.exe [ARGUMENT]...}")
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # DISPLAY unset: the first start shows no window of its own.
  env -u DISPLAY wineboot --init </dev/null >/dev/null 2>&1
  wineserver --wait
  # The user's folders (Pictures, Desktop, ...) are links to the home folder:
  # made plain folders, what the programs write stays in the prefix.
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
fi
exec wine "$@" </dev/null
