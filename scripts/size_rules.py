"""The size rules of ARCHITECTURE.md, checked beside the include rules.

  - a file of src/ or apps/ has at most MAX_SOURCE_LINES lines, unless it
    is listed in scripts/long-functions.txt with the reason it stays long;
  - a file of tests/, bench/, tools/ or fuzz/ has at most MAX_TEST_LINES lines;
  - a function of src/ or apps/ has at most MAX_FUNCTION_LINES lines, from the
    line of its name to its closing brace, unless it is listed in
    scripts/long-functions.txt with the reason it stays long. Each entry
    holds its length when it was listed as its ceiling: a listed function or
    file that grows past it is reported, and so is one that is gone or has
    become short, so the list only shrinks.

Functions are found by a brace scanner over the text with its comments,
string and character literals and preprocessor lines blanked: a brace at the
level of a namespace or a class opens a function body when the text before it
holds a parameter list and is not a declaration of a namespace, class, enum
or variable. A lambda, a local class or a block counts as part of the
function it stands in.

check(root) returns the problems found, one text each; check-includes.py
prints them with its own. Runs with Debian's python3-minimal (os, re only).
"""
import os
import re

MAX_SOURCE_LINES = 800
MAX_TEST_LINES = 1500
MAX_FUNCTION_LINES = 100
ALLOW_LIST = "scripts/long-functions.txt"
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp")
SOURCE_FOLDERS = ("src", "apps")
TEST_FOLDERS = ("tests", "bench", "tools", "fuzz")


def blank_out(text):
    """The text with comments, literals and preprocessor lines turned into
    spaces, every line end kept, so that positions and line numbers hold."""
    out = list(text)
    n = len(text)
    i = 0
    at_line_start = True

    def blank(start, end):
        for k in range(start, end):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if c == "\n":
            at_line_start = True
            i += 1
            continue
        if at_line_start and c in " \t":
            i += 1
            continue
        if at_line_start and c == "#":
            # A preprocessor line, with its continuation lines.
            j = i
            while j < n:
                if text[j] == "\n" and text[j - 1] != "\\":
                    break
                j += 1
            blank(i, j)
            i = j
            continue
        at_line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
            continue
        if c == '"':
            raw = re.match(r'R"([^()\\\s]{0,16})\(', text[i - 1:i + 20]) if i > 0 else None
            if raw and text[i - 1] == "R":
                closing = ")" + raw.group(1) + '"'
                j = text.find(closing, i)
                j = n if j < 0 else j + len(closing)
            else:
                j = _literal_end(text, i)
            blank(i + 1, min(j, n) - 1)
            i = j
            continue
        if c == "'":
            # A digit separator (1'000) stands between two digits of a number.
            if i > 0 and text[i - 1].isalnum() and i + 2 < n and text[i + 1].isalnum() and text[i + 2] != "'" \
                    and re.match(r"[0-9]", _token_start(text, i)):
                i += 1
                continue
            j = _literal_end(text, i)
            blank(i + 1, min(j, n) - 1)
            i = j
            continue
        i += 1
    return "".join(out)


def _literal_end(text, i):
    """The position after the string or character literal whose opening
    quote stands at i (or after the line's end, for one left open)."""
    quote = text[i]
    j = i + 1
    while j < len(text) and text[j] != quote and text[j] != "\n":
        j += 2 if text[j] == "\\" else 1
    return j + 1


