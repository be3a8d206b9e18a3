"""The hunter: one rig, three looks (a hooded wraith, a stitched scarecrow, a lantern-eyed beast), each written as
its own figure file so the game picks a look by file and a state by skin name."""

import json
import os

from anim import Anim
from svgkit import INK, circle, ellipse, fur, glow, inked, lin, line, mirror_x, path, rad, svg

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "characters", "hunter")

TEETH = "#fff1d2"
MAW = "#5c1d3a"
DANGER = "#e0344a"


def write(name, text):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text + "\n")


# Shared face parts ---------------------------------------------------------------------------------------------

EYE = "M4,12 C20,7 38,13 46,25 C40,40 12,42 5,29 C3,23 3,17 4,12 Z"


def face_parts():
    write("eye.svg", svg(50, 46, path(EYE, "url(#e)", 5), rad("e", "#fffbe0", "#ffc23f", 0.55, 0.5, 0.6)))
    write("eye_red.svg", svg(50, 46, path(EYE, "url(#e)", 5), rad("e", "#ffe4dc", DANGER, 0.55, 0.5, 0.6)))
    write("eye_wide.svg", svg(52, 54, ellipse(26, 27, 21, 23.5, "url(#e)", 5), rad("e", "#ffe4dc", DANGER, 0.5, 0.5, 0.6)))
    write("eye_dizzy.svg", svg(50, 50, line("M25,25 C25,20 32,20 32,26 C32,34 18,34 18,24 C18,12 38,12 38,26 "
                                            "C38,40 12,42 10,26", "#ffe08a", 5) +
                                line("M25,25 C25,20 32,20 32,26", INK, 2)))
    write("pupil.svg", svg(16, 32, ellipse(8, 16, 5.5, 13.5, INK) + circle(10, 9, 2.4, "#ffffff")))
    write("eye_glow.svg", glow(120, "#fff2c0", "#ff9a30", alpha=0.06))
    write("mouth.svg", svg(86, 36, path("M6,8 C26,20 60,20 80,8 C72,30 14,30 6,8 Z", "#3a0f24", 5) +
                            path("M18,13 L23,23 L29,15 Z M36,16 L42,27 L48,16 Z M56,15 L62,23 L67,13 Z", TEETH, 2.5)))
    write("mouth_open.svg", svg(92, 74, path("M6,10 C30,2 62,2 86,10 C90,42 72,70 46,70 C20,70 2,42 6,10 Z",
                                             "url(#m)", 5) +
                                 ellipse(46, 56, 20, 10, "#f06a7a") +
                                 path("M14,12 L22,34 L30,13 Z M62,13 L70,34 L78,12 Z", TEETH, 3) +
                                 path("M36,12 L40,22 L44,12 Z M48,12 L52,22 L56,12 Z", TEETH, 2.5) +
                                 path("M28,64 L33,54 L38,66 Z M54,66 L59,54 L64,64 Z", TEETH, 2.5),
                                 rad("m", DANGER, MAW, 0.5, 0.4, 0.6)))
    teeth_top = "".join(f"M{18 + i * 16},{24 + abs(i - 3) * 3} L{26 + i * 16},{44 - abs(i - 3) * 2} "
                        f"L{34 + i * 16},{24 + abs(i - 3) * 3} Z " for i in range(7))
    teeth_bot = "".join(f"M{30 + i * 16},{118 - abs(i - 2.5) * 4} L{38 + i * 16},{98 + abs(i - 2.5) * 3} "
                        f"L{46 + i * 16},{118 - abs(i - 2.5) * 4} Z " for i in range(6))
    write("mouth_scream.svg", svg(148, 140, path("M8,30 C30,4 118,4 140,30 C150,70 124,136 74,136 C24,136 -2,70 8,30 Z",
                                                 "url(#m)", 7) +
                                   ellipse(74, 108, 34, 16, "#f06a7a") + line("M74,98 V116", "#c24a60", 4) +
                                   path(teeth_top, TEETH, 3) + path(teeth_bot, TEETH, 3),
                                   rad("m", "#ff4a5e", "#3a0f24", 0.5, 0.45, 0.6)))
    write("mouth_smirk.svg", svg(88, 40, path("M6,10 C30,16 56,18 82,4 C76,30 54,38 34,34 C18,31 8,22 6,10 Z",
                                              "#3a0f24", 5) +
                                  path("M22,16 L27,27 L33,18 Z M44,19 L50,31 L56,18 Z M64,14 L69,24 L74,11 Z", TEETH, 2.5)))
    write("mouth_frown.svg", svg(76, 28, line("M6,22 C14,8 22,8 30,16 C38,22 46,6 54,10 C62,14 66,20 70,22", INK, 6)))


def lid_svg(color):
    """A lid as wide as the eye, in the colour around it, with the eye's outline on its lower edge."""
    return svg(50, 52, path("M4,2 H46 V24 C46,50 4,50 4,24 Z", color) + line("M4.5,24 C4.5,48 45.5,48 45.5,24", INK, 5))


# Looks ---------------------------------------------------------------------------------------------------------
# Head pictures are 100 px a unit and stand on the neck (pivot at the bottom centre, 5 px sunk): the rig's eyes sit
# 0.75 up and 0.3 either side of the middle, the mouth 0.42 up, the brows 1.0 up.

