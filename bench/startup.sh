#!/usr/bin/env bash
# Start-up to first frame of the real window under a private Xvfb, with the
# sample map (so the map window opens): the best and the median of 7 runs.
#   bench/startup.sh TAMSORIX TAMSORIX_CLI
set -euo pipefail
tamsorix=$(realpath "$1")
cli=$(realpath "$2")
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&3
export DISPLAY=":$display_number"
"$cli" sample "$work" >/dev/null
cd "$work"
times=()
for _ in $(seq 1 7); do
  start=$(date +%s%N)
  TAMSORIX_REPORT_FIRST_FRAME=1 "$tamsorix" >"$work/out.txt" 2>/dev/null &
  pid=$!
  until grep -q "first frame" "$work/out.txt" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "tamsorix ended before its first frame" >&2; exit 1; }
    sleep 0.002
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  times+=($(((end - start) / 1000000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "Start-up to first frame under Xvfb (map window, sample map): best ${sorted[0]} ms, median ${sorted[3]} ms (goal < 500 ms: $([ "${sorted[3]}" -lt 500 ] && echo met || echo NOT met))"
