"""The runaways: small figures the hunter-player chases, on one rig in three variants (a sprout, a moth, a sheet
ghost), each its own figure file."""

import json
import os

from anim import Anim
from svgkit import INK, circle, ellipse, fur, inked, lin, line, mirror_x, path, rad, svg

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "characters", "runaway")


def write(name, text):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text + "\n")


def shared_parts():
    write("eye.svg", svg(40, 46, ellipse(20, 23, 16.5, 19.5, "#ffffff", 5)))
    write("pupil.svg", svg(20, 24, ellipse(10, 12, 8.5, 10.5, INK) + circle(13, 7.5, 3.2, "#ffffff") +
                           circle(7, 16.5, 1.6, "#ffffff", opacity=0.8)))
    write("eye_dizzy.svg", svg(40, 46, ellipse(20, 23, 16.5, 19.5, "#ffffff", 5) +
                               line("M20,23 C20,19 25,19 25,24 C25,30 14,30 14,22 C14,13 30,13 30,24 C30,34 12,36 10,24",
                                    INK, 3)))
    write("mouth.svg", svg(28, 18, path("M4,4 C8,15 20,15 24,4 Z", "#7a2844", 4)))
    write("mouth_o.svg", svg(22, 26, ellipse(11, 13, 7.5, 9.5, "#5c1d3a", 4)))
    write("mouth_wail.svg", svg(42, 36, path("M5,8 C12,3 18,8 21,4 C24,8 30,3 37,8 C40,22 32,32 21,32 C10,32 2,22 5,8 Z",
                                             "#5c1d3a", 4) + ellipse(21, 25, 9, 5, "#f08a9c")))
    write("brow.svg", svg(28, 14, line("M5,10 C10,4 18,3 23,6", INK, 5)))
    write("leg.svg", svg(32, 44, path("M10,3 H22 V26 H10 Z", "#6a5aa8", 5) +
                         path("M3,24 H25 C31,24 31,40 25,40 H7 C2,40 1,24 3,24 Z", "#f2b33d", 5) +
                         line("M8,30 H20", "#ffe08a", 3)))
    write("shadow.svg", svg(120, 32, ellipse(60, 16, 56, 13, "#07040f", opacity=0.45)))


def lid(color):
    return svg(42, 50, path("M3,2 H39 V26 C39,50 3,50 3,26 Z", color) + line("M3.5,26 C3.5,48 38.5,48 38.5,26", INK, 5))


def arm(name, c0, c1):
    write(name, svg(30, 54, path("M8,8 C8,2 22,2 22,8 L24,38 C24,52 6,52 6,38 Z", "url(#a)", 5),
                    lin("a", c0, c1, True)))


# Body pictures are 100 px a unit standing on the hip (pivot at the bottom centre): the eyes sit 0.82 up the body
# and 0.22 either side, the mouth 0.5 up, the top 1.28 up.

def sprout():
    body = (path("M65,6 C110,6 126,50 124,90 C122,126 100,136 65,136 C30,136 8,126 6,90 C4,50 20,6 65,6 Z",
                 "url(#b)", 6) +
            ellipse(65, 112, 38, 20, "#c8f7e4", opacity=0.8) +
            ellipse(28, 86, 9, 6, "#f29a9a", opacity=0.7) + ellipse(102, 86, 9, 6, "#f29a9a", opacity=0.7) +
            line("M30,26 C38,16 50,12 58,12", "#e0fff2", 5, 0.8))
    write("sprout_body.svg", svg(130, 140, body, rad("b", "#b4f4da", "#3f9f88", 0.42, 0.3, 0.75)))
    leaf = "M35,46 C20,44 6,34 4,18 C18,16 32,26 35,46 Z"
    top = (inked("M35,62 C35,52 35,44 36,38", "#4fb39a", 5, 4) +
           path(leaf, "url(#l)", 5) + path("M37,42 C44,30 58,20 70,22 C68,38 54,46 37,42 Z", "url(#l)", 5) +
           line("M10,20 C20,26 28,34 33,42 M66,25 C56,30 46,36 40,41", "#2f7f5a", 3))
    write("sprout_top.svg", svg(74, 66, top, lin("l", "#8fe07a", "#3f9f4a")))
    arm("sprout_arm.svg", "#8fe3c8", "#4fb39a")
    write("sprout_lid.svg", lid("#6fcfb2"))
    return {"body": ("sprout_body.svg", {"y": -0.12}), "top": ("sprout_top.svg", {"pivot": [0.5, 0.03], "y": -0.08}),
            "arm": "sprout_arm.svg", "lid": "sprout_lid.svg"}


