#!/bin/sh
# Runs one test suite (the command and its arguments) so that it shares nothing with any other
# suite, with another run of itself or with the user:
# - a fresh temporary folder holds its HOME, its XDG folders and its TMPDIR (where Qt keeps the
#   key files of shared memory and semaphores), removed afterwards;
# - where a private namespace can be made, it gets its own network namespace (loopback up, the
#   multicast range routed onto it, so discovery can use the real group and ports without a
#   packet leaving the machine) and its own System V IPC namespace.
# CTest runs every suite through this script; it can be run by hand the same way.
set -u

base=$(mktemp -d "${TMPDIR:-/tmp}/korvane-suite.XXXXXX") || exit 1
trap 'rm -rf "$base"' EXIT
trap 'exit 143' HUP INT TERM
mkdir -p "$base/home" "$base/config" "$base/data" "$base/cache" "$base/tmp"
mkdir -m 700 "$base/runtime"
export HOME="$base/home" XDG_CONFIG_HOME="$base/config" XDG_DATA_HOME="$base/data" \
    XDG_CACHE_HOME="$base/cache" XDG_RUNTIME_DIR="$base/runtime" TMPDIR="$base/tmp"

if unshare -n -i true 2>/dev/null && command -v ip >/dev/null 2>&1; then
    unshare -n -i sh -c '
        ip link set lo up && ip route add 224.0.0.0/4 dev lo src 127.0.0.1 || exit 125
        exec "$@"
    ' sh "$@"
else
    "$@"
fi