def wraith():
    v0, v1 = "#6450b4", "#30256e"
    defs = lin("h", v0, v1) + rad("f", "#2a1f5c", "#07050f", 0.5, 0.45, 0.6)
    head = (path("M10,162 C2,112 14,44 85,12 C156,44 168,112 160,162 C132,150 112,150 85,156 C58,150 38,150 10,162 Z",
                 "url(#h)", 6) +
            path("M34,142 C26,96 42,48 85,44 C128,48 144,96 136,142 C112,128 58,128 34,142 Z", "url(#f)", 5) +
            line("M44,70 C58,38 112,38 126,70", "#9a88ec", 4, 0.75) +
            line("M22,120 C20,96 26,70 40,50", "#7b66cc", 4, 0.6))
    write("wraith_head.svg", svg(170, 168, head, defs))
    write("wraith_peak.svg", svg(130, 120, path("M24,116 C16,78 40,34 96,8 C108,3 118,12 108,22 C84,44 74,78 86,116 Z",
                                                "url(#h)", 6) + line("M44,96 C44,70 60,44 92,22", "#7b66cc", 4, 0.6),
                                 lin("h", "#6a56b8", v1)))
    robe = ("M62,14 C76,4 116,4 130,14 C152,62 174,150 186,232 L168,250 L152,232 L134,254 L116,234 L96,256 "
            "L78,234 L60,254 L42,232 L26,250 L8,232 C20,150 42,62 62,14 Z")
    write("wraith_robe.svg", svg(194, 262, path(robe, "url(#r)", 6) +
                                 line("M96,40 C92,110 98,180 95,244", INK, 4, 0.45) +
                                 line("M70,32 C58,90 46,160 36,222", "#7b66cc", 4, 0.6) +
                                 line("M44,110 C70,122 122,122 148,110", INK, 13) +
                                 line("M44,110 C70,122 122,122 148,110", "#d9a85a", 7) +
                                 circle(104, 119, 7, "#d9a85a", 4) + inked("M104,126 L110,156", "#d9a85a", 5, 3),
                                 lin("r", "#5c4aae", "#2a2064")))
    write("wraith_cloak.svg", svg(250, 256, path("M74,10 C104,0 146,0 176,10 C208,70 238,150 244,232 L222,214 L204,248 "
                                                 "L184,218 L164,250 L144,220 L126,252 L106,220 L86,250 L68,216 L48,248 "
                                                 "L30,214 L6,232 C12,150 42,70 74,10 Z", "url(#c)", 6),
                                  lin("c", "#2c2266", "#140f36")))
    write("wraith_sleeve.svg", svg(60, 132, path("M18,8 C18,2 42,2 42,8 L54,112 L45,126 L37,114 L29,128 L21,114 "
                                                 "L12,126 L5,110 Z", "url(#s)", 6) +
                                   line("M24,20 L16,100", "#7b66cc", 4, 0.6), lin("s", "#5a46a8", "#2e2470", True)))
    fingers = "".join(inked(d, "#d8cdf4", 8) for d in
                      ("M24,26 C16,42 10,56 8,74", "M35,28 C35,46 34,62 34,80", "M46,26 C54,42 60,56 62,72"))
    claws = path("M3,72 L8,88 L14,74 Z M29,78 L34,94 L40,78 Z M57,70 L64,86 L68,70 Z", "#ffe9f0", 3)
    write("wraith_hand.svg", svg(72, 96, fingers + path("M20,6 C20,0 50,0 50,6 L54,26 C56,38 14,38 16,26 Z",
                                                        "#d8cdf4", 5) + claws))
    write("wraith_tatter.svg", svg(46, 74, path("M8,4 H38 L42,40 L32,70 L25,50 L15,68 L6,38 Z", "#241b5a", 5)))
    write("wraith_lid.svg", lid_svg("#120d2c"))
    write("wraith_brow.svg", svg(46, 18, path("M4,12 C14,4 30,2 42,8 L40,13 C28,10 16,12 6,16 Z", "#b9a8ff", 3)))
    return {
        "head": ("wraith_head.svg", {"y": -0.05, "pivot": [0.5, 0.0]}),
        "top_back": ("wraith_peak.svg", {"pivot": [0.3, 0.1], "x": -0.1, "y": -0.05}),
        "body": ("wraith_robe.svg", {"y": -1.0, "pivot": [0.5, 0.0]}),
        "cape": ("wraith_cloak.svg", {"y": 0.1, "pivot": [0.5, 0.96]}),
        "arm": ("wraith_sleeve.svg", {"pivot": [0.5, 0.94]}),
        "hand": ("wraith_hand.svg", {"pivot": [0.5, 0.95]}),
        "leg": ("wraith_tatter.svg", {"pivot": [0.5, 0.95]}),
        "lid": ("wraith_lid.svg", {"pivot": [0.5, 1.0]}),
        "brow": ("wraith_brow.svg", {}),
    }


