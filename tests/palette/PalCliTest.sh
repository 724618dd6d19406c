#!/bin/sh
# tamsorix-cli sample writes colour files that pal info and pal roundtrip accept unchanged.
set -eu
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" sample "$work/s" >/dev/null
info=$("$cli" pal info "$work/s/palette.dat" "$work/s/lookup.dat")
echo "$info" | grep -q "bytes 82690"
echo "$info" | grep -q "shade count word 32"
echo "$info" | grep -q "table numbers 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25"
mkdir "$work/out"
"$cli" pal roundtrip "$work/s/palette.dat" "$work/s/lookup.dat" "$work/out" >/dev/null
cmp "$work/s/palette.dat" "$work/out/palette.dat"
cmp "$work/s/lookup.dat" "$work/out/lookup.dat"
"$cli" pal export "$work/s/palette.dat" "$work/p.ppm"
[ "$(head -c 2 "$work/p.ppm")" = "P6" ]
[ "$(wc -c < "$work/p.ppm")" -eq $((15 + 128 * 128 * 3)) ]
printf 'short' > "$work/short.dat"
if "$cli" pal info "$work/short.dat" 2>"$work/err"; then exit 1; fi
grep -q "too short" "$work/err"
status=0
"$cli" pal frobnicate 2>/dev/null || status=$?
[ "$status" -eq 2 ]
