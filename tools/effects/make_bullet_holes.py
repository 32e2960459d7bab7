#!/usr/bin/env python3
"""Writes content/Textures/Effects/BulletHoles.png: a 4 x 2 sheet of bullet
marks (dark cracked holes with a scorched rim on a clear background), one
per 64 x 64 tile, each with its own crack pattern.

Run from the repository root: python3 tools/effects/make_bullet_holes.py
"""
import math
import random
import struct
import zlib

TILE = 64
COLS, ROWS = 4, 2


def png(path, width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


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
            if r < hole:  # the hole itself: near black
                a, shade = 1.0, 0.04
            elif r < hole * 2.2:  # scorched rim fading out
                t = (r - hole) / (hole * 1.2)
                a, shade = 0.9 * (1 - t) ** 1.5, 0.12 + 0.1 * t
            for ca, length in cracks:  # thin cracks running out of the rim
                d = abs((ang - ca + math.pi) % (2 * math.pi) - math.pi)
                width = 0.05 * (1 - r / length) if r < length else 0
                if width > 0 and d * r < width * 0.6:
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
    png("content/Textures/Effects/BulletHoles.png", width, height, rgba)


if __name__ == "__main__":
    main()
