#!/usr/bin/env python3
"""Checks the includes of src/ and apps/ against the layers of ARCHITECTURE.md.

It reports
  - an include of a folder that the including folder may not use (a lower
    layer including a higher one, one program including the other's folders);
  - Qt included below the widgets (the plain folders);
  - an include running back up inside a folder: the files of one name (a .h
    and its .cpp) form a unit, and the units must include one another without
    a cycle, so that each folder reads from its base upwards;
  - a file-level include cycle;
  - a .cpp below src/ without a header of its name, other than the few
    listed in WITHOUT_HEADER;
  - a quoted include that names no file of the tree;
  - a file of the box designer's models that includes, directly or through
    other headers, the state of a window (the models reach the windows
    through their door, ProjectWindowDoor).
  - and, through size_rules.py, a file or a function over its size.

Usage: check-includes.py [SOURCE_ROOT]   (the root holds src/ and apps/)
Exits 1 and lists what it found when anything breaks a rule.
Runs with Debian's python3-minimal (os, re, sys only).
"""
import os
import re
import sys

import size_rules

# What each folder may include besides itself: the table "The libraries,
# lowest first" of ARCHITECTURE.md, written out transitively.
LAYERS = {
    "common": [],
    "platform": ["common"],
    "graph/model": ["common"],
    "data": ["common"],
    "graph/widget": ["graph/model", "platform", "common"],
    "shared-windows/state": ["common"],
    "shared-windows/widgets": ["shared-windows/state", "platform", "common"],
    "box-designer/acoustics": ["data", "graph/model", "common"],
    "box-designer/state": ["shared-windows/state", "data", "graph/model", "common"],
    "box-designer/models": ["box-designer/acoustics", "box-designer/state", "shared-windows/state", "data", "graph/model", "common"],
    "box-designer/procedures": ["box-designer/models", "box-designer/acoustics", "box-designer/state", "shared-windows/state", "data",
                                "graph/model", "common"],
    "box-designer/widgets": ["box-designer/procedures", "box-designer/models", "box-designer/acoustics",
                             "box-designer/state",
                             "shared-windows/widgets", "shared-windows/state", "graph/widget", "graph/model",
                             "platform", "data", "common"],
    "driver-editor/state": ["data", "common"],
    "driver-editor/procedures": ["driver-editor/state", "shared-windows/state", "data", "graph/model", "common"],
    "driver-editor/widgets": ["driver-editor/procedures", "driver-editor/state", "shared-windows/widgets",
                              "shared-windows/state", "graph/widget", "graph/model", "platform", "data",
                              "common"],
}
# The programs' main() files: each program's folders and the shared ones.
SHARED = ["shared-windows/widgets", "shared-windows/state", "graph/widget", "graph/model", "platform", "data",
          "common"]
APPS = {
    "apps/Tundo5": ["box-designer/widgets", "box-designer/procedures", "box-designer/models",
                    "box-designer/acoustics", "box-designer/state"] + SHARED,
    "apps/Kelvra2": ["driver-editor/widgets", "driver-editor/procedures", "driver-editor/state"] + SHARED,
}
# The folders with Qt of their own; below the widgets nothing else includes Qt.
QT_FOLDERS = {"platform", "graph/widget", "shared-windows/widgets", "box-designer/widgets",
              "driver-editor/widgets"}

# The .cpp files below src/ that have no header of their own: each defines
# further members of a class declared in another header, which is too large
# for one file of at most 800 lines. An entry that is gone or has gained a
# header is reported, so the list only shrinks.
WITHOUT_HEADER = {
    # BodeGraph: the frequency axis, pen range, plot layout and scales.
    "graph/model/bode_graph_axis.cpp",
    # BodeGraph: the properties file and the property bag.
    "graph/model/graph_persistence.cpp",
    # KelvraMainForm: the help pane, the tabs, the state mirror and the commands.
    "driver-editor/widgets/kelvra_main_form_commands.cpp",
    # DriverWizard: the start of each mode and the pages it shows.
    "driver-editor/procedures/driver_wizard_pages.cpp",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9]+|Qt[A-Za-z]+/.*|q[a-z0-9_]+\.h)$")
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp")


# The headers of box-designer/state that hold no window's state beyond what
# the models read: the curve numbers of the graphs and the driver program's
# hand-off. Every other header there is a window's state, which the models
# may not include; they see the project window's value boxes only as their
# own BoxFields.
MODELS_MAY_INCLUDE_FROM_STATE = {
    "src/box-designer/state/graph_curves.h",
    "src/box-designer/state/driver_hand_off.h",
}


