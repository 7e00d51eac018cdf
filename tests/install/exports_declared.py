#!/usr/bin/env python3
"""Every symbol of ours that the shared library exports is declared by an installed header:
the class (or namespace-level function or variable) it belongs to, and the member itself, are
names those headers hold. Template instances of the C++ library are left to the ABI check.

    exports_declared.py --nm NM --library LIB --headers DIR
"""

import argparse
import pathlib
import re
import subprocess
import sys

PREFIXES = ("typeinfo for ", "typeinfo name for ", "vtable for ", "VTT for ",
            "guard variable for ", "non-virtual thunk to ", "virtual thunk to ",
            "construction vtable for ")
NAMESPACES = {"chsl", "rtl", "classes", "controls", "qt"}


def strip_templates(name):
    out, depth = [], 0
    for ch in name:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def declared_path(symbol):
    """The qualified name a header must declare: the symbol without its parameters, its local
    parts (a lambda, a static local) and its template arguments, as its :: components."""
    for prefix in PREFIXES:
        if symbol.startswith(prefix):
            symbol = symbol[len(prefix):]
    name = strip_templates(symbol).replace("[abi:cxx11]", "")
    if "(anonymous namespace)" in name:
        return None
    name = name.split("(", 1)[0]
    return [part.strip() for part in name.split("::") if part.strip()]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--nm", required=True)
    p.add_argument("--library", required=True)
    p.add_argument("--headers", required=True)
    a = p.parse_args()
    words = set()
    for header in pathlib.Path(a.headers).rglob("*.h"):
        words.update(re.findall(r"[A-Za-z_]\w*", header.read_text(encoding="utf-8")))
    out = subprocess.run([a.nm, "-DC", "--defined-only", a.library], check=True,
                         capture_output=True, text=True).stdout
    undeclared, checked = [], 0
    for line in out.splitlines():
        fields = line.split(" ", 2)
        if len(fields) < 3:
            continue
        symbol = fields[2]
        bare = symbol
        for prefix in PREFIXES:
            bare = bare[len(prefix):] if bare.startswith(prefix) else bare
        if not bare.startswith("chsl"):
            continue  # the C++ library's instances
        checked += 1
        path = declared_path(symbol)
        if path is None:
            undeclared.append(symbol)
            continue
        names = [part for part in path if part not in NAMESPACES]
        # A member's class and the member itself; operators and destructors by their class.
        wanted = [n for n in names[-2:] if not n.startswith(("operator", "~"))]
        if any(n not in words for n in wanted):
            undeclared.append(symbol)
    for symbol in undeclared:
        print(f"exported, but no installed header declares it: {symbol}")
    print(f"{checked} symbols of ours exported, {len(undeclared)} undeclared")
    return 1 if undeclared else 0


if __name__ == "__main__":
    sys.exit(main())