def moth():
    body = (path(fur(65, 76, 58, 64, 12, 0.1, 170, 370), "url(#b)", 6) +
            path("M14,96 C26,84 36,96 46,86 C56,96 74,96 84,86 C94,96 104,84 116,96 C112,116 90,126 65,126 "
                 "C40,126 18,116 14,96 Z", "#fff1d2", 4) +
            ellipse(26, 74, 8, 5, "#f29ac0", opacity=0.6) + ellipse(104, 74, 8, 5, "#f29ac0", opacity=0.6))
    write("moth_body.svg", svg(130, 146, body, rad("b", "#e2d0ff", "#7a5ac8", 0.42, 0.3, 0.75)))
    antenna = (inked("M50,66 C46,40 30,22 12,14", "#3d3168", 3, 3) + inked("M60,66 C64,40 80,22 98,14", "#3d3168", 3, 3) +
               ellipse(12, 14, 9, 8, "#ffe08a", 4) + ellipse(98, 14, 9, 8, "#ffe08a", 4))
    write("moth_top.svg", svg(110, 70, antenna))
    wing = "M96,50 C76,10 30,2 12,16 C0,28 8,54 30,62 C12,72 12,96 32,102 C54,108 82,86 96,60 Z"
    spots = lambda x0, sign: (circle(x0 + sign * 40, 34, 11, "#ffe08a", 4) + circle(x0 + sign * 40, 34, 4, INK) +  # noqa
                              circle(x0 + sign * 38, 86, 7, "#ffe08a", 3.5))
    wings = path(wing, "url(#w)", 5) + path(mirror_x(wing, 200), "url(#w)", 5) + spots(0, 1) + spots(200, -1)
    write("moth_wings.svg", svg(200, 112, wings, rad("w", "#f0c8ff", "#9a6ad8", 0.7, 0.5, 0.8)))
    arm("moth_arm.svg", "#c8b0f4", "#8a6ad0")
    write("moth_lid.svg", lid("#a98ae0"))
    return {"body": ("moth_body.svg", {"y": -0.12}), "top": ("moth_top.svg", {"pivot": [0.5, 0.0], "y": -0.1}),
            "back": ("moth_wings.svg", {"pivot": [0.5, 0.5]}), "arm": "moth_arm.svg", "lid": "moth_lid.svg"}


def sheet():
    body = (path("M66,6 C112,6 128,50 126,100 L128,150 C118,162 108,148 98,158 C88,166 78,152 66,160 "
                 "C54,152 44,166 34,158 C24,148 14,162 4,150 L6,100 C4,50 20,6 66,6 Z", "url(#b)", 6) +
            line("M40,104 C38,120 38,136 42,150 M92,104 C94,122 94,138 90,150", "#b8aed2", 4) +
            ellipse(28, 88, 9, 6, "#f2a0b0", opacity=0.6) + ellipse(104, 88, 9, 6, "#f2a0b0", opacity=0.6))
    write("sheet_body.svg", svg(132, 166, body, rad("b", "#fffaf2", "#c4bad8", 0.42, 0.3, 0.8)))
    bow = (path("M30,20 C20,6 6,6 6,16 C6,28 20,28 30,22 Z", "#f2b33d", 4) +
           path("M30,20 C40,6 54,6 54,16 C54,28 40,28 30,22 Z", "#f2b33d", 4) +
           path("M26,22 L18,36 L26,34 Z M34,22 L42,36 L34,34 Z", "#e0952a", 3.5) + circle(30, 21, 6, "#ffc94d", 4))
    write("sheet_top.svg", svg(60, 40, bow))
    arm("sheet_arm.svg", "#f8f3ea", "#cfc6e0")
    write("sheet_lid.svg", lid("#e4dcea"))
    return {"body": ("sheet_body.svg", {"y": -0.38}), "top": ("sheet_top.svg", {"pivot": [0.5, 0.45], "x": 0.3, "y": -0.12, "rotation": -20}),
            "arm": "sheet_arm.svg", "lid": "sheet_lid.svg"}


