#!/usr/bin/env bash
# Builds everything and starts the demonstration program chsldemo on your display.
# Usage: scripts/run.sh [directory]   (the directory whose files the file list shows; /etc by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" | tail -n 1)
if [[ ! -x "$dir/chsldemo/chsldemo" ]]; then
    echo "chsldemo is not built yet: everything else was built in $dir."
    exit 0
fi
exec "$dir/chsldemo/chsldemo" "$@"
