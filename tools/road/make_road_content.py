#!/usr/bin/env python3
"""Writes the road, player car and coin display content of the battle.

The four road looks (city by day, desert, snow, neon night) are built from
primitive meshes: every segment template has the road surface, lane marks,
verges and roadside props of its look, a "Ground" collider and the marker
that recycles the road. Run from anywhere; files go into the repository's
content/ folder:  python3 tools/road/make_road_content.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import contentkit  # noqa: E402

SEGMENT_LENGTH = 30.0   # groundLength
MOVE_WIDTH = 4.5        # groundWidth: lanes within +-4.5
ROAD_HALF = 6.5         # painted road half-width
VERGE_OUTER = 60.0
GROUND_LAYER = 9


write = contentkit.write_json


def r3(v):
    return [round(float(x), 4) for x in v]


# ---------------------------------------------------------------- materials
MATERIALS = {}


def mat(folder, name, color, shader="lit"):
    path = "Materials/%s/%s" % (folder, name)
    MATERIALS[path] = {"shader": shader, "color": r3(color)}
    return path


def sky(folder, top, horizon, ground, exponent):
    path = "Materials/%s/Sky" % folder
    MATERIALS[path] = {"shader": "sky", "colors": {"_SkyColor": r3(top), "_HorizonColor": r3(horizon),
                                                      "_GroundColor": r3(ground)},
                       "floats": {"_Exponent": exponent}}
    return path


# ------------------------------------------------------------------- meshes
def cone_mesh(segments=9):
    """A faceted cone, base at y = -0.5, apex at y = 0.5, radius 0.5."""
    verts, tris = [], []

    def tri(a, b, c, outward):
        ab = [b[i] - a[i] for i in range(3)]
        ac = [c[i] - a[i] for i in range(3)]
        n = [ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]]
        if sum(n[i] * outward[i] for i in range(3)) < 0:
            b, c = c, b
        base = len(verts)
        verts.extend([r3(a), r3(b), r3(c)])
        tris.extend([base, base + 1, base + 2])

    apex = (0, 0.5, 0)
    ring = [(0.5 * math.cos(2 * math.pi * i / segments), -0.5, 0.5 * math.sin(2 * math.pi * i / segments))
            for i in range(segments)]
    for i in range(segments):
        a, b = ring[i], ring[(i + 1) % segments]
        mid = ((a[0] + b[0]) / 2, 0.2, (a[2] + b[2]) / 2)
        tri(apex, a, b, mid)
        tri((0, -0.5, 0), b, a, (0, -1, 0))
    return {"name": "Cone", "vertices": verts, "triangles": tris}


CONE = "Meshes/Road/Cone"
CUBE = "Primitives/Cube"
CYL = "Primitives/Cylinder"
SPHERE = "Primitives/Sphere"
PLANE = "Primitives/Plane"


# ------------------------------------------------------------------ objects
def shape(name, mesh, material, pos, scale, rot=None):
    t = {"position": r3(pos), "scale": r3(scale)}
    if rot:
        t["rotation"] = r3(rot)
    return contentkit.shape(name, mesh, material, t)


def box(name, material, pos, size, rot=None):
    return shape(name, CUBE, material, pos, size, rot)


def group(name, children, pos=(0, 0, 0), rot=None):
    t = {"position": r3(pos)}
    if rot:
        t["rotation"] = r3(rot)
    return {"name": name, "transform": t, "children": children}


def road_base(m, centre_style, edge_style):
    """Surface, verges, kerbs, lane marks, the Ground collider and the marker."""
    L = SEGMENT_LENGTH
    kids = [
        {"name": "Ground", "tag": "Ground", "layer": GROUND_LAYER,
         "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [2 * VERGE_OUTER, 1, L]}]},
        shape("Surface", PLANE, m["road"], (0, 0, 0), (2 * ROAD_HALF / 10, 1, L / 10)),
        shape("VergeL", PLANE, m["verge"], (-(ROAD_HALF + VERGE_OUTER) / 2, -0.01, 0),
              ((VERGE_OUTER - ROAD_HALF) / 10, 1, L / 10)),
        shape("VergeR", PLANE, m["verge"], ((ROAD_HALF + VERGE_OUTER) / 2, -0.01, 0),
              ((VERGE_OUTER - ROAD_HALF) / 10, 1, L / 10)),
        box("KerbL", m["kerb"], (-ROAD_HALF - 0.25, 0.08, 0), (0.5, 0.16, L)),
        box("KerbR", m["kerb"], (ROAD_HALF + 0.25, 0.08, 0), (0.5, 0.16, L)),
    ]
    marks = []
    lane_x = 2.2
    for side in (-1, 1):
        if edge_style == "solid":
            marks.append(box("Edge", m["edge"], (side * (ROAD_HALF - 0.35), 0.01, 0), (0.16, 0.02, L)))
        for k in range(5):
            z = -L / 2 + 3 + 6 * k
            marks.append(box("Dash", m["mark"], (side * lane_x, 0.01, z), (0.16, 0.02, 3.0)))
    if centre_style == "double":
        for dx in (-0.14, 0.14):
            marks.append(box("Centre", m["centre"], (dx, 0.011, 0), (0.1, 0.02, L)))
    kids.append(group("LaneMarks", marks))
    # The marker sits near the segment's -z end: a car anywhere on a segment
    # still has its marker ahead, so the road grows before it runs out.
    kids.append({"name": "Marker", "transform": {"position": [0, 1.2, -L / 2 + 2.0]},
                 "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2 * ROAD_HALF + 6, 3, 0.6]},
                                {"type": "GroundTrigger"}]})
    return kids


def segment(look, index, name, m, props, centre="none", edge="solid"):
    root = {"name": name,
            "components": [{"type": "GroundInfo", "groundIndex": index,
                            "groundLength": SEGMENT_LENGTH, "groundWidth": MOVE_WIDTH}],
            # The segment reaches one length toward -z from its origin, so the
            # road that the manager lays (origins L .. 2*S*L) starts at z = 0.
            "children": [group("Layout", road_base(m, centre, edge) + [group("Props", props)],
                               (0, 0, -SEGMENT_LENGTH / 2))]}
    write("Ground/Scene%d/%s.prefab.json" % (look, name), root)


# ---------------------------------------------------------------- prop kits
def building(name, m, x, z, w, d, h, body, windows, trim):
    """A block with window bands on the side that faces the road."""
    side = -1 if x > 0 else 1  # road-facing face points toward x = 0
    kids = [box("Body", body, (0, h / 2, 0), (w, h, d)),
            box("Roof", trim, (0, h + 0.15, 0), (w + 0.3, 0.3, d + 0.3))]
    floor = 3.2
    y = 2.4
    while y + 1.2 < h:
        kids.append(box("Windows", windows, (side * (w / 2 + 0.03), y, 0), (0.06, 1.3, d * 0.82)))
        y += floor
    return group(name, kids, (x, 0, z))


def lamp(name, m, x, z, pole, light):
    side = -1 if x > 0 else 1
    return group(name, [
        shape("Pole", CYL, pole, (0, 2.6, 0), (0.2, 5.2, 0.2)),
        box("Arm", pole, (side * 0.8, 5.1, 0), (1.7, 0.14, 0.14)),
        box("Head", light, (side * 1.55, 4.95, 0), (0.6, 0.18, 0.35)),
    ], (x, 0, z))


def tree(name, x, z, trunk, crown, s=1.0):
    return group(name, [
        shape("Trunk", CYL, trunk, (0, 1.0 * s, 0), (0.3 * s, 2.0 * s, 0.3 * s)),
        shape("Crown", SPHERE, crown, (0, 2.8 * s, 0), (2.2 * s, 2.4 * s, 2.2 * s)),
    ], (x, 0, z))


def pine(name, x, z, trunk, needles, snow, s=1.0):
    kids = [shape("Trunk", CYL, trunk, (0, 0.6 * s, 0), (0.35 * s, 1.2 * s, 0.35 * s))]
    for k, (y, r, hh) in enumerate([(1.9, 2.6, 2.4), (3.3, 2.0, 2.2), (4.6, 1.3, 1.9)]):
        kids.append(shape("Tier%d" % k, CONE, needles, (0, y * s, 0), (r * s, hh * s, r * s)))
    if snow:
        kids.append(shape("Cap", CONE, snow, (0, 5.35 * s, 0), (0.7 * s, 0.7 * s, 0.7 * s)))
    return group(name, kids, (x, 0, z))


def cactus(name, x, z, green, s=1.0, flip=False):
    a = -1 if flip else 1
    return group(name, [
        shape("Trunk", CYL, green, (0, 1.6 * s, 0), (0.55 * s, 3.2 * s, 0.55 * s)),
        shape("Top", SPHERE, green, (0, 3.2 * s, 0), (0.55 * s, 0.55 * s, 0.55 * s)),
        shape("ArmOut", CYL, green, (a * 0.55 * s, 1.5 * s, 0), (0.35 * s, 0.7 * s, 0.35 * s), (0, 0, 90)),
        shape("ArmUp", CYL, green, (a * 0.85 * s, 2.1 * s, 0), (0.35 * s, 1.2 * s, 0.35 * s)),
        shape("ArmTip", SPHERE, green, (a * 0.85 * s, 2.7 * s, 0), (0.35 * s, 0.35 * s, 0.35 * s)),
        shape("Arm2Out", CYL, green, (-a * 0.45 * s, 2.2 * s, 0), (0.3 * s, 0.5 * s, 0.3 * s), (0, 0, 90)),
        shape("Arm2Up", CYL, green, (-a * 0.65 * s, 2.55 * s, 0), (0.3 * s, 0.8 * s, 0.3 * s)),
    ], (x, 0, z))


def rock(name, x, z, material, s, yaw):
    return group(name, [
        box("Big", material, (0, 0.45 * s, 0), (1.8 * s, 0.9 * s, 1.4 * s), (8, yaw, 5)),
        box("Small", material, (0.9 * s, 0.3 * s, 0.6 * s), (0.9 * s, 0.6 * s, 0.8 * s), (0, yaw + 30, -10)),
    ], (x, 0, z))


# -------------------------------------------------------------------- looks
def look_city():
    f = "Road/City"
    m = {"road": mat(f, "Asphalt", (0.3, 0.31, 0.33)), "verge": mat(f, "Pavement", (0.64, 0.63, 0.6)),
         "kerb": mat(f, "Kerb", (0.8, 0.79, 0.75)), "mark": mat(f, "Paint", (0.96, 0.96, 0.92)),
         "edge": mat(f, "Paint", (0.96, 0.96, 0.92)), "centre": mat(f, "Yellow", (0.98, 0.78, 0.15))}
    bodies = [mat(f, "Brick", (0.66, 0.33, 0.25)), mat(f, "Sand", (0.84, 0.76, 0.6)),
              mat(f, "Slate", (0.45, 0.52, 0.6)), mat(f, "Cream", (0.9, 0.87, 0.78)),
              mat(f, "Teal", (0.3, 0.55, 0.55))]
    glass = mat(f, "Glass", (0.2, 0.32, 0.45))
    trim = mat(f, "Trim", (0.35, 0.35, 0.38))
    pole = mat(f, "Pole", (0.22, 0.23, 0.26))
    bulb = mat(f, "Bulb", (1.0, 0.93, 0.7), "unlit")
    trunk = mat(f, "Trunk", (0.4, 0.28, 0.18))
    leaves = mat(f, "Leaves", (0.3, 0.58, 0.25))
    awning = mat(f, "Awning", (0.85, 0.25, 0.22))

    # Segment 0: tall blocks on both sides, lamps.
    p = [building("BlockL1", m, -17, -8, 10, 13, 22, bodies[0], glass, trim),
         building("BlockL2", m, -16, 8, 8, 12, 14, bodies[1], glass, trim),
         building("BlockR1", m, 18, -6, 11, 16, 28, bodies[2], glass, trim),
         building("BlockR2", m, 16, 10, 8, 9, 12, bodies[3], glass, trim),
         lamp("LampL", m, -7.4, -7.5, pole, bulb), lamp("LampR", m, 7.4, 7.5, pole, bulb)]
    segment(1, 0, "CityBlocks", m, p, centre="double")
    # Segment 1: a park with trees on the left, shops with awnings on the right.
    p = [tree("Tree%d" % i, -10 - (i % 2) * 3, -12 + i * 6, trunk, leaves, 1.0 + 0.15 * (i % 3))
         for i in range(5)]
    p += [building("ShopR", m, 15, 0, 8, 26, 8, bodies[4], glass, trim),
          box("AwningR", awning, (10.6, 3.2, 0), (1.4, 0.15, 24)),
          building("ParkHouse", m, -22, 2, 9, 10, 10, bodies[3], glass, trim),
          lamp("LampL", m, -7.4, 7.5, pole, bulb), lamp("LampR", m, 7.4, -7.5, pole, bulb)]
    segment(1, 1, "CityPark", m, p, centre="double")
    # Segment 2: an office tower and a bus stop.
    p = [building("TowerL", m, -19, 0, 13, 20, 36, bodies[2], glass, trim),
         building("BlockR", m, 17, -7, 9, 12, 18, bodies[0], glass, trim),
         building("BlockR2", m, 19, 8, 12, 12, 24, bodies[1], glass, trim),
         group("BusStop", [box("Roof", trim, (0, 2.6, 0), (1.6, 0.12, 4)),
                           box("Back", glass, (0.7, 1.3, 0), (0.08, 2.4, 4)),
                           shape("PostA", CYL, pole, (-0.6, 1.3, -1.8), (0.1, 2.6, 0.1)),
                           shape("PostB", CYL, pole, (-0.6, 1.3, 1.8), (0.1, 2.6, 0.1))], (8.6, 0, 4)),
         lamp("LampL", m, -7.4, -7.5, pole, bulb), lamp("LampR", m, 7.4, -4, pole, bulb)]
    segment(1, 2, "CityTower", m, p, centre="double")
    return {"light": (0.62, 0.6, 0.56), "intensity": 1.05,
            "sky": sky(f, (0.26, 0.5, 0.88), (0.8, 0.87, 0.95), (0.5, 0.5, 0.5), 1.6),
            "fog": (0.8, 0.86, 0.93)}


def look_desert():
    f = "Road/Desert"
    m = {"road": mat(f, "Asphalt", (0.32, 0.31, 0.31)), "verge": mat(f, "Sand", (0.86, 0.7, 0.47)),
         "kerb": mat(f, "Shoulder", (0.72, 0.6, 0.44)), "mark": mat(f, "Paint", (0.95, 0.93, 0.86)),
         "edge": mat(f, "Paint", (0.95, 0.93, 0.86)), "centre": mat(f, "Yellow", (0.97, 0.76, 0.2))}
    red = mat(f, "RedRock", (0.7, 0.38, 0.24))
    brown = mat(f, "Rock", (0.55, 0.42, 0.32))
    mesa = mat(f, "Mesa", (0.78, 0.45, 0.28))
    green = mat(f, "Cactus", (0.32, 0.55, 0.3))
    wood = mat(f, "Wood", (0.45, 0.32, 0.2))

    def pole(name, x, z):
        return group(name, [shape("Pole", CYL, wood, (0, 3.5, 0), (0.22, 7, 0.22)),
                            box("Cross", wood, (0, 6.6, 0), (1.8, 0.15, 0.15))], (x, 0, z))

    p = [cactus("CactusL", -9, -6, green, 1.2), cactus("CactusR", 10, 5, green, 1.0, True),
         cactus("CactusR2", 13.5, -10, green, 1.4), rock("RockL", -12, 9, red, 1.3, 20),
         rock("RockR", 11, -2, brown, 0.8, 70),
         box("MesaL", mesa, (-42, 7, 0), (22, 14, 26)), box("MesaLTop", red, (-42, 14.3, 0), (23, 0.6, 27)),
         pole("PoleL", -8.2, 10)]
    segment(2, 0, "DesertCacti", m, p, centre="double")
    p = [rock("Rock%d" % i, (-1) ** i * (9 + 3 * (i % 3)), -12 + 6 * i, red if i % 2 else brown,
              0.7 + 0.35 * (i % 3), 35 * i) for i in range(5)]
    p += [cactus("Cactus", -14, 0, green, 1.6, True), pole("PoleL", -8.2, -5),
          box("MesaR", mesa, (45, 10, 4), (24, 20, 20)), box("MesaRTop", red, (45, 20.3, 4), (25, 0.6, 21))]
    segment(2, 1, "DesertRocks", m, p, centre="double")
    p = [cactus("CactusL", -10, 8, green, 1.1), cactus("CactusL2", -15, -9, green, 1.5, True),
         cactus("CactusR", 9.5, -3, green, 1.3),
         rock("ArchFootL", 16, -4, red, 1.8, 10),
         group("Arch", [box("LegA", red, (-3, 4, 0), (2.2, 8, 3)), box("LegB", red, (3, 4, 0), (2.2, 8, 3)),
                        box("Span", red, (0, 8.6, 0), (8.8, 1.6, 3.2))], (22, 0, 6)),
         pole("PoleL", -8.2, 5), box("MesaL", mesa, (-46, 6, -6), (26, 12, 22))]
    segment(2, 2, "DesertArch", m, p, centre="double")
    return {"light": (0.72, 0.6, 0.46), "intensity": 1.15,
            "sky": sky(f, (0.32, 0.55, 0.86), (0.98, 0.8, 0.55), (0.7, 0.56, 0.42), 1.3),
            "fog": (0.95, 0.82, 0.62)}


def look_snow():
    f = "Road/Snow"
    m = {"road": mat(f, "Asphalt", (0.36, 0.38, 0.42)), "verge": mat(f, "Snow", (0.92, 0.94, 0.98)),
         "kerb": mat(f, "Bank", (0.85, 0.88, 0.93)), "mark": mat(f, "Paint", (0.86, 0.88, 0.92)),
         "edge": mat(f, "Paint", (0.86, 0.88, 0.92)), "centre": mat(f, "Paint", (0.86, 0.88, 0.92))}
    trunk = mat(f, "Trunk", (0.36, 0.26, 0.2))
    needles = mat(f, "Pine", (0.13, 0.33, 0.24))
    needles2 = mat(f, "PineDark", (0.1, 0.26, 0.2))
    snow = m["verge"]
    logs = mat(f, "Logs", (0.5, 0.34, 0.22))
    roof = mat(f, "Roof", (0.55, 0.2, 0.18))
    post = mat(f, "Post", (0.3, 0.3, 0.32))
    reflector = mat(f, "Reflector", (1.0, 0.45, 0.15), "unlit")

    def marker_post(name, x, z):
        return group(name, [box("Post", post, (0, 0.6, 0), (0.14, 1.2, 0.14)),
                            box("Reflector", reflector, (0, 1.05, 0), (0.16, 0.2, 0.16))], (x, 0, z))

    def bank(name, x, z, s):
        return shape(name, SPHERE, snow, (x, 0, z), (3.0 * s, 1.4 * s, 5.0 * s))

    p = [pine("Pine%d" % i, (-1) ** i * (10 + 2.5 * (i % 3)), -12 + 6 * i, trunk,
              needles if i % 2 else needles2, snow, 1.0 + 0.2 * (i % 3)) for i in range(5)]
    p += [marker_post("PostL", -7.3, -7.5), marker_post("PostR", 7.3, 7.5), bank("BankL", -8.5, 3, 1)]
    segment(3, 0, "SnowPines", m, p, edge="solid")
    p = [group("Cabin", [box("Walls", logs, (0, 2, 0), (7, 4, 6)),
                         box("RoofA", roof, (0, 4.9, -1.6), (7.6, 0.3, 3.9), (35, 0, 0)),
                         box("RoofB", roof, (0, 4.9, 1.6), (7.6, 0.3, 3.9), (-35, 0, 0)),
                         box("Chimney", post, (2, 5.6, 1), (0.8, 2, 0.8)),
                         box("Window", mat(f, "WarmWindow", (1.0, 0.8, 0.45), "unlit"), (3.52, 2.2, 0),
                             (0.06, 1.2, 1.6))], (-17, 0, 2), (0, 90, 0))]
    p += [pine("PineR%d" % i, 11 + 3 * (i % 2), -10 + 7 * i, trunk, needles2, snow, 1.2) for i in range(4)]
    p += [marker_post("PostL", -7.3, 7.5), marker_post("PostR", 7.3, -7.5), bank("BankR", 8.6, -2, 0.9)]
    segment(3, 1, "SnowCabin", m, p, edge="solid")
    p = [pine("PineL%d" % i, -11 - 4 * (i % 2), -12 + 8 * i, trunk, needles, snow, 1.4) for i in range(4)]
    p += [pine("PineR%d" % i, 12 + 4 * (i % 2), -8 + 9 * i, trunk, needles2, snow, 1.1) for i in range(3)]
    p += [box("RidgeL", snow, (-45, 6, 0), (30, 12, 30), (0, 0, 18)),
          box("RidgeR", snow, (48, 9, 0), (30, 18, 30), (0, 0, -22)),
          marker_post("PostL", -7.3, -7.5), marker_post("PostR", 7.3, 7.5)]
    segment(3, 2, "SnowForest", m, p, edge="solid")
    return {"light": (0.56, 0.6, 0.68), "intensity": 0.95,
            "sky": sky(f, (0.5, 0.58, 0.7), (0.86, 0.89, 0.93), (0.8, 0.83, 0.88), 1.2),
            "fog": (0.86, 0.89, 0.93)}


def look_neon():
    f = "Road/Neon"
    m = {"road": mat(f, "Asphalt", (0.13, 0.13, 0.17)), "verge": mat(f, "Pavement", (0.1, 0.1, 0.14)),
         "kerb": mat(f, "Kerb", (0.22, 0.22, 0.28)), "mark": mat(f, "NeonCyan", (0.25, 0.95, 1.0), "unlit"),
         "edge": mat(f, "NeonPink", (1.0, 0.25, 0.75), "unlit"), "centre": mat(f, "NeonCyan", (0.25, 0.95, 1.0), "unlit")}
    dark = [mat(f, "Tower", (0.16, 0.15, 0.22)), mat(f, "TowerBlue", (0.12, 0.15, 0.25)),
            mat(f, "TowerPurple", (0.2, 0.13, 0.25))]
    lit = mat(f, "Windows", (0.95, 0.8, 0.45), "unlit")
    pink = m["edge"]
    cyan = m["mark"]
    yellow = mat(f, "NeonYellow", (1.0, 0.9, 0.3), "unlit")
    trim = mat(f, "Trim", (0.25, 0.25, 0.32))

    def tower(name, x, z, w, d, h, body, strip):
        b = building(name, m, x, z, w, d, h, body, lit, trim)
        side = -1 if x > 0 else 1
        b["children"].append(box("Strip", strip, (side * (w / 2 + 0.06), h * 0.5, d / 2 - 0.3), (0.1, h, 0.25)))
        b["children"].append(box("Sign", strip, (side * (w / 2 + 0.1), h * 0.35, 0), (0.12, 1.4, d * 0.5)))
        return b

    def neon_lamp(name, x, z, head):
        return lamp(name, m, x, z, trim, head)

    p = [tower("TowerL1", -17, -7, 10, 14, 26, dark[0], pink), tower("TowerL2", -16, 9, 8, 10, 16, dark[1], cyan),
         tower("TowerR1", 18, -2, 12, 20, 32, dark[2], yellow),
         neon_lamp("LampL", -7.4, 0, cyan), neon_lamp("LampR", 7.4, 10, pink)]
    segment(4, 0, "NeonTowers", m, p, centre="double")
    p = [group("Gate", [box("PostL", trim, (-8, 4, 0), (0.6, 8, 0.6)), box("PostR", trim, (8, 4, 0), (0.6, 8, 0.6)),
                        box("Beam", pink, (0, 8.2, 0), (16.6, 0.35, 0.35)),
                        box("Beam2", cyan, (0, 7.6, 0), (16.6, 0.15, 0.15))], (0, 0, -4)),
         tower("TowerL", -18, 2, 12, 24, 20, dark[2], cyan), tower("TowerR", 17, -6, 9, 12, 14, dark[0], pink),
         tower("TowerR2", 19, 9, 12, 12, 24, dark[1], yellow)]
    segment(4, 1, "NeonGate", m, p, centre="double")
    p = [tower("ArcadeL", -15, 0, 8, 26, 9, dark[1], yellow),
         box("ArcadeSign", pink, (-10.9, 7.5, 0), (0.15, 0.9, 20)),
         tower("SpireL", -26, -6, 10, 10, 42, dark[0], cyan),
         tower("TowerR", 18, 0, 12, 24, 30, dark[2], pink),
         neon_lamp("LampL", -7.4, -8, pink), neon_lamp("LampR", 7.4, 8, cyan)]
    segment(4, 2, "NeonArcade", m, p, centre="double")
    return {"light": (0.32, 0.3, 0.5), "intensity": 0.85,
            "sky": sky(f, (0.05, 0.03, 0.14), (0.38, 0.12, 0.42), (0.05, 0.05, 0.08), 0.9),
            "fog": (0.14, 0.07, 0.22)}


# ------------------------------------------------------------- road manager
def road_manager(looks):
    write("Road/Road.prefab.json", {
        "name": "Road",
        "components": [{"type": "GroundManager", "sceneLight": "Road/Sun",
                        "lightQiangdu": [l["intensity"] for l in looks],
                        "sceneLightColor": [r3(l["light"]) for l in looks],
                        "skyBoxs": [l["sky"] for l in looks],
                        "sceneFogColor": [r3(l["fog"]) for l in looks]}],
        "children": [
            {"name": "Sun", "transform": {"rotation": [48, 150, 0]},
             "components": [{"type": "Light", "color": [0.62, 0.6, 0.56], "intensity": 1.0}]},
            {"name": "Look", "components": [{"type": "RenderSettings", "ambientLight": [0.6, 0.6, 0.6],
                                             "skybox": looks[0]["sky"], "fog": True,
                                             "fogColor": r3(looks[0]["fog"]),
                                             "fogStartDistance": 70, "fogEndDistance": 150}]},
        ]})


# ----------------------------------------------------------------- the car
def player_car():
    f = "Player"
    paint = mat(f, "Paint", (0.1, 0.46, 0.86))
    stripe = mat(f, "Stripe", (0.95, 0.95, 0.97))
    glass = mat(f, "Glass", (0.12, 0.16, 0.24))
    rubber = mat(f, "Rubber", (0.08, 0.08, 0.09))
    rim = mat(f, "Rim", (0.72, 0.74, 0.78))
    dark = mat(f, "Trim", (0.18, 0.19, 0.22))
    head = mat(f, "HeadLight", (1.0, 0.97, 0.85), "unlit")
    tail = mat(f, "TailLight", (1.0, 0.12, 0.1), "unlit")
    metal = mat(f, "Mount", (0.3, 0.32, 0.36))

    def wheel(name, x, z):
        return group(name, [shape("Tyre", CYL, rubber, (0, 0, 0), (0.76, 0.34, 0.76), (0, 0, 90)),
                            shape("Hub", CYL, rim, (0.1 if x > 0 else -0.1, 0, 0), (0.42, 0.2, 0.42), (0, 0, 90))],
                     (x, 0.38, z))

    # The car faces -z (its direction of travel); the gun mount sits at the
    # back of the roof so the gun looks back over the road at the chasers.
    body = [
        box("Chassis", paint, (0, 0.62, 0), (1.9, 0.55, 4.1)),
        box("Bonnet", paint, (0, 0.93, -1.25), (1.8, 0.12, 1.5)),
        box("StripeL", stripe, (-0.3, 1.0, -1.25), (0.18, 0.02, 1.52)),
        box("StripeR", stripe, (0.3, 1.0, -1.25), (0.18, 0.02, 1.52)),
        box("Cabin", glass, (0, 1.17, 0.35), (1.62, 0.55, 1.95)),
        box("Roof", paint, (0, 1.47, 0.4), (1.66, 0.1, 1.75)),
        box("BumperFront", dark, (0, 0.45, -2.1), (1.96, 0.28, 0.2)),
        box("BumperRear", dark, (0, 0.45, 2.1), (1.96, 0.28, 0.2)),
        box("HeadLightL", head, (-0.62, 0.72, -2.06), (0.42, 0.16, 0.06)),
        box("HeadLightR", head, (0.62, 0.72, -2.06), (0.42, 0.16, 0.06)),
        box("TailLightL", tail, (-0.66, 0.74, 2.06), (0.38, 0.14, 0.06)),
        box("TailLightR", tail, (0.66, 0.74, 2.06), (0.38, 0.14, 0.06)),
        box("Spoiler", dark, (0, 1.2, 1.95), (1.7, 0.08, 0.35)),
        wheel("WheelFL", -0.96, -1.3), wheel("WheelFR", 0.96, -1.3),
        wheel("WheelRL", -0.96, 1.35), wheel("WheelRR", 0.96, 1.35),
        shape("MountBase", CYL, metal, (0, 1.58, 0.75), (0.7, 0.14, 0.7)),
    ]
    write("Player/PlayerCar.prefab.json", {
        "name": "PlayerCar", "tag": "Player",
        "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1200},
                       {"type": "BoxCollider", "center": [0, 0.8, 0], "size": [2.0, 1.6, 4.3]},
                       {"type": "RoleCarCon", "speedZ": -12, "speedX": 3.5, "initBlood": 10}],
        "children": [
            group("Body", body),
            # Where the gun is fitted (the gun mount goes here, looking back: +z).
            {"name": "GunPoint", "transform": {"position": [0, 1.65, 0.75]}},
        ]})
    write("Player/Role.prefab.json", {
        "name": "RoleManager", "components": [{"type": "RoleManager"}],
        "children": [{"template": "Player/PlayerCar", "name": "PlayerCar",
                      "transform": {"position": [0, 0, 0]}}]})


# ----------------------------------------------------------- coin displays
def coins():
    write("UI/Coins/CoinDisc.sprite.json", {"shape": "circle", "diameter": 128})
    write("UI/Coins/CoinRing.sprite.json", {"shape": "ring", "diameter": 128, "thickness": 14})

    def coin(name, size, pos=(0, 0)):
        return {"name": name,
                "components": [{"type": "RectTransform", "sizeDelta": [size, size], "anchoredPosition": list(pos)},
                               {"type": "Image", "sprite": "UI/Coins/CoinDisc", "color": [0.98, 0.78, 0.2],
                                "raycastTarget": False}],
                "children": [
                    {"name": "Ring", "components": [
                        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        {"type": "Image", "sprite": "UI/Coins/CoinRing", "color": [0.85, 0.55, 0.1],
                         "raycastTarget": False}]},
                    {"name": "Shine", "components": [
                        {"type": "RectTransform", "sizeDelta": [size * 0.22, size * 0.22],
                         "anchoredPosition": [-size * 0.17, size * 0.17]},
                        {"type": "Image", "sprite": "UI/Coins/CoinDisc", "color": [1, 0.96, 0.75],
                         "raycastTarget": False}]}]}

    write("UI/Coins/TipCoin.prefab.json", coin("TipCoin", 72))
    write("UI/Coins/CoinPulse.anim.json", {
        "name": "CoinPulse", "wrapMode": "Once",
        "curves": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [0.08, [1.3, 1.3, 1]], [0.2, [1, 1, 1]]]}]})
    icon = coin("Icon", 84, (-70, 0))
    icon["components"].append({"type": "Animation", "clip": "UI/Coins/CoinPulse", "playAutomatically": False,
                               "useUnscaledTime": True})
    write("UI/Coins/CoinsCon.prefab.json", {
        "name": "CoinsCon",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "CoinsCon", "coinsText": "CoinsCon/Bar/Number", "coinsImage": "CoinsCon/Bar/Icon",
                        "coinScaleAni": "CoinsCon/Bar/Icon", "tipCoinParent": "CoinsCon/FlyLayer",
                        "tipCoinTemplate": "UI/Coins/TipCoin"}],
        "children": [
            {"name": "Bar", "components": [
                {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                 "anchoredPosition": [-36, -150], "sizeDelta": [330, 100]},
                {"type": "Image", "sprite": "UI/Coins/Pill", "color": [0, 0, 0, 0.45], "raycastTarget": False}],
             "children": [
                 icon,
                 {"name": "Number", "components": [
                     # Starts right of the coin icon (which ends 137 units
                     # into the 330-unit bar), so no digit is drawn over it.
                     {"type": "RectTransform", "anchoredPosition": [70, 0], "sizeDelta": [180, 90]},
                     {"type": "Text", "text": "0", "font": "Fonts/DejaVuSans-Bold", "fontSize": 52,
                      "alignment": "MiddleLeft", "color": [1, 0.93, 0.6], "raycastTarget": False}]}]},
            {"name": "FlyLayer", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
        ]})
    write("UI/Coins/Pill.sprite.json", {"shape": "roundedRect", "width": 128, "height": 128, "radius": 60})
    write("UI/Coins/GlodTipItem.prefab.json", {
        "name": "GlodTipItem",
        "components": [{"type": "RectTransform", "sizeDelta": [240, 90]}, {"type": "ActionMove"},
                       {"type": "GlodTipItem", "actionMove": "GlodTipItem", "numberText": "GlodTipItem/Number"}],
        "children": [
            {"name": "Number", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "+0", "font": "Fonts/DejaVuSans-Bold", "fontSize": 56,
                 "alignment": "MiddleCenter", "color": [1, 0.86, 0.25], "raycastTarget": False}]}]})
    write("UI/Coins/GlodTip.prefab.json", {
        "name": "GlodTip",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "GlodTip", "glodTipTemplate": "UI/Coins/GlodTipItem"}]})


def main():
    looks = [look_city(), look_desert(), look_snow(), look_neon()]
    write(CONE + ".mesh.json", cone_mesh())
    road_manager(looks)
    player_car()
    coins()
    for path, data in MATERIALS.items():
        write(path + ".mat.json", data)
    print("wrote road, car and coin content under", contentkit.content_root())


if __name__ == "__main__":
    main()
