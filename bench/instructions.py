#!/usr/bin/python3
"""Instructions per measured run of an interface benchmark, counted by callgrind.

Wall-clock times on a busy machine move by up to 2x from run to run; the number of instructions
does not.  This runs one of the benchmarks that time their runs through bench::timed()
(bench/settle.h) under callgrind, counting only inside those calls, and prints for every case the
benchmark ran the millions of instructions per measured run:

    bench/instructions.py [--build build] bench_matrix --filter "144 window status page" --runs 5
    bench/instructions.py bench_entry --model 0
    bench/instructions.py bench_discovery --runs 3

Everything after the benchmark's name is passed to it.  Under callgrind a program runs some 50
times slower, so a few runs are enough: the count of a run hardly varies.  The benchmark is told
so (KORVANE_BENCH_SLOWDOWN=50) and multiplies the bounds of its waits by it (bench/settle.h); a
wait that still runs out, or a modal box, fails the run with a message naming it, which is printed
here.  A benchmark that times every turn of the event loop throws away the turns it does not
measure through bench::discardCase().  The benchmarks keep discovery on loopback themselves.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

# How many times slower a program runs under callgrind than natively, about.
SLOWDOWN = 50


def dump_totals(prefix):
    """The instructions of each dump callgrind wrote, in the order written.

    A dump's "summary:" is what was counted since the last dump or zeroing; its "totals:" (the sum
    of its cost lines) agrees with it except after a zeroing while functions were under way, when
    it also holds some of what was thrown away.  The summary is taken where there is one."""
    dumps = []
    for path in glob.glob(prefix + ".*"):
        match = re.search(r"\.(\d+)$", path)
        if not match:
            continue
        summary = totals = None
        with open(path, errors="replace") as f:
            for line in f:
                if line.startswith("summary:"):
                    summary = int(line.split()[1])
                elif line.startswith("totals:"):
                    totals = int(line.split()[1])
        dumps.append((int(match.group(1)), summary if summary is not None else totals or 0))
    return [total for _, total in sorted(dumps)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build")
    ap.add_argument("benchmark")
    ap.add_argument("args", nargs=argparse.REMAINDER)
    args = ap.parse_args()

    exe = os.path.join(args.build, "bench", args.benchmark)
    if not os.access(exe, os.X_OK):
        sys.exit("missing %s: build the project first" % exe)
    if shutil.which("valgrind") is None:
        sys.exit("valgrind is not installed")

    work = tempfile.mkdtemp(prefix="korvane-callgrind-")
    try:
        prefix = os.path.join(work, "callgrind.out")
        env = dict(os.environ, KORVANE_BENCH_CASES="1", KORVANE_BENCH_SLOWDOWN=str(SLOWDOWN))
        cmd = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + prefix,
               "--toggle-collect=bench::timed*", "--dump-after=bench::endCase*",
               "--zero-before=bench::discardCase*", exe] + args.args
        out = subprocess.run(cmd, env=env, capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit("%s failed:\n%s%s" % (" ".join(cmd), out.stdout[-2000:], out.stderr[-2000:]))
        cases = []
        for line in out.stdout.splitlines():
            if line.startswith("#case "):
                _, runs, name = line.split(" ", 2)
                cases.append((name, int(runs)))
        totals = dump_totals(prefix)
        if len(totals) < len(cases):
            sys.exit("callgrind wrote %d dumps for %d cases" % (len(totals), len(cases)))
        width = max([44] + [len(name) for name, _ in cases])
        print("%-*s %6s %14s" % (width, "case", "runs", "M instr/run"))
        for (name, runs), total in zip(cases, totals):
            print("%-*s %6d %14.2f" % (width, name, runs, total / 1e6 / max(runs, 1)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
