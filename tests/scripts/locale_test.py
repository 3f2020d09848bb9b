#!/usr/bin/env python3
"""The translations are what translators' tools accept and what the sources give.

Checks that content/locale/rubout.pot is what tools/locale/extract_pot.py extracts today, that
`msgfmt --check` passes on every PO file (format, header and plural forms), and that every text
the game layers hand to the catalogue is one the extractor can see (a literal, or a choice of two
literals), so none is shown untranslated for want of a template entry.

Usage: locale_test.py ROOT
"""

import re
import subprocess
import sys
from pathlib import Path

CALL = re.compile(r"\bTr(?:Later|Format)?\(")


def unseen_calls(root):
    """Calls to the catalogue in the game layers whose text the extractor cannot read; the
    engine's own text hook passes texts through and is left out."""
    sys.path.insert(0, str(root / "tools/locale"))
    import extract_pot
    found = []
    for folder in ("src", "app"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or "platform" in path.relative_to(root).parts:
                continue
            source = path.read_text(encoding="utf-8")
            for call in CALL.finditer(source):
                start = call.start()
                if not (extract_pot.CODE_LITERAL.match(source, start) or extract_pot.CODE_CHOICE.match(source, start)):
                    line = source.count("\n", 0, start) + 1
                    found.append(f"{path.relative_to(root)}:{line}: the extractor cannot read this text; "
                                 "pass a literal (or a choice of two) to the catalogue")
    return found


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
    problems.extend(unseen_calls(root))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
