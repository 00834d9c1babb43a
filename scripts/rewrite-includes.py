#!/usr/bin/env python3
"""Rewrites the includes of headers that moved to another folder of the same tree.

Usage: scripts/rewrite-includes.py [--check] [tree ...]

A tree is a folder of the framework below Zolva/Source/Common (default: Zolva/Audio/Plugin), mirrored below tests/
for the test helpers. Every quoted include in the code base (framework, extensions, products, platform stand-ins,
tests, benchmarks) that names a header of a tree but does not resolve any more, either as a path from the folder
of the including file or as a path below Zolva/Source/Common or tests/, is rewritten to the one header of the same
file name now in that tree, as a path from its root ("Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h").
A name held by two headers of a tree is left alone and reported. The run of quoted includes around a rewritten one
is sorted again (byte order, as the tree keeps them). Includes that resolve are never touched, so the script can be
run again at any time, after a merge for example; a second run changes nothing.

With --check nothing is written: the script lists the includes it would rewrite and fails when there is one.
"""

import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
SOURCE_ROOT = os.path.join(ROOT, "Zolva", "Source", "Common")
TESTS_ROOT = os.path.join(ROOT, "tests")
INCLUDE_ROOTS = [SOURCE_ROOT, TESTS_ROOT, ROOT]
SCANNED = ["Zolva", "ZolvaExt", "products", "Platform", "tests", "bench"]
EXTENSIONS = (".h", ".hpp", ".cpp", ".c", ".mm", ".m", ".inl")
INCLUDE = re.compile(r'^(\s*#\s*include\s*")([^"]+)(".*)$')


def headers_of(tree):
    """File name -> list of paths (from an include root) of the headers below the tree and its test mirror."""
    found = {}
    for base in (SOURCE_ROOT, TESTS_ROOT):
        top = os.path.join(base, tree)
        for folder, _, files in os.walk(top):
            for name in files:
                if name.endswith((".h", ".hpp", ".inl")):
                    path = os.path.relpath(os.path.join(folder, name), base)
                    found.setdefault(name, []).append(path)
    return found


def resolves(include, including_folder):
    if os.path.isfile(os.path.join(including_folder, include)):
        return True
    return any(os.path.isfile(os.path.join(root, include)) for root in INCLUDE_ROOTS)


def sort_run(lines, number):
    """Sorts the run of quoted include lines (no blank line between them) that holds line number."""
    first = number
    while first > 0 and INCLUDE.match(lines[first - 1]):
        first -= 1
    last = number
    while last + 1 < len(lines) and INCLUDE.match(lines[last + 1]):
        last += 1
    lines[first:last + 1] = sorted(lines[first:last + 1], key=lambda line: INCLUDE.match(line).group(2))


def main(argv):
    check = "--check" in argv
    trees = [a for a in argv if not a.startswith("--")] or ["Zolva/Audio/Plugin"]
    tables = [(tree.rstrip("/") + "/", headers_of(tree)) for tree in trees]
    pending = []
    ambiguous = []
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith(EXTENSIONS):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as source:
                    lines = source.read().split("\n")
                changed = False
                rewritten = []
                for number, line in enumerate(lines):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    include = match.group(2)
                    if resolves(include, folder):
                        continue
                    file_name = include.rsplit("/", 1)[-1]
                    for prefix, table in tables:
                        # A tree's own path, or a bare name from a file inside the tree (a moved neighbour).
                        inside = os.path.relpath(path, SOURCE_ROOT).startswith(prefix) or \
                            os.path.relpath(path, TESTS_ROOT).startswith(prefix)
                        if not (include.startswith(prefix) or ("/" not in include and inside)):
                            continue
                        candidates = table.get(file_name, [])
                        if len(candidates) != 1:
                            if candidates:
                                ambiguous.append("%s:%d: %s (%s)" % (os.path.relpath(path, ROOT), number + 1,
                                                                      include, ", ".join(candidates)))
                            continue
                        lines[number] = match.group(1) + candidates[0] + match.group(3)
                        pending.append("%s:%d: %s -> %s" % (os.path.relpath(path, ROOT), number + 1, include,
                                                            candidates[0]))
                        rewritten.append(number)
                        changed = True
                        break
                for number in rewritten:
                    sort_run(lines, number)
                if changed and not check:
                    with open(path, "w", encoding="utf-8") as target:
                        target.write("\n".join(lines))
    for entry in pending:
        print(("would rewrite " if check else "rewrote ") + entry)
    for entry in ambiguous:
        print("ambiguous, left alone: " + entry, file=sys.stderr)
    if check and pending:
        return 1
    return 1 if ambiguous else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
