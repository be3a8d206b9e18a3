"""The player's skins: each is the shared cut-out rig of the player's figure dressed in its own head, hat, coat and
colours. This writes, for every skin of SKINS, its parts and its rig under assets/characters/skins/, and its six
pictures (progress picture and shadow, the four result pictures) under assets/art/skins/.

    python3 tools/figures/skins.py [assets]

The rig's bones, slots and animations come from assets/characters/wick/wick.json, so every skin moves as the
player's figure does. Each rig has skins named for the poses that the screens ask for ("idle", "hunt_idle", "hunt_run",
"win", "hide", "lose"): the hunting poses knit the brows, the scared ones raise them.
"""

import copy
import json
import math
import os
import re
import sys

from svgkit import INK, svg, lin, rad, path, line, circle, ellipse

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# name: display name and the key of its rig; head: shape of the head; hat: what it wears on it; coat: the cut of the
# coat; colours: skin tone, coat (light, dark), sleeves, trousers, hat (light, dark), trim.
SKINS = [
    dict(name="Cyan", head="round", hat="hood", coat="short", tone="#f7d5c6", coat_c=("#ffc94d", "#e0952a"),
         hat_c=("#7b66cc", "#3a2c7c"), trim="#f7cf6a", legs="#3d3168"),
    dict(name="Santa", head="round", hat="santa", coat="long", tone="#f9dccd", coat_c=("#e8453c", "#a8201c"),
         hat_c=("#e8453c", "#a8201c"), trim="#fff6ea", legs="#2b2440", beard=True),
    dict(name="Ember", head="round", hat="flame", coat="short", tone="#f2c3a0", coat_c=("#ff8a3d", "#d2521f"),
         hat_c=("#ffd24a", "#ff6a1f"), trim="#ffe08a", legs="#4a2a2a"),
    dict(name="Moss", head="pointy", hat="sprout", coat="cape", tone="#9bd67a", coat_c=("#4f9e4a", "#2f6b34"),
         hat_c=("#8be05a", "#3f8f2f"), trim="#c7f08a", legs="#3b3a2a"),
    dict(name="Frost", head="round", hat="crown", coat="long", tone="#dff2ff", coat_c=("#8fd3ff", "#4f97d8"),
         hat_c=("#e9fbff", "#8fd3ff"), trim="#ffffff", legs="#2d3f6b"),
    dict(name="Coral", head="wide", hat="antlers", coat="short", tone="#ffc7b8", coat_c=("#ff7f8e", "#d84a66"),
         hat_c=("#ff9fb0", "#e05a78"), trim="#ffe1e6", legs="#5a2a48"),
    dict(name="Dusk", head="round", hat="wizard", coat="cape", tone="#e8c6a8", coat_c=("#5e4bb8", "#34237a"),
         hat_c=("#6d58c9", "#2f2070"), trim="#ffd84a", legs="#241a44"),
    dict(name="Sable", head="square", hat="tophat", coat="long", tone="#d9a88a", coat_c=("#3c3f52", "#1f2130"),
         hat_c=("#3c3f52", "#15161f"), trim="#d8424f", legs="#1f2130"),
    dict(name="Nova", head="round", hat="halo", coat="long", tone="#fde6c8", coat_c=("#fbf4ff", "#c9b8ec"),
         hat_c=("#fff3a8", "#ffc43a"), trim="#ffd84a", legs="#4d3a8a"),
    dict(name="Onyx", head="square", hat="helmet", coat="short", tone="#c8a07e", coat_c=("#7c8494", "#4a5060"),
         hat_c=("#a3acbc", "#5a6272"), trim="#e84a4a", legs="#2e323c"),
    dict(name="Jester", head="wide", hat="jester", coat="short", tone="#f7d5c6", coat_c=("#e0485a", "#9a1f3a"),
         hat_c=("#b44ad8", "#34c6a0"), trim="#ffd84a", legs="#6a2a80"),
    dict(name="Robo", head="square", hat="antenna", coat="short", tone="#b9c7d6", coat_c=("#34c6a0", "#1d8a70"),
         hat_c=("#ff5a5a", "#9aa8b8"), trim="#ffd84a", legs="#3a4658", robot=True),
    # The Halloween set: worn in its stages while the season is on.
    dict(name="Pumpkin", head="pumpkin", hat="stem", coat="cape", tone="#ff9a2e", coat_c=("#3b2a5c", "#1f1436"),
         hat_c=("#6bbf4a", "#3f7f2a"), trim="#ff9a2e", legs="#1f1436", halloween=True),
    dict(name="Mummy", head="wrapped", hat="none", coat="wrapped", tone="#efe6cf", coat_c=("#efe6cf", "#cbbd9a"),
         hat_c=("#efe6cf", "#cbbd9a"), trim="#b8a77e", legs="#cbbd9a", halloween=True),
    dict(name="Bat", head="round", hat="batears", coat="cape", tone="#b59ad8", coat_c=("#2f2446", "#170f2a"),
         hat_c=("#4a3a6e", "#241a3c"), trim="#d8424f", legs="#241a3c", halloween=True),
]


