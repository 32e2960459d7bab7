#!/usr/bin/env python3
"""Writes the garage content: the main scene (content/Scenes/Main.scene.json)
and the shop panel template (content/Shop/ShopUI.prefab.json).

The screens repeat the same few shapes (labelled buttons, parameter rows,
popup panels), so they are described here once and written out as plain
content files. Run it again after changing the layout or adding a gun
template under content/Gun:

    python3 tools/menu/make_garage.py

Layout units are those of the 1080 x 1920 portrait reference; positions
given "from the top" are the distance of the element's centre below the top
edge of its parent.
"""
import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import contentkit  # noqa: E402

# The gun templates the garage shows are read from the committed content.
CONTENT = os.path.join(contentkit.REPO, "content")

BOLD = "Fonts/DejaVuSans-Bold"
# Chinese entries name the bold Latin font too: the text sets a string the
# font lacks in the bold Chinese font the build cuts (same weight).
ZH = BOLD
GOLD = "#FFD54A"
WHITE = "#FFFFFF"
MUTED = "#9FB0C8"
PANEL = "#1C2740"
PANEL_DARK = "#131B2C"
GREEN = "#34C759"
ORANGE = "#FF9F1C"
BLUE = "#2F80ED"
RED = "#FF4D4D"
DIM = "#000000B0"
# White text still reads through a 95 % dimming layer: the panels with a
# coin balance of their own (the shop, opened over screens full of counters
# and prompts, and the prize wheel) hide the screen behind an opaque backdrop.
BACKDROP = "#070A12"


class Node:
    def __init__(self, name, parent=None, active=True):
        self.name = name
        self.parent = parent
        self.active = active
        # A modal popup is drawn over (and so catches every touch before)
        # everything else on its canvas: it is kept after its siblings.
        self.modal = False
        self.components = []
        self.children = []
        self.extra = {}
        if parent is not None:
            names = [c.name for c in parent.children]
            assert name not in names, f"duplicate child {name} under {parent.path}"
            parent.children.append(self)

    @property
    def path(self):
        return self.name if self.parent is None else self.parent.path + "/" + self.name

    def add(self, comp):
        self.components.append(comp)
        return self

    def json(self):
        out = {"name": self.name}
        out.update(self.extra)
        if not self.active:
            out["active"] = False
        if self.components:
            out["components"] = self.components
        if self.children:
            kids = [c for c in self.children if not c.modal] + [c for c in self.children if c.modal]
            out["children"] = [c.json() for c in kids]
        return out


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}


def bottom(x, y, w, h):
    """Centre `y` above the parent's bottom edge, `x` from its middle."""
    return rect((0.5, 0), (0.5, 0), (x, y), (w, h))


