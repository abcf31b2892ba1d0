#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, quietly and without
# ever waiting for a person: no debug output, no installer dialogs (Mono,
# Gecko), standard input closed (or the file WINE_INPUT names, for a
# console's typed lines). The prefix is made on first use.
#
#   wine.sh PREFIX PROGRAM.exe [ARGUMENT]...
set -euo pipefail
export WINEPREFIX=$(realpath -m "${1:?usage: wine.sh PREFIX PROGRAM.exe [ARGUMENT]...}")
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
# Tests run side by side: one makes the prefix while the others wait (Wine
# writes system.reg early, so a started prefix is not yet a made one).
mkdir -p "$WINEPREFIX"
exec 8>"$WINEPREFIX/.making"
flock 8
if [ ! -f "$WINEPREFIX/.made" ]; then
  # DISPLAY unset: the first start shows no window of its own.
  env -u DISPLAY wineboot --init </dev/null >/dev/null 2>&1
  wineserver --wait
  # The user's folders (Pictures, Desktop, ...) are links to the home folder:
  # made plain folders, what the programs write stays in the prefix.
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
  touch "$WINEPREFIX/.made"
fi
exec 8>&-
exec wine "$@" <"${WINE_INPUT:-/dev/null}"
