#!/usr/bin/env python3
"""Builds the three enemy cars of the battle.

Writes, under content/:
  Meshes/Enemy/<Car>Body.mesh.json  each body as flat-shaded boxes with
                                    vertex colours (one material for all)
  Materials/Enemy/*.mat.json        body, tyre, hub and health-bar back
  Enemy/Car/<Car>.prefab.json       the car: body, hit relay, turning
                                    wheels, health bar and explosion

The cars drive toward -z, so their bonnets point to -z. A body box may lean
about x (a sloped bonnet): its top then tilts toward -z by `tilt` degrees.

Run from anywhere: python3 tools/enemies/make_enemy_cars.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import contentkit  # noqa: E402

LAYER = "EnemyCar"

# Corner signs of each box face, in the order the faces are written:
# +x, -x, +y, -y, +z, -z; each face's corners clockwise seen from outside.
FACES = [
    ((1, 0, 0), [(1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)]),
    ((-1, 0, 0), [(-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)]),
    ((0, 1, 0), [(-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)]),
    ((0, -1, 0), [(-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)]),
    ((0, 0, 1), [(1, -1, 1), (1, 1, 1), (-1, 1, 1), (-1, -1, 1)]),
    ((0, 0, -1), [(-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1)]),
]


def body_mesh(name, boxes):
    """boxes: (centre, size, 0..255 colour[, tilt degrees about x])."""
    v, n, t, c = [], [], [], []
    for entry in boxes:
        centre, size, rgb = entry[:3]
        tilt = math.radians(entry[3] if len(entry) > 3 else 0)
        cos, sin = math.cos(tilt), math.sin(tilt)
        half = [s / 2 for s in size]
        colour = [round(x / 255, 3) for x in rgb]

        def turn(p):
            return [p[0], p[1] * cos + p[2] * sin, -p[1] * sin + p[2] * cos]

        for normal, corners in FACES:
            base = len(v)
            for corner in corners:
                local = turn([corner[i] * half[i] for i in range(3)])
                v.append([round(centre[i] + local[i], 4) for i in range(3)])
                n.append([round(x, 4) for x in turn(normal)])
                c.append(colour)
            t += [base, base + 1, base + 2, base, base + 2, base + 3]
    return {"name": name, "vertices": v, "normals": n, "triangles": t, "colors": c}


RED_LAMP = [192, 24, 24]
HEADLAMP = [255, 242, 176]
GLASS = [27, 42, 58]
RUBBER = [21, 21, 21]
CHROME = [184, 188, 196]

SPORTS_CAR_BODY = [
    ((0, 0.45, 0.1), (1.7, 0.42, 3.9), [216, 30, 30]),      # hull
    ((0, 0.72, 0.35), (1.45, 0.34, 1.7), GLASS),            # cabin
    ((0, 0.9, 0.45), (1.3, 0.06, 1.2), [176, 20, 20]),      # roof
    ((0, 0.5, -1.6), (1.6, 0.3, 0.8), [224, 42, 34], 8),    # sloped bonnet
    ((0.55, 0.5, -2.0), (0.35, 0.1, 0.05), HEADLAMP),
    ((-0.55, 0.5, -2.0), (0.35, 0.1, 0.05), HEADLAMP),
    ((0, 0.95, 1.95), (1.6, 0.07, 0.35), RUBBER),           # rear wing
    ((0.6, 0.8, 1.95), (0.08, 0.3, 0.15), RUBBER),          # wing posts
    ((-0.6, 0.8, 1.95), (0.08, 0.3, 0.15), RUBBER),
    ((0.5, 0.5, 2.06), (0.4, 0.1, 0.04), RED_LAMP),         # tail lamps
    ((-0.5, 0.5, 2.06), (0.4, 0.1, 0.04), RED_LAMP),
    ((0, 0.22, 0.1), (1.5, 0.1, 3.6), RUBBER),              # underbody
]

PICKUP_BODY = [
    ((0, 0.62, 0), (1.9, 0.55, 4.6), [47, 111, 208]),       # hull
    ((0, 1.2, -0.55), (1.8, 0.7, 1.5), [42, 99, 187]),      # cab
    ((0, 1.25, -1.31), (1.6, 0.48, 0.04), GLASS),           # windscreen
    ((0.91, 1.28, -0.55), (0.04, 0.42, 1.2), GLASS),        # side windows
    ((-0.91, 1.28, -0.55), (0.04, 0.42, 1.2), GLASS),
    ((0, 1.06, 1.3), (1.9, 0.4, 0.08), [36, 79, 150]),      # bed walls
    ((0.92, 1.06, 1.6), (0.08, 0.4, 1.4), [36, 79, 150]),
    ((-0.92, 1.06, 1.6), (0.08, 0.4, 1.4), [36, 79, 150]),
    ((0, 1.06, 2.28), (1.9, 0.4, 0.08), [36, 79, 150]),
    ((0, 0.9, 1.75), (1.75, 0.05, 1.0), [58, 58, 58]),      # bed floor
    ((0, 0.45, -2.35), (2.0, 0.22, 0.15), CHROME),          # bumper
    ((0, 1.62, -0.55), (1.2, 0.1, 0.3), [232, 162, 26]),    # roof lights
    ((0.7, 0.75, -2.31), (0.3, 0.14, 0.04), HEADLAMP),
    ((-0.7, 0.75, -2.31), (0.3, 0.14, 0.04), HEADLAMP),
]

TRUCK_BODY = [
    ((0, 0.75, 0), (2.3, 0.3, 6.4), [43, 43, 43]),          # chassis
    ((0, 1.5, -2.35), (2.3, 1.4, 1.7), [224, 178, 28]),     # cab
    ((0, 1.8, -3.21), (2.0, 0.6, 0.04), GLASS),             # windscreen
    ((0, 0.9, -3.3), (2.2, 0.5, 0.2), CHROME),              # bumper
    ((0, 2.35, -2.4), (2.1, 0.25, 1.2), [201, 156, 20]),    # cab roof
    ((0, 1.95, 1.0), (2.4, 2.1, 4.6), [138, 143, 150]),     # box
    ((0, 3.02, 1.0), (2.42, 0.05, 4.62), [109, 114, 121]),  # box lid
    ((1.22, 1.95, 1.0), (0.02, 0.3, 4.4), [224, 178, 28]),  # stripes
    ((-1.22, 1.95, 1.0), (0.02, 0.3, 4.4), [224, 178, 28]),
    ((0.8, 1.0, -3.41), (0.35, 0.18, 0.04), HEADLAMP),
    ((-0.8, 1.0, -3.41), (0.35, 0.18, 0.04), HEADLAMP),
    ((0.8, 1.0, 3.31), (0.3, 0.15, 0.04), RED_LAMP),
    ((-0.8, 1.0, 3.31), (0.3, 0.15, 0.04), RED_LAMP),
    ((1.25, 2.2, -2.0), (0.12, 1.6, 0.12), CHROME),         # exhaust stack
]

MATERIALS = {
    "Body": {"shader": "lit", "color": [1, 1, 1]},  # the vertex colours show
    "Tire": {"shader": "lit", "color": [0.09, 0.09, 0.1]},
    "Hub": {"shader": "lit", "color": [0.72, 0.74, 0.78]},
    "BarBack": {"shader": "unlit", "color": [0.1, 0.1, 0.1]},
}

# Per car: EnemyCar values, body collider, wheels (diameter, width, spin in
# degrees a second, positions by name), health bar height, blast size.
CARS = [
    {"name": "SportsCar", "body": SPORTS_CAR_BODY,
     "enemy": {"ID": 101, "lifeScale": 1.1, "proportion": 3, "LvFrom": 1, "speedX": 3.0,
               "closeRoleWait": 1.5, "colseSpeed": 4.0, "initDeltaSpeed": 12.0},
     "collider": ([0, 0.6, 0.1], [1.7, 0.75, 3.9]),
     "wheel": (0.64, 0.26, 900),
     "wheels": [("FL", 0.82, 0.32, -1.25), ("FR", 0.82, 0.32, -1.25), ("RL", 0.82, 0.32, 1.3),
                ("RR", 0.82, 0.32, 1.3)],
     "bar": 1.45, "boom": (0.6, 1.0)},
    {"name": "Pickup", "body": PICKUP_BODY,
     "enemy": {"ID": 102, "lifeScale": 1.5, "proportion": 2, "LvFrom": 2, "speedX": 2.4,
               "closeRoleWait": 2.0, "colseSpeed": 3.2, "initDeltaSpeed": 10.0},
     "collider": ([0, 1.0, 0], [1.95, 1.3, 4.7]),
     "wheel": (0.8, 0.32, 720),
     "wheels": [("FL", 0.92, 0.4, -1.5), ("FR", 0.92, 0.4, -1.5), ("RL", 0.92, 0.4, 1.55),
                ("RR", 0.92, 0.4, 1.55)],
     "bar": 2.1, "boom": (0.9, 1.2)},
    {"name": "Truck", "body": TRUCK_BODY,
     "enemy": {"ID": 103, "lifeScale": 2.5, "proportion": 1, "LvFrom": 4, "speedX": 1.4,
               "closeRoleWait": 2.6, "colseSpeed": 2.4, "initDeltaSpeed": 8.0},
     "collider": ([0, 1.8, -0.1], [2.4, 2.5, 6.8]),
     "wheel": (1.0, 0.4, 560),
     "wheels": [("FL", 1.05, 0.5, -2.35), ("FR", 1.05, 0.5, -2.35), ("RL", 1.05, 0.5, 1.2),
                ("RR", 1.05, 0.5, 1.2), ("ML", 1.05, 0.5, 2.35), ("MR", 1.05, 0.5, 2.35)],
     "bar": 3.5, "boom": (1.5, 1.6)},
]


def renderer(mesh, material):
    return contentkit.mesh_renderer(mesh, "Materials/Enemy/" + material)


def wheel(side, x, y, z, diameter, width, spin):
    """A wheel turning about x: a lying cylinder and a hub spoke that shows the turn."""
    sign = -1 if side.endswith("L") else 1
    return {"name": "Wheel" + side, "transform": {"position": [sign * x, y, z]},
            "components": [{"type": "ActionRotation", "rotationType": "LOOP", "rotationAngle": [-spin, 0, 0],
                            "actionTime": 1}],
            "children": [
                {"name": "Tire", "transform": {"rotation": [0, 0, 90], "scale": [diameter, width, diameter]},
                 "components": renderer(contentkit.CYLINDER, "Tire")},
                {"name": "Spoke", "transform": {"position": [sign * (width / 2 + 0.01), 0, 0],
                                                "scale": [0.03, diameter * 0.175, diameter * 0.75]},
                 "components": renderer(contentkit.CUBE, "Hub")},
            ],
            "layer": LAYER}


def health_bar(y, width):
    return {"name": "HealthBar", "transform": {"position": [0, y, 0], "scale": [0.01, 0.01, 0.01]},
            # Without a parent rectangle the layout places the bar at its
            # anchored position: it carries the bar's height too.
            "components": [{"type": "RectTransform", "sizeDelta": [width * 100, 18], "anchoredPosition": [0, y]},
                           {"type": "Canvas", "renderMode": "WorldSpace"},
                           # Turns its face to the camera wherever the car drives.
                           {"type": "LookAtCamera"}],
            "children": contentkit.health_bar_parts()}


def burst(count, radius):
    return {"emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": count[0], "maxCount": count[1]}]},
            "shape": {"type": "Sphere", "radius": radius}}


def boom(y, s):
    """Fireball with a smoke cloud, played once when the car is destroyed;
    `s` 1 is the sports car's blast."""
    once = {"type": "ParticleSystem", "duration": 1.0, "looping": False, "playOnAwake": False}
    fire = dict(once, startLifetime=[0.4, 0.9], startSpeed=[4.0 * s, 9.0 * s], startSize=[0.6 * s, 1.3 * s],
                startColor=[[1.0, 0.85, 0.3], [1.0, 0.35, 0.08]], gravityModifier=0.5, **burst((40, 55), 0.5 * s),
                sizeOverLifetime={"enabled": True}, colorOverLifetime={"enabled": True}, blendMode="Additive",
                simulationSpace="World")
    smoke = dict(once, startLifetime=[0.8, 1.2], startSpeed=[1, 2.5], startSize=[1.8 * s, 3.0 * s],
                 startRotation=[0, 360], startColor=[[0.22, 0.22, 0.24, 0.9], [0.42, 0.42, 0.45, 0.8]],
                 **burst((12, 16), 0.6 * s), colorOverLifetime={"enabled": True}, blendMode="Alpha",
                 simulationSpace="World")
    return {"name": "Boom", "transform": {"position": [0, y, 0]}, "components": [fire],
            "children": [{"name": "Smoke", "components": [smoke]}]}


