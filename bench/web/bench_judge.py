#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of the teacher's workshop's judge: its time per suggested word (every adjective of
the dictionary) and for a check of the delivered list, natively (the release build's
bench_suggest and bench_check) and in WebAssembly under node (bench_judge.mjs); the load of the
dictionary; and the workshop module's transfer, gzip-compressed as a web server sends it,
without and with the dictionary. It prints; it asserts nothing.

    bench/web/bench_judge.py [SITE [RELEASE_BUILD]]   (defaults: build/web/site, build/release)
"""

import gzip
import json
import os
import shutil
import subprocess
import sys

top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build", "web", "site")
release = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "build", "release")
delivered = os.path.join(top, "share", "adjectifs.txt")
node = shutil.which("node")
if node is None or not os.path.isfile(os.path.join(site, "atelier-core.wasm")):
    print(f"no figures: node or the web edition's build ({site}) is missing")
    sys.exit(0)


def gzipped(name):
    with open(os.path.join(site, name), "rb") as f:
        return len(gzip.compress(f.read(), compresslevel=6))


def native(program, pattern):
    """The median of a native benchmark's repetitions, as Google Benchmark reports it."""
    path = os.path.join(release, "bench", program)
    if not os.access(path, os.X_OK):
        return None
    done = subprocess.run([path, f"--benchmark_filter={pattern}", "--benchmark_format=json"],
                          capture_output=True, text=True, check=False, timeout=600)
    for run in json.loads(done.stdout or "{}").get("benchmarks", []):
        if run.get("aggregate_name") == "median":
            return run
    return None


wasm = json.loads(subprocess.run([node, os.path.join(os.path.dirname(__file__), "bench_judge.mjs"),
                                  site, delivered], capture_output=True, text=True, check=True,
                                 timeout=600).stdout)
suggest = native("bench_suggest", "BM_SuggestEveryAdjective")
check = native("bench_check", "BM_CheckDeliveredList")
load = native("bench_suggest", "BM_OpenDictionary")

module = ["atelier-core.wasm", "atelier-core.js", "judge.js"]
dictionary = ["fr.aff", "fr.dic"]
without = sum(gzipped(name) for name in module)
with_dictionary = without + sum(gzipped(name) for name in dictionary)

print("the workshop's judge                          native      WebAssembly (node)")
print(f"suggest, per word ({wasm['words']} adjectives)    "
      f"{suggest['per_word'] * 1e3 if suggest else float('nan'):8.4f} ms  {wasm['suggestMsPerWord']:8.4f} ms")
print(f"check of the delivered list ({wasm['entries']} entries)  "
      f"{check['real_time'] if check else float('nan'):8.2f} ms  {wasm['checkMs']:8.2f} ms")
print(f"format of the delivered list                        —      {wasm['formatMs']:8.2f} ms")
print(f"dictionary loaded                               "
      f"{load['real_time'] if load else float('nan'):6.0f} ms  {wasm['loadMs']:8.0f} ms (with the module compiled)")
print(f"slowest word in WebAssembly: {wasm['slowest']['word']} "
      f"({wasm['slowest']['ms']:.2f} ms)")
print("transfer, gzip level 6:")
for name in module + dictionary:
    print(f"  {name:24} {os.path.getsize(os.path.join(site, name)):9} bytes, {gzipped(name):9} gzipped")
print(f"  module without the dictionary {without:9} bytes gzipped")
print(f"  module with the dictionary    {with_dictionary:9} bytes gzipped")