def scarecrow():
    burlap = rad("b", "#ecc47e", "#a8743a", 0.42, 0.35, 0.75)
    head = (path("M30,150 C8,120 6,60 30,30 C50,8 110,8 130,30 C154,60 152,120 130,150 C110,158 50,158 30,150 Z",
                 "url(#b)", 6) +
            path("M34,50 L62,44 L66,70 L38,76 Z", "#7d9c5a", 3.5) +
            line("M38,44 L40,50 M48,42 L49,48 M58,40 L59,46 M68,52 L72,54 M70,62 L74,63", INK, 2.5) +
            line("M130,38 C142,76 142,112 130,142", "#8a5a2a", 3.5) +
            line("M126,52 L138,54 M128,72 L140,73 M128,92 L140,92 M127,112 L139,111", "#8a5a2a", 2.5) +
            circle(50, 80, 25, "#2a1830") + circle(110, 80, 25, "#2a1830") +
            circle(84, 40, 2.5, "#b98848") + circle(96, 126, 2.5, "#b98848") + circle(40, 112, 2.5, "#b98848") +
            line("M26,148 C60,164 100,164 134,148", INK, 17) + line("M26,148 C60,164 100,164 134,148", "#8a5a2a", 9))
    write("scarecrow_head.svg", svg(160, 166, head, burlap))
    straw = "".join(inked(d, "#f2c25a", 4, 3) for d in
                    ("M34,120 L20,146", "M48,124 L42,148", "M182,120 L198,144", "M168,124 L176,148", "M60,126 L58,146"))
    hat = (straw +
           path("M6,116 C30,94 200,94 224,116 C214,134 190,126 168,134 C140,142 90,142 62,134 C40,128 16,134 6,116 Z",
                "#4a3c24", 6) +
           path("M58,112 C52,70 72,34 116,32 C160,34 178,70 172,112 C140,104 90,104 58,112 Z", "url(#t)", 6) +
           path("M62,98 C96,90 136,90 168,98 L170,110 C136,102 96,102 60,110 Z", "#d9a85a", 4) +
           path("M126,46 L150,50 L148,72 L124,68 Z", "#7a3a7e", 3.5) + line("M128,44 L127,50 M140,48 L139,53", INK, 2.5) +
           line("M96,44 C90,60 92,76 98,88", "#2a2114", 4, 0.7))
    write("scarecrow_hat.svg", svg(230, 152, hat, lin("t", "#6e5a36", "#3a2e1c")))
    coat = ("M36,14 C60,0 122,0 146,14 L168,150 L176,178 L150,168 L140,186 L120,170 L100,188 L80,170 L60,186 "
            "L42,168 L6,178 L14,150 Z")
    write("scarecrow_coat.svg", svg(182, 192, path(coat, "url(#c)", 6) +
                                    path("M60,8 L90,46 L120,8", "#8a5aac", 4) +
                                    path("M104,60 L134,56 L138,84 L108,88 Z", "#3f8a90", 3.5) +
                                    path("M30,110 L58,112 L56,138 L28,134 Z", "#d9a85a", 3.5) +
                                    line("M106,58 L108,64 M118,57 L119,62 M30,114 L36,114 M30,124 L36,124", INK, 2.5) +
                                    circle(90, 66, 6, "#d9a85a", 3) + circle(90, 92, 6, "#d9a85a", 3) +
                                    line("M34,104 C60,112 120,112 148,104", INK, 12) +
                                    line("M34,104 C60,112 120,112 148,104", "#8a5a2a", 6) +
                                    "".join(inked(d, "#f2c25a", 4, 3) for d in ("M70,172 L66,190", "M112,172 L118,190")),
                                    lin("c", "#74449a", "#3f2160")))
    write("scarecrow_sleeve.svg", svg(54, 124, path("M14,6 C14,0 40,0 40,6 L48,108 L38,120 L30,110 L22,120 L8,108 Z",
                                                    "url(#s)", 6) + path("M18,44 L36,42 L38,62 L20,64 Z", "#3f8a90", 3),
                                      lin("s", "#74449a", "#4a2870", True)))
    strands = "".join(inked(d, "#f2c25a", 5, 4) for d in
                      ("M28,20 C20,40 12,56 8,74", "M34,22 C32,44 30,62 28,82", "M40,22 C42,44 44,62 46,82",
                       "M46,20 C54,40 62,56 66,72"))
    write("scarecrow_straw.svg", svg(74, 88, strands + path("M20,4 H54 L52,24 H22 Z", "#8a5a2a", 5)))
    leg = (path("M17,64 H27 V104 H17 Z", "#8a5a2a", 5) +
           "".join(inked(d, "#f2c25a", 4, 3) for d in ("M20,100 L8,112", "M22,100 L22,114", "M24,100 L36,112")) +
           path("M8,4 H38 L36,70 L30,62 L23,72 L16,62 L10,70 Z", "#2a4a5a", 5) + line("M14,24 H30", "#3f6a78", 4))
    write("scarecrow_leg.svg", svg(46, 118, leg))
    beam = (path("M8,14 C8,8 292,8 292,14 L292,36 C292,42 8,42 8,36 Z", "url(#w)", 6) +
            line("M30,22 H120 M160,28 H270", "#5a3a1a", 3, 0.7) +
            line("M24,8 V42 M34,8 V42 M266,8 V42 M276,8 V42", "#d9a85a", 5))
    write("scarecrow_beam.svg", svg(300, 50, beam, lin("w", "#a8744a", "#6a4424")))
    write("scarecrow_lid.svg", lid_svg("#2a1830"))
    write("scarecrow_mouth.svg", svg(86, 34, line("M6,12 C26,28 60,28 80,12", INK, 6) +
                                     line("M14,10 L18,24 M26,16 L28,30 M40,18 L40,32 M54,17 L52,31 M68,12 L64,26",
                                          INK, 4)))
    write("scarecrow_brow.svg", svg(46, 18, line("M6,13 C16,6 30,4 40,8", INK, 7) +
                                    line("M12,6 L14,15 M22,4 L23,13 M32,4 L32,12", INK, 2.5)))
    return {
        "head": ("scarecrow_head.svg", {"y": -0.05, "pivot": [0.5, 0.0]}),
        "top_front": ("scarecrow_hat.svg", {"pivot": [0.5, 0.2], "y": -0.08}),
        "body": ("scarecrow_coat.svg", {"y": -0.3, "pivot": [0.5, 0.0]}),
        "cape": ("scarecrow_beam.svg", {"y": -0.22, "pivot": [0.5, 0.5]}),
        "arm": ("scarecrow_sleeve.svg", {"pivot": [0.5, 0.95]}),
        "hand": ("scarecrow_straw.svg", {"pivot": [0.5, 0.95]}),
        "leg": ("scarecrow_leg.svg", {"pivot": [0.5, 0.96]}),
        "lid": ("scarecrow_lid.svg", {"pivot": [0.5, 1.0]}),
        "brow": ("scarecrow_brow.svg", {}),
        "mouth": ("scarecrow_mouth.svg", {}),
    }


