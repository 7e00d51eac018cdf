#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize] [--fuzz]
# Build folders: build/ (plain), build-asan/ (sanitizers), build-fuzz/ (clang, libFuzzer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=()
for a in "$@"; do
    case "$a" in
    --sanitize) dir=$root/build-asan; args+=(-DCHSL_SANITIZE=ON -DCHSL_BENCH=OFF) ;;
    --fuzz) dir=$root/build-fuzz
        args+=(-DCHSL_FUZZ=ON -DCHSL_TESTS=OFF -DCHSL_BENCH=OFF
               -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)
        targets=(--target fuzz_dfm) ;;
    *) echo "build.sh: unknown option $a" >&2; exit 2 ;;
    esac
done
"$root/scripts/deps.sh" >&2
cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >&2
cmake --build "$dir" "${targets[@]}" -- -k 0 >&2
ln -sf "$dir/compile_commands.json" "$root/compile_commands.json" 2>/dev/null || true
echo "$dir"