def ids(prefix, text):
    """Gives the gradient ids of one part a prefix, so parts drawn into one picture do not share them."""
    for gid in ("g1", "g2", "g3"):
        text = text.replace(f'id="{gid}"', f'id="{prefix}{gid}"').replace(f"url(#{gid})", f"url(#{prefix}{gid})")
    return text


def shade(hex_colour, f):
    c = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    c = [max(0, min(255, round(x * f))) for x in c]
    return "#" + "".join(f"{x:02x}" for x in c)


# ---- parts: each returns (width, height, defs, body) in art pixels --------------------------------------------------

def head(s):
    t, dark = s["tone"], shade(s["tone"], 0.86)
    defs = rad("g1", shade(t, 1.04), dark, 0.45, 0.35, 0.7)
    kind = s["head"]
    w, h = 140, 124
    if kind == "round":
        body = (circle(12, 70, 11, dark, 5) + circle(128, 70, 11, dark, 5) + ellipse(70, 64, 62, 56, "url(#g1)", 5))
    elif kind == "wide":
        body = (circle(8, 66, 12, dark, 5) + circle(132, 66, 12, dark, 5) +
                path("M8,70 C8,20 40,6 70,6 C100,6 132,20 132,70 C132,108 104,120 70,120 C36,120 8,108 8,70 Z",
                     "url(#g1)", 5))
    elif kind == "pointy":
        body = (path("M24,58 L-0,22 L34,40 Z", dark, 5) + path("M116,58 L140,22 L106,40 Z", dark, 5) +
                ellipse(70, 66, 58, 54, "url(#g1)", 5))
    elif kind == "square":
        body = path("M18,20 C18,10 26,6 36,6 H104 C114,6 122,10 122,20 V104 C122,114 114,120 104,120 H36 "
                    "C26,120 18,114 18,104 Z", "url(#g1)", 5)
        if s.get("robot"):
            body += (circle(12, 64, 9, "#7d8a99", 5) + circle(128, 64, 9, "#7d8a99", 5) +
                     line("M34,110 H106", shade(t, 0.7), 4))
    elif kind == "pumpkin":
        body = (ellipse(34, 64, 32, 54, shade(t, 0.9), 5) + ellipse(106, 64, 32, 54, shade(t, 0.9), 5) +
                ellipse(70, 64, 44, 58, "url(#g1)", 5) + line("M70,10 V118", shade(t, 0.75), 4, 0.8))
    elif kind == "wrapped":
        body = ellipse(70, 64, 60, 56, "url(#g1)", 5)
        for y, tilt in ((26, 6), (52, -5), (96, 7), (112, -4)):
            body += line(f"M14,{y} L126,{y + tilt}", shade(t, 0.8), 4, 0.9)
    else:
        raise ValueError(kind)
    if kind not in ("pumpkin", "wrapped") and not s.get("robot"):
        body += ellipse(30, 92, 11, 7, "#f29a9a", opacity=0.5) + ellipse(110, 92, 11, 7, "#f29a9a", opacity=0.5)
    if s.get("beard"):
        body += path("M14,80 C20,126 120,126 126,80 C110,96 92,90 70,100 C48,90 30,96 14,80 Z", "#fff6ea", 5)
    return w, h, defs, body


def lid(s):
    t = s["tone"]
    return 46, 56, "", (path("M3,2 H43 V30 C43,58 3,58 3,30 Z", t, 0) +
                        line("M3.5,30 C3.5,56 42.5,56 42.5,30", INK, 5))


