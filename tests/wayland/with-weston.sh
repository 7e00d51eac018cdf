#!/usr/bin/env bash
# Runs a command beside a private Wayland compositor whose screen is a window on the current X
# display (run it inside tests/xvfb/with-xvfb.sh):
#   tests/wayland/with-weston.sh [--size WxH] -- command args...
# weston's X11 backend takes its keyboard and pointer from that window, so X input (xdotool)
# reaches Wayland clients as a user's input would; a headless compositor has no seat at all.
# The command gets WAYLAND_DISPLAY, a private XDG_RUNTIME_DIR, QT_QPA_PLATFORM=wayland, and
# WESTON_WINDOW, the X window that shows weston's screen (for clicks and screenshots).
# Its background is plain magenta and it has no panel, so a client's window is all that is
# not magenta. Exit status is the command's; weston and its directory go whatever happens.
set -euo pipefail
size=800x600
if [[ ${1:-} == --size ]]; then size=$2; shift 2; fi
[[ ${1:-} == -- ]] && shift
[[ -n ${DISPLAY:-} ]] || { echo "with-weston: needs an X display (DISPLAY)" >&2; exit 1; }

wait_limit=60 # seconds for weston to come up: a fraction of one, the rest for a loaded machine

runtime=$(mktemp -d "${TMPDIR:-/tmp}/with-weston.XXXXXX")
chmod 700 "$runtime"
weston_pid=
cleanup() {
    if [[ -n $weston_pid ]]; then kill "$weston_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

cat >"$runtime/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
background-color=0xffff00ff
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
EOF

socket=wayland-test
XDG_RUNTIME_DIR=$runtime weston --config="$runtime/weston.ini" --backend=x11-backend.so \
    --use-pixman --width="${size%x*}" --height="${size#*x}" --socket=$socket \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!

# Ready once its socket exists and its screen's window is mapped (found by its class).
window=
deadline=$((SECONDS + wait_limit))
while true; do
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "with-weston: weston did not start:" >&2
        tail -n 20 "$runtime/weston.log" >&2
        exit 1
    fi
    if [[ -S $runtime/$socket ]]; then
        window=$(xdotool search --onlyvisible --classname '^weston-' 2>/dev/null | head -n 1 || true)
        [[ -n $window ]] && break
    fi
    ((SECONDS < deadline)) || { echo "with-weston: weston did not start in time" >&2; exit 1; }
    sleep 0.02
done

# weston follows the pointer only once it has entered its window: a window mapped under the
# pointer ignores it until it leaves and comes back. So the pointer goes out and in once.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH + 2)) $((Y + HEIGHT + 2))
xdotool mousemove --window "$window" 1 1

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export WESTON_WINDOW=$window
status=0
"$@" || status=$?
exit $status