def beast():
    furg = rad("f", "#5668cc", "#1f2566", 0.45, 0.35, 0.75)
    head = (path(fur(95, 92, 84, 70, 14, 0.16, 175, 365), "url(#f)", 6) +
            ellipse(95, 122, 58, 34, "#7a86d8", 4) +
            circle(65, 80, 29, "#3a3266", 5) + circle(125, 80, 29, "#3a3266", 5) +
            line("M44,70 C48,58 58,52 68,52", "#9a90d8", 4, 0.8) + line("M104,70 C108,58 118,52 128,52", "#9a90d8", 4, 0.8) +
            circle(46, 120, 3, "#1f2566") + circle(144, 120, 3, "#1f2566"))
    write("beast_head.svg", svg(190, 172, head, furg))
    horn = "M98,104 C64,94 36,72 20,32 C16,20 20,8 30,6 C36,42 70,66 112,74 Z"
    horns = (path(horn, "url(#h)", 6) + path(mirror_x(horn, 250), "url(#h)", 6) +
             line("M30,34 L42,30 M44,56 L56,50 M64,74 L72,66", "#8a7a5a", 3.5) +
             line(mirror_x("M30,34 L42,30 M44,56 L56,50 M64,74 L72,66", 250), "#8a7a5a", 3.5))
    write("beast_horns.svg", svg(250, 112, horns, lin("h", "#f2e8d0", "#b8a88a")))
    body = (path(fur(105, 100, 96, 80, 12, 0.12, 185, 355), "url(#f)", 6) +
            ellipse(105, 124, 56, 48, "#6a78c8", 4) +
            line("M80,108 C92,116 118,116 130,108 M82,128 C94,136 116,136 128,128 M88,148 C98,154 112,154 122,148",
                 "#4a58b0", 4))
    write("beast_body.svg", svg(210, 190, body, furg))
    arm = (path("M14,8 C14,0 46,0 46,8 L58,96 C60,118 6,118 6,96 Z", "url(#a)", 6) +
           line("M16,46 L30,52 M14,66 L32,72 M12,86 L30,92", "#6a78c8", 4) +
           path("M44,40 L58,46 L46,54 Z", "#2a3280", 3))
    write("beast_arm.svg", svg(64, 122, arm, lin("a", "#4a5cc0", "#262e78", True)))
    claws = path("M10,50 C4,64 8,76 16,84 C16,72 20,62 22,54 Z M32,56 C30,72 34,82 42,90 C42,78 44,66 44,58 Z "
                 "M56,50 C64,62 64,76 58,86 C54,74 50,64 46,56 Z", TEETH, 4)
    write("beast_paw.svg", svg(80, 94, claws + path("M12,10 C12,2 68,2 68,10 L66,44 C62,64 18,64 14,44 Z", "#3a4aa8", 6) +
                               ellipse(40, 36, 14, 10, "#7a86d8")))
    leg = (path("M14,4 H52 L54,58 H12 Z", "#2e3a90", 6) +
           path("M4,56 C4,46 62,46 62,56 L62,76 C62,86 4,86 4,76 Z", "#242c78", 6) +
           path("M8,82 L12,92 L18,82 Z M28,84 L33,94 L38,84 Z M48,82 L54,92 L58,82 Z", TEETH, 3))
    write("beast_leg.svg", svg(66, 96, leg))
    tail = (path("M8,96 C40,110 96,112 130,84 C146,70 150,50 146,34 C160,30 168,18 164,6 C152,14 140,12 128,22 "
                 "C118,28 116,42 122,54 C110,74 70,82 16,70 Z", "url(#f)", 6) +
            path("M134,12 L148,4 L146,18 Z", "#6a78c8", 3))
    write("beast_tail.svg", svg(172, 120, tail, lin("f", "#4a5cc0", "#1f2566")))
    write("beast_lid.svg", lid_svg("#3a3266"))
    write("beast_brow.svg", svg(50, 22, path("M4,16 C12,6 30,2 46,8 L44,16 C30,12 16,16 8,20 Z", "#121640", 4)))
    return {
        "head": ("beast_head.svg", {"y": -0.12, "pivot": [0.5, 0.0]}),
        "top_back": ("beast_horns.svg", {"pivot": [0.5, 0.2], "y": -0.12}),
        "body": ("beast_body.svg", {"y": -0.2, "pivot": [0.5, 0.0]}),
        "cape": ("beast_tail.svg", {"x": 0.5, "y": -1.25, "pivot": [0.05, 0.3]}),
        "arm": ("beast_arm.svg", {"pivot": [0.5, 0.94]}),
        "hand": ("beast_paw.svg", {"pivot": [0.5, 0.92]}),
        "leg": ("beast_leg.svg", {"pivot": [0.5, 0.96]}),
        "lid": ("beast_lid.svg", {"pivot": [0.5, 1.0], "scaleX": 1.12, "scaleY": 1.12}),
        "brow": ("beast_brow.svg", {}),
        "eye_scale": 1.12,
    }


# Rig -----------------------------------------------------------------------------------------------------------

