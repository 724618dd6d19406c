#!/usr/bin/env bash
# cmake --install of a build into a place of a test's own, leaving the
# build's install_manifest.txt (the list a user removes to uninstall) as
# it was:
#   install_aside.sh CMAKE BUILD_DIR PREFIX [DESTDIR]
# What cmake says goes to standard output; the exit code is cmake's.
set -euo pipefail
cmake=$1
build=$2
prefix=$3
manifest=$build/install_manifest.txt
saved=$(mktemp)
had_manifest=""
if [ -f "$manifest" ]; then
  cp -p "$manifest" "$saved"
  had_manifest=1
fi
restore() {
  if [ -n "$had_manifest" ]; then mv -f "$saved" "$manifest"; else rm -f "$manifest" "$saved"; fi
}
trap restore EXIT
DESTDIR=${4:-} "$cmake" --install "$build" --prefix "$prefix"
