#!/usr/bin/env bash
# Builds the Debian packages into a folder. Usage: scripts/package.sh [OUT]   (default: build-pkg/debs)
# Configures its own build folder, build-pkg/, for /usr with the shared library and without
# the tests, with Debian's build flags (dpkg-buildflags, all hardening on), and prints the paths
# of the packages it made: the .deb packages and the .ddeb debug-symbol packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-pkg/debs}")
dir=$root/build-pkg
jobs=${JOBS:-$(nproc)}
"$root/scripts/deps.sh" >&2
# What a distribution's build of the package compiles with: the stack protector,
# _FORTIFY_SOURCE, read-only relocations bound at start (relro, bindnow), PIE.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_SHARED_LIBS=ON -DCHSL_TESTS=OFF -DCHSL_BENCH=OFF "-DCHSL_WERROR=${CHSL_WERROR:-ON}" \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" >&2
cmake --build "$dir" -j "$jobs" >&2
rm -rf "$out"
mkdir -p "$out"
(cd "$dir" && cpack -G DEB -B "$out/cpack" >&2)
mv "$out"/cpack/*.deb "$out"/cpack/*.ddeb "$out"/
rm -rf "$out/cpack"
ls "$out"/*.deb "$out"/*.ddeb