BONES = [
    {"name": "root", "scaleX": 0.85, "scaleY": 0.85},
    {"name": "shadow", "parent": "root"},
    {"name": "hip", "parent": "root", "y": 1.02},
    {"name": "leg_b", "parent": "hip", "x": -0.26, "y": 0.02, "length": 1.0},
    {"name": "leg_f", "parent": "hip", "x": 0.26, "y": 0.02, "length": 1.0},
    {"name": "body", "parent": "hip", "length": 1.42},
    {"name": "cape", "parent": "body", "y": 1.5},
    {"name": "arm_b", "parent": "body", "x": -0.6, "y": 1.3, "rotation": -8, "length": 1.1},
    {"name": "hand_b", "parent": "arm_b", "y": -1.1},
    {"name": "arm_f", "parent": "body", "x": 0.6, "y": 1.3, "rotation": 8, "length": 1.1},
    {"name": "hand_f", "parent": "arm_f", "y": -1.1},
    {"name": "neck", "parent": "body", "y": 1.42},
    {"name": "head", "parent": "neck", "length": 1.5},
    {"name": "glow_l", "parent": "head", "x": -0.3, "y": 0.75},
    {"name": "glow_r", "parent": "head", "x": 0.3, "y": 0.75},
    {"name": "eye_l", "parent": "head", "x": -0.3, "y": 0.75},
    {"name": "eye_r", "parent": "head", "x": 0.3, "y": 0.75},
    {"name": "pupil_l", "parent": "eye_l", "x": 0.04, "y": -0.02},
    {"name": "pupil_r", "parent": "eye_r", "x": 0.04, "y": -0.02},
    {"name": "lid_l", "parent": "eye_l", "y": 0.25, "rotation": -12},
    {"name": "lid_r", "parent": "eye_r", "y": 0.25, "rotation": 12},
    {"name": "brow_l", "parent": "head", "x": -0.3, "y": 1.0, "rotation": -14},
    {"name": "brow_r", "parent": "head", "x": 0.3, "y": 1.0, "rotation": 14, "scaleX": -1},
    {"name": "mouth", "parent": "head", "y": 0.42},
    {"name": "top", "parent": "head", "y": 1.2},
]

SLOTS = [
    ("shadow", "shadow", "shadow"), ("cape", "cape", "cape"), ("arm_back", "arm_b", "arm"),
    ("hand_back", "hand_b", "hand"), ("leg_back", "leg_b", "leg"), ("leg_front", "leg_f", "leg"),
    ("body", "body", "body"), ("top_back", "top", "top_back"), ("head", "head", "head"),
    ("glow_l", "glow_l", "glow"), ("glow_r", "glow_r", "glow"), ("eye_l", "eye_l", "eye"), ("eye_r", "eye_r", "eye"),
    ("pupil_l", "pupil_l", "pupil"), ("pupil_r", "pupil_r", "pupil"), ("lid_l", "lid_l", ""), ("lid_r", "lid_r", ""),
    ("brow_l", "brow_l", "brow"), ("brow_r", "brow_r", "brow"), ("mouth", "mouth", "mouth"),
    ("top_front", "top", "top_front"), ("arm_front", "arm_f", "arm"), ("hand_front", "hand_f", "hand"),
]

GLOW = "#ffffff90"
RED_GLOW = "#ff3040ff"


def default_skin(look):
    def att(image, **extra):
        a = {"image": image}
        a.update(extra)
        return a

    def part(key):
        image, extra = look[key]
        return att(image, **extra)

    s = look.get("eye_scale", 1.0)
    eye = lambda img, flip: att(img, scaleX=-s if flip else s, scaleY=s)  # noqa: E731
    skin = {
        "shadow": {"shadow": att("shadow.svg")},
        "cape": {"cape": part("cape")},
        "arm_back": {"arm": part("arm")}, "arm_front": {"arm": part("arm")},
        "hand_back": {"hand": part("hand")}, "hand_front": {"hand": part("hand")},
        "leg_back": {"leg": part("leg")}, "leg_front": {"leg": part("leg")},
        "body": {"body": part("body")},
        "head": {"head": part("head")},
        "glow_l": {"glow": att("eye_glow.svg", color=GLOW, scaleX=0.75, scaleY=0.75)},
        "glow_r": {"glow": att("eye_glow.svg", color=GLOW, scaleX=0.75, scaleY=0.75)},
        "lid_l": {"lid": part("lid")}, "lid_r": {"lid": part("lid")},
        "brow_l": {"brow": part("brow")}, "brow_r": {"brow": part("brow")},
        "mouth": {m: att(f"{m}.svg") for m in ("mouth", "mouth_scream", "mouth_smirk", "mouth_frown")},
    }
    skin["mouth"]["mouth_open"] = att("mouth_open.svg", y=-0.14)  # the jaw drops below the eyes
    if "mouth" in look:
        skin["mouth"]["mouth"] = part("mouth")
    for side, flip in (("l", False), ("r", True)):
        skin[f"eye_{side}"] = {n: eye(f"{n}.svg", flip) for n in ("eye", "eye_red", "eye_wide", "eye_dizzy")}
        skin[f"pupil_{side}"] = {"pupil": att("pupil.svg", scaleX=s, scaleY=s)}
    for key in ("top_back", "top_front"):
        if key in look:
            skin[key] = {key: part(key)}
    return skin


def state_skins(look):
    """Skins named after the animations: the game sets the skin of an animation's name with it, so each state can
    also change the figure's set-up look (the hunting states keep their eyes red)."""
    s = look.get("eye_scale", 1.0)
    red = {}
    for side, flip in (("l", False), ("r", True)):
        red[f"eye_{side}"] = {"eye": {"image": "eye_red.svg", "scaleX": -s if flip else s, "scaleY": s}}
        red[f"glow_{side}"] = {"glow": {"image": "eye_glow.svg", "color": RED_GLOW, "scaleX": 0.75, "scaleY": 0.75}}
    skins = {name: {} for name in ANIMATIONS}
    skins["hunt_attack"] = red
    skins["attack"] = red
    skins["scare"] = red
    return skins


