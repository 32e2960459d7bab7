#!/usr/bin/env python3
"""Writes the battle scene (content/Scenes/Battle.scene.json), its HUD art
(content/UI/Battle) and the damage vignette clips (content/UI/Anim).

The HUD is laid out on the 1080 x 1920 reference canvas of a portrait phone;
the generator keeps the many rectangles consistent. Run it after changing the
layout and commit its output:  python3 tools/scenes/make_battle_scene.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import contentkit  # noqa: E402

BOLD = "Fonts/DejaVuSans-Bold"
REGULAR = "Fonts/DejaVuSans"

# --- helpers -----------------------------------------------------------------


def rect(amin, amax, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pos, size, pivot or anchor)


def stretch(left=0, bottom=0, right=0, top=0):
    # Offsets from the parent's edges (positive insets).
    return rect((0, 0), (1, 1), ((left - right) / 2, (bottom - top) / 2),
                (-(left + right), -(bottom + top)))


def image(color, sprite=None, ray=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
        if sprite.startswith("UI/RoundedRect") or sprite in ("UI/Battle/Pill", "UI/Battle/Panel"):
            c["imageType"] = "Sliced"
    c.update(extra)
    return c


def filled(color, sprite, method, origin=0, amount=1.0, clockwise=True):
    return image(color, sprite, imageType="Filled", fillMethod=method, fillOrigin=origin,
                 fillAmount=amount, fillClockwise=clockwise)


def text(s, size, color="#FFFFFF", align="MiddleCenter", font=BOLD):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False, "font": font, "horizontalOverflow": "Overflow",
            "verticalOverflow": "Overflow"}


def local(entries):
    return {"type": "LocalText", "localStrings": [
        {"language": lang, "text": s} for lang, s in entries]}


# Chinese for every fixed English text of the battle's screens; a text in
# this table gets both languages wherever it is used.
ZH = {
    "AIM": "瞄准", "SLOW": "慢速", "FAST": "快速", "FIRE": "射击", "RELOADING": "换弹中",
    "AIRCRAFT INCOMING": "敌机来袭", "AIM UP AT THE SKY": "向天空瞄准", "BOSS INCOMING": "首领来袭",
    "WARNING!": "警告！", "INVINCIBLE": "无敌", "TAP TO FIRE ▼": "点击射击 ▼",
    "CONTINUE?": "继续？", "WATCH VIDEO TO REVIVE": "观看视频复活", "CONTINUE": "继续",
    "No, thanks": "不用了", "PAUSED": "暂停", "BACK TO GARAGE": "返回车库",
    "OUT OF AMMO": "弹药耗尽", "BUY": "购买", "Give up": "放弃",
    "LEVEL CLEARED!": "过关！", "LEVEL FAILED": "挑战失败", "Bullets fired": "射出子弹", "Coins earned": "获得金币",
    "Well driven!": "开得漂亮！", "Your car is wrecked": "你的车被摧毁了",
    "Upgrade your gun in the garage": "去车库升级你的枪", "Stuck? Try the prize wheel!": "过不去？试试幸运转盘！",
    "Collect your coins": "领取你的金币", "COLLECT": "领取", "▶ VIDEO": "▶ 视频", "GARAGE": "车库",
    "NEXT": "下一关", "REPLAY": "重玩", "RANKS": "排行", "SHARE": "分享", "RATE": "评分",
    # The reload button: its letter in English, the word in Chinese.
    "R": "换弹",
}


def node(name, comps, children=None, active=True):
    texts = [c.get("text") for c in comps if c.get("type") == "Text"]
    if texts and texts[0] in ZH and not any(c.get("type") == "LocalText" for c in comps):
        comps = comps + [local([("English", texts[0]), ("Chinese", ZH[texts[0]])])]
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def call(target, method):
    return {"target": target, "method": method}


def button(name, rt, color, label, label_size, target, method, sprite="UI/RoundedRect",
           label_color="#FFFFFF", children=(), active=True):
    kids = [node("Label", [stretch(), text(label, label_size, label_color)])] if label else []
    kids += list(children)
    return node(name, [rt, image(color, sprite, ray=True),
                       {"type": "Button", "onClick": {"calls": [call(target, method)]}}],
                kids, active)


TOP, BOTTOM = 2, 3  # AdaptDirection values


def safe(n, *edges):
    """Keeps an element anchored at the top or bottom edge clear of that
    edge's unsafe strip (notch, rounded corners, system bars)."""
    n["components"].append({"type": "AdaptSafeArea", "adaptDirection": list(edges)})
    return n


