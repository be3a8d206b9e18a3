"""Small helpers for writing the figures' SVG parts: outlined paths, gradients and glows only."""

import math

INK = "#1c1230"  # the outline colour every figure shares


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{d}{body}</svg>'


def lin(gid, c0, c1, horizontal=False):
    x2, y2 = ("1", "0") if horizontal else ("0", "1")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{c0}"/>'
            f'<stop offset="1" stop-color="{c1}"/></linearGradient>')


def rad(gid, c0, c1, cx=0.45, cy=0.38, r=0.7):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"><stop offset="0" stop-color="{c0}"/>'
            f'<stop offset="1" stop-color="{c1}"/></radialGradient>')


def path(d, fill, sw=6, stroke=INK, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if sw else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def line(d, color, sw, opacity=None):
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"{o}/>'


def inked(d, color, sw, ink=5):
    """A stroke drawn over a wider dark stroke: a bold outlined strand (fingers, straw, whiskers)."""
    return line(d, INK, sw + 2 * ink) + line(d, color, sw)


def circle(cx, cy, r, fill, sw=0, stroke=INK, opacity=None):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{o}/>'


def ellipse(cx, cy, rx, ry, fill, sw=0, stroke=INK, opacity=None):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{s}{o}/>'


def glow(size, inner, outer, steps=16, alpha=0.07):
    """Soft light as stacked translucent discs (no filters): `inner` at the centre fading to `outer`."""
    def mix(a, b, f):
        a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
        b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
        return "#" + "".join(f"{round(x + (y - x) * f):02x}" for x, y in zip(a, b))
    c = size / 2
    body = ""
    for i in range(steps):
        r = c * (1 - i / steps)
        body += f'<circle cx="{c}" cy="{c}" r="{r:.1f}" fill="{mix(outer, inner, i / (steps - 1))}" fill-opacity="{alpha}"/>'
    return svg(size, size, body)


def fur(cx, cy, rx, ry, spikes, depth, top_from=180, top_to=360, n=None, jitter=0.0):
    """An ellipse outline whose arc between two angles (degrees, 0 = right, 90 = down in picture space) is spiky
    fur and the rest smooth. Returns path data."""
    n = n or spikes * 2
    pts = []
    for i in range(n * 4):
        a = 360.0 * i / (n * 4)
        rad_ = math.radians(a)
        in_fur = top_from <= a <= top_to or (top_to > 360 and a <= top_to - 360)
        k = 1.0
        if in_fur:
            phase = (i % 4)
            k = 1.0 + depth * (0.0 if phase == 0 else (1.0 if phase == 2 else 0.45))
            k += jitter * math.sin(i * 1.7)
        pts.append((cx + rx * k * math.cos(rad_), cy + ry * k * math.sin(rad_)))
    d = f"M{pts[0][0]:.1f},{pts[0][1]:.1f} "
    d += " ".join(f"L{x:.1f},{y:.1f}" for x, y in pts[1:]) + " Z"
    return d


def mirror_x(d, w):
    """Path data mirrored across the picture's vertical centre line (absolute M/L/C/Q/Z commands only)."""
    out, num = [], ""
    tokens = []
    for ch in d.replace(",", " ").replace("M", " M ").replace("L", " L ").replace("C", " C ").replace(
            "Q", " Q ").replace("Z", " Z ").split():
        tokens.append(ch)
    i, xturn = 0, True
    for t in tokens:
        if t in "MLCQZ":
            out.append(t)
            xturn = True
            continue
        v = float(t)
        if xturn:
            v = w - v
        out.append(f"{v:g}")
        xturn = not xturn
    s = ""
    for t in out:
        s += (" " if s and t not in "MLCQZ" and s[-1] not in "MLCQZ " else "") + t
    return s.replace("M", "M").strip()