BONES = [
    {"name": "root"},
    {"name": "shadow", "parent": "root"},
    {"name": "hip", "parent": "root", "y": 0.44},
    {"name": "leg_b", "parent": "hip", "x": -0.2, "y": 0.04, "length": 0.42},
    {"name": "leg_f", "parent": "hip", "x": 0.2, "y": 0.04, "length": 0.42},
    {"name": "body", "parent": "hip", "length": 1.3},
    {"name": "back", "parent": "body", "y": 0.85},
    {"name": "arm_b", "parent": "body", "x": -0.54, "y": 0.58, "rotation": -22, "length": 0.45},
    {"name": "arm_f", "parent": "body", "x": 0.54, "y": 0.58, "rotation": 22, "length": 0.45},
    {"name": "eye_l", "parent": "body", "x": -0.22, "y": 0.82},
    {"name": "eye_r", "parent": "body", "x": 0.22, "y": 0.82},
    {"name": "pupil_l", "parent": "eye_l", "x": 0.03, "y": -0.02},
    {"name": "pupil_r", "parent": "eye_r", "x": 0.03, "y": -0.02},
    {"name": "lid_l", "parent": "eye_l", "y": 0.24},
    {"name": "lid_r", "parent": "eye_r", "y": 0.24},
    {"name": "brow_l", "parent": "body", "x": -0.22, "y": 1.1, "rotation": 6},
    {"name": "brow_r", "parent": "body", "x": 0.22, "y": 1.1, "rotation": -6, "scaleX": -1},
    {"name": "mouth", "parent": "body", "y": 0.5},
    {"name": "top", "parent": "body", "y": 1.28},
]

SLOTS = [("shadow", "shadow", "shadow"), ("back", "back", "back"), ("top", "top", "top"), ("arm_back", "arm_b", "arm"),
         ("leg_back", "leg_b", "leg"), ("leg_front", "leg_f", "leg"), ("body", "body", "body"),
         ("eye_l", "eye_l", "eye"), ("eye_r", "eye_r", "eye"), ("pupil_l", "pupil_l", "pupil"),
         ("pupil_r", "pupil_r", "pupil"), ("lid_l", "lid_l", ""), ("lid_r", "lid_r", ""),
         ("brow_l", "brow_l", "brow"), ("brow_r", "brow_r", "brow"), ("mouth", "mouth", "mouth"),
         ("arm_front", "arm_f", "arm")]


