#!/usr/bin/env bash
# Checks a manual page as man shows it: man reads it without a warning, its
# NAME line names the program, and for a program whose help lists commands,
# every line of each command's own --help is on the page.
#   check_man_page.sh PAGE PROGRAM
set -euo pipefail
page=$1
program=$2
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $page: $*" >&2
  exit 1
}

MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/warnings.txt" || fail "man cannot show it"
[ ! -s "$work/warnings.txt" ] || fail "man warns: $(cat "$work/warnings.txt")"
grep -qE "^ +$name - [^ ]" "$work/page.txt" || fail "no NAME line for $name"

# Lines with their runs of white space made one space, blank lines dropped.
squeeze() { sed -E 's/[[:space:]]+/ /g; s/^ //; s/ $//' | { grep -v '^$' || true; }; }
squeeze <"$work/page.txt" >"$work/page.lines"
"$program" --help >"$work/help.txt"
commands=$(sed -n '/^Commands:$/,/^$/s/^  \([a-z][a-z0-9-]*\) .*/\1/p' "$work/help.txt")
if grep -qx 'Commands:' "$work/help.txt"; then
  [ -n "$commands" ] || fail "$name --help lists no command under Commands:"
fi
for command in $commands; do
  "$program" "$command" --help | squeeze >"$work/usage.lines"
  [ -s "$work/usage.lines" ] || fail "$name $command --help prints nothing"
  missing=$(grep -vxFf "$work/page.lines" "$work/usage.lines" || true)
  [ -z "$missing" ] || fail "lines of '$name $command --help' that are not on the page: $missing"
done
echo "$page: ok ($(echo $commands | wc -w) commands)"
