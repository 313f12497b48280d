#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in Debian's headless Chromium, served on 127.0.0.1 from a class folder: the
drill by keyboard and by clicks, the accent buttons, the options, the review, the help panel,
lists from the server and from the device, the layout at 360 px and at the desktop's width,
and the page working without a network once it has been opened.

    test_page.py SITE SOURCE_DIR SCREENSHOT_DIR [unittest arguments]
"""

import os
import re
import sys
import unittest
import xml.etree.ElementTree as ElementTree

import browser

SITE, SOURCE, SHOTS = sys.argv[1:4]
del sys.argv[1:4]
FIXTURES = os.path.join(SOURCE, "tests", "web", "fixtures")

with open(os.path.join(FIXTURES, "adjectifs.txt"), "rb") as f:
    LIST = f.read()
# The forms of the fixture list's twelve entries.
FORMS = {
    "vert": ("verte", "verts", "vertes"),
    "petit": ("petite", "petits", "petites"),
    "heureux": ("heureuse", "heureux", "heureuses"),
    "beau": ("belle", "beaux", "belles"),
    "actif": ("active", "actifs", "actives"),
    "national": ("nationale", "nationaux", "nationales"),
    "grec": ("grecque", "grecs", "grecques"),
    "marron": ("marron", "marron", "marron"),
    "rose": ("rose", "roses", "roses"),
    "léger": ("légère", "légers", "légères"),
    "gentil": ("gentille", "gentils", "gentilles"),
    "doux": ("douce", "doux", "douces"),
}
REGULAR = {"vert", "petit"}
HELP1 = "Aide grammaire\r\nLe féminin: on ajoute -e.\r\n".encode()
HELP2 = "Aide programme\nCommencer, Réponse, Question.\n".encode()
PREFIXES = ("  fém. sg.  = ", "  masc. pl. = ", "  fém. pl.  = ")
FIELDS = ("edAdjFS", "edAdjMP", "edAdjFP")
REPORT = "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program."


def colour_of(correct, questions):
    percent = round(correct / questions * 100)  # half to even, in double precision, as the core
    return "lime" if percent >= 60 else "yellow" if percent >= 50 else "red"


class PageTest(browser.PageCase):
    # The page's own program help (help-page.txt) stands in the folder too: tests give a short one.
    site = SITE
    files = {"adjectifs.txt": LIST, "help1.txt": HELP1, "help-page.txt": HELP2}

    # ---- driving the page

    def load(self, address=""):
        """The page at `address` in the folder (its index by default), once it is ready or
        has opened a dialog."""
        self.d.get(self.folder.url + address)
        self.until(lambda d: d.execute_script(
            "return !document.getElementById('btQuestion').disabled"
            " || document.querySelector('dialog[open]') !== null"))

    def value(self, id):
        return self.js("return document.getElementById(arguments[0]).value", id)

    def active(self):
        return self.js("return document.activeElement && document.activeElement.id")

    def classes(self, id):
        return self.el(id).get_attribute("class") or ""

    def keys(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains

        ActionChains(self.d).send_keys(*keys).perform()

    def menu(self, title, item):
        """Chooses an item, opening its menu unless it is open already."""
        if self.el(title).get_attribute("aria-expanded") != "true":
            self.el(title).click()
        self.el(item).click()

    def dialog(self):
        """The open dialog's id, caption and text, once one is open."""
        self.until(lambda d: d.execute_script("return document.querySelector('dialog[open]') !== null"),
                   "no dialog opened")
        return self.js("""const d = document.querySelector('dialog[open]');
            const text = d.querySelector('#dMessageText, #dErrorText, #dQuestionsPrompt, #edExplain');
            return [d.id, d.querySelector('h2').textContent, text.textContent];""")

    def press(self, button):
        self.el(button).click()
        self.until(lambda d: d.execute_script("return document.querySelector('dialog[open]') === null"))

    def shown(self):
        return self.value("edAdjMS")

    def eval_lines(self):
        return self.js("return [...document.querySelectorAll('#edEval > div')].map(e => e.textContent)")

    def answer_by_keyboard(self, texts):
        """Types the answers from the first field on, going on with Tab, then Tab to the button
        and Space."""
        self.assertEqual(self.active(), "edAdjFS")
        for i, text in enumerate(texts):
            self.keys(text, self.Keys.TAB)
            self.assertEqual(self.active(), FIELDS[i + 1] if i < 2 else "btQuestion")
        self.keys(" ")

    def check_evaluation(self, word, answers):
        forms = FORMS[word]
        wrong = [i for i in range(3) if answers[i] != forms[i]]
        expected = ["Réponse correcte"] if not wrong else \
            ["Faux! Réponse correcte:"] + [PREFIXES[i] + forms[i] for i in wrong]
        self.assertEqual(self.eval_lines(), expected)
        for i in range(3):
            self.assertEqual("red" in self.classes(FIELDS[i]), i in wrong, (word, i))
        return not wrong