def default_skin(look):
    def att(image, **extra):
        a = {"image": image}
        a.update(extra)
        return a
    armp = att(look["arm"], pivot=[0.5, 0.9])
    skin = {
        "shadow": {"shadow": att("shadow.svg")},
        "body": {"body": att(look["body"][0], pivot=[0.5, 0.0], **look["body"][1])},
        "top": {"top": att(look["top"][0], **look["top"][1])},
        "arm_back": {"arm": armp}, "arm_front": {"arm": armp},
        "leg_back": {"leg": att("leg.svg", pivot=[0.5, 0.92])}, "leg_front": {"leg": att("leg.svg", pivot=[0.5, 0.92])},
        "lid_l": {"lid": att(look["lid"], pivot=[0.5, 1.0])}, "lid_r": {"lid": att(look["lid"], pivot=[0.5, 1.0])},
        "brow_l": {"brow": att("brow.svg")}, "brow_r": {"brow": att("brow.svg")},
        "mouth": {m: att(f"{m}.svg") for m in ("mouth", "mouth_o", "mouth_wail")},
    }
    for side in "lr":
        skin[f"eye_{side}"] = {"eye": att("eye.svg"), "eye_dizzy": att("eye_dizzy.svg")}
        skin[f"pupil_{side}"] = {"pupil": att("pupil.svg")}
    if "back" in look:
        skin["back"] = {"back": att(look["back"][0], **look["back"][1])}
    return skin


def state_skins():
    """Skins named after the animations (the game sets both together): a caught runaway keeps dizzy eyes and a
    scared one an open mouth from the set-up pose on."""
    skins = {name: {} for name in ANIMATIONS}
    skins["caught"] = {f"eye_{s}": {"eye": {"image": "eye_dizzy.svg"}} for s in "lr"}
    skins["scare"] = {"mouth": {"mouth": {"image": "mouth_o.svg"}}}
    skins["run_scare"] = {"mouth": {"mouth": {"image": "mouth_wail.svg"}}}
    return skins


LIDS = ("lid_l", "lid_r")
PUPILS = ("pupil_l", "pupil_r")
EYES = ("eye_l", "eye_r")


def idle():
    a = Anim(2.2)
    a.cycle_scale("body", (1, 1), (1.02, 1.04))
    a.cycle_rot("top", -5, 6)
    a.cycle_rot("arm_b", 0, -8)
    a.cycle_rot("arm_f", 0, 8)
    a.cycle_rot("back", 0, 4)
    for p in PUPILS:
        a.move(p, [(0, 0, 0), (0.4, 0, 0), (0.5, -0.05, 0.01), (1.0, -0.05, 0.01), (1.1, 0.05, 0), (1.5, 0.05, 0),
                   (1.6, 0, 0), (2.2, 0, 0)])
    a.blink(LIDS, [1.8])
    a.rot("brow_l", [(0, 0), (0.5, 8), (1.1, 0), (2.2, 0)])
    a.rot("brow_r", [(0, 0), (1.1, 8), (1.6, 0), (2.2, 0)])
    return a


def stride(a, legs, up, lean, arms, top):
    d = a.duration
    a.cycle_rot("leg_b", legs, -legs)
    a.cycle_rot("leg_f", -legs, legs)
    a.bounce("hip", up)
    a.rot("body", [(0, lean)])
    a.scale("body", [(0, 1.04, 0.96), (d / 4, 0.97, 1.04), (d / 2, 1.04, 0.96), (3 * d / 4, 0.97, 1.04),
                     (d, 1.04, 0.96)])
    a.cycle_rot("arm_b", arms[0][0], arms[0][1])
    a.cycle_rot("arm_f", arms[1][0], arms[1][1])
    a.rot("top", [(0, top[0]), (d / 4, top[1]), (d / 2, top[0]), (3 * d / 4, top[1]), (d, top[0])])
    a.scale("shadow", [(0, 1, 1), (d / 4, 0.88, 0.88), (d / 2, 1, 1), (3 * d / 4, 0.88, 0.88), (d, 1, 1)])
    a.event(0, "step", "left")
    a.event(d / 2, "step", "right")


def run():
    a = Anim(0.44)
    stride(a, 38, 0.07, -8, ((-40, 40), (40, -40)), (10, 18))
    for p in PUPILS:
        a.move(p, [(0, 0.05, 0)])
    a.cycle_rot("back", -6, 6)
    return a


