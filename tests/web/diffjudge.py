#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The workshop's judge in WebAssembly against the native list tool: every adjective and
participle of the dictionary suggested, a list of them all checked, and each list named
checked and laid out, by the workshop's module under node (diffjudge.mjs) and by flexalia-list
in French, as the workshop shows them; every text must be the same, byte for byte.

    diffjudge.py NODE SITE FLEXALIA_LIST JUDGEWORDS LIST...

JUDGEWORDS (tests/web/judgewords.cpp) enumerates natively the words the judge takes as
adjectives, which must be those the module enumerates.
"""

import os
import subprocess
import sys
import tempfile

SKIP = 77
node, site, tool, judgewords, *lists = sys.argv[1:]
here = os.path.dirname(os.path.abspath(__file__))

for program in (tool, judgewords):
    if not os.access(program, os.X_OK):
        print(f"skipped: the native release build is not there ({program}; "
              "scripts/build.sh release)")
        sys.exit(SKIP)

# The tool in French, as the workshop speaks; its catalogue stands beside it in its build tree.
french = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANGUAGE"}
french.update(LC_ALL="fr_FR.UTF-8", LANG="fr_FR.UTF-8")


def native(arguments, stdin=None):
    """What the tool prints, and what it says on its standard error."""
    done = subprocess.run([tool, *arguments], env=french, stdin=stdin, capture_output=True,
                          timeout=300, check=False)
    if done.returncode not in (0, 1):
        sys.exit(f"flexalia-list {' '.join(arguments)} failed ({done.returncode}): "
                 f"{done.stderr.decode(errors='replace')}")
    return done.stdout, done.stderr


def same(what, wasm_path, expected):
    with open(wasm_path, "rb") as f:
        got = f.read()
    if got == expected:
        return True
    got_lines, expected_lines = got.splitlines(True), expected.splitlines(True)
    for i, (a, b) in enumerate(zip(got_lines, expected_lines)):
        if a != b:
            print(f"{what}: line {i + 1} differs\n  wasm:   {a!r}\n  native: {b!r}")
            break
    else:
        print(f"{what}: {len(got_lines)} lines in WebAssembly, {len(expected_lines)} natively")
    return False


with tempfile.TemporaryDirectory(prefix="flexalia-diffjudge-") as out:
    subprocess.run([node, os.path.join(here, "diffjudge.mjs"), site, out, *lists], check=True,
                   timeout=600)
    sound = True
    enumerated = subprocess.run([judgewords], capture_output=True, timeout=300, check=True).stdout
    sound &= same("the adjectives and participles enumerated", os.path.join(out, "enumerated.txt"),
                  enumerated)
    with open(os.path.join(out, "adjectives.txt"), "rb") as words:
        sound &= same("suggest of every adjective and participle", os.path.join(out, "adjectives.suggest"),
                      native(["suggest"], stdin=words)[0])
    named = [("every", os.path.join(out, "every.txt"))]
    named += [(f"list{i + 1}", path) for i, path in enumerate(lists)]
    for name, path in named:
        shown = os.path.basename(path)
        sound &= same(f"check {shown}", os.path.join(out, f"{name}.check"), native(["check", path])[0])
        laid_out, told = native(["format", path])
        sound &= same(f"format {shown}", os.path.join(out, f"{name}.format"), laid_out)
        sound &= same(f"format {shown}, its messages", os.path.join(out, f"{name}.fixes"), told)
    if not sound:
        sys.exit(1)
    with open(os.path.join(out, "adjectives.txt"), "rb") as words:
        count = sum(1 for _ in words)
words = len(enumerated.splitlines())
print(f"the same {words} adjectives and participles enumerated, the same suggest for {count} "
      f"words, and the same check and format of {len(lists) + 1} lists")
