#!/usr/bin/env python3
"""The layer check against small trees: each case writes a tree, runs the script on it and
compares the exit code and the problems it names (file:line and what)."""

import subprocess
import sys
import tempfile
from pathlib import Path

SCRIPT = sys.argv[1]

DOC = """# Architecture

<!-- layer-order: lowest first -->
- platform
- floor
- scratch
- flow
- app
<!-- /layer-order -->
"""

# A tree that keeps every rule: the base of every case.
GOOD = {
    "docs/architecture.md": DOC,
    "src/platform/engine/engine.h": "#pragma once\n#include <vector>\n",
    "src/platform/gpu/gpu.h": '#pragma once\n#include "platform/engine/engine.h"\n',
    "src/floor/singleton.h": '#pragma once\n#include "platform/engine/engine.h"\n',
    "src/scratch/card.h": '#pragma once\n#include "floor/singleton.h"\n#include "platform/gpu/gpu.h"\n',
    "src/scratch/card.cpp": '#include "scratch/card.h"\n#include "helper.h"\n',
    "src/scratch/helper.h": "#pragma once\n",
    "src/flow/game.h": '#pragma once\n#include "scratch/card.h"\n#include "floor/singleton.h"\n',
    "app/main.cpp": '#include "flow/game.h"\n#include "local.h"\n#include "third_party.h"\n',
    "app/local.h": "#pragma once\n",
    "tests/scratch/card_test.cpp": '#include "flow/game.h"\n',  # tests may include anything
}

CASES = [
    # (name, files changed from GOOD, expected exit code, texts each expected line holds)
    ("the good tree passes", {}, 0, []),
    ("a subsystem includes one above it",
     {"src/scratch/card.cpp": '#include "scratch/card.h"\n\n#include "flow/game.h"\n'},
     1, [["src/scratch/card.cpp:3:", "scratch may not include \"flow/game.h\""],
         ["cycle between folders flow, scratch"]]),
    ("the floor includes a subsystem",
     {"src/floor/singleton.h": '#pragma once\n#include "scratch/helper.h"\n'},
     1, [["src/floor/singleton.h:2:", "floor may not include"],
         ["cycle between folders floor, scratch"]]),
    ("platform includes the game",
     {"src/platform/gpu/gpu.h": '#pragma once\n#include "floor/singleton.h"\n'},
     1, [["src/platform/gpu/gpu.h:2:", "platform may not include \"floor/singleton.h\""]]),
    ("a cycle between platform folders",
     {"src/platform/engine/engine.h": '#pragma once\n#include "platform/gpu/gpu.h"\n'},
     1, [["cycle between folders platform/engine, platform/gpu",
          "src/platform/engine/engine.h:2 (platform/engine -> platform/gpu)",
          "src/platform/gpu/gpu.h:2 (platform/gpu -> platform/engine)"]]),
    ("a folder missing from the order",
     {"src/wheel/wheel.h": '#pragma once\n#include "floor/singleton.h"\n'},
     1, [["src/wheel/wheel.h:1:", "folder 'wheel' is not in the layer order"]]),
    ("an included folder missing from the order",
     {"src/wheel/wheel.h": "#pragma once\n",
      "src/flow/game.h": '#pragma once\n#include "wheel/wheel.h"\n'},
     1, [["src/wheel/wheel.h:1:", "'wheel' is not in the layer order"],
         ["src/flow/game.h:2:", "folder 'wheel', which is not in the layer order"]]),
    ("no order in the document",
     {"docs/architecture.md": "# Architecture\n"},
     1, [["no layer order between"]]),
    ("a malformed order line",
     {"docs/architecture.md": DOC.replace("- floor", "* floor")},
     1, [["docs/architecture.md:5:", "'- name'"]]),
]


def run_case(name, changes, expected_code, expected_lines):
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for rel, text in {**GOOD, **changes}.items():
            path = root / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        result = subprocess.run([sys.executable, SCRIPT, str(root)], capture_output=True,
                                text=True, check=False)
    lines = result.stdout.splitlines()
    failures = []
    if result.returncode != expected_code:
        failures.append(f"exit code {result.returncode}, expected {expected_code}")
    if len(lines) != len(expected_lines):
        failures.append(f"{len(lines)} problem lines, expected {len(expected_lines)}")
    for wanted in expected_lines:
        if not any(all(part in line for part in wanted) for line in lines):
            failures.append(f"no line holds all of {wanted}")
    if failures:
        print(f"FAIL {name}: " + "; ".join(failures))
        print("  output:\n    " + "\n    ".join(lines or ["(none)"]))
        if result.stderr:
            print("  stderr: " + result.stderr.strip())
        return False
    print(f"ok   {name}")
    return True


def main():
    results = [run_case(*case) for case in CASES]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