class Exercise(PageTest):
    def test_whole_exercise_by_keyboard(self):
        self.load()
        self.assertEqual(self.active(), "btQuestion")
        self.assertEqual(self.text("btQuestion"), "Commencer")
        self.assertEqual(self.text("laQuestion"), "Question:")
        self.keys(" ")  # Space starts
        seen, correct = [], 0
        for n in range(1, 13):
            self.assertEqual(self.text("laQuestion"), f"Question {n} / 12")
            self.assertEqual(self.text("btQuestion"), "Réponse")
            word = self.shown()
            self.assertNotIn(word, seen)
            seen.append(word)
            self.assertEqual(self.text("asked"), f"Question {n} / 12 : {word}")
            forms = FORMS[word]
            # Right, wrong, wrong, then right: lime, yellow, red, yellow, lime...
            answers = list(forms) if n not in (2, 3) else [forms[0], forms[1] + "x", forms[2] + " "]
            self.answer_by_keyboard(answers)
            correct += self.check_evaluation(word, answers)
            self.assertEqual([self.value(i) for i in ("edQuestions", "edCorrect", "edFalse")],
                             [str(n), str(correct), str(n - correct)])
            self.assertEqual(self.value("edSuccess"), f"{round(correct / n * 100)}%")
            self.assertIn(colour_of(correct, n), self.classes("edSuccess"))
            if n < 12:
                self.assertEqual(self.text("btQuestion"), "Question")
                self.keys(" ")
        self.assertEqual(self.dialog(), ["dMessage", "Flexalia français", "Fin de l'exercice."])
        self.assertFalse(self.el("btQuestion").get_property("disabled"))  # until the end is read
        self.keys(self.Keys.ENTER)
        self.until(lambda d: self.el("btQuestion").get_property("disabled"))
        self.assertEqual(self.text("btQuestion"), "Question")
        self.assertEqual(sorted(seen), sorted(FORMS))
        # The next step is in the menu, opened: the review of the two mistakes.
        self.assertEqual(self.active(), "mExerciseReview")
        self.assertEqual(self.el("mExercise").get_attribute("aria-expanded"), "true")
        self.menu("mExercise", "mExerciseNew")
        self.assertEqual(self.text("btQuestion"), "Commencer")
        self.assertFalse(self.el("btQuestion").get_property("disabled"))
        # Nothing of the run is kept by the browser.
        self.assertEqual(self.js("return [document.cookie, localStorage.length, sessionStorage.length]"),
                         ["", 0, 0])

    def test_exercise_by_clicks(self):
        self.load()
        self.el("btQuestion").click()
        word = self.shown()
        forms = FORMS[word]
        for i in (2, 0, 1):  # in any order
            self.el(FIELDS[i]).click()
            self.el(FIELDS[i]).send_keys(forms[i] if i != 2 else forms[i].upper())
        self.el("btQuestion").click()
        self.check_evaluation(word, [forms[0], forms[1], forms[2].upper()])
        self.assertEqual(self.value("edSuccess"), "0%")
        self.assertIn("red", self.classes("edSuccess"))
        self.el("btQuestion").click()
        word = self.shown()
        for i in range(3):
            self.el(FIELDS[i]).send_keys(FORMS[word][i])
        self.el("btQuestion").click()
        self.assertEqual(self.eval_lines(), ["Réponse correcte"])
        self.assertEqual(self.value("edSuccess"), "50%")
        self.assertIn("yellow", self.classes("edSuccess"))
        # A new exercise abandons the question: counters gone, fields empty.
        self.el("btQuestion").click()
        self.el("edAdjFS").send_keys("abc")
        self.menu("mExercise", "mExerciseNew")
        self.assertEqual([self.value(i) for i in ("edAdjMS", "edAdjFS", "edQuestions", "edSuccess")],
                         ["", "", "", ""])
        self.assertEqual(self.text("laQuestion"), "Question:")
        self.assertEqual(self.text("btQuestion"), "Commencer")

    def test_menus_by_keyboard(self):
        self.load()
        self.keys(" ")
        for _ in range(4):
            self.keys(self.Keys.TAB)
        self.assertEqual(self.active(), "mExercise")
        self.keys(self.Keys.ENTER)
        self.assertEqual(self.el("mExercise").get_attribute("aria-expanded"), "true")
        self.keys(self.Keys.TAB)
        self.assertEqual(self.active(), "mExerciseNew")
        self.keys(self.Keys.ENTER)
        self.assertEqual(self.text("laQuestion"), "Question:")
        self.assertFalse(self.el("mExerciseItems").is_displayed())
        self.assertEqual(self.active(), "btQuestion")  # a new exercise starts from the button
        # Escape closes a menu and leaves the focus on its title.
        self.keys(self.Keys.TAB, self.Keys.TAB, self.Keys.SPACE, self.Keys.TAB)
        self.assertEqual(self.active(), "mOptionsQuestions")
        self.keys(self.Keys.ESCAPE)
        self.assertFalse(self.el("mOptionsItems").is_displayed())
        self.assertEqual(self.active(), "mOptions")

    def test_tab_order_and_chords(self):
        self.load()
        self.keys(" ")
        order = [self.active()]
        for _ in range(6):
            self.keys(self.Keys.TAB)
            order.append(self.active())
        self.assertEqual(order, ["edAdjFS", "edAdjMP", "edAdjFP", "btQuestion",
                                 "mExercise", "mOptions", "mHelp"])
        # Alt, Ctrl and Meta chords never type; the editing keys still work.
        self.el("edAdjFS").click()
        self.keys("ab")
        from selenium.webdriver.common.action_chains import ActionChains

        for modifier in (self.Keys.ALT, self.Keys.META):
            ActionChains(self.d).key_down(modifier).send_keys("e").key_up(modifier).perform()
        ActionChains(self.d).key_down(self.Keys.CONTROL).send_keys("a").key_up(self.Keys.CONTROL).perform()
        self.assertEqual(self.value("edAdjFS"), "ab")
        self.assertEqual(self.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [0, 2])
        self.keys("c")
        self.assertEqual(self.value("edAdjFS"), "c")


class Accents(PageTest):
    def test_accent_goes_to_the_last_answer_field(self):
        self.load()
        self.el("btAcirc").click()  # right after start-up: nothing
        self.assertEqual([self.value(f) for f in FIELDS], ["", "", ""])
        self.el("btQuestion").click()
        self.keys("fi")
        self.el("btEgrave").click()
        self.assertEqual(self.value("edAdjFS"), "fiè")
        self.assertEqual(self.active(), "edAdjFS")
        # The caret at the end, nothing selected: the next letter goes on after the accent.
        self.assertEqual(self.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [3, 3])
        self.keys("r")
        self.assertEqual(self.value("edAdjFS"), "fièr")
        # Into the plural, then the read-only masculine singular: the plural stays the target.
        self.el("edAdjFP").click()
        self.keys("gre")
        self.js("const e = document.getElementById('edAdjFP'); e.setSelectionRange(1, 2)")
        self.el("edAdjMS").click()
        self.el("btCcedil").click()
        self.el("btCcedil").click()
        self.assertEqual(self.value("edAdjFP"), "greçç")
        self.assertEqual(self.value("edAdjFS"), "fièr")
        self.assertEqual(self.active(), "edAdjFP")
        # Tab into the masculine plural: it becomes the target.
        from selenium.webdriver.common.action_chains import ActionChains

        ActionChains(self.d).key_down(self.Keys.SHIFT).send_keys(self.Keys.TAB).key_up(self.Keys.SHIFT).perform()
        self.assertEqual(self.active(), "edAdjMP")
        self.el("btEaigu").click()
        self.assertEqual(self.value("edAdjMP"), "é")
        # After the evaluation the buttons do nothing until a field is entered again.
        self.el("btQuestion").click()
        before = [self.value(f) for f in FIELDS]
        self.el("btUcirc").click()
        self.assertEqual([self.value(f) for f in FIELDS], before)
        self.assertEqual(self.active(), "btQuestion")
        self.el("edAdjMP").click()
        self.el("btUcirc").click()
        self.assertEqual(self.value("edAdjMP"), before[1] + "û")

    def test_focus_handed_back_is_no_entering(self):
        self.load()
        self.el("btQuestion").click()
        self.el("edAdjMP").click()
        self.keys("abc", self.Keys.LEFT)
        # A dialog opened from a menu gives the focus back to the field, caret and all.
        self.menu("mHelp", "mHelpAbout")
        self.dialog()
        self.press("dMessageOk")
        self.assertEqual(self.active(), "edAdjMP")
        self.assertEqual(self.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [2, 2])
        self.el("btEaigu").click()
        self.assertEqual(self.value("edAdjMP"), "abcé")

    def test_only_the_plural_asked(self):
        self.load()
        self.menu("mOptions", "mOptionsQTypeFS")
        self.menu("mOptions", "mOptionsQTypeFP")
        self.el("btQuestion").click()
        self.assertEqual([self.el(f).get_property("disabled") for f in FIELDS], [True, False, True])
        self.assertEqual(self.active(), "edAdjMP")
        self.el("btIcirc").click()
        self.assertEqual([self.value(f) for f in FIELDS], ["", "î", ""])
        word = self.shown()
        self.el("edAdjMP").clear()
        self.el("edAdjMP").send_keys(FORMS[word][1])
        self.el("btQuestion").click()
        self.assertEqual(self.eval_lines(), ["Réponse correcte"])