def trigger(entries):
    return {"type": "EventTrigger", "triggers": [
        {"eventID": ev, "callback": {"calls": [call(t, m)]}} for ev, t, m in entries]}


# --- art -----------------------------------------------------------------------


def write_png(rel, w, h, pixel):
    """pixel(x, y): the RGBA of one pixel, rows top first."""
    contentkit.write_png(rel, w, h, bytes(c for y in range(h) for x in range(w) for c in pixel(x, y)))


def vignette(x, y, n=128):
    # White, transparent in the middle and opaque toward the edges; the
    # image's colour tints it red.
    u = (x + 0.5) / n * 2 - 1
    v = (y + 0.5) / n * 2 - 1
    d = max(0.0, (max(abs(u), abs(v)) ** 2 * 0.6 + (u * u + v * v) * 0.4) - 0.35) / 0.65
    a = int(255 * min(1.0, d) ** 1.6)
    return (255, 255, 255, a)


def write_art():
    write_png("UI/Battle/Vignette.png", 128, 128, vignette)
    sprites = {
        "Pill": {"shape": "roundedRect", "width": 96, "height": 96, "radius": 46, "border": [47, 47, 47, 47]},
        "Panel": {"shape": "roundedRect", "width": 128, "height": 128, "radius": 40, "border": [44, 44, 44, 44]},
        "Ring": {"shape": "ring", "diameter": 256, "thickness": 26},
        "ThinRing": {"shape": "ring", "diameter": 256, "thickness": 10},
    }
    for name, sprite in sprites.items():
        contentkit.write_json("UI/Battle/%s.sprite.json" % name, sprite, indent=2)
    clips = {
        # One red flash per hit.
        "RedTip": {"wrapMode": "Once", "curves": [
            {"property": "Graphic.color.a", "keys": [[0, 0], [0.08, 0.85], [0.6, 0]]}]},
        # Low life: the edges keep pulsing.
        "RedTipLoop": {"wrapMode": "Loop", "curves": [
            {"property": "Graphic.color.a", "interpolation": "Smooth",
             "keys": [[0, 0.35], [0.45, 0.95], [0.9, 0.35]]}]},
        "RedTipHide": {"wrapMode": "Once", "curves": [
            {"property": "Graphic.color.a", "keys": [[0, 0], [0.05, 0]]}]},
    }
    for name, clip in clips.items():
        clip = dict(name=name, **clip)
        contentkit.write_json("UI/Anim/%s.anim.json" % name, clip, indent=2)
    write_camera_shake()


CAMERA_SHAKE_CONTROLLER = "Player/Anim/CameraShake"


