#!/usr/bin/env python3
"""The translations are what translators' tools accept and what the sources give.

Checks that content/locale/rubout.pot is what tools/locale/extract_pot.py extracts today, and
that `msgfmt --check` passes on every PO file (format, header and plural forms).

Usage: locale_test.py ROOT
"""

import subprocess
import sys
from pathlib import Path


def main(root):
    problems = []
    extract = subprocess.run([sys.executable, str(root / "tools/locale/extract_pot.py"), "--check"],
                             capture_output=True, text=True)
    if extract.returncode != 0:
        problems.append(extract.stdout.strip() or extract.stderr.strip())
    catalogues = sorted((root / "content/locale").glob("*.po"))
    if not catalogues:
        problems.append("content/locale holds no PO file")
    for po in catalogues:
        check = subprocess.run(["msgfmt", "--check", "--output-file=/dev/null", str(po)],
                               capture_output=True, text=True)
        if check.returncode != 0 or check.stderr.strip():
            problems.append(f"msgfmt --check {po.relative_to(root)}:\n{check.stderr.strip()}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
