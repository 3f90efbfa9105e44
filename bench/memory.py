#!/usr/bin/python3
"""Memory benchmark: the main window with a matrix entered against the bare window and the floor.

A simulated matrix of the chosen model (144 ports by default) is started inside a private network
and IPC namespace; bench_memory_at_rest then enters it the way an operator does, waits for the
first state record and for the status page to have readied its view in idle time, lets the window
rest for a second and then until it is idle, and reports its own RSS, PSS and anonymous memory: at
rest, whatever the machine's load (a fixed rest measured a busy machine's application half
readied).  The two references of bench/startup.py report the same once shown and rested: the bare
window (bench_bare_window) and the same-look floor (bench_floor_window: the main background and
one Chinese label in each font face of the first frame).  Each is run several times (in turn), on the
offscreen platform and under Xvfb, and the medians and the application's excess over each
reference are printed in MiB.

    bench/memory.py [--build build] [--runs 5] [--model 0] [--platform offscreen,xcb]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup import Xvfb, in_private_namespace  # noqa: E402


def reexec_in_namespace():
    script = ("ip link set lo up && ip route add 224.0.0.0/4 dev lo src 127.0.0.1 && "
              'KORVANE_BENCH_NS=1 exec "$0" "$@"')
    os.execvp("unshare", ["unshare", "-n", "-i", "sh", "-c", script, sys.executable,
                          os.path.abspath(__file__)] + sys.argv[1:])


# What each program reports at rest (bench/restreport.h): resident and proportional set, and its
# anonymous pages, the memory it allocated itself.  The first two also count the pages of the
# libraries and fonts it maps, which move by a few hundred KiB from run to run with the page cache
# (the medians by about 0.1 MiB); the anonymous pages stay within a few dozen KiB.
KEYS = ("rss-kib", "pss-kib", "anon-kib")


def measure(cmd, env):
    home = tempfile.mkdtemp(prefix="korvane-mem-")
    try:
        run_env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=home)
        try:
            out = subprocess.run(cmd, env=run_env, capture_output=True, text=True, timeout=600)
        except subprocess.TimeoutExpired:
            raise RuntimeError("%s did not report within 600 s" % " ".join(cmd))
        values = {}
        for line in out.stdout.splitlines():
            parts = line.split()
            if len(parts) == 2 and parts[0] in KEYS:
                values[parts[0]] = int(parts[1]) / 1024.0
        if len(values) != len(KEYS):
            raise RuntimeError("%s reported nothing:\n%s%s" % (" ".join(cmd), out.stdout[-2000:], out.stderr[-2000:]))
        return values
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--model", default="0")
    ap.add_argument("--platform", default="offscreen,xcb")
    args = ap.parse_args()
    if not in_private_namespace():
        if subprocess.run(["unshare", "-n", "-i", "true"], capture_output=True).returncode != 0:
            sys.exit("this benchmark needs a private network namespace (unshare -n)")
        reexec_in_namespace()

    exe = os.path.join(args.build, "bench", "bench_memory_at_rest")
    bare = os.path.join(args.build, "bench", "bench_bare_window")
    floor = os.path.join(args.build, "bench", "bench_floor_window")
    sim_exe = os.path.join(args.build, "tools", "matrix-sim", "korvane-matrix-sim")
    for path in (exe, bare, floor, sim_exe):
        if not os.access(path, os.X_OK):
            sys.exit("missing %s: build the project first" % path)
    env = dict(os.environ)
    env.pop("KORVANE_BENCH_NS", None)

    sim = subprocess.Popen([sim_exe, "--model", args.model], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            line = sim.stdout.readline()
            if line.startswith("ready"):
                break
        else:
            raise RuntimeError("the simulator did not start")
        # Its log goes on: drained, so a full pipe never stops it answering.
        threading.Thread(target=lambda: [None for _ in sim.stdout], daemon=True).start()
        print("%-10s %-4s %9s %9s %9s %9s %9s" % ("platform", "", "app", "floor", "bare", "-floor", "-bare"))
        for platform in args.platform.split(","):
            xvfb = None
            penv = dict(env, QT_QPA_PLATFORM=platform)
            if platform == "xcb":
                xvfb = Xvfb(1280, 800)
                penv["DISPLAY"] = xvfb.display
            try:
                apps, floors, bares = [], [], []
                for _ in range(args.runs):
                    apps.append(measure([exe, "app"], penv))
                    floors.append(measure([floor, "--report-at-rest"], penv))
                    bares.append(measure([bare, "--report-at-rest"], penv))
            finally:
                if xvfb:
                    xvfb.stop()
            for key in KEYS:
                a, f, b = (statistics.median(r[key] for r in runs) for runs in (apps, floors, bares))
                print("%-10s %-4s %8.1fM %8.1fM %8.1fM %+8.1fM %+8.1fM" % (platform, key[:-4], a, f, b, a - f, a - b))
    finally:
        sim.terminate()
        sim.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
