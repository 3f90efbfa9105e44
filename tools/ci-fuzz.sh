#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a bounded time, starting from its committed seed corpus, each in a home and
# network namespace of its own (tools/run-suite.sh). Fails when a target finds a crash, a memory
# error, undefined behaviour, a leak or an input that hangs; the input is kept in the work folder.
# Leaks are looked for when each target ends (a check after every input would cost most of the
# time). Prints the executions per second of every target.
#   tools/ci-fuzz.sh [seconds per target, default 30] [build folder, default build-sanitize]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=${2:-build-sanitize}
. "$root/tools/sanitize-env.sh"
# Shorter allocation stacks and a smaller quarantine double the speed of the widget targets.
ASAN_OPTIONS="$ASAN_OPTIONS:malloc_context_size=8:quarantine_size_mb=32"
sanitize_build_folder "$build"
cmake --build "$build" -j"$(nproc)" --target korvane_fuzz_targets

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-fuzz-run.XXXXXX")
# The configuration targets import and save a file at every run, each write flushed to disk: on
# a tmpfs (where one is at hand) that costs nothing, and they run about twice as many inputs.
suite_tmp=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    suite_tmp=/dev/shm
fi
failed=""
summary=""
for seeds in "$root"/tests/fuzz/corpus/*/; do
    target=$(basename "$seeds")
    mkdir -p "$work/$target/corpus"
    echo "== $target: $seconds s"
    if TMPDIR=$suite_tmp sh "$root/tools/run-suite.sh" "$build/tests/fuzz/$target" \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 -detect_leaks=0 \
        -artifact_prefix="$work/$target/" "$work/$target/corpus" "$seeds" \
        >"$work/$target/log" 2>&1; then
        status=ok
    else
        status=FAILED
        failed="$failed $target"
        tail -n 60 "$work/$target/log"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log" | tail -n 1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target/log" | tail -n 1)
    summary="$summary$(printf '%-20s %-7s %10s runs %8s exec/s' "$target" "$status" "${runs:-?}" "${rate:-?}")
"
done
echo "== fuzzing summary"
printf '%s' "$summary"
if [ -n "$failed" ]; then
    echo "fuzz targets that failed:$failed (their logs and failing inputs are in $work)"
    exit 1
fi
rm -rf "$work"