class Options(PageTest):
    def questions_box(self, text=None, button="dQuestionsOk"):
        self.menu("mOptions", "mOptionsQuestions")
        shown = self.dialog()
        initial = self.value("edQuestionsBox")
        if text is not None:
            box = self.el("edQuestionsBox")
            box.clear()
            box.send_keys(text)
        self.press(button)
        return shown, initial

    def total_of_next_exercise(self):
        self.menu("mExercise", "mExerciseNew")
        self.el("btQuestion").click()
        total = re.fullmatch(r"Question 1 / (\d+)", self.text("laQuestion")).group(1)
        return int(total)

    def test_number_of_questions_and_its_bounds(self):
        self.load()
        shown, initial = self.questions_box("5")
        self.assertEqual(shown, ["dQuestions", "Flexalia français.", "Nombre de questions"])
        self.assertEqual(initial, "12")  # the current exercise's, capped to the list
        self.assertEqual(self.total_of_next_exercise(), 10)
        for text, total in (("-3", 10), ("99", 12), ("  +11", 11)):
            self.questions_box(text)
            self.assertEqual(self.total_of_next_exercise(), total, text)
        # Cancel and Escape change nothing, whatever was typed.
        self.questions_box("10", "dQuestionsCancel")
        self.menu("mOptions", "mOptionsQuestions")
        self.dialog()
        self.el("edQuestionsBox").send_keys("0")
        self.keys(self.Keys.ESCAPE)
        self.until(lambda d: d.execute_script("return document.querySelector('dialog[open]') === null"))
        self.assertEqual(self.total_of_next_exercise(), 11)
        # Not a number: the error report; OK goes on with the option unchanged.
        self.menu("mOptions", "mOptionsQuestions")
        self.dialog()
        self.el("edQuestionsBox").clear()
        self.el("edQuestionsBox").send_keys("12 ")
        self.el("dQuestionsOk").click()
        self.assertEqual(self.dialog(), ["dError", "flexalia", '"12 " is an invalid integer.' + REPORT])
        self.press("dErrorOk")
        self.assertEqual(self.total_of_next_exercise(), 11)

    def test_endings_and_regular_adjectives(self):
        self.load()
        self.el("btQuestion").click()
        self.menu("mOptions", "mOptionsQTypeFS")  # refused while an answer is awaited
        self.assertEqual(self.el("mOptionsQTypeFS").get_attribute("aria-checked"), "true")
        self.el("btQuestion").click()
        self.menu("mOptions", "mOptionsQTypeFS")
        self.assertEqual(self.el("mOptionsQTypeFS").get_attribute("aria-checked"), "false")
        self.el("btQuestion").click()
        self.assertTrue(self.el("edAdjFS").get_property("disabled"))
        self.assertEqual(self.active(), "edAdjMP")
        self.el("btQuestion").click()
        self.menu("mOptions", "mOptionsQTypeMP")
        self.menu("mOptions", "mOptionsQTypeFP")
        label = self.text("laQuestion")
        self.el("btQuestion").click()
        self.assertEqual(self.dialog(), ["dMessage", "Sélection invalide",
                                         "Il faut choisir au moins une terminaison à trouver!"])
        self.press("dMessageOk")
        self.assertEqual(self.text("laQuestion"), label)
        for tag in ("FS", "MP", "FP"):
            self.menu("mOptions", f"mOptionsQType{tag}")
        # Regular adjectives left out from the next exercise on.
        self.menu("mOptions", "mOptionsRegExclude")
        self.assertEqual(self.el("mOptionsRegExclude").get_attribute("aria-checked"), "true")
        self.menu("mExercise", "mExerciseNew")
        for n in range(10):
            self.el("btQuestion").click()
            self.assertNotIn(self.shown(), REGULAR)
            self.assertEqual(self.text("laQuestion"), f"Question {n + 1} / 10")
            self.el("btQuestion").click()
        self.press("dMessageOk")


class Review(PageTest):
    def test_review_of_mistakes(self):
        self.load()
        self.assertTrue(self.el("mExerciseReview").get_property("disabled"))
        wrong = []
        for n in range(12):
            self.el("btQuestion").click()
            word = self.shown()
            answers = list(FORMS[word])
            if n % 4 == 1:
                answers[2] = "?"
                wrong.append(word)
            for i in range(3):
                self.el(FIELDS[i]).send_keys(answers[i])
            self.el("btQuestion").click()
            if n < 11:
                self.assertTrue(self.el("mExerciseReview").get_property("disabled"))
        self.press("dMessageOk")
        self.assertFalse(self.el("mExerciseReview").get_property("disabled"))
        self.menu("mExercise", "mExerciseReview")
        asked = []
        for n in range(len(wrong)):
            self.el("btQuestion").click()
            self.assertEqual(self.text("laQuestion"), f"Question {n + 1} / {len(wrong)}")
            asked.append(self.shown())
            self.el("btQuestion").click()
        self.assertEqual(sorted(asked), sorted(wrong))
        self.press("dMessageOk")
        # The review's own mistakes (every one, with empty answers) can be reviewed in turn.
        self.assertFalse(self.el("mExerciseReview").get_property("disabled"))


