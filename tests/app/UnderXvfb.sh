# Shared by the *UnderXvfb.sh tests, which source it: the skip without the tools, the run of the test script
# itself under a virtual X server, and the helpers of the part that drives the game ($pid its process).

# Exits 77 (skipped) without xvfb-run or xdotool.
x_require_tools() {
    if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
        echo "SKIP: xvfb-run or xdotool is not installed"
        exit 77
    fi
}

# Runs the script again under xvfb-run (UNDER_XVFB set), for at most SECONDS, keeping its output in
# $work/run.txt and printing it; exits with its status.   x_rerun SECONDS SCRIPT ARGS...
x_rerun() {
    seconds=$1
    shift
    UNDER_XVFB=1 timeout "$seconds" xvfb-run -a -s '-screen 0 1024x1024x24' sh "$@" >"$work/run.txt" 2>&1
    rc=$?
    cat "$work/run.txt"
    exit $rc
}

# The start of a test whose work needs nothing prepared: skip without the tools; outside the X server, a
# fresh $work with the named sub-folders, then the script again under xvfb-run (x_rerun); inside, it returns.
#   x_begin SECONDS "SUB-FOLDERS" "$0" "$@"
x_begin() {
    x_require_tools
    [ -n "${UNDER_XVFB:-}" ] && return 0
    seconds=$1
    subs=$2
    shift 2
    rm -rf "$work"
    mkdir -p "$work"
    for sub in $subs; do mkdir -p "$work/$sub"; done
    x_rerun "$seconds" "$@"
}

fail() {
    echo "FAIL: $*"
    kill -TERM $pid 2>/dev/null
    wait $pid 2>/dev/null
    exit 1
}

# Polls (tenths of a second, at most TENTHS) until FILE holds a line matching PATTERN; fails when the game
# ended first.   await_in FILE PATTERN TENTHS
await_in() {
    tries=0
    until grep -q "$2" "$1" 2>/dev/null; do
        tries=$((tries + 1))
        [ $tries -gt "$3" ] && return 1
        kill -0 $pid 2>/dev/null || return 1
        sleep 0.1
    done
}
