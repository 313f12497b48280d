#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The list workshop in Debian's headless Chromium, served on 127.0.0.1 from a class folder: a
teacher's walk-through from words pasted out of a spreadsheet to a saved list, a link, a
published folder that serves and drills, and the printed sheets; lists opened from files; the
workshop by keyboard alone, at a phone's width, and under axe-core.

    test_atelier.py SITE SHOTS FLEXALIA_LIST AXE_JS [unittest arguments]
"""

import base64
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import browser

SITE, SHOTS, TOOL, AXE = sys.argv[1:5]
del sys.argv[1:5]
HELP1 = "Aide grammaire\n".encode()
HELP2 = "Aide programme\n".encode()
BOUNDED = 20  # seconds: the longest a step may take before the test says it did not happen

# Forty rows copied out of a spreadsheet: a byte-order mark, semicolons, the word in the first
# column and its translation in the second, one word twice.
WORDS = ["vert", "petit", "grand", "noir", "blanc", "heureux", "beau", "actif", "national",
         "grec", "marron", "malin", "bon marché", "léger", "gentil", "doux", "rose", "long",
         "cher", "nouveau", "fou", "public", "cruel", "ancien", "bon", "gros", "gris",
         "complet", "muet", "bleu", "aigu", "frais", "sec", "faux", "roux", "jaloux", "neuf",
         "joli", "content", "petit"]
SPREADSHEET = "\ufeff" + "".join(f"{word};traduction {i}\r\n" for i, word in enumerate(WORDS))


class Workshop(browser.PageCase):
    site = SITE
    files = {"help1.txt": HELP1, "help2.txt": HELP2}
    size = (1280, 900)
    bound = BOUNDED

    def setUp(self):
        from selenium.webdriver.support.ui import Select

        super().setUp()
        self.Select = Select
        self.downloads = tempfile.mkdtemp(prefix="flexalia-downloads-")
        self.addCleanup(shutil.rmtree, self.downloads, True)
        self.d.execute_cdp_cmd("Browser.setDownloadBehavior",
                               {"behavior": "allow", "downloadPath": self.downloads})

    # ---- driving the page

    def open(self):
        self.d.get(self.folder.url + "atelier.html")
        self.until(lambda d: self.text("status") == "Prêt.", "the workshop never got ready")

    def paste(self, text):
        self.js("document.getElementById('edPaste').value = arguments[0]", text)
        self.el("btAddWords").click()

    def rows(self):
        """The table: [{number, word, codes, forms, choices, verdict, check}] in order."""
        return self.js("""return [...document.querySelectorAll('#rows tr:not(.line)')].map((tr) => ({
            number: Number(tr.querySelector('.number').textContent),
            word: tr.querySelector('.word input').value,
            codes: tr.querySelector('.codes').textContent,
            forms: tr.querySelector('select').selectedOptions[0].textContent,
            choices: [...tr.querySelectorAll('option')].map((o) => o.textContent),
            verdict: tr.querySelector('.verdict').textContent,
            warn: tr.querySelector('.verdict').classList.contains('warn'),
            check: tr.querySelector('.check').textContent}))""")

    def row(self, word, nth=0):
        return [r for r in self.rows() if r["word"] == word][nth]

    def row_element(self, number, selector):
        """An element of the row of line `number`."""
        row = self.d.find_element(self.By.XPATH, f"//tbody[@id='rows']/tr[td[@class='number'][.='{number}']]")
        return row.find_element(self.By.CSS_SELECTOR, selector)

    def choose(self, number, label_start):
        select = self.Select(self.row_element(number, "select"))
        labels = [o.text for o in select.options]
        matching = [label for label in labels if label.startswith(label_start)]
        self.assertTrue(matching, (label_start, labels))
        select.select_by_visible_text(matching[0])

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        self.until(lambda d: os.path.exists(path) and not os.path.exists(path + ".crdownload"),
                   f"{name} was not downloaded")
        time.sleep(0.2)  # the download's last write
        with open(path, "rb") as f:
            content = f.read()
        os.remove(path)
        return content

    def formatted(self, rows):
        """What flexalia-list format makes of the same entries, written loosely: the word, a
        tab and the codes."""
        with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
            for r in rows:
                f.write(f"{r['word']}\t{r['codes']}\n".encode())
        self.addCleanup(os.remove, f.name)
        subprocess.run([TOOL, "format", "-i", f.name], check=True, capture_output=True, timeout=60)
        with open(f.name, "rb") as f:
            return f.read()

    def drill_one(self, forms_of):
        """In the learner's page now shown: starts, answers the word asked with its forms from
        the workshop's table, and reads the verdict."""
        self.until(lambda d: d.execute_script(
            "const b = document.getElementById('btQuestion'); return b && !b.disabled"))
        self.el("btQuestion").click()
        word = self.js("return document.getElementById('edAdjMS').value")
        self.assertIn(word, forms_of)
        for field, form in zip(("edAdjFS", "edAdjMP", "edAdjFP"), forms_of[word]):
            self.el(field).send_keys(form)
        self.el("btQuestion").click()
        return self.js("return [...document.querySelectorAll('#edEval > div')].map(e => e.textContent)")

    def print_to_pdf(self):
        """The page as the browser prints it (its print dialog cannot be driven headless)."""
        return self.d.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"]

    def axe(self, name):
        unexplained = [v for v in browser.axe(self.d, AXE) if v[0] not in EXPLAINED]
        self.assertEqual(unexplained, [], f"axe-core in the workshop ({name})")

    def shot(self, name):
        self.d.save_screenshot(os.path.join(SHOTS, name))