# Animations ----------------------------------------------------------------------------------------------------

LIDS = ("lid_l", "lid_r")
PUPILS = ("pupil_l", "pupil_r")
EYES = ("eye_l", "eye_r")
GLOWS = ("glow_l", "glow_r")


def look_at(a, keys):
    for p in PUPILS:
        a.move(p, keys)


def eyes_show(a, name, t=0):
    for e in EYES:
        a.show(e, [(t, name)])


def glow_pulse(a, lo="#ffffff60", hi="#ffffffa8"):
    d = a.duration
    for g in GLOWS:
        a.tint(g, [(0, hi), (d / 2, lo), (d, hi)])


def red_glow(a):
    d = a.duration
    for g in GLOWS:
        a.tint(g, [(0, "#ff3040ff"), (d / 2, "#ff5050c0"), (d, "#ff3040ff")])


def idle():
    a = Anim(2.8)
    a.cycle_scale("body", (1, 1), (1.02, 1.04))
    a.cycle_move("head", (0, 0), (0, 0.035))
    a.rot("head", [(0, 0), (1.4, 3), (2.8, 0)])
    a.cycle_rot("arm_b", 0, -5)
    a.cycle_rot("arm_f", 0, 5)
    a.cycle_rot("hand_b", 0, 8)
    a.cycle_rot("hand_f", 0, -8)
    a.cycle_rot("cape", 0, 3)
    a.cycle_scale("shadow", (1, 1), (1.03, 1.03))
    look_at(a, [(0, 0, 0), (0.7, 0, 0), (0.85, -0.07, 0.01), (1.5, -0.07, 0.01), (1.65, 0, 0), (2.8, 0, 0)])
    a.blink(LIDS, [2.1])
    glow_pulse(a)
    return a


def hunt_idle():
    a = Anim(2.4)
    a.move("hip", [(0, 0, -0.06)])
    a.rot("leg_b", [(0, -8)])
    a.rot("leg_f", [(0, 10)])
    a.rot("body", [(0, -7), (1.2, -10), (2.4, -7)])
    a.cycle_scale("body", (1.02, 0.98), (1.0, 1.02))
    a.rot("head", [(0, 4), (0.5, 12), (1.0, 12), (1.5, -8), (2.0, -8), (2.4, 4)])
    a.move("head", [(0, 0, 0), (1.7, 0, 0), (1.8, 0.02, -0.03), (1.9, 0, 0), (2.0, 0.02, -0.03), (2.1, 0, 0),
                    (2.4, 0, 0)])
    look_at(a, [(0, 0.02, 0), (0.5, 0.08, 0.02), (1.0, 0.08, 0.02), (1.5, -0.08, 0), (2.0, -0.08, 0), (2.4, 0.02, 0)])
    a.rot("arm_b", [(0, 22), (1.2, 30), (2.4, 22)])
    a.rot("arm_f", [(0, 34), (1.2, 26), (2.4, 34)])
    a.rot("hand_b", [(0, 10), (0.6, -10), (1.2, 10), (1.8, -10), (2.4, 10)])
    a.rot("hand_f", [(0, -10), (0.6, 10), (1.2, -10), (1.8, 10), (2.4, -10)])
    a.cycle_rot("cape", -4, -8)
    a.blink(LIDS, [1.25], closed=1.0, shown_open=True, rest=0.42)
    a.rot("brow_l", [(0, -6)])
    a.rot("brow_r", [(0, -6)])
    glow_pulse(a, "#ffffff90", "#ffffffe8")
    a.event(1.8, "sniff")
    return a


def stride(a, legs, hip_up, body_rot, arms, cape, head=(6, 3)):
    d = a.duration
    a.cycle_rot("leg_b", legs, -legs)
    a.cycle_rot("leg_f", -legs, legs)
    a.bounce("hip", hip_up)
    a.rot("body", [(0, body_rot)])
    a.scale("body", [(0, 1.03, 0.97), (d / 4, 0.98, 1.03), (d / 2, 1.03, 0.97), (3 * d / 4, 0.98, 1.03),
                     (d, 1.03, 0.97)])
    (b0, b1), (f0, f1) = arms
    a.cycle_rot("arm_b", b0, b1)
    a.cycle_rot("arm_f", f0, f1)
    a.cycle_rot("cape", cape[0], cape[1])
    a.rot("head", [(0, head[0]), (d / 4, head[1]), (d / 2, head[0]), (3 * d / 4, head[1]), (d, head[0])])
    a.scale("shadow", [(0, 1, 1), (d / 4, 0.9, 0.9), (d / 2, 1, 1), (3 * d / 4, 0.9, 0.9), (d, 1, 1)])
    a.event(0, "step", "left")
    a.event(d / 2, "step", "right")


def run():
    a = Anim(0.56)
    stride(a, 32, 0.09, -10, ((-38, 36), (30, -30)), (-8, -14))
    look_at(a, [(0, 0.06, 0)])
    glow_pulse(a)
    return a


def hunt_run():
    a = Anim(0.6)
    stride(a, 34, 0.1, -15, ((40, 64), (64, 40)), (-12, -20), head=(10, 5))
    a.cycle_rot("hand_b", -10, 12)
    a.cycle_rot("hand_f", 12, -10)
    look_at(a, [(0, 0.08, 0)])
    a.blink(LIDS, [], shown_open=True, rest=0.32)
    a.rot("brow_l", [(0, -8)])
    a.rot("brow_r", [(0, -8)])
    glow_pulse(a, "#ffffffb0", "#fffffff0")
    return a


