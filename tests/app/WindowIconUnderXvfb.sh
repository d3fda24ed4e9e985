#!/bin/sh
# A real window under a virtual X server carries the game's name as its title and the 128-pixel icon made
# from the logo (the _NET_WM_ICON property the desktop's task bar shows). Exits 77 (skipped) without
# xvfb-run, xdotool or xprop.   Usage: WindowIconUnderXvfb.sh MIRELO WORK_DIR
set -u
mirelo=$1
work=$2

. "$(dirname "$0")/UnderXvfb.sh"
x_require_tools
if ! command -v xprop >/dev/null 2>&1; then
    echo "SKIP: xprop is not installed"
    exit 77
fi
if [ -z "${UNDER_XVFB:-}" ]; then
    rm -rf "$work"
    mkdir -p "$work/data"
    x_rerun 90 "$0" "$@"
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$mirelo" --window 450x800 --data-dir "$work/data" 2>"$work/stderr.txt" &
pid=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo$' | head -n 1)
[ -n "$W" ] || fail "no window titled Mirelo came up"
# The icon is set before the first frame; the first two numbers of the property are its width and height.
icon=$(xprop -id "$W" -notype 32c _NET_WM_ICON 2>&1 | head -c 200)
case "$icon" in
    *"_NET_WM_ICON = 128, 128,"*) ;;
    *) fail "no 128x128 window icon: $icon" ;;
esac
grep -q "No window icon" "$work/stderr.txt" && fail "the game said: $(grep 'No window icon' "$work/stderr.txt")"
kill -TERM $pid
wait $pid
echo "window under X: titled Mirelo, with the 128x128 icon"
