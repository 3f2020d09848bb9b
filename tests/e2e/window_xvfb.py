#!/usr/bin/env python3
"""Plays the game in its window on a virtual X display with synthetic mouse and keys.

usage: xvfb-run -a -s "-screen 0 1080x1920x24" window_xvfb.py RUBOUT DATA_DIR [CASE]

CASE level-one (the default): starts the game in a window, waits for the game screen, rubs
level 1's leaf pile with the mouse until the level is complete, writes screenshots with F12,
goes to the menu with Esc, closes the daily wheel with Esc, opens the shop tab with a click,
and closes the game; then checks the log and the pictures.

CASE destroyed: level 1 solved in the window, then the window destroyed by another program, or
its display connection cut: the run ends with status 0 and the level reached is kept.

CASE play-continues: a profile at level 6 opens the game screen on level 6; Esc goes to the
menu, a click on Play opens the game screen again, and it is level 6 again (the stage-start
events of the telemetry log say which level each opening showed).
"""
import json
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_game import read_png_rgba  # noqa: E402

HEIGHT = 960  # the window shows the 540 x 960 screen at its own size on this display


def xdotool(*args):
    return subprocess.run(["xdotool"] + [str(a) for a in args], check=True, capture_output=True,
                          text=True, timeout=30).stdout


def wait_for(what, test, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        if test():
            return
        time.sleep(0.1)
    raise SystemExit("FAIL: timed out waiting for " + what)


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def stroke_points(script):
    """The (x, y-from-top) points of the first stroke of an input script (y up, 960 high)."""
    points = []
    for line in read(script).splitlines():
        words = line.split("#")[0].split()
        if len(words) >= 4 and words[1] in ("down", "move"):
            points.append((int(float(words[2])), HEIGHT - 1 - int(float(words[3]))))
        elif len(words) >= 2 and words[1] == "up" and points:
            break
    return points

def rub_level_one(window, data, log):
    """Drags the mouse through the first level's stroke in the window and waits for the level
    to complete."""
    points = stroke_points(os.path.join(data, "rub_level_one.txt"))
    xdotool("mousemove", "--window", window, *points[0])
    time.sleep(0.1)
    xdotool("mousedown", 1)
    for x, y in points[1:]:
        xdotool("mousemove", "--window", window, x, y)
        time.sleep(0.03)
    xdotool("mouseup", 1)
    wait_for("the level's completion", lambda: "Complete" in read(log), 20)



def window_env():
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)  # the X11 window, not the dummy driver
    env["SDL_AUDIODRIVER"] = "dummy"
    # Under the sanitizers the desktop's own libraries (D-Bus, which SDL asks to hold the screen
    # saver off) keep allocations to the end that LeakSanitizer cannot even unwind; the game's
    # own leaks are looked for by the headless runs, which run the same game without them.
    env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS", ""), "detect_leaks=0"]))
    return env


def find_window():
    wait_for("the window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "Rubout"],
        capture_output=True).returncode == 0)
    return xdotool("search", "--onlyvisible", "--name", "Rubout").split()[0]


def stop(game):
    """Closes the game as the desktop would and returns what it printed."""
    if game.poll() is None:
        game.send_signal(signal.SIGTERM)  # SDL turns it into the window's quit
    try:
        out, _ = game.communicate(timeout=30)
    except subprocess.TimeoutExpired:
        game.kill()
        out, _ = game.communicate()
    return out


def stage_starts(state):
    """The stage numbers of the telemetry log's stage-start events, in order."""
    stages = []
    for line in read(os.path.join(state, "analytics.jsonl")).splitlines():
        record = json.loads(line)
        if record.get("name") == "game_stage_start":
            for p in record.get("params", []):
                if p.get("name") == "stage_number":
                    stages.append(p.get("string"))
    return stages


