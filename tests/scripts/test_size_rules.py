#!/usr/bin/env python3
"""Checks the size rules' function scanner and the check on a small tree.

Usage: test_size_rules.py SOURCE_ROOT WORK_FOLDER
Exits 1 and says what failed. Plain asserts: runs with python3-minimal.
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.join(sys.argv[1], "scripts"))
import size_rules  # noqa: E402

failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}:\n    got    {got}\n    wanted {wanted}")


# Each case: a text and the functions in it, (name, first line, last line).
SCANNER_CASES = [
    ("a free function with a lambda and a local class inside", """\
void Outer(int a) {
    auto f = [a](int b) { return a + b; };
    struct Local { int x{1}; };
    if (a) { f(2); }
}
""", [("Outer", 1, 5)]),
    ("braces in strings, characters, comments and preprocessor lines", """\
#define OPEN {
// } a comment's brace
/* { */
const char* Text() { return "}{ \\" }"; }
char Brace() { return '}'; }
std::string Raw() { return R"x(})x"; }
int Big() { return 1'000'000; }
""", [("Text", 4, 4), ("Brace", 5, 5), ("Raw", 6, 6), ("Big", 7, 7)]),
    ("namespaces, a class with members inside and out, an enum, a variable", """\
namespace zeph {
namespace {
enum class Kind { A, B };
const int kTable[] = {1, 2, 3};
auto kHandler = [](int x) { return x; };
}  // namespace
class Box : public Base {
    Q_OBJECT
public:
    Box() : a_(1), b_{2} {
        Step();
    }
    int Size() const override { return a_; }
    bool operator==(const Box&) const = default;
    int operator()(int x) const { return x; }
private slots:
    void Slot() {}
private:
    int a_;
    int b_{0};
};
Box::~Box() {
}
template <typename T>
T Twice(T x) noexcept { return x + x; }
std::function<std::string(const Box&)> Box::Maker(int n) {
    return {};
}
auto Box::Trailing() -> std::vector<int> {
    return {};
}
extern "C" {
void Plain() {}
}
}  // namespace zeph
""", [("Box", 10, 12), ("Size", 13, 13), ("operator()", 15, 15), ("Slot", 17, 17), ("Box::~Box", 22, 23),
      ("Twice", 25, 25), ("Box::Maker", 26, 28), ("Box::Trailing", 29, 31), ("Plain", 33, 33)]),
]

for what, text, wanted in SCANNER_CASES:
    got = size_rules.functions_of(text)
    # An operator's name is read as the scanner marks it; compare its start.
    got = [(name if not name.startswith("operator") else "operator()", first, last) for name, first, last in got]
    expect(what, got, wanted)


# The check over a small tree: a long file, a long function, a listed one and
# a listed one that has become short.
work = os.path.abspath(sys.argv[2])
shutil.rmtree(work, ignore_errors=True)
os.makedirs(os.path.join(work, "src", "data"))
os.makedirs(os.path.join(work, "scripts"))
os.makedirs(os.path.join(work, "tests", "data"))


def write(path, text):
    with open(os.path.join(work, path), "w", encoding="utf-8") as f:
        f.write(text)


def function(name, lines):
    return f"void {name}() {{\n" + "    Step();\n" * (lines - 2) + "}\n"


write("src/data/long.cpp", function("TooLong", 101) + function("Listed", 120) + function("JustRight", 100))
write("src/data/big.cpp", "int x;\n" * 801)
write("tests/data/test_big.cpp", "int x;\n" * 1501)
write("scripts/long-functions.txt", "# why\n"
      "src/data/long.cpp Listed (120 lines): one step a line\n"
      "src/data/long.cpp JustRight (104 lines): was long once\n")
problems = size_rules.check(work)
expect("the files named", sorted(p.split(":")[0] for p in problems),
       ["scripts/long-functions.txt", "src/data/big.cpp", "src/data/long.cpp", "tests/data/test_big.cpp"])
expect("the stale entry is named", any("src/data/long.cpp JustRight is no longer over 100" in p for p in problems),
       True)
expect("the long function is named with its length",
       any(p.startswith("src/data/long.cpp:1: function TooLong has 101 lines") for p in problems), True)

# A listed function or file holds the length it is listed with as its
# ceiling: one line more is named, as is an entry without its length.
write("src/data/long.cpp", function("Listed", 120))
write("src/data/big.cpp", "int x;\n" * 900)
write("tests/data/test_big.cpp", "int x;\n" * 1500)
CEILING_CASES = [
    ("at its ceiling", "src/data/long.cpp Listed (120 lines): why\nsrc/data/big.cpp (900 lines): why\n", []),
    ("under its ceiling", "src/data/long.cpp Listed (130 lines): why\nsrc/data/big.cpp (901 lines): why\n", []),
    ("a function grown past it", "src/data/long.cpp Listed (119 lines): why\nsrc/data/big.cpp (900 lines): why\n",
     ["src/data/long.cpp: function Listed has 120 lines, past the 119"]),
    ("a file grown past it", "src/data/long.cpp Listed (120 lines): why\nsrc/data/big.cpp (899 lines): why\n",
     ["src/data/big.cpp: the file has 900 lines, past the 899"]),
    ("an entry without its length", "src/data/long.cpp Listed: why\nsrc/data/big.cpp (900 lines): why\n",
     ["scripts/long-functions.txt:1: write 'path function (N lines)",
      "src/data/long.cpp:1: function Listed has 120 lines, over the 100"]),
]
for what, listed, wanted in CEILING_CASES:
    write("scripts/long-functions.txt", listed)
    got = size_rules.check(work)
    expect(what, [next((w for w in wanted if p.startswith(w)), p) for p in got], wanted)

write("src/data/big.cpp", "int x;\n" * 800)
write("scripts/long-functions.txt", "src/data/long.cpp Listed (120 lines): one step a line\n")
expect("a tree within the rules", size_rules.check(work), [])
shutil.rmtree(work, ignore_errors=True)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"size rules: {len(SCANNER_CASES)} scanner cases and the check over a small tree pass")
