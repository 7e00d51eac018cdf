#!/usr/bin/env bash
# Pictures of the chooser's three button layouts (docs/screenshots/layout-*.png) and of the
# filter line narrowing a long list (filter-line.png), of tab-separated items in columns
# (columns.png) and of a preview pane showing a command's coloured output (preview.png), taken
# from the real chslpick under Xvfb with openbox. Usage: scripts/chooser-screenshots.sh [chslpick]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pick=${1:-}
if [[ -z $pick ]]; then pick=$("$root/scripts/build.sh" | tail -n 1)/chslpick/chslpick; fi
out=$root/docs/screenshots
mkdir -p "$out"
export PICK=$pick OUT=$out ROOT=$root
export PREVIEW_CMD="grep -n --color=always -E 'Preview|\$' {}"
"$root/tests/xvfb/with-xvfb.sh" -- bash -c '
set -euo pipefail
cars="BMW Audi Mercedes Volvo Renault Chrysler Ferrari Lamborghini Porsche VW Peugoet Opel"
cars+=" Rolls-Royce Bentley Wiesmann TVR Audi-TT"
for layout in bottom right none; do
    extra=()
    [[ $layout == none ]] && extra=(--double-click-accepts)
    printf "%s\n" $cars | tr - " " | "$PICK" --caption="Layout $layout" --sort \
        --buttons=$layout "${extra[@]}" >/dev/null &
    pid=$!
    win=$(xdotool search --sync --onlyvisible --name "^Layout $layout\$" | head -n 1)
    sleep 0.5 # let the first paint land
    import -frame -window "$win" "$OUT/layout-$layout.png"
    kill "$pid"; wait "$pid" 2>/dev/null || true
done
# The filter line: every program of /usr/bin, narrowed by two words typed into it.
ls /usr/bin | "$PICK" --caption="Run a program" --title="$(ls /usr/bin | wc -l) programs" \
    --filter --sort --height=330 >/dev/null &
pid=$!
win=$(xdotool search --sync --onlyvisible --name "^Run a program\$" | head -n 1)
xdotool windowactivate --sync "$win"
xdotool type --delay 60 "py 3"
sleep 0.5
import -frame -window "$win" "$OUT/filter-line.png"
kill "$pid"; wait "$pid" 2>/dev/null || true
# Columns: fields at tabs under their titles, with a long field, a missing one, one beyond the
# titles, invalid UTF-8 and a control character among them.
printf "1\tREADME.md\t4 KiB\t2026-12-01\n2\tCMakeLists.txt\t12 KiB\t2026-11-30\n3\tplatform\t-\t2026-12-18\n4\ta very long file name that goes on and on.txt\t1 MiB\t2026-10-02\n5\tbad\xff\xfename\t7 B\t2026-09-09\n6\tcontrol\x01char\t0 B\t2026-01-01\n7\tmissing fields\n8\ttoo\tmany\tfields\there\n" |
    "$PICK" --caption="Files" --column=Id --column=Name --column=Size --column=Modified \
        --filter --sizeable --width=520 --height=300 >/dev/null &
pid=$!
win=$(xdotool search --sync --onlyvisible --name "^Files\$" | head -n 1)
sleep 0.5
import -frame -window "$win" "$OUT/columns.png"
kill "$pid"; wait "$pid" 2>/dev/null || true
# The preview pane: the sources of the chooser, each shown by grep with its matches coloured.
cd "$ROOT"
ls Chslet/*.cpp | "$PICK" --caption="Preview" --title="Sources" --filter \
    --preview="$PREVIEW_CMD" >/dev/null &
pid=$!
win=$(xdotool search --sync --onlyvisible --name "^Preview\$" | head -n 1)
xdotool windowactivate --sync "$win"
xdotool type --delay 60 "pre"
sleep 1
import -frame -window "$win" "$OUT/preview.png"
kill "$pid"; wait "$pid" 2>/dev/null || true
'
ls "$out"/layout-*.png "$out"/filter-line.png "$out"/columns.png "$out"/preview.png
