#!/bin/sh
# Runs every test suite of a build directory. The suites run inside a private network namespace
# whose only interface is loopback, with the multicast range routed onto it, so discovery can use
# the real group and ports without a single packet leaving the machine. Where no namespace can be
# made, only the suites that need none are run. Inside it CTest runs each suite through
# tools/run-suite.sh, which gives it a home, XDG folders and namespaces of its own.
set -eu
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)

if unshare -n true 2>/dev/null; then
    exec unshare -n sh -c '
        set -e
        ip link set lo up
        ip route add 224.0.0.0/4 dev lo src 127.0.0.1
        exec ctest --test-dir "$1" --output-on-failure -j "$2"
    ' sh "$build" "$jobs"
fi

echo "No private network namespace can be made here: the suites that need one are left out."
exec ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE netns