def _token_start(text, i):
    """The first character of the word that ends just before position i."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_'."):
        j -= 1
    return text[j]


ACCESS = re.compile(r"\b(?:public|private|protected)\b(?:\s+(?:slots|Q_SLOTS))?\s*:(?!:)|\b(?:signals|Q_SIGNALS)\s*:(?!:)"
                    r"|\bQ_(?:OBJECT|GADGET)\b")
TEMPLATE_HEAD = re.compile(r"^\s*template\s*<")
KIND = re.compile(r"\b(namespace|class|struct|union|enum)\b")
OPERATOR = re.compile(r"\boperator\s*(?:\(\s*\)|[^\w\s(]+|\w[\w\s:<>*&]*?(?=\())")
NAME_BEFORE = re.compile(r"((?:[A-Za-z_~][\w]*(?:<[^()<>]*>)?\s*::\s*)*~?[A-Za-z_][\w]*)\s*$")


def _skip_template_head(head):
    """The head without a leading template<...> parameter list."""
    m = TEMPLATE_HEAD.match(head)
    if not m:
        return head
    depth = 0
    for k in range(m.end() - 1, len(head)):
        if head[k] == "<":
            depth += 1
        elif head[k] == ">":
            depth -= 1
            if depth == 0:
                return _skip_template_head(head[k + 1:])
    return head


def _first_paren_at_top(head):
    """Position of the first '(' that stands outside <> and [] in head, or -1."""
    angle = square = 0
    for k, c in enumerate(head):
        if c == "<":
            angle += 1
        elif c == ">" and angle:
            angle -= 1
        elif c == "[":
            square += 1
        elif c == "]" and square:
            square -= 1
        elif c == "(" and not square and not angle:
            return k
    return -1


def classify(head):
    """What a brace opens after this head at namespace or class level:
    ('scope', None), ('function', name_offset, name) or ('other', None)."""
    cleaned = ACCESS.sub(lambda m: " " * len(m.group(0)), head)
    body = _skip_template_head(cleaned)
    offset = len(cleaned) - len(body)
    # operator names hold characters that read as punctuation: mark them
    # as one word of the same length.
    body = OPERATOR.sub(lambda m: "operator" + "_" * (len(m.group(0)) - len("operator")), body)
    paren = _first_paren_at_top(body)
    before = body if paren < 0 else body[:paren]
    kind = KIND.search(before)
    if kind:
        if kind.group(1) == "enum":
            return ("other", None)
        return ("scope", None)
    if paren < 0:
        # extern "C" and an unnamed namespace hold declarations; any other
        # brace without a parameter list is an initializer.
        return ("scope", None) if re.fullmatch(r"\s*extern\s*\"\s*\"\s*", body) else ("other", None)
    if "=" in before:
        return ("other", None)
    m = NAME_BEFORE.search(before)
    if not m:
        return ("other", None)
    name_start = offset + m.start(1)
    name = re.sub(r"\s+", "", head[name_start:offset + m.end(1)])
    return ("function", name_start, name)


def _after_parameters_has_initializers(head):
    """True when the head has a constructor's member initializer list: a
    single ':' after the closing parenthesis of the parameter list."""
    body = OPERATOR.sub(lambda m: "operator" + "_" * (len(m.group(0)) - len("operator")),
                        ACCESS.sub(lambda m: " " * len(m.group(0)), head))
    paren = _first_paren_at_top(body)
    if paren < 0:
        return False
    depth = 0
    for k in range(paren, len(body)):
        if body[k] == "(":
            depth += 1
        elif body[k] == ")":
            depth -= 1
            if depth == 0:
                rest = body[k + 1:]
                return re.search(r"(?<!:):(?!:)", rest) is not None
    return False


def functions_of(text):
    """(name, first line, last line) of each function body in a C++ text."""
    code = blank_out(text)
    n = len(code)
    found = []
    line_starts = [0]
    for k, c in enumerate(code):
        if c == "\n":
            line_starts.append(k + 1)

    def line_of(pos):
        lo, hi = 0, len(line_starts) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if line_starts[mid] <= pos:
                lo = mid
            else:
                hi = mid - 1
        return lo + 1

    def matching_brace(start):
        depth = 0
        for k in range(start, n):
            if code[k] == "{":
                depth += 1
            elif code[k] == "}":
                depth -= 1
                if depth == 0:
                    return k
        return n - 1

    def scan_scope(start, end):
        """Reads the declarations of a namespace or class between two positions."""
        head_start = start
        parens = 0
        k = start
        while k < end:
            c = code[k]
            if c in "([":
                parens += 1
            elif c in ")]":
                parens = max(0, parens - 1)
            elif c == ";" and parens == 0:
                head_start = k + 1
            elif c == "}":
                head_start = k + 1
            elif c == "{":
                close = matching_brace(k)
                head = code[head_start:k]
                if parens > 0:
                    # A brace inside a parameter list or an initializer's parentheses.
                    k = close + 1
                    continue
                stripped = head.rstrip()
                if stripped and (stripped[-1].isalnum() or stripped[-1] in "_>") \
                        and _after_parameters_has_initializers(head):
                    # A member's braced initializer in a constructor's list: part of the head.
                    k = close + 1
                    continue
                kind = classify(head)
                if kind[0] == "scope":
                    scan_scope(k + 1, close)
                    head_start = close + 1
                elif kind[0] == "function":
                    found.append((kind[2], line_of(head_start + kind[1]), line_of(close)))
                    head_start = close + 1
                else:
                    # An initializer: the statement goes on to its ';'.
                    pass
                k = close + 1
                continue
            k += 1

    scan_scope(0, n)
    return found


def _files(root, tops):
    for top in tops:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE_EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


ENTRY = re.compile(r"([^\s:()]+)(?:\s+([\w~]+(?:::[\w~]+)*))?\s+\((\d+) lines\)\s*:\s*(.+)")


def read_allow_list(root):
    """{(path, function): ceiling} from the allow-list: one function a line,
    'path function (N lines): why it stays long', or one file, 'path (N
    lines): why it stays long' (function None), N the most lines it may
    have; '#' starts a comment line."""
    allowed = {}
    problems = []
    path = os.path.join(root, ALLOW_LIST)
    if not os.path.exists(path):
        return allowed, problems
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            m = ENTRY.fullmatch(line)
            if not m:
                problems.append(f"{ALLOW_LIST}:{number}: write 'path function (N lines): why it stays long' "
                                f"or 'path (N lines): why it stays long', N its length now")
                continue
            allowed[(m.group(1), m.group(2))] = int(m.group(3))
    return allowed, problems


def _over_ceiling(allowed, path, name, length):
    """The problem of a listed function or file grown past its ceiling, or None."""
    ceiling = allowed[(path, name)]
    if length <= ceiling:
        return None
    what = f"function {name}" if name else "the file"
    return (f"{path}: {what} has {length} lines, past the {ceiling} it is listed with in {ALLOW_LIST}; "
            f"make its new steps named functions rather than raise the ceiling")


def check(root):
    problems = []
    allowed, list_problems = read_allow_list(root)
    problems.extend(list_problems)
    still_long = set()
    for path in _files(root, SOURCE_FOLDERS):
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        lines = text.count("\n") + (0 if text.endswith("\n") or not text else 1)
        if lines > MAX_SOURCE_LINES and (path, None) in allowed:
            still_long.add((path, None))
            grown = _over_ceiling(allowed, path, None, lines)
            if grown:
                problems.append(grown)
        elif lines > MAX_SOURCE_LINES:
            problems.append(f"{path}: {lines} lines, over the {MAX_SOURCE_LINES} a source file may have; "
                            f"split it by what its parts do")
        for name, first, last in functions_of(text):
            length = last - first + 1
            if length <= MAX_FUNCTION_LINES:
                continue
            if (path, name) in allowed:
                still_long.add((path, name))
                grown = _over_ceiling(allowed, path, name, length)
                if grown:
                    problems.append(grown)
                continue
            problems.append(f"{path}:{first}: function {name} has {length} lines, over the "
                            f"{MAX_FUNCTION_LINES} a function may have; make its steps named functions "
                            f"(or list it in {ALLOW_LIST} with the reason it stays long)")
    for path, name in sorted(set(allowed) - still_long, key=lambda entry: (entry[0], entry[1] or "")):
        what, limit = (f"{path} {name}", MAX_FUNCTION_LINES) if name else (path, MAX_SOURCE_LINES)
        problems.append(f"{ALLOW_LIST}: {what} is no longer over {limit} lines (or is gone): remove it from the list")
    for path in _files(root, TEST_FOLDERS):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = sum(1 for _ in f)
        if lines > MAX_TEST_LINES:
            problems.append(f"{path}: {lines} lines, over the {MAX_TEST_LINES} a test or tool file may have; "
                            f"split it by what it tests")
    return problems


def summary(root):
    allowed, _ = read_allow_list(root)
    return (f"sizes: no source file over {MAX_SOURCE_LINES} lines, no test file over {MAX_TEST_LINES}, "
            f"no function over {MAX_FUNCTION_LINES}, but the {len(allowed)} listed in {ALLOW_LIST}")


if __name__ == "__main__":
    import sys
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    if len(sys.argv) > 2 and sys.argv[2] == "--functions":
        # Every function with its length, longest first, to see what the scanner reads.
        rows = []
        for path in _files(root, SOURCE_FOLDERS):
            with open(os.path.join(root, path), encoding="utf-8") as f:
                for name, first, last in functions_of(f.read()):
                    rows.append((last - first + 1, path, first, name))
        for length, path, first, name in sorted(rows, reverse=True):
            print(f"{length:5d} {path}:{first} {name}")
        sys.exit(0)
    found = check(root)
    print("\n".join(found) if found else summary(root))
    sys.exit(1 if found else 0)