def hunt_attack():
    a = Anim(0.5)
    stride(a, 30, 0.08, -18, ((70, 92), (92, 70)), (-16, -24), head=(14, 4))
    a.cycle_rot("hand_b", -20, 15)
    a.cycle_rot("hand_f", 15, -20)
    a.show("mouth", [(0, "mouth_open"), (0.2, "mouth"), (0.25, "mouth_open"), (0.45, "mouth")])
    a.scale("mouth", [(0, 1.1, 1.1), (0.2, 1, 1), (0.25, 1.1, 1.1), (0.45, 1, 1), (0.5, 1.1, 1.1)])
    eyes_show(a, "eye_red")
    look_at(a, [(0, 0.09, -0.01)])
    a.blink(LIDS, [], shown_open=True, rest=0.25)
    a.rot("brow_l", [(0, -12)])
    a.rot("brow_r", [(0, -12)])
    red_glow(a)
    a.event(0.0, "bite")
    a.event(0.25, "bite")
    return a


def attack():
    a = Anim(1.0)
    a.move("hip", [(0, 0, 0), (0.35, -0.15, -0.1), (0.48, 0.35, 0.05), (0.7, 0.3, 0.0), (1.0, 0, 0)])
    a.rot("body", [(0, 0), (0.35, 12), (0.48, -26), (0.7, -22), (1.0, 0)])
    a.rot("leg_b", [(0, 0), (0.35, 18), (0.48, -34), (0.7, -30), (1.0, 0)])
    a.rot("leg_f", [(0, 0), (0.35, -14), (0.48, 30), (0.7, 26), (1.0, 0)])
    a.rot("arm_b", [(0, 0), (0.35, -70), (0.48, 110), (0.7, 96), (1.0, 0)])
    a.rot("arm_f", [(0, 0), (0.35, -50), (0.48, 120), (0.7, 104), (1.0, 0)])
    a.rot("hand_b", [(0, 0), (0.35, 30), (0.48, -30), (1.0, 0)])
    a.rot("hand_f", [(0, 0), (0.35, 30), (0.48, -30), (1.0, 0)])
    a.rot("head", [(0, 0), (0.35, 14), (0.48, -10), (0.7, -8), (1.0, 0)])
    a.scale("head", [(0, 1, 1), (0.35, 1, 1), (0.48, 1.12, 1.12), (0.7, 1.1, 1.1), (1.0, 1, 1)])
    a.rot("cape", [(0, 0), (0.35, 8), (0.48, -26), (0.7, -20), (1.0, 0)])
    a.show("mouth", [(0, "mouth"), (0.3, "mouth_open"), (0.75, "mouth")])
    a.scale("mouth", [(0, 1, 1), (0.3, 0.9, 0.9), (0.48, 1.25, 1.3), (0.7, 1.2, 1.25), (1.0, 1, 1)])
    eyes_show(a, "eye_red")
    look_at(a, [(0, 0.06, 0), (0.35, 0.09, -0.02)])
    a.blink(LIDS, [], shown_open=True, rest=0.3)
    a.rot("brow_l", [(0, -6), (0.35, -16)])
    a.rot("brow_r", [(0, -6), (0.35, -16)])
    red_glow(a)
    a.event(0.4, "lunge")
    return a


def scare():
    a = Anim(1.2)
    a.move("hip", [(0, 0, 0.05)])
    a.scale("body", [(0, 1.08, 1.08)])
    a.shake_move("body", 0.02, 0.04)
    a.scale("head", [(0, 1.5, 1.5), (0.6, 1.56, 1.56), (1.2, 1.5, 1.5)])
    a.shake_rot("head", 3.5, 0.05)
    a.rot("arm_b", [(0, -138), (0.6, -146), (1.2, -138)])
    a.rot("arm_f", [(0, 138), (0.6, 146), (1.2, 138)])
    a.shake_rot("hand_b", 12, 0.06)
    a.shake_rot("hand_f", 12, 0.06)
    a.rot("cape", [(0, 10), (0.6, -10), (1.2, 10)])
    a.show("mouth", [(0, "mouth_scream")])
    a.move("mouth", [(0, 0, -0.36)])
    a.scale("mouth", [(0, 0.8, 0.8), (0.6, 0.84, 0.9), (1.2, 0.8, 0.8)])
    eyes_show(a, "eye_wide")
    for p in PUPILS:
        a.scale(p, [(0, 0.55, 0.55)])
        a.move(p, [(0, -0.03, 0.0)])
    a.rot("brow_l", [(0, -26)])
    a.rot("brow_r", [(0, -26)])
    for b in ("brow_l", "brow_r"):
        a.move(b, [(0, 0, 0.08)])
    red_glow(a)
    for g in ("glow_l", "glow_r"):
        a.scale(g, [(0, 1.6, 1.6)])
    a.event(0, "scream")
    return a


def run_scare():
    a = Anim(0.44)
    stride(a, 40, 0.1, 8, ((-150, -120), (120, 150)), (6, 14), head=(-6, -2))
    eyes_show(a, "eye_wide")
    look_at(a, [(0, -0.07, 0.02)])
    a.show("mouth", [(0, "mouth_open")])
    a.rot("brow_l", [(0, 16)])
    a.rot("brow_r", [(0, 16)])
    glow_pulse(a)
    return a


