#!/usr/bin/env python3
"""chslpick's documentation against the program: every option that --help lists is described
in the man page and offered by the bash completion, and neither names an option that the
program does not have. With bash-completion installed, the completion also runs for real.

    docs_test.py --binary PATH --man PATH --completion PATH
"""

import argparse
import os
import re
import shutil
import subprocess
import sys


def help_options(binary):
    text = subprocess.run([binary, "--help"], check=True, capture_output=True).stdout.decode()
    return set(re.findall(r"(?<![\w-])(--[a-z][a-z0-9-]*|-[0-9a-z])\b", text))


def man_options(path):
    # Options are the .TP entries; roff writes a hyphen as \-.
    text = open(path, encoding="utf-8").read().replace("\\-", "-")
    found = set()
    for entry in re.findall(r"^\.TP\n(.*)$", text, re.M):
        found.update(re.findall(r"(?<![\w-])(--[a-z][a-z0-9-]*|-[0-9a-z])\b", entry))
    return found


def completion_options(path):
    text = open(path, encoding="utf-8").read()
    words = re.search(r"options='([^']*)'", text).group(1).split()
    return {w.rstrip("=") for w in words if w != "--"}


def complete(path, line):
    """The words bash offers for LINE (the cursor at its end), through the real completion."""
    script = f"""
source /usr/share/bash-completion/bash_completion
source {path}
COMP_LINE={line!r}; COMP_POINT=${{#COMP_LINE}}
read -ra COMP_WORDS <<< "$COMP_LINE"
[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
COMP_CWORD=$(( ${{#COMP_WORDS[@]}} - 1 ))
_chslpick chslpick
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    out = subprocess.run(["bash", "-c", script], check=True, capture_output=True).stdout.decode()
    return sorted(w for w in out.split("\n") if w)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", required=True)
    p.add_argument("--man", required=True)
    p.add_argument("--completion", required=True)
    a = p.parse_args()

    failures = []
    documented = help_options(a.binary)
    for name, found in (("man page", man_options(a.man)),
                        ("completion", completion_options(a.completion))):
        if documented - found:
            failures.append(f"{name} lacks {sorted(documented - found)}")
        if found - documented:
            failures.append(f"{name} names {sorted(found - documented)}, which --help does not")

    if os.path.exists("/usr/share/bash-completion/bash_completion"):
        cases = [("chslpick --bu", ["--buttons="]),
                 ("chslpick --buttons ", ["bottom", "none", "right"]),
                 ("chslpick --buttons=r", ["right"]),
                 ("chslpick --position d", ["default"]),
                 ("chslpick -- --so", [])]
        for line, want in cases:
            got = complete(a.completion, line)
            if got != want:
                failures.append(f"completing {line!r}: {got}, expected {want}")
    elif shutil.which("dpkg-query"):
        print("bash-completion is not installed: the completion was checked as text only")

    for f in failures:
        print("FAIL:", f)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
