#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition's core against the native one: thousands of generated lists (real words
with every code, odd words, odd bytes, odd columns and line ends) and texts typed into the
number-of-questions box go through the native core (diffcore) and through the page's own
WebAssembly module and binding (diffcore.mjs, under node); both must give the same entries,
the same forms and the same messages: the entries byte for byte, and every text as the page
gets it, decoded from UTF-8 (a byte that is not UTF-8 becomes U+FFFD, as a browser decodes).

    differential.py DIFFCORE NODE SITE DELIVERED_LIST [LISTS]
"""

import os
import random
import subprocess
import sys
import tempfile

SKIP = 77
driver, node, site, delivered = sys.argv[1:5]
count = int(sys.argv[5]) if len(sys.argv) > 5 else 3000

if not os.access(node, os.X_OK):
    print(f"skipped: node is not installed ({node}); Debian's emscripten brings it")
    sys.exit(SKIP)
if not os.path.isfile(os.path.join(site, "flexalia-core.wasm")):
    print(f"skipped: the web edition is not built in {site} (scripts/build.sh web)")
    sys.exit(SKIP)

rng = random.Random(20261225)
with open(delivered, encoding="utf-8") as f:
    WORDS = [line[:20].strip() for line in f if line.strip() and not line.startswith("#")]
ODD = ["", " ", "\t", "é", "É", "œ", "ß", "\u0301", "\u00a0", "\U0001F600", "ﬁ", "a\u0300",
       "\x00", "\x1a", "#", "\u202e", "\u2067", "\"", "\\"]
BYTES = [b"\xff", b"\xc3", b"\xe2\x82", b"\xf0\x9f\x98", b"\xed\xa0\x80", b"\xc0\xaf"]
CODES = "--------RRRRLEEINN" + "xr-e0 "
ENDS = [b"\n", b"\n", b"\r\n", b"\r", b""]
BOX = ["5", "0", "-3", "  +11", "abc", "12 ", "", "99999999999999999999", "\t7", "+", "-",
       "１２", "0x10", "007", "-0", " ", "1e3", "2147483648", "-2147483649",
       "1\u202e2", "e\u2069s"]


def shown(line):
    """The line with each text (x and its bytes in hexadecimal) as a browser decodes it."""
    return " ".join("x" + bytes.fromhex(t[1:]).decode("utf-8", "replace").encode().hex()
                    if t.startswith("x") else t for t in line.split(" "))


def word():
    kind = rng.random()
    if kind < 0.6:
        w = rng.choice(WORDS)
        if rng.random() < 0.2:
            w = w.capitalize()
        return w.encode()
    if kind < 0.8:
        return "".join(rng.choice(ODD + list("abcdefghijklmnopqrstuvwxyzèêàç")) for _ in range(rng.randint(0, 24))).encode()
    parts = [rng.choice(WORDS).encode()[: rng.randint(0, 8)], rng.choice(BYTES), rng.choice(WORDS).encode()]
    return b"".join(parts)


def pad(w):
    """The word in its 20 columns: by characters mostly, by bytes or badly now and then."""
    how = rng.random()
    if how < 0.7:
        chars = len(w.decode("utf-8", errors="replace"))
        return w + b" " * max(0, 20 - chars)
    if how < 0.85:
        return w + b" " * max(0, 20 - len(w))
    return w + b" " * rng.randint(0, 22)


def line():
    kind = rng.random()
    if kind < 0.05:
        return b"# " + word()
    if kind < 0.08:
        return b""
    if kind < 0.12:
        return word()[:10]  # too short to reach the codes
    codes = bytes([ord(rng.choice(CODES))]) + rng.choice([b" ", b" ", b"\t", b"x"]) + bytes([ord(rng.choice(CODES))])
    tail = rng.choice([b"", b"", b"  remarque", b" " + word()])
    return pad(word()) + codes + tail


def list_file():
    lines = [line() for _ in range(rng.randint(0, 12))]
    content = (b"\xef\xbb\xbf" if rng.random() < 0.05 else b"") + b"".join(
        l + rng.choice(ENDS[:4]) for l in lines)
    if rng.random() < 0.05:
        content += b"\x1a" + line()
    if rng.random() < 0.1:
        content += line()  # no line end at the end
    return content


with tempfile.TemporaryDirectory(prefix="flexalia-diff-") as folder:
    paths, entries = [], 0
    for n in range(count):
        path = os.path.join(folder, f"{n}.txt")
        with open(path, "wb") as out:
            out.write(list_file())
        with open(path + ".q", "wb") as out:
            out.write("\n".join(rng.choice(BOX) for _ in range(rng.randint(0, 3))).encode())
        paths.append(path)
    native = subprocess.run([driver, *paths], capture_output=True, check=True).stdout.decode().splitlines()
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    web = subprocess.run([node, os.path.join(os.path.dirname(__file__), "diffcore.mjs"), site, *paths],
                         capture_output=True, check=True, env=env).stdout.decode().splitlines()
    entries = sum(1 for l in native if l.startswith("e "))
    for n, (a, b) in enumerate(zip(native, web)):
        if (a != b) if a.startswith("e ") else (shown(a) != shown(b)):
            print(f"line {n + 1} differs:\n  native: {a}\n  web:    {b}")
            sys.exit(1)
    if len(native) != len(web):
        print(f"the native core gave {len(native)} lines, the web core {len(web)}")
        sys.exit(1)
    failed = sum(1 for l in native if l.startswith("fail "))
    print(f"{count} lists, {entries} entries, {len(native)} lines: the same from both cores "
          f"({failed} lists refused)")
    if entries < 1000:
        print("too few entries were generated to count as a check")
        sys.exit(1)
