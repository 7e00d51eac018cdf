#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize] [--tsan] [--fuzz]
#   [-- TARGET...]
# Build folders: build/ (plain), build-asan/ (ASan + UBSan), build-tsan/ (ThreadSanitizer: the
# threaded tests and what they run only), build-fuzz/ (clang, libFuzzer).
# Prints the build folder on its last line. Environment:
#   JOBS=N          parallel compile jobs (default: the number of processors)
#   CHSL_WERROR=OFF warnings stay warnings (the scripts make them errors by default)
# A folder configured before with the same options is not configured again: the build itself
# reruns CMake when a CMakeLists.txt changed. The Debian packages are checked when deps.sh is
# newer than the folder's last check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "build.sh: JOBS must be a positive number" >&2; exit 2; }
dir=$root/build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCHSL_WERROR=${CHSL_WERROR:-ON}")
targets=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --sanitize) dir=$root/build-asan; args+=(-DCHSL_SANITIZE=ON -DCHSL_BENCH=OFF) ;;
    --tsan) dir=$root/build-tsan; args+=(-DCHSL_TSAN=ON -DCHSL_BENCH=OFF)
        targets=(--target threaded_tests) ;;
    --fuzz) dir=$root/build-fuzz
        args+=(-DCHSL_FUZZ=ON -DCHSL_TESTS=OFF -DCHSL_BENCH=OFF
               -DCMAKE_CXX_COMPILER=clang++)
        targets=(--target fuzz_dfm) ;;
    --) shift; [[ $# -gt 0 ]] && targets=(--target "$@"); break ;;
    *) echo "build.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

mkdir -p "$dir"
deps_stamp=$dir/.deps-checked
if [[ ! -e $deps_stamp || $root/scripts/deps.sh -nt $deps_stamp ]]; then
    "$root/scripts/deps.sh" >&2
    touch "$deps_stamp"
fi
configured=$dir/.configure-args
if [[ ! -e $dir/CMakeCache.txt || "$(cat "$configured" 2>/dev/null)" != "${args[*]}" ]]; then
    cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >&2
    printf '%s' "${args[*]}" >"$configured"
fi
cmake --build "$dir" "${targets[@]}" -j "$jobs" -- -k 0 >&2
ln -sf "$dir/compile_commands.json" "$root/compile_commands.json" 2>/dev/null || true
echo "$dir"
