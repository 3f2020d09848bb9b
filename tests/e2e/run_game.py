#!/usr/bin/env python3
"""Runs the game headless in a fresh data folder and checks what it wrote.

usage: run_game.py CASE RUBOUT DATA_DIR
"""
import json
import shutil
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def read_png_rgba(path):
    """Decodes an 8-bit RGBA, non-interlaced PNG (what the game writes) into rows."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color == 6, "expected 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def pixel(rows, x, y_from_top):
    line = rows[y_from_top]
    return tuple(line[x * 4:x * 4 + 4])


def run(rubout, args, workdir):
    env = dict(os.environ, HOME=workdir, XDG_CONFIG_HOME=workdir, XDG_STATE_HOME=workdir)
    result = subprocess.run([rubout, "--headless", "--verbose", "--data-dir", os.path.join(workdir, "data")] + args,
                            capture_output=True, text=True, timeout=240, env=env)
    return result.returncode, result.stdout + result.stderr


def check(condition, message, log):
    if not condition:
        print("FAILED:", message)
        print(log)
        sys.exit(1)


def main():
    case, rubout, data = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory() as work:
        if case == "scratch-demo":
            shot = os.path.join(work, "shot.png")
            code, log = run(rubout, ["--scene", "scratch-demo", "--frames", "110", "--input",
                                     os.path.join(data, "rub_cloud.txt"), "--screenshot", shot], work)
            check(code == 0, "exit code %d" % code, log)
            check("scratch-demo: 100% rubbed away" in log, "the cloud was not rubbed away", log)
            check(os.path.getsize(shot) > 0, "no screenshot", log)
            width, height, rows = read_png_rgba(shot)
            # The sun shows where the cloud was (x 270, y 326 from the top at 540 × 960).
            r, g, b, _ = pixel(rows, width // 2, int(height * 0.34))
            check(r > 200 and g > 170 and b < 120, "the sun is not visible: %s" % ((r, g, b),), log)
        elif case == "ads-demo":
            os.makedirs(os.path.join(work, "rubout"))
            with open(os.path.join(work, "rubout", "config.json"), "w") as f:
                # The default half-second load latency counts frames in a headless run, so the
                # advertisement is on screen from the same frame on every run.
                f.write('{"adSimulation": {"durationSeconds": 1}}')
            shot = os.path.join(work, "shot.png")
            code, log = run(rubout, ["--scene", "ads-demo", "--frames", "110", "--input",
                                     os.path.join(data, "close_ad.txt"), "--screenshot", shot], work)
            check(code == 0, "exit code %d" % code, log)
            earned = log.find("ads-demo: reward earned: Reward 1")
            closed = log.find("ads-demo: closed")
            check(earned >= 0, "no reward was earned", log)
            check(closed > earned, "the scripted tap did not close the advertisement", log)
            width, height, rows = read_png_rgba(shot)
            # The close control is gone (it was light grey at the top right) ...
            r, g, b, _ = pixel(rows, width - 60, 57)
            check(max(r, g, b) < 150, "the overlay is still drawn: %s" % ((r, g, b),), log)
            # ... and the banner still shows at the bottom, undimmed.
            r, g, b, _ = pixel(rows, 10, height - 10)
            check(min(r, g, b) > 200, "no banner at the bottom: %s" % ((r, g, b),), log)
        elif case == "loading":
            # The ads manager's start-up probe goes to a closed loopback port, not the network.
            os.makedirs(os.path.join(work, "rubout"))
            with open(os.path.join(work, "rubout", "config.json"), "w") as f:
                f.write('{"connectivityProbeUrl": "http://127.0.0.1:9/"}')
            code, log = run(rubout, ["--frames", "90"], work)
            check(code == 0, "exit code %d" % code, log)
            check("Scene 'SCN_Loading' loaded" in log, "the loading scene did not open", log)
            check("Awake 22222222222222 " in log, "the ads manager did not start", log)
            check("Scene 'SCN_MainGame' loaded" in log, "the game screen did not open", log)
        elif case == "first-level":
            # Offline (the probe goes to a closed port), so the next-level button goes on at once.
            os.makedirs(os.path.join(work, "rubout"))
            with open(os.path.join(work, "rubout", "config.json"), "w") as f:
                f.write('{"connectivityProbeUrl": "http://127.0.0.1:9/"}')
            shot = os.path.join(work, "shot.png")
            code, log = run(rubout, ["--frames", "240", "--input",
                                     os.path.join(data, "rub_level_one.txt"), "--screenshot", shot],
                            work)
            check(code == 0, "exit code %d" % code, log)
            check("Complete" in log, "the first level was not solved by rubbing its leaf pile", log)
            check(" new CurrentPlayerLevel 1" in log, "the level index did not advance", log)
            check(log.count("TrackGameStageStartEvent") == 2,
                  "the next-level button did not bring the next level", log)
            env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=work, XDG_STATE_HOME=work)
            prefs = subprocess.run([rubout, "prefs", "--data-dir", os.path.join(work, "data"), "get",
                                    "Coin"], capture_output=True, text=True, timeout=60, env=env)
            check(prefs.stdout.strip().endswith("50"), "the first completion did not pay 50 coins: "
                  + prefs.stdout + prefs.stderr, log)
        elif case == "hint-video":
            # No configuration: the advertising simulation answers the connectivity probe, so
            # on a machine without internet the hint's video plays and the hint is given;
            # --offline takes the no-connection path on purpose.
            script = os.path.join(work, "hint.txt")
            with open(script, "w") as f:
                f.write("120 down 105 125\n+2 up\n"       # the hint button
                        "+7s down 480 903\n+2 up\n")     # the video's close control, after it
            for offline in (False, True):
                code, log = run(rubout, ["--frames", "700", "--input", script]
                                + (["--offline"] if offline else []), work)
                check(code == 0, "exit code %d" % code, log)
                if offline:
                    check("handleShowRewardAds" not in log and "use hint" not in log,
                          "--offline still asked for a video", log)
                else:
                    check("handleShowRewardAds" in log and "use hint" in log,
                          "the hint was not given after the video", log)
                shutil.rmtree(os.path.join(work, "data"), ignore_errors=True)
        elif case == "shop-link":
            os.makedirs(os.path.join(work, "rubout"))
            with open(os.path.join(work, "rubout", "config.json"), "w") as f:
                f.write('{"connectivityProbeUrl": "http://127.0.0.1:9/"}')
            code, log = run(rubout, ["--frames", "220", "--input",
                                     os.path.join(data, "picker_shop_link.txt")], work)
            check(code == 0, "exit code %d" % code, log)
            check("Scene 'SCN_MainMenu' loaded" in log, "the shop link did not leave for the menu", log)
            with open(os.path.join(work, "rubout", "analytics.jsonl")) as f:
                records = [json.loads(line) for line in f if line.strip()]
            buttons = [p["string"] for r in records if r.get("name") == "button_click"
                       for p in r["params"] if p["name"] == "button_name"]
            check(buttons == ["button_select_eraser", "button_home", "button_shop_tab"],
                  "expected picker, home, then the menu's shop tab: %s" % buttons, log)
        else:
            check(False, "unknown case " + case, "")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
