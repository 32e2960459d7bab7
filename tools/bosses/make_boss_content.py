#!/usr/bin/env python3
"""Builds the aircraft, boss and missile content of the battle.

Writes, under content/:
  Meshes/Boss/*.mesh.json      low-poly flat-shaded models with vertex colours
  Textures/Boss/Tread.png      the tank's tread bands (scrolled by UVMove)
  Materials/Boss/*.mat.json
  Enemy/AirPlane/*.prefab.json two aircraft
  Enemy/Boss/*.prefab.json     the flying boss and the tank
  Enemy/Missle/*.prefab.json   the straight missile and the tank shell

Every enemy flies or drives toward -z, so the models' noses and the tank's
barrel point to -z. Missiles point their nose along local -z as well (they
turn their back axis along the flight path).

Run from anywhere: python3 tools/bosses/make_boss_content.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import contentkit  # noqa: E402


# --------------------------------------------------------------------------
# Meshes


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    l = math.sqrt(dot(a, a))
    return [a[0] / l, a[1] / l, a[2] / l] if l > 1e-9 else [0.0, 1.0, 0.0]


def centroid(points):
    n = float(len(points))
    return [sum(p[i] for p in points) / n for i in range(3)]


class MeshBuilder:
    """Flat-shaded polygons: each face gets its own vertices and normal."""

    def __init__(self, name, uv_scale=None):
        self.name = name
        self.v, self.n, self.c, self.t, self.uv = [], [], [], [], []
        self.uv_scale = uv_scale  # (per unit y, per unit z): planar uv for treads

    def face(self, pts, color, inside):
        # Winding: clockwise seen from the front, outward normal cross(b - a, c - a).
        nrm = norm(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
        if dot(nrm, sub(centroid(pts), inside)) < 0:
            pts = list(reversed(pts))
            nrm = [-x for x in nrm]
        base = len(self.v)
        for p in pts:
            self.v.append([round(x, 4) for x in p])
            self.n.append([round(x, 4) for x in nrm])
            self.c.append(color)
            if self.uv_scale:
                self.uv.append([round(p[1] * self.uv_scale[0] + p[0] * 0.5, 4),
                                round(p[2] * self.uv_scale[1], 4)])
        for i in range(1, len(pts) - 1):
            self.t += [base, base + i, base + i + 1]

    def solid(self, end_a, end_b, color, caps=(True, True)):
        """A convex solid between two polygons with matching corner order."""
        inside = centroid(end_a + end_b)
        k = len(end_a)
        if caps[0]:
            self.face(end_a, color, inside)
        if caps[1]:
            self.face(end_b, color, inside)
        for i in range(k):
            j = (i + 1) % k
            self.face([end_a[i], end_a[j], end_b[j], end_b[i]], color, inside)
        return self

    def box(self, center, size, color):
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        a = [[cx - hx, cy - hy, cz - hz], [cx + hx, cy - hy, cz - hz],
             [cx + hx, cy + hy, cz - hz], [cx - hx, cy + hy, cz - hz]]
        b = [[p[0], p[1], p[2] + 2 * hz] for p in a]
        return self.solid(a, b, color)

    def frustum_z(self, z0, rect0, z1, rect1, color):
        """rect = (xmin, xmax, ymin, ymax) at each end."""
        def quad(z, r):
            return [[r[0], r[2], z], [r[1], r[2], z], [r[1], r[3], z], [r[0], r[3], z]]
        return self.solid(quad(z0, rect0), quad(z1, rect1), color)

    def plate(self, outline_xz, y, thickness, color, tip_drop=0.0):
        """A flat plate (wing, fin) from four corners in the xz plane."""
        low = [[p[0], y - thickness / 2, p[1]] for p in outline_xz]
        high = [[p[0], y + thickness / 2, p[1]] for p in outline_xz]
        return self.solid(low, high, color)

    def fin(self, outline_yz, x, thickness, color):
        """A vertical plate from four corners in the yz plane."""
        a = [[x - thickness / 2, p[0], p[1]] for p in outline_yz]
        b = [[x + thickness / 2, p[0], p[1]] for p in outline_yz]
        return self.solid(a, b, color)

    def prism_z(self, center_xy, z0, r0, z1, r1, color, sides=8, cap_tip=True):
        """A round body along z; a radius of 0 makes a point (a cone)."""
        def ring(z, r):
            return [[center_xy[0] + r * math.cos(2 * math.pi * (i + 0.5) / sides),
                     center_xy[1] + r * math.sin(2 * math.pi * (i + 0.5) / sides), z]
                    for i in range(sides)]
        if r1 <= 0:
            inside = [center_xy[0], center_xy[1], (z0 * 3 + z1) / 4]
            a = ring(z0, r0)
            tip = [center_xy[0], center_xy[1], z1]
            self.face(a, color, inside)
            for i in range(sides):
                self.face([a[i], a[(i + 1) % sides], tip], color, inside)
            return self
        return self.solid(ring(z0, r0), ring(z1, r1), color)

    def prism_x(self, center_yz, x0, x1, r, color, sides=8):
        def ring(x):
            return [[x, center_yz[0] + r * math.cos(2 * math.pi * (i + 0.5) / sides),
                     center_yz[1] + r * math.sin(2 * math.pi * (i + 0.5) / sides)]
                    for i in range(sides)]
        return self.solid(ring(x0), ring(x1), color)

    def offset(self, d):
        for p in self.v:
            p[0] = round(p[0] - d[0], 4)
            p[1] = round(p[1] - d[1], 4)
            p[2] = round(p[2] - d[2], 4)
        return self

    def write(self, path):
        data = {"name": self.name, "vertices": self.v, "normals": self.n, "triangles": self.t,
                "colors": self.c}
        if self.uv_scale:
            data["uv"] = self.uv
        write_json(path, data, compact=True)


write_json = contentkit.write_json


def write_png(rel, width, height, rows):
    """rows: height lists of width RGB tuples."""
    contentkit.write_png(rel, width, height, bytes(c for row in rows for px in row for c in px), alpha=False)


# Colours (0..1).
STEEL = [0.56, 0.6, 0.66]
STEEL_DARK = [0.36, 0.39, 0.44]
RED = [0.82, 0.16, 0.12]
GLASS = [0.12, 0.22, 0.38]
EXHAUST = [0.14, 0.13, 0.13]
OLIVE = [0.38, 0.44, 0.26]
OLIVE_DARK = [0.27, 0.31, 0.19]
BLACK = [0.16, 0.16, 0.18]
CRIMSON = [0.7, 0.08, 0.07]
GLOW = [1.0, 0.6, 0.15]
SAND = [0.6, 0.54, 0.34]
SAND_DARK = [0.47, 0.43, 0.27]
GUNMETAL = [0.22, 0.22, 0.21]
# The gunship's hull: a light blue-grey, so that its faces seen from the road
# (nose on, barely sunlit) show their shading against a night sky and still
# stand dark against a bright one; wings, engines and tail plates a shade
# darker for shape.
HULL = [0.8, 0.84, 0.9]
HULL_DARK = [0.6, 0.64, 0.7]
WHITE = [0.92, 0.92, 0.9]
BRASS = [0.78, 0.6, 0.26]


def fighter_mesh():
    m = MeshBuilder("Fighter")
    # Fuselage: a pointed nose at -z, a slim body, the jet pipe at +z.
    m.prism_z([0, 0], -1.1, 0.34, -2.3, 0, STEEL, sides=8)
    m.prism_z([0, 0], 1.6, 0.34, -1.1, 0.34, STEEL, sides=8)
    m.prism_z([0, 0], 1.6, 0.28, 2.0, 0.22, EXHAUST, sides=8)
    # Canopy.
    m.frustum_z(-1.3, (-0.12, 0.12, 0.2, 0.26), 0.1, (-0.2, 0.2, 0.2, 0.5), GLASS)
    # Swept wings with red tips.
    m.plate([[0.3, -0.5], [1.7, 0.7], [1.7, 1.15], [0.3, 1.1]], -0.05, 0.08, STEEL_DARK)
    m.plate([[-0.3, -0.5], [-1.7, 0.7], [-1.7, 1.15], [-0.3, 1.1]], -0.05, 0.08, STEEL_DARK)
    m.plate([[1.7, 0.7], [1.95, 0.95], [1.95, 1.2], [1.7, 1.15]], -0.05, 0.09, RED)
    m.plate([[-1.7, 0.7], [-1.95, 0.95], [-1.95, 1.2], [-1.7, 1.15]], -0.05, 0.09, RED)
    # Tail fin and stabilisers.
    m.fin([[0.25, 1.0], [1.05, 1.55], [1.05, 1.95], [0.25, 1.9]], 0, 0.07, STEEL_DARK)
    m.fin([[0.85, 1.5], [1.1, 1.62], [1.1, 1.96], [0.85, 1.93]], 0, 0.08, RED)
    m.plate([[0.2, 1.25], [0.9, 1.65], [0.9, 1.95], [0.2, 1.9]], 0.05, 0.06, STEEL_DARK)
    m.plate([[-0.2, 1.25], [-0.9, 1.65], [-0.9, 1.95], [-0.2, 1.9]], 0.05, 0.06, STEEL_DARK)
    return m


def bomber_mesh():
    m = MeshBuilder("Bomber")
    # A wide, boxy body with a glazed nose.
    m.frustum_z(-2.0, (-0.3, 0.3, -0.3, 0.2), -1.3, (-0.5, 0.5, -0.45, 0.4), GLASS)
    m.frustum_z(-1.3, (-0.5, 0.5, -0.45, 0.4), 1.4, (-0.45, 0.45, -0.3, 0.45), OLIVE)
    m.frustum_z(1.4, (-0.45, 0.45, -0.3, 0.45), 2.5, (-0.18, 0.18, 0.0, 0.35), OLIVE)
    # Straight wings.
    m.plate([[0.45, -0.5], [2.9, -0.15], [2.9, 0.45], [0.45, 0.55]], 0.1, 0.12, OLIVE_DARK)
    m.plate([[-0.45, -0.5], [-2.9, -0.15], [-2.9, 0.45], [-0.45, 0.55]], 0.1, 0.12, OLIVE_DARK)
    # Engines under the wings, propeller hubs at the front.
    for x in (-1.6, 1.6):
        m.prism_z([x, -0.12], -1.0, 0.26, 0.7, 0.2, GUNMETAL, sides=8)
        m.prism_z([x, -0.12], -1.0, 0.12, -1.25, 0, RED, sides=6)
    # Twin tail fins and the tailplane.
    m.plate([[0.15, 1.9], [1.35, 2.0], [1.35, 2.45], [0.15, 2.5]], 0.3, 0.07, OLIVE_DARK)
    m.plate([[-0.15, 1.9], [-1.35, 2.0], [-1.35, 2.45], [-0.15, 2.5]], 0.3, 0.07, OLIVE_DARK)
    for x in (-1.3, 1.3):
        m.fin([[0.15, 1.95], [0.95, 2.1], [0.95, 2.45], [0.15, 2.48]], x, 0.07, OLIVE)
    return m


# The flying boss, in parts: the intact model merges them, the wreck keeps
# them apart. Each part: name, builder, centre (the piece object's place),
# break-apart mark (relative to the centre: the side it flies to).
def gunship_parts():
    parts = []

    nose = MeshBuilder("GunshipNose")
    nose.frustum_z(-3.9, (-0.35, 0.35, -0.35, 0.2), -2.4, (-0.85, 0.85, -0.7, 0.6), HULL)
    nose.frustum_z(-3.5, (-0.22, 0.22, 0.15, 0.3), -2.5, (-0.6, 0.6, 0.5, 0.75), GLASS)
    nose.prism_z([0, -0.65], -3.2, 0.14, -3.9, 0.08, GUNMETAL, sides=6)
    parts.append(("Nose", nose, [0, 0, -3.1], [0, 0.3, -1.0]))

    body = MeshBuilder("GunshipBody")
    body.frustum_z(-2.4, (-0.85, 0.85, -0.7, 0.6), 1.2, (-0.8, 0.8, -0.6, 0.65), HULL)
    body.frustum_z(-1.6, (-0.86, 0.86, 0.1, 0.3), 0.8, (-0.86, 0.86, 0.1, 0.3), CRIMSON)
    parts.append(("Body", body, [0, 0, -0.6], [0.0, 0.6, 0.05]))

    tail = MeshBuilder("GunshipTail")
    tail.frustum_z(1.2, (-0.8, 0.8, -0.6, 0.65), 3.2, (-0.3, 0.3, -0.1, 0.4), HULL)
    tail.fin([[0.4, 1.9], [1.9, 2.7], [1.9, 3.3], [0.4, 3.2]], 0, 0.12, CRIMSON)
    tail.plate([[0.25, 2.4], [1.6, 2.8], [1.6, 3.25], [0.25, 3.2]], 0.25, 0.09, HULL_DARK)
    tail.plate([[-0.25, 2.4], [-1.6, 2.8], [-1.6, 3.25], [-0.25, 3.2]], 0.25, 0.09, HULL_DARK)
    parts.append(("Tail", tail, [0, 0.2, 2.3], [0, 0.4, 1.0]))

    for side, sx in (("Right", 1), ("Left", -1)):
        wing = MeshBuilder("GunshipWing" + side)
        wing.plate([[sx * 0.85, -1.3], [sx * 4.4, 0.1], [sx * 4.4, 0.8], [sx * 0.85, 0.9]], 0.0, 0.16, HULL_DARK)
        wing.plate([[sx * 3.6, -0.2], [sx * 4.45, 0.12], [sx * 4.45, 0.8], [sx * 3.6, 0.82]], 0.0, 0.18, CRIMSON)
        for ex in (1.9, 3.1):
            wing.prism_z([sx * ex, -0.3], -1.5, 0.32, 0.9, 0.26, HULL_DARK, sides=8)
            wing.prism_z([sx * ex, -0.3], 0.9, 0.2, 1.1, 0.2, GLOW, sides=8)
        parts.append(("Wing" + side, wing, [sx * 2.6, -0.1, -0.1], [sx * 1.5, 0.2, 0.0]))
    return parts


def tank_parts():
    parts = []
    hull = MeshBuilder("TankHull")
    hull.frustum_z(-2.75, (-1.25, 1.25, 0.45, 0.95), -2.2, (-1.3, 1.3, 0.35, 1.25), SAND)
    hull.frustum_z(-2.2, (-1.3, 1.3, 0.35, 1.25), 2.5, (-1.3, 1.3, 0.35, 1.25), SAND)
    hull.frustum_z(2.5, (-1.3, 1.3, 0.35, 1.25), 2.8, (-1.2, 1.2, 0.45, 1.15), SAND_DARK)
    # Side skirts over the treads.
    hull.box([1.5, 1.05, -0.05], [0.55, 0.12, 5.3], SAND_DARK)
    hull.box([-1.5, 1.05, -0.05], [0.55, 0.12, 5.3], SAND_DARK)
    parts.append(("Hull", hull, [0, 0.8, 0], None))

    turret = MeshBuilder("TankTurret")
    turret.frustum_z(-1.3, (-0.75, 0.75, 1.25, 1.85), -0.6, (-1.0, 1.0, 1.25, 2.05), SAND_DARK)
    turret.frustum_z(-0.6, (-1.0, 1.0, 1.25, 2.05), 1.3, (-0.95, 0.95, 1.25, 2.0), SAND_DARK)
    turret.box([0.45, 2.15, 0.5], [0.5, 0.22, 0.6], SAND)  # commander's hatch
    turret.prism_z([0, 1.62], -1.3, 0.26, -1.7, 0.22, GUNMETAL, sides=8)  # mantlet
    turret.prism_z([0, 1.62], -1.7, 0.13, -4.1, 0.11, GUNMETAL, sides=8)  # barrel
    turret.prism_z([0, 1.62], -3.75, 0.17, -4.15, 0.17, BLACK, sides=8)   # muzzle brake
    parts.append(("Turret", turret, [0, 1.7, -0.6], [0.0, 0.8, -0.2]))

    for side, sx in (("Right", 1), ("Left", -1)):
        tread = MeshBuilder("TankTread" + side, uv_scale=(1.0, 1.6))
        tread.frustum_z(-2.9, (sx * 1.25 - 0.27, sx * 1.25 + 0.27, 0.25, 0.7), -2.5,
                        (sx * 1.25 - 0.27, sx * 1.25 + 0.27, 0.0, 0.98), [0.85, 0.85, 0.85])
        tread.frustum_z(-2.5, (sx * 1.25 - 0.27, sx * 1.25 + 0.27, 0.0, 0.98), 2.5,
                        (sx * 1.25 - 0.27, sx * 1.25 + 0.27, 0.0, 0.98), [0.85, 0.85, 0.85])
        tread.frustum_z(2.5, (sx * 1.25 - 0.27, sx * 1.25 + 0.27, 0.0, 0.98), 2.9,
                        (sx * 1.25 - 0.27, sx * 1.25 + 0.27, 0.25, 0.7), [0.85, 0.85, 0.85])
        parts.append(("Tread" + side, tread, [sx * 1.25, 0.5, 0], [sx * 1.0, 0.1, 0.0]))
    return parts


def missile_mesh():
    m = MeshBuilder("Missile")
    m.prism_z([0, 0], -0.35, 0.09, -0.6, 0, RED, sides=8)
    m.prism_z([0, 0], 0.4, 0.09, -0.35, 0.09, WHITE, sides=8)
    m.prism_z([0, 0], 0.4, 0.07, 0.48, 0.07, EXHAUST, sides=8)
    m.fin([[-0.22, 0.15], [0.22, 0.15], [0.22, 0.45], [-0.22, 0.45]], 0, 0.02, STEEL_DARK)
    m.plate([[-0.22, 0.15], [0.22, 0.15], [0.22, 0.45], [-0.22, 0.45]], 0, 0.02, STEEL_DARK)
    return m


def shell_mesh():
    m = MeshBuilder("Shell")
    m.prism_z([0, 0], -0.12, 0.11, -0.38, 0, GUNMETAL, sides=8)
    m.prism_z([0, 0], 0.3, 0.11, -0.12, 0.11, BRASS, sides=8)
    return m


def merged(name, parts):
    m = MeshBuilder(name)
    for _, b, _, _ in parts:
        base = len(m.v)
        m.v += [list(p) for p in b.v]
        m.n += b.n
        m.c += b.c
        m.t += [i + base for i in b.t]
    return m


# --------------------------------------------------------------------------
# Template pieces


def mesh_object(name, mesh, material="Materials/Enemy/Body", position=None, active=True,
                layer="EnemyCar", extra=None, children=None):
    node = {"name": name, "layer": layer, "components": contentkit.mesh_renderer(mesh, material)}
    if position is not None:
        node["transform"] = {"position": position}
    if not active:
        node["active"] = False
    if extra:
        node["components"] += extra
    if children:
        node["children"] = children
    return node


# Aircraft and bosses do not react to touching other enemies (cars do, and
# still meet these relays), so their relays never meet each other nor any
# enemy's body.
def relay(center, size, group):
    return {"name": "Collision", "tag": "Enemy", "layer": "EnemyCar",
            "components": [{"type": "EnemyCarCollision"},
                           {"type": "BoxCollider", "isTrigger": True, "center": center, "size": size,
                            "contactGroup": group,
                            "ignoresContactGroups": ["EnemyBody", "AircraftRelay", "BossRelay"]}]}


def health_bar(y, width, with_text=False, text_name="Percent"):
    bar = {
        "name": "HealthBar", "layer": "EnemyCar",
        "transform": {"position": [0, y, 0], "scale": [0.01, 0.01, 0.01]},
        # Without a parent rectangle the layout places the bar at its
        # anchored position: it carries the bar's height too.
        "components": [{"type": "RectTransform", "sizeDelta": [width, 22 if with_text else 18],
                        "anchoredPosition": [0, y]},
                       {"type": "Canvas", "renderMode": "WorldSpace"},
                       # Turns its face to the camera, also to the last bullet's close-up.
                       {"type": "LookAtCamera"}],
        "children": contentkit.health_bar_parts(),
    }
    if with_text:
        bar["children"].append({"name": text_name, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
             "anchoredPosition": [0, 30], "sizeDelta": [240, 44]},
            {"type": "Text", "text": "100%", "fontSize": 36, "alignment": "MiddleCenter",
             "horizontalOverflow": "Overflow", "color": [0.176, 0.933, 0.137], "raycastTarget": False}]})
    return bar


def burst(name, position, lifetime, speed, size, colors, count, blend, gravity=0.0, shape=None,
          rotation=None, duration=1.0, drag=0.0, space="World", children=None, angular=None):
    ps = {"type": "ParticleSystem", "duration": duration, "looping": False, "playOnAwake": False,
          "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": colors,
          "gravityModifier": gravity, "drag": drag,
          "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": count[0], "maxCount": count[1]}]},
          "shape": shape or {"type": "Sphere", "radius": 0.5},
          "sizeOverLifetime": {"enabled": True}, "colorOverLifetime": {"enabled": True},
          "blendMode": blend, "simulationSpace": space}
    if rotation is not None:
        ps["startRotation"] = rotation
    if angular is not None:
        ps["angularVelocity"] = angular
    node = {"name": name, "components": [ps]}
    tr = {}
    if position is not None:
        tr["position"] = position
    if tr:
        node["transform"] = tr
    if children:
        node["children"] = children
    return node


def explosion(name, position, scale):
    """Fireball, smoke and sparks; `scale` 1 is a car-sized blast."""
    s = scale
    return burst(name, position, [0.4 * s ** 0.3, 0.9 * s ** 0.3], [4.0 * s, 9.0 * s], [0.6 * s, 1.3 * s],
                 [[1.0, 0.85, 0.3], [1.0, 0.35, 0.08]], [int(40 * s), int(55 * s)], "Additive",
                 gravity=0.5, shape={"type": "Sphere", "radius": 0.5 * s},
                 children=[
                     burst("Smoke", None, [0.9, 1.4], [1.0, 2.5 * s], [1.8 * s, 3.2 * s],
                           [[0.2, 0.2, 0.22, 0.9], [0.42, 0.42, 0.45, 0.8]], [int(12 * s), int(16 * s)],
                           "Alpha", shape={"type": "Sphere", "radius": 0.6 * s}, rotation=[0, 360],
                           angular=[-40, 40], drag=0.5),
                     burst("Sparks", None, [0.3, 0.7], [8.0 * s, 14.0 * s], [0.12, 0.22],
                           [[1.0, 0.95, 0.6], [1.0, 0.7, 0.2]], [int(20 * s), int(30 * s)], "Additive",
                           gravity=1.2, shape={"type": "Sphere", "radius": 0.3 * s}),
                 ])


def exhaust(name, position, size=0.35, rate=40, color=None):
    color = color or [[1.0, 0.75, 0.3, 0.9], [1.0, 0.45, 0.1, 0.8]]
    return {"name": name, "transform": {"position": position},
            "components": [{"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
                            "startLifetime": [0.15, 0.3], "startSpeed": [0.5, 1.2],
                            "startSize": [size * 0.7, size], "startColor": color,
                            "emission": {"rateOverTime": rate},
                            "shape": {"type": "Sphere", "radius": 0.08},
                            "sizeOverLifetime": {"enabled": True}, "colorOverLifetime": {"enabled": True},
                            "blendMode": "Additive", "simulationSpace": "World"}]}


BAR_RED = [255, 52, 53, 255]
BAR_GREEN = [45, 238, 35, 255]


def aircraft(name, template_id, lv_from, proportion, life_scale, mesh, relay_size, body_size,
             bar_y, bar_w, shoot, min_y, close, delta, missile, exhausts):
    return {
        "name": name, "layer": "EnemyCar",
        "components": [
            {"type": "EnemyAirPlay", "ID": template_id, "lifeScale": life_scale, "proportion": proportion,
             "LvFrom": lv_from, "speedX": 2.0, "colseSpeed": close, "initDeltaSpeed": delta,
             "shootTimeMin": shoot[0], "shootTimeMax": shoot[1], "missleID": missile, "minPosY": min_y,
             "collisionScript": name + "/Collision", "bloodImage": name + "/HealthBar/Fill",
             "meshRenderer": name + "/Body", "bloodRed": BAR_RED, "bloodGreen": BAR_GREEN},
            {"type": "Rigidbody", "mass": 3, "useGravity": False, "isKinematic": True, "constraints": 112},
            {"type": "BoxCollider", "center": [0, 0, 0], "size": body_size, "contactGroup": "EnemyBody"},
        ],
        "children": [mesh_object("Body", mesh), relay([0, 0, 0], relay_size, "AircraftRelay"),
                     health_bar(bar_y, bar_w), explosion("Boom", [0, 0, 0], 1.2)] + exhausts,
    }


def boss_airplane():
    name = "Gunship"
    parts = gunship_parts()
    for pname, b, centre, _ in parts:
        b.offset(centre)
        b.write("Meshes/Boss/%s.mesh.json" % b.name)
    # The intact model: the parts merged back in place.
    whole = MeshBuilder("Gunship")
    for pname, b, centre, _ in parts:
        base = len(whole.v)
        whole.v += [[p[0] + centre[0], p[1] + centre[1], p[2] + centre[2]] for p in b.v]
        whole.n += b.n
        whole.c += b.c
        whole.t += [i + base for i in b.t]
    whole.write("Meshes/Boss/Gunship.mesh.json")

    wreck = []
    for pname, b, centre, mark in parts:
        kids = [{"name": "BoomPoint", "transform": {"position": mark},
                 "components": [{"type": "BossBoomPoint"}]}] if mark else None
        wreck.append(mesh_object(pname, "Meshes/Boss/" + b.name, position=centre, active=False,
                                 layer="EnemyCarDie", children=kids))
    exhausts = [exhaust("Exhaust%d" % i, [x, -0.3, 1.15], size=0.5, rate=50)
                for i, x in enumerate((-3.1, -1.9, 1.9, 3.1))]
    return {
        "name": name, "layer": "EnemyCar",
        "components": [
            {"type": "EnemyBoss", "ID": 401, "bOSSTYPE": "AIRPLANE", "proportion": 1, "LvFrom": 3,
             "speedX": 2.0, "colseSpeed": 0.0, "initDeltaSpeed": 15.0, "missleID": 301,
             "moveDeltaTimeMin": 2.0, "moveDeltaTimeMax": 3.0, "minPosY": 3.0,
             "collisionScript": name + "/Collision", "bloodImage": name + "/HealthBar/Fill",
             "bloodText": name + "/HealthBar/Percent", "meshRenderer": name + "/Model",
             "bloodRed": BAR_RED, "bloodGreen": BAR_GREEN,
             "boomObjects": [name + "/Wreck/" + p[0] for p in parts],
             "boomHideObjects": [name + "/Model", name + "/Exhausts"]},
            {"type": "Rigidbody", "mass": 30, "useGravity": False, "isKinematic": True},
        ],
        "children": [
            mesh_object("Model", "Meshes/Boss/Gunship"),
            {"name": "Wreck", "children": wreck},
            {"name": "Exhausts", "children": exhausts},
            relay([0, 0, -0.3], [9.2, 1.8, 7.8], "BossRelay"),
            health_bar(1.9, 320, with_text=True),
            explosion("Boom", [0, 0, 0], 2.2),
            explosion("BoomLeft", [-2.6, 0, 0], 1.4),
            explosion("BoomRight", [2.6, 0, 0], 1.4),
        ],
    }


def boss_tank():
    name = "Tank"
    parts = tank_parts()
    for pname, b, centre, _ in parts:
        b.offset(centre)
        b.write("Meshes/Boss/%s.mesh.json" % b.name)

    def material(pname):
        return "Materials/Boss/Tread" if pname.startswith("Tread") else "Materials/Enemy/Body"

    model = []
    for pname, b, centre, _ in parts:
        extra = [{"type": "UVMove", "SpeedX": 0.0, "SpeedY": 1.6}] if pname.startswith("Tread") else None
        kids = None
        if pname == "Turret":
            # The muzzle sits at the barrel's end; the flash fires along -z.
            kids = [{"name": "Muzzle", "transform": {"position": [0, -0.08, -3.6]}},
                    {"name": "MuzzleFlash", "transform": {"position": [0, -0.08, -3.65], "rotation": [0, 180, 0]},
                     "components": [{"type": "ParticleEffect"}],
                     "children": [
                         {"name": "Flash", "components": [{
                             "type": "ParticleSystem", "duration": 0.3, "looping": False, "playOnAwake": False,
                             "startLifetime": [0.08, 0.16], "startSpeed": [4, 9], "startSize": [0.5, 1.1],
                             "startColor": [[1, 0.95, 0.6], [1, 0.6, 0.15]],
                             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": 18, "maxCount": 24}]},
                             "shape": {"type": "Cone", "angle": 14, "radius": 0.1},
                             "sizeOverLifetime": {"enabled": True}, "colorOverLifetime": {"enabled": True},
                             "blendMode": "Additive", "simulationSpace": "Local"}]},
                         {"name": "Smoke", "components": [{
                             "type": "ParticleSystem", "duration": 0.5, "looping": False, "playOnAwake": False,
                             "startLifetime": [0.6, 1.0], "startSpeed": [1, 3], "startSize": [0.6, 1.2],
                             "startRotation": [0, 360],
                             "startColor": [[0.6, 0.58, 0.52, 0.7], [0.4, 0.38, 0.35, 0.6]],
                             "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": 8, "maxCount": 12}]},
                             "shape": {"type": "Cone", "angle": 25, "radius": 0.15}, "drag": 1.0,
                             "sizeOverLifetime": {"enabled": True}, "colorOverLifetime": {"enabled": True},
                             "blendMode": "Alpha", "simulationSpace": "World"}]},
                     ]}]
        model.append(mesh_object(pname, "Meshes/Boss/" + b.name, material=material(pname),
                                 position=centre, extra=extra, children=kids))
    wreck = []
    for pname, b, centre, mark in parts:
        kids = [{"name": "BoomPoint", "transform": {"position": mark},
                 "components": [{"type": "BossBoomPoint"}]}] if mark else None
        wreck.append(mesh_object(pname, "Meshes/Boss/" + b.name, material=material(pname), position=centre,
                                 active=False, layer="EnemyCarDie", children=kids))
    return {
        "name": name, "layer": "EnemyCar",
        "components": [
            {"type": "EnemyBoss", "ID": 402, "bOSSTYPE": "TANK", "proportion": 1, "LvFrom": 3,
             "speedX": 2.0, "colseSpeed": 0.0, "initDeltaSpeed": 12.0, "missleID": 302,
             "moveDeltaTimeMin": 2.0, "moveDeltaTimeMax": 3.0, "minPosY": 3.0,
             "collisionScript": name + "/Collision", "bloodImage": name + "/HealthBar/Fill",
             "bloodText": name + "/HealthBar/Percent", "meshRenderer": name + "/Model/Hull",
             "meshRendererTankTop": name + "/Model/Turret",
             "tankMissleTran": name + "/Model/Turret/Muzzle",
             "tankPaoDanEffect": name + "/Model/Turret/MuzzleFlash",
             "tanklvDai": [name + "/Model/TreadLeft", name + "/Model/TreadRight"],
             "bloodRed": BAR_RED, "bloodGreen": BAR_GREEN,
             "boomObjects": [name + "/Wreck/" + p[0] for p in parts],
             "boomHideObjects": [name + "/Model"]},
            {"type": "Rigidbody", "mass": 30, "useGravity": False, "isKinematic": True},
        ],
        "children": [
            {"name": "Model", "children": model},
            {"name": "Wreck", "children": wreck},
            relay([0, 1.1, -0.4], [3.2, 2.3, 6.4], "BossRelay"),
            health_bar(3.0, 300, with_text=True),
            explosion("Boom", [0, 1.2, 0], 2.0),
            explosion("BoomTurret", [0, 1.9, -0.8], 1.3),
        ],
    }


def missile_template(name, kind, template_id, mesh, trail):
    return {
        "name": name,
        "components": [
            {"type": kind, "ID": template_id, "modelTran": name + "/Model"},
            {"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0, "angularDrag": 0},
            # A missile goes off on the road alone: no enemy reacts to it,
            # nor it to them or to another missile.
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 0], "size": [0.35, 0.35, 0.9],
             "contactGroup": "Missile",
             "ignoresContactGroups": ["EnemyBody", "CarRelay", "AircraftRelay", "BossRelay", "Missile"]},
        ],
        "children": [
            mesh_object("Model", mesh, layer="Default", children=[trail]),
            explosion("Boom", [0, 0.3, 0], 1.0),
            {"name": "Flash", "transform": {"position": [0, 0.1, 0]}, "components": [{
                "type": "ParticleSystem", "duration": 0.3, "looping": False, "playOnAwake": False,
                "startLifetime": [0.12, 0.2], "startSpeed": [0, 0], "startSize": [3.0, 4.0],
                "startColor": [[1, 0.9, 0.55, 0.9], [1, 0.7, 0.3, 0.8]],
                "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": 2, "maxCount": 3}]},
                "shape": {"type": "Point"}, "sizeOverLifetime": {"enabled": True},
                "colorOverLifetime": {"enabled": True}, "blendMode": "Additive", "simulationSpace": "World"}]},
        ],
    }


def main():
    # Shared look of the boss treads: dark links on a lighter band.
    rows = []
    for y in range(16):
        c = (58, 56, 52) if y % 8 < 5 else (110, 106, 98)
        rows.append([c] * 8)
    write_png("Textures/Boss/Tread.png", 8, 16, rows)
    write_json("Materials/Boss/Tread.mat.json",
               {"shader": "lit", "color": [1, 1, 1], "mainTexture": "Textures/Boss/Tread"}, compact=True)

    fighter_mesh().write("Meshes/Boss/Fighter.mesh.json")
    bomber_mesh().write("Meshes/Boss/Bomber.mesh.json")
    missile_mesh().write("Meshes/Boss/Missile.mesh.json")
    shell_mesh().write("Meshes/Boss/Shell.mesh.json")

    # A holding aircraft keeps the lengthwise speed it took on arriving:
    # its closing speed ("close", 0) must not exceed the player's car, or it
    # creeps over the camera and out of reach and the level cannot end.
    write_json("Enemy/AirPlane/Fighter.prefab.json", aircraft(
        "Fighter", 201, 2, 2, 1.0, "Meshes/Boss/Fighter", [4.2, 1.2, 4.6], [3.9, 0.9, 4.3],
        1.1, 170, (3.0, 5.0), 2.4, 0.0, 14.0, 301,
        [exhaust("Exhaust", [0, 0, 2.05], size=0.4, rate=45)]))
    write_json("Enemy/AirPlane/Bomber.prefab.json", aircraft(
        "Bomber", 202, 5, 1, 1.7, "Meshes/Boss/Bomber", [6.1, 1.3, 4.8], [5.8, 1.0, 4.5],
        1.2, 220, (2.5, 4.0), 2.8, 0.0, 11.0, 301,
        [exhaust("ExhaustL", [-1.6, -0.12, 0.75], size=0.3, rate=30),
         exhaust("ExhaustR", [1.6, -0.12, 0.75], size=0.3, rate=30)]))
    write_json("Enemy/Boss/Gunship.prefab.json", boss_airplane())
    write_json("Enemy/Boss/Tank.prefab.json", boss_tank())

    trail = {"name": "Trail", "transform": {"position": [0, 0, 0.5]}, "components": [{
        "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
        "startLifetime": [0.35, 0.6], "startSpeed": [0.2, 0.6], "startSize": [0.25, 0.45],
        "startColor": [[0.95, 0.95, 0.95, 0.7], [0.7, 0.7, 0.72, 0.5]],
        "emission": {"rateOverTime": 60}, "shape": {"type": "Sphere", "radius": 0.05},
        "sizeOverLifetime": {"enabled": True}, "colorOverLifetime": {"enabled": True},
        "blendMode": "Alpha", "simulationSpace": "World"}]}
    glow = {"name": "Trail", "transform": {"position": [0, 0, 0.32]}, "components": [{
        "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
        "startLifetime": [0.1, 0.2], "startSpeed": [0, 0.2], "startSize": [0.25, 0.35],
        "startColor": [[1, 0.7, 0.25, 0.9], [1, 0.45, 0.1, 0.8]],
        "emission": {"rateOverTime": 80}, "shape": {"type": "Point"},
        "sizeOverLifetime": {"enabled": True}, "colorOverLifetime": {"enabled": True},
        "blendMode": "Additive", "simulationSpace": "World"}]}
    write_json("Enemy/Missle/Missile.prefab.json",
               missile_template("Missile", "MissleCon", 301, "Meshes/Boss/Missile", trail))
    write_json("Enemy/Missle/Shell.prefab.json",
               missile_template("Shell", "MissleTank", 302, "Meshes/Boss/Shell", glow))


if __name__ == "__main__":
    main()
