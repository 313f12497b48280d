#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of the web edition, measured in Debian's headless Chromium against a class folder
(the built page and the delivered files) served on 127.0.0.1. It prints; it asserts nothing.

    bench/web/bench_page.py [SITE [SHARE]]     (defaults: build/web/site, share)

- transfer size: every file of the first visit, gzip-compressed as a web server sends it;
- time from navigation to the first question shown: the page is loaded, its action button
  pressed the moment it is enabled, and the time taken when "Question 1 / 20" and the word
  stand in the window; the median of 21 loads, with nothing kept by the browser (a first
  visit) and with the page's service worker (a later visit);
- time per question: drawing a question, filling in the answer and having it judged, with the
  window's layout brought up to date, over some hundreds of questions.
"""

import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser  # noqa: E402

top = os.path.join(os.path.dirname(__file__), "..", "..")
site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build", "web", "site")
share = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "share")
why = browser.missing()
if why:
    print(f"no figures: {why}")
    sys.exit(0)

PAGE = ["index.html", "style.css", "app.js", "view.js", "menus.js", "dialogs.js", "files.js", "focus.js",
        "core.js", "flexalia-core.js", "flexalia-core.wasm"]
CLASS = ["adjectifs.txt"]
LATER = ["sw.js", "manifest.webmanifest", "icon.svg", "help1.txt", "help2.txt"]


def gz(path):
    with open(path, "rb") as f:
        data = f.read()
    return len(data), len(gzip.compress(data, compresslevel=6))


files = {}
for name in PAGE + LATER[:3]:
    files[name] = os.path.join(site, name)
for name in CLASS + LATER[3:]:
    files[name] = os.path.join(share, name)
print("Transfer size, gzip level 6 (bytes: as stored -> compressed):")
for group, names in (("page and WebAssembly", PAGE), ("the class's list", CLASS),
                     ("service worker, manifest, icon, help (not needed for the first question)", LATER)):
    total_raw = total_gz = 0
    for name in names:
        raw, packed = gz(files[name])
        total_raw += raw
        total_gz += packed
        print(f"  {name:22} {raw:8} -> {packed:7}")
    print(f"  = {group}: {total_raw} -> {total_gz} ({total_gz / 1024:.1f} KiB)")

# Pressed as soon as it is enabled; the time is taken once the first question is shown.
PROBE = """
(() => {
  const watch = new MutationObserver(() => {
    const button = document.getElementById('btQuestion');
    const label = document.getElementById('laQuestion');
    const word = document.getElementById('edAdjMS');
    if (!button || !label) return;
    if (!window.flexaliaPressed && !button.disabled) {
      window.flexaliaPressed = true;
      button.click();
    }
    if (label.textContent.startsWith('Question 1 /') && word.value && !window.flexaliaShown) {
      window.flexaliaShown = performance.now();
      watch.disconnect();
    }
  });
  watch.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
})();
"""

folder = browser.ClassFolder(site, {n: open(os.path.join(share, n), "rb").read() for n in CLASS + LATER[3:]})
driver = browser.chromium(1000, 800)
try:
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    driver.execute_cdp_cmd("Network.enable", {})
    from selenium.webdriver.support.ui import WebDriverWait

    def first_question():
        driver.get(folder.url)
        return WebDriverWait(driver, 20).until(lambda d: d.execute_script("return window.flexaliaShown"))

    def series(label):
        times = [first_question() for _ in range(21)]
        print(f"  {label}: median {statistics.median(times):.1f} ms "
              f"(fastest {min(times):.1f}, slowest {max(times):.1f})")

    print("Navigation to the first question shown, 21 loads from 127.0.0.1:")
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    series("first visit (no cache, no service worker)")
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
    first_question()
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
    series("later visit (through the service worker)")

    per_question = driver.execute_script("""
        const $ = (id) => document.getElementById(id);
        const times = [];
        for (let exercise = 0; exercise < 20; exercise++) {
          $('mExerciseNew').click();
          for (let n = 0; n < 19; n++) {
            const start = performance.now();
            $('btQuestion').click();                       // the question
            for (const id of ['edAdjFS', 'edAdjMP', 'edAdjFP']) $(id).value = 'x';
            $('btQuestion').click();                       // its evaluation
            void document.body.offsetHeight;               // the layout brought up to date
            times.push(performance.now() - start);
          }
        }
        times.sort((a, b) => a - b);
        return [times.length, times[times.length >> 1], times.reduce((a, b) => a + b) / times.length,
                times[Math.floor(times.length * 0.95)]];""")
    n, median, mean, p95 = per_question
    print(f"Time per question (drawn, answered, judged, laid out), {n} questions: "
          f"median {median:.3f} ms, mean {mean:.3f} ms, 95th percentile {p95:.3f} ms")
    print("(performance.now() is coarsened by the browser to 0.1 ms or so; the mean is the figure to read)")
finally:
    browser.quit(driver)
    folder.close()
