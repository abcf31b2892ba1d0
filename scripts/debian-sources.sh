# Debian source packages through a private apt set-up, for the scripts that
# build libraries for another platform (sourced by windows-libs, web-libs).
#
# private_sources FOLDER: makes FOLDER/apt, a sources list derived at run time
#   from the machine's own apt sources (deb -> deb-src) with its own state
#   folder, so the system's apt configuration stays untouched; sets apt_options.
# fetch_source PACKAGE DEST TAG: unpacks the newest source version of PACKAGE
#   that the sources serve into DEST (a security update may list a version it
#   does not serve; then an older one is taken). TAG prefixes the messages.

private_sources() {
  local apt=$1/apt
  rm -rf "$apt/sources"
  mkdir -p "$apt/sources" "$apt/state/lists/partial" "$apt/cache/archives/partial"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/sources/main.list"
  fi
  local f
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/sources/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt/sources/$(basename "$f")"
  done
  apt_options=(-o "Dir::Etc::SourceList=$apt/sources/main.list" -o "Dir::Etc::SourceParts=$apt/sources"
               -o "Dir::State=$apt/state" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
               -o "APT::Sandbox::User=$(id -un)")
  touch "$apt/sources/main.list"
  # A source without source packages only warns; what matters is below.
  apt-get "${apt_options[@]}" update -qq || true
}

fetch_source() {
  local package=$1 dest=$2 tag=$3
  [ -d "$dest" ] && return
  local work
  work=$(dirname "$dest")/.fetch-$package
  rm -rf "$work" && mkdir -p "$work"
  local version
  for version in $(apt-cache "${apt_options[@]}" showsrc "$package" 2>/dev/null | sed -n 's/^Version: //p' | sort -ruV); do
    if (cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq "$package=$version" >/dev/null 2>&1); then
      (cd "$work" && dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
      mv "$work/unpacked" "$dest"
      rm -rf "$work"
      echo "$tag: $package $version"
      return
    fi
    rm -rf "${work:?}"/*
  done
  echo "$tag: no source of $package could be fetched" >&2
  exit 1
}
