#!/usr/bin/python3
"""Compare the pixels of every picture under resources/images/ with the same
picture at a git revision (default HEAD), decoded to RGBA: a change of how the
files are written (compression, filters) must not change one pixel.

    /usr/bin/python3 tools/images/compare_pixels.py [REV]

Animated GIFs are compared frame by frame, with their frame times.  Prints one
line per picture that differs, is new or is gone, then a summary; the exit
status is 1 if any picture differs or is gone.
"""

import io
import os
import subprocess
import sys

from PIL import Image, ImageSequence

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from common import IMG_DIR, ROOT, image_files  # noqa: E402


def frames(data):
    im = Image.open(io.BytesIO(data))
    out = []
    for frame in ImageSequence.Iterator(im):
        out.append((frame.size, frame.convert("RGBA").tobytes(), frame.info.get("duration")))
    return out


def at_revision(rev, name):
    path = "resources/images/" + name
    r = subprocess.run(["git", "-C", ROOT, "show", "%s:%s" % (rev, path)], capture_output=True)
    return r.stdout if r.returncode == 0 else None


def main(argv):
    rev = argv[1] if len(argv) > 1 else "HEAD"
    listed = subprocess.run(["git", "-C", ROOT, "ls-tree", "-r", "--name-only", rev, "resources/images/"],
                            capture_output=True, text=True, check=True).stdout.split()
    old_names = {p[len("resources/images/"):] for p in listed if p.endswith((".png", ".gif"))}
    new_names = {n for n in image_files() if n.endswith((".png", ".gif"))}
    bad = 0
    same = 0
    for name in sorted(old_names | new_names):
        if name not in new_names:
            print("gone:    " + name)
            bad += 1
            continue
        if name not in old_names:
            print("new:     " + name)
            continue
        with open(os.path.join(IMG_DIR, *name.split("/")), "rb") as f:
            new = f.read()
        old = at_revision(rev, name)
        if frames(old) != frames(new):
            print("DIFFERS: " + name)
            bad += 1
        else:
            same += 1
    print("%d pictures with the same pixels as at %s, %d differ or are gone" % (same, rev, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
