#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures of the web edition, measured in Debian's headless Chromium against a class folder
(the built page and the delivered files) served on 127.0.0.1, each beside its floor measured
in the same run. It prints; it asserts nothing.

    bench/web/bench_page.py [SITE [SHARE]]     (defaults: build/web/site, share)

- first visit on the wire: every byte the server sends (headers and gzip-compressed bodies, as
  a web server sends them) from the navigation until the service worker has kept the files,
  against the page's own files (its HTML, CSS, modules and WebAssembly) compressed the same;
- navigation to the first question shown: the action button pressed the moment it is enabled,
  the time taken in the first animation frame after "Question 1 / N" and the word stand in
  the window (before that frame's style, layout and paint); the median of 21
  loads with nothing kept by the browser (cold) and with the page's service worker and the
  browser's cache (warm), each load from a blank page of the folder; the floor is a page that
  fetches the list and shows its first word, and beside it stands the window alone: the
  page's own HTML and CSS with the floor's script;
- time per question: drawing a question, filling in the answer and having it judged, over some
  hundreds of questions, measured twice: the main thread's time up to the frame that paints
  it (its tasks, frame included: script, style, layout, paint; Chromium's own count), and the
  time with the window's layout brought up to date (a forced layout; no frame is painted).
  The floor is a page that only sets three fields, measured the same two ways; beside it stands
  what one move of the focus between the action button and an answer field costs in the window
  (each question makes one, and the page tells the core of each).

The server sends each file compressed once, as a web server serving compressed copies does.
"""

import io
import os
import re
import statistics
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser  # noqa: E402

top = os.path.join(os.path.dirname(__file__), "..", "..")
site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build", "web", "site")
share = sys.argv[2] if len(sys.argv) > 2 else os.path.join(top, "share")
why = browser.missing()
if why:
    print(f"no figures: {why}")
    sys.exit(0)

CLASS = ["adjectifs.txt", "help1.txt"]
# The files the service worker keeps, as the build wrote them into it.
with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
    KEPT = re.findall(r"'([^']+)'", re.search(r"const PAGE = \[(.*)\];", f.read()).group(1))
OWN = [name for name in KEPT if name.endswith((".html", ".css", ".js", ".wasm"))]

# The floors: a page that fetches the list and shows its first word, and one that only sets
# three fields.
FLOORS = {
    "floor-list.html": b"""<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8">
<title>floor</title><script type="module" src="floor-list.js"></script></head>
<body><input id="word"></body></html>""",
    "floor-list.js": b"""const response = await fetch('adjectifs.txt');
const text = new TextDecoder().decode(await response.arrayBuffer());
document.getElementById('word').value = text.slice(0, text.indexOf(' '));
requestAnimationFrame(() => { window.flexaliaShown = performance.now(); });""",
    "floor-blank.html": b"""<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8"><title>blank</title></head></html>""",
    "floor-fields.html": b"""<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8">
<title>floor</title></head><body><input id="a"><input id="b"><input id="c"></body></html>""",
}
# What the window alone costs: the page's own HTML and CSS, nothing preloaded, with the floor's
# script putting the list's first word into the masculine singular.
with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
    window_only, scripts = re.subn(r'<script type="module" src="app.js"></script>',
                                   '<script type="module" src="floor-window.js"></script>', f.read())
assert scripts == 1, "index.html no longer loads app.js as this benchmark expects"
FLOORS["floor-window.html"] = re.sub(r'<link rel="(?:module)?preload"[^>]*>\n', "", window_only).encode()
FLOORS["floor-window.js"] = FLOORS["floor-list.js"].replace(b"'word'", b"'edAdjMS'")


class Counting(browser.Quiet):
    """Sends each file gzip-compressed when the browser accepts it, as a web server does, and
    counts every byte it writes."""

    lock = threading.Lock()
    sent = {}  # path -> [requests, bytes]

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path) and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = browser.compressed_file(path)
            stamp = self.date_time_string(int(os.stat(path).st_mtime))
            if self.headers.get("If-Modified-Since") == stamp:
                self.send_response(304)
                self.end_headers()
                return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Last-Modified", stamp)
            self.end_headers()
            return io.BytesIO(body)
        return super().send_head()

    def setup(self):
        super().setup()
        path = lambda: self.path.split("?")[0]  # noqa: E731

        class Counter:
            def __init__(self, out):
                self.out = out

            def write(self, data):
                with Counting.lock:
                    entry = Counting.sent.setdefault(path(), [0, 0])
                    entry[1] += len(data)
                return self.out.write(data)

            def __getattr__(self, name):
                return getattr(self.out, name)

        self.wfile = Counter(self.wfile)

    def handle_one_request(self):
        super().handle_one_request()
        if getattr(self, "command", None):
            with Counting.lock:
                Counting.sent.setdefault(self.path.split("?")[0], [0, 0])[0] += 1


