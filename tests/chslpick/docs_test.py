#!/usr/bin/env python3
"""chslpick's documentation against the program: every option that --help lists is described
in the man page and offered by the bash completion, and neither names an option that the
program does not have. The options that --help shows with a value ("--name=VALUE") are the
ones that the man page and the completion's list show with "=", and the completion knows each
of them as one whose next word is its value, not an option. With bash-completion installed,
the completion also runs for real.

    docs_test.py --binary PATH --man PATH --completion PATH
"""

import argparse
import os
import re
import shutil
import subprocess
import sys


OPTION = r"(?<![\w-])(--[a-z][a-z0-9-]*|-[0-9a-z])\b"


def help_text(binary):
    return subprocess.run([binary, "--help"], check=True, capture_output=True).stdout.decode()


def help_options(text):
    return set(re.findall(OPTION, text))


def help_value_options(text):
    """The options whose entry shows a value: "  -S, --name=VALUE", "  --name=VALUE" or, lined
    up under a short form's long one, "      --name=VALUE"."""
    found = set()
    entry = r"^  (?:(-[0-9a-z]), |    )?(--[a-z][a-z0-9-]*)="
    for short, name in re.findall(entry, text, re.M):
        found.update(o for o in (short, name) if o)
    return found


def man_entries(path):
    # Options are the .TP entries; roff writes a hyphen as \-.
    text = open(path, encoding="utf-8").read().replace("\\-", "-")
    return re.findall(r"^\.TP\n(.*)$", text, re.M)


def man_options(path):
    found = set()
    for entry in man_entries(path):
        found.update(re.findall(OPTION, entry))
    return found


def man_value_options(path):
    """The options that an entry shows with "=", as in ".BI --width= N"."""
    found = set()
    for entry in man_entries(path):
        found.update(re.findall(OPTION + "=", entry))
    return found


def completion_words(path):
    text = open(path, encoding="utf-8").read()
    return [w for w in re.search(r"options='([^']*)'", text).group(1).split() if w != "--"]


def completion_options(path):
    return {w.rstrip("=") for w in completion_words(path)}


def completion_value_words(path):
    """The options that the completion offers with "=", so that the value follows."""
    return {w.rstrip("=") for w in completion_words(path) if w.endswith("=")}


def completion_value_arms(path):
    """The options named in the arms of "case $prev in": those whose next word is a value."""
    text = open(path, encoding="utf-8").read()
    block = re.search(r"case \$prev in\n(.*?)\n\s*esac", text, re.S).group(1)
    found = set()
    for arm in block.split(";;"):
        if ")" in arm:
            found.update(re.findall(OPTION, arm[:arm.index(")")]))
    return found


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
    text = help_text(a.binary)
    documented = help_options(text)
    for name, found in (("man page", man_options(a.man)),
                        ("completion", completion_options(a.completion))):
        if documented - found:
            failures.append(f"{name} lacks {sorted(documented - found)}")
        if found - documented:
            failures.append(f"{name} names {sorted(found - documented)}, which --help does not")

    # The options that take a value, as --help shows them.
    valued = help_value_options(text)
    if not valued:
        failures.append("--help shows no option with a value (its layout is not understood)")
    for name, found in (("man page", man_value_options(a.man)),
                        ("completion's option list", completion_value_words(a.completion)),
                        ("completion's value options", completion_value_arms(a.completion))):
        if valued - found:
            failures.append(f"{name} does not show {sorted(valued - found)} with a value")
        if found - valued:
            failures.append(f"{name} shows {sorted(found - valued)} with a value, which "
                            "--help does not")

    if os.path.exists("/usr/share/bash-completion/bash_completion"):
        cases = [("chslpick --bu", ["--button=", "--buttons="]),
                 ("chslpick --buttons ", ["bottom", "none", "right"]),
                 ("chslpick --buttons=r", ["right"]),
                 ("chslpick --position d", ["default"]),
                 ("chslpick -- --so", [])]
        # A value may begin with "-": after an option that takes one, no option is offered;
        # after a switch, the next word is an option again.
        cases += [(f"chslpick {option} -", []) for option in sorted(valued)]
        cases += [(f"chslpick {option} --so", ["--sort"])
                  for option in sorted(documented - valued - {"--sort"})]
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
