#!/usr/bin/env bash
# Builds what the demonstration program chsldemo needs (only what changed) and starts it on
# your display. Usage: scripts/run.sh [directory]   (the file list shows its files; /etc by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$root/scripts/build.sh" -- chsldemo | tail -n 1)
exec "$dir/chsldemo/chsldemo" "$@"