class Folder(browser.ClassFolder):
    handler = Counting


files = {name: open(os.path.join(share, name), "rb").read() for name in CLASS}
files.update(FLOORS)
folder = Folder(site, files)
own = sum(len(browser.compressed_file(os.path.join(site, name))) for name in OWN)

# Pressed as soon as it is enabled; the time is taken once the first question is shown.
PROBE = """
(() => {
  if (!location.pathname.endsWith('/')) return;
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
      watch.disconnect();
      requestAnimationFrame(() => { window.flexaliaShown = performance.now(); });
    }
  });
  watch.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
})();
"""

from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402


def first_visit():
    """The bytes of one first visit, in a browser of its own, by file."""
    driver = browser.chromium(1000, 800)
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
        Counting.sent.clear()
        driver.get(folder.url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script("return window.flexaliaShown"))
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(
            "return navigator.serviceWorker.controller !== null"))
        # Whatever the worker still had to do (the list handed to it) is done by now.
        driver.execute_async_script("""const done = arguments[0];
            caches.keys().then(async (keys) => {
              for (let i = 0; i < 50; i++) {
                const cache = await caches.open(keys[0]);
                if (await cache.match('adjectifs.txt')) break;
                await new Promise((r) => setTimeout(r, 100));
              }
              done();
            });""")
        with Counting.lock:
            return dict(Counting.sent)
    finally:
        browser.quit(driver)


print("First visit on the wire (gzip level 6, headers included), by file: requests, bytes")
sent = first_visit()
for path, (requests, count) in sorted(sent.items()):
    print(f"  {path:26} {requests:3} {count:8}")
total = sum(count for _, count in sent.values())
print(f"  = first visit: {total} bytes ({total / 1024:.1f} KiB); the page's own files "
      f"({', '.join(OWN)}) compressed: {own} bytes ({own / 1024:.1f} KiB); ratio {total / own:.2f}")