def write_camera_shake():
    """The camera mount's animator: idle until the trigger, then a short
    jolt of the mount that dies away and ends where it started."""
    jolt = [[0, [0, 0, 0]], [0.04, [0.16, 0.1, 0]], [0.09, [-0.13, -0.08, 0]], [0.15, [0.09, 0.05, 0]],
            [0.22, [-0.05, -0.03, 0]], [0.3, [0.02, 0.01, 0]], [0.38, [0, 0, 0]]]
    contentkit.write_json(CAMERA_SHAKE_CONTROLLER + ".controller.json", {
        "defaultState": "Idle",
        "parameters": [{"name": "CameraShakeTrigger", "type": "Trigger"}],
        "states": [{"name": "Idle"},
                   {"name": "Shake",
                    "clip": {"name": "CameraShake", "wrapMode": "Once",
                             "curves": [{"property": "localPosition", "keys": jolt}]},
                    "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]}],
        "anyState": [{"to": "Shake", "trigger": "CameraShakeTrigger"}]}, indent=2)


# --- the HUD -------------------------------------------------------------------

HUD = "HUD"
UI = HUD + "/BattleUI"
PANEL_DIM = "#000000B0"
PANEL = "#1D2740"
GOLD = "#FFD54A"
RED = "#FF4B4B"
GREEN = "#4BE36B"
CYAN = "#4FC3F7"


def top_bar():
    lv = node("LevelBar", [at((0.5, 1), (0, -92), (620, 96), (0.5, 0.5))], [
        node("CurLv", [at((0, 0.5), (0, 0), (96, 96)), image(GOLD, "UI/Circle")],
             [node("Text", [stretch(), text("1", 44, "#1D2740")])]),
        node("Track", [rect((0, 0.5), (1, 0.5), (0, 0), (-150, 30)), image("#00000080", "UI/Battle/Pill")],
             [node("Fill", [stretch(8, 7, 8, 7),
                            filled(GOLD, None, "Horizontal", 0, 0.0)])]),
        node("NextLv", [at((1, 0.5), (0, 0), (96, 96)), image("#FFFFFF", "UI/Circle")],
             [node("Text", [stretch(), text("2", 44, "#1D2740")])]),
        node("Count", [at((0.5, 0), (0, -30), (300, 54)), text("0/0", 42, "#FFFFFF"),
                       local([("English", "{0}/{1}")])]),
    ])
    life = node("LifeBar", [at((0.5, 1), (0, -232), (560, 64), (0.5, 0.5))], [
        node("Back", [stretch(), image("#00000099", "UI/Battle/Pill")]),
        node("Fill", [stretch(14, 12, 14, 12), filled(GREEN, None, "Horizontal", 0, 1.0)]),
        node("Heart", [at((0, 0.5), (-40, 0), (70, 70)), text("♥", 58, RED)]),
        node("Percent", [stretch(), text("100%", 42, "#FFFFFF")]),
    ])
    pause = button("PauseBtn", at((0, 1), (96, -96), (116, 116), (0.5, 0.5)), "#00000080", None, 0,
                   UI, "OnClickPause", sprite="UI/Circle", children=[
                       node("BarL", [at((0.5, 0.5), (-14, 0), (16, 48)), image("#FFFFFF", "UI/RoundedRectSmall")]),
                       node("BarR", [at((0.5, 0.5), (14, 0), (16, 48)), image("#FFFFFF", "UI/RoundedRectSmall")])])
    speed = button("AimSpeedBtn", at((1, 1), (-112, -96), (184, 96), (0.5, 0.5)), "#00000080", None, 0,
                   UI, "OnAmingSpeed", sprite="UI/Battle/Pill", children=[
                       node("Kuai", [stretch(), text("FAST", 42, GOLD)]),
                       node("Man", [stretch(), text("SLOW", 42, CYAN)], active=False),
                       node("Caption", [at((0.5, 0), (0, -50), (200, 50)), text("AIM", 42, "#FFFFFFE6")])])
    return [safe(n, TOP) for n in (lv, life, pause, speed)]


def bottom_bar():
    ammo = node("Ammo", [at((0, 0), (56, 300), (420, 110), (0, 0))], [
        node("Back", [stretch(), image("#00000080", "UI/Battle/Pill")]),
        node("Icon", [at((0, 0.5), (60, 0), (26, 70)), image(GOLD, "UI/RoundedRectSmall")]),
        node("Text", [rect((0, 0), (1, 1), (40, 0), (-90, 0)), text("0/0", 56, "#FFFFFF")]),
    ])
    reload_bar = node("ReloadBar", [at((0.5, 0), (0, 560), (460, 40))], [
        node("Label", [at((0.5, 1), (0, 38), (400, 56)), text("RELOADING", 42, GOLD)]),
    ])
    reload_bar["components"].append(filled("#FFFFFFE0", None, "Horizontal", 0, 0.0))
    reload_bar["active"] = False
    reload_btn = button("ReloadBtn", at((0, 0), (150, 150), (180, 180), (0.5, 0.5)), "#00000099", "R", 64,
                        UI, "OnClickHuanDanBtn", sprite="UI/Circle", label_color=GOLD)
    shot = node("ShotBtn", [at((1, 0), (-170, 170), (230, 230), (0.5, 0.5)), image("#FF4B4BCC", "UI/Circle", ray=True),
                            trigger([("PointerDown", UI, "ShotDown"), ("PointerUp", UI, "ShotUp")])],
                [node("Ring", [stretch(-10, -10, -10, -10), image("#FFFFFF90", "UI/Battle/ThinRing")]),
                 node("Label", [stretch(), text("FIRE", 46)])])
    return [safe(n, BOTTOM) for n in (ammo, reload_bar, reload_btn, shot)]


def tips():
    red = node("RedTip", [stretch(), image("#FF202000", "UI/Battle/Vignette"),
                          {"type": "Animation", "clips": ["UI/Anim/RedTip", "UI/Anim/RedTipLoop",
                                                          "UI/Anim/RedTipHide"],
                           "playAutomatically": False}])

    def banner(name, label, sub, color):
        return node(name, [rect((0, 0.5), (1, 0.5), (0, 330), (0, 190)), image(color)], [
            node("Title", [at((0.5, 0.5), (0, 22), (1000, 90)), text(label, 76, "#FFFFFF")]),
            node("Sub", [at((0.5, 0.5), (0, -54), (1000, 56)), text(sub, 42, "#FFFFFFD0")]),
        ], active=False)

    boss = banner("BossTip", "WARNING!", "BOSS INCOMING", "#C62828D0")
    plane = banner("AirplaneTip", "AIRCRAFT INCOMING", "AIM UP AT THE SKY", "#EF6C00D0")
    nodmg = safe(node("NoDamageTip", [at((0.5, 1), (0, -312), (520, 68)), image("#1565C0D0", "UI/Battle/Pill")],
                      [node("Text", [stretch(), text("INVINCIBLE", 42, "#FFFFFF")])], active=False), TOP)
    return red, [boss, plane, nodmg]


def continue_panel():
    box = node("Box", [at((0.5, 0.5), (0, 40), (860, 980)), image(PANEL, "UI/Battle/Panel")], [
        node("Title", [at((0.5, 1), (0, -110), (800, 100)), text("CONTINUE?", 84, GOLD)]),
        node("Sub", [at((0.5, 1), (0, -200), (800, 60)), text("Your car is wrecked", 38, "#FFFFFFC0", font=REGULAR)]),
        node("Countdown", [at((0.5, 0.5), (0, 40), (300, 300))], [
            node("Back", [stretch(), image("#FFFFFF30", "UI/Battle/Ring")]),
            node("Ring", [stretch(), filled(GOLD, "UI/Battle/Ring", "Radial360", 2, 1.0, True)]),
            node("Seconds", [stretch(), text("5", 130, "#FFFFFF")]),
        ]),
        button("ContinueBtn", at((0.5, 0), (0, 250), (660, 150)), "#43A047", "WATCH VIDEO TO REVIVE", 40,
               UI, "OnClickContinue"),
        button("CancelBtn", at((0.5, 0), (0, 100), (400, 90)), "#00000000", "No, thanks", 38, UI,
               "OnClickCloseContinue", label_color="#FFFFFFB0", active=False),
    ])
    return node("ContinuePanel", [stretch(), image(PANEL_DIM, ray=True)], [box], active=False)


def modal(name, comps, title, title_color, children, height=900, y=0):
    """A full-screen dimming layer that takes every touch, with an opaque box
    on it, `y` from the middle; a box without a title carries its own (the
    level end's outcomes)."""
    heading = [node("Title", [at((0.5, 1), (0, -100), (800, 100)), text(title, 76, title_color)])] if title else []
    box = node("Box", [at((0.5, 0.5), (0, y), (860, height)), image(PANEL, "UI/Battle/Panel")], heading + children)
    return node(name, [stretch(), image(PANEL_DIM, ray=True)] + comps, [box], active=False)


def game_over_panel():
    me = UI_ROOT + "/GameOverUI"
    stats = [
        node("Level", [at((0.5, 1), (0, -185), (800, 60)), text("LEVEL 1", 44, "#FFFFFF"),
                       local([("English", "LEVEL {0}"), ("Chinese", "第{0}关")])]),
        node("BulletsLabel", [at((0.5, 1), (-150, -265), (400, 50)), text("Bullets fired", 34, "#FFFFFFB0", font=REGULAR)]),
        node("Bullets", [at((0.5, 1), (220, -265), (300, 50)), text("0", 40, "#FFFFFF")]),
        node("CoinsLabel", [at((0.5, 1), (-150, -325), (400, 50)), text("Coins earned", 34, "#FFFFFFB0", font=REGULAR)]),
        node("Coins", [at((0.5, 1), (220, -325), (300, 50)), text("0", 40, GOLD)]),
    ]
    # Exactly one of the two outcome groups shows; each spans the box and
    # carries its message and its way on (next after a win, replay after a
    # failure).
    def outcome_title(title, color, band):
        # A coloured band across the top of the box under the outcome's title
        # (both held by their top edge), ending above the level line.
        return [node("Band", [at((0.5, 1), (0, -18), (860, 150)), image(band, "UI/Battle/Panel")]),
                node("Title", [at((0.5, 1), (0, -33), (800, 120)), text(title, 72, color)])]

    win = node("Win", [stretch()], outcome_title("LEVEL CLEARED!", "#FFFFFF", "#2E9E4A") + [
        node("Message", [at((0.5, 1), (0, -400), (800, 80)), text("Well driven!", 48, GREEN)]),
        button("NextBtn", at((0.5, 0), (150, 230), (280, 100)), "#1E88E5", "NEXT", 38, me, "OnClickNext"),
    ], active=False)
    fail = node("Failure", [stretch()], outcome_title("LEVEL FAILED", "#FFFFFF", "#C62828") + [
        node("TipNormal", [at((0.5, 1), (0, -400), (800, 80)),
                           text("Upgrade your gun in the garage", 36, "#FFFFFFC0", font=REGULAR)]),
        node("TipFailure", [at((0.5, 1), (0, -400), (800, 80)),
                            text("Stuck? Try the prize wheel!", 36, GOLD, font=REGULAR)], active=False),
        button("ReplayBtn", at((0.5, 0), (150, 230), (280, 100)), "#1E88E5", "REPLAY", 38, me, "OnClickReplay"),
    ], active=False)
    collect = button("CollectBtn", at((0.5, 0), (0, 370), (640, 130)), "#43A047", None, 0, me, "OnClickLingQuCoin",
                     children=[node("Caption", [rect((0, 0), (0.6, 1)), text("COLLECT", 44)]),
                               node("Coin", [at((0.6, 0.5), (20, 0), (56, 56)), image(GOLD, "UI/Circle")]),
                               node("Label", [rect((0.6, 0), (1, 1), (40, 0), (-60, 0)), text("0", 48, GOLD)])])
    video = button("VideoBtn", at((0.5, 0), (0, 520), (640, 110)), "#8E24AA", None, 0, me, "OnClickVedio",
                   children=[node("Caption", [rect((0, 0), (0.6, 1)), text("▶ VIDEO", 40)]),
                             node("Label", [rect((0.6, 0), (1, 1)), text("0x3", 44, GOLD)])], active=False)
    home = button("HomeBtn", at((0.5, 0), (-150, 230), (280, 100)), "#546E7A", "GARAGE", 38, me, "OnClickHome")
    extras = [button(name, at((0.5, 0), (x, 85), (230, 90)), "#00000060", label, 32, me, method,
                     label_color="#FFFFFFD0")
              for name, x, label, method in (("RankBtn", -260, "RANKS", "OnClickRank"),
                                             ("ShareBtn", 0, "SHARE", "OnClickShare"),
                                             ("RateBtn", 260, "RATE", "OnClickEvalution"))]
    teach_me = me + "/Box/GameOverTeach"
    teach = node("GameOverTeach", [stretch(), {
        "type": "GameOverTeachUI", "teachObj": teach_me, "fingerObj": teach_me + "/Finger",
        "tipObj": teach_me + "/Tip", "tipText": teach_me + "/Tip/Text"}], [
        node("Finger", [at((0.5, 0), (200, 330), (110, 110)), image("#FFFFFFE0", "UI/Circle")]),
        node("Tip", [at((0.5, 0), (0, 660), (800, 90)), image("#000000A0", "UI/Battle/Panel")],
             [node("Text", [stretch(20, 5, 20, 5), text("Collect your coins", 36, "#FFFFFF")])]),
    ], active=False)
    # The HUD's coin counter stays over this panel (the coins fly into it):
    # the box sits low enough to leave the counter clear, and follows it
    # down a notch.
    panel = modal("GameOverUI", [], None, GOLD,
                  stats + [win, fail, collect, video, home] + extras + [teach], 1150, y=-50)
    safe(panel["children"][0], TOP)
    panel["components"].append({
        "type": "GameOverUI",
        "levelText": me + "/Box/Level", "levelFailText": me + "/Box/Level",
        "bulletText": me + "/Box/Bullets", "coinsText": me + "/Box/Coins",
        "coinsLevelText": me + "/Box/CollectBtn/Label", "vedioObj": me + "/Box/VideoBtn",
        "vedioText": me + "/Box/VideoBtn/Label", "winObj": me + "/Box/Win", "failureObj": me + "/Box/Failure",
        "tipNormal": me + "/Box/Failure/TipNormal", "tipFailure": me + "/Box/Failure/TipFailure"})
    return panel


def pause_panel():
    me = UI_ROOT + "/PauseUI"
    kids = [button("ContinueBtn", at((0.5, 0.5), (0, 40), (600, 140)), "#43A047", "CONTINUE", 48, me, "OnClickContinue"),
            button("GarageBtn", at((0.5, 0.5), (0, -150), (600, 120)), "#546E7A", "BACK TO GARAGE", 40, me, "OnClickMain")]
    panel = modal("PauseUI", [], "PAUSED", "#FFFFFF", kids, 700)
    panel["components"].append({"type": "PauseUI"})
    return panel


def no_bullet_panel():
    me = UI_ROOT + "/TipNoBulletUI"
    kids = [
        node("Offer", [at((0.5, 0.5), (0, 120), (800, 70)), text("Buy 0 bullets?", 44, "#FFFFFF"),
                       local([("English", "Buy {0} bullets?"), ("Chinese", "购买{0}发子弹?")])]),
        node("Price", [at((0.5, 0.5), (0, 20), (400, 80))], [
            node("Coin", [at((0, 0.5), (60, 0), (64, 64)), image(GOLD, "UI/Circle")]),
            node("Text", [rect((0, 0), (1, 1), (40, 0), (-80, 0)), text("0", 56, GOLD)])]),
        button("BuyBtn", at((0.5, 0), (0, 190), (600, 130)), "#43A047", "BUY", 48, me, "OnClickBuy"),
        button("CloseBtn", at((0.5, 0), (0, 70), (400, 90)), "#00000000", "Give up", 38, me, "OnClickClose",
               label_color="#FFFFFFB0"),
    ]
    panel = modal("TipNoBulletUI", [], "OUT OF AMMO", RED, kids, 720)
    panel["components"].append({"type": "TipNoBulletUI", "tipBuy": me + "/Box/Offer",
                                "coinNum": me + "/Box/Price/Text"})
    return panel


def teach_overlay():
    me = UI_ROOT + "/TeachUI"
    hint = node("AimingHint", [at((0.5, 0.5), (0, -120), (520, 260))], [
        node("Track", [at((0.5, 0.5), (0, 0), (460, 14)), image("#FFFFFF70", "UI/RoundedRectSmall")]),
        node("Left", [at((0.5, 0.5), (-250, 0), (80, 80)), text("◀", 64, "#FFFFFFD0")]),
        node("Right", [at((0.5, 0.5), (250, 0), (80, 80)), text("▶", 64, "#FFFFFFD0")]),
        node("Finger", [at((0.5, 0.5), (0, 0), (130, 130)), image("#FFFFFFE0", "UI/Circle")],
             [node("Inner", [stretch(22, 22, 22, 22), image(GOLD, "UI/Circle")])]),
    ], active=False)
    marker = node("Marker", [at((0.5, 0.5), (0, 0), (150, 150)), image(RED, "UI/Battle/ThinRing")],
                  [node("Dot", [at((0.5, 0.5), (0, 0), (22, 22)), image(RED, "UI/Circle")])])
    fire = safe(node("FireHint", [at((1, 0), (-185, 360), (370, 80)), text("TAP TO FIRE ▼", 42, GOLD)],
                     active=False), BOTTOM)
    fire2 = safe(node("FireHint2", [at((1, 0), (-185, 360), (370, 80)), text("TAP TO FIRE ▼", 42, GOLD)],
                      active=False), BOTTOM)
    tip = node("TipBack", [at((0.5, 0.5), (0, 470), (980, 230)), image("#000000A0", "UI/Battle/Panel")],
               [node("TipText", [stretch(30, 10, 30, 10), text("", 44, "#FFFFFF")])])
    overlay = node("TeachUI", [stretch(), {
        "type": "TeachUI", "battleUI": UI, "uiCamera": None, "aimingObj": me + "/AimingHint",
        "animingImage": me + "/Marker", "fireObj": me + "/FireHint", "playAimingImage": RETICLE,
        "tipText": me + "/TipBack/TipText", "fireObj2": me + "/FireHint2"}], [tip, hint, marker, fire, fire2],
        active=False)
    # The marker only shows for the guided sequence.
    marker["active"] = False
    return overlay


UI_ROOT = UI
RETICLE = "Player/RoleCar/GunTurret/Pivot/AimOrigin/Reticle"


def hud():
    red, warnings = tips()
    aimpad = node("AimPad", [stretch(0, 0, 0, 300), image("#00000000", ray=True),
                             trigger([("PointerDown", UI, "AmingRotationDown"),
                                      ("PointerUp", UI, "AmingRotationUp"),
                                      ("Drag", UI, "DragRotation")])])
    # The counter's template places its bar at the top-right corner of its
    # parent; this box moves that corner below the life bar.
    coins = safe(node("CoinsBox", [stretch(0, 0, 0, 160)], [{"template": "UI/Coins/CoinsCon", "name": "Coins"}]),
                 TOP)
    glod = {"template": "UI/Coins/GlodTip", "name": "GlodTip"}
    battle_ui = node("BattleUI", [stretch(), {
        "type": "BattleUI",
        "coinsCon": UI + "/CoinsBox/Coins",
        "bloodImage": UI + "/LifeBar/Fill", "bloodPercentText": UI + "/LifeBar/Percent",
        "levelImage": UI + "/LevelBar/Track/Fill", "curLvText": UI + "/LevelBar/CurLv/Text",
        "nextLvText": UI + "/LevelBar/NextLv/Text", "lvEnemyNum": UI + "/LevelBar/Count",
        "bulletText": UI + "/Ammo/Text", "huandanImage": UI + "/ReloadBar",
        "helpObj": UI + "/TeachUI", "pauseObj": UI + "/PauseBtn",
        "amingSpeedTipKuai": UI + "/AimSpeedBtn/Kuai", "amingSpeedTipMan": UI + "/AimSpeedBtn/Man",
        "continueObj": UI + "/ContinuePanel", "continueCancleBtn": UI + "/ContinuePanel/Box/CancelBtn",
        "continueProgress": UI + "/ContinuePanel/Box/Countdown/Ring",
        "continueProgressText": UI + "/ContinuePanel/Box/Countdown/Seconds",
        "continueWaitTime": 5, "noDamageTip": UI + "/NoDamageTip", "redTip": UI + "/RedTip",
        "bossTip": UI + "/BossTip", "airplaneTip": UI + "/AirplaneTip"}],
        # The panels come after every control: each dims and takes the touches
        # of the whole HUD. The coin counter (it takes no touch) stays over
        # them, so the level end's coins are seen arriving.
        [red, aimpad] + top_bar() + bottom_bar() + warnings + [glod, teach_overlay()] +
        [continue_panel(), no_bullet_panel(), pause_panel(), game_over_panel(), coins])
    # Laid out to match the screen's height, switched to its width on
    # narrower screens (AdaptCanvas): the whole reference layout is on screen.
    return node(HUD, [rect((0.5, 0.5), (0.5, 0.5)), {"type": "Canvas", "sortingOrder": 10},
                      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                       "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1},
                      {"type": "AdaptCanvas"}], [battle_ui])


# --- the 3D side -------------------------------------------------------------------


def box(name, pos, scale, material, mesh="Primitives/Cube", rot=None):
    n = contentkit.shape(name, mesh, material, {"position": list(pos), "scale": list(scale)})
    if rot:
        n["transform"]["rotation"] = list(rot)
    return n


def player_car():
    # The car drives toward -z; the camera rides in front of it and looks
    # back (+z) over the gun at the road and the chasing enemies. The car,
    # the turret (aim pivot, gun mount, bullet manager, reticles) come from
    # their templates; the scene adds the camera on a rig that a ram shakes
    # (the car's controller shakes the first shake action among its children).
    camera = {"name": "Main Camera", "tag": "MainCamera",
              "transform": {"position": [0, 5.4, -4.4], "rotation": [22, 0, 0]},
              "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3,
                              "farClipPlane": 400, "clearFlags": "Skybox"},
                             {"type": "CameraFollowBullet"},
                             # Lights the boss's underside while the camera rides the last bullet.
                             {"type": "LastBulletFill", "fillAmbient": [0.8, 0.8, 0.8, 1], "fillIntensity": 1.3,
                              "fadeSeconds": 0.4}]}
    # Between the rig and the camera, a mount whose animator plays the
    # animated jolt when a missile hits the car (CameraShake); at rest it
    # leaves the camera where the rig holds it.
    mount_path = "Player/RoleCar/CameraRig/ShakeMount"
    mount = {"name": "ShakeMount",
             "components": [{"type": "Animator", "controller": CAMERA_SHAKE_CONTROLLER},
                            {"type": "CameraShake", "CamerShakeAnimator": mount_path}],
             "children": [camera]}
    rig = {"name": "CameraRig",
           "components": [{"type": "ActionShake", "shakeX": 0.12, "shakeY": 0.09, "shakeNumber": 6}],
           "children": [mount]}
    car = {"template": "Player/PlayerCar", "name": "RoleCar",
           "children": [rig, {"template": "Turret/GunTurret", "name": "GunTurret"}]}
    return {"name": "Player", "components": [{"type": "RoleManager"}], "children": [car]}


