#!/usr/bin/env python3
"""scripts/bootstrap and scripts/soak on a machine they did not expect: each runs from a small
copy of the repository with stand-in commands, so nothing is installed, built or played.

usage: setup_scripts_test.py SCRIPTS_DIR
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile

SCRIPTS = sys.argv[1]
failures = []


def check(condition, message, result=None):
    if not condition:
        failures.append(message + ("" if result is None else
                                   "\n--- stdout\n%s\n--- stderr\n%s" % (result.stdout,
                                                                          result.stderr)))


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def bootstrap_waits_for_the_package_lock(work):
    # dpkg-query finds the package missing; apt-get fails twice as apt does while another
    # install holds the lock, then succeeds; sudo runs what it is given.
    bin_dir = os.path.join(work, "bin")
    calls = os.path.join(work, "calls")
    write(os.path.join(bin_dir, "dpkg-query"), "#!/bin/sh\nexit 1\n", True)
    write(os.path.join(bin_dir, "sudo"), '#!/bin/sh\nexec "$@"\n', True)
    write(os.path.join(bin_dir, "apt-get"), """#!/bin/sh
echo "$*" >> "%s"
n=$(wc -l < "%s")
if [ "$n" -le 2 ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
exit 0
""" % (calls, calls), True)
    packages = os.path.join(work, "packages.txt")
    write(packages, "# one package\nsome-package\n")
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"],
               RUBOUT_BOOTSTRAP_LOCK_POLL="0")
    r = subprocess.run([os.path.join(SCRIPTS, "bootstrap"), packages], capture_output=True,
                       text=True, env=env, timeout=60)
    check(r.returncode == 0, "bootstrap gave up while the lock was held", r)
    with open(calls) as f:
        made = [line.split() for line in f]
    check([c[-1] for c in made] == ["-q", "-q", "-q", "some-package"],
          "bootstrap did not try the update until it got the lock, then install: %s" % made, r)
    check(all("DPkg::Lock::Timeout=900" in c for c in made),
          "apt was not asked to wait for the dpkg lock itself: %s" % made, r)

    # Any other failure is not waited for.
    write(os.path.join(bin_dir, "apt-get"), "#!/bin/sh\necho 'E: Unable to locate package' >&2\n"
          "exit 100\n", True)
    r = subprocess.run([os.path.join(SCRIPTS, "bootstrap"), packages], capture_output=True,
                       text=True, env=env, timeout=60)
    check(r.returncode == 100 and "waiting" not in r.stderr,
          "bootstrap waited on a failure that is not the lock", r)


def soak_builds_what_it_needs(work):
    # A fresh clone: the soak script, a level, and no build folder. scripts/build stands in for
    # the sanitizer build and makes a game that plays nothing.
    clone = os.path.join(work, "clone")
    os.makedirs(os.path.join(clone, "scripts"))
    shutil.copy(os.path.join(SCRIPTS, "soak"), os.path.join(clone, "scripts", "soak"))
    write(os.path.join(clone, "content", "levels", "level_01.json"), "{}\n")
    write(os.path.join(clone, "scripts", "build"), """#!/bin/sh
echo "$*" > "%s/built"
mkdir -p "%s/build-asan/app"
printf '#!/bin/sh\\nexit 0\\n' > "%s/build-asan/app/rubout"
chmod +x "%s/build-asan/app/rubout"
""" % ((clone,) * 4), True)
    r = subprocess.run([sys.executable, os.path.join(clone, "scripts", "soak"), "--frames", "40"],
                       capture_output=True, text=True, timeout=120)
    check(r.returncode == 0, "soak on a fresh clone failed", r)
    check("Traceback" not in r.stdout + r.stderr, "soak ended in a traceback", r)
    built = os.path.join(clone, "built")
    check(os.path.exists(built) and open(built).read().split() == ["asan", "rubout"],
          "soak did not build the sanitizer game", r)

    # A game named by --binary that is not there is named, not a traceback.
    r = subprocess.run([sys.executable, os.path.join(clone, "scripts", "soak"), "--binary",
                        os.path.join(clone, "nowhere", "rubout")], capture_output=True, text=True,
                       timeout=60)
    check(r.returncode == 2 and "no game at" in r.stdout and "Traceback" not in r.stderr,
          "a missing --binary was not named", r)


def main():
    for case in (bootstrap_waits_for_the_package_lock, soak_builds_what_it_needs):
        with tempfile.TemporaryDirectory() as work:
            case(work)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