class Help(PageTest):
    def test_help_panel(self):
        self.load()
        self.assertFalse(self.el("fHelp").is_displayed())
        self.menu("mHelp", "mHelpGrammar")
        self.until(lambda d: self.el("fHelp").is_displayed())
        self.assertEqual(self.text("edHelp"), "Aide grammaire\nLe féminin: on ajoute -e.")
        self.assertEqual(self.active(), "edHelp")
        self.menu("mHelp", "mHelpHelp")
        self.until(lambda d: self.text("edHelp").startswith("Aide programme"))
        # Read afresh each time.
        self.folder.write("help1.txt", b"\xef\xbb\xbfNouveau texte\rseconde ligne\r\n<img src=x onerror=alert(1)>")
        self.menu("mHelp", "mHelpGrammar")
        self.until(lambda d: "Nouveau" in self.text("edHelp"))
        self.assertEqual(self.text("edHelp"), "\ufeffNouveau texte\nseconde ligne\n<img src=x onerror=alert(1)>")
        self.assertEqual(self.js("return document.querySelectorAll('#edHelp *').length"), 0)
        # The drill goes on while help is shown.
        self.el("btQuestion").click()
        self.assertEqual(self.text("btQuestion"), "Réponse")
        # A missing file: the report, and the panel stays shown with no text.
        self.folder.remove("help-page.txt")
        self.menu("mHelp", "mHelpHelp")
        self.assertEqual(self.dialog(), ["dError", "flexalia", 'Unable to open file "help-page.txt".' + REPORT])
        self.press("dErrorOk")
        self.assertTrue(self.el("fHelp").is_displayed())
        self.assertEqual(self.text("edHelp"), "")
        self.el("btClose").click()
        self.assertFalse(self.el("fHelp").is_displayed())
        self.menu("mHelp", "mHelpHelp")
        self.dialog()
        self.press("dErrorOk")
        self.assertFalse(self.el("fHelp").is_displayed())
        self.menu("mHelp", "mHelpAbout")
        caption, text = self.dialog()[1:]
        self.assertEqual(caption, 'Info "Flexalia"')
        self.assertTrue(text.startswith("Lumitrame.\nLes terminaisons de l\u2019adjectif.\n\nVersion "), text)
        self.press("dMessageOk")
        self.assertEqual(self.text("btQuestion"), "Réponse")


class PageHelp(PageTest):
    files = {"adjectifs.txt": LIST}

    def test_the_program_help_is_the_pages(self):
        self.load()
        self.keys(self.Keys.F1)
        self.until(lambda d: self.text("edHelp"))
        text = self.text("edHelp")
        self.assertTrue(text.startswith("AIDE PROGRAMME : FLEXALIA SUR LA PAGE WEB"), text[:80])
        # The desktop's commands and keys that the page has not.
        self.assertIn("Il n’y a pas de commande « Quitter »", text)
        self.assertNotIn("Quitter       ferme", text)
        self.assertNotIn("appuyez d’abord sur la touche Fin", text)
        # Its lines no wider than the desktop's.
        with open(os.path.join(SOURCE, "share", "help2.txt"), encoding="utf-8") as desktop:
            widest = max(len(line.rstrip("\n")) for line in desktop)
        for line in text.split("\n"):
            self.assertLessEqual(len(line), widest, line)


class Explain(PageTest):
    files = {"adjectifs.txt": LIST, "help1.txt": open(os.path.join(SOURCE, "share", "help1.txt"), "rb").read()}

    def test_explanation_of_the_latest_answer(self):
        self.load()
        self.assertTrue(self.el("mHelpExplain").get_property("disabled"))
        self.el("btQuestion").click()
        word = self.shown()
        forms = FORMS[word]
        self.el("edAdjFS").send_keys(forms[0].upper())
        self.el("edAdjMP").send_keys(forms[1])
        self.el("btQuestion").click()
        self.assertFalse(self.el("mHelpExplain").get_property("disabled"))
        self.menu("mHelp", "mHelpExplain")
        self.assertEqual(self.dialog()[:2], ["dExplain", "Explication de la réponse"])
        self.assertEqual(self.active(), "edExplain")
        self.d.save_screenshot(os.path.join(SHOTS, "explain-1000.png"))
        lines = self.text("edExplain").split("\n")
        self.assertIn(word, lines[0])
        self.assertIn("Féminin singulier : réponse fausse", lines)
        self.assertIn("Masculin pluriel : réponse juste", lines)
        # Laid out for reading: the word and each form under a heading, the differing pieces
        # of the wrong answer marked, brackets kept.
        headings = self.js("return [...document.querySelectorAll('#edExplain .heading')].map(e => e.textContent)")
        self.assertEqual(headings[0], lines[0])
        self.assertIn("Féminin singulier : réponse fausse", headings)
        self.assertIn("Masculin pluriel : réponse juste", headings)
        marked = self.js("return [...document.querySelectorAll('#edExplain .differs')].map(e => e.textContent)")
        self.assertTrue(marked and all(m.startswith("[") and m.endswith("]") for m in marked), marked)
        style = self.js("const s = getComputedStyle(document.querySelector('#edExplain .differs'));"
                        "return [s.textDecorationLine, s.color]")
        self.assertEqual(style[0], "underline")
        sections = [b for b in ("btSection1", "btSection2", "btSection3") if self.el(b).is_displayed()]
        self.assertTrue(sections)
        caption = self.text(sections[0])
        number = re.fullmatch(r"Aide grammaire (\S+) : .+", caption).group(1)
        # The section's button closes the explanation and opens the grammar help there.
        self.press(sections[0])
        self.until(lambda d: self.el("fHelp").is_displayed())
        top = self.js("""const help = document.getElementById('edHelp');
            const range = document.caretRangeFromPoint(help.getBoundingClientRect().left + 8,
                                                       help.getBoundingClientRect().top + 12);
            const text = range.startContainer.data;
            return text.slice(text.lastIndexOf('\\n', range.startOffset - 1) + 1).split('\\n')[0];""")
        self.assertTrue(re.match(re.escape(number) + r"\.? ", top), (number, top))
        # Until the next question only.
        self.el("btQuestion").click()
        self.assertTrue(self.el("mHelpExplain").get_property("disabled"))


