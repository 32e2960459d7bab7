#!/usr/bin/env python3
"""Cuts the bold Chinese font down to the characters the game shows.

The bold Noto Sans CJK (Simplified Chinese face) matches the weight of the
bold Latin font, but the whole face is about 20 MB; the game uses a few
hundred characters. This keeps only the characters found in the content
files and the game's sources (plus ASCII and the usual CJK punctuation) and
writes a small OpenType font.

Run by the build (tools/fonts/CMakeLists.txt):
  cut_cjk_font.py --font FILE.ttc --out FILE.otf --scan DIR [DIR ...]
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SCANNED = (".json", ".cpp", ".h", ".py")
# Always kept: ASCII, CJK punctuation and full-width forms the texts may use.
BASE = set(range(0x20, 0x7F)) | set(range(0x3000, 0x3040)) | set(range(0xFF00, 0xFF70))


def characters(dirs):
    chars = set(BASE)
    for top in dirs:
        for root, _, files in os.walk(top):
            for name in files:
                if not name.endswith(SCANNED):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(ord(c) for c in f.read() if ord(c) >= 0x2E80)
    return chars


def simplified_face(path):
    """The Simplified Chinese face of the collection."""
    for font in TTCollection(path).fonts:
        names = {n.toUnicode() for n in font["name"].names if n.nameID in (1, 4)}
        if any(" SC" in n for n in names):
            return font
    sys.exit(f"cut_cjk_font: no Simplified Chinese face in {path}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--font", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--scan", nargs="+", required=True)
    args = ap.parse_args()
    font = simplified_face(args.font)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters(args.scan))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    font.save(args.out)


if __name__ == "__main__":
    main()
