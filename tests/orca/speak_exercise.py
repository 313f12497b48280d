# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole exercise done by keyboard alone with Orca running, as a blind learner does it.

Starts Xvfb, Orca (with its debug log as the record of what it speaks) and the program under a
French locale, plays a three-question exercise with xdotool, one answer wrong, and checks that
Orca spoke, in this order: each question with its adjective, the answer fields by their names,
each verdict with the correct form of the wrong field, the score after each answer and the end
of the exercise. The explanation of the wrong answer, opened with F2, and the program help,
opened with F1, are read whole by Orca's say-all; with the help file gone, F1 brings up the
error report, which Orca reads. Last, Exercice › Revoir les erreurs, reached with F10, asks
the adjective answered wrongly again.

Runs inside the private D-Bus session of screen_reader_session.sh (orca_session.sh); Orca gets
a process namespace of its own, so that no other Orca of the same user is in the way.

    speak_exercise.py PROGRAM SHARE_DIR [--record]

With --record it only drives the exercise and prints what Orca said, passing or not.
Every wait polls for a state or a spoken text and ends in a clear failure after a generous
timeout; nothing depends on how long a step takes.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

# The adjectives of the exercise, with what the learner types for each (all ASCII, so that
# xdotool types them on any keyboard map). "heureux" has a masculine plural the same as its
# masculine singular.
FORMS = {
    "grand": ("grande", "grands", "grandes"),
    "vif": ("vive", "vifs", "vives"),
    "heureux": ("heureuse", "heureux", "heureuses"),
}
LIST = "grand               - -\nvif                 R -\nheureux             R R\n"
# The program help of the exercise: a few paragraphs, for say-all to read to the end.
HELP_LINES = ("Aide programme de l’essai.", "Un exercice compte trois questions.",
              "Fin de l’aide.")
EXPLANATION = "texte de l’explication"
FIELD_NAMES = ("féminin singulier", "masculin pluriel", "féminin pluriel")
FIELD_CAPTIONS = ("Fém.. sg.", "Masc. pl.", "Fém. pl.")
WRONG_QUESTION = 2  # its feminine plural is answered with the feminine singular
# Heard, the feminine singular sounds like the plural: the verdict spells the form's ending.
SPELLED_ENDINGS = {"grand": "e s", "vif": "v e s", "heureux": "s e s"}

TIMEOUT = 30.0  # seconds for any one thing to happen; far beyond what any step takes


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


