# Sourced by the Windows test scripts, which take kestravon.exe and a Wine
# prefix as their last two arguments: sets here, exe, prefix, a work folder
# removed at exit, and kestravon_wine, one command that runs the .exe.
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
exe=$(realpath "${1:?usage: $(basename "$0") kestravon.exe WINEPREFIX}")
prefix=$(realpath -m "${2:?usage: $(basename "$0") kestravon.exe WINEPREFIX}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kestravon_wine=$work/kestravon-wine
printf '#!/usr/bin/env bash\nexec %q %q %q "$@"\n' "$here/wine.sh" "$prefix" "$exe" >"$kestravon_wine"
chmod +x "$kestravon_wine"
fail() { echo "FAIL: $*"; exit 1; }
