# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page done by keyboard alone with Orca running, in Debian's Chromium (not headless,
its accessibility on, in French), as a blind learner does it.

Serves a class folder of three adjectives on 127.0.0.1, starts Xvfb, Orca (its debug log the
record of what it speaks) and Chromium on the page, and plays a three-question exercise with
xdotool, one answer wrong. Between the questions the learner opens a dialog (Info programme
from the menu Aide), a menu (Options, left with Escape) and the help panel (F1, left with
Close): each time the next question must be heard, with its adjective, in its first answer
field, and what is typed must land in that field (Orca in focus mode, not browsing). The
verdicts and the score must be said once each, in order, the last verdict and the final
score before "Fin de l'exercice."; the error report of F1 with the program help gone must be
read in full.

Runs inside the private D-Bus session of screen_reader_session.sh (orca_session.sh), with the
session and the log reading of speak_exercise.py:

    speak_page.py SITE SHARE_DIR [--record]

With --record it only drives the exercise and prints what Orca said, passing or not. Every
wait polls for a state or a spoken text and ends in a clear failure after a generous timeout.
"""

import json
import os
import re
import sys

import speak_exercise
from speak_exercise import (FIELD_NAMES, LIST, Failure, Session, Steps, typed_forms, verdict_and_score,
                            wait_for)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import browser  # noqa: E402

HELP_LINES = ("Aide programme de la page.", "Un exercice compte trois questions.", "Fin de l’aide.")


class PageSession(Session):
    def start_orca(self):
        # Orca's web settings as a learner who drills sets them: the page is not read aloud
        # whole as it loads (say-all would walk the browse caret to the end of the page while
        # the focus waits on the action button); everything else is Orca's default.
        prefs = os.path.join(self.work, "orca-prefs")
        os.makedirs(prefs)
        settings = {"sayAllOnLoad": False, "pageSummaryOnLoad": False}
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as conf:
            json.dump({"general": settings, "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": dict(settings, profile=["Default", "default"])}}, conf)
        return super().start_orca()

    def start_page(self, site):
        self.folder = browser.ClassFolder(site, {
            "adjectifs.txt": LIST.encode(),
            "help1.txt": open(os.path.join(self.share, "help1.txt"), "rb").read(),
            "help-page.txt": ("\n\n".join(HELP_LINES) + "\n").encode()})
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        options = webdriver.ChromeOptions()
        options.binary_location = browser.CHROMIUM
        profile = os.path.join(self.work, "chromium")
        # An application window, as the page installed would have: no address bar to take the
        # focus first.
        for flag in (f"--app={self.folder.url}", "--force-renderer-accessibility", "--lang=fr", "--no-first-run",
                     "--no-default-browser-check", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-quic",
                     "--password-store=basic", "--window-position=0,0", "--window-size=1200,900",
                     f"--user-data-dir={profile}"):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        # No bar saying that a program drives the browser: Orca would read it.
        options.add_experimental_option("excludeSwitches", ["enable-automation"])
        env = dict(self.env, ACCESSIBILITY_ENABLED="1")
        self.driver = webdriver.Chrome(service=Service(browser.CHROMEDRIVER, env=env,
                                                       log_path=os.path.join(self.work, "chromedriver.log")),
                                       options=options)

    def stop(self):
        driver = getattr(self, "driver", None)
        if driver is not None:
            try:
                driver.quit()
            except Exception:  # noqa: BLE001 - whatever state it is in, it goes
                pass
        folder = getattr(self, "folder", None)
        if folder is not None:
            folder.close()
        super().stop()

    # The driver's eyes: what the page shows, to know what to type. What is checked is only
    # what Orca says, and what lands in the fields.
    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def active(self):
        return self.js("return document.activeElement && document.activeElement.id")

    def value(self, id):
        return self.js("return document.getElementById(arguments[0]).value", id)

    def dialog_open(self):
        return self.js("const d = document.querySelector('dialog[open]'); return d && d.id")

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)


class Heard(Steps):
    """Steps that, with --record, still wait a while for each, as a learner waits to hear it
    before the next key (a key pressed cuts short what Orca has not yet said), and note those
    never said."""

    def __init__(self, speech, record):
        super().__init__(speech, record)
        self.missed = []

    def __call__(self, what, pattern):
        super().__call__(what, pattern)
        if self.record:
            try:
                self.speech.expect(what, pattern, timeout=6)
            except Failure:
                self.missed.append(what)


def exercise(session, speech, record):
    step = Heard(speech, record)
    try:
        return played(session, speech, step, record)
    finally:
        for what in step.missed:
            print("not said: " + what)


def played(session, speech, step, record):
    window = wait_for("Chromium's window", lambda: session.find_window("Lumitrame"))
    session.xdotool("windowfocus", "--sync", window)
    wait_for("the page to be ready", lambda: session.active() == "btQuestion")
    speech.catch_up("push button", "Commencer")
    step("the action button", r"Commencer bouton")
    ids = ("edAdjFS", "edAdjMP", "edAdjFP")
    for number in (1, 2, 3):
        session.key("space")
        wait_for(f"question {number} to be shown", lambda: session.active() == "edAdjFS")
        speech.catch_up("entry", FIELD_NAMES[0])
        adjective = session.value("edAdjMS")
        forms = typed_forms(number, adjective)
        step(f"question {number}: the field {FIELD_NAMES[0]}", r"^" + FIELD_NAMES[0] + r"\b")
        step(f"question {number} with its adjective", r"Question %d / 3\W+%s\b" % (number, re.escape(adjective)))
        for index, form in enumerate(forms):
            if index > 0:
                session.key("Tab")
                speech.catch_up("entry", FIELD_NAMES[index])
                step(f"question {number}: the field {FIELD_NAMES[index]}", r"^" + FIELD_NAMES[index] + r"\b")
            session.type(form)
            typed = wait_for(form + " typed", lambda: session.value(ids[index]).endswith(form)
                             and session.value(ids[index]))
            if typed != form:
                raise Failure(f"{FIELD_NAMES[index]} holds {typed!r} after typing {form!r}")
        session.key("Tab")
        speech.catch_up("push button", "Réponse")
        session.key("space")
        verdict_and_score(step, number, adjective)
        if number == 1:
            # A dialog: Aide › Info programme, from the action button, by Tab to the menus.
            session.key("Tab", "Tab", "Tab")
            speech.catch_up("push button", "Aide")
            session.key("Return")
            session.key("Tab", "Tab", "Tab", "Tab")
            speech.catch_up("push button", "Info programme")
            session.key("Return")
            wait_for("the program information", lambda: session.dialog_open() == "dMessage")
            speech.catch_up("push button", "OK")
            step("the program information", r"Version")
            session.key("Return")
            wait_for("the program information to close", lambda: not session.dialog_open())
            speech.catch_up("push button", "Aide")
            step("where the focus landed", r"^Aide\b")
            session.key("shift+Tab", "shift+Tab", "shift+Tab")
            speech.catch_up("push button", "Question")
        elif number == 2:
            # The explanation of the wrong answer (F2): its text takes the focus, and say-all
            # reads it whole; Escape closes it, back on the action button.
            session.key("F2")
            wait_for("the explanation", lambda: session.dialog_open() == "dExplain")
            speech.catch_up("entry", "texte de l’explication")
            text = session.js("return document.getElementById('edExplain').textContent")
            last = [line for line in text.splitlines() if line.strip()][-1].split()[-1]
            session.key("KP_Add")
            step("the explanation on say-all, up to its last word", r"(?s)^\[say-all\].*" + re.escape(last))
            # Say-all reads on to the dialog's buttons; stopped first, as a learner who has
            # heard the text does, so that it does not move Orca's focus after Escape.
            session.key("Control_L")
            wait_for("say-all to stop", speech.idle)
            # In focus mode Orca takes the first Escape for itself, to go to browse mode.
            for _ in range(3):
                session.key("Escape")
                try:
                    wait_for("the explanation to close", lambda: not session.dialog_open(), timeout=3)
                    break
                except Failure:
                    continue
            wait_for("the explanation to close", lambda: not session.dialog_open())
            speech.catch_up("push button", "Question")
            step("where the focus landed after the explanation", r"^Question bouton")
            # A menu, and the number box from it: a number below the range is brought into
            # it, and that is said.
            session.key("Tab", "Tab")
            speech.catch_up("push button", "Options")
            session.key("Return")
            session.key("Tab")
            speech.catch_up("push button", "Nombre de questions ...")
            session.key("Return")
            wait_for("the number box", lambda: session.dialog_open() == "dQuestions")
            speech.catch_up("entry", "Nombre de questions")
            step("the number box", r"Nombre de questions")
            session.type("5")
            wait_for("5 typed", lambda: session.value("edQuestionsBox") == "5")
            session.key("Return")
            wait_for("the number box to close", lambda: not session.dialog_open())
            step("the number brought into the range", r"Nombre de questions ramené à 10")
            speech.catch_up("push button", "Options")
            # A menu left with Escape.
            session.key("Return")
            session.key("Tab")
            speech.catch_up("push button", "Nombre de questions ...")
            session.key("Escape")
            speech.catch_up("push button", "Options")
            session.key("shift+Tab", "shift+Tab")
            speech.catch_up("push button", "Question")
            # The help panel: F1, the text read, then Close.
            session.key("F1")
            speech.catch_up("entry", "texte de l’aide")
            step("the help text", r"texte de l’aide")
            session.key("KP_Add")
            for line in HELP_LINES:
                step("the help text on say-all, up to " + line, re.escape(line))
            # Say-all reads on past the panel, as far as the end of the page: Control stops it,
            # and Tab goes on from where it stopped: Tab, as a learner does, until Close has
            # the focus.
            session.key("Control_L")
            wait_for("say-all to stop", speech.idle)
            for _ in range(12):
                session.key("Tab")
                wait_for("Orca to handle the Tab", speech.idle)
                if session.active() == "btClose":
                    break
            speech.catch_up("push button", "Close")
            session.key("Return")
            speech.catch_up("push button", "Question")
            step("where the focus landed after the help", r"^Question bouton")
    step("the end of the exercise, after the last verdict and score", r"Fin de l.exercice")
    speech.catch_up("push button", "OK")
    session.key("Return")
    wait_for("the end message to close", lambda: not session.dialog_open())

    # With the program help gone, F1 brings up the error report, read in full.
    os.remove(os.path.join(session.folder.dir, "help-page.txt"))
    session.key("F1")
    wait_for("the error report", lambda: session.dialog_open() == "dError")
    speech.catch_up("push button", "OK")
    step("the error report", r"Unable to open file .help-page\.txt.\.")
    step("the error report's way on", r"Press OK to ignore")
    session.key("Return")
    wait_for("the error report to close", lambda: not session.dialog_open())
    # Each question and each score once: nothing said again as a dialog, a menu or the help
    # closes.
    said = speech.utterances()
    for number in (1, 2, 3):
        for what, pattern in (("question", r"Question %d / 3 :" % number),
                              ("score", r"questions posées %d," % number)):
            count = sum(1 for utterance in said if re.search(pattern, utterance))
            if count != 1 and not record:
                raise Failure(f"the {what} of question {number} was said {count} times")
    return step.expected


def main():
    why = browser.missing()
    if why:
        print(f"skipped: {why}")
        return 77
    # The session's program is the page's folder.
    return speak_exercise.main(exercise, session_class=PageSession,
                               start=lambda session: session.start_page(session.program))


if __name__ == "__main__":
    sys.exit(main())