class DebugLog:
    """Orca's debug log as it is written. Orca writes it through a buffer that it never
    flushes, but Python writes a file that is a terminal line by line: Orca is given the far
    end of a pseudo-terminal as its debug file, and this end copies each line into the log
    file as it comes."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.lock = threading.Lock()
        master, self.slave = os.openpty()
        tty.setraw(self.slave)  # no echo, no line-end translation
        self.name = os.ttyname(self.slave)
        self.reader = threading.Thread(target=self.read, args=(master,), daemon=True)
        self.reader.start()

    def read(self, master):
        pending = b""
        with open(self.path, "wb") as copy:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                copy.write(chunk)
                copy.flush()
                pending += chunk
                *complete, pending = pending.split(b"\n")
                with self.lock:
                    self.lines.extend(line.decode("utf-8", "replace") for line in complete)

    def snapshot(self):
        with self.lock:
            return list(self.lines)


class SpeechLog:
    """What Orca has spoken so far, read from its debug log."""

    # The text between quotes, then the voice Orca used, when it says which.
    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: ?\{[^{}]*\})?$", re.S)

    def __init__(self, log):
        self.log = log
        self.seen = (0, 0)  # the utterance and the offset where expect() goes on

    STAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
    GOES_ON = " " * 18  # how Orca's log starts each further line of one entry

    def entries(self):
        """The log's timed entries, each with its further lines."""
        entries = []
        for line in self.log.snapshot():
            if line.startswith(self.GOES_ON) and entries and self.STAMP.match(entries[-1]):
                entries[-1] += "\n" + line[len(self.GOES_ON):]
            else:
                entries.append(line)
        return entries

    def utterances(self):
        spoken = []
        sent = True  # whether the last utterance logged has gone to speech-dispatcher
        for line in self.entries():
            match = self.LINE.search(line)
            if match:
                spoken.append(match.group(1))
                sent = False
            elif self.SENT.search(line):
                # Say-all hands speech-dispatcher a sentence at a time, and only that logs it.
                if sent:
                    spoken.append("[say-all] " + re.sub(r"<[^>]*>", "",
                                                         self.SENT.search(line).group(1)))
                sent = True
        return spoken

    SENT = re.compile(r"SPEECH DISPATCHER: Speaking '(.*?</speak>)'", re.S)
    LOCUS = re.compile(r"EVENT MANAGER: locusOfFocus: (.*) activeScript:")

    def locus(self):
        """Where Orca last put its focus once done with an event: "[push button | OK]"."""
        for line in reversed(self.log.snapshot()):
            match = self.LOCUS.search(line)
            if match:
                return match.group(1)
        return None

    def idle(self):
        """Whether Orca has handled every event it has received."""
        lines = self.log.snapshot()
        return sum("EVENT MANAGER: Queueing" in line for line in lines) == \
            sum("EVENT MANAGER: Dequeued" in line for line in lines)

    def catch_up(self, role, name):
        """Waits until Orca has followed the focus to the control `name` of `role` and handled
        every event before: it has then presented what led there. A learner, too, waits to
        hear where the focus is. Orca looks at a control as it is when it gets to an event,
        not as it was when the event was sent: a key pressed while it is behind would let an
        old event of the next field pass for the move into it, and the move go unsaid."""
        wanted = "[%s | %s]" % (role, name)
        wait_for("Orca to follow the focus to " + wanted,
                 lambda: self.locus() == wanted and self.idle())

    def find(self, pattern, start):
        """Where the first match from `start` on ends, as (utterance, offset), or None."""
        utterance, offset = start
        for index, said in enumerate(self.utterances()[utterance:], utterance):
            match = re.compile(pattern).search(said, offset if index == utterance else 0)
            if match:
                return index, match.end()
        return None

    def expect(self, what, pattern, timeout=TIMEOUT):
        """Waits until Orca says something that matches `pattern`, after what the previous
        call matched (later in the same utterance, or in a later one)."""
        self.seen = wait_for("Orca to say " + what + " (/" + pattern + "/)",
                             lambda: self.find(pattern, self.seen), timeout)


def orca_namespace():
    """What Orca is started under: a process namespace of its own, where it is the only Orca.
    Orca will not start while another Orca of the same user runs (another test, a learner's
    own). Only Orca goes in it: an X server there could not tell which display locks are
    still held outside and would take over a running display."""
    namespace = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child=SIGTERM"]
    if os.geteuid() != 0:
        namespace[1:1] = ["--user", "--map-current-user"]
    if subprocess.run(namespace + ["true"], capture_output=True).returncode == 0:
        return namespace
    if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                      capture_output=True).returncode == 0:
        print("skipped: another Orca runs for this user and no process namespace can be made")
        sys.exit(77)
    return []


