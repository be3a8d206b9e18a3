"""The letters of the scare captions that flicker over a Hide level once the hunt begins ("RUN!", "HELP!", ...).

Each letter is a brush stroke of fresh paint over the shared ink outline, with drips running off its lowest points
and a wet highlight, tilted a little so that a row of them looks daubed by hand. No text elements: the shapes are
paths, so every letter draws the same on every machine.

    python3 tools/figures/scare_letters.py   writes assets/art/level/scare/<name>.svg
"""

import os

from svgkit import INK, lin

PAINT = "#d3243a"      # danger red, as on the clock's last seconds
PAINT_DARK = "#8e1026"
SHINE = "#ff8a8f"
SCALE = 1.3           # canvas units per drawing unit: a 100-wide letter stands 130 wide on the 1080 canvas
HEIGHT = 170          # drawing units, room for the drips under the baseline

# name: (drawing width, stroke path, drips as (x, y, length), tilt in degrees)
LETTERS = {
    "R": (100, "M22 128 L22 16 L56 16 Q84 16 84 44 Q84 72 56 72 L22 72 M50 72 L82 128",
          [(22, 132, 24), (82, 132, 14)], -4),
    "U": (100, "M20 16 L20 86 Q20 128 50 128 Q80 128 80 86 L80 16",
          [(46, 134, 22), (62, 132, 12)], 3),
    "N": (100, "M20 128 L20 16 L80 128 L80 16",
          [(20, 132, 20), (80, 132, 26)], -2),
    "!": (64, "M32 16 L32 90 M32 121 L32 122",
          [(32, 130, 18)], 5),
    "H": (100, "M20 16 L20 128 M80 16 L80 128 M20 70 L80 70",
          [(20, 132, 14), (80, 132, 24), (52, 74, 16)], 2),
    "L": (92, "M22 16 L22 128 L74 128",
          [(22, 132, 22), (60, 132, 14)], 3),
    "P": (100, "M22 128 L22 16 L56 16 Q84 16 84 44 Q84 72 56 72 L22 72",
          [(22, 132, 26), (40, 76, 12)], -3),
    "E": (96, "M78 16 L22 16 L22 128 L78 128 M22 70 L64 70",
          [(30, 132, 20), (70, 132, 12), (58, 74, 14)], -2),
    "Y": (100, "M18 16 L50 70 L82 16 M50 70 L50 128",
          [(50, 132, 24)], 4),
    "S": (96, "M78 30 Q66 14 48 16 Q20 18 22 42 Q24 62 50 70 Q78 78 76 102 Q74 128 46 128 Q28 128 18 114",
          [(40, 132, 20), (72, 114, 14)], -3),
}

# The file names stay plain for the punctuation.
FILE_NAMES = {"!": "bang"}


def drip(x, y, length, fill, outline):
    """A drop running down from (x, y): narrow at the stroke, round at its end."""
    w = 5.5
    d = (f"M{x - w:.1f} {y - 6:.1f} Q{x - w - 0.5:.1f} {y + length * 0.55:.1f} {x - w * 0.9:.1f} {y + length:.1f} "
         f"A{w * 0.95:.1f} {w * 0.95:.1f} 0 0 0 {x + w * 0.9:.1f} {y + length:.1f} "
         f"Q{x + w + 0.5:.1f} {y + length * 0.55:.1f} {x + w:.1f} {y - 6:.1f} Z")
    stroke = f' stroke="{INK}" stroke-width="6" stroke-linejoin="round"' if outline else ""
    return f'<path d="{d}" fill="{fill}"{stroke}/>'


def letter(width, stroke, drips, tilt):
    cx, cy = width / 2, 72
    body = ""
    # The ink: outline of the stroke and of every drip, drawn first so that the paint joins them into one shape.
    body += (f'<path d="{stroke}" fill="none" stroke="{INK}" stroke-width="34" stroke-linecap="round" '
             f'stroke-linejoin="round"/>')
    for x, y, length in drips:
        body += drip(x, y, length, INK, True)
    # The paint; the drips run darker as they thin out.
    body += (f'<path d="{stroke}" fill="none" stroke="{PAINT}" stroke-width="22" stroke-linecap="round" '
             f'stroke-linejoin="round"/>')
    for x, y, length in drips:
        body += drip(x, y, length, "url(#drip)", False)
    # A wet shine along the upper left of each stroke.
    body += (f'<path d="{stroke}" fill="none" stroke="{SHINE}" stroke-width="5" stroke-linecap="round" '
             f'stroke-linejoin="round" opacity="0.55" transform="translate(-4 -4)"/>')
    for x, y, length in drips:
        body += f'<circle cx="{x - 1.5:.1f}" cy="{y + length - 1:.1f}" r="1.8" fill="{SHINE}" opacity="0.7"/>'
    defs = lin("drip", PAINT, PAINT_DARK)
    # A margin round the drawing, so that the tilt never cuts an outline off.
    vw, vh = width + 16, HEIGHT + 6
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{vw * SCALE:.0f}" height="{vh * SCALE:.0f}" '
            f'viewBox="-8 -6 {vw} {vh}"><defs>{defs}</defs>'
            f'<g transform="rotate({tilt} {cx} {cy})">{body}</g></svg>\n')


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "level", "scare")
    os.makedirs(root, exist_ok=True)
    for name, (width, stroke, drips, tilt) in LETTERS.items():
        with open(os.path.join(root, FILE_NAMES.get(name, name.lower()) + ".svg"), "w") as out:
            out.write(letter(width, stroke, drips, tilt))


if __name__ == "__main__":
    main()