def window_state_problems(includes):
    """The models' includes that reach a window's state, directly or through other headers."""
    def is_window_state(path):
        return path.startswith("src/box-designer/state/") and path not in MODELS_MAY_INCLUDE_FROM_STATE

    problems = []
    for path in sorted(includes):
        if not path.startswith("src/box-designer/models/"):
            continue
        seen = set()
        pending = [(path, target) for _, target in includes[path]]
        while pending:
            by, target = pending.pop()
            if target in seen:
                continue
            seen.add(target)
            if is_window_state(target):
                via = "" if by == path else f" (through {by})"
                problems.append(f"{path}: the models may not include a window's state: {target}{via}")
                continue
            pending.extend((target, t) for _, t in includes.get(target, ()))
    return problems


def folder_of(path):
    """The layer folder of a path below the root: 'src/box-designer/models/x.h' -> 'box-designer/models'."""
    parts = path.split("/")
    if parts[0] == "apps":
        return "/".join(parts[:2])
    if parts[0] != "src":
        return None
    for depth in (2, 1):
        candidate = "/".join(parts[1:1 + depth])
        if candidate in LAYERS:
            return candidate
    return None


def unit_of(path):
    stem, _ = os.path.splitext(path)
    return stem


def strongly_connected(nodes, edges):
    """Tarjan's components of more than one node, each a sorted list."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    found = []
    counter = [0]

    def visit(root):
        # Iterative depth-first search, so deep include chains need no recursion.
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = []
    for top in ("src", "apps"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith(SOURCE_EXTENSIONS):
                    files.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    files.sort()
    known = set(files)
    problems = []
    includes = {}  # file -> [(line, included file below the root)]

    for path in files:
        folder = folder_of(path)
        if folder is None:
            problems.append(f"{path}: lies in no folder of the layer table")
            continue
        allowed = set(LAYERS.get(folder) or APPS.get(folder) or [])
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        for match in INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            kind, name = match.group(1), match.group(2)
            where = f"{path}:{line}"
            if kind == "<":
                if QT_HEADER.match(name) and folder not in QT_FOLDERS and not folder.startswith("apps/"):
                    problems.append(f"{where}: Qt below the widgets: <{name}>")
                continue
            target = "src/" + name
            if target not in known:
                local = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
                if local in known:
                    problems.append(f"{where}: \"{name}\" is included by its own folder; name it below src/")
                    target = local
                else:
                    problems.append(f"{where}: \"{name}\" names no file below src/")
                    continue
            includes.setdefault(path, []).append((line, target))
            other = folder_of(target)
            if other != folder and other not in allowed:
                problems.append(f"{where}: {folder} may not include {other} (\"{name}\")")

    # Units: the files of one name in one folder.
    unit_edges = {}
    edge_lines = {}
    for path, targets in includes.items():
        for line, target in targets:
            a, b = unit_of(path), unit_of(target)
            if a == b:
                continue
            unit_edges.setdefault(a, set()).add(b)
            edge_lines.setdefault((a, b), []).append(f"{path}:{line} -> {target}")
    units = {unit_of(p) for p in files}
    for component in strongly_connected(units, unit_edges):
        members = set(component)
        lines = []
        for a in component:
            for b in sorted(unit_edges.get(a, ())):
                if b in members:
                    lines.extend(edge_lines[(a, b)])
        problems.append("an include runs back up between " + ", ".join(u[len("src/"):] for u in component) +
                        ":\n    " + "\n    ".join(lines))

    # Each .cpp below src/ with a header of its name.
    for path in files:
        if not path.startswith("src/") or not path.endswith(".cpp"):
            continue
        if unit_of(path) + ".h" not in known and path[len("src/"):] not in WITHOUT_HEADER:
            problems.append(f"{path}: has no header of its own name")
    for name in sorted(WITHOUT_HEADER):
        path = "src/" + name
        if path not in known or unit_of(path) + ".h" in known:
            problems.append(f"{path} is listed in WITHOUT_HEADER but no longer needs to be: remove it")

    problems.extend(window_state_problems(includes))

    # Files: every include.
    file_edges = {p: {t for _, t in targets} for p, targets in includes.items()}
    for component in strongly_connected(known, file_edges):
        problems.append("include cycle: " + " <-> ".join(component))

    sizes = size_rules.check(root)
    if problems or sizes:
        if problems:
            print(f"{len(problems)} include problem(s):")
            for problem in problems:
                print("  " + problem)
        if sizes:
            print(f"{len(sizes)} size problem(s):")
            for problem in sizes:
                print("  " + problem)
        return 1
    print(f"includes: {len(files)} files checked, every include runs down, no cycle, every .cpp has its "
          f"header ({len(WITHOUT_HEADER)} listed without)")
    print(size_rules.summary(root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
