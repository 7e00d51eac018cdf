#!/usr/bin/env bash
# Makes the README's screenshots from the real program: builds it, starts chsldemo on a
# private X display with a window manager (Xvfb and openbox) on a small directory of files,
# chooses a car, collects two file names, and writes docs/screenshots/main-form.png,
# car-dialog.png and file-list.png, each cropped to its window with the window manager's frame.
# Usage: scripts/screenshots.sh [output directory]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots}
dir=$("$root/scripts/build.sh" | tail -n 1)
exec python3 "$root/tests/chsldemo/screenshots.py" "$dir/chsldemo/chsldemo" "$out"