class Walkthrough(Workshop):
    def test_from_a_spreadsheet_to_a_published_folder(self):
        self.open()
        self.paste(SPREADSHEET)
        self.until(lambda d: len(self.rows()) == 40)
        rows = self.rows()
        self.assertEqual([r["word"] for r in rows], WORDS)  # no mark, no translation
        self.assertEqual(self.text("openNote"), "40 mots ajoutés.")

        # marron: the dictionary has two senses, the colour being invariable.
        marron = self.row("marron")
        self.assertTrue(marron["verdict"].startswith("Plusieurs sens"), marron)
        self.choose(marron["number"], "marron, marron, marron")
        self.assertEqual(self.row("marron")["forms"], "marron, marron, marron ✓")
        self.assertTrue(self.row("marron")["verdict"].startswith("Sens choisi"))
        self.assertFalse(self.row("marron")["warn"])
        # malin: the dictionary also has maligne, which no pair of codes gives: said, and the
        # teacher keeps maline.
        malin = self.row("malin")
        self.assertEqual(malin["verdict"], "Attesté par le dictionnaire. Il a aussi : maligne, malignes.")
        self.assertFalse(malin["warn"])
        self.assertEqual(malin["forms"], "maline, malins, malines ✓")
        self.assertFalse([c for c in malin["choices"] if "maligne" in c])
        # bon marché: not in the dictionary, kept all the same, invariable.
        cheap = self.row("bon marché")
        self.assertEqual(cheap["verdict"], "Inconnu du dictionnaire. Choisissez les formes.")
        self.choose(cheap["number"], "bon marché, bon marché, bon marché")
        self.assertEqual(self.row("bon marché")["verdict"], "Gardé tel quel : inconnu du dictionnaire.")
        # petit twice: the check says so on both lines; the second goes.
        first, second = self.row("petit", 0), self.row("petit", 1)
        self.assertEqual(first["check"], f"Figure aussi ligne {second['number']}, avec les mêmes formes : une ligne suffit.")
        self.assertIn(f"ligne {first['number']}", second["check"])
        self.row_element(second["number"], ".remove button").send_keys(self.Keys.ENTER)
        self.until(lambda d: len(self.rows()) == 39)
        self.assertEqual(self.row("petit")["check"], "Bon.")
        self.assertNotIn("plusieurs fois", self.text("totals"))
        self.js("document.getElementById('list').scrollIntoView()")
        self.shot("atelier-1280.png")

        rows = self.rows()
        forms_of = {r["word"]: r["forms"].rstrip(" ✓").split(", ") for r in rows}
        self.assertEqual(forms_of["marron"], ["marron"] * 3)
        self.assertEqual(forms_of["bon marché"], ["bon marché"] * 3)

        # Saved: byte for byte what flexalia-list format makes of the same entries.
        self.el("btDownload").click()
        saved = self.downloaded("adjectifs.txt")
        self.assertEqual(saved, self.formatted(rows))
        self.assertFalse(saved.startswith(b"\xef\xbb\xbf"))
        self.assertIn(("marron".ljust(20) + "I -\n").encode(), saved)

        # The link: its length said, and the learner's page drills that list.
        self.el("btLink").click()
        self.until(lambda d: self.js("return document.getElementById('edLink').value") != "")
        link = self.js("return document.getElementById('edLink').value")
        self.assertTrue(link.startswith(self.folder.url + "index.html#liste="), link)
        self.assertIn(f"Le lien a {len(link):,} caractères".replace(",", "\u202f"), self.text("linkNote"))
        workshop = self.d.current_window_handle

        # Tried at once, in a new tab, without saving.
        self.el("btTry").click()
        self.until(lambda d: len(d.window_handles) == 2)
        self.d.switch_to.window([h for h in self.d.window_handles if h != workshop][0])
        self.assertEqual(self.drill_one(forms_of), ["Réponse correcte"])
        self.assertEqual(self.js("return document.getElementById('laQuestion').textContent"), "Question 1 / 20")
        self.d.close()
        self.d.switch_to.window(workshop)

        # Published: a folder that serves and drills, with the list saved.
        self.el("btZip").click()
        published = zipfile.ZipFile(io.BytesIO(self.downloaded("classe.zip")))
        names = set(published.namelist())
        for name in ("index.html", "atelier.html", "adjectifs.txt", "help1.txt", "help2.txt",
                     "flexalia-core.wasm", "atelier-core.wasm", "fr.dic", "fr-copyright.txt"):
            self.assertIn("classe/" + name, names)
        self.assertEqual(published.read("classe/adjectifs.txt"), saved)
        with tempfile.TemporaryDirectory() as unpacked:
            published.extractall(unpacked)
            served = browser.ClassFolder(os.path.join(unpacked, "classe"), {})
            try:
                self.d.get(served.url)
                self.assertEqual(self.drill_one(forms_of), ["Réponse correcte"])
                self.d.get(served.url + "help2.txt")
                self.assertEqual(self.js("return document.body.textContent"), HELP2.decode())
            finally:
                served.stop()

        # Printed: the worksheet and its key on A4.
        self.d.get(self.folder.url + "atelier.html")
        self.until(lambda d: self.text("status") == "Prêt.")
        self.paste(SPREADSHEET)
        self.until(lambda d: len(self.rows()) == 40)
        self.d.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        pdf = base64.b64decode(self.print_to_pdf())
        with open(os.path.join(SHOTS, "atelier-print.pdf"), "wb") as out:
            out.write(pdf)
        sheet = self.js("return [...document.querySelectorAll('#worksheet tbody tr')]"
                        ".map(tr => [...tr.cells].map(td => td.textContent))")
        key = self.js("return [...document.querySelectorAll('#answerkey tbody tr')]"
                      ".map(tr => [...tr.cells].map(td => td.textContent))")
        self.assertEqual(sheet[10], ["marron", "", "", ""])
        self.assertEqual(key[0], ["vert", "verte", "verts", "vertes"])
        self.assertEqual(len(sheet), 40)
        self.js("window.scrollTo(0, 0)")
        self.shot("atelier-print.png")
        self.assertFalse(self.js("return document.getElementById('worksheet').offsetParent === null"))
        self.assertTrue(self.js("return document.querySelector('main').offsetParent === null"))
        # Forty words: the worksheet on two pages (its head again on the second), the key on one.
        info = subprocess.run(["pdfinfo", os.path.join(SHOTS, "atelier-print.pdf")], check=True,
                              capture_output=True, text=True, timeout=60).stdout
        self.assertIn("(A4)", info)
        self.assertRegex(info, r"Pages:\s+3\n")
        subprocess.run(["pdftoppm", "-png", "-r", "40", os.path.join(SHOTS, "atelier-print.pdf"),
                        os.path.join(SHOTS, "atelier-print-page")], check=True, timeout=60)


