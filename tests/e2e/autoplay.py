#!/usr/bin/env python3
"""Lets the autoplay bot play the game's levels headless and checks that it solved each one.

usage: autoplay.py RUBOUT CONTENT_DIR [MAX_LEVELS]

Plays every level of CONTENT_DIR/levels/levels.json (at most MAX_LEVELS of them), from a fresh
profile, and checks the bot's exit status, its line for each level and the picture it wrote
for each solved level and for the menu, which the back key brings at the end.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

SKIPPED = 77  # ctest's skip code (SKIP_RETURN_CODE)


def main():
    rubout, content = sys.argv[1], sys.argv[2]
    cap = int(sys.argv[3]) if len(sys.argv) > 3 else None
    with open(os.path.join(content, "levels", "levels.json")) as f:
        count = len(json.load(f)["levelList"])
    if count == 0:
        print("autoplay: the level list is empty; nothing to play")
        return SKIPPED
    levels = min(count, cap) if cap else count
    with tempfile.TemporaryDirectory() as work:
        shots = os.path.join(work, "shots")
        run = subprocess.run(
            [rubout, "--headless", "--content", content, "--autoplay", str(levels),
             "--autoplay-shots", shots,
             "--data-dir", os.path.join(work, "data"), "--log", os.path.join(work, "log.txt")],
            capture_output=True, text=True, timeout=1800)
        sys.stdout.write(run.stdout)
        failures = []
        if run.returncode != 0:
            failures.append("the bot exited with %d" % run.returncode)
        lines = re.findall(r"^level (\d+): (solved|NOT solved)", run.stdout, re.M)
        solved = [int(n) for n, verdict in lines if verdict == "solved"]
        if solved != list(range(1, levels + 1)):
            failures.append("solved levels %s, expected 1..%d" % (solved, levels))
        # At the default verbosity the terminal shows the bot's own lines and nothing else:
        # the diagnostics go to the log file.
        if run.stderr.strip():
            failures.append("the terminal showed diagnostics: " + run.stderr.strip()[:300])
        extra = [line for line in run.stdout.splitlines()
                 if not re.match(r"^(level \d+: |autoplay: )", line)]
        if extra:
            failures.append("lines other than the results: %s" % extra[:5])
        for n in solved:
            if not os.path.isfile(os.path.join(shots, "level-%02d.png" % n)):
                failures.append("no picture of level %d" % n)
        if not os.path.isfile(os.path.join(shots, "menu.png")):
            failures.append("no picture of the menu (the back key after the last level)")
        if failures:
            sys.stderr.write(run.stderr[-4000:])
            for failure in failures:
                print("FAIL: " + failure)
            return 1
    print("autoplay: all %d levels solved" % levels)
    return 0


if __name__ == "__main__":
    sys.exit(main())
