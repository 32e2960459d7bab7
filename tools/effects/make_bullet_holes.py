#!/usr/bin/env python3
"""Writes content/Textures/Effects/BulletHoles.png: a 4 x 2 sheet of bullet
marks (a dark hole ringed by bright torn bare metal, then a scorched halo and
cracks, on a clear background), one per 64 x 64 tile, each with its own crack
pattern. The dark hole reads on light paint and the bright ring on dark paint.

Run from anywhere: python3 tools/effects/make_bullet_holes.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import contentkit  # noqa: E402

TILE = 64
COLS, ROWS = 4, 2


def tile(rng):
    """One mark as a TILE x TILE list of (r, g, b, a)."""
    cracks = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.55, 0.95)) for _ in range(rng.randint(4, 7))]
    hole = rng.uniform(0.14, 0.2)
    out = []
    for y in range(TILE):
        for x in range(TILE):
            u = (x + 0.5) / TILE * 2 - 1
            v = (y + 0.5) / TILE * 2 - 1
            r = math.hypot(u, v)
            ang = math.atan2(v, u)
            a = 0.0
            shade = 0.0
            ring = hole * (1.45 + 0.12 * math.sin(ang * 5 + hole * 40))  # torn, uneven edge
            if r < hole:  # the hole itself: near black
                a, shade = 1.0, 0.04
            elif r < ring:  # bare metal torn back around the hole
                t = (r - hole) / (ring - hole)
                a, shade = 1.0, 0.95 - 0.25 * t
            elif r < ring + hole * 1.2:  # scorched halo fading out
                t = (r - ring) / (hole * 1.2)
                a, shade = 0.85 * (1 - t) ** 1.5, 0.12 + 0.1 * t
            for ca, length in cracks:  # thin cracks running out of the rim
                d = abs((ang - ca + math.pi) % (2 * math.pi) - math.pi)
                width = 0.05 * (1 - r / length) if r < length else 0
                if width > 0 and d * r < width * 0.6 and r >= ring:
                    a = max(a, 0.8 * (1 - r / length))
                    shade = 0.1
            c = int(255 * shade)
            out.append((c, c, c, int(255 * max(0.0, min(1.0, a)))))
    return out


def main():
    rng = random.Random(5)
    width, height = TILE * COLS, TILE * ROWS
    rgba = bytearray(width * height * 4)
    for row in range(ROWS):
        for col in range(COLS):
            pixels = tile(rng)
            for y in range(TILE):
                for x in range(TILE):
                    i = ((row * TILE + y) * width + col * TILE + x) * 4
                    rgba[i:i + 4] = bytes(pixels[y * TILE + x])
    contentkit.write_png("Textures/Effects/BulletHoles.png", width, height, rgba)


if __name__ == "__main__":
    main()