def car(car_def):
    name = car_def["name"]
    centre, size = car_def["collider"]
    diameter, width, spin = car_def["wheel"]
    enemy = {"type": "EnemyCar", "collisionScript": name + "/Collision", "bloodImage": name + "/HealthBar/Fill",
             "meshRenderer": name + "/Body", "bloodRed": [255, 52, 53, 255], "bloodGreen": [45, 238, 35, 255]}
    enemy.update(car_def["enemy"])
    children = [
        {"name": "Body", "layer": LAYER, "components": renderer("Meshes/Enemy/%sBody" % name, "Body")},
        # The bullets' trigger, a little larger than the body. A car reacts to
        # other enemies' relays, never to their bodies.
        {"name": "Collision", "tag": "Enemy", "layer": LAYER,
         "components": [{"type": "EnemyCarCollision"},
                        {"type": "BoxCollider", "isTrigger": True, "center": centre,
                         "size": [s + 0.2 for s in size], "contactGroup": "CarRelay",
                         "ignoresContactGroups": ["EnemyBody"]}]},
    ]
    children += [wheel(side, x, y, z, diameter, width, spin) for side, x, y, z in car_def["wheels"]]
    children += [health_bar(car_def["bar"], size[0]), boom(*car_def["boom"])]
    return {"name": name, "layer": LAYER,
            "components": [enemy,
                           {"type": "Rigidbody", "mass": 2, "useGravity": True, "isKinematic": True,
                            "constraints": 116},
                           {"type": "BoxCollider", "center": centre, "size": size,
                            "contactGroup": "EnemyBody"}],
            "children": children}


def main():
    for name, material in MATERIALS.items():
        contentkit.write_json("Materials/Enemy/%s.mat.json" % name, material, compact=True)
    for car_def in CARS:
        mesh = car_def["name"] + "Body"
        contentkit.write_json("Meshes/Enemy/%s.mesh.json" % mesh, body_mesh(mesh, car_def["body"]), compact=True)
        contentkit.write_json("Enemy/Car/%s.prefab.json" % car_def["name"], car(car_def))


if __name__ == "__main__":
    main()
