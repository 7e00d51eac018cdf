#!/usr/bin/env bash
# Installs the Debian packages of a folder (scripts/package.sh) into this machine with dpkg -i
# (through sudo unless root), then uses them as an adopter would: builds every folder of examples/ with CMake, and
# examples/host with pkg-config, against the installed files alone; runs examples/host and
# examples/qt-host --smoke on the offscreen platform, and `chslpick --version`.
# Usage: scripts/check-packages.sh DEBS
# It removes nothing: the packages stay installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
debs=$(realpath "${1:?usage: check-packages.sh DEBS}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
echo "== dpkg -i $debs/*.deb"
"${as_root[@]}" dpkg -i "$debs"/*.deb
for deb in "$debs"/*.deb; do
    dpkg-deb -f "$deb" Package Version Depends Recommends
done

export QT_QPA_PLATFORM=offscreen
for dir in "$root"/examples/*/; do
    name=$(basename "$dir")
    echo "== examples/$name against the installed package"
    cmake -S "$dir" -B "$work/$name" -G Ninja
    cmake --build "$work/$name"
done
"$work/host/chslet_host" --no-wait | grep -qx cancelled
"$work/qt-host/chslet_qt_host" --smoke | grep -qx cancelled

echo "== examples/host with pkg-config"
# shellcheck disable=SC2046 # pkg-config prints one flag per word
c++ -std=c++20 "$root/examples/host/main.cpp" $(pkg-config --cflags --libs chslet) \
    -o "$work/host_pkgconfig"
"$work/host_pkgconfig" --no-wait | grep -qx cancelled

echo "== chslpick --version"
chslpick --version