def run(*command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


class Session:
    def __init__(self, program, share, work):
        self.program = program
        self.share = share
        self.work = work
        self.processes = []
        self.env = dict(os.environ)
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        # A French desktop; Orca and speech-dispatcher keep their files in the test's folder.
        self.env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=home + "/.config",
                        XDG_DATA_HOME=home + "/.local/share", XDG_CACHE_HOME=home + "/.cache",
                        LANG="fr_FR.UTF-8", LANGUAGE="fr_FR:fr", LC_ALL="fr_FR.UTF-8",
                        NO_AT_BRIDGE="0")
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DISPLAY"):
            self.env.pop(name, None)

    def start(self, command, log, **kwargs):
        out = open(os.path.join(self.work, log), "w")
        process = subprocess.Popen(command, env=self.env, stdout=out, stderr=subprocess.STDOUT,
                                   **kwargs)
        self.processes.append(process)
        return process

    def start_display(self):
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                    "-nolisten", "tcp"], "xvfb.log", pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            number = wait_for("Xvfb to open a display", pipe.readline).strip()
        self.env["DISPLAY"] = ":" + number

    def start_speech(self):
        # speech-dispatcher with its dummy output only, played into ALSA's null device: the
        # record of what is said is Orca's log, and the machine needs no sound card, no sound
        # server and no synthesizer.
        config = os.path.join(self.work, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                       'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'LogLevel 3\nLogDir "%s"\n' % self.work)
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.start(["speech-dispatcher", "--run-single", "--config-dir", config,
                    "--communication-method", "unix_socket", "--socket-path", socket,
                    "--timeout", "0"], "speechd.log")
        wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket))

    def start_orca(self):
        log = DebugLog(os.path.join(self.work, "orca-debug.log"))
        prefs = os.path.join(self.work, "orca-prefs")
        self.start(orca_namespace() + ["orca", "--user-prefs", prefs, "--debug-file", log.name],
                   "orca.log")
        speech = SpeechLog(log)
        speech.expect("that it has started", r".")
        return speech

    def start_program(self, delivered_list=False):
        self.data = folder = os.path.join(self.work, "data")
        os.makedirs(folder)
        if delivered_list:
            shutil.copy(os.path.join(self.share, "adjectifs.txt"), folder)
        else:
            with open(os.path.join(folder, "adjectifs.txt"), "w", encoding="utf-8") as data:
                data.write(LIST)
        shutil.copy(os.path.join(self.share, "help1.txt"), folder)
        with open(os.path.join(folder, "help2.txt"), "w", encoding="utf-8") as help_text:
            help_text.write("\n\n".join(HELP_LINES) + "\n")
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.start([self.program], "program.log", cwd=folder)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def xdotool(self, *args):
        return run("xdotool", *args, env=self.env)

    def find_window(self, title):
        """The first window shown whose title matches, or None yet."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                               env=self.env, capture_output=True, text=True).stdout.split()
        return found[0] if found else None


class Screen:
    """What the window shows, read through the accessibility bus: the driver's eyes, to know
    what to type. What is checked is only what Orca says."""

    def __init__(self):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        self.Atspi = Atspi

    def application(self):
        desktop = self.Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_name() == "flexalia":
                return app
        return None

    def find(self, node, name, depth=0):
        if node is None or depth > 12:
            return None
        if node.get_name() == name:
            return node
        for index in range(node.get_child_count()):
            found = self.find(node.get_child_at_index(index), name, depth + 1)
            if found is not None:
                return found
        return None

    def text_of(self, name):
        node = self.find(self.application(), name)
        if node is None:
            return None
        return self.Atspi.Text.get_text(node, 0, self.Atspi.Text.get_character_count(node))

    def focused_name(self):
        app = self.application()
        if app is None:
            return None
        return self._focused(app, 0)

    def _focused(self, node, depth):
        if node is None or depth > 12:
            return None
        states = node.get_state_set()
        if states.contains(self.Atspi.StateType.FOCUSED):
            return node.get_name()
        for index in range(node.get_child_count()):
            found = self._focused(node.get_child_at_index(index), depth + 1)
            if found is not None:
                return found
        return None


def explain(session, screen, speech, step, window):
    """The explanation of the wrong answer (F2), read whole by say-all; Escape closes it."""
    session.xdotool("key", "F2")
    speech.catch_up("text", EXPLANATION)
    text = screen.text_of(EXPLANATION)
    step("the explanation", r"^" + EXPLANATION + r"\b")
    session.xdotool("key", "KP_Add")
    last = [line for line in text.splitlines() if line.strip()][-1].split()[-1]
    step("the explanation on say-all, up to its last word", r"^\[say-all\].*" + re.escape(last))
    session.xdotool("key", "Escape")
    wait_for("the explanation to close", lambda: screen.find(screen.application(), EXPLANATION)
             is None)
    # What the window manager does: the main window is active again.
    session.xdotool("windowfocus", "--sync", window)
    speech.catch_up("push button", "Question")


class Steps:
    """What Orca must say, in order: each step waits until Orca has said it (with --record,
    it is only noted)."""

    def __init__(self, speech, record):
        self.speech = speech
        self.record = record
        self.expected = []  # (what, pattern), in the order they must be spoken

    def __call__(self, what, pattern):
        self.expected.append((what, pattern))
        if not self.record:
            self.speech.expect(what, pattern)


def typed_forms(number, adjective):
    """What the learner types for question `number`, which asks `adjective`: its forms, but on
    WRONG_QUESTION the feminine singular again in place of the feminine plural."""
    forms = list(FORMS[adjective])
    if number == WRONG_QUESTION:
        forms[2] = forms[0]
    return forms


def verdict_and_score(step, number, adjective):
    """The verdict of question `number`, answered as typed_forms types it, and the score after
    it, as Orca must say them."""
    if number == WRONG_QUESTION:
        step("the verdict of question %d, wrong, with what was typed and the form spelled"
             % number,
             r"Faux\W+Réponse correcte\W+%s : vous avez écrit %s ; la forme correcte est %s, "
             r"avec %s à la fin\." % (FIELD_NAMES[2], FORMS[adjective][0], FORMS[adjective][2],
                                     SPELLED_ENDINGS[adjective]))
    else:
        step("the verdict of question %d, right" % number, r"Réponse correcte")
    correct = number - (1 if number >= WRONG_QUESTION else 0)
    step("the score after question %d" % number,
         r"questions posées %d\W+réponses correctes %d\W+réponses fausses %d\W+"
         r"réussite %d ?%%" % (number, correct, number - correct, round(100 * correct / number)))


def main_window(session):
    """The main window, once shown, made the active one."""
    window = wait_for("the main window", lambda: session.find_window("^Lumitrame$"))
    session.xdotool("windowfocus", "--sync", window)
    return window


def exercise(session, speech, record):
    screen = Screen()
    window = main_window(session)
    step = Steps(speech, record)
    expected = step.expected

    speech.catch_up("push button", "Commencer")
    step("the action button", r"^Commencer bouton")
    wrong_adjective = None
    for number in (1, 2, 3):
        session.xdotool("key", "space")
        # The program moves the focus into the first answer field.
        wait_for("question %d to be shown" % number,
                 lambda: screen.focused_name() == FIELD_NAMES[0] and
                 screen.text_of("masculin singulier"))
        speech.catch_up("text", FIELD_NAMES[0])
        adjective = screen.text_of("masculin singulier")
        forms = typed_forms(number, adjective)
        if number == WRONG_QUESTION:
            wrong_adjective = adjective
        step("question %d with its adjective" % number,
             r"Question %d / 3\W+%s\b" % (number, re.escape(adjective)))
        for index, form in enumerate(forms):
            if index > 0:
                session.xdotool("key", "Tab")
                speech.catch_up("text", FIELD_NAMES[index])
            step("the field " + FIELD_NAMES[index], r"^" + FIELD_NAMES[index] + r"\b")
            if number == 1 and index == 0:
                # A chord with the Super key types nothing, as with Alt or Ctrl.
                session.xdotool("key", "super+e")
            session.xdotool("type", "--delay", "20", form)
            typed = wait_for(form + " typed",
                             lambda: (screen.text_of(FIELD_NAMES[index]) or "").endswith(form)
                             and screen.text_of(FIELD_NAMES[index]))
            if typed != form:
                raise Failure("%s holds %r after typing %r" % (FIELD_NAMES[index], typed, form))
        session.xdotool("key", "Tab")
        speech.catch_up("push button", "Réponse")
        session.xdotool("key", "space")
        wait_for("the verdict of question %d" % number,
                 lambda: screen.text_of("évaluation"))
        if number < 3:
            speech.catch_up("push button", "Question")
        verdict_and_score(step, number, adjective)
        if number == WRONG_QUESTION:
            explain(session, screen, speech, step, window)
    # The end message, a dialog; Return closes it and the learner is back in the window.
    speech.catch_up("push button", "OK")
    step("the end of the exercise", r"Fin de l.exercice")
    step("the button that closes the end message", r"^OK bouton")
    session.xdotool("key", "Return")
    wait_for("the end message to close", lambda: not session.find_window("^Flexalia français$"))
    # The learner's next step: the menu Exercice opens on Revoir les erreurs. Escape leaves it,
    # and the window manager makes the main window the active one again.
    speech.catch_up("menu item", "Revoir les erreurs")
    step("the next step, Revoir les erreurs", r"^Revoir les erreurs\b")
    session.xdotool("key", "Escape")
    session.xdotool("windowfocus", "--sync", window)
    step("the window again", r"^Lumitrame cadre")

    # F1: the program help, in a window of its own, whose text has the focus; say-all (the
    # keypad's plus) reads it to its last line.
    session.xdotool("key", "F1")
    speech.catch_up("text", "texte de l’aide")
    step("the help window", r"^Lumitrame cadre")
    step("the help text", r"^texte de l’aide\b")
    session.xdotool("key", "KP_Add")
    for line in HELP_LINES:
        step("the help text on say-all, up to " + line, re.escape(line))

    # A message of the program: with its file gone, F1 in the main window brings up the
    # error report, which Orca reads as it opens.
    speech.catch_up("text", "texte de l’aide")
    os.remove(os.path.join(session.data, "help2.txt"))
    session.xdotool("windowfocus", "--sync", window)
    speech.catch_up("frame", "Lumitrame")
    session.xdotool("key", "F1")
    speech.catch_up("push button", "OK")
    step("the error report", r"Unable to open file .help2\.txt.\.")
    step("its way on", r"^OK bouton")
    session.xdotool("key", "Return")
    wait_for("the error report to close", lambda: not session.find_window("^flexalia$"))

    # Exercice › Revoir les erreurs, by keyboard alone: F10, Down, Return; the review starts
    # from the action button, as the program does, and asks the one adjective answered
    # wrongly.
    session.xdotool("windowfocus", "--sync", window)
    speech.catch_up("frame", "Lumitrame")
    session.xdotool("key", "F10")
    speech.catch_up("menu item", "Nouveau")
    session.xdotool("key", "Down")
    speech.catch_up("menu item", "Revoir les erreurs")
    step("the item Revoir les erreurs", r"^Revoir les erreurs\b")
    session.xdotool("key", "Return")
    speech.catch_up("push button", "Commencer")
    step("the action button of the review", r"^Commencer bouton")
    session.xdotool("key", "space")
    speech.catch_up("text", FIELD_NAMES[0])
    step("the review's question", r"Question 1 / 1\W+%s\b" % re.escape(wrong_adjective))
    return expected


def report(speech, expected, failure):
    said = speech.utterances()
    print("Orca said, in order:")
    for utterance in said:
        print("    " + utterance)
    if failure:
        print("FAILED: " + str(failure))
        print("Expected, in order:")
        for what, pattern in expected:
            print("    %s: /%s/" % (what, pattern))


def main(scenario=exercise, delivered_list=False, session_class=Session, start=None):
    """Runs `scenario(session, speech, record)`, which returns the steps expected, on the
    exercise's list of three adjectives or on the delivered list. `start(session)`, when
    given, starts what Orca is to hear in place of the program (a `session_class`)."""
    # A test runner that gives up sends SIGTERM: the processes started are still ended.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    args = [arg for arg in sys.argv[1:] if arg != "--record"]
    record = "--record" in sys.argv[1:]
    program, share = os.path.abspath(args[0]), os.path.abspath(args[1])
    work = tempfile.mkdtemp(prefix="flexalia-orca-")
    session = session_class(program, share, work)
    speech = None
    expected = []
    failure = None
    try:
        session.start_display()
        session.start_speech()
        speech = session.start_orca()
        if start is None:
            session.start_program(delivered_list)
        else:
            start(session)
        expected = scenario(session, speech, record)
    except (Failure, subprocess.CalledProcessError) as error:
        failure = error
    finally:
        session.stop()
    if speech is not None:
        report(speech, expected, failure)
    elif failure:
        print("FAILED: " + str(failure))
    if failure or os.environ.get("FLEXALIA_KEEP_LOGS"):
        print("logs kept in " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failure else 0


if __name__ == "__main__":
    sys.exit(main())