def win():
    a = Anim(1.6)
    a.scale("body", [(0, 1, 1), (0.2, 1.04, 0.96), (0.4, 1, 1.04), (0.6, 1.04, 0.96), (0.8, 1, 1.04),
                     (1.0, 1.04, 0.96), (1.2, 1, 1.04), (1.4, 1.04, 0.96), (1.6, 1, 1)])
    a.rot("head", [(0, 8), (0.2, 14), (0.4, 8), (0.6, 14), (0.8, 8), (1.0, 14), (1.2, 8), (1.4, 14), (1.6, 8)])
    a.move("head", [(0, 0, 0), (0.2, 0, 0.04), (0.4, 0, 0), (0.6, 0, 0.04), (0.8, 0, 0), (1.0, 0, 0.04),
                    (1.2, 0, 0), (1.4, 0, 0.04), (1.6, 0, 0)])
    a.rot("arm_b", [(0, 40), (0.4, 52), (0.8, 40), (1.2, 52), (1.6, 40)])
    a.rot("arm_f", [(0, -40), (0.4, -52), (0.8, -40), (1.2, -52), (1.6, -40)])
    a.shake_rot("hand_b", 14, 0.1)
    a.shake_rot("hand_f", 14, 0.1)
    a.show("mouth", [(0, "mouth_smirk"), (0.2, "mouth_open"), (0.4, "mouth_smirk"), (0.6, "mouth_open"),
                     (0.8, "mouth_smirk"), (1.0, "mouth_open"), (1.2, "mouth_smirk")])
    a.blink(LIDS, [], shown_open=True, rest=0.5)
    a.rot("brow_l", [(0, 10)])
    a.rot("brow_r", [(0, -20)])
    look_at(a, [(0, 0.03, -0.03)])
    glow_pulse(a)
    a.event(0, "laugh")
    return a


def lose():
    a = Anim(2.0)
    a.move("hip", [(0, 0, -0.16)])
    a.rot("leg_b", [(0, -20)])
    a.rot("leg_f", [(0, 24)])
    a.rot("body", [(0, 8), (1.0, 12), (2.0, 8)])
    a.scale("body", [(0, 1.03, 0.93)])
    a.rot("head", [(0, -14), (0.5, -20), (1.0, -10), (1.5, -20), (2.0, -14)])
    a.rot("arm_b", [(0, 4), (1.0, 0), (2.0, 4)])
    a.rot("arm_f", [(0, -4), (1.0, 0), (2.0, -4)])
    a.rot("hand_b", [(0, 20)])
    a.rot("hand_f", [(0, -20)])
    a.rot("cape", [(0, 6)])
    eyes_show(a, "eye_dizzy")
    for e in EYES:
        a.rot(e, [(0, 0), (1.0, -180), (2.0, -360)], curve=None)
    for p in PUPILS:
        a.show(p, [(0, "")])
    a.show("mouth", [(0, "mouth_frown")])
    a.rot("brow_l", [(0, 20)])
    a.rot("brow_r", [(0, 20)])
    for g in GLOWS:
        a.tint(g, [(0, "#ffffff40")])
    return a


def hide():
    a = Anim(2.0)
    a.move("hip", [(0, 0, -0.32)])
    for leg, r in (("leg_b", -36), ("leg_f", 38)):
        a.rot(leg, [(0, r)])
        a.scale(leg, [(0, 1, 0.82)])
    a.scale("body", [(0, 1.04, 0.88), (1.0, 1.06, 0.9), (2.0, 1.04, 0.88)])
    a.rot("body", [(0, -4)])
    a.move("head", [(0, 0, -0.1)])
    a.rot("head", [(0, 0), (0.5, 5), (1.0, 0), (1.5, -5), (2.0, 0)])
    a.rot("arm_b", [(0, 60), (1.0, 64), (2.0, 60)])
    a.rot("arm_f", [(0, 70), (1.0, 66), (2.0, 70)])
    a.rot("hand_b", [(0, -20)])
    a.rot("hand_f", [(0, -30)])
    a.rot("cape", [(0, 4)])
    a.blink(LIDS, [1.6], shown_open=True, rest=0.5)
    look_at(a, [(0, -0.08, -0.02), (0.8, -0.08, -0.02), (1.0, 0.08, -0.02), (1.8, 0.08, -0.02), (2.0, -0.08, -0.02)])
    a.show("mouth", [(0, "mouth_smirk")])
    glow_pulse(a, "#ffffff70", "#ffffffc0")
    return a


ANIMATIONS = {"idle": idle, "hunt_idle": hunt_idle, "run": run, "hunt_run": hunt_run, "hunt_attack": hunt_attack,
              "attack": attack, "scare": scare, "run_scare": run_scare, "win": win, "lose": lose, "hide": hide}


def figure(look):
    return {
        "defaultMix": 0.15,
        "mixes": [{"from": "hunt_idle", "to": "hunt_run", "duration": 0.1},
                  {"from": "hunt_run", "to": "hunt_attack", "duration": 0.08},
                  {"from": "hunt_attack", "to": "scare", "duration": 0.05},
                  {"from": "idle", "to": "run", "duration": 0.1}],
        "bones": BONES,
        "slots": [{"name": n, "bone": b, "attachment": a} for n, b, a in SLOTS],
        "skins": {"default": default_skin(look), **state_skins(look)},
        "animations": {name: make().data for name, make in ANIMATIONS.items()},
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    face_parts()
    write("shadow.svg", svg(210, 52, ellipse(105, 26, 100, 22, "#07040f", opacity=0.5)))
    for name, make in (("wraith", wraith), ("scarecrow", scarecrow), ("beast", beast)):
        look = make()
        with open(os.path.join(OUT, f"hunter_{name}.json"), "w") as f:
            json.dump(figure(look), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