def coat(s):
    c0, c1 = s["coat_c"]
    trim = s["trim"]
    defs = lin("g1", c0, c1)
    kind = s["coat"]
    if kind == "short":
        w, h = 120, 104
        body = (path("M28,6 C42,1 78,1 92,6 L112,86 C114,99 104,101 60,101 C16,101 6,99 8,86 Z", "url(#g1)", 5) +
                path("M38,6 L60,30 L82,6", trim, 4) + circle(60, 50, 5, INK) + circle(60, 72, 5, INK))
    elif kind == "long":
        w, h = 126, 126
        body = (path("M31,6 C44,1 82,1 95,6 L121,110 C123,123 111,123 63,123 C15,123 3,123 5,110 Z", "url(#g1)", 5) +
                path("M40,6 L63,28 L86,6", trim, 4) + path("M18,70 H108", "none", 9) +
                path("M7,108 C30,116 96,116 119,108 L121,116 C96,124 30,124 5,116 Z", trim, 4))
    elif kind == "cape":
        w, h = 140, 120
        body = (path("M40,4 C56,0 84,0 100,4 L136,104 C138,114 126,117 70,117 C14,117 2,114 4,104 Z", "url(#g1)", 5) +
                path("M50,4 C56,22 84,22 90,4", trim, 4) + circle(70, 22, 7, trim, 4) +
                line("M70,30 V112", shade(c1, 0.8), 4, 0.7))
    elif kind == "wrapped":
        w, h = 120, 104
        body = path("M28,6 C42,1 78,1 92,6 L112,86 C114,99 104,101 60,101 C16,101 6,99 8,86 Z", "url(#g1)", 5)
        for y, tilt in ((22, 8), (44, -7), (66, 9), (86, -6)):
            body += line(f"M12,{y} L108,{y + tilt}", shade(c1, 0.85), 4, 0.9)
    else:
        raise ValueError(kind)
    return w, h, defs, body


def arm(s):
    c0, c1 = s["coat_c"]
    hand = "#9aa8b8" if s.get("robot") else s["tone"]
    return 36, 86, lin("g1", c0, c1, True), (circle(18, 73, 10.5, hand, 5) +
                                             path("M6,12 C6,2 30,2 30,12 L32,62 C32,70 4,70 4,62 Z", "url(#g1)", 5))


def leg(s):
    l = s["legs"]
    return 38, 64, "", (path("M8,3 H30 V40 H8 Z", l, 5) +
                        path("M5,36 H31 C36,36 37,60 31,60 H7 C2,60 2,36 5,36 Z", shade(l, 0.7), 5))


def brow(kind):
    if kind == "frown":
        d = "M5,3 C12,6 20,9 27,12"
    elif kind == "worry":
        d = "M5,12 C11,6 20,3 27,3"
    else:
        d = "M5,10 C11,3 21,3 27,7"
    return 32, 14, "", f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'


# Hats are drawn in one box with the brim centred low (the hat bone's pivot), so each sits on every head alike.
HAT_W, HAT_H, HAT_PIVOT = 184, 160, (0.5, 0.14)


