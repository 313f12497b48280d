#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of the list workshop, measured in Debian's headless Chromium against the built site
served on 127.0.0.1 with gzip, as a web server sends it. It prints; it asserts nothing.

    bench/web/bench_atelier.py [SITE]     (default: build/web/site)

- transfer: every byte the server sends for the workshop (headers and gzip-compressed bodies)
  from the navigation until it is ready, and each file's share;
- time to ready: from the navigation to the moment the workshop says "Prêt." (the judge and
  its dictionary loaded, the buttons enabled), the median of 11 loads with nothing kept by the
  browser, unthrottled and with the CPU slowed four times (as DevTools slows it);
- opening the delivered list (some 580 entries: each word's suggestion and choices, the check
  and the table) and a word changed in it (its suggestion, the check of the whole list and the
  table brought up to date), as the teacher waits for them, unthrottled;
- the learner's page's reader of lists in links (listlink.js), gzip-compressed, beside the
  learner's page's own files.
"""

import functools
import http.server
import io
import os
import re
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser  # noqa: E402

top = os.path.join(os.path.dirname(__file__), "..", "..")
site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build", "web", "site")
why = browser.missing()
if why:
    print(f"no figures: {why}")
    sys.exit(0)
LOADS = 11


class Gzipped(http.server.SimpleHTTPRequestHandler):
    """Sends each file gzip-compressed, with its length, as a web server does."""

    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path) or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        body = browser.compressed_file(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Gzipped, directory=site))
threading.Thread(target=server.serve_forever, daemon=True).start()
url = f"http://127.0.0.1:{server.server_address[1]}/atelier.html"


def ready_load(driver):
    """One load with nothing kept: (milliseconds to ready, [(name, bytes on the wire)])."""
    driver.execute_cdp_cmd("Network.clearBrowserCache", {})
    driver.get(url)
    for _ in range(600):
        mark = driver.execute_script(
            "const m = performance.getEntriesByName('atelier-ready'); return m.length ? m[0].startTime : null")
        if mark is not None:
            break
        time.sleep(0.02)
    else:
        raise SystemExit("the workshop never got ready: " + driver.execute_script(
            "return document.getElementById('status').textContent"))
    files = driver.execute_script("""return [performance.getEntriesByType('navigation')[0],
        ...performance.getEntriesByType('resource')].map((e) => [e.name, e.transferSize]);""")
    return mark, [(name.rsplit("/", 1)[-1], size) for name, size in files]


driver = browser.chromium(1280, 900)
try:
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    _, files = ready_load(driver)
    print("workshop transfer to ready, gzip, headers included:")
    for name, size in sorted(files, key=lambda f: -f[1]):
        print(f"  {name:24} {size:9,d} B")
    print(f"  {'total':24} {sum(s for _, s in files):9,d} B ({len(files)} requests)")
    share = os.path.join(top, "share", "adjectifs.txt")
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    ready_load(driver)
    start = time.perf_counter()
    driver.find_element("id", "fileChooser").send_keys(os.path.abspath(share))
    while driver.execute_script("return document.getElementById('openNote').textContent") == "":
        time.sleep(0.005)
    opened = time.perf_counter() - start
    rows = driver.execute_script("return document.querySelectorAll('#rows tr:not(.line)').length")
    field = driver.find_element("css selector", "#rows tr:not(.line) .word input")
    field.clear()
    field.send_keys("grec")
    start = time.perf_counter()
    driver.execute_script("arguments[0].dispatchEvent(new Event('change'))", field)
    changed = time.perf_counter() - start
    print(f"opening the delivered list ({rows} entries) to its table: {opened * 1000:.0f} ms; "
          f"a word changed in it: {changed * 1000:.0f} ms")
    for rate in (1, 4):
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
        times = [ready_load(driver)[0] for _ in range(LOADS)]
        print(f"time to ready, CPU x{rate}: median {statistics.median(times):.0f} ms "
              f"(min {min(times):.0f}, max {max(times):.0f}, {LOADS} loads)")
finally:
    browser.quit(driver)
    server.shutdown()

with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
    kept = re.findall(r"'([^']+)'", re.search(r"const PAGE = \[(.*)\];", f.read()).group(1))
learner = [n for n in kept if n.endswith((".html", ".css", ".js", ".wasm"))]


def gz(name):
    return len(browser.compressed_file(os.path.join(site, name)))


print(f"learner's page: listlink.js (lists in links) {gz('listlink.js'):,d} B gzip "
      f"of {sum(gz(n) for n in learner):,d} B for its {len(learner)} own files")