def canvas(node, order):
    """A root canvas: laid out on the 1080 x 1920 portrait reference to
    match the screen's height, switched to its width on narrower screens
    (AdaptCanvas), so the whole reference layout is always on screen."""
    node.add(rect()).add({"type": "Canvas", "sortingOrder": order})
    node.add({"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1})
    node.add({"type": "AdaptCanvas"})
    return node


def safe(node, *edges):
    """Keeps an element anchored at the top or bottom edge clear of that
    edge's unsafe strip (notch, rounded corners, system bars)."""
    node.add({"type": "AdaptSafeArea", "adaptDirection": list(edges)})
    return node


TOP, BOTTOM = 2, 3  # AdaptDirection values


def stretch(inset=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def top(x, y, w, h):
    """Centre `y` below the parent's top edge, `x` from its middle."""
    return rect((0.5, 1), (0.5, 1), (x, -y), (w, h))


def middle(x, y, w, h):
    """An element of the screen's middle band (between the top group and
    the bottom one): placed as in the reference layout, `y` from its top,
    but anchored at the middle so it stays centred on taller screens."""
    return rect((0.5, 0.5), (0.5, 0.5), (x, 960 - y), (w, h))


def centre(x, y, w, h):
    return rect((0.5, 0.5), (0.5, 0.5), (x, y), (w, h))


def image(color, sprite="UI/RoundedRect", sliced=True, raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        if sliced:
            c["imageType"] = "Sliced"
    return c


def text(s, size=40, color=WHITE, align="MiddleCenter", font=BOLD):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False, "horizontalOverflow": "Overflow"}
    if font:
        c["font"] = font
    return c


def local(en, zh):
    return {"type": "LocalText", "defaultLanguage": "English", "localStrings": [
        {"language": "English", "text": en},
        {"language": "Chinese", "text": zh, "font": ZH}]}


def label(parent, name, layout, s, size=40, color=WHITE, align="MiddleCenter", zh=None, font=BOLD):
    n = Node(name, parent).add(layout).add(text(s, size, color, align, font))
    if zh is not None:
        n.add(local(s, zh))
    return n


def call(target, method):
    return {"calls": [{"target": target.path, "method": method}]}


def button(parent, name, layout, target, method, color, caption=None, size=44, zh=None,
           sprite="UI/RoundedRect", active=True):
    n = Node(name, parent, active).add(layout).add(image(color, sprite, raycast=True))
    n.add({"type": "Button", "onClick": call(target, method)})
    if caption is not None:
        label(n, "Caption", stretch(), caption, size, zh=zh)
    return n


def gun_picture(gid):
    """The picture of a gun, drawn from its template by tools/gunicons at build time."""
    return f"UI/Guns/Gun{gid}"


def gun_templates():
    guns = []
    for f in glob.glob(os.path.join(CONTENT, "Gun", "Gun*.prefab.json")):
        m = re.fullmatch(r"Gun(\d+)\.prefab\.json", os.path.basename(f))
        if not m:
            continue
        data = json.load(open(f))
        para = next(c for c in data.get("components", []) if c.get("type") == "GunParameter")
        guns.append((int(m.group(1)), para, model_length(data)))
    return sorted(guns)


def model_length(node):
    """Length along z (the barrel axis) and height of a gun template's boxes."""
    zs = []
    ys = []

    def walk(n, off):
        t = n.get("transform", {})
        p = t.get("position", [0, 0, 0])
        s = t.get("scale", [1, 1, 1])
        if isinstance(s, (int, float)):
            s = [s, s, s]
        at = [off[i] + p[i] for i in range(3)]
        if any(c.get("type") == "MeshFilter" for c in n.get("components", [])):
            zs.extend([at[2] - s[2] / 2, at[2] + s[2] / 2])
            ys.extend([at[1] - s[1] / 2, at[1] + s[1] / 2])
        for c in n.get("children", []):
            walk(c, at)

    walk(node, [0, 0, 0])
    if not zs:
        return 1.0, 1.0
    return max(zs) - min(zs), max(ys) - min(ys)


# ---------------------------------------------------------------------------
# The shop panel template


def make_shop():
    root = canvas(Node("ShopUI"), 30)
    shop = {"type": "ShopUI"}
    root.add(shop)
    # Opened over a screen that has its own coin counter and prompts: none
    # of them shows through, and the shop's one counter sits in the panel's
    # corner.
    Node("Dim", root).add(stretch()).add(image(BACKDROP, sprite=None, raycast=True))
    panel = Node("Panel", root).add(centre(0, 40, 900, 1000)).add(image(PANEL_DARK))
    label(panel, "Title", top(-130, 90, 400, 100), "SHOP", 72, GOLD, zh="商店")
    label(panel, "Offer", top(0, 230, 800, 70), "FREE COINS", 46, WHITE, zh="免费金币")
    coin = Node("CoinIcon", panel).add(top(-150, 420, 170, 170)).add(image(GOLD, "UI/Coins/CoinDisc", False))
    label(coin, "Mark", stretch(), "$", 90, "#B8860B")
    amount = label(panel, "Amount", top(90, 420, 300, 130), "888", 96, GOLD, "MiddleLeft")
    # The shop tints this button's own image: white while a video is ready,
    # grey otherwise, so its face is white and the colour is in the caption.
    ads = button(panel, "FreeCoins", top(0, 650, 620, 170), root, "OnClickFreeCoins", WHITE)
    label(ads, "Caption", rect((0, 0), (1, 1), (40, 0), (-80, 0)), "WATCH VIDEO", 54, GREEN, zh="观看视频")
    play = Node("PlayIcon", ads).add(rect((0, 0.5), (0, 0.5), (70, 0), (80, 80))).add(image(GREEN, "UI/Circle", False))
    label(play, "Arrow", stretch(), ">", 50, WHITE)
    button(panel, "Close", top(0, 880, 420, 120), root, "OnClickClose", "#51627F", "CLOSE", 46, zh="关闭")

    tip, tip_panel = popup(root, "NoVideoTip", 800, 480)
    label(tip_panel, "Text", top(0, 150, 720, 200),
          "No video is ready yet.\nPlease try again later.", 46, WHITE, zh="广告视频还没有准备好\n请稍后再试")
    tip_panel.children[-1].components[1]["horizontalOverflow"] = "Wrap"
    button(tip_panel, "OK", top(0, 370, 360, 120), root, "OnClickCloseTip", BLUE, "OK", 50, zh="好的")

    # The counter's template puts its bar 150 units under the top-right
    # corner of its parent: this box brings it to the panel's top corner,
    # right of the title.
    coins_box = Node("CoinsBox", panel).add(rect((0, 1), (1, 1), (10, 110), (0, 400), (0.5, 1)))
    coins = Node("CoinsCon", coins_box)
    coins.extra["template"] = "UI/Coins/CoinsCon"
    shop.update({"tipCoins": coins.path, "adsButton": ads.path, "noAdsTipObject": tip.path,
                 "adsCoinText": amount.path})
    return root.json()


# ---------------------------------------------------------------------------
# The main scene


def param_row(params, name, y, caption, zh, canvas, method):
    row = Node(name, params).add(top(0, y, 1000, 120)).add(image(PANEL))
    label(row, "Name", rect((0, 0.5), (0, 0.5), (36, 18), (300, 50), (0, 0.5)), caption, 36, MUTED,
          "MiddleLeft", zh=zh)
    lv = label(row, "Lv", rect((0, 0.5), (0, 0.5), (36, -28), (300, 50), (0, 0.5)), "LV.1/10", 38, GOLD,
               "MiddleLeft", font=BOLD)
    value = label(row, "Value", rect((0, 0.5), (0, 0.5), (310, 0), (220, 70), (0, 0.5)), "0", 46, WHITE,
                  "MiddleLeft")
    btn = button(row, "Upgrade", rect((1, 0.5), (1, 0.5), (-20, 0), (270, 96), (1, 0.5)), canvas, method,
                 ORANGE)
    info = Node("Info", btn).add(stretch())
    # The step belongs to what the next level brings: it sits left of the
    # button but hides with the price once the parameter is at its top. It
    # is held by its right end, so a long value ("1540ms") and a long step
    # ("-40ms") keep the row's width between them.
    step = label(info, "Step", rect((0, 0.5), (0, 0.5), (-16, 0), (160, 60), (1, 0.5)), "+1", 38, GREEN,
                 "MiddleRight")
    label(info, "Up", rect((0, 0.5), (0, 0.5), (20, 0), (110, 60), (0, 0.5)), "UP", 38, WHITE, "MiddleLeft",
          zh="升级")
    Node("Coin", info).add(rect((0, 0.5), (0, 0.5), (118, 0), (44, 44), (0, 0.5))).add(
        image(GOLD, "UI/Coins/CoinDisc", False))
    price = label(info, "Price", rect((0, 0.5), (0, 0.5), (168, 0), (110, 60), (0, 0.5)), "40", 38, WHITE,
                  "MiddleLeft")
    maxed = Node("Max", btn, active=False).add(stretch())
    label(maxed, "Text", stretch(), "MAX", 46, GOLD, zh="满级")
    dot = Node("Dot", btn).add(rect((1, 1), (1, 1), (-4, -4), (34, 34))).add(image(RED, "UI/Circle", False))
    finger_point(btn, (0, 0.5), (55, -8))
    return ({"LvText": lv.path, "ValueText": value.path, "LvValueText": step.path, "coinText": price.path},
            {"btn": btn.path, "infoObj": info.path, "maxObj": maxed.path, "dot": dot.path}, btn)


def finger_point(target, anchor, pos):
    """Where the tutorial finger points at `target`: a spot on the button's
    caption or beside it, never on its price."""
    return Node("FingerAt", target).add(rect(anchor, anchor, pos, (10, 10)))


def popup(parent, name, w, h, y=0, backdrop=DIM):
    """A modal panel: a dimming layer over the whole screen that takes every
    touch outside the panel, drawn after everything else on its canvas. A
    panel with a coin balance of its own hides the screen's counter behind
    an opaque `backdrop`."""
    dim = Node(name, parent, active=False).add(stretch()).add(image(backdrop, sprite=None, raycast=True))
    dim.modal = True
    panel = Node("Panel", dim).add(centre(0, y, w, h)).add(image(PANEL_DARK))
    return dim, panel


def make_main():
    guns = gun_templates()
    objects = []

    cam = Node("Main Camera")
    cam.extra["tag"] = "MainCamera"
    cam.add({"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#15203A", "fieldOfView": 40})
    cam.add({"type": "GarageCamera"})
    objects.append(cam)

    light = Node("Light")
    light.extra["transform"] = {"rotation": [35, -30, 0]}
    light.add({"type": "Light", "color": "#FFF4E0", "intensity": 1.15})
    objects.append(light)

    events = Node("EventSystem").add({"type": "EventSystem", "pixelDragThreshold": 4})
    objects.append(events)

    # ---- the garage screen --------------------------------------------
    root = canvas(Node("GarageCanvas"), 0)
    objects.append(root)

    # A lit floor under the centred gun, behind the screen's controls.
    stage = Node("Stage", root).add(middle(0, 870, 10, 10))
    floor = Node("Floor", stage)
    floor.extra["transform"] = {"position": [0, 0, 260], "rotation": [-12, 0, 0], "scale": [900, 12, 520]}
    floor.add({"type": "MeshFilter", "mesh": "Primitives/Cylinder"})
    floor.add({"type": "MeshRenderer", "materials": ["Materials/Gun/DarkMetal"]})
    ring = Node("Ring", stage)
    ring.extra["transform"] = {"position": [0, 8, 260], "rotation": [-12, 0, 0], "scale": [760, 14, 440]}
    ring.add({"type": "MeshFilter", "mesh": "Primitives/Cylinder"})
    ring.add({"type": "MeshRenderer", "materials": ["Materials/Gun/GunMetal"]})

    screen = Node("GunCanvas", root).add(stretch())
    # Neighbouring models peek in at the screen's edges, hinting at the swipe.
    gc = {"type": "GunCanvas", "modelInitPosx": 0, "gunModelDis": 640}
    screen.add(gc)

    # Carousel drag area (transparent) and the strip of models.
    drag = Node("DragArea", screen).add(middle(0, 600, 1080, 760)).add(image("#00000000", None, raycast=True))
    drag.add({"type": "EventTrigger", "triggers": [
        {"eventID": "BeginDrag", "callback": call(screen, "DragModelBegin")},
        {"eventID": "Drag", "callback": call(screen, "DragModel")},
        {"eventID": "EndDrag", "callback": call(screen, "DragModelEnd")}]})
    # Low enough that the centred model clears the gift buttons on the left.
    models = Node("Models", screen).add(middle(0, 780, 10, 10))
    for gid, para, length in guns:
        g = Node(f"Gun{gid}", models)
        g.extra["template"] = f"Gun/Gun{gid}"
        # Centred (at 90 % size) a model is about 560 units long and at most
        # 340 units tall.
        size_z, size_y = length
        scale = round(min(560 / (0.9 * max(size_z, 0.3)), 340 / (0.9 * max(size_y, 0.2))), 1)
        g.extra["transform"] = {"rotation": [8, 110, -6], "scale": scale}
        g.add({"type": "GunModelScale"})
        # The models turn slowly on the stage, showing every side.
        g.add({"type": "RotationAxis"})

    # Top bar: shop and settings on the left, level in the middle; the coin
    # counter (a template) sits at the top right.
    bar = safe(Node("TopBar", screen).add(top(0, 90, 1080, 180)), TOP)
    shop_btn = button(bar, "Shop", rect((0, 0.5), (0, 0.5), (36, 0), (150, 120), (0, 0.5)), screen,
                      "OnClickShop", BLUE, "SHOP", 32, zh="商店")
    set_btn = button(bar, "Settings", rect((0, 0.5), (0, 0.5), (204, 0), (150, 120), (0, 0.5)), screen,
                     "OnClickSet", "#51627F", "SET", 32, zh="设置")
    level = label(bar, "Level", centre(30, -60, 380, 90), "LEVEL 1", 56, WHITE, zh="第1关")
    level.components[-1]["localStrings"][0]["text"] = "LEVEL {0}"
    level.components[-1]["localStrings"][1]["text"] = "第{0}关"
    # The counter's template puts its bar at the top-right corner of its
    # parent: this box is the top of the 1080-unit column.
    coins_box = safe(Node("CoinsBox", screen).add(rect((0.5, 1), (0.5, 1), (0, 0), (1080, 400), (0.5, 1))), TOP)
    coins = Node("CoinsCon", coins_box)
    coins.extra["template"] = "UI/Coins/CoinsCon"

    # Free coins for a video, under the top bar.
    ads = safe(button(screen, "FreeCoins", rect((0.5, 1), (0.5, 1), (36 - 540, -250), (330, 110), (0, 0.5)),
                      screen, "OnClickAdsReward", GREEN, active=True), TOP)
    label(ads, "Caption", rect((0, 0.5), (0, 0.5), (20, 18), (300, 50), (0, 0.5)), "FREE", 34, WHITE,
          "MiddleLeft", zh="免费")
    Node("Coin", ads).add(rect((0, 0.5), (0, 0.5), (20, -22), (40, 40), (0, 0.5))).add(
        image(GOLD, "UI/Coins/CoinDisc", False))
    ads_amount = label(ads, "Amount", rect((0, 0.5), (0, 0.5), (70, -22), (200, 50), (0, 0.5)), "888", 38,
                       GOLD, "MiddleLeft")
    vid = Node("Video", ads).add(rect((1, 0.5), (1, 0.5), (-20, 0), (70, 70), (1, 0.5))).add(
        image(WHITE, "UI/Circle", False))
    label(vid, "Arrow", stretch(), ">", 44, GREEN)

    # Page dots and the gun's name under the carousel.
    dots = Node("Dots", screen).add(middle(0, 985, 60 * max(len(guns), 1), 40))
    dot_paths = []
    for i, (gid, _, _) in enumerate(guns):
        d = Node(f"Dot{gid}", dots).add(rect((0, 0.5), (0, 0.5), (30 + 60 * i, 0), (26, 26))).add(
            image(WHITE, "UI/Circle", False))
        dot_paths.append(d.path)
    dots.add({"type": "DotTip", "selectColor": GOLD, "dotImages": dot_paths})
    name = label(screen, "GunName", middle(0, 1050, 900, 80), "Pistol", 60, WHITE)
    full = Node("FullLevelTip", screen, active=False).add(middle(0, 925, 520, 64)).add(image(ORANGE))
    label(full, "Text", stretch(), "TRIAL GUN - MAX LEVEL", 32, WHITE, zh="试用枪 满级")

    # The four parameter rows and the bullet row.
    params = safe(Node("Params", screen).add(bottom(0, 1920 - 1450, 1080, 700)), BOTTOM)
    dmg_ui, dmg_btn, dmg_node = param_row(params, "Damage", 70, "DAMAGE", "伤害", screen, "OnClickUpDamage")
    rel_ui, rel_btn, rel_node = param_row(params, "Reload", 200, "RELOAD", "换弹", screen, "OnClickUpHuanDan")
    mag_ui, mag_btn, mag_node = param_row(params, "Magazine", 330, "MAGAZINE", "弹夹", screen, "OnClickUpDanJia")
    rate_ui, rate_btn, rate_node = param_row(params, "Interval", 460, "INTERVAL", "射击间隔", screen,
                                             "OnClickUpSheJi")
    brow = Node("Bullets", params).add(top(0, 590, 1000, 120)).add(image(PANEL))
    label(brow, "Name", rect((0, 0.5), (0, 0.5), (36, 18), (300, 50), (0, 0.5)), "BULLETS", 36, MUTED,
          "MiddleLeft", zh="子弹")
    bnum = label(brow, "Number", rect((0, 0.5), (0, 0.5), (36, -26), (400, 50), (0, 0.5)), "100/999", 38,
                 WHITE, "MiddleLeft")
    bbtn = button(brow, "Refill", rect((1, 0.5), (1, 0.5), (-20, 0), (420, 96), (1, 0.5)), screen,
                  "OnClickAddZiDan", GREEN)
    binfo = Node("Info", bbtn).add(stretch())
    badd = label(binfo, "Add", rect((0, 0.5), (0, 0.5), (20, 0), (150, 60), (0, 0.5)), "+30", 40, WHITE,
                 "MiddleLeft")
    Node("Coin", binfo).add(rect((0, 0.5), (0, 0.5), (200, 0), (44, 44), (0, 0.5))).add(
        image(GOLD, "UI/Coins/CoinDisc", False))
    bprice = label(binfo, "Price", rect((0, 0.5), (0, 0.5), (252, 0), (150, 60), (0, 0.5)), "300", 40, WHITE,
                   "MiddleLeft")
    # The refill's count is shown with a plus sign in front of the number.
    badd_num = label(badd, "Count", rect((0, 0.5), (0, 0.5), (28, 0), (120, 60), (0, 0.5)), "30", 40, WHITE,
                     "MiddleLeft")
    badd.components[1]["text"] = "+"
    bmax = Node("Max", bbtn, active=False).add(stretch())
    label(bmax, "Text", stretch(), "FULL", 46, GOLD, zh="已满")
    bdot = Node("Dot", bbtn).add(rect((1, 1), (1, 1), (-4, -4), (34, 34))).add(image(RED, "UI/Circle", False))
    # On the refill's count, as on the upgrade buttons' captions: a tap on
    # the finger itself lands on the button, and the price stays in view.
    finger_point(bbtn, (0, 0.5), (55, -8))
    finger = safe(Node("RefillFinger", screen, active=False).add(bottom(30, 1920 - 1690, 110, 110)), BOTTOM)
    finger.add(image(GOLD, "UI/Circle", False)).add({"type": "ActionScaleLoop", "scaleDelta": 0.15,
                                                      "scaleTime": 0.5})
    label(finger, "Text", stretch(), "TAP", 34, "#1C2740", zh="点击")

    # The large button and the unlock tip that replaces it.
    play = safe(button(screen, "PlayButton", bottom(0, 1920 - 1830, 640, 150), screen, "OnClickStartGame",
                       ORANGE), BOTTOM)
    go = Node("Go", play).add(stretch())
    finger_point(play, (1, 0.5), (-60, -20))
    label(go, "Text", stretch(), "START", 72, WHITE, zh="开始游戏")
    price_face = Node("Buy", play, active=False).add(stretch())
    label(price_face, "Text", rect((0.5, 0.5), (0.5, 0.5), (-120, 0), (200, 100)), "BUY", 64, WHITE,
          zh="购买")
    Node("Coin", price_face).add(centre(20, 0, 60, 60)).add(image(GOLD, "UI/Coins/CoinDisc", False))
    price_text = label(price_face, "Price", rect((0.5, 0.5), (0.5, 0.5), (60, 0), (260, 100), (0, 0.5)), "0",
                       60, WHITE, "MiddleLeft")
    play_dot = Node("Dot", price_face).add(rect((1, 1), (1, 1), (-6, -6), (40, 40))).add(
        image(RED, "UI/Circle", False))
    unlock_tip = safe(Node("UnlockTip", screen, active=False).add(bottom(0, 1920 - 1830, 760, 150)), BOTTOM)
    unlock_tip.add(image("#2A3550"))
    unlock_text = label(unlock_tip, "Text", stretch(), "UNLOCKS AT LEVEL 5", 50, GOLD)
    unlock_text.add(local("UNLOCKS AT LEVEL {0}", "第{0}关解锁"))

    # Developer panel: only developer runs show it.
    dev = safe(Node("Developer", screen).add(rect((0.5, 1), (0.5, 1), (540 - 36, -250), (330, 420), (1, 1))), TOP)
    dev.add(image("#000000A0"))
    label(dev, "Title", top(0, 35, 300, 50), "DEVELOPER", 30, MUTED)
    button(dev, "ClearData", top(0, 105, 290, 80), screen, "OnClickClearData", RED, "CLEAR DATA", 30)
    field = Node("LevelInput", dev).add(top(-70, 200, 150, 80)).add(image("#FFFFFF", raycast=True))
    ftext = label(field, "Text", stretch(10), "", 36, "#1C2740")
    fhint = label(field, "Hint", stretch(10), "level", 30, "#808080")
    field.add({"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 5,
               "textComponent": ftext.path, "placeholder": fhint.path})
    button(dev, "SetLevel", top(80, 200, 130, 80), screen, "OnClickSetLevel", BLUE, "SET", 30)
    button(dev, "Coins", top(0, 300, 290, 80), screen, "OnClickCoinsTest", GREEN, "+99999", 34)

    # The no-bullets notice.
    nob, nob_panel = popup(screen, "NoBulletTip", 820, 520)
    label(nob_panel, "Title", top(0, 90, 760, 90), "OUT OF BULLETS", 60, RED, zh="没有子弹了")
    t = label(nob_panel, "Text", top(0, 230, 740, 150), "Refill the gun's bullets\nbefore the battle.", 44,
              WHITE, zh="开始战斗前\n请先补充子弹")
    button(nob_panel, "OK", top(0, 420, 380, 120), screen, "OnClickHideNoBulletTip", BLUE, "OK", 52,
           zh="好的")

    objects.append(make_teach(cam, {"teach1": play, "teach2": bbtn, "teach3": dmg_node, "teach3_1": rate_node,
                                    "teach3_2": mag_node, "teach3_3": rel_node}))

    # ---- the settings panel (its own canvas: the garage hides itself) ---
    set_root = canvas(Node("SettingCanvas"), 10)
    objects.append(set_root)
    setting = Node("SettingUI", set_root, active=False).add(stretch()).add(image("#0E1628", None,
                                                                                  raycast=True))
    set_comp = {"type": "SettingUI"}
    setting.add(set_comp)
    label(setting, "Title", middle(0, 260, 900, 120), "SETTINGS", 84, GOLD, zh="设置")
    music = button(setting, "Music", middle(0, 560, 700, 150), setting, "OnClickMusic", "#2A3550")
    on = Node("On", music).add(stretch())
    label(on, "Text", stretch(), "MUSIC: ON", 56, GREEN, zh="音乐：开")
    off = Node("Off", music, active=False).add(stretch())
    label(off, "Text", stretch(), "MUSIC: OFF", 56, MUTED, zh="音乐：关")
    button(setting, "Rank", middle(0, 760, 700, 150), setting, "OnClickRank", BLUE, "LEADERBOARD", 56,
           zh="排行榜")
    button(setting, "Share", middle(0, 960, 700, 150), setting, "OnClickShare", GREEN, "SHARE", 56, zh="分享")
    button(setting, "Rate", middle(0, 1160, 700, 150), setting, "OnClickEvalution", ORANGE, "RATE US", 56,
           zh="评价")
    button(setting, "Close", middle(0, 1420, 500, 140), setting, "OnClickClose", "#51627F", "CLOSE", 56,
           zh="关闭")
    set_comp.update({"musicOn": on.path, "musicOff": off.path})

    # ---- popups over the garage: unlocked gun and the starter gift -------
    pop_root = canvas(Node("PopupCanvas"), 20)
    objects.append(pop_root)

    tip, tip_panel = popup(pop_root, "UnLockGunTip", 860, 900)
    tip_comp = {"type": "UnLockGunTip"}
    tip.add(tip_comp)
    label(tip_panel, "Title", top(0, 90, 800, 100), "NEW GUN!", 76, GOLD, zh="获得新枪！")
    pics = Node("Pictures", tip_panel).add(top(0, 330, 420, 420))
    pic_paths = []
    for gid, para, _ in guns:
        p = Node(f"Gun{gid}", pics, active=False).add(stretch()).add(image(WHITE, gun_picture(gid), False))
        pic_paths.append(p.path)
    tip_name = label(tip_panel, "GunName", top(0, 560, 800, 90), "", 64, WHITE)
    sure = button(tip_panel, "Sure", top(0, 760, 520, 150), tip, "OnClickSure", GREEN)
    cap1 = Node("Caption1", sure).add(stretch())
    label(cap1, "Text", stretch(), "GREAT!", 60, WHITE, zh="太棒了！")
    cap2 = Node("Caption2", sure, active=False).add(stretch())
    label(cap2, "Text", stretch(), "TRY IT NOW", 56, WHITE, zh="马上试试")
    tip_comp.update({"gunObj": pic_paths, "gunName": [p.get("gunName", "") for _, p, _ in guns],
                     "gunNameZh": [p.get("gunNameZh", "") for _, p, _ in guns],
                     "gunNameText": tip_name.path, "buttonText1": cap1.path, "buttonText2": cap2.path})

    gift, gift_panel = popup(pop_root, "TeachingGiftUI", 860, 860)
    gift.add({"type": "TeachingGiftUI"})
    label(gift_panel, "Title", top(0, 100, 800, 100), "STARTER GIFT", 70, GOLD, zh="新手礼包")
    gcoin = Node("Coin", gift_panel).add(top(-130, 340, 200, 200)).add(image(GOLD, "UI/Coins/CoinDisc", False))
    label(gcoin, "Mark", stretch(), "$", 110, "#B8860B")
    label(gift_panel, "Amount", top(110, 340, 260, 140), "600", 110, GOLD, "MiddleLeft")
    label(gift_panel, "Text", top(0, 530, 800, 80), "Coins to upgrade your guns", 40, WHITE,
          zh="送您金币升级武器")
    button(gift_panel, "Get", top(0, 710, 500, 150), gift, "OnClickGet", GREEN, "COLLECT", 60, zh="领取")

    make_gifts(screen, pop_root, tip, guns)

    back = Node("BackKey").add({"type": "MenuBackKey", "gunCanvas": screen.path})
    objects.append(back)

    gc.update({
        "gunName": name.path,
        "damageUI": dmg_ui, "huandanUI": rel_ui, "danjiaUI": mag_ui, "shejiUI": rate_ui,
        "damageBtn": dmg_btn, "huandanBtn": rel_btn, "danjiaBtn": mag_btn, "shejiBtn": rate_btn,
        "addBulletBtn": {"btn": bbtn.path, "infoObj": binfo.path, "maxObj": bmax.path, "dot": bdot.path},
        "bulletNumber": bnum.path, "bulletAddNumber": badd_num.path, "bulletAddPrice": bprice.path,
        "levelText": level.path,
        "settingUI": setting.path,
        "modelRect": models.path,
        "playBtnObj": play.path, "playBtn_GO": go.path, "playBtn_price": price_face.path,
        "playBtn_priceText": price_text.path, "playBtndot": play_dot.path,
        "unlockTipObj": unlock_tip.path, "unlockTipText": unlock_text.path,
        "unLockGunTip": tip.path,
        "levelInput": field.path,
        "adsButtonObj": ads.path,
        "tipCoins": coins.path,
        "adsCoinsText": ads_amount.path,
        "teachingGiftUI": gift.path,
        "noBulletTip": nob.path, "noBulletTipFinger": finger.path,
        "fullLevelTip": full.path,
        "developerPanel": dev.path,
    })
    return {"objects": [o.json() for o in objects]}


def spotlight(parent, name, target, size, pivot, camera, finger):
    """A hidden highlight over the control `target`: its rectangle is a hole
    in a dimming layer that covers the screen; taps in the hole reach the
    control underneath, taps elsewhere are caught by the dimming layer. The
    hole moves onto the target and the finger onto the target's FingerAt
    point when the step shows (TargetHole2), wherever the layout has put
    them on this screen. `pivot` matches the hole's fixed point to the
    target's, so the margin `size` adds falls evenly around the control."""
    hole = Node(name, parent, active=False).add(rect(size=size, pivot=pivot)).add(image(WHITE, raycast=True))
    hole.add({"type": "OrbHoleMask", "showMaskGraphic": False})
    # Anchored at the hole's pivot: the spotlight centres it on the screen
    # in the hole's own coordinates, which start at the pivot.
    dim = Node("Dim", hole).add(rect(pivot, pivot, (0, 0), (1080, 1920)))
    dim.add({"type": "OrbHoleImage", "color": DIM, "raycastTarget": True})
    hole.add({"type": "TargetHole2", "targetRect": target.path, "uiCamera": camera.path, "blackImage": dim.path,
              "fingleRect": finger.path, "fingleTargetRect": target.path + "/FingerAt"})
    return hole


def tip_bubble(parent, name, layout, en, zh):
    tip = Node(name, parent, active=False).add(layout).add(image(BLUE))
    t = label(tip, "Text", stretch(12), en, 38, WHITE, zh=zh)
    t.components[1]["horizontalOverflow"] = "Wrap"
    return tip


def make_teach(camera, targets):
    """The menu tutorial's overlay: a canvas over the garage screen laid out
    like it, with a spotlight for each control a step points at (`targets`:
    the garage's buttons by the tutorial's highlight names), the steps' tip
    bubbles, the full-upgrade lesson's message and one finger that the
    step's spotlight moves."""
    root = canvas(Node("TeachCanvas"), 5)
    screen = Node("Teach", root).add(stretch())
    con = {"type": "TeachUICon"}
    root.add(con)

    # One finger: a pulsing disc the spotlight of the step on screen puts
    # beside its button's price.
    finger = Node("Finger", screen, active=False).add(middle(0, 960, 10, 10))
    art = Node("Art", finger).add(centre(0, 0, 100, 100)).add(image(GOLD, "UI/Circle", False))
    art.add({"type": "ActionScaleLoop", "scaleDelta": 0.15, "scaleTime": 0.5})
    label(art, "Text", stretch(), "TAP", 34, "#1C2740", zh="点击")

    def hole(parent, name, w, h, right_pivot):
        # Buttons held by their right edge (pivot x = 1) get a hole that
        # reaches 15 units past that edge.
        pivot = ((w + 15) / (w + 30), 0.5) if right_pivot else (0.5, 0.5)
        return spotlight(parent, name, targets[name.lower()], (w + 30, h + 30), pivot, camera, finger)

    # Stage 1: the large button.
    teach1 = hole(screen, "Teach1", 640, 150, False)
    # Over the rows' left part, clear of their upgrade buttons and prices.
    tip1 = safe(tip_bubble(screen, "Tip1", bottom(-215, 1920 - 1640, 540, 150), "TAP START TO BEGIN YOUR FIRST BATTLE",
                           "点击开始游戏\n进入第一场战斗"), BOTTOM)

    # The bubbles of the parameter rows sit where the garage's rows are.
    params = safe(Node("Params", screen).add(bottom(0, 1920 - 1450, 1080, 700)), BOTTOM)
    teach2 = hole(params, "Teach2", 420, 96, True)
    tip2 = tip_bubble(params, "Tip2", top(0, 440, 800, 130), "BUY BULLETS FOR YOUR GUN HERE",
                      "在这里为你的枪购买子弹")
    tip2_1 = tip_bubble(params, "Tip2_1", top(0, 440, 800, 130), "FILL UP YOUR BULLETS BEFORE THE BOSS",
                        "打BOSS前把子弹补满")
    rows = [("Teach3", "Tip3", 70, "UPGRADE THE DAMAGE", "升级伤害"),
            ("Teach3_1", "Tip3_1", 460, "UPGRADE THE FIRE INTERVAL", "升级射击间隔"),
            ("Teach3_2", "Tip3_2", 330, "UPGRADE THE MAGAZINE", "升级弹夹"),
            ("Teach3_3", "Tip3_3", 200, "UPGRADE THE RELOAD TIME", "升级换弹时间")]
    steps = []
    for teach_name, tip_name, y, en, zh in rows:
        spot = hole(params, teach_name, 270, 96, True)
        # The bubble sits on the row's left, beside the spotlit button.
        tip = tip_bubble(params, tip_name, rect((0.5, 1), (0.5, 1), (-190, -y), (620, 130)), en, zh)
        steps.append((spot, tip))

    # The full-upgrade lesson's message (the code writes it in the player's
    # language; this font has both scripts).
    gun_max = Node("TipGunMax", screen, active=False).add(middle(0, 700, 980, 260))
    gun_max.add(text("", 52, GOLD, font=ZH))
    gun_max.components[-1]["horizontalOverflow"] = "Wrap"
    # Drawn last, over the dimming layers.
    screen.children.remove(finger)
    screen.children.append(finger)

    con.update({"teach1": teach1.path, "tip1": tip1.path, "teach2": teach2.path, "tip2": tip2.path,
                "tip2_1": tip2_1.path,
                "teach3": steps[0][0].path, "tip3": steps[0][1].path,
                "teach3_1": steps[1][0].path, "tip3_1": steps[1][1].path,
                "teach3_2": steps[2][0].path, "tip3_2": steps[2][1].path,
                "teach3_3": steps[3][0].path, "tip3_3": steps[3][1].path,
                "finger": finger.path, "tipGunMax": gun_max.path})
    return root


# The daily check-in: (day, coins, gun gift). The gun day offers gun 3 while
# it is locked and pays its coins once the gun is owned.
CHECKIN_DAYS = [(1, 100, False), (2, 200, False), (3, 300, False), (4, 400, False), (5, 500, True),
                (6, 600, False), (7, 1000, False)]
CHECKIN_GUN = 3
# The prize wheel's sectors: gun ids, 72 degrees apart.
WHEEL_GUNS = [4, 5, 6, 7, 8]


def make_gifts(screen, pop_root, unlock_tip, guns):
    """The two gift buttons on the garage screen, the check-in panel and the
    prize wheel (both on the popup canvas)."""
    import math
    names = {gid: para.get("gunName", f"Gun {gid}") for gid, para, _ in guns}
    names_zh = {gid: para.get("gunNameZh", "") for gid, para, _ in guns}

    holder = safe(Node("GiftButtons", screen).add(rect((0.5, 1), (0.5, 1), (36 - 540, -385), (320, 120), (0, 0.5))),
                  TOP)
    gift_con = {"type": "GiftCon"}
    holder.add(gift_con)
    check_btn = button(holder, "CheckIn", rect((0, 0.5), (0, 0.5), (0, 0), (150, 120), (0, 0.5)), holder,
                       "OnClickCheckIn", "#8E44AD", "DAILY", 32, zh="签到")
    check_dot = Node("Dot", check_btn).add(rect((1, 1), (1, 1), (-4, -4), (34, 34))).add(
        image(RED, "UI/Circle", False))
    wheel_btn = button(holder, "TurnTable", rect((0, 0.5), (0, 0.5), (168, 0), (150, 120), (0, 0.5)), holder,
                       "OnClickTurnTable", "#D35400", "WHEEL", 32, zh="转盘")
    wheel_dot = Node("Dot", wheel_btn, active=False).add(rect((1, 1), (1, 1), (-4, -4), (34, 34))).add(
        image(RED, "UI/Circle", False))

    # ---- check-in panel ---------------------------------------------------
    ck, ck_panel = popup(pop_root, "CheckInGift", 960, 1240)
    ck_comp = {"type": "CheckInGift"}
    ck.add(ck_comp)
    label(ck_panel, "Title", top(0, 90, 900, 100), "DAILY GIFT", 72, GOLD, zh="每日签到")
    grid = Node("Days", ck_panel).add(top(0, 560, 900, 780))
    for i, (day, coins, gun) in enumerate(CHECKIN_DAYS):
        row, col = divmod(i, 4)
        per_row = 4 if row == 0 else 3
        x = (col - (per_row - 1) / 2) * 220
        y = 200 + row * 370
        cell = Node(f"Day{day}", grid).add(top(x, y, 200, 330))
        now = Node("Now", cell, active=False).add(stretch(-8)).add(image(GOLD))
        Node("Face", cell).add(stretch()).add(image("#2A3550"))
        day_text = label(cell, "DayText", top(0, 40, 190, 60), f"DAY {day}", 34, WHITE)
        day_text.add(local("DAY {0}", "第{0}天"))
        coin_pic = Node("CoinPicture", cell, active=not gun).add(top(0, 150, 110, 110)).add(
            image(GOLD, "UI/Coins/CoinDisc", False))
        label(coin_pic, "Mark", stretch(), "$", 64, "#B8860B")
        coin_text = label(cell, "CoinText", top(0, 270, 190, 60), str(coins), 40, GOLD)
        item = {"type": "CheckInItem", "dayNumber": day, "coinNumber": coins, "dayText": day_text.path,
                "coinText": coin_text.path, "nowObj": now.path}
        if gun:
            gun_pic = Node("GunPicture", cell).add(top(0, 150, 170, 170)).add(
                image(WHITE, gun_picture(CHECKIN_GUN), False))
            item.update({"isGunGift": True, "gunID": CHECKIN_GUN, "gunObj": gun_pic.path,
                         "coinObj": coin_pic.path})
        got = Node("Got", cell, active=False).add(stretch()).add(image("#000000A0"))
        label(got, "Text", stretch(), "GOT", 50, GREEN, zh="已领")
        item["getObj"] = got.path
        cell.add(item)
    ck_btn = button(ck_panel, "CheckInButton", top(0, 1000, 520, 140), ck, "OnClickCheckIn", GREEN)
    ck_text = Node("CheckInText", ck_btn).add(stretch())
    label(ck_text, "Text", stretch(), "CHECK IN", 60, WHITE, zh="签到")
    # Once checked in, the (no longer pressable) button reads the other label.
    ck_done = Node("CheckedInText", ck_btn, active=False).add(stretch())
    label(ck_done, "Text", stretch(), "TOMORROW", 56, WHITE, zh="明天再来")
    ck_close = button(ck_panel, "Close", top(0, 1160, 360, 100), ck, "OnClickClose", "#51627F", "CLOSE", 44,
                      zh="关闭", active=False)
    ck_comp.update({"checkInButton": ck_btn.path, "checkInText": ck_text.path,
                    "checkedInText": ck_done.path, "closeButton": ck_close.path,
                    "unLockGunTip": unlock_tip.path})

    # ---- prize wheel --------------------------------------------------------
    tt, tt_panel = popup(pop_root, "TurntableGift", 960, 1500, backdrop=BACKDROP)
    tt_comp = {"type": "TurntableGift"}
    tt.add(tt_comp)
    label(tt_panel, "Title", top(0, 80, 900, 100), "LUCKY WHEEL", 72, GOLD, zh="幸运转盘")
    Node("Coin", tt_panel).add(top(-90, 175, 56, 56)).add(image(GOLD, "UI/Coins/CoinDisc", False))
    tt_coins = label(tt_panel, "Coins", top(60, 175, 240, 60), "0", 44, GOLD, "MiddleLeft")
    Node("Rim", tt_panel).add(top(0, 620, 740, 740)).add(image(GOLD, "UI/Circle", False))
    wheel = Node("Wheel", tt_panel).add(top(0, 620, 700, 700)).add(image("#2A3550", "UI/Circle", False))
    angle_ids = []
    for i, gid in enumerate(WHEEL_GUNS):
        angle = i * 72
        # The wheel turned by `angle` brings this sector under the pointer
        # (at the top), so the sector sits `angle` degrees clockwise of it.
        rad = math.radians(angle)
        x, y = round(230 * math.sin(rad), 1), round(230 * math.cos(rad), 1)
        sec = Node(f"Sector{gid}", wheel).add(centre(x, y, 170, 170)).add(image("#3A4868", "UI/Circle", False))
        sec.extra["transform"] = {"rotation": [0, 0, -angle]}
        Node("Picture", sec).add(stretch(-14)).add(image(WHITE, gun_picture(gid), False))
        label(sec, "Name", rect((0.5, 0), (0.5, 0), (0, -24), (220, 44)), names.get(gid, ""), 30, WHITE,
              zh=names_zh.get(gid) or None)
        angle_ids.append({"gunID": gid, "angle": angle, "percent": 20, "name": names.get(gid, ""),
                          "nameZh": names_zh.get(gid, ""),
                          "image": gun_picture(gid)})
    Node("Hub", tt_panel).add(top(0, 620, 120, 120)).add(image(GOLD, "UI/Circle", False))
    pointer = Node("Pointer", tt_panel).add(top(0, 250, 60, 90)).add(image(RED))
    free = button(tt_panel, "FreeSpin", top(-220, 1080, 400, 130), tt, "OnClickFreeTurn", GREEN, "FREE SPIN",
                  48, zh="免费转")
    coin_btn = button(tt_panel, "CoinSpin", top(220, 1080, 400, 130), tt, "OnClickCoinTurn", ORANGE)
    label(coin_btn, "Caption", rect((0, 0.5), (0, 0.5), (30, 0), (150, 80), (0, 0.5)), "SPIN", 46, WHITE,
          "MiddleLeft", zh="转")
    Node("Coin", coin_btn).add(rect((0, 0.5), (0, 0.5), (180, 0), (50, 50), (0, 0.5))).add(
        image(GOLD, "UI/Coins/CoinDisc", False))
    coin_price = label(coin_btn, "Price", rect((0, 0.5), (0, 0.5), (240, 0), (150, 80), (0, 0.5)), "100", 44,
                       WHITE, "MiddleLeft")
    ads = button(tt_panel, "VideoSpin", top(-220, 1080, 400, 130), tt, "OnClickAdsTurn", BLUE, "VIDEO SPIN", 44,
                 zh="看视频转", active=False)
    button(tt_panel, "Close", top(0, 1260, 360, 110), tt, "OnClickClose", "#51627F", "CLOSE", 44, zh="关闭")

    gun_tip, gun_tip_panel = popup(tt, "GunTip", 760, 760)
    label(gun_tip_panel, "Title", top(0, 80, 700, 90), "YOU WON", 64, GOLD, zh="恭喜获得")
    tip_image = Node("Picture", gun_tip_panel).add(top(0, 290, 300, 300)).add(image(WHITE, gun_picture(WHEEL_GUNS[0]), False))
    tip_name = label(gun_tip_panel, "GunName", top(0, 480, 700, 80), "", 56, WHITE)
    label(gun_tip_panel, "Note", top(0, 555, 700, 60), "Max level for your next battle", 32, MUTED,
          zh="下一场战斗满级试用")
    button(gun_tip_panel, "UseGun", top(0, 670, 460, 120), tt, "OnClickUseGun", GREEN, "USE IT", 54,
           zh="使用")
    tt_comp.update({"coinsText": tt_coins.path, "turnTran": wheel.path, "angleIDs": angle_ids,
                    "buttonCoin": coin_price.path, "gunTip": gun_tip.path, "tipGunName": tip_name.path,
                    "tipGunImage": tip_image.path, "freeButton": free.path, "coinButton": coin_btn.path,
                    "adsButton": ads.path})

    gift_con.update({"checkInButton": check_btn.path, "turnTableDot": wheel_dot.path,
                     "checkInDot": check_dot.path, "checkInGift": ck.path, "turntableGift": tt.path})


def write(path, data):
    contentkit.write_json(path, data, ensure_ascii=False)
    print("wrote", path)


if __name__ == "__main__":
    write("Shop/ShopUI.prefab.json", make_shop())
    write("Scenes/Main.scene.json", make_main())
