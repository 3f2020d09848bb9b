#!/usr/bin/env python3
"""End-to-end runs of the rubout executable's command line, each in a fresh home folder.

usage: cli.py CASE RUBOUT
"""
import json
import os
import subprocess
import sys
import tempfile
import time

# Variables that point the game at folders, displays or sound; each case sets what it needs.
CLEARED = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "PULSE_SERVER",
           "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME",
           "RUBOUT_DATA_DIR", "RUBOUT_STATE_DIR", "RUBOUT_CONFIG")


class Run:
    def __init__(self, result):
        self.code = result.returncode
        self.out = result.stdout
        self.err = result.stderr
        self.log = result.stdout + result.stderr

    def lines_with(self, text):
        return [line for line in self.log.splitlines() if text in line]


def run(rubout, args, home, **env):
    base = {k: v for k, v in os.environ.items() if k not in CLEARED}
    base.update(HOME=home, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    for key, value in env.items():
        if value is None:
            base.pop(key, None)
        else:
            base[key] = value
    return Run(subprocess.run([rubout] + args, capture_output=True, text=True, timeout=240,
                              env=base))


def check(condition, message, result=None):
    if not condition:
        print("FAILED:", message)
        if result is not None:
            print("exit status", result.code)
            print(result.log)
        sys.exit(1)


def files_under(folder):
    found = []
    for parent, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(parent, n), folder) for n in names]
    return sorted(found)


def sound_card_here():
    try:
        with open("/proc/asound/cards") as cards:
            return any(line.strip()[:1].isdigit() for line in cards)
    except OSError:
        return False


def case_no_display(rubout, home):
    # Neither a display nor a chosen video driver: the game says so once and runs headless
    # instead of opening an invisible window and never ending.
    r = run(rubout, ["--frames", "3", "--data-dir", home + "/d", "--state-dir", home + "/s"], home,
            SDL_VIDEODRIVER=None)
    check(r.code == 0, "a run without a display failed", r)
    check(len(r.lines_with("running headless")) == 1, "not one line saying it runs headless", r)
    check("No display" in r.log, "the reason is not given", r)
    # The play script's demo path, too.
    r = run(rubout, ["--scene", "scratch-demo", "--frames", "3"], home, SDL_VIDEODRIVER=None)
    check(r.code == 0 and len(r.lines_with("running headless")) == 1, "the demo did not run", r)


def case_no_sound(rubout, home):
    # A windowed run that must find its own sound: no driver named, no sound server.
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime)
    r = run(rubout, ["--frames", "3", "--scene", "Empty", "--verbose"], home, SDL_AUDIODRIVER=None,
            XDG_RUNTIME_DIR=runtime)
    check(r.code == 0, "the run failed", r)
    check(not r.lines_with("ALSA lib"), "the sound library's errors got through", r)
    check(not r.lines_with("XDG_RUNTIME_DIR"), "runtime-folder errors got through", r)
    if not sound_card_here():
        check(len(r.lines_with("playing silently")) == 1, "not one line about silent audio", r)


def case_window_screenshot(rubout, home):
    shot = os.path.join(home, "window.png")
    r = run(rubout, ["--frames", "4", "--scene", "render-demo", "--screenshot", shot], home)
    check(r.code == 0, "the windowed run failed", r)
    check("running headless" not in r.log, "the run did not use the window", r)
    with open(shot, "rb") as f:
        check(f.read(8) == b"\x89PNG\r\n\x1a\n", "no PNG written from the window", r)


def case_screenshot_never_comes(rubout, home):
    shot = os.path.join(home, "s.png")
    for args in (["--headless", "--frames", "5", "--screenshot-at", "9"],
                 ["--headless", "--screenshot-at=700"]):
        r = run(rubout, args + ["--screenshot", shot], home)
        check(r.code == 2, "a frame past the end was accepted: %s" % args, r)
        check("never comes" in r.err, "the refusal does not say why", r)
        check(not os.path.exists(shot), "something was written", r)