def hat(s):
    c0, c1 = s["hat_c"]
    trim = s["trim"]
    defs = lin("g1", c0, c1)
    k = s["hat"]
    if k == "santa":
        body = (path("M36,130 C44,80 70,40 110,30 C134,24 156,36 164,60 C150,52 136,56 128,76 C120,96 122,116 132,130 Z",
                     "url(#g1)", 5) + circle(166, 66, 14, "#fff6ea", 5) +
                path("M24,124 C60,110 124,110 160,124 C164,140 160,150 150,152 C116,140 66,140 32,152 "
                     "C22,150 20,136 24,124 Z", "#fff6ea", 5))
    elif k == "flame":
        body = (path("M40,136 C30,100 50,86 56,60 C66,76 70,84 76,70 C80,50 88,30 100,8 C104,40 120,52 126,76 "
                     "C132,66 136,58 138,44 C152,70 160,104 146,136 Z", "url(#g1)", 5) +
                path("M70,136 C66,118 78,108 84,94 C90,108 96,104 100,96 C110,112 116,124 112,136 Z", "#fff1a8", 0))
    elif k == "sprout":
        body = (line("M92,134 C92,110 96,96 100,80", "#3f8f2f", 8) +
                path("M98,86 C80,60 52,56 40,66 C50,88 76,96 98,86 Z", "url(#g1)", 5) +
                path("M102,80 C116,48 146,40 160,48 C154,74 128,88 102,80 Z", "url(#g1)", 5) +
                ellipse(92, 138, 40, 10, "#3f8f2f", 5))
    elif k == "crown":
        body = (path("M36,138 L30,72 L60,100 L76,46 L92,94 L108,46 L124,100 L154,72 L148,138 Z", "url(#g1)", 5) +
                path("M34,124 H150 L148,140 H36 Z", "#8fd3ff", 5) + circle(92, 116, 7, "#4f97d8", 4))
    elif k == "antlers":
        # Each antler is a thick dark stroke with the light one down its middle.
        body = "".join(line(d, c1, 18) + line(d, c0, 9) for d in (
            "M66,136 C60,110 48,90 34,76 M50,98 C40,96 30,100 22,106 M46,88 C46,74 40,62 30,54",
            "M118,136 C124,110 136,90 150,76 M134,98 C144,96 154,100 162,106 M138,88 C138,74 144,62 154,54"))
    elif k == "wizard":
        body = (path("M52,132 C70,96 84,52 104,6 C112,40 124,84 140,132 Z", "url(#g1)", 5) +
                ellipse(92, 134, 86, 20, c1, 5) +
                path("M104,70 l4,9 l9,1 l-7,6 l2,9 l-8,-5 l-8,5 l2,-9 l-7,-6 l9,-1 Z", trim, 0) +
                circle(84, 108, 5, trim))
    elif k == "tophat":
        body = (path("M50,130 L54,40 C54,32 130,32 130,40 L134,130 Z", "url(#g1)", 5) +
                path("M52,104 H132 V122 H52 Z", trim, 4) + ellipse(92, 134, 80, 16, c1, 5))
    elif k == "halo":
        # A ring drawn as three strokes, widest first: the outline, the dark band and the light edge.
        body = (ellipse(92, 70, 60, 18, "none", 0) +
                "".join(f'<ellipse cx="92" cy="70" rx="58" ry="17" fill="none" stroke="{colour}" '
                        f'stroke-width="{width}"/>' for colour, width in ((INK, 18), (c1, 10), (c0, 4))) +
                path("M150,30 l4,10 l10,1 l-8,7 l3,10 l-9,-6 l-9,6 l3,-10 l-8,-7 l10,-1 Z", "#fff3a8", 4))
    elif k == "helmet":
        body = (path("M14,140 C10,70 44,30 92,30 C140,30 174,70 170,140 L146,140 C144,104 124,84 92,84 "
                     "C60,84 40,104 38,140 Z", "url(#g1)", 5) +
                path("M84,32 C84,14 100,6 112,10 C104,18 100,26 100,34 Z", trim, 5) +
                line("M92,36 V80", shade(c1, 0.8), 5, 0.7))
    elif k == "jester":
        body = (path("M30,136 C30,90 40,60 14,40 C52,40 74,70 92,100 C110,70 132,40 170,40 C144,60 154,90 154,136 Z",
                     "url(#g1)", 5) +
                path("M92,100 C86,70 92,40 92,14 C104,40 104,70 92,100 Z", c1, 5) +
                circle(14, 40, 10, trim, 5) + circle(170, 40, 10, trim, 5) + circle(92, 14, 10, trim, 5) +
                path("M28,124 H156 L154,140 H30 Z", trim, 4))
    elif k == "antenna":
        body = (line("M92,134 V52", "#9aa8b8", 8) + circle(92, 44, 14, "url(#g1)", 5) +
                circle(88, 40, 4, "#ffffff") + path("M62,138 C62,118 122,118 122,138 Z", "#9aa8b8", 5))
    elif k == "stem":
        body = (path("M84,138 C82,118 86,100 98,88 L110,96 C100,106 98,120 100,138 Z", "#6b4a2a", 5) +
                path("M100,104 C116,86 146,88 156,100 C140,118 118,118 100,104 Z", "url(#g1)", 5))
    elif k == "batears":
        body = (path("M22,138 L10,40 L58,78 L70,130 Z", "url(#g1)", 5) +
                path("M162,138 L174,40 L126,78 L114,130 Z", "url(#g1)", 5) +
                path("M26,124 L20,68 L50,90 Z", "#d98aa8", 0) + path("M158,124 L164,68 L134,90 Z", "#d98aa8", 0))
    elif k == "none":
        body = ""
    else:
        raise ValueError(k)
    return HAT_W, HAT_H, defs, body