def play_continues(rubout):
    env = window_env()
    with tempfile.TemporaryDirectory() as work:
        data, state, log = (os.path.join(work, n) for n in ("data", "state", "log.txt"))
        for key, kind, value in (("PlayerLevel", "int", "5"), ("PlayerUnlockedLevel", "int", "5"),
                                 ("NextSpinnerClock", "string", "2999-01-01 00:00:00")):
            subprocess.run([rubout, "prefs", "--data-dir", data, "set", key, kind, value],
                           check=True, capture_output=True, env=env, timeout=60)
        game = subprocess.Popen(
            [rubout, "--data-dir", data, "--state-dir", state, "--log", log],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            window = find_window()
            wait_for("the game screen", lambda: "Scene 'SCN_MainGame' loaded" in read(log))
            time.sleep(1.0)
            xdotool("key", "--window", window, "Escape")
            wait_for("the menu", lambda: "Scene 'SCN_MainMenu' loaded" in read(log), 20)
            time.sleep(1.0)
            xdotool("mousemove", "--window", window, 225, 835)  # the play button
            time.sleep(0.1)
            xdotool("click", 1)
            wait_for("the game screen again",
                     lambda: read(log).count("Scene 'SCN_MainGame' loaded") >= 2, 20)
            wait_for("its stage-start event", lambda: len(stage_starts(state)) >= 2, 20)
        finally:
            out = stop(game)
        stages = stage_starts(state)
        if game.returncode != 0 or stages[:2] != ["6", "6"]:
            sys.stdout.write(read(log)[-2000:] + out[-3000:])
            print("FAIL: stages %s (expected 6, then 6 after Play), exit status %d"
                  % (stages, game.returncode))
            return 1
    print("window: level 6, Esc to the menu, Play: level 6 again")
    return 0


def level_one(rubout, data):
    env = window_env()
    with tempfile.TemporaryDirectory() as work:
        log = os.path.join(work, "log.txt")
        shots = os.path.join(work, "win.png")
        game = subprocess.Popen(
            [rubout, "--data-dir", os.path.join(work, "data"), "--state-dir",
             os.path.join(work, "state"), "--log", log, "--screenshot", shots],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            window = find_window()
            geometry = xdotool("getwindowgeometry", "--shell", window)
            if "WIDTH=540" not in geometry or "HEIGHT=960" not in geometry:
                raise SystemExit("FAIL: the window is not 540 x 960:\n" + geometry)
            wait_for("the game screen", lambda: "Scene 'SCN_MainGame' loaded" in read(log))
            time.sleep(1.0)  # the level's first frames

            rub_level_one(window, data, log)
            time.sleep(1.0)
            xdotool("key", "--window", window, "F12")
            wait_for("the F12 screenshot", lambda: glob.glob(os.path.join(work, "win-*.png")), 20)

            xdotool("key", "--window", window, "Escape")
            wait_for("the menu", lambda: "Scene 'SCN_MainMenu' loaded" in read(log), 20)
            time.sleep(1.0)
            # A fresh profile's free spin opens the daily wheel over the menu: Esc closes it.
            xdotool("key", "--window", window, "Escape")
            time.sleep(0.5)
            before = set(glob.glob(os.path.join(work, "win-*.png")))
            xdotool("key", "--window", window, "F12")
            wait_for("the menu's screenshot",
                     lambda: set(glob.glob(os.path.join(work, "win-*.png"))) - before, 20)
            menu_shot = sorted(set(glob.glob(os.path.join(work, "win-*.png"))) - before)[0]

            xdotool("mousemove", "--window", window, 355, 205)  # the shop tab
            time.sleep(0.1)
            xdotool("click", 1)
            time.sleep(1.0)
            before = set(glob.glob(os.path.join(work, "win-*.png")))
            xdotool("key", "--window", window, "F12")
            wait_for("the shop's screenshot",
                     lambda: set(glob.glob(os.path.join(work, "win-*.png"))) - before, 20)
            shop_shot = sorted(set(glob.glob(os.path.join(work, "win-*.png"))) - before)[0]
        finally:
            out = stop(game)
        failures = []
        if game.returncode != 0:
            failures.append("the game exited with %d" % game.returncode)
        if "running headless" in read(log):
            failures.append("the game ran headless instead of in the window")
        shots_written = sorted(glob.glob(os.path.join(work, "win-*.png")))
        sizes = {read_png_rgba(p)[:2] for p in shots_written}
        if sizes != {(540, 960)}:
            failures.append("screenshots of sizes %s, expected 540 x 960" % sizes)
        # The shop replaces the level list in the menu's panel.
        _, _, menu_rows = read_png_rgba(menu_shot)
        _, _, shop_rows = read_png_rgba(shop_shot)
        changed = sum(1 for y in range(260, 740, 8) for x in range(40, 500, 8)
                      if menu_rows[y][x * 4:x * 4 + 3] != shop_rows[y][x * 4:x * 4 + 3])
        if changed < 200:
            failures.append("the shop tab did not change the menu's panel (%d samples)" % changed)
        if failures:
            sys.stdout.write(read(log)[-2000:] + out[-3000:])
            keep = os.environ.get("RUBOUT_E2E_KEEP")
            if keep:  # where to leave the screenshots of a failed run
                os.makedirs(keep, exist_ok=True)
                for path in shots_written:
                    shutil.copy(path, keep)
            for failure in failures:
                print("FAIL: " + failure)
            return 1
    print("window: level 1 rubbed to completion, menu and shop shown, %d screenshots"
          % len(shots_written))
    return 0


def destroyed_from_outside(rubout, data):
    """Level 1 solved, then the window destroyed by another program (xdotool windowclose) or
    its display connection cut (windowkill): the run ends with status 0, the progress kept."""
    failures = []
    for how in ("windowclose", "windowkill"):
        env = window_env()
        with tempfile.TemporaryDirectory() as work:
            data_dir, log = os.path.join(work, "data"), os.path.join(work, "log.txt")
            game = subprocess.Popen(
                [rubout, "--data-dir", data_dir, "--state-dir", os.path.join(work, "state"),
                 "--log", log], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                text=True)
            try:
                window = find_window()
                wait_for("the game screen", lambda: "Scene 'SCN_MainGame' loaded" in read(log))
                time.sleep(1.0)
                rub_level_one(window, data, log)
                time.sleep(0.5)
                xdotool(how, window)
                try:
                    out, _ = game.communicate(timeout=30)
                except subprocess.TimeoutExpired:
                    failures.append("%s: the game did not end" % how)
                    out = ""
            finally:
                out = stop(game) if game.poll() is None else out
            level = subprocess.run([rubout, "prefs", "--data-dir", data_dir, "get", "PlayerLevel"],
                                   capture_output=True, text=True, env=env, timeout=60)
            if game.returncode != 0:
                failures.append("%s: the game exited with %d" % (how, game.returncode))
            if "X Error" in out or "fatal IO error" in out:
                failures.append("%s: the X library's own end: %s" % (how, out[-300:]))
            if not level.stdout.strip().endswith("1"):
                failures.append("%s: the progress was lost (PlayerLevel %s%s)"
                                % (how, level.stdout.strip(), level.stderr.strip()))
            if failures:
                sys.stdout.write(read(log)[-1500:] + out[-1500:])
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        return 1
    print("window: destroyed from outside after level 1, the run ended with status 0, level kept")
    return 0


def main():
    if not os.environ.get("DISPLAY"):
        raise SystemExit("FAIL: no DISPLAY; run it under xvfb-run")
    case = sys.argv[3] if len(sys.argv) > 3 else "level-one"
    if case == "play-continues":
        return play_continues(sys.argv[1])
    if case == "destroyed":
        return destroyed_from_outside(sys.argv[1], sys.argv[2])
    return level_one(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
