"""Each folder of src/, tools/, bench/, fuzz/ and tests/ includes only from
itself and the folders it may use; no circle between folders, none between
files. No class in src/ is built on StatementBuilder: each operation owns its
statement and gets its rows back as values, so no statement object keeps rows
or a current row for others to read. The window and the widgets name the
order and account fields through their field tables, never as quoted text."""
import os, re, sys

top = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOTS = ("src", "tools", "bench", "fuzz", "tests")
# Where a quoted include is looked for, after the including file's own folder
# (the include folders the targets give).
SEARCH = ("src/core", "src", "tests", "tools/delayproxy")
SRC_MAY_USE = {
    "core": {"core"},
    "report": {"report", "core"},
    "sms": {"sms", "core"},
    "widgets": {"widgets", "report", "core"},
    "app/cli": {"app/cli", "report", "core"},  # report: the PDF writer module only
    "app/gui": {"app/gui", "widgets", "report", "sms", "core"},
}
# layer: the layers whose headers it may include
MAY_USE = {"src/" + k: {"src/" + u for u in v} for k, v in SRC_MAY_USE.items()}
MAY_USE.update({
    "tools/delayproxy": {"tools/delayproxy"},
    "tools/sampledata": {"tools/sampledata", "src/core"},
    "fuzz": {"fuzz", "src/core", "src/sms"},
    "bench": {"bench", "tools/delayproxy"} | set(MAY_USE),
    "tests/support": {"tests/support", "tools/delayproxy"} | set(MAY_USE),
})
# A folder's tests use what the folder uses, the test support and the proxy.
for k in SRC_MAY_USE:
    MAY_USE["tests/" + k] = MAY_USE["src/" + k] | {"tests/" + k, "tests/support", "tools/delayproxy"}
MAY_USE["tests"] = set()  # only the layers check lives here
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
# A class whose bases name StatementBuilder (the base list runs to the brace).
BUILT_ON_STATEMENT = re.compile(r"^\s*(?:class|struct)\s+\w+[^;{()]*:[^;{]*\bStatementBuilder\b", re.M)
# The field tables, and the folders that name fields through them only.
FIELD_TABLES = ("src/core/orders/OrderFields.h", "src/core/account/AccountFields.h")
FIELD_NAME = re.compile(r'Name \w+\{"(\w+)"\}')
FIELDS_BY_NAME = ("src/app", "src/widgets")
# Qt modules a layer may not include.
FORBIDDEN = {"src/core": ("QtWidgets", "QtGui", "QWidget", "QPainter", "QNetwork"),
             "src/sms": ("QWidget", "QPainter"), "src/report": ("QWidget",)}


def rel(path):
    return os.path.relpath(path, top).replace(os.sep, "/")


def layer_of(path):
    parts = rel(path).split("/")
    if parts[0] in ("bench", "fuzz"):
        return parts[0]
    if parts[1] == "app" and len(parts) > 3:
        return "/".join(parts[:3])
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def resolve(including, name):
    """The file a quoted include lands in, or None (generated, or not ours)."""
    for base in [os.path.dirname(including)] + [os.path.join(top, d) for d in SEARCH]:
        full = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(full):
            return full
    return None


def circles(edges):
    """The groups of nodes that reach one another (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for n in edges.get(node, ()):
            if n not in index:
                visit(n)
                low[node] = min(low[node], low[n])
            elif n in on_stack:
                low[node] = min(low[node], index[n])
        if low[node] == index[node]:
            group = []
            while True:
                n = stack.pop()
                on_stack.discard(n)
                group.append(n)
                if n == node:
                    break
            if len(group) > 1 or node in edges.get(node, ()):
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


failures = []
field_names = set()
for table in FIELD_TABLES:
    field_names |= set(FIELD_NAME.findall(open(os.path.join(top, table), encoding="utf-8").read()))
QUOTED_FIELD = re.compile(r'"(%s)"' % "|".join(sorted(field_names)), re.I)
file_edges, folder_edges = {}, {}
for root in ROOTS:
    for folder, _, files in os.walk(os.path.join(top, root)):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, f)
            mine = layer_of(path)
            text = open(path, encoding="utf-8").read()
            for bad in FORBIDDEN.get(mine, ()):
                if re.search(r"#include <%s" % bad, text):
                    failures.append("%s includes <%s...>" % (rel(path), bad))
            if mine.startswith("src/") and BUILT_ON_STATEMENT.search(text):
                failures.append("%s: a class built on StatementBuilder" % rel(path))
            if rel(path).startswith(FIELDS_BY_NAME):
                for field in QUOTED_FIELD.findall(text):
                    failures.append('%s names the field "%s" as text' % (rel(path), field))
            for name in INCLUDE.findall(text):
                target = resolve(path, name)
                if target is None:
                    continue
                theirs = layer_of(target)
                if theirs not in MAY_USE.get(mine, ()):
                    failures.append("%s (%s) includes %s (%s)" % (rel(path), mine, name, theirs))
                file_edges.setdefault(rel(path), set()).add(rel(target))
                a, b = rel(os.path.dirname(path)), rel(os.path.dirname(target))
                if a != b:
                    folder_edges.setdefault(a, set()).add(b)

for group in circles(folder_edges):
    failures.append("folders include one another: %s" % " ".join(group))
for group in circles(file_edges):
    failures.append("files include one another: %s" % " ".join(group))

for line in failures:
    print(line)
sys.exit(1 if failures else 0)