def warm_up():
    """One staged hit when the battle starts, on a hidden target far under the
    road on the "InitObject" layer: the impact burst and a bullet mark are
    made once before the first real shot needs them."""
    me = "InitObject"
    target = {"name": "Target", "tag": "Enemy", "layer": "InitObject",
              "transform": {"position": [0, 0, 6]},
              "components": [{"type": "BoxCollider", "size": [2, 2, 2]}],
              "children": [{"name": "Model", "layer": "InitObject", "transform": {"scale": [2, 2, 2]},
                            "components": [{"type": "MeshFilter", "mesh": "Primitives/Cube"},
                                           {"type": "MeshRenderer", "materials": ["Materials/Enemy/Body"]}]}]}
    return {"name": me, "transform": {"position": [0, -60, 0]},
            "components": [{"type": "InitObject", "beginObj": me + "/Begin", "_bullet": me + "/Bullet",
                            "decalTemplate": "Effects/BulletHole"}],
            "children": [{"name": "Begin"}, {"template": "Bullet/Bullet", "name": "Bullet"}, target]}


def world():
    return [
        {"name": "GameCon", "components": [{"type": "GameCon"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        # Esc / the phone's back key.
        {"name": "BackKey", "components": [{"type": "BattleBackKey"}]},
        {"template": "Road/Road", "name": "Road"},
        {"name": "EnemyManager", "components": [{"type": "EnemyManager", "enemyTime": 1.3, "roleDistance": 12,
                                                  "roleDistancePlanes": 14, "initDistance": 40}]},
        {"name": "MissleManager", "components": [{"type": "MissleManager"}]},
        {"name": "MeshDecalManager", "components": [
            {"type": "MeshDecalManager", "decalTemplate": "Effects/BulletHole", "maxDecals": 40}]},
        warm_up(),
        player_car(),
    ]


def main():
    write_art()
    scene = {"objects": world() + [hud()]}
    contentkit.write_json("Scenes/Battle.scene.json", scene, ensure_ascii=False)


if __name__ == "__main__":
    main()
