# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's headless Chromium driving the page, served from a class folder on 127.0.0.1."""

import functools
import gzip
import http.server
import os
import shutil
import sys
import tempfile
import threading
import unittest

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
SKIP = 77  # the status ctest reads as "skipped"


def missing():
    """What is missing to run the browser, or None."""
    for path in (CHROMIUM, CHROMEDRIVER):
        if not os.access(path, os.X_OK):
            return f"{path} is not installed (Debian's chromium and chromium-driver)"
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed"
    return None


def skip_without_browser():
    why = missing()
    if why:
        print(f"skipped: {why}")
        sys.exit(SKIP)


@functools.lru_cache(maxsize=None)
def _compressed(path, stamp):
    with open(path, "rb") as f:
        return gzip.compress(f.read(), compresslevel=6)


def compressed_file(path):
    """The file `path` gzip-compressed at level 6, compressed once for as long as it stays the
    same, as a web server serving compressed copies sends it."""
    info = os.stat(path)
    return _compressed(path, (info.st_mtime_ns, info.st_size))


class Quiet(http.server.SimpleHTTPRequestHandler):
    """Serves the folder without a word, noting each request's path in `requests`."""

    def __init__(self, *args, requests, **kwargs):
        self.requests = requests
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def send_head(self):
        self.requests.append(self.path)
        return super().send_head()


class ClassFolder:
    """A class folder with the built page: `files` maps names to bytes (adjectifs.txt, help1.txt,
    help2.txt, or whatever a test wants there), served on 127.0.0.1 until stopped."""

    handler = Quiet  # a subclass of Quiet serves it otherwise

    def __init__(self, site, files):
        self.dir = tempfile.mkdtemp(prefix="flexalia-web-")
        shutil.copytree(site, self.dir, dirs_exist_ok=True)
        for name, content in files.items():
            self.write(name, content)
        self.server = None
        self.requests = []  # the path of every request served, in order
        self.start()

    def write(self, name, content):
        with open(os.path.join(self.dir, name), "wb") as out:
            out.write(content)

    def remove(self, name):
        os.remove(os.path.join(self.dir, name))

    def start(self, port=0):
        handler = functools.partial(self.handler, directory=self.dir, requests=self.requests)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def close(self):
        self.stop()
        shutil.rmtree(self.dir, ignore_errors=True)


class PageCase(unittest.TestCase):
    """A page of the built site `site` in a browser of its own, served from a class folder that
    holds `files`, with the helpers that drive it. After each test the browser's console holds
    no script error and nothing refused by the page's Content-Security-Policy; a file that the
    server does not have is the one error a test may cause."""

    site = None
    files = {}
    size = (1000, 800)
    bound = 30  # seconds a condition may take: generous, so that a loaded machine fails nothing

    def setUp(self):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.common.keys import Keys
        from selenium.webdriver.support.ui import WebDriverWait

        self.By, self.Keys, self.Wait = By, Keys, WebDriverWait
        self.folder = ClassFolder(self.site, self.files)
        self.addCleanup(self.folder.close)
        self.d = chromium(*self.size)
        self.addCleanup(quit, self.d)
        self.addCleanup(self.check_console)

    def check_console(self):
        for entry in self.d.get_log("browser"):
            message = entry["message"]
            if entry["level"] == "SEVERE" and "the server responded with a status of 404" not in message:
                self.fail(f"the browser's console: {message}")
            self.assertNotIn("Content Security Policy", message)

    def until(self, condition, message=""):
        return self.Wait(self.d, self.bound).until(condition, message)

    def el(self, id):
        return self.d.find_element(self.By.ID, id)

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def text(self, id):
        return self.js("return document.getElementById(arguments[0]).textContent", id)


def chromium(width=1000, height=800):
    """A fresh headless Chromium with a profile of its own."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--lang=fr"):
        options.add_argument(flag)
    profile = tempfile.mkdtemp(prefix="flexalia-chromium-")
    options.add_argument(f"--user-data-dir={profile}")
    # Chromium's sandbox needs an unprivileged user; as root (CI) it must be off.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_argument(f"--window-size={width},{height}")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.flexalia_profile = profile
    return driver


def quit(driver):
    driver.quit()
    shutil.rmtree(driver.flexalia_profile, ignore_errors=True)


def axe(driver, axe_js):
    """What axe-core (the file `axe_js`, node_modules/axe-core/axe.min.js) finds wrong in the
    page as it stands, under the WCAG 2.x A and AA rules and its own best practices: a list of
    (rule, impact, targets) for each violation."""
    with open(axe_js, encoding="utf-8") as f:
        source = f.read()
    # Run as the browser's own tools run scripts, beside the page's Content-Security-Policy.
    found = driver.execute_async_script(source + """
        const done = arguments[arguments.length - 1];
        axe.run(document, { resultTypes: ['violations'] })
          .then((r) => done(r.violations.map((v) => [v.id, v.impact,
                 v.nodes.map((n) => n.target.join(' ') + ': ' + n.failureSummary)])))
          .catch((e) => done([['axe failed', String(e), []]]));""")
    return [tuple(v) for v in found]
