#!/usr/bin/env bash
# Runs a command on a private X display with a window manager, as a desktop user would:
#   tests/xvfb/with-xvfb.sh [--size WxH] -- command args...
# Starts Xvfb on a free display number and openbox on it, exports DISPLAY, runs the command,
# and stops both whatever happens. Exit status is the command's.
set -euo pipefail
size=1280x1024
if [[ ${1:-} == --size ]]; then size=$2; shift 2; fi
[[ ${1:-} == -- ]] && shift

# Seconds to wait for Xvfb and for openbox: they come up in a fraction of a second; the rest
# is room for a loaded machine.
wait_limit=60

# Runs "$@" every 10 ms until it succeeds (status 0) or gives up (status 2), for up to
# wait_limit seconds; fails unless it succeeded.
poll() {
    local deadline=$((SECONDS + wait_limit)) status
    while true; do
        status=0
        "$@" || status=$?
        ((status != 0)) || return 0
        ((status != 2 && SECONDS < deadline)) || return 1
        sleep 0.01
    done
}

# Xvfb picks a free display number itself and writes it to the pipe once it accepts
# connections, so parallel runs never collide. -noreset: by default the server resets when its
# last client leaves, and a client connecting meanwhile (openbox after the first xprop) fails.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
openbox_pid=
cleanup() {
    rm -f "$fifo"
    if [[ -n $openbox_pid ]]; then kill "$openbox_pid" 2>/dev/null || true; fi
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
read -r -t "$wait_limit" number <"$fifo" || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
rm -f "$fifo"
export DISPLAY=:$number
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
# openbox manages windows once it has published its work area; a window mapped before that
# would never be shown. An openbox that ended is not waited for.
wm_ready() {
    kill -0 "$openbox_pid" 2>/dev/null || return 2
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='
}
poll wm_ready || { echo "with-xvfb: the window manager did not start" >&2; exit 1; }
unset QT_QPA_PLATFORM
status=0
"$@" || status=$?
exit $status
