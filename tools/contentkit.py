"""Helpers the content generators share (tools/*/make_*.py).

Every generator writes under the content folder through this module, so
that one setting redirects them all: with RG_CONTENT_OUT set, files go
under that folder instead of the repository's content/ (the check that
re-runs every generator and compares its output with the committed files
uses it).
"""
import json
import os
import struct
import zlib

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

CUBE = "Primitives/Cube"
CYLINDER = "Primitives/Cylinder"
SPHERE = "Primitives/Sphere"
QUAD = "Primitives/Quad"


def content_root():
    return os.environ.get("RG_CONTENT_OUT") or os.path.join(REPO, "content")


def content_path(rel):
    """The absolute path of `rel` under the content folder; its folder is created."""
    path = os.path.join(content_root(), rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def write_json(rel, data, compact=False, indent=1, ensure_ascii=True):
    """Indented (one space a level unless told), or compact on one line (large meshes)."""
    with open(content_path(rel), "w") as f:
        if compact:
            json.dump(data, f, separators=(", ", ": "), ensure_ascii=ensure_ascii)
        else:
            json.dump(data, f, indent=indent, ensure_ascii=ensure_ascii)
        f.write("\n")


def write_png(rel, width, height, pixels, alpha=True):
    """pixels: width * height RGBA (or RGB with alpha=False) bytes, rows top first."""
    channels = 4 if alpha else 3
    stride = width * channels
    raw = b"".join(b"\x00" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(content_path(rel), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def mesh_renderer(mesh, material):
    """The two components that show a mesh with one material."""
    return [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "materials": [material]}]


def shape(name, mesh, material, transform):
    """An object showing `mesh`, placed by `transform` (a transform node)."""
    return {"name": name, "transform": transform, "components": mesh_renderer(mesh, material)}


def health_bar_parts():
    """The dark back and the green fill (the enemy's bloodImage) of an
    enemy's world-space health bar."""
    return [
        {"name": "Back", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [8, 8]},
            {"type": "Image", "color": [0.08, 0.08, 0.08, 0.85], "raycastTarget": False}]},
        {"name": "Fill", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0.176, 0.933, 0.137], "imageType": "Filled",
             "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 1, "raycastTarget": False}]},
    ]