def case_scenes(rubout, home):
    r = run(rubout, ["--list-scenes"], home)
    check(r.code == 0, "--list-scenes failed", r)
    names = r.out.split()
    for name in ("SCN_Loading", "SCN_MainGame", "scratch-demo", "ads-demo"):
        check(name in names, "--list-scenes does not list " + name, r)
    check(names == sorted(names), "the names are not sorted", r)
    r = run(rubout, ["--headless", "--scene", "no-such-scene", "--frames", "2"], home)
    check(r.code == 2, "an unknown scene was not refused", r)
    refusal = r.lines_with("Unknown scene 'no-such-scene'")
    check(refusal and "scratch-demo" in refusal[0] and "SCN_Loading" in refusal[0],
          "the refusal does not list the scenes", r)
    check(files_under(home) == [], "--list-scenes or a refused scene wrote files", r)


def case_options(rubout, home):
    r = run(rubout, ["--version"], home)
    check(r.code == 0 and r.out.startswith("rubout ") and len(r.out.split()) == 2,
          "--version does not print the version", r)
    r = run(rubout, ["-h"], home)
    check(r.code == 0 and "--state-dir" in r.out and "--config" in r.out, "-h is not --help", r)
    help_text = r.out
    data_help = help_text[help_text.index("--data-dir"):help_text.index("--state-dir")]
    check("telemetry" not in data_help, "--help says --data-dir holds telemetry", r)
    data = os.path.join(home, "d")
    r = run(rubout, ["--headless", "--frames=2", "--scene=Empty", "--data-dir=" + data,
                     "--state-dir=" + home + "/s"], home)
    check(r.code == 0, "--name=value options are refused", r)
    check(os.path.isdir(data), "--data-dir=DIR was not used", r)
    for bad in (["--frames"], ["--frames=x"], ["--bogus"], ["stray"]):
        r = run(rubout, ["--headless"] + bad, home)
        check(r.code == 2 and r.err.startswith("rubout: "), "%s was not refused" % bad, r)


def case_folders(rubout, home):
    # --config and --state-dir are the documented folders; the game's own run writes there.
    config = os.path.join(home, "elsewhere", "my-config.json")
    os.makedirs(os.path.dirname(config))
    with open(config, "w") as f:
        f.write('{"pushInboxPollSeconds": "soon"}')
    state = os.path.join(home, "state")
    data = os.path.join(home, "data")
    r = run(rubout, ["--headless", "--frames", "90", "--config", config, "--state-dir", state,
                     "--data-dir", data], home)
    check(r.code == 0, "the run failed", r)
    check(any(config in line and "pushInboxPollSeconds" in line
              for line in r.lines_with("configuration")), "--config FILE was not read", r)
    check(os.path.exists(os.path.join(state, "analytics.jsonl")), "--state-dir was not used", r)
    check(os.path.exists(os.path.join(data, "device_id")), "--data-dir was not used", r)
    check(not os.path.exists(os.path.join(home, ".local")), "the home folder was written", r)


def case_demo_leaves_home_alone(rubout, home):
    for scene in ("scratch-demo", "ads-demo", "Empty"):
        r = run(rubout, ["--headless", "--scene", scene, "--frames", "3"], home)
        check(r.code == 0, scene + " failed", r)
        check(files_under(home) == [], "the %s demo wrote into the home folder: %s"
              % (scene, files_under(home)), r)
    # The game's own run is the one that keeps the player's data there.
    r = run(rubout, ["--headless", "--frames", "3"], home)
    check(r.code == 0, "the game's run failed", r)
    check(os.path.exists(os.path.join(home, ".local/share/rubout/device_id")),
          "the game's own run did not keep its device id in the player's folder", r)


def case_prefs(rubout, home):
    data = os.path.join(home, "data")

    def prefs(*words):
        return run(rubout, ["prefs", "--data-dir=" + data] + list(words), home)

    check(prefs("set", "Coin", "int", "-5").code == 0, "set int failed")
    check(prefs("set", "name", "string", "a\tb\nc").code == 0, "set string failed")
    r = prefs("get", "Coin")
    check(r.code == 0 and r.out == "-5\n", "get does not print the value alone", r)
    r = prefs("get", "--typed", "Coin")
    check(r.out == "int\t-5\n", "get --typed does not print the type", r)
    r = prefs("list")
    check(r.out.splitlines() == ["Coin\tint\t-5", "name\tstring\ta\\tb\\nc"],
          "list does not keep one entry a line", r)
    r = prefs("list", "--json")
    check([json.loads(line) for line in r.out.splitlines()] ==
          [{"key": "Coin", "type": "int", "value": -5},
           {"key": "name", "type": "string", "value": "a\tb\nc"}], "list --json is wrong", r)
    r = prefs("get", "missing")
    check(r.code == 1 and r.out == "", "a missing key is not an error", r)


