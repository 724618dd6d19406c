#!/usr/bin/env bash
# Runs a program under a private Xvfb with the xcb platform of Qt:
#   under_xvfb.sh PROGRAM [ARGUMENTS...]
# and ends with the program's exit code.
set -euo pipefail
xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
# The server tells its display number on a pipe once it is ready.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
if ! read -r -t 10 display_number <&3; then
  echo "Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export ASAN_OPTIONS=detect_leaks=0
status=0
"$@" || status=$?
exit "$status"
