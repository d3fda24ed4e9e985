#!/bin/sh
# CheckManPage.sh PROGRAM PAGE: `man -l` renders the page, and every option `PROGRAM --help` lists is in it.
set -u
program="$1"
page="$2"
if ! command -v man >/dev/null 2>&1; then
  echo "man is not installed (scripts/install-deps.sh installs man-db): skipped"
  exit 77
fi
text="$(LC_ALL=C MANWIDTH=100 man -l "$page" 2>&1)" || { echo "man -l failed: $text"; exit 1; }
options="$("$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')"
[ -n "$options" ] || { echo "no options in $program --help"; exit 1; }
count=0
missing=""
for opt in $options; do
  count=$((count + 1))
  printf '%s\n' "$text" | grep -q -e "^ *$opt\\b" || missing="$missing $opt"
done
if [ -n "$missing" ]; then
  echo "man page lacks:$missing"
  printf '%s\n' "$text"
  exit 1
fi
echo "man page: $count options, all listed"
