#!/usr/bin/env bash
# Makes sure the Debian packages that the build, the tests and the demo need are installed.
# As root it installs what is missing; otherwise it prints the exact command and fails.
set -euo pipefail

# doxygen: the reference of the public headers (cmake/Reference.cmake).
# libxkbcommon-dev: Qt's CMake package looks for it (and says so on every configure otherwise).
# qt6-wayland, weston: the programs are tested on Qt's wayland platform (tests/wayland);
# x11-apps: xwd, the quick screenshots those tests poll.
# fonts-symbola: the pictures of control characters (U+2409 and the like, which the list shows
# for a tab or a newline in an item); no other font of a stock system has them.
# qt6-translations-l10n: Qt's own translations, which standard captions are shown in on request.
# dpkg-dev, file: CPack finds the packages' dependencies (dpkg-shlibdeps); pkgconf: chslet.pc is tested.
# lintian: the packages are checked against Debian's policy; dpkg-repack: the package check saves
# installed chslet packages it replaces, to put them back (scripts/check-packages.sh).
packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libicu-dev  # the filter's Unicode case folding and accents (platform/rtl/TextFold.cpp)
    qt6-base-dev libgl-dev libxkbcommon-dev libxcb1-dev fonts-dejavu-core fonts-dejavu-extra
    fonts-symbola qt6-translations-l10n
    xvfb xdotool openbox x11-utils imagemagick dbus-daemon at-spi2-core libglib2.0-bin python3
    bash-completion doxygen qt6-wayland weston x11-apps
    dpkg-dev file pkgconf lintian dpkg-repack
    libpcre2-dev  # the filter's regular expressions (PCRE2 and its JIT)
    abigail-tools  # abidw, abidiff: the library's ABI against its baseline (scripts/abi-check.sh)
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