driver = browser.chromium(1000, 800)
try:
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    driver.execute_cdp_cmd("Network.enable", {})

    def shown(url):
        driver.get(url)
        return WebDriverWait(driver, 20).until(lambda d: d.execute_script("return window.flexaliaShown"))

    def series(label):
        """21 loads of each, taken in turn, each from the same blank page of the folder: none
        pays for the page before it, and the machine's moods weigh on each alike."""
        urls = [folder.url, folder.url + "floor-list.html", folder.url + "floor-window.html"]
        times = {url: [] for url in urls}
        for _ in range(21):
            for url in urls:
                driver.get(folder.url + "floor-blank.html")
                times[url].append(shown(url))
        page, floor, window = ((statistics.median(t), min(t), max(t)) for t in times.values())
        print(f"  {label}: median {page[0]:.1f} ms (fastest {page[1]:.1f}, slowest {page[2]:.1f}); "
              f"floor {floor[0]:.1f} ms (fastest {floor[1]:.1f}); ratio {page[0] / floor[0]:.2f}")
        print(f"    the window alone (its HTML and CSS, the floor's script): median {window[0]:.1f} ms "
              f"(fastest {window[1]:.1f}); ratio to the floor {window[0] / floor[0]:.2f}")

    print("Navigation to the first question shown (to the start of the frame that paints it), "
          "21 loads from 127.0.0.1:")
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    series("cold (no cache, no service worker)")
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
    shown(folder.url)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
    series("warm (service worker and the browser's cache)")

    shown(folder.url)
    # A text set as typing sets it: the page hears of it by its input event.
    typing = """
        const $ = (id) => document.getElementById(id);
        const type = (field, text) => {
          field.value = text;
          field.dispatchEvent(new Event('input', { bubbles: true }));
        };"""
    per_question = driver.execute_script(typing + """
        const times = [];
        for (let exercise = 0; exercise < 20; exercise++) {
          $('mExerciseNew').click();
          for (let n = 0; n < 19; n++) {
            const start = performance.now();
            $('btQuestion').click();                       // the question
            for (const id of ['edAdjFS', 'edAdjMP', 'edAdjFP']) type($(id), 'x');
            $('btQuestion').click();                       // its evaluation
            void document.body.offsetHeight;               // the layout brought up to date
            times.push(performance.now() - start);
          }
        }
        return [times.length, times.reduce((a, b) => a + b) / times.length];""")
    driver.get(folder.url + "floor-fields.html")
    floor = driver.execute_script(typing + """
        const times = [];
        for (let n = 0; n < 380; n++) {
          const start = performance.now();
          for (const id of ['a', 'b', 'c']) type($(id), 'x' + n);
          void document.body.offsetHeight;
          times.push(performance.now() - start);
        }
        return times.reduce((a, b) => a + b) / times.length;""")
    # The same questions, each waiting for the frame that paints it, and the floor's fields
    # likewise; the main thread's busy time in all, a new exercise every 19 questions included.
    def painted_loop(step):
        """`step` (JavaScript, given n) 190 times, each waiting for the frame that paints it."""
        return typing + f"""
        const painted = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        const done = arguments[arguments.length - 1];
        (async () => {{
          for (let n = 0; n < 190; n++) {{
            {step}
            await painted();
          }}
          done(190);
        }})();"""

    page_painted = painted_loop("""if (n % 19 === 0) $('mExerciseNew').click();
            $('btQuestion').click();
            for (const id of ['edAdjFS', 'edAdjMP', 'edAdjFP']) type($(id), 'x');
            $('btQuestion').click();""")
    floor_painted = painted_loop("for (const id of ['a', 'b', 'c']) type($(id), 'x' + n);")
    # What each question needs beyond setting fields: the focus moved from the action button
    # into an answer field (and back at the evaluation, when the learner clicks).
    focus_painted = painted_loop("$(n % 2 ? 'edAdjFS' : 'btQuestion').focus();")

    def busy(url, script):
        """The main thread's busy time per question for one run of `script` in a fresh load of
        `url`."""
        if url == folder.url:
            shown(url)
        else:
            driver.get(url)
        driver.execute_cdp_cmd("Performance.enable", {})
        task_time = lambda: next(m["value"] for m in driver.execute_cdp_cmd(  # noqa: E731
            "Performance.getMetrics", {})["metrics"] if m["name"] == "TaskDuration")
        before = task_time()
        count = driver.execute_async_script(script)
        return (task_time() - before) * 1000 / count

    # Interleaved, so that the machine's moods weigh on each alike; the medians of seven runs.
    driver.set_script_timeout(60)
    runs = {"page": [], "floor": [], "focus": []}
    for _ in range(7):
        runs["page"].append(busy(folder.url, page_painted))
        runs["floor"].append(busy(folder.url + "floor-fields.html", floor_painted))
        runs["focus"].append(busy(folder.url, focus_painted))
    page_busy, floor_busy, focus_busy = (statistics.median(runs[k]) for k in ("page", "floor", "focus"))
    n, mean = per_question
    print("Time per question (drawn, answered, judged):")
    print(f"  to the painted frame, main thread busy, median of 7 runs of 190 questions: {page_busy:.3f} ms; "
          f"floor (three fields set, painted) {floor_busy:.3f} ms; ratio {page_busy / floor_busy:.2f}")
    print(f"    one focus move between the action button and a field, painted: {focus_busy:.3f} ms; "
          f"ratio to the floor {focus_busy / floor_busy:.2f}")
    print(f"  laid out, no frame, {n} questions: mean {mean:.3f} ms; "
          f"floor (three fields set, laid out) {floor:.3f} ms; ratio {mean / floor:.2f}")
    print("(performance.now() is coarsened by the browser to 0.1 ms or so: means are the figures to read)")
finally:
    browser.quit(driver)
    folder.close()
