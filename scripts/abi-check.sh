#!/usr/bin/env bash
# Compares the ABI of the shared library libchslet with its committed baseline, abi/<SONAME>.abi
# (docs/abi.md). Usage: scripts/abi-check.sh [--update] [BUILD_DIR]
# BUILD_DIR: a plain RelWithDebInfo build with the shared library (default: build/, made by
# scripts/build.sh); its library target is brought up to date first. The library and its public
# headers are installed into a scratch prefix, abidw writes the ABI of what those headers declare,
# and abidiff compares it with the baseline. Exit status: 0 the same ABI, or compatible additions
# only (noted in one line); 1 an incompatible change (abidiff's report follows); 2 a tool error or
# a build that cannot be compared. --update writes the baseline anew from the build instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
update=false
dir=
while [[ $# -gt 0 ]]; do
    case "$1" in
    --update) update=true ;;
    -*) echo "abi-check.sh: unknown option $1" >&2; exit 2 ;;
    *) [[ -z $dir ]] || { echo "abi-check.sh: one build folder only" >&2; exit 2; }
        dir=$1 ;;
    esac
    shift
done

if [[ -z $dir ]]; then
    dir=$("$root/scripts/build.sh" -- libchslet | tail -n 1)
else
    [[ -e $dir/CMakeCache.txt ]] || { echo "abi-check.sh: $dir is no build folder" >&2; exit 2; }
    dir=$(cd "$dir" && pwd)
    cmake --build "$dir" --target libchslet >&2
fi
command -v abidw >/dev/null || "$root/scripts/deps.sh" >&2

# The baseline comes from a plain optimised build with debug information (abidw reads DWARF);
# another build type or the sanitizers export other inline instantiations and would not compare.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$dir/CMakeCache.txt"; }
if [[ $(cache CMAKE_BUILD_TYPE) != RelWithDebInfo || $(cache BUILD_SHARED_LIBS) == OFF ||
    $(cache CHSL_SANITIZE) == ON ]]; then
    echo "abi-check.sh: $dir must be a plain RelWithDebInfo build of the shared library" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for component in Runtime Development; do
    cmake --install "$dir" --prefix "$work/prefix" --component $component >/dev/null
done
library=$(find "$work/prefix" -name 'libchslet.so.*.*' -type f | head -n 1)
[[ -n $library ]] || { echo "abi-check.sh: no libchslet.so installed from $dir" >&2; exit 2; }
soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
baseline=$root/abi/$soname.abi
suppressions=$root/abi/suppressions.abignore

# Only the types the public headers define count (the others become declaration-only), and only
# what the library exports. No source locations, build paths or numbered type ids, and the
# translation units named relative to the tree: the file does not depend on where it was built.
abidw --headers-dir "$work/prefix/include/chslet" --drop-private-types --exported-interfaces-only \
    --suppressions "$suppressions" --no-show-locs --no-comp-dir-path --no-corpus-path \
    --type-id-style hash --out-file "$work/abi.xml" "$library" ||
    { echo "abi-check.sh: abidw failed on $library" >&2; exit 2; }
sed "s|path='$root/|path='|" "$work/abi.xml" >"$work/$soname.abi"
# A function without its description is compared by its symbol's name alone, so a changed return
# type would pass unseen: every exported function, or one of its aliases, must have one.
undescribed=$(python3 - "$work/$soname.abi" <<'EOF'
import re, sys
text = open(sys.argv[1]).read()
described = set(re.findall(r"elf-symbol-id='([^']*)'", text))
symbols = re.findall(r"<elf-symbol name='([^']*)' type='func-type'([^>]*)>", text)
group = {name: {name} for name, _ in symbols}
for name, rest in symbols:
    alias = re.search(r"alias='([^']*)'", rest)
    if alias:
        names = [name, *alias.group(1).split(",")]
        joined = set().union(*(group.get(n, {n}) for n in names))
        for member in joined:
            group[member] = joined
print("\n".join(name for name, _ in symbols if not described & group[name]))
EOF
)
if [[ -n $undescribed ]]; then
    echo "abi-check.sh: abidw found no description of these exported functions:" >&2
    c++filt <<<"$undescribed" >&2
    exit 2
fi

if $update; then
    cp "$work/$soname.abi" "$baseline"
    echo "abi-check: wrote ${baseline#"$root"/} ($(wc -c <"$baseline") bytes)"
    exit 0
fi
[[ -e $baseline ]] || {
    echo "abi-check.sh: no baseline ${baseline#"$root"/}: write it with --update" >&2
    exit 2
}

status=0
abidiff --suppressions "$suppressions" "$baseline" "$work/$soname.abi" >"$work/report" \
    2>"$work/errors" || status=$?
# abidiff's status bits: 1 error, 2 usage error, 4 a change, 8 an incompatible change. It sets
# 8 for removed functions and variables only; a changed layout or signature of what stays is a
# change (4) whose summary counts it as Changed, and that breaks programs just as well. A file it
# cannot parse whole is only reported on its error output (status 0): an error too.
if ((status & 3)) || [[ -s $work/errors ]]; then
    cat "$work/report" "$work/errors" >&2
    echo "abi-check.sh: abidiff failed (status $status)" >&2
    exit 2
fi
if ((status == 0)); then
    echo "abi-check: $soname has the ABI of ${baseline#"$root"/}"
    exit 0
fi
# A change passes when the summaries count additions and nothing removed or changed; any other
# change (one the summaries do not count, say) is left to a person reading the report.
summaries=$(grep 'changes summary:' "$work/report" || true)
broken=$(grep -Eo '[1-9][0-9]* (Removed|Changed)' <<<"$summaries" || true)
added=$( (grep -Eo '[1-9][0-9]* Added [a-z ]+' <<<"$summaries" || true) | sed 's/ Added / /' |
    paste -sd, - | sed 's/,/, /g')
if ((status != 4)) || [[ -n $broken || -z $added ]]; then
    cat "$work/report"
    echo "abi-check: $soname is not compatible with ${baseline#"$root"/} (docs/abi.md)" >&2
    exit 1
fi
echo "abi-check: $soname compatible with ${baseline#"$root"/}: added $added"
