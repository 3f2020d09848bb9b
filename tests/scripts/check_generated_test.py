#!/usr/bin/env python3
"""The generated-content check against copies of the repository's own tools/ and content/:
untouched it passes; a hand edit of a generated file fails and names the generator to run."""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SCRIPT, REPO = Path(sys.argv[1]), Path(sys.argv[2])

CASES = [
    # (name, file to edit by hand, the generator the check must name)
    ("a level's data", "content/levels/level_02.json", "tools/levels/make_levels.py"),
    ("a scene", "content/scenes/SCN_Loading.json", "tools/scenes/loading.py"),
    ("a prop picture", "content/art/props/key.svg", "tools/art/props.py"),
]


def copy_repo(work: Path) -> None:
    for top in ("content", "tools"):
        shutil.copytree(REPO / top, work / top, ignore=shutil.ignore_patterns("*.png", "__pycache__"))


def check(work: Path):
    run = subprocess.run([sys.executable, str(SCRIPT), str(work)], capture_output=True, text=True)
    return run.returncode, run.stdout


def main() -> int:
    failures = []
    with tempfile.TemporaryDirectory() as temp:
        clean = Path(temp) / "clean"
        copy_repo(clean)
        code, out = check(clean)
        if code != 0:
            failures.append(f"the untouched tree: expected a pass, got {code}:\n{out}")
        for name, edited, generator in CASES:
            work = Path(temp) / name.replace(" ", "_").replace("'", "")
            shutil.copytree(clean, work)
            path = work / edited
            path.write_text(path.read_text() + "\n")  # the smallest hand edit
            code, out = check(work)
            lines = [line for line in out.splitlines() if line.startswith(edited + ":")]
            if code != 1 or len(lines) != 1 or generator not in lines[0]:
                failures.append(f"{name}: expected exit 1 and one line for {edited} naming "
                                f"{generator}, got {code}:\n{out}")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