def hood(s, front):
    c0, c1 = s["hat_c"]
    if front:
        return 166, 96, lin("g1", c0, shade(c0, 0.8)), (
            path("M5,92 C2,30 40,4 83,4 C126,4 164,30 161,92 L138,92 C134,58 112,40 83,40 C54,40 32,58 28,92 Z",
                 "url(#g1)", 5) +
            line("M40,22 C60,12 106,12 126,22", shade(c0, 1.3), 4, 0.8))
    return 180, 176, rad("g1", c0, c1, 0.5, 0.35, 0.7), (
        path("M30,52 L20,6 L66,30 Z", c1, 5) + path("M150,52 L160,6 L114,30 Z", c1, 5) +
        circle(90, 96, 77, "url(#g1)", 5))


def write_svg(folder, name, part, prefix):
    w, h, defs, body = part
    with open(os.path.join(folder, name), "w") as f:
        f.write(ids(prefix, svg(w, h, body, defs)) + "\n")


# ---- rigs ----------------------------------------------------------------------------------------------------------

def key(s):
    return s["name"].lower()


def rig(s, base):
    data = copy.deepcopy(base)
    k = key(s)
    default = data["skins"]["default"]
    for slot in ("arm_back", "arm_front"):
        default[slot]["arm"]["image"] = f"{k}_arm.svg"
    for slot in ("leg_back", "leg_front"):
        default[slot]["leg"]["image"] = f"{k}_leg.svg"
    default["coat"] = {"coat": {"image": f"{k}_coat.svg", "pivot": [0.5, 0.2 if s["coat"] != "short" else 0.08]}}
    default["head"]["head"]["image"] = f"{k}_head.svg"
    for slot in ("lid_l", "lid_r"):
        default[slot] = {"lid": {"image": f"{k}_lid.svg", "pivot": [0.5, 1.0]}}
    for slot in ("eye_l", "eye_r"):
        default[slot] = {"eye": {"image": "eye.svg"}, "eye_happy": {"image": "eye_happy.svg", "y": 0.04}}
    for slot in ("brow_l", "brow_r"):
        default[slot] = {"brow": {"image": "brow.svg"}}
    # The shared parts (shadow, pupils, mouth, torch) keep their names: their files sit beside the rigs.
    default.pop("hair", None)
    if s["hat"] == "hood":
        default["hood_back"] = {"hood_back": {"image": f"{k}_hood_back.svg", "y": 0.6, "pivot": [0.5, 0.455]}}
        default["hood_front"] = {"hood_front": {"image": f"{k}_hood_front.svg", "y": 0.44, "pivot": [0.5, 0.0]}}
    elif s["hat"] != "none":
        default["hat"] = {"hat": {"image": f"{k}_hat.svg", "pivot": list(HAT_PIVOT)}}
    # The poses' skins: the brows say what the figure is about.
    def brows(kind):
        return {slot: {"brow": {"image": f"brow_{kind}.svg"}} for slot in ("brow_l", "brow_r")}

    data["skins"] = {"default": default, "idle": {}, "win": {}, "hunt_idle": brows("frown"),
                     "hunt_run": brows("frown"), "hide": brows("worry"), "lose": brows("worry")}
    return data


# ---- pictures ------------------------------------------------------------------------------------------------------

def place(part, x, y, scale, prefix, mono=None, rotate=0):
    """A part's body drawn with its top-left at (x, y), scaled; `mono` fills every shape with one colour."""
    w, h, defs, body = part
    body = ids(prefix, body)
    if mono:
        body = re.sub(r'fill="(?!none)[^"]*"', f'fill="{mono}"', body)
        body = re.sub(r'stroke="(?!none)[^"]*"', f'stroke="{mono}"', body)
        defs = ""
    else:
        defs = ids(prefix, defs)
    rot = f" rotate({rotate} {w / 2} {h / 2})" if rotate else ""
    return defs, f'<g transform="translate({x:.1f},{y:.1f}) scale({scale}){rot}">{body}</g>'