class Opening(Workshop):
    files = {"help1.txt": HELP1, "help2.txt": HELP2,
             "adjectifs.txt": "# Leçon 3\nvert                - -\n".encode()}

    def choose_file(self, name, content, replacing=False):
        folder = tempfile.mkdtemp(prefix="flexalia-upload-")
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, name)
        with open(path, "wb") as out:
            out.write(content)
        before = self.text("openNote")
        self.el("fileChooser").send_keys(path)
        if replacing:  # the list shown has changes that were not saved
            self.until(lambda d: self.js("return document.getElementById('dReplace').open"))
            self.el("dReplaceOk").click()
        self.until(lambda d: self.text("openNote") not in ("", before), f"{name} was not opened")

    def save(self):
        self.el("btDownload").click()
        return self.downloaded("adjectifs.txt")

    def test_a_list_keeps_its_lines_and_is_saved_as_format_lays_it_out(self):
        self.open()
        # Comments, blank lines and CR LF stay; a line with its codes out of their columns and
        # a byte-order mark are put right, as format puts them.
        content = ("\ufeff# Leçon 5 : les couleurs\r\n\r\nvert                - -\r\n"
                   "marron\tI -\r\n# fin\r\n").encode()
        self.choose_file("couleurs.txt", content)
        self.assertEqual(self.text("openNote"),
                         "ligne 1 : la marque d’ordre des octets qui la précède est retirée ; remise en colonnes. "
                         "ligne 4 : une tabulation se trouve là où vont des espaces ; remise en colonnes.")
        self.assertEqual([(r["number"], r["word"], r["codes"]) for r in self.rows()],
                         [(3, "vert", "- -"), (4, "marron", "I -")])
        self.assertEqual(self.js("return [...document.querySelectorAll('#rows tr.line')].map(r => r.textContent)"),
                         ["# Leçon 5 : les couleurs", "# fin"])
        with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
            f.write(content)
        self.addCleanup(os.remove, f.name)
        formatted = subprocess.run([TOOL, "format", f.name], capture_output=True, timeout=60).stdout
        self.assertEqual(self.save(), formatted.removeprefix(b"\xef\xbb\xbf"))
        # A word added goes after the last line, with the list's own line ends.
        self.paste("rose")
        self.until(lambda d: len(self.rows()) == 3)
        self.assertTrue(self.save().endswith(("# fin\r\n" + "rose".ljust(20) + "- -\r\n").encode()))

    def test_files_from_spreadsheets_and_windows(self):
        self.open()
        # A CSV file written in Windows-1252, as a spreadsheet on Windows writes it.
        self.choose_file("mots.csv", "léger;light\r\n\"bon marché\";cheap\r\nvert;green\r\n".encode("cp1252"))
        self.assertIn("Windows-1252", self.text("openNote"))
        self.assertEqual([r["word"] for r in self.rows()], ["léger", "bon marché", "vert"])
        self.assertEqual(self.row("léger")["forms"], "légère, légers, légères ✓")
        # A spreadsheet's "Unicode text": UTF-16 with its byte-order mark, tab separated.
        self.choose_file("mots-unicode.txt", "\ufeffsec\tdry\r\n".encode("utf-16-le"), replacing=True)
        self.assertIn("UTF-16", self.text("openNote"))
        self.assertEqual([(r["word"], r["codes"]) for r in self.rows()], [("sec", "E -")])
        # A plain text file of words, one a line: the lines get the codes suggested.
        self.choose_file("mots.txt", "doux\ngris\n".encode("cp1252"), replacing=True)
        self.assertIn("2 lignes sans codes", self.text("openNote"))
        self.assertEqual([(r["word"], r["codes"]) for r in self.rows()], [("doux", "E R"), ("gris", "- R")])

    def test_the_class_list_an_empty_list_and_nothing_lost(self):
        self.open()
        self.el("btClassList").click()
        self.until(lambda d: len(self.rows()) == 1)
        self.assertEqual(self.row("vert")["check"], "Bon.")
        self.assertEqual(self.text("listName"), "(adjectifs.txt)")
        # A change not saved: the workshop asks before it is lost.
        field = self.row_element(2, ".word input")
        field.clear()
        field.send_keys("grec", self.Keys.TAB)
        self.until(lambda d: self.row("grec")["codes"] == "E -")
        self.el("btEmpty").click()
        self.until(lambda d: self.js("return document.getElementById('dReplace').open"))
        self.el("dReplaceCancel").click()
        self.assertEqual([r["word"] for r in self.rows()], ["grec"])
        self.el("btEmpty").click()
        self.until(lambda d: self.js("return document.getElementById('dReplace').open"))
        self.el("dReplaceOk").click()
        self.until(lambda d: self.rows() == [])
        self.assertTrue(self.el("btDownload").get_property("disabled"))
        # Nothing of the work is kept by the browser.
        self.assertEqual(self.d.execute_async_script("""const done = arguments[0];
            caches.keys().then((keys) => done([document.cookie, localStorage.length,
                                               sessionStorage.length, keys.length]));"""),
                         ["", 0, 0, 0])
        # The workshop's policy is the learner's page's.
        policies = []
        for page in ("index.html", "atelier.html"):
            with open(os.path.join(SITE, page), encoding="utf-8") as f:
                policies.append(re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', f.read()).group(1))
        self.assertEqual(policies[0], policies[1])
        self.folder.remove("adjectifs.txt")
        self.el("btClassList").click()
        self.until(lambda d: self.text("openNote") == "Ce dossier n’a pas de liste adjectifs.txt.")

    def test_a_list_written_back_replaces_the_file_whole(self):
        # The browser's file picker cannot be driven headless: the writer is given a file of the
        # page's own private folder, a handle of the same kind, holding a longer text.
        self.open()
        written = self.d.execute_async_script("""const done = arguments[0];
            (async () => {
              const { writeBack } = await import('./atelier-publish.js');
              const root = await navigator.storage.getDirectory();
              const handle = await root.getFileHandle('adjectifs.txt', { create: true });
              const old = await handle.createWritable();
              await old.write('une ancienne liste, plus longue que la nouvelle\\n');
              await old.close();
              await writeBack(handle, new TextEncoder().encode('vert                - -\\n'));
              const text = await (await handle.getFile()).text();
              await root.removeEntry('adjectifs.txt');
              return text;
            })().then(done, (error) => done(`error: ${error}`));""")
        self.assertEqual(written, "vert                - -\n")

    def test_without_its_dictionary(self):
        self.folder.remove("fr.dic")
        self.d.get(self.folder.url + "atelier.html")
        self.until(lambda d: self.text("status") != "Chargement du dictionnaire…")
        self.assertEqual(self.text("status"), "Le dictionnaire n’a pas pu être chargé (/fr.dic) : le serveur répond 404")
        self.assertTrue(self.el("btAddWords").get_property("disabled"))


# Violations that axe-core reports and that stand for a reason, by rule: none so far.
EXPLAINED = {}


class Keyboard(Workshop):
    def tab_to(self, id, back=False, limit=80):
        """Presses Tab (or Shift+Tab) until the element `id` has the focus."""
        for _ in range(limit):
            if self.js("return document.activeElement.id") == id:
                return
            if back:
                self.d.switch_to.active_element.send_keys(self.Keys.SHIFT, self.Keys.TAB)
            else:
                self.d.switch_to.active_element.send_keys(self.Keys.TAB)
        self.fail(f"Tab never reached {id}")

    def active_row(self):
        return self.js("const tr = document.activeElement.closest('#rows tr');"
                       " return tr && Number(tr.querySelector('.number').textContent)")


    def test_a_list_made_by_keyboard_alone(self):
        self.open()
        self.axe("empty")
        self.d.find_element(self.By.TAG_NAME, "body").send_keys(self.Keys.TAB)
        self.tab_to("edPaste")
        self.d.switch_to.active_element.send_keys("marron", self.Keys.ENTER, "vert")
        self.tab_to("btAddWords")
        self.d.switch_to.active_element.send_keys(self.Keys.ENTER)
        self.until(lambda d: len(self.rows()) == 2)
        # On to marron's forms: a key picks the next choice, as a select does.
        self.tab_to("btAddRow")
        for _ in range(40):
            focused = self.js("return document.activeElement.tagName")
            if focused == "SELECT" and self.active_row() == 1:
                break
            self.d.switch_to.active_element.send_keys(self.Keys.SHIFT, self.Keys.TAB)
        # What a screen reader is told there: the choice's name and what the dictionary says.
        tree = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        said = [(n.get("name", {}).get("value"), n.get("description", {}).get("value", ""))
                for n in tree if n.get("role", {}).get("value") == "combobox"]
        self.assertIn(("Formes de marron", self.row("marron")["verdict"] + " Bon."), said)
        before = self.row("marron")["forms"]
        self.d.switch_to.active_element.send_keys(self.Keys.END)
        self.until(lambda d: self.row("marron")["forms"] != before)
        self.assertTrue(self.row("marron")["verdict"].startswith("Sens choisi"))
        self.assertFalse(self.row("marron")["warn"])
        # vert's word changed, and Enter on its Remove button takes it away.
        self.tab_to_label("Mot, ligne 2")
        self.d.switch_to.active_element.send_keys(self.Keys.CONTROL, "a")
        self.d.switch_to.active_element.send_keys("grec", self.Keys.TAB)
        self.until(lambda d: self.row("grec")["codes"] == "E -")
        self.tab_to_label("Retirer grec")
        self.d.switch_to.active_element.send_keys(self.Keys.ENTER)
        self.until(lambda d: [r["word"] for r in self.rows()] == ["marron"])
        self.assertEqual(self.js("return document.activeElement.getAttribute('aria-label')"), "Mot, ligne 1")
        self.axe("one entry")
        # A dark palette: the page's colours follow it, and their contrast holds.
        self.paste("bon marché\nvert\nvert")
        self.until(lambda d: len(self.rows()) == 4)
        self.d.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        self.js("document.getElementById('list').scrollIntoView()")
        self.shot("atelier-dark.png")
        self.axe("dark")

    def tab_to_label(self, label, limit=20):
        for _ in range(limit):
            if self.js("return document.activeElement.getAttribute('aria-label')") == label:
                return
            self.d.switch_to.active_element.send_keys(self.Keys.TAB)
        self.fail(f"Tab never reached {label}")


class Phone(Workshop):
    size = (360, 640)

    def test_a_phone(self):
        # A phone's screen, touch and all.
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": True})
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.open()
        self.assertEqual(self.js("return innerWidth"), 360)
        self.paste(SPREADSHEET)
        self.until(lambda d: len(self.rows()) == 40)
        # One column: nothing wider than the screen, nothing to scroll sideways.
        self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), 360)
        self.d.execute_script("document.querySelector('#rows tr:nth-child(11)').scrollIntoView()")
        self.shot("atelier-360.png")
        self.axe("360 px")


if __name__ == "__main__":
    browser.skip_without_browser()
    if not os.path.exists(os.path.join(SITE, "atelier.html")):
        print(f"skipped: the web edition is not built in {SITE} (scripts/build.sh web)")
        sys.exit(browser.SKIP)
    os.makedirs(SHOTS, exist_ok=True)
    unittest.main(verbosity=2)