class Lists(PageTest):
    files = {"help1.txt": HELP1}

    def test_missing_list(self):
        self.load()
        self.assertEqual(self.dialog(), ["dError", "flexalia", "File not found." + REPORT])
        self.press("dErrorOk")
        self.assertEqual(self.text("btQuestion"), "Commencer")
        self.assertEqual(self.text("laQuestion"), "Question:")
        self.el("btQuestion").click()
        self.assertEqual(self.dialog()[:2], ["dMessage", "Flexalia français"])
        self.press("dMessageOk")

    def test_lists_opened_from_the_device(self):
        self.load()
        self.press("dErrorOk")
        path = os.path.join(self.folder.dir, "ma-liste.txt")
        with open(path, "wb") as out:
            out.write("<img src onerror=f> - -\r\nsec                 E -\r\n".encode())
        self.el("fileChooser").send_keys(path)
        self.until(lambda d: self.text("btQuestion") == "Commencer" and self.js(
            "return document.querySelector('dialog[open]') === null"))
        words = set()
        for _ in range(2):
            self.el("btQuestion").click()
            words.add(self.shown())
            self.el("btQuestion").click()
        self.press("dMessageOk")
        self.assertEqual(words, {"<img src onerror=f>", "sec"})
        # Text from a list is text, never markup.
        self.assertEqual(self.js("return document.images.length"), 0)
        # A file dropped on the page, with a line too short to reach its codes.
        self.js("""const file = new File([new TextEncoder().encode('vif                 R -\\nlong\\n')],
                                           'deposee.txt');
            const data = new DataTransfer();
            data.items.add(file);
            document.getElementById('edEval').dispatchEvent(
                new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));""")
        self.until(lambda d: self.text("btQuestion") == "Commencer")
        self.el("btQuestion").click()
        self.assertEqual(self.shown(), "vif")
        self.assertEqual(self.text("laQuestion"), "Question 1 / 1")
        self.el("edAdjFS").send_keys("vive")
        self.el("btQuestion").click()
        self.assertEqual(self.eval_lines()[:2], ["Faux! Réponse correcte:", "  masc. pl. = vifs"])

    def test_a_large_list_is_drilled(self):
        # Near the core's limit of 64 MiB, as the class's list and as a file of the device: the
        # page answers within the bound of every wait, never hangs.
        big = LIST * ((60 << 20) // len(LIST))
        self.folder.write("adjectifs.txt", big)
        path = os.path.join(self.folder.dir, "grande-liste.txt")
        self.folder.write("grande-liste.txt", big)
        self.load()
        for opened in (False, True):
            with self.subTest(opened=opened):
                if opened:
                    self.el("fileChooser").send_keys(path)
                    self.until(lambda d: self.text("btQuestion") == "Commencer"
                               and self.text("laQuestion") == "Question:")
                self.assertFalse(self.js("return document.querySelector('dialog[open]') !== null"))
                self.el("btQuestion").click()
                self.until(lambda d: self.shown() in FORMS)
                self.assertEqual(self.text("laQuestion")[:11], "Question 1 ")


def list_link(content):
    """The fragment that carries `content`, made as the workshop makes it (raw deflate, then
    base64url), but by Python's zlib rather than the browser."""
    import base64
    import zlib

    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(content) + packer.flush()
    return "#liste=" + base64.urlsafe_b64encode(packed).decode().rstrip("=")


class LinkedLists(PageTest):
    """A list in the page's address, after "#liste=", stands in for the folder's own."""

    def test_the_links_list_is_drilled_in_place_of_the_folders(self):
        self.load("index.html" + list_link("# un commentaire\r\nsec                 E -\r\n".encode()))
        self.el("btQuestion").click()
        self.assertEqual((self.text("laQuestion"), self.shown()), ("Question 1 / 1", "sec"))
        self.answer_by_keyboard(["sèche", "secs", "sèches"])
        self.assertEqual(self.eval_lines(), ["Réponse correcte"])
        self.assertEqual(self.dialog()[0], "dMessage")
        self.press("dMessageOk")
        # Another link in the same tab: the page takes its list at once.
        self.js("location.hash = arguments[0]", list_link("vif                 R -\n".encode())[1:])
        self.until(lambda d: self.text("laQuestion") == "Question:")
        self.el("btQuestion").click()
        self.assertEqual(self.shown(), "vif")
        # The lists never reached the server.
        self.assertEqual([path for path in self.folder.requests if "liste" in path], [])
        self.assertIn("/index.html", self.folder.requests)

    def test_links_that_give_no_list(self):
        import base64
        import zlib

        bomb = zlib.compressobj(9, zlib.DEFLATED, -15)
        packed = bomb.compress(b"vert                 - -\n" * ((64 << 20) // 24 + 1)) + bomb.flush()
        for fragment, message in (
                ("#liste=%%%", "The list in the link is damaged: it is not base64url"),
                ("#liste=" + base64.urlsafe_b64encode(b"not deflate at all").decode(),
                 "The list in the link is damaged: it cannot be decompressed"),
                ("#liste=" + base64.urlsafe_b64encode(packed).decode(),
                 "adjectifs.txt is larger than 64 MiB, far beyond any list of adjectives; "
                 "check that it is the list file.")):
            with self.subTest(fragment=fragment[:20]):
                self.load("index.html" + fragment)
                self.assertEqual(self.dialog()[2], message.rstrip(".") + "." + REPORT)
                self.press("dErrorOk")


class NotALists(PageTest):
    def test_a_file_that_is_no_list_leaves_the_list_in_use(self):
        self.load()
        for name, content in (("photo.png", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"), ("vide.txt", b"")):
            path = os.path.join(self.folder.dir, name)
            with open(path, "wb") as out:
                out.write(content)
            self.el("fileChooser").send_keys(path)
            caption, text = self.dialog()[1:]
            self.assertEqual(caption, "flexalia")
            self.assertTrue(text.startswith(name + " is no list of adjectives"), text)
            self.press("dErrorOk")
        # The class's list is still the one drilled.
        self.el("btQuestion").click()
        self.assertIn(self.shown(), FORMS)
        self.assertEqual(self.text("laQuestion"), "Question 1 / 12")


class Layout(PageTest):
    def test_desktop_width(self):
        self.load()
        self.el("btQuestion").click()
        self.el("edAdjFS").send_keys("x")
        self.el("btQuestion").click()
        self.d.save_screenshot(os.path.join(SHOTS, "page-1000.png"))
        # No caption runs into the control to its right.
        for label, field in (("Label1", "edAdjMS"), ("Label2", "edAdjFS"), ("Label3", "edAdjMP"),
                             ("Label4", "edAdjFP"), ("Label6", "edQuestions"), ("Label9", "edSuccess")):
            gap = self.js("return document.getElementById(arguments[1]).getBoundingClientRect().left"
                          " - document.getElementById(arguments[0]).getBoundingClientRect().right", label, field)
            self.assertGreaterEqual(gap, 2, label)
        # The controls where the desktop's layout puts them, in the client area.
        at = self.js("""const c = document.getElementById('centralwidget').getBoundingClientRect();
            return Object.fromEntries(['edAdjMS', 'edAdjFS', 'edAdjFP', 'edEval', 'edSuccess'].map(id => {
                const r = document.getElementById(id).getBoundingClientRect();
                return [id, [r.left - c.left, r.top - c.top, r.width, r.height]];
            }));""")
        self.assertEqual(at["edAdjMS"], [88, 96, 207, 31])
        self.assertEqual(at["edAdjFP"], [396, 136, 207, 31])
        self.assertEqual(at["edEval"], [10, 264, 593, 104])
        self.assertEqual(at["edSuccess"], [752, 205, 56, 31])
        # The widest score, whole in its field.
        self.js("document.getElementById('edSuccess').value = '100%'")
        self.assertLessEqual(*self.js("const e = document.getElementById('edSuccess');"
                                      "return [e.scrollWidth, e.clientWidth]"))

    def test_captions_and_names_are_the_desktops(self):
        self.load()
        ui = ElementTree.parse(os.path.join(SOURCE, "src", "ui", "adj.ui")).getroot()
        checked = 0
        for widget in ui.iter("widget"):
            name = widget.get("name")
            props = {p.get("name"): p.find("string") for p in widget.findall("property")}
            if name in ("TfAdj", "centralwidget", "mMenu"):
                continue
            text = props.get("text") if props.get("text") is not None else props.get("title")
            if text is not None and widget.get("class") != "QLineEdit":
                # A submenu's caption heads its group of items.
                shown = name + "Caption" if widget.get("class") == "QMenu" and name == "mOptionsQType" else name
                self.assertEqual(self.text(shown), text.text, name)
                checked += 1
            if props.get("accessibleName") is not None:
                self.assertEqual(self.el(name).get_attribute("aria-label"), props["accessibleName"].text, name)
                checked += 1
        for action in ui.iter("action"):
            name = action.get("name")
            if name == "mExerciseExit":
                continue  # a page is closed by its tab
            text = action.find("property[@name='text']/string").text
            self.assertEqual(self.text(name), text, name)
            checked += 1
        help_ui = ElementTree.parse(os.path.join(SOURCE, "src", "ui", "help.ui")).getroot()
        for widget in help_ui.iter("widget"):
            name = widget.get("name")
            for prop in widget.findall("property"):
                if prop.get("name") == "accessibleName":
                    self.assertEqual(self.el(name).get_attribute("aria-label"), prop.find("string").text)
                    checked += 1
                if prop.get("name") == "text":
                    self.assertEqual(self.text(name), prop.find("string").text)
                    checked += 1
        explain_ui = ElementTree.parse(os.path.join(SOURCE, "src", "ui", "explain.ui")).getroot()
        shown_as = {"TfExplain": "dExplainCaption", "btClose": "btExplainClose"}
        for widget in explain_ui.iter("widget"):
            name = widget.get("name")
            for prop in widget.findall("property"):
                value = prop.find("string")
                if prop.get("name") in ("text", "windowTitle") and value is not None:
                    self.assertEqual(self.text(shown_as.get(name, name)), value.text, name)
                    checked += 1
                if prop.get("name") == "accessibleName" and name != "TfExplain":
                    self.assertEqual(self.el(name).get_attribute("aria-label"), value.text, name)
                    checked += 1
        self.assertGreater(checked, 40)
        self.assertEqual(self.d.title, "Lumitrame")
        # Only the page's own origin was asked for anything.
        origins = self.js("return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
        self.assertEqual(set(origins) - {self.folder.url.rstrip("/")}, set())


class Accessibility(PageTest):
    def ax_nodes(self):
        """What Chromium hands to a screen reader: role, name and live setting of each node."""
        tree = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        nodes = []
        for node in tree:
            if node.get("ignored"):
                continue
            props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            nodes.append((node.get("role", {}).get("value"), node.get("name", {}).get("value"), props))
        return nodes

    def test_names_and_live_regions_reach_the_screen_reader(self):
        self.load()
        self.el("btQuestion").click()
        word = self.shown()
        nodes = self.ax_nodes()
        named = {(role, name) for role, name, _ in nodes}
        for name in ("masculin singulier", "féminin singulier", "masculin pluriel", "féminin pluriel",
                     "questions posées", "réponses correctes", "réponses fausses", "réussite"):
            self.assertIn(("textbox", name), named)
        for name in ("a accent circonflexe", "e accent aigu", "c cédille", "Réponse"):
            self.assertIn(("button", name), named)
        # What the screen reader is given to say, as the desktop has it said: the question as
        # it is drawn, then the verdict with each wrong field by its name, and the score.
        live = [(role, props.get("live")) for role, name, props in nodes if props.get("live")]
        self.assertIn(("status", "polite"), live)
        self.assertEqual(self.text("asked"), f"Question 1 / 12 : {word}")
        forms = FORMS[word]
        self.el("edAdjMP").send_keys(forms[1])
        self.el("edAdjFP").send_keys("?")
        self.el("btQuestion").click()
        # The verdict's sentence is the core's (its own tests say it word for word): each wrong
        # field by its name, what was typed and the correct form, then the score.
        said = self.text("asked")
        self.assertTrue(said.startswith("Faux! Réponse correcte: féminin singulier : "), said)
        self.assertIn(f"féminin pluriel : vous avez écrit ? ; la forme correcte est {forms[2]}", said)
        self.assertIn(forms[0], said)
        self.assertNotIn("masculin pluriel", said)
        self.assertTrue(said.endswith(". questions posées 1, réponses correctes 0, réponses fausses 1, réussite 0%"),
                        said)
        self.el("btQuestion").click()
        for i in range(3):
            self.el(FIELDS[i]).send_keys(FORMS[self.shown()][i])
        self.el("btQuestion").click()
        self.assertEqual(self.text("asked"), "Réponse correcte. questions posées 2, réponses correctes 1, "
                                             "réponses fausses 1, réussite 50%")

    def test_the_desktops_keys(self):
        self.load()
        self.keys(self.Keys.F2)  # nothing to explain yet
        self.assertEqual(self.js("return document.querySelector('dialog[open]')"), None)
        self.el("btQuestion").click()
        self.el("btQuestion").click()
        self.keys(self.Keys.F2)
        self.assertEqual(self.dialog()[:2], ["dExplain", "Explication de la réponse"])
        self.press("btExplainClose")
        self.keys(self.Keys.F1)
        self.until(lambda d: self.text("edHelp").startswith("Aide programme"))
        self.assertEqual(self.el("mHelpHelp").get_attribute("aria-keyshortcuts"), "F1")


class Audit(PageTest):
    """axe-core in the page, in each state a learner meets, light and dark, at the desktop's
    width and a phone's."""

    files = Explain.files
    AXE = os.path.join(SOURCE, "node_modules", "axe-core", "axe.min.js")

    def audit(self, state):
        self.assertEqual(browser.axe(self.d, self.AXE), [], state)

    def walk(self):
        self.load()
        self.audit("start")
        self.el("btQuestion").click()
        self.el("edAdjFS").send_keys("x")
        self.el("btQuestion").click()
        self.audit("wrong answer")
        self.menu("mHelp", "mHelpExplain")
        self.dialog()
        self.audit("explanation")
        self.press("btExplainClose")
        self.menu("mHelp", "mHelpGrammar")
        self.until(lambda d: self.text("edHelp"))
        self.audit("help")
        self.el("mOptions").click()
        self.audit("options")
        self.el("mOptionsQuestions").click()
        self.dialog()
        self.audit("the number box")
        self.el("edQuestionsBox").clear()
        self.el("edQuestionsBox").send_keys("x")
        self.el("dQuestionsOk").click()
        self.assertEqual(self.dialog()[0], "dError")
        self.audit("the error report")

    def test_light_and_dark(self):
        for scheme in ("light", "dark"):
            with self.subTest(scheme=scheme):
                self.d.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                self.walk()

    def test_phone(self):
        self.d.set_window_size(360, 640)
        self.walk()


class Phone(PageTest):
    size = (360, 800)

    def test_phone_width(self):
        self.d.set_window_size(360, 640)
        self.load()
        self.assertEqual(self.js("return innerWidth"), 360)
        self.el("btQuestion").click()
        self.el("edAdjFS").send_keys("x")
        self.el("btQuestion").click()
        self.js("window.scrollTo(0, 0)")
        self.d.save_screenshot(os.path.join(SHOTS, "page-360.png"))
        width = "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]"
        self.assertLessEqual(*self.js(width))
        for menu in ("mExercise", "mOptions", "mHelp"):  # open, each menu stays on the screen
            self.el(menu).click()
            self.assertLessEqual(*self.js(width), menu)
        self.el("mHelp").click()
        sizes = self.js("return [...document.querySelectorAll('#accents button')].map(b => "
                        "[b.getBoundingClientRect().width, b.getBoundingClientRect().height])")
        self.assertEqual(len(sizes), 9)
        for w, h in sizes:
            self.assertGreaterEqual(min(w, h), 44)
        for field in FIELDS:
            attrs = [self.js("return document.getElementById(arguments[0]).getAttribute(arguments[1])", field, a)
                     for a in ("autocapitalize", "autocomplete", "autocorrect", "spellcheck", "lang")]
            self.assertEqual(attrs, ["off", "off", "off", "false", "fr"])


class Touch(PageTest):
    """A phone, its screen and its touch: 360 x 640 in portrait, 640 x 360 in landscape."""

    size = (360, 800)

    def phone(self, width, height):
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
        self.d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def in_view(self, id):
        return self.js("""const r = document.getElementById(arguments[0]).getBoundingClientRect();
            const v = visualViewport;
            return r.top >= v.offsetTop - 0.5 && r.bottom <= v.offsetTop + v.height + 0.5;""", id)

    def test_enter_goes_on_and_answers(self):
        self.phone(360, 640)
        self.load()
        self.el("btQuestion").click()
        self.assertEqual([self.el(f).get_attribute("enterkeyhint") for f in FIELDS], ["next", "next", "go"])
        word = self.shown()
        for i, form in enumerate(FORMS[word]):
            self.assertEqual(self.active(), FIELDS[i])
            self.keys(form, self.Keys.ENTER)
        self.assertEqual(self.eval_lines(), ["Réponse correcte"])
        self.assertEqual(self.text("btQuestion"), "Question")
        # In landscape the adjective stays on the screen after Réponse.
        self.phone(640, 360)
        self.el("btQuestion").click()
        self.keys("x", self.Keys.ENTER, self.Keys.ENTER, self.Keys.ENTER)
        self.assertEqual(self.text("btQuestion"), "Question")
        self.until(lambda d: self.in_view("edAdjMS") and self.in_view("btQuestion"))
        self.d.save_screenshot(os.path.join(SHOTS, "phone-landscape.png"))
        # Only the plural asked: its Enter is Go.
        self.phone(360, 640)
        self.menu("mOptions", "mOptionsQTypeFS")
        self.menu("mOptions", "mOptionsQTypeFP")
        self.el("btQuestion").click()
        self.assertEqual(self.el("edAdjMP").get_attribute("enterkeyhint"), "go")
        self.keys(self.Keys.ENTER)
        self.assertEqual(self.text("btQuestion"), "Question")

    def test_the_keyboard_up(self):
        self.phone(360, 640)
        self.load()
        self.el("btQuestion").click()
        self.d.save_screenshot(os.path.join(SHOTS, "phone-portrait.png"))
        self.el("edAdjFP").click()
        # The on-screen keyboard takes the lower half of the screen.
        self.phone(360, 300)
        self.until(lambda d: self.in_view("edAdjFP") and self.in_view("btQuestion"))
        self.d.save_screenshot(os.path.join(SHOTS, "phone-keyboard.png"))
        self.keys("x", self.Keys.ENTER)
        self.until(lambda d: self.in_view("edEval") and self.in_view("btQuestion"))
        self.phone(360, 640)
        self.d.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        self.js("scrollTo(0, 0)")
        self.d.save_screenshot(os.path.join(SHOTS, "phone-dark.png"))

    def test_accents_by_touch(self):
        self.phone(360, 640)
        self.load()
        self.el("btQuestion").click()
        self.keys("l")
        self.el("btEaigu").click()
        self.keys("g")
        self.assertEqual(self.value("edAdjFS"), "lég")


class PhoneExplain(PageTest):
    size = (360, 800)
    files = Explain.files

    def test_explanation_whole_at_360(self):
        self.d.set_window_size(360, 640)
        self.load()
        self.el("btQuestion").click()
        self.el("edAdjFS").send_keys("x")
        self.el("btQuestion").click()
        self.menu("mHelp", "mHelpExplain")
        self.dialog()
        self.d.save_screenshot(os.path.join(SHOTS, "explain-360.png"))
        for button in ("btSection1", "btSection2", "btSection3", "btExplainClose"):
            box = self.js("""const b = document.getElementById(arguments[0]).getBoundingClientRect();
                const d = document.getElementById('dExplain').getBoundingClientRect();
                return [b.width, b.left >= d.left && b.right <= d.right && b.right <= innerWidth
                        && b.bottom <= innerHeight];""", button)
            self.assertTrue(box[0] == 0 or box[1], button)


class Narrow(PageTest):
    size = (320, 800)

    def test_320_pixels(self):
        self.d.set_window_size(320, 640)
        self.load()
        self.assertEqual(self.js("return innerWidth"), 320)
        self.el("btQuestion").click()
        self.js("document.getElementById('edSuccess').value = '100%'")
        self.assertLessEqual(*self.js("return [document.documentElement.scrollWidth, innerWidth]"))
        self.assertLessEqual(*self.js("const e = document.getElementById('edSuccess');"
                                      "return [e.scrollWidth, e.clientWidth]"))
        self.d.save_screenshot(os.path.join(SHOTS, "page-320.png"))


class Offline(PageTest):
    def test_reload_without_the_server_still_drills(self):
        self.load()
        # The service worker takes the page over once it has kept the files.
        self.until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
        # A list changed on the server is what the next load gets.
        self.folder.write("adjectifs.txt", "neuf                R -\n".encode())
        self.load()
        self.el("btQuestion").click()
        self.assertEqual(self.shown(), "neuf")
        # The help is kept once it has been read.
        self.menu("mHelp", "mHelpGrammar")
        self.until(lambda d: self.text("edHelp").startswith("Aide grammaire"))
        self.until(lambda d: self.kept("help1.txt") is not None)
        # The list is kept once the core has accepted it, a moment after it was shown.
        self.until(lambda d: (self.kept("adjectifs.txt") or "").startswith("neuf"))
        self.folder.stop()
        self.load()
        self.el("btQuestion").click()
        self.assertEqual(self.shown(), "neuf")
        self.el("edAdjFS").send_keys("neuve")
        self.el("edAdjMP").send_keys("neufs")
        self.el("edAdjFP").send_keys("neuves")
        self.el("btQuestion").click()
        self.assertEqual(self.eval_lines(), ["Réponse correcte"])
        self.press("dMessageOk")
        self.menu("mHelp", "mHelpGrammar")
        self.until(lambda d: self.text("edHelp").startswith("Aide grammaire"))

    def kept(self, name):
        """The text the service worker keeps of `name`, or None."""
        return self.d.execute_async_script(
            "caches.keys().then(k => k.length ? caches.open(k[0]) : null)"
            ".then(c => c && c.match(arguments[0])).then(r => r ? r.text() : null).then(arguments[1])", name)

    def test_a_refused_list_is_never_kept(self):
        self.load()
        self.until(lambda d: self.kept("adjectifs.txt") == LIST.decode())
        # Too large for the core: reported, and the list kept before stays.
        self.folder.write("adjectifs.txt", b"grand               - -\n" * ((70 << 20) // 24))
        # A server slow enough to let the kept copy answer (a loaded machine) is tried again.
        for _ in range(3):
            self.load()
            if self.js("return document.querySelector('dialog[open]') !== null"):
                break
        self.assertEqual(self.dialog()[:2], ["dError", "flexalia"])
        self.press("dErrorOk")
        self.assertEqual(self.kept("adjectifs.txt"), LIST.decode())
        self.assertIsNone(self.kept("help-page.txt"))
        # A file of the device is no file of the class.
        path = os.path.join(self.folder.dir, "perso.txt")
        with open(path, "wb") as out:
            out.write("sec                 E -\n".encode())
        self.el("fileChooser").send_keys(path)
        self.until(lambda d: self.text("btQuestion") == "Commencer")
        self.el("btQuestion").click()
        self.assertEqual(self.shown(), "sec")
        self.assertEqual(self.kept("adjectifs.txt"), LIST.decode())
        self.assertIsNone(self.kept("perso.txt"))

    def test_a_network_that_never_answers(self):
        self.load()
        self.until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
        self.until(lambda d: self.kept("adjectifs.txt") is not None)
        # The server's address takes the connection and never says a word.
        import socket

        self.folder.stop()
        silent = socket.socket()
        self.addCleanup(silent.close)
        silent.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        silent.bind(("127.0.0.1", self.folder.port))
        silent.listen(64)
        self.d.set_page_load_timeout(30)
        self.d.get(self.folder.url)
        self.Wait(self.d, 30).until(lambda d: d.execute_script(
            "return !document.getElementById('btQuestion').disabled"))
        self.el("btQuestion").click()
        self.assertIn(self.shown(), FORMS)

    def test_a_new_release_replaces_the_files_kept(self):
        self.load()
        self.until(lambda d: d.execute_script("return navigator.serviceWorker.controller !== null"))
        release = self.js("return caches.keys()")
        self.assertEqual(len(release), 1)
        # The next release: its page and its worker.
        path = os.path.join(self.folder.dir, "sw.js")
        with open(path, encoding="utf-8") as f:
            worker = f.read()
        self.assertRegex(worker, r"const RELEASE = '[0-9a-f]{16}';")
        with open(path, "w", encoding="utf-8") as f:
            f.write(re.sub(r"const RELEASE = '[0-9a-f]{16}';", "const RELEASE = 'next';", worker))
        with open(os.path.join(self.folder.dir, "style.css"), "a", encoding="utf-8") as f:
            f.write("\n/* the next release */\n")
        self.load()
        self.until(lambda d: d.execute_script("return caches.keys()") == ["flexalia-next"])
        self.assertIn("the next release", self.kept("style.css"))


if __name__ == "__main__":
    browser.skip_without_browser()
    os.makedirs(SHOTS, exist_ok=True)
    unittest.main(verbosity=2)
