"""The desktop program's accessibility tree, as a screen reader reads it over AT-SPI.

Runs inside a D-Bus session on an X display of its own (the test command starts both):
starts the program of TREE on an exam of every ticket kind with a formula, presses the title
page's start button through the tree, then on every ticket page checks what a screen reader
gets: every answer field and check box named, every image with a text alternative, the
status bar's question number in the tree, the time left as a timer in a live region; after
a check the verdict is said in words. Exits 1 with the failures named.
Usage: accessibility_tree.py TREE WORK
"""
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TREE, WORK = sys.argv[1], sys.argv[2]
KINDS_EXAM = (
    "#zast #name Доступность #end #end\r\n#them #nrand [6] #name Все виды #end\r\n"
    "#num 1 #{#input #quest Столица Франции? #end #stand (Париж) #end #}\r\n"
    "#num 2 #{#numinput #quest Сколько будет #math A+B #end при A=1 и B=2? #end #number [3] #end #}\r\n"
    "#num 3 #{#choice #show ColorRect(1,1,1) #quest #5sПариж или #3nРим? #end #}\r\n"
    "#num 4 #{#menu #size 3 #quest Устройства ввода: #end #vars клавиатура #end #varn монитор #end #vars мышь #end #}\r\n"
    "#num 5 #{#varinput #size 2 #quest a = #3___ , b = #3___ #end #stand 1 #end #stand 2 #end #}\r\n"
    "#num 6 #{#essay #quest Закон Ома? #end #maxlength 200 #end #stand (ток) #end #}\r\n"
)
FIELDS = {"entry", "text", "password text", "check box", "radio button", "combo box", "spin button"}
failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what)


def nodes(node, out=None):
    out = [] if out is None else out
    out.append(node)
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child:
            nodes(child, out)
    return out


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text else ""


def attributes(node):
    try:
        return node.get_attributes() or {}
    except gi.repository.GLib.Error:
        return {}


def document(app):
    for node in nodes(app):
        if node.get_role_name() == "document web":
            return node
    return None


def wait_for(condition, what, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        try:
            value = condition()
        except gi.repository.GLib.Error:
            value = None
        if value:
            return value
        time.sleep(0.2)
    fail("timed out waiting for " + what)
    return None


def press(app, name):
    for node in nodes(document(app)):
        if node.get_role_name() == "push button" and (node.get_name() or "").startswith(name):
            node.get_action_iface().do_action(0)
            return True
    fail(f"no button \"{name}\" in the tree")
    return False


def question_number(app):
    doc = document(app)
    for node in nodes(doc) if doc else []:
        words = text_of(node)
        if words.startswith("Вопрос ") and " из " in words:
            return words.split()[1]
    return None


def check_ticket_page(app, number):
    doc = document(app)
    all_nodes = nodes(doc)
    fields = [n for n in all_nodes if n.get_role_name() in FIELDS]
    if not fields:
        fail(f"question {number}: no answer field in the tree")
    for field in fields:
        if not (field.get_name() or "").strip():
            fail(f"question {number}: a {field.get_role_name()} without a name")
    for image in (n for n in all_nodes if n.get_role_name() == "image"):
        if not (image.get_name() or "").strip():
            fail(f"question {number}: an image without a text alternative")
    timers = [n for n in all_nodes if n.get_role_name() == "timer"]
    if not timers:
        fail(f"question {number}: the time left is no timer")
    if not any("live" in key for n in all_nodes for key in attributes(n)):
        fail(f"question {number}: no live region")
    images = [n.get_name() for n in all_nodes if n.get_role_name() == "image"]
    print(f"question {number}: " + "; ".join(f"{f.get_role_name()} \"{f.get_name()}\"" for f in fields) +
          (f"; images {images}" if images else ""))


def main():
    os.makedirs(WORK + "/runtime", mode=0o700, exist_ok=True)
    exam = WORK + "/kinds.txt"
    with open(exam, "wb") as out:
        out.write(KINDS_EXAM.encode("cp1251"))
    env = dict(os.environ, XDG_RUNTIME_DIR=WORK + "/runtime", XDG_CONFIG_HOME=WORK + "/config",
               XDG_DATA_HOME=WORK + "/data", HOME=WORK)
    env.pop("NO_AT_BRIDGE", None)
    program = subprocess.Popen([TREE + "/varnix", "-ln", "Petrov", "-fn", "Ivan", "-pt", "Sergeevich", "-l", "p",
                                "-c", "City", "-tp", exam], env=env)
    try:
        desktop = Atspi.get_desktop(0)
        app = wait_for(lambda: next((desktop.get_child_at_index(i) for i in range(desktop.get_child_count())
                                     if desktop.get_child_at_index(i).get_name() == "varnix"), None),
                       "the program in the accessibility tree")
        if not app:
            return
        wait_for(lambda: press(app, "Начать тестирование") if document(app) and any(
            n.get_name() == "Начать тестирование" for n in nodes(document(app))) else None, "the title page")
        seen = set()
        for _ in range(6):
            number = wait_for(lambda: (lambda q: q if q and q not in seen else None)(question_number(app)),
                              "a new question page")
            if not number:
                break
            seen.add(number)
            time.sleep(0.3)  # the page's scripts have run
            check_ticket_page(app, number)
            press(app, "Следующий")
        if len(seen) != 6:
            fail(f"{len(seen)} question pages read, not 6")
        # A check of the question on screen, unanswered: the verdict in words.
        press(app, "Проверить ответ")
        verdict = wait_for(lambda: next((text_of(n) for n in nodes(document(app))
                                         if text_of(n).strip() in ("Неверно.", "Частично верно.", "Верно!")), None),
                           "the verdict in words")
        print("verdict:", verdict)
    finally:
        program.terminate()
        program.wait(timeout=30)


main()
if failures:
    sys.exit(1)
print("every question page reads as a screen reader needs it")
