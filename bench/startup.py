#!/usr/bin/python3
"""Start-up benchmark: the real application against a bare frameless Qt window of its size.

Both programs print the monotonic clock at their first complete frame and quit when the
environment names KORVANE_FIRST_FRAME_EXIT; the runner reads the same clock just before it starts
each one, so a figure is what the operator waits from launch to a full window.  Runs are taken in
interleaved pairs (application, reference) so a busy machine slows both alike, on the offscreen
platform and under Xvfb, and the medians and their ratio are printed.

    bench/startup.py [--build build] [--runs 15] [--platform offscreen,xcb]

The runner places itself in private network and IPC namespaces (unshare -n -i) when it can: the
application's discovery then stays on loopback and its single-instance keys never meet a running
copy.  Each run gets a fresh temporary HOME and configuration.
"""

import argparse
import os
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


def first_frame_ms(cmd, env):
    home = tempfile.mkdtemp(prefix="korvane-bench-")
    try:
        run_env = dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_RUNTIME_DIR=home, KORVANE_FIRST_FRAME_EXIT="1")
        start = time.monotonic_ns()
        out = subprocess.run(cmd, env=run_env, capture_output=True, text=True, timeout=60).stdout
        for line in out.splitlines():
            if line.startswith("first-frame "):
                return (int(line.split()[1]) - start) / 1e6
        raise RuntimeError("%s printed no first frame:\n%s" % (cmd[0], out[-2000:]))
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


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--platform", default="offscreen,xcb")
    args = ap.parse_args()
    if not in_private_namespace():
        reexec_in_namespace()

    app = os.path.join(args.build, "korvane")
    bare = os.path.join(args.build, "bench", "bench_bare_window")
    for exe in (app, bare):
        if not os.access(exe, os.X_OK):
            sys.exit("missing %s: build the project first" % exe)
    env = dict(os.environ, KORVANE_DISCOVERY_REQUEST="127.0.0.1:3333",
               KORVANE_DISCOVERY_LISTEN="127.0.0.1:0")
    env.pop("KORVANE_BENCH_NS", None)

    print("%-10s %12s %12s %7s" % ("platform", "korvane ms", "bare ms", "ratio"))
    for platform in args.platform.split(","):
        xvfb = None
        penv = dict(env, QT_QPA_PLATFORM=platform)
        if platform == "xcb":
            xvfb = Xvfb(1280, 800)
            penv["DISPLAY"] = xvfb.display
        try:
            first_frame_ms([app], penv)  # warm the page cache and font caches once
            first_frame_ms([bare], penv)
            a, b = [], []
            for _ in range(args.runs):
                a.append(first_frame_ms([app], penv))
                b.append(first_frame_ms([bare], penv))
        finally:
            if xvfb:
                xvfb.stop()
        ma, mb = statistics.median(a), statistics.median(b)
        print("%-10s %12.1f %12.1f %6.2fx" % (platform, ma, mb, ma / mb))
    return 0


if __name__ == "__main__":
    sys.exit(main())
