# SPDX-License-Identifier: GPL-3.0-or-later
"""The menus by keyboard alone with Orca running, as a blind learner reaches them.

F10 opens the first menu and the arrow keys go through the menus, their items and the submenu
of the endings; Escape leaves them with the focus back on the action button. Orca must say the
items as they are reached, and read each dialog of the program reached from them as it opens:
the number of questions box with its bounds and what a number outside them became, the refusal
of a question with every ending unticked, and the program information. Ctrl+N from an answer
field goes back to the action button. Runs on the delivered list.

Runs as speak_exercise.py does (orca_session.sh), with its session and its log reading:

    speak_menus.py PROGRAM SHARE_DIR [--record]
"""

import os
import re
import sys

from speak_exercise import FIELD_NAMES, Steps, main, main_window, wait_for

NUMBER_BOX = "Flexalia français."  # the title of the number of questions box
NUMBER_FIELD = "Nombre de questions"
INVALID = "Sélection invalide"
INVALID_TEXT = "Il faut choisir au moins une terminaison à trouver!"
INFORMATION = 'Info "Flexalia"'


def delivered_count(share):
    """The entries of the delivered list: the most questions an exercise can ask."""
    with open(os.path.join(share, "adjectifs.txt"), encoding="utf-8") as entries:
        return sum(1 for line in entries if line.strip() and not line.startswith("#"))


def menus(session, speech, record):
    window = main_window(session)
    step = Steps(speech, record)

    def key(name, role, control):
        """Presses a key and waits until Orca has followed the focus to where it leads."""
        session.xdotool("key", name)
        speech.catch_up(role, control)

    def close(title):
        """Return closes the dialog `title`; the window manager makes the main window the
        active one again, and Orca is back on the action button."""
        session.xdotool("key", "Return")
        wait_for("the dialog %s to close" % title,
                 lambda: not session.find_window("^" + re.escape(title) + "$"))
        session.xdotool("windowfocus", "--sync", window)
        speech.catch_up("push button", "Commencer")
        step("the action button again after " + title, r"^Commencer bouton")

    speech.catch_up("push button", "Commencer")
    step("the action button", r"^Commencer bouton")

    # F10: the first menu, at its first item. Escape leaves the menus for the button.
    key("F10", "menu item", "Nouveau")
    step("the first item of the first menu", r"^Nouveau\b")
    key("Escape", "push button", "Commencer")
    step("the action button after Escape", r"^Commencer bouton")

    # Ctrl+N from the field of a question: the new exercise starts from the action button, as
    # Nouveau from the menu does, and the next Space asks instead of typing a blank.
    key("space", "text", FIELD_NAMES[0])
    step("the field of the first question", r"^" + FIELD_NAMES[0] + r" texte")
    key("ctrl+n", "push button", "Commencer")
    step("the action button after Ctrl+N", r"^Commencer bouton")

    # Right: the next menu, at its first item, the number of questions box.
    key("F10", "menu item", "Nouveau")
    key("Right", "menu item", "Nombre de questions ...")
    step("the first item of the Options menu", r"^Nombre de questions \.\.\.")
    key("Return", "text", NUMBER_FIELD)
    step("the number of questions box", r"^" + re.escape(NUMBER_BOX) + r" boîte de dialogue")
    step("its field", r"^" + NUMBER_FIELD + r" texte")
    step("its bounds", r"\bentre 10 et %d\b" % delivered_count(session.share))
    # A number below them: once the box has closed, Orca says what it became.
    session.xdotool("key", "ctrl+a")
    session.xdotool("type", "5")
    session.xdotool("key", "Return")
    wait_for("the number of questions box to close",
             lambda: not session.find_window("^" + re.escape(NUMBER_BOX) + "$"))
    session.xdotool("windowfocus", "--sync", window)
    step("what the number became", r"Nombre de questions ramené à 10\b")
    speech.catch_up("push button", "Commencer")

    # Every ending unticked in the submenu Terminaisons à trouver, one at a time.
    for index, name in enumerate(FIELD_NAMES):
        key("F10", "menu item", "Nouveau")
        key("Right", "menu item", "Nombre de questions ...")
        key("Down", "menu item", "Terminaisons à trouver")
        step("the submenu of the endings", r"^Terminaisons à trouver\b")
        key("Right", "menu item", FIELD_NAMES[0])
        if index == 0:
            # Left goes back to the submenu's item, and Orca with it.
            key("Left", "menu item", "Terminaisons à trouver")
            step("the submenu's item again", r"^Terminaisons à trouver\b")
            key("Right", "menu item", FIELD_NAMES[0])
        for below in FIELD_NAMES[1:index + 1]:
            key("Down", "menu item", below)
        step("the ending %s, ticked" % name, r"^%s cochée" % name)
        key("Return", "push button", "Commencer")
        step("the action button after unticking " + name, r"^Commencer bouton")

    # The action button with no ending ticked: the refusal, read as it opens.
    key("space", "push button", "OK")
    step("the refusal", r"\b" + INVALID + r"\b")
    step("the refusal's text", re.escape(INVALID_TEXT))
    step("the refusal's button", r"^OK bouton")
    close(INVALID)

    # Left from the first menu: the last one, Aide, at its first item that can be chosen.
    key("F10", "menu item", "Nouveau")
    key("Left", "menu item", "Aide grammaire")
    step("the first item of the Aide menu open", r"^Aide grammaire\b")
    key("Down", "menu item", "Aide programme")
    key("Down", "menu item", "Info programme")
    step("the item Info programme", r"^Info programme\b")
    key("Return", "push button", "OK")
    step("the program information", re.escape(INFORMATION))
    step("its version line", r"\bVersion \S+")
    step("its button", r"^OK bouton")
    close(INFORMATION)
    return step.expected


if __name__ == "__main__":
    sys.exit(main(menus, delivered_list=True))
