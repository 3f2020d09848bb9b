#!/usr/bin/env python3
"""Records a run's input, replays the record, and compares the two runs' final frames.

usage: record_replay.py RUBOUT

The recorded run is the autoplay bot playing the first two levels of the game (presses,
drags, lifts, the next-level button, an interstitial's close). The replay starts from an
equally fresh profile and runs the same number of frames from the record alone.
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_game import read_png_rgba  # noqa: E402


def frame_hash(path):
    width, height, rows = read_png_rgba(path)
    digest = hashlib.sha256()
    for row in rows:
        digest.update(bytes(row))
    return "%dx%d:%s" % (width, height, digest.hexdigest()[:16])


def run(rubout, work, name, args):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    shot = os.path.join(folder, "last.png")
    done = subprocess.run(
        [rubout, "--headless", "--data-dir", os.path.join(folder, "data"), "--state-dir",
         os.path.join(folder, "state"), "--screenshot", shot] + args,
        capture_output=True, text=True, timeout=900)
    if done.returncode != 0 or not os.path.isfile(shot):
        sys.stderr.write(done.stdout + done.stderr[-3000:])
        raise SystemExit("FAIL: the %s run exited with %d" % (name, done.returncode))
    return shot


def main():
    rubout = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        record = os.path.join(work, "record.txt")
        first = run(rubout, work, "recorded", ["--autoplay", "2", "--record", record])
        with open(record) as f:
            text = f.read()
        frames = re.search(r"^# (\d+) frames$", text, re.M)
        if not frames or "down" not in text or "up" not in text:
            raise SystemExit("FAIL: the record holds no strokes or no frame count:\n" + text[:2000])
        again = run(rubout, work, "replayed", ["--input", record, "--frames", frames.group(1)])
        a, b = frame_hash(first), frame_hash(again)
        print("recorded %s frames; final frame %s, replayed %s" % (frames.group(1), a, b))
        if a != b:
            raise SystemExit("FAIL: the replayed run ended on another frame")
    return 0


if __name__ == "__main__":
    sys.exit(main())
