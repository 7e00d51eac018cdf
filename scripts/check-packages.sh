#!/usr/bin/env bash
# Checks the Debian packages of a folder (scripts/package.sh) as a distribution and an adopter
# would. Usage: scripts/check-packages.sh DEBS
# - lintian, on the packages and the debug-symbol packages: an error or a warning fails the
#   check (what stays is overridden in the package, with its reason: packaging/*.lintian-overrides);
# - the fields: each package depends on another at most once;
# - installs them all with dpkg -i (through sudo unless root), as apt does: their triggers run
#   (ldconfig), and the files are where a host finds them with no search path of its own. Then,
#   against the installed files alone: builds every folder of examples/, tests/install/host and
#   tests/install/own-headers with CMake and runs each as tests/install/BuildHost.cmake says
#   (which must say it for every example);
#   examples/host and tests/install/own-headers with pkg-config, whose flags name no chslet
#   folder; runs `chslpick --version`; checks that each program and library is stripped and
#   that its debug information is installed under /usr/lib/debug/.build-id.
# Whatever way it ends, it then purges the packages and installs again any of them that was
# installed before (saved first with dpkg-repack): the machine is left as it was found. Only a
# SIGKILL leaves them installed. Package checks on one machine run one at a time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
debs=$(realpath "${1:?usage: check-packages.sh DEBS}")
shopt -s nullglob
files=("$debs"/*.deb "$debs"/*.ddeb)
[[ ${#files[@]} -gt 0 ]] || { echo "no packages in $debs" >&2; exit 1; }
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

echo "== lintian"
lintian --fail-on error,warning --display-info "${files[@]}"

echo "== the packages' fields"
names=()
for deb in "${files[@]}"; do
    dpkg-deb -f "$deb" Package Version Depends Recommends
    names+=("$(dpkg-deb -f "$deb" Package)")
    twice=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *\([^ (]*\).*/\1/' | sort | uniq -d)
    if [[ -n $twice ]]; then
        echo "$(basename "$deb") depends on $twice more than once" >&2
        exit 1
    fi
done

# One check at a time: another would install and purge the same packages under this one.
lock=/run/lock/chslet-check-packages
touch "$lock" 2>/dev/null || true
exec 9<"$lock"
flock -n 9 || { echo "waiting for another package check to end"; flock 9; }

installed() {
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

work=$(mktemp -d)
saved=$work/saved
mkdir "$saved"
# What is installed before is saved first; without dpkg-repack nothing is touched.
before=()
for name in "${names[@]}"; do
    if installed "$name"; then before+=("$name"); fi
done
if [[ ${#before[@]} -gt 0 ]]; then
    command -v dpkg-repack >/dev/null || {
        echo "installed: ${before[*]}; dpkg-repack, to put them back afterwards, is missing" >&2
        exit 1
    }
    echo "== saving what is installed: ${before[*]}"
    (cd "$saved" && "${as_root[@]}" dpkg-repack "${before[@]}")
fi

restore() {
    local status=$?
    set +e
    trap '' INT TERM HUP
    echo "== removing the packages"
    "${as_root[@]}" dpkg --purge "${names[@]}"
    if [[ ${#before[@]} -gt 0 ]]; then
        echo "== installing again what was installed before: ${before[*]}"
        "${as_root[@]}" dpkg -i "$saved"/*.deb || status=1
    fi
    for name in "${names[@]}"; do
        if [[ " ${before[*]} " != *" $name "* ]] && installed "$name"; then
            echo "still installed: $name" >&2
            status=1
        fi
    done
    rm -rf "$work"
    exit "$status"
}
trap restore EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

echo "== dpkg -i"
"${as_root[@]}" dpkg -i "${files[@]}"
for name in "${names[@]}"; do
    installed "$name" || { echo "not installed: $name" >&2; exit 1; }
done
cache=$(ldconfig -p)
[[ $cache == *"libchslet.so."* ]] || { echo "ldconfig's cache has no libchslet" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen
for dir in "$root"/examples/*/ "$root"/tests/install/host/ "$root"/tests/install/own-headers/; do
    rel=${dir#"$root"/}
    rel=${rel%/}
    name=${rel//\//-}
    echo "== $rel against the installed packages"
    cmake "-DHOST=$dir" "-DNAME=$name" -DPREFIX= "-DWORK=$work/$name" -DCXX=c++ \
        -P "$root/tests/install/BuildHost.cmake"
    if [[ $rel == examples/* ]] && ! grep -q "^set(run_$name " "$root/tests/install/BuildHost.cmake"; then
        echo "$rel: tests/install/BuildHost.cmake does not say how to run it" >&2
        exit 1
    fi
done

echo "== pkg-config"
cflags=$(pkg-config --cflags chslet)
if [[ $cflags == *chslet* ]]; then
    echo "pkg-config --cflags chslet names a folder of ours: $cflags" >&2
    exit 1
fi
# shellcheck disable=SC2046 # pkg-config prints one flag per word
c++ -std=c++20 "$root/examples/host/main.cpp" $(pkg-config --cflags --libs chslet) \
    -o "$work/host_pkgconfig"
[[ $("$work/host_pkgconfig" --no-wait) == cancelled ]]
own=$root/tests/install/own-headers
# shellcheck disable=SC2046
c++ -std=c++20 "-I$own/include" "$own/main.cpp" $(pkg-config --cflags --libs chslet) \
    -o "$work/own_headers_pkgconfig"
[[ $("$work/own_headers_pkgconfig") == *$'\n'"library: TForm" ]]

echo "== chslpick --version"
chslpick --version

echo "== stripped, with the debug information installed"
for name in "${names[@]}"; do
    while read -r path; do
        [[ -f $path && ! -L $path && $path != /usr/lib/debug/* ]] || continue
        kind=$(file -b "$path")
        [[ $kind == ELF* ]] || continue
        if [[ $kind == *"not stripped"* ]]; then
            echo "not stripped: $path" >&2
            exit 1
        fi
        id=$(readelf -n "$path" | sed -n 's/^ *Build ID: *//p')
        debug=/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
        sections=$(readelf -S "$debug" 2>/dev/null || true)
        if [[ $sections != *" .debug_info "* ]]; then
            echo "$path: no debug information in $debug" >&2
            exit 1
        fi
        echo "$path: $debug"
    done < <(dpkg-query -L "$name")
done
