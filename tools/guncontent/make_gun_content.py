#!/usr/bin/env python3
"""Writes the gun side of the battle content: the ten gun templates (low-poly
models built from the primitive meshes), their materials, the recoil and
reload clips with the gun animator, the bullet, target-marker, casing and
tracer templates, and the turret rig that carries the aiming pivot, both
reticles and the bullet manager.

The tuning table below is the one place where the guns' numbers live; run
this script after changing it:  python3 tools/guncontent/make_gun_content.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import contentkit  # noqa: E402

CUBE, CYL, SPHERE, QUAD = contentkit.CUBE, contentkit.CYLINDER, contentkit.SPHERE, contentkit.QUAD
write = contentkit.write_json


# ---- materials ---------------------------------------------------------------
MATERIALS = {
    "GunMetal": ("lit", [0.32, 0.34, 0.37]),
    "DarkMetal": ("lit", [0.13, 0.14, 0.15]),
    "Chrome": ("lit", [0.72, 0.74, 0.78]),
    "Wood": ("lit", [0.45, 0.27, 0.13]),
    "Olive": ("lit", [0.33, 0.38, 0.2]),
    "Sand": ("lit", [0.7, 0.6, 0.42]),
    "Orange": ("lit", [0.93, 0.45, 0.1]),
    "Red": ("lit", [0.78, 0.12, 0.1]),
    "White": ("lit", [0.9, 0.9, 0.88]),
    "Brass": ("lit", [0.85, 0.66, 0.25]),
    "LaserGlow": ("unlit", [1.0, 0.2, 0.25]),
    "PlasmaGlow": ("unlit", [0.3, 0.85, 1.0]),
    "RailGlow": ("unlit", [0.55, 0.4, 1.0]),
    "Tracer": ("additive", [1.0, 0.85, 0.45, 0.9]),
    "ReticleGreen": ("transparent", [0.35, 1.0, 0.45, 0.85]),
    "ReticleRed": ("transparent", [1.0, 0.3, 0.25, 0.85]),
    "Marker": ("unlit", [1.0, 0.1, 0.1]),
}


def materials():
    for name, (shader, color) in MATERIALS.items():
        write(f"Materials/Gun/{name}.mat.json", {"shader": shader, "color": color})


def mat(name):
    return f"Materials/Gun/{name}"


# ---- model parts -------------------------------------------------------------
# Gun models are drawn at this size on the car's roof. It is baked into the
# parts (the gun's own objects stay at scale 1, because the tracer measures
# its length in the frame of the muzzle's parent).
GUN_SIZE = 2.5


def sized(v):
    return [round(c * GUN_SIZE, 4) for c in v]


def part(name, mesh, pos, scale, material, rot=None):
    node = contentkit.shape(name, mesh, mat(material), {"position": pos, "scale": scale})
    if rot is not None:
        node["transform"]["rotation"] = rot
    return node


def box(name, pos, size, material, rot=None):
    return part(name, CUBE, pos, size, material, rot)


def barrel(name, pos, radius, length, material):
    # The primitive cylinder stands along y; lying along z it points down the barrel.
    return part(name, CYL, pos, [radius * 2, length, radius * 2], material, [90, 0, 0])


def ball(name, pos, size, material):
    return part(name, SPHERE, pos, [size, size, size], material)


# Each model: parts in the gun's frame (z along the barrel, y up), the muzzle
# point and the casing ejection point.
def pistol():
    parts = [box("Slide", [0, 0.06, 0.12], [0.09, 0.08, 0.36], "GunMetal"),
             box("Frame", [0, 0.0, 0.1], [0.08, 0.05, 0.3], "DarkMetal"),
             box("Grip", [0, -0.11, -0.02], [0.075, 0.2, 0.1], "DarkMetal", [-15, 0, 0]),
             barrel("Barrel", [0, 0.06, 0.33], 0.022, 0.08, "DarkMetal"),
             box("Sight", [0, 0.115, 0.27], [0.02, 0.03, 0.02], "DarkMetal")]
    return parts, [0, 0.06, 0.38], [0.06, 0.08, 0.1]


def smg():
    parts = [box("Body", [0, 0.04, 0.1], [0.1, 0.12, 0.42], "DarkMetal"),
             barrel("Barrel", [0, 0.05, 0.42], 0.025, 0.24, "GunMetal"),
             box("Magazine", [0, -0.14, 0.16], [0.05, 0.26, 0.07], "GunMetal"),
             box("Grip", [0, -0.1, -0.04], [0.07, 0.18, 0.08], "DarkMetal", [-12, 0, 0]),
             box("Stock", [0, 0.04, -0.22], [0.04, 0.06, 0.22], "GunMetal"),
             box("Sight", [0, 0.13, 0.05], [0.03, 0.05, 0.08], "DarkMetal")]
    return parts, [0, 0.05, 0.55], [0.07, 0.07, 0.12]


def rifle():
    parts = [box("Receiver", [0, 0.04, 0.05], [0.1, 0.13, 0.5], "Olive"),
             barrel("Barrel", [0, 0.06, 0.52], 0.024, 0.5, "DarkMetal"),
             box("Handguard", [0, 0.05, 0.38], [0.09, 0.1, 0.26], "DarkMetal"),
             box("Magazine", [0, -0.14, 0.12], [0.06, 0.24, 0.1], "DarkMetal", [12, 0, 0]),
             box("Grip", [0, -0.11, -0.07], [0.07, 0.17, 0.08], "Olive", [-15, 0, 0]),
             box("Stock", [0, 0.0, -0.36], [0.07, 0.14, 0.3], "Olive"),
             box("Scope", [0, 0.15, 0.08], [0.05, 0.05, 0.22], "DarkMetal"),
             barrel("FrontSight", [0, 0.11, 0.66], 0.012, 0.04, "DarkMetal")]
    return parts, [0, 0.06, 0.78], [0.07, 0.08, 0.05]


def shotgun():
    parts = [box("Receiver", [0, 0.03, 0.0], [0.11, 0.13, 0.34], "DarkMetal"),
             barrel("BarrelTop", [0, 0.07, 0.45], 0.035, 0.6, "GunMetal"),
             barrel("Tube", [0, 0.0, 0.38], 0.03, 0.48, "GunMetal"),
             box("Pump", [0, 0.0, 0.36], [0.1, 0.08, 0.2], "Wood"),
             box("Stock", [0, -0.03, -0.34], [0.09, 0.16, 0.36], "Wood", [8, 0, 0]),
             box("Grip", [0, -0.1, -0.14], [0.07, 0.14, 0.08], "Wood", [-20, 0, 0])]
    return parts, [0, 0.07, 0.76], [0.07, 0.05, 0.02]


def sniper():
    parts = [box("Body", [0, 0.03, 0.0], [0.09, 0.12, 0.6], "Sand"),
             barrel("Barrel", [0, 0.05, 0.68], 0.02, 0.8, "DarkMetal"),
             barrel("Brake", [0, 0.05, 1.1], 0.035, 0.08, "DarkMetal"),
             barrel("Scope", [0, 0.17, 0.05], 0.04, 0.42, "DarkMetal"),
             box("ScopeMount", [0, 0.11, 0.05], [0.03, 0.06, 0.14], "DarkMetal"),
             box("Stock", [0, -0.02, -0.42], [0.08, 0.16, 0.3], "Sand"),
             box("Bipod", [0, -0.08, 0.45], [0.16, 0.02, 0.02], "DarkMetal"),
             box("Magazine", [0, -0.1, 0.05], [0.06, 0.12, 0.1], "DarkMetal")]
    return parts, [0, 0.05, 1.15], [0.07, 0.06, 0.1]


def minigun():
    parts = [barrel("Housing", [0, 0.02, 0.0], 0.12, 0.3, "DarkMetal"),
             box("Motor", [0, 0.02, -0.25], [0.18, 0.18, 0.22], "GunMetal"),
             box("Handle", [0, 0.18, -0.05], [0.04, 0.04, 0.3], "DarkMetal"),
             box("AmmoBox", [-0.2, -0.08, -0.15], [0.14, 0.18, 0.22], "Olive"),
             barrel("Ring", [0, 0.02, 0.55], 0.11, 0.05, "GunMetal")]
    for i in range(6):
        import math
        a = i * math.pi / 3
        parts.append(barrel(f"Barrel{i + 1}", [0.07 * math.cos(a), 0.02 + 0.07 * math.sin(a), 0.4],
                            0.02, 0.7, "GunMetal"))
    return parts, [0, 0.02, 0.76], [0.13, 0.0, -0.05]


def laser():
    parts = [box("Body", [0, 0.03, 0.05], [0.14, 0.14, 0.5], "White"),
             box("Fin", [0, 0.13, 0.0], [0.02, 0.08, 0.3], "Red"),
             barrel("Emitter", [0, 0.04, 0.42], 0.045, 0.3, "DarkMetal"),
             barrel("Lens", [0, 0.04, 0.58], 0.035, 0.03, "LaserGlow"),
             box("Coil1", [0, 0.04, 0.3], [0.12, 0.12, 0.03], "LaserGlow"),
             box("Coil2", [0, 0.04, 0.4], [0.12, 0.12, 0.03], "LaserGlow"),
             box("Grip", [0, -0.11, -0.06], [0.07, 0.16, 0.08], "DarkMetal", [-15, 0, 0]),
             box("Stock", [0, 0.02, -0.3], [0.06, 0.12, 0.2], "White")]
    return parts, [0, 0.04, 0.62], [0.08, 0.06, 0.05]


def plasma():
    parts = [box("Body", [0, 0.02, 0.0], [0.16, 0.16, 0.42], "GunMetal"),
             ball("Chamber", [0, 0.06, 0.2], 0.22, "PlasmaGlow"),
             barrel("Barrel", [0, 0.04, 0.45], 0.05, 0.36, "DarkMetal"),
             barrel("Tip", [0, 0.04, 0.64], 0.06, 0.04, "PlasmaGlow"),
             box("Tank", [0, 0.14, -0.12], [0.1, 0.08, 0.22], "PlasmaGlow"),
             box("Grip", [0, -0.12, -0.05], [0.08, 0.16, 0.09], "DarkMetal", [-15, 0, 0])]
    return parts, [0, 0.04, 0.68], [0.09, 0.07, 0.0]


def cannon():
    parts = [box("Breech", [0, 0.03, -0.1], [0.26, 0.24, 0.4], "Olive"),
             barrel("Barrel", [0, 0.05, 0.5], 0.075, 0.9, "DarkMetal"),
             barrel("MuzzleBrake", [0, 0.05, 0.95], 0.1, 0.12, "DarkMetal"),
             barrel("Recuperator", [0, 0.17, 0.3], 0.035, 0.5, "GunMetal"),
             box("Shield", [0, 0.05, 0.12], [0.5, 0.34, 0.04], "Olive"),
             box("Shell", [0.18, -0.05, -0.2], [0.08, 0.08, 0.2], "Brass")]
    return parts, [0, 0.05, 1.02], [0.15, 0.1, -0.1]


def railgun():
    parts = [box("Body", [0, 0.02, 0.0], [0.14, 0.18, 0.5], "DarkMetal"),
             box("RailTop", [0, 0.1, 0.55], [0.05, 0.03, 0.8], "Chrome"),
             box("RailBottom", [0, -0.04, 0.55], [0.05, 0.03, 0.8], "Chrome"),
             box("Glow", [0, 0.03, 0.55], [0.02, 0.1, 0.7], "RailGlow"),
             box("Cap1", [0, 0.03, 0.3], [0.1, 0.2, 0.04], "GunMetal"),
             box("Cap2", [0, 0.03, 0.8], [0.1, 0.2, 0.04], "GunMetal"),
             box("Battery", [0, 0.16, -0.12], [0.1, 0.07, 0.24], "RailGlow"),
             box("Grip", [0, -0.13, -0.08], [0.08, 0.16, 0.09], "DarkMetal", [-15, 0, 0])]
    return parts, [0, 0.03, 0.96], [0.08, 0.08, 0.0]


# ---- tuning ------------------------------------------------------------------
# id, name, model, shot sound, unlock type, unlock level, unlock price,
# damage, reload ms, magazine, interval ms as (value at level 1, step per level),
# upgrade price of the first step and its growth per level, maximum level,
# bullets per purchase and coins per bullet, muzzle flash size.
def gpara(origin, step, max_lv, coin, lv_coin):
    return {"originValue": origin, "lvValue": step, "maxLv": max_lv,
            "originCoin": coin, "lvCoin": lv_coin}


# Bullets cost coins, so what a gun does per coin matters as much as its
# rate of fire: the level-5 gift and the first gun for sale already do more
# per coin at their first level than the starting pistol does half-upgraded.
# Each gun at its first level does about the damage a second of the one
# before at half its upgrades, except the Cannon: its big rounds mostly kill
# more than once over in the late swarms, so its magazine and rate are set
# by the kills a second those levels need.
GUNS = [
    # id name       model    sound unlock  lv  price   damage     reload       mag      interval   coin  grow add  price flash
    (1, "Pistol",   pistol,  1,  "LEVEL", 1,  0,      (9, 1),    (1200, -30), (12, 1), (200, -4), 20,   5,  100, 1,  0.22),
    (2, "SMG",      smg,     2,  "LEVEL", 5,  0,      (13, 1),   (1800, -40), (24, 1), (120, -2), 40,   10, 150, 1,  0.22),
    (3, "Rifle",    rifle,   3,  "COINS", 0,  1500,   (24, 2),   (1700, -40), (20, 1), (170, -3), 60,   15, 120, 1,  0.28),
    (4, "Shotgun",  shotgun, 4,  "COINS", 0,  4000,   (100, 6),  (2000, -40), (8, 1),  (500, -8), 100,  25, 60,  2,  0.42),
    (5, "Sniper",   sniper,  5,  "COINS", 0,  8000,   (200, 12), (2200, -50), (6, 1),  (650, -11), 160, 40, 50,  3,  0.34),
    (6, "Minigun",  minigun, 6,  "COINS", 0,  15000,  (30, 1),   (2800, -60), (80, 3), (60, -1),  250,  60, 300, 1,  0.26),
    (7, "Laser",    laser,   7,  "COINS", 0,  35000,  (84, 4),   (2000, -40), (30, 1), (140, -2), 380,  95, 150, 2,  0.3),
    (8, "Plasma",   plasma,  8,  "COINS", 0,  60000,  (250, 14), (2200, -50), (14, 1), (300, -5), 560, 140, 80,  4,  0.4),
    (9, "Cannon",   cannon,  11, "COINS", 0,  90000,  (1060, 60), (2600, -60), (7, 1), (600, -10), 800, 200, 40, 6,  0.6),
    (10, "Railgun", railgun, 10, "COINS", 0,  140000, (1000, 50), (2400, -50), (10, 1), (400, -7), 1150, 290, 50, 6,  0.45),
]
MAX_LV = 10
# What a Chinese reader sees for each gun's name.
GUN_NAMES_ZH = {"Pistol": "手枪", "SMG": "冲锋枪", "Rifle": "步枪", "Shotgun": "霰弹枪", "Sniper": "狙击枪",
                "Minigun": "加特林", "Laser": "激光枪", "Plasma": "等离子枪", "Cannon": "加农炮", "Railgun": "电磁炮"}

# Colour of each gun's muzzle flash: fire for the powder guns, the glow of
# the energy guns.
FLASH_COLOURS = {7: [1.0, 0.35, 0.35, 1], 8: [0.45, 0.9, 1.0, 1], 10: [0.7, 0.55, 1.0, 1]}


def muzzle_flash(size, colour):
    return {"type": "ParticleSystem", "duration": 0.05, "looping": False, "playOnAwake": False,
            "startLifetime": [0.04, 0.07], "startSpeed": [0.5, 1.5], "startSize": [size * 0.7, size],
            "startRotation": [0, 360], "startColor": colour, "simulationSpace": "Local",
            "maxParticles": 40, "blendMode": "Additive",
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": 5, "maxCount": 8}]},
            "shape": {"type": "Cone", "radius": 0.02, "angle": 20},
            "sizeOverLifetime": {"enabled": True}, "colorOverLifetime": {"enabled": True}}


def gun(entry):
    (gid, name, model, sound, unlock, lv, price, dmg, reload, mag, interval,
     coin, grow, add, bullet_price, flash) = entry
    parts, muzzle, casing = model()
    for p_ in parts:
        p_["transform"]["position"] = sized(p_["transform"]["position"])
        p_["transform"]["scale"] = sized(p_["transform"]["scale"])
    muzzle, casing = sized(muzzle), sized(casing)
    root = f"Gun{gid}"
    flash_colour = FLASH_COLOURS.get(gid, [1.0, 0.75, 0.3, 1])
    return {
        "name": root,
        "components": [
            {"type": "GunParameter", "gunID": gid, "gunName": name, "gunNameZh": GUN_NAMES_ZH[name],
             "unlockType": unlock,
             "unlockLevel": lv, "unlockPrice": price,
             "damage": gpara(dmg[0], dmg[1], MAX_LV, coin, grow),
             "huanDan": gpara(reload[0], reload[1], MAX_LV, coin, grow),
             "DanJia": gpara(mag[0], mag[1], MAX_LV, coin, grow),
             "shotTime": gpara(interval[0], interval[1], MAX_LV, coin, grow),
             "bulletAdd": add, "bulletPrice": bullet_price},
            {"type": "RoleGun", "danKeTemplate": None if gid in (7, 8, 10) else "Bullet/Casing",
             "danKeObjTran": f"{root}/Model/CasingPort", "shotFire": f"{root}/Model/Muzzle/Flash",
             "effectName": f"Effect_GunShot{sound}", "bulletInit": f"{root}/Model/Muzzle"},
            {"type": "Animator", "controller": "Gun/Anim/Gun"},
        ],
        "children": [{
            "name": "Model",
            "children": parts + [
                {"name": "Muzzle", "transform": {"position": muzzle},
                 "children": [{"name": "Flash", "components": [muzzle_flash(flash, flash_colour)]}]},
                {"name": "CasingPort", "transform": {"position": casing}},
            ],
        }],
    }


# ---- animation ---------------------------------------------------------------
def clips():
    # Recoil: a kick back and up, then home; short enough for the fastest gun.
    write("Gun/Anim/GunShot.anim.json", {
        "wrapMode": "Once", "length": 0.1,
        "curves": [
            {"path": "Model", "property": "localPosition",
             "keys": [[0, [0, 0, 0]], [0.025, [0, 0.02, -0.14]], [0.1, [0, 0, 0]]]},
            {"path": "Model", "property": "localEulerAngles",
             "keys": [[0, [0, 0, 0]], [0.025, [-6, 0, 0]], [0.1, [0, 0, 0]]]}]})
    # Reload, one second long (played at 1 / reload time): the gun dips and
    # rolls to show its magazine, then comes back up.
    write("Gun/Anim/GunHuanDan.anim.json", {
        "wrapMode": "Once", "length": 1.0,
        "curves": [
            {"path": "Model", "property": "localPosition",
             "keys": [[0, [0, 0, 0]], [0.25, [0, -0.36, -0.1]], [0.75, [0, -0.36, -0.1]],
                      [1.0, [0, 0, 0]]]},
            {"path": "Model", "property": "localEulerAngles",
             "keys": [[0, [0, 0, 0]], [0.25, [20, 0, 30]], [0.5, [26, 0, 30]], [0.75, [20, 0, 30]],
                      [1.0, [0, 0, 0]]]}]})
    write("Gun/Anim/Gun.controller.json", {
        "defaultState": "Idle",
        "parameters": [{"name": "HuanSpeed", "type": "Float", "default": 1}],
        "states": [
            {"name": "Idle"},
            {"name": "GunShot", "clip": "Gun/Anim/GunShot",
             "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]},
            {"name": "GunHuanDan", "clip": "Gun/Anim/GunHuanDan", "speedParameter": "HuanSpeed",
             "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]}]})
    # The reticle swells briefly on every hit.
    write("Aim/Anim/ReticleHit.anim.json", {
        "wrapMode": "Once", "length": 0.16,
        "curves": [{"property": "localScale",
                    "keys": [[0, [1, 1, 1]], [0.05, [1.35, 1.35, 1.35]], [0.16, [1, 1, 1]]]}]})


# ---- bullets -------------------------------------------------------------------
def sparks(colour, speed, size, count, gravity):
    return {"type": "ParticleSystem", "duration": 0.1, "looping": False, "playOnAwake": True,
            "startLifetime": [0.15, 0.35], "startSpeed": speed, "startSize": size,
            "startColor": colour, "gravityModifier": gravity, "simulationSpace": "World",
            "maxParticles": 60, "blendMode": "Additive",
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": count[0],
                                                         "maxCount": count[1]}]},
            "shape": {"type": "Cone", "radius": 0.05, "angle": 55},
            "sizeOverLifetime": {"enabled": True}, "colorOverLifetime": {"enabled": True}}


def bullets():
    # Only the boss's last bullet really flies (instant hits burst where they
    # land): its speed is slow enough, in the 0.2 slow motion, for the
    # bullet camera to take its place and trail it before it arrives.
    write("Bullet/Bullet.prefab.json", {
        "name": "Bullet",
        "components": [
            {"type": "BulletCon", "carEffect": "Bullet/CarEffect", "groundEffect": "Bullet/GroundEffect",
             "speed": 15, "bulletRigid": "Bullet", "bulletCollider": "Bullet", "modelTran": "Bullet/Model",
             "modelScale": [1, 1, 1]},
            {"type": "Rigidbody", "mass": 0.05, "useGravity": False, "isKinematic": False},
            {"type": "BoxCollider", "isTrigger": True, "size": [0.2, 0.2, 0.6]}],
        "children": [
            part("Model", CYL, [0, 0, 0], [0.08, 0.25, 0.08], "Brass", [90, 0, 0]),
            # Impacts face back along the shot: the sparks fly toward the gun.
            {"name": "CarEffect", "active": False, "transform": {"rotation": [0, 180, 0]},
             "components": [sparks([1.0, 0.8, 0.35, 1], [3, 7], [0.08, 0.16], [10, 16], 0.6)]},
            {"name": "GroundEffect", "active": False, "transform": {"rotation": [0, 180, 0]},
             "components": [sparks([0.75, 0.68, 0.55, 1], [1.5, 4], [0.12, 0.25], [8, 12], 1.2)]}]})
    write("Bullet/TargetPoint.prefab.json", {
        "name": "TargetPoint",
        "components": [{"type": "BulletTargetPoint"}],
        "children": [part("Dot", SPHERE, [0, 0, 0], [0.12, 0.12, 0.12], "Marker")]})
    # A spent casing: one brass fleck thrown out to the side; it removes itself.
    write("Bullet/Casing.prefab.json", {
        "name": "Casing",
        "transform": {"rotation": [-40, 70, 0]},
        "components": [{"type": "ParticleSystem", "duration": 0.05, "looping": False,
                        "playOnAwake": True, "startLifetime": 0.6, "startSpeed": [2.0, 2.8],
                        "startSize": 0.045, "startColor": [0.9, 0.7, 0.25, 1],
                        "gravityModifier": 0.9, "simulationSpace": "World", "maxParticles": 2,
                        "stopAction": "Destroy",
                        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "minCount": 1,
                                                                     "maxCount": 1}]},
                        "shape": {"type": "Cone", "radius": 0.01, "angle": 10}}]})
    # The tracer: a thin glowing bar from its origin along z, one unit long at
    # scale 1, so that a z scale of s draws it s units long.
    write("Bullet/BulletLine.prefab.json", {
        "name": "BulletLine",
        "components": [{"type": "BulletLine"}],
        "children": [part("Line", CUBE, [0, 0, 0.5], [0.03, 0.03, 1], "Tracer")]})


# ---- turret rig --------------------------------------------------------------
def reticle_style1():
    # A ring of four ticks around a dot.
    bars = [box("Up", [0, 0.26, 0], [0.05, 0.2, 0.01], "ReticleGreen"),
            box("Down", [0, -0.26, 0], [0.05, 0.2, 0.01], "ReticleGreen"),
            box("Left", [-0.26, 0, 0], [0.2, 0.05, 0.01], "ReticleGreen"),
            box("Right", [0.26, 0, 0], [0.2, 0.05, 0.01], "ReticleGreen"),
            box("Dot", [0, 0, 0], [0.06, 0.06, 0.01], "ReticleGreen")]
    return {"name": "Style1", "children": bars}


def reticle_style2():
    # The heavy guns' reticle: an octagon with a red centre.
    import math
    bars = []
    for i in range(8):
        a = i * 45
        r = 0.36
        bars.append(box(f"Edge{i + 1}", [r * math.cos(math.radians(a + 22.5)),
                                         r * math.sin(math.radians(a + 22.5)), 0],
                        [0.04, 0.28, 0.01], "ReticleRed", [0, 0, a + 22.5]))
    bars.append(box("Dot", [0, 0, 0], [0.08, 0.08, 0.01], "ReticleRed"))
    return {"name": "Style2", "children": bars}


def rig():
    root = "GunTurret"
    pivot = f"{root}/Pivot"
    write("Turret/GunTurret.prefab.json", {
        "name": root,
        "components": [
            {"type": "BulletManager", "bulletTemplate": "Bullet/Bullet",
             "bulletTargetTemplate": "Bullet/TargetPoint", "metalHitEffect": None,
             "bulletOriginTran": f"{pivot}/AimOrigin", "bulletEndTran": f"{pivot}/AimOrigin/AimEnd",
             "miaoZhunAni": f"{pivot}/AimOrigin/Reticle"}],
        "children": [
            # The pitch range reaches from the road close behind the car up
            # to the aircraft and the flying boss hovering at 3.5 to 7.5.
            {"name": "Pivot", "transform": {"position": [0, 1.9, 0.3], "rotation": [4, 0, 0]},
             "components": [
                 {"type": "RoleOperation", "rotationDeltaX": 22, "rotationDeltaY": 35,
                  "isAutoAiming": False, "isAutoRotationX": True,
                  "amingTran": f"{root}/AimEdges", "amingLeft": f"{root}/AimEdges/Left",
                  "amingRight": f"{root}/AimEdges/Right", "checkEnemy": f"{root}/Probe",
                  "miaozhunquan": f"{pivot}/AimOrigin/Reticle"}],
             "children": [
                 # The sight line sits a little above the barrel, so that the
                 # sweep's pull toward a car's base still meets its body.
                 {"name": "AimOrigin", "transform": {"position": [0, 0.4, 0]},
                  "children": [
                      {"name": "AimEnd", "transform": {"position": [0, 0, 150]}},
                      {"name": "Reticle", "transform": {"position": [0, 0, 7]},
                       "components": [{"type": "Animation", "clip": "Aim/Anim/ReticleHit",
                                       "playAutomatically": False},
                                      # A wide swing of the sweep slides it back along the
                                      # aim line rather than off the screen.
                                      {"type": "ReticleInView", "distance": 7, "margin": 0.08}],
                       "children": [reticle_style1(), reticle_style2()]}]},
                 {"name": "Mount", "transform": {"position": [0, 0, 0]},
                  "components": [
                      {"type": "GunManager", "gunPosX_Min": 0.0, "gunPosX_Max": 0.18,
                       "gunRotationZ_Min": 0, "gunRotationZ_Max": -4,
                       "miaozhun1": f"{pivot}/AimOrigin/Reticle/Style1",
                       "miaozhun2": f"{pivot}/AimOrigin/Reticle/Style2"}]}]},
            # The sweep ray: level, at the height of the cars' bodies.
            {"name": "Probe", "transform": {"position": [0, 0.8, 0.3]}},
            {"name": "AimEdges", "transform": {"position": [0, 0, 2.3]},
             "children": [{"name": "Left", "transform": {"position": [-4.2, 0, 0]}},
                          {"name": "Right", "transform": {"position": [4.2, 0, 0]}}]}]})


def main():
    materials()
    clips()
    bullets()
    rig()
    for entry in GUNS:
        write(f"Gun/Gun{entry[0]}.prefab.json", gun(entry))


if __name__ == "__main__":
    main()
