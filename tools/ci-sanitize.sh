#!/bin/sh
# Builds the project and every test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang; any undefined behaviour ends the process) in a second build folder, and runs the whole
# suite there through the namespace runner. Memory errors, undefined behaviour and leaks fail
# the run; only leaks inside Qt's offscreen platform and fontconfig are suppressed
# (tools/lsan.supp).
#   tools/ci-sanitize.sh [build folder, default build-sanitize]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-sanitize}
. "$root/tools/sanitize-env.sh"
sanitize_build_folder "$build"
cmake --build "$build" -j"$(nproc)"
"$root/tools/run-tests.sh" "$build"
