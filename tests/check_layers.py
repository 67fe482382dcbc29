"""Each folder under src/ includes only from itself and the folders it may use;
the core's subfolders include one another without a circle."""
import os, re, sys
from itertools import chain

src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
# folder: the folders whose headers it may include
MAY_USE = {
    "core": {"core"},
    "report": {"report", "core"},
    "sms": {"sms", "core"},
    "widgets": {"widgets", "report", "core"},
    "app/cli": {"app/cli", "report", "core"},  # report: the PDF writer module only
    "app/gui": {"app/gui", "widgets", "report", "sms", "core"},
}
UPPER = ("report", "sms", "widgets", "app")
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
# Qt modules a folder may not include.
FORBIDDEN = {"core": ("QtWidgets", "QtGui", "QWidget", "QPainter", "QNetwork"),
             "sms": ("QWidget", "QPainter"), "report": ("QWidget",)}


def folder_of(path):
    rel = os.path.relpath(path, src).replace(os.sep, "/")
    return "app/" + rel.split("/")[1] if rel.startswith("app/") else rel.split("/")[0]


def resolve(including, name):
    """The folder (and core subfolder) a quoted include lands in."""
    here = os.path.dirname(including)
    for base in (here, os.path.join(src, "core"), src):
        full = os.path.normpath(os.path.join(base, name))
        if os.path.exists(full):
            return full
    return None


failures = []
core_edges = {}
for root, _, files in os.walk(src):
    for f in files:
        if not f.endswith((".h", ".cpp")):
            continue
        path = os.path.join(root, f)
        mine = folder_of(path)
        text = open(path, encoding="utf-8").read()
        for bad in FORBIDDEN.get(mine, ()):
            if re.search(r"#include <%s" % bad, text):
                failures.append("%s includes <%s...>" % (path, bad))
        for name in INCLUDE.findall(text):
            target = resolve(path, name)
            if target is None:
                continue  # generated
            theirs = folder_of(target)
            if theirs not in MAY_USE[mine]:
                failures.append("%s (%s) includes %s (%s)" % (path, mine, name, theirs))
            if mine == "core" and theirs == "core":
                a = os.path.relpath(os.path.dirname(path), os.path.join(src, "core")).split(os.sep)[0]
                b = os.path.relpath(os.path.dirname(target), os.path.join(src, "core")).split(os.sep)[0]
                if a != b:
                    core_edges.setdefault(a, set()).add(b)

# No circle between the core's subfolders.
def reach(start):
    seen, todo = set(), [start]
    while todo:
        for n in core_edges.get(todo.pop(), ()):
            if n not in seen:
                seen.add(n)
                todo.append(n)
    return seen

for a in core_edges:
    if a in reach(a):
        failures.append("core/%s includes itself through %s" % (a, sorted(core_edges[a])))

for line in failures:
    print(line)
sys.exit(1 if failures else 0)
