#!/usr/bin/env python3
"""Fails when a folder includes a header of a library it does not depend on.

Each folder under src/ and libs/ is one library whose headers are included as
"<folder>/...". A folder may include its own headers and those of the
libraries its CMakeLists.txt names (public dependencies transitively, private
ones directly); tests, benchmarks and programs may include what they link.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CALL = re.compile(r"(tessary_library|tessary_tests|tessary_bench|target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/', re.M)


def words(text):
    text = re.sub(r"#.*", "", text)
    return text.split()


def parse_calls(path):
    return [(name, words(body)) for name, body in CALL.findall(path.read_text())]


def split_args(args, keys):
    out = {key: [] for key in keys}
    current = None
    for arg in args:
        if arg in keys:
            current = arg
        elif current:
            out[current].append(arg)
    return out


def main():
    folder_of = {}   # target -> include prefix
    public = {}      # target -> public deps
    private = {}     # target -> private deps
    test_deps = {}   # target -> extra deps of its tests
    for cmake in sorted(list(ROOT.glob("src/*/CMakeLists.txt")) + list(ROOT.glob("libs/*/CMakeLists.txt"))):
        prefix = cmake.parent.name
        for name, args in parse_calls(cmake):
            if name == "tessary_library":
                target = args[0]
                parts = split_args(args[1:], ["DEPS", "PRIVATE_DEPS"])
                folder_of[target] = prefix
                public[target] = parts["DEPS"]
                private[target] = parts["PRIVATE_DEPS"]
            elif name == "tessary_tests":
                test_deps[args[0]] = split_args(args[1:], ["DEPS", "LABELS"])["DEPS"]
    target_of = {prefix: target for target, prefix in folder_of.items()}

    def closure(targets):
        seen, stack = set(), list(targets)
        while stack:
            target = stack.pop()
            if target in seen:
                continue
            seen.add(target)
            stack.extend(public.get(target, []))
        return {folder_of[t] for t in seen if t in folder_of}

    def check(files, allowed, owner):
        problems = []
        for path in files:
            for prefix in INCLUDE.findall(path.read_text(errors="replace")):
                if prefix in target_of and prefix not in allowed:
                    problems.append(f"{path.relative_to(ROOT)}: includes \"{prefix}/...\" but {owner} does not depend on {target_of[prefix]}")
        return problems

    def sources(folder, tests):
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".cpp", ".hpp", ".h") or not path.is_file():
                continue
            rel = path.relative_to(folder).parts
            in_tests = "tests" in rel or "fuzz" in rel
            if in_tests == tests:
                yield path

    problems = []
    for target, prefix in folder_of.items():
        folder = next(p for p in [ROOT / "src" / prefix, ROOT / "libs" / prefix] if p.is_dir())
        allowed = closure([target] + private[target])
        problems += check(sources(folder, False), allowed, target)
        allowed_tests = allowed | closure(test_deps.get(target, []))
        problems += check(sources(folder, True), allowed_tests, f"{target}_tests")
    for cmake in sorted(list(ROOT.glob("bench/*/CMakeLists.txt")) + list(ROOT.glob("apps/*/CMakeLists.txt"))):
        deps = []
        for name, args in parse_calls(cmake):
            if name == "tessary_bench":
                deps += split_args(args[1:], ["DEPS"])["DEPS"]
            elif name == "target_link_libraries":
                deps += [a for a in args[1:] if a not in ("PRIVATE", "PUBLIC", "INTERFACE")]
        files = [p for p in sorted(cmake.parent.rglob("*")) if p.suffix in (".cpp", ".hpp")]
        problems += check(files, closure(deps), str(cmake.parent.relative_to(ROOT)))
    if problems:
        print("layers: headers included across a missing dependency:", file=sys.stderr)
        for problem in problems:
            print("  " + problem, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