def face(cx, cy, mood, scale):
    """Eyes, brows and mouth drawn on a head centred at (cx, cy)."""
    out = ""
    ex = 27 * scale
    ey = cy - 8 * scale
    for side in (-1, 1):
        x = cx + side * ex
        if mood in ("win", "hunter_win"):
            out += line(f"M{x - 10 * scale},{ey + 2 * scale} Q{x},{ey - 10 * scale} {x + 10 * scale},{ey + 2 * scale}",
                        INK, 6 * scale)
        elif mood == "dizzy":
            r = 9 * scale
            out += line(f"M{x - r},{ey - r} L{x + r},{ey + r} M{x + r},{ey - r} L{x - r},{ey + r}", INK, 5 * scale)
        else:
            out += ellipse(x, ey, 13 * scale, 15 * scale, "#ffffff", 4 * scale)
            out += circle(x + 2 * scale, ey + (3 if mood == "scared" else 1) * scale, 6 * scale, INK)
        by = ey - 24 * scale
        if mood == "scared":
            out += line(f"M{x - 10 * scale},{by + 4 * scale * side} L{x + 10 * scale},{by - 4 * scale * side}", INK,
                        5 * scale)
        elif mood == "hunter_win":
            out += line(f"M{x - 10 * scale},{by - 5 * scale * side} L{x + 10 * scale},{by + 5 * scale * side}", INK,
                        5 * scale)
    my = cy + 22 * scale
    if mood in ("win", "hunter_win"):
        out += path(f"M{cx - 18 * scale},{my - 4 * scale} Q{cx},{my + 22 * scale} {cx + 18 * scale},{my - 4 * scale} Z",
                    "#8a2a3a", 4 * scale)
    elif mood in ("scared", "dizzy"):
        out += ellipse(cx, my + 2 * scale, 8 * scale, 11 * scale, "#5a1a2a", 4 * scale)
    else:
        out += line(f"M{cx - 12 * scale},{my} Q{cx},{my + 9 * scale} {cx + 12 * scale},{my}", INK, 5 * scale)
    return out


def figure(s, x0, y0, scale, prefix, mono=None, mood="idle", with_face=True):
    """The whole figure from the front, feet at (x0, y0) in picture pixels."""
    defs_all, out = "", ""

    def add(part, x, y, name, rotate=0):
        nonlocal defs_all, out
        d, b = place(part, x, y, scale, prefix + name, mono, rotate)
        defs_all += d
        out += b

    p = scale
    leg_p, arm_p, coat_p, head_p = leg(s), arm(s), coat(s), head(s)
    cw, ch = coat_p[0], coat_p[1]
    hip_y = y0 - 58 * p
    add(leg_p, x0 - 35 * p, y0 - 64 * p, "lb")
    add(leg_p, x0 - 3 * p, y0 - 64 * p, "lf")
    arms_up = mood in ("win", "hunter_win")
    add(arm_p, x0 - 64 * p, hip_y - (120 if arms_up else 86) * p, "ab", 150 if arms_up else 12)
    coat_top = hip_y - 92 * p
    add(coat_p, x0 - cw / 2 * p, coat_top + (ch - 104) * (-0.2) * p, "co")
    add(arm_p, x0 + 28 * p, hip_y - (120 if arms_up else 86) * p, "af", -150 if arms_up else -12)
    head_top = coat_top - 112 * p
    if s["hat"] == "hood":
        add(hood(s, False), x0 - 90 * p, head_top - 40 * p, "hb")
    add(head_p, x0 - 70 * p, head_top, "he")
    if with_face and not mono:
        out += face(x0, head_top + 70 * p, mood, p)
    if s["hat"] == "hood":
        add(hood(s, True), x0 - 83 * p, head_top - 34 * p, "hf")
    elif s["hat"] != "none":
        add(hat(s), x0 - 92 * p, head_top - 118 * p, "ha")
    return defs_all, out


