#!/bin/sh
# Takes a picture of every screen the screenshot tool knows, offscreen, into a folder:
#   tools/screenshots.sh take build /tmp/shots-before
# and compares two such folders pixel by pixel (ImageMagick's absolute error count per picture):
#   tools/screenshots.sh compare /tmp/shots-before /tmp/shots-after
# Each picture is taken by its own process with a fresh home and configuration, inside private
# network and IPC namespaces when they can be made, so the loopback listeners and discovery stay
# on this machine.
set -eu

screens() {
    echo mainwindow message warning about overview netsettings ctledit bancard lineinput
    for m in 0 1 2 3 4; do
        echo main$m main$m-switch main$m-status main$m-status-later matrix$m matrix$m-switch matrix$m-menu matrix$m-overview status$m
    done
}

case "${1:-}" in
take)
    build=$2
    out=$3
    mkdir -p "$out"
    tool=$(realpath "$build/tools/korvane_screenshot")
    out=$(realpath "$out")
    if [ -z "${KORVANE_SHOTS_NS:-}" ] && unshare -n -i true 2>/dev/null; then
        exec unshare -n -i sh -c 'ip link set lo up && KORVANE_SHOTS_NS=1 exec "$0" "$@"' "$0" "$@"
    fi
    for screen in $(screens); do
        home=$(mktemp -d)
        HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=offscreen \
            KORVANE_DISCOVERY_REQUEST=127.0.0.1:3333 KORVANE_DISCOVERY_LISTEN=127.0.0.1:0 \
            "$tool" "$screen" "$out/$screen.png" >/dev/null 2>&1 || echo "$screen: no picture" >&2
        rm -rf "$home"
    done
    ls "$out" | wc -l | sed 's/$/ pictures/'
    ;;
compare)
    a=$2
    b=$3
    differ=0
    for png in "$a"/*.png; do
        name=$(basename "$png")
        if [ ! -f "$b/$name" ]; then
            echo "$name: missing in $b"; differ=1; continue
        fi
        ae=$(compare -metric AE "$png" "$b/$name" null: 2>&1 || true)
        if [ "$ae" = "0" ]; then
            echo "$name: identical"
        else
            echo "$name: DIFFERS ($ae pixels)"; differ=1
        fi
    done
    exit $differ
    ;;
*)
    echo "usage: $0 take BUILD DIR | compare DIR_A DIR_B" >&2
    exit 2
    ;;
esac
