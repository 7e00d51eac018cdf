#!/usr/bin/env bash
# Makes docs/screenshots/grip-before.png and grip-after.png from the real program: starts
# chsldemo on a private X display with a window manager (Xvfb and openbox) on a directory of
# 30 files, opens the sizeable file list with "Show selection", shoots it, drags its size grip
# to make it larger and shoots it again (each picture cropped to the window with its frame).
# Then it drags the grip far up and left and checks that the window stays at its built size.
# Usage: scripts/grip-screenshots.sh [path of chsldemo] [output directory]
#   (without a path it builds the project with scripts/build.sh first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# ---- on the X display (the script runs itself again under tests/xvfb/with-xvfb.sh)
if [[ ${1:-} == --on-display ]]; then
    demo=$2 files=$3 out=$4

    # The window's client area as "x y width height" in screen coordinates.
    geometry() {
        xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
            /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
    }
    # Saves the window with the window manager's frame around it.
    shoot() {
        local x y w h l r t b
        read -r x y w h < <(geometry "$1")
        read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        import -window root -crop "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))" +repage "$2"
    }
    # The window named exactly $1, once it is mapped.
    window() {
        for _ in $(seq 100); do
            id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
            [[ -n $id ]] && { echo "$id"; return; }
            sleep 0.1
        done
        echo "grip-screenshots: no window '$1'" >&2
        return 1
    }
    # Drags with the left button from screen point ($1, $2) by ($3, $4) in ten steps.
    drag() {
        xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.2
        for i in $(seq 10); do
            xdotool mousemove "$(($1 + $3 * i / 10))" "$(($2 + $4 * i / 10))" sleep 0.05
        done
        xdotool sleep 0.2 mouseup 1 sleep 0.5
    }

    # Waits for the window manager: a window shown before it runs is never mapped. (xprop's
    # answer while the atom does not exist yet, "no such atom on any window", is no answer.)
    until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; do sleep 0.05; done

    "$demo" "$files" &
    demo_pid=$!
    trap 'kill "$demo_pid" 2>/dev/null || true' EXIT
    main=$(window "TChooselet demo")
    sleep 0.5
    xdotool mousemove --window "$main" 52 172 click 1 # "Show selection"
    list=$(window "Select file")
    sleep 0.5

    read -r x y w0 h0 < <(geometry "$list")
    echo "built:   client ${w0}x${h0} at $x,$y"
    shoot "$list" "$out/grip-before.png"

    drag $((x + w0 - 4)) $((y + h0 - 4)) 120 90
    read -r x y w1 h1 < <(geometry "$list")
    echo "larger:  client ${w1}x${h1} after a drag of +120,+90"
    xdotool getwindowgeometry "$list"
    shoot "$list" "$out/grip-after.png"

    drag $((x + w1 - 4)) $((y + h1 - 4)) -260 -230
    read -r x y w2 h2 < <(geometry "$list")
    echo "smaller: client ${w2}x${h2} after a drag of -260,-230"
    xdotool getwindowgeometry "$list"

    status=0
    if ((w1 <= w0 || h1 <= h0)); then
        echo "grip-screenshots: the drag did not make the window larger" >&2
        status=1
    fi
    if ((w2 != w0 || h2 != h0)); then
        echo "grip-screenshots: the window did not stop at its built size" >&2
        status=1
    fi
    exit $status
fi

# ---- setting up
demo=${1:-}
out=${2:-$root/docs/screenshots}
if [[ -z $demo ]]; then
    dir=$("$root/scripts/build.sh" | tail -n 1)
    demo=$dir/chsldemo/chsldemo
fi
demo=$(realpath "$demo")
mkdir -p "$out"
out=$(realpath "$out")
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
for name in agenda budget contacts draft expenses holidays inventory invoice journal letter \
    minutes notes outline plan proposal quotes recipes report roster schedule summary tasks \
    timesheet todo travel update vendors wishlist workshop zones; do
    echo "$name" >"$files/$name.txt"
done
"$root/tests/xvfb/with-xvfb.sh" -- "$0" --on-display "$demo" "$files" "$out"