def picture(s, kind):
    k = key(s)
    if kind in ("progress", "shadow"):
        mono = "#0e0920" if kind == "shadow" else None
        defs, body = figure(s, 150, 400, 1.05, f"{k}{kind}", mono)
        ground = ellipse(150, 402, 110, 16, "#170f33", opacity=0.5)
        return svg(300, 420, ground + body, defs)
    # Result pictures: a badge behind the figure says how the level went.
    bg = {"hide_win": ("#ffd84a", "#ff9a2e"), "hunter_win": ("#ff6a5a", "#8a1a3a"),
          "hide_lose": ("#5a6aa8", "#1f2450"), "hunter_lose": ("#6a5a8a", "#241a3c")}[kind]
    mood = {"hide_win": "win", "hunter_win": "hunter_win", "hide_lose": "scared", "hunter_lose": "dizzy"}[kind]
    defs = rad("bg", bg[0], bg[1], 0.5, 0.45, 0.6)
    body = circle(180, 190, 168, "url(#bg)", 8)
    if kind.endswith("win"):
        # Twelve pale rays out of the badge's centre, each 0.2 radians wide.
        for i in range(12):
            a, b = i * 0.5236, i * 0.5236 + 0.2
            body += (f'<path d="M180,190 L{180 + 170 * math.cos(a):.1f},{190 + 170 * math.sin(a):.1f} '
                     f'L{180 + 170 * math.cos(b):.1f},{190 + 170 * math.sin(b):.1f} Z" fill="#ffffff" opacity="0.18"/>')
    d, fig = figure(s, 180, 350, 0.95, f"{k}{kind}", None, mood)
    body += ellipse(180, 352, 100, 14, "#170f33", opacity=0.45) + fig
    if kind == "hide_lose":
        body += path("M262,120 C250,140 250,156 262,160 C274,156 274,140 262,120 Z", "#bfe8ff", 4)
    if kind == "hunter_lose":
        for cx, cy in ((110, 70), (250, 80), (180, 44)):
            body += path(f"M{cx},{cy - 14} l5,10 l11,1 l-8,7 l3,11 l-11,-6 l-11,6 l3,-11 l-8,-7 l11,-1 Z",
                         "#ffe08a", 4)
    return svg(360, 380, body, defs + d)


def main():
    chars = os.path.join(ROOT, "characters", "skins")
    art = os.path.join(ROOT, "art", "skins")
    os.makedirs(chars, exist_ok=True)
    os.makedirs(art, exist_ok=True)
    wick = os.path.join(ROOT, "characters", "wick")
    with open(os.path.join(wick, "wick.json")) as f:
        base = json.load(f)
    # Parts every skin shares, beside the rigs so the rigs name them by their own folder.
    for shared in ("shadow.svg", "eye.svg", "eye_happy.svg", "pupil.svg", "mouth.svg", "mouth_o.svg",
                   "mouth_grin.svg", "torch.svg", "torch_glow.svg", "brow.svg"):
        with open(os.path.join(wick, shared)) as src, open(os.path.join(chars, shared), "w") as dst:
            dst.write(src.read())
    for kind in ("frown", "worry"):
        write_svg(chars, f"brow_{kind}.svg", brow(kind), "b")
    for s in SKINS:
        k = key(s)
        # Each part's file, and the prefix that keeps its gradient ids apart from the other parts'.
        parts = [("head", head(s), "h"), ("lid", lid(s), "l"), ("coat", coat(s), "c"), ("arm", arm(s), "a"),
                 ("leg", leg(s), "g")]
        if s["hat"] == "hood":
            parts += [("hood_back", hood(s, False), "b"), ("hood_front", hood(s, True), "f")]
        elif s["hat"] != "none":
            parts.append(("hat", hat(s), "t"))
        for part, drawn, prefix in parts:
            write_svg(chars, f"{k}_{part}.svg", drawn, prefix)
        with open(os.path.join(chars, f"{k}.json"), "w") as f:
            json.dump(rig(s, base), f, separators=(",", ":"))
            f.write("\n")
        for kind in ("progress", "shadow", "hide_win", "hide_lose", "hunter_win", "hunter_lose"):
            with open(os.path.join(art, f"{k}_{kind}.svg"), "w") as f:
                f.write(picture(s, kind) + "\n")


if __name__ == "__main__":
    main()
