#!/usr/bin/python3
"""Start-up benchmark: the real application against the same-look floor and a bare window.

Three programs are timed from launch to their first complete frame:
  korvane             the application;
  bench_floor_window  the same-look floor: a frameless 1280x800 window painting the main background
                      and one Chinese label in each font face the application's first frame opens,
                      the least a window with this look costs (bench/floor_window.cpp);
  bench_bare_window   a bare frameless 1280x800 window.
Each prints the monotonic clock at its first complete frame and quits when the environment names
KORVANE_FIRST_FRAME_EXIT; the runner reads the same clock just before it starts each one, so a figure
is what the operator waits from launch to a full window. Runs are taken in interleaved triples
(application, floor, bare) so a busy machine slows all alike, on the offscreen platform and under
Xvfb. For each platform the medians are printed, then the ratios of each run's pair (application
over floor, application over bare, floor over bare) as median, quartiles and extremes: the spread
says how far one median ratio can be trusted.

With --instructions each program is also run once under callgrind (valgrind), whose instruction
count to the first frame a loaded machine does not change, and the counts and their ratios are
printed.

    bench/startup.py [--build build] [--runs 15] [--platform offscreen,xcb] [--instructions]
                     [--app PATH]

--app times another build of the application in place of BUILD/korvane (to compare two builds
against the same references in one run).

The runner places itself in private network and IPC namespaces (unshare -n -i) when it can: the
application's discovery then stays on loopback and its single-instance keys never meet a running
copy.  Each run gets a fresh temporary HOME and configuration.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def in_private_namespace():
    return os.environ.get("KORVANE_BENCH_NS") == "1"


def reexec_in_namespace():
    script = ("ip link set lo up && ip route add 224.0.0.0/4 dev lo src 127.0.0.1 && "
              'KORVANE_BENCH_NS=1 exec "$0" "$@"')
    try:
        probe = subprocess.run(["unshare", "-n", "-i", "true"], capture_output=True)
    except FileNotFoundError:
        return
    if probe.returncode != 0:
        print("(no private namespace here: discovery is kept on loopback by its settings)")
        return
    os.execvp("unshare", ["unshare", "-n", "-i", "sh", "-c", script, sys.executable,
                          os.path.abspath(__file__)] + sys.argv[1:])


def run_env(env, home):
    return dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_RUNTIME_DIR=home, KORVANE_FIRST_FRAME_EXIT="1")


def first_frame_ms(cmd, env):
    home = tempfile.mkdtemp(prefix="korvane-bench-")
    try:
        start = time.monotonic_ns()
        out = subprocess.run(cmd, env=run_env(env, home), capture_output=True, text=True, timeout=60).stdout
        for line in out.splitlines():
            if line.startswith("first-frame "):
                return (int(line.split()[1]) - start) / 1e6
        raise RuntimeError("%s printed no first frame:\n%s" % (cmd[0], out[-2000:]))
    finally:
        shutil.rmtree(home, ignore_errors=True)


def instructions(cmd, env):
    """Instructions to the first frame, all threads, as callgrind counts them."""
    home = tempfile.mkdtemp(prefix="korvane-bench-")
    try:
        out_file = os.path.join(home, "callgrind.out")
        proc = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out_file] + cmd,
                              env=run_env(env, home), capture_output=True, text=True, timeout=600)
        # Only the program's own process: under Xvfb a library may start helper processes, which
        # valgrind follows and reports with their own process numbers.
        own = None
        for line in proc.stderr.splitlines():
            match = re.match(r"==(\d+)==", line)
            if match and own is None:
                own = match.group(1)
            if match and match.group(1) == own and "Collected :" in line:
                return int(line.split(":")[-1])
        raise RuntimeError("callgrind counted nothing for %s:\n%s" % (cmd[0], proc.stderr[-2000:]))
    finally:
        shutil.rmtree(home, ignore_errors=True)


class Xvfb:
    def __init__(self, width, height):
        self.display = None
        for n in range(90, 140):
            if not os.path.exists("/tmp/.X11-unix/X%d" % n) and not os.path.exists("/tmp/.X%d-lock" % n):
                self.display = ":%d" % n
                break
        self.proc = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "%dx%dx24" % (width, height),
                                      "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        sock = "/tmp/.X11-unix/X" + self.display[1:]
        for _ in range(100):
            if os.path.exists(sock):
                return
            time.sleep(0.05)
        raise RuntimeError("Xvfb did not start")

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def quartiles(values):
    """Median, first and third quartile, least and greatest."""
    values = sorted(values)
    if len(values) < 2:
        return values[0], values[0], values[0], values[0], values[0]
    q1, q2, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q2, q1, q3, values[0], values[-1]


PAIRS = (("korvane/floor", 0, 1), ("korvane/bare", 0, 2), ("floor/bare", 1, 2))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--platform", default="offscreen,xcb")
    ap.add_argument("--instructions", action="store_true", help="also count instructions with callgrind")
    ap.add_argument("--app", help="the application to time (default BUILD/korvane)")
    args = ap.parse_args()
    if not in_private_namespace():
        reexec_in_namespace()

    programs = [args.app or os.path.join(args.build, "korvane"),
                os.path.join(args.build, "bench", "bench_floor_window"),
                os.path.join(args.build, "bench", "bench_bare_window")]
    for exe in programs:
        if not os.access(exe, os.X_OK):
            sys.exit("missing %s: build the project first" % exe)
    if args.instructions and not shutil.which("valgrind"):
        sys.exit("--instructions needs valgrind")
    env = dict(os.environ, KORVANE_DISCOVERY_REQUEST="127.0.0.1:3333",
               KORVANE_DISCOVERY_LISTEN="127.0.0.1:0")
    env.pop("KORVANE_BENCH_NS", None)

    for platform in args.platform.split(","):
        xvfb = None
        penv = dict(env, QT_QPA_PLATFORM=platform)
        if platform == "xcb":
            xvfb = Xvfb(1280, 800)
            penv["DISPLAY"] = xvfb.display
        try:
            for exe in programs:  # warm the page cache and font caches once
                first_frame_ms([exe], penv)
            times = [[], [], []]
            for _ in range(args.runs):
                for i, exe in enumerate(programs):
                    times[i].append(first_frame_ms([exe], penv))
            counts = [instructions([exe], penv) for exe in programs] if args.instructions else None
        finally:
            if xvfb:
                xvfb.stop()

        print("%s, %d runs: first frame, ms (median)" % (platform, args.runs))
        print("  %-12s %9.1f\n  %-12s %9.1f\n  %-12s %9.1f" % (
            "korvane", statistics.median(times[0]), "floor", statistics.median(times[1]),
            "bare", statistics.median(times[2])))
        print("  ratio of each run's pair: median [quartiles] (least-greatest)")
        for name, a, b in PAIRS:
            med, q1, q3, lo, hi = quartiles([x / y for x, y in zip(times[a], times[b])])
            print("  %-14s %5.2fx [%4.2f-%4.2f] (%4.2f-%4.2f)" % (name, med, q1, q3, lo, hi))
        if counts:
            print("  instructions to the first frame (callgrind), millions:")
            print("  %-12s %9.1f\n  %-12s %9.1f\n  %-12s %9.1f" % (
                "korvane", counts[0] / 1e6, "floor", counts[1] / 1e6, "bare", counts[2] / 1e6))
            for name, a, b in PAIRS:
                print("  %-14s %5.2fx" % (name, counts[a] / counts[b]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