def case_two_copies(rubout, home):
    """A second copy on a profile in use refuses to start; `prefs` reads beside the running game
    and refuses to change it; a killed game leaves the profile free."""
    data = os.path.join(home, "data")
    message = "Rubout is already running with this profile"

    def prefs(*words):
        return run(rubout, ["prefs", "--data-dir=" + data] + list(words), home)

    check(prefs("set", "Coin", "int", "40").code == 0, "set before the game runs failed")
    base = {k: v for k, v in os.environ.items() if k not in CLEARED}
    base.update(HOME=home, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    first = subprocess.Popen([rubout, "--headless", "--frames", "100000000", "--data-dir", data],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=base)
    try:
        # The game holds the profile from before its first frame; until then a set still works.
        deadline = time.monotonic() + 60
        refused = None
        while time.monotonic() < deadline and first.poll() is None:
            r = prefs("set", "probe", "int", "1")
            if r.code != 0:
                refused = r
                break
            time.sleep(0.05)
        if refused is None:
            first.kill()
            print(first.communicate()[1][-3000:])
        check(refused is not None,
              "prefs set was never refused while the game ran (it ended with %s)" % first.poll())
        check(refused.code == 1 and message in refused.err,
              "prefs set is refused without the message", refused)
        second = run(rubout, ["--headless", "--frames", "5", "--data-dir", data], home)
        check(second.code == 1 and message in second.err,
              "a second copy started on the profile in use", second)
        r = prefs("get", "Coin")
        check(r.code == 0 and r.out == "40\n", "prefs get cannot read beside the game", r)
        check(prefs("list").code == 0, "prefs list cannot read beside the game")
        check(prefs("delete", "Coin").code == 1, "prefs delete changed the profile in use")
        check(prefs("clear", "--yes").code == 1, "prefs clear changed the profile in use")
    finally:
        first.kill()
        first.wait()
    r = prefs("set", "Coin", "int", "41")
    check(r.code == 0, "the killed game left its lock behind", r)


def case_telemetry(rubout, home):
    state = os.path.join(home, "state")
    os.makedirs(state)
    records = [
        {"type": "event", "time": "2024-02-03 04:05:06", "name": "level_start",
         "params": [{"name": "stage", "int": 3}, {"name": "why", "string": "tab\there"}]},
        {"type": "user_property", "time": "2024-02-03 04:05:07", "name": "coin", "value": "12"},
    ]
    with open(os.path.join(state, "analytics.jsonl"), "w") as log:
        for record in records:
            log.write(json.dumps(record) + "\n")
    r = run(rubout, ["telemetry", "--json", "--state-dir", state], home)
    check(r.code == 0, "telemetry --json failed", r)
    check([json.loads(line) for line in r.out.splitlines()] == records,
          "telemetry --json does not print the records as JSON lines", r)
    readable = run(rubout, ["telemetry", "--state-dir", state], home)
    check(readable.code == 0 and len(readable.out.splitlines()) == 2, "telemetry failed", readable)
    with open(os.path.join(state, "analytics.jsonl"), "a") as log:
        log.write('{"type": "event", "na\n')
    for args in ([], ["--json"]):
        r = run(rubout, ["telemetry", "--state-dir", state] + args, home)
        check(r.code == 1, "a corrupt line did not fail the command", r)
        check(len(r.out.splitlines()) == 2, "the readable records were not all printed", r)
        check("analytics.jsonl:3" in r.err, "the bad line is not named on stderr", r)


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    case, rubout = sys.argv[1], sys.argv[2]
    check(case in CASES, "unknown case " + case)
    with tempfile.TemporaryDirectory() as home:
        CASES[case](rubout, home)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