def run_scare():
    a = Anim(0.34)
    stride(a, 48, 0.09, 6, ((-150, -125), (125, 150)), (-16, 12))
    for e in EYES:
        a.scale(e, [(0, 1.15, 1.15)])
    for p in PUPILS:
        a.move(p, [(0, -0.06, 0.01)])
        a.scale(p, [(0, 0.8, 0.8)])
    a.show("mouth", [(0, "mouth_wail")])
    a.cycle_scale("mouth", (1, 1), (1.08, 1.15))
    for b in ("brow_l", "brow_r"):
        a.rot(b, [(0, 18)])
        a.move(b, [(0, 0, 0.05)])
    a.shake_rot("back", 14, 0.085)
    return a


def scare():
    a = Anim(0.8)
    a.move("hip", [(0, 0, -0.04)])
    a.scale("body", [(0, 1.06, 0.92)])
    a.shake_move("body", 0.016, 0.04)
    a.rot("arm_b", [(0, -148)])
    a.rot("arm_f", [(0, 148)])
    a.shake_rot("top", 6, 0.08)
    a.rot("leg_b", [(0, 12)])
    a.rot("leg_f", [(0, -12)])
    for e in EYES:
        a.scale(e, [(0, 1.2, 1.2)])
    for p in PUPILS:
        a.scale(p, [(0, 0.65, 0.65)])
        a.shake_move(p, 0.012, 0.06)
    a.show("mouth", [(0, "mouth_o")])
    for b in ("brow_l", "brow_r"):
        a.rot(b, [(0, 22)])
        a.move(b, [(0, 0, 0.06)])
    return a


def caught():
    a = Anim(1.0)
    a.move("hip", [(0, 0, 0), (0.12, 0, 0.32), (0.3, 0, -0.06), (0.45, 0, 0.04), (0.6, 0, -0.03), (1.0, 0, 0)])
    a.scale("body", [(0, 1, 1), (0.12, 0.84, 1.2), (0.3, 1.26, 0.72), (0.45, 0.95, 1.08), (0.6, 1.1, 0.9),
                     (0.8, 1.02, 0.98), (1.0, 1.06, 0.94)])
    a.rot("body", [(0, 0), (0.3, 10), (0.5, -8), (0.7, 6), (0.9, -4), (1.0, 0)])
    a.rot("arm_b", [(0, 0), (0.12, -160), (0.3, -60), (0.5, -120), (1.0, -80)])
    a.rot("arm_f", [(0, 0), (0.12, 160), (0.3, 60), (0.5, 120), (1.0, 80)])
    a.rot("leg_b", [(0, 0), (0.12, 30), (0.3, -20), (1.0, -20)])
    a.rot("leg_f", [(0, 0), (0.12, -30), (0.3, 20), (1.0, 20)])
    a.rot("top", [(0, 0), (0.12, -20), (0.3, 35), (1.0, 28)])
    for e in EYES:
        a.show(e, [(0, "eye"), (0.1, "eye_dizzy")])
        a.rot(e, [(0.1, 0), (0.55, -180), (1.0, -360)], curve=None)
    for p in PUPILS:
        a.show(p, [(0, "pupil"), (0.1, "")])
    a.show("mouth", [(0, "mouth_wail"), (0.3, "mouth_o")])
    a.event(0, "caught")
    return a


ANIMATIONS = {"idle": idle, "run": run, "run_scare": run_scare, "scare": scare, "caught": caught}


def figure(look):
    return {
        "defaultMix": 0.1,
        "mixes": [{"from": "run", "to": "run_scare", "duration": 0.06}, {"from": "run_scare", "to": "caught",
                                                                        "duration": 0.0}],
        "bones": BONES,
        "slots": [{"name": n, "bone": b, "attachment": a} for n, b, a in SLOTS],
        "skins": {"default": default_skin(look), **state_skins()},
        "animations": {name: make().data for name, make in ANIMATIONS.items()},
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    shared_parts()
    for name, make in (("sprout", sprout), ("moth", moth), ("sheet", sheet)):
        with open(os.path.join(OUT, f"runaway_{name}.json"), "w") as f:
            json.dump(figure(make()), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
