#!/usr/bin/env python3
"""The include check on a small tree: it passes on the tree as it is, and each wrong include added to a copy of the
tree makes it fail naming that file and line, while a right one keeps it passing.

Usage: CheckIncludesTest.py <check-includes script> <fixture folder>
"""

import os
import shutil
import subprocess
import sys
import tempfile

# (file of the tree, include added at its end, whether the check must fail)
CASES = [
    # An area reaching up into an area that depends on it.
    ("Source/Zolva/Base/IBase.h", '#include "Zolva/Upper/CUpper.h"', True),
    # Portable code including a stand-in header: only the Mac layer declares the stand-in.
    ("Source/Zolva/Upper/CUpper.h", "#include <Kit/Kit.h>", True),
    # Portable code including the object runtime, which no area of the tree declares.
    ("Source/Zolva/Upper/CUpper.h", "#include <objc/objc.h>", True),
    # The Mac layer reaching up into the portable area it serves.
    ("Source/Zolva/Upper/Mac/NativeUpper.h", '#include "Zolva/Upper/CUpper.h"', True),
    # A test reaching beyond its area.
    ("tests/Zolva/Base/IBaseTest.cpp", '#include "Zolva/Upper/CUpper.h"', True),
    # A lower area whose include runs into the folder of an area above it, though the header's own area is one it
    # depends on: the folders would not show the layers.
    ("Source/Zolva/Middle/CMiddle.h", '#include "Zolva/Upper/Parts/CPart.h"', True),
    # A header of a folder that belongs to no area.
    ("Source/Zolva/Upper/CUpper.h", '#include "Zolva/Loose.h"', True),
    # Within the closure: an area's dependency's dependency, a test of the upper area, a standard header.
    ("Source/Zolva/Upper/CUpper.h", '#include "Zolva/Upper/Mac/NativeUpper.h"', False),
    ("Source/Zolva/Upper/CUpper.h", '#include "Zolva/Upper/Parts/CPart.h"', False),
    ("tests/Zolva/Upper/CUpperTest.cpp", '#include "Zolva/Base/IBase.h"', False),
    ("Source/Zolva/Base/IBase.h", "#include <cstddef>", False),
]


def run(script, root):
    result = subprocess.run([sys.executable, script, "--root", root], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, universal_newlines=True)
    return result.returncode, result.stdout


def main():
    script, fixture = sys.argv[1], sys.argv[2]
    failures = 0
    with tempfile.TemporaryDirectory() as temporary:
        tree = os.path.join(temporary, "tree")
        shutil.copytree(fixture, tree)
        code, output = run(script, tree)
        if code != 0:
            print("FAIL: the unchanged tree does not pass:\n" + output)
            failures += 1
        for path, include, must_fail in CASES:
            copy = os.path.join(temporary, "case")
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(fixture, copy)
            if path.endswith("Loose.h") or include.endswith('Loose.h"'):
                with open(os.path.join(copy, "Source", "Zolva", "Loose.h"), "w") as stream:
                    stream.write("#pragma once\n")
            target = os.path.join(copy, path)
            with open(target) as stream:
                line = len(stream.read().splitlines()) + 1
            with open(target, "a") as stream:
                stream.write(include + "\n")
            code, output = run(script, copy)
            expected = "%s:%d:" % (path, line)
            if must_fail and (code != 1 or expected not in output):
                print("FAIL: %s in %s: expected a failure naming %s, got %d:\n%s" % (include, path, expected, code,
                                                                                   output))
                failures += 1
            elif not must_fail and code != 0:
                print("FAIL: %s in %s: expected a pass, got %d:\n%s" % (include, path, code, output))
                failures += 1
            else:
                print("ok: %s in %s (%s)" % (include, path, "fails" if must_fail else "passes"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
