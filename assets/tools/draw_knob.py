#!/usr/bin/env python3
"""Draws the close-ups of the tester's current-multiplier knob.

Writes assets/pictures/knob_01.svg ... knob_11.svg, one per knob position,
counted clockwise from the lower-left calibrate mark:

    1 校准   2 零点   3 ×10⁻¹ ... 9 ×10⁻⁷   10 零点   11 校准

All eleven pictures are the same knob on the same grey panel; only the
pointer (and the knurling that turns with it) differs. The picture is drawn
in twips, 3435 x 3075, the size of the close-up on the bench; the bottom
60 twips fall below the window edge, so nothing that matters lies there.

Letters are glyph outlines taken from Noto Sans CJK SC at generation time
(python3-fonttools, fonts-noto-cjk), so the SVGs need no font at run time.
Run:  python3 assets/tools/draw_knob.py [output folder]   (a python3 that has fontTools; default:
      ../pictures beside this folder)
"""
import math
import os
import sys

try:
    from fontTools.ttLib import TTCollection
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.pens.boundsPen import BoundsPen
except ImportError:
    sys.exit("draw_knob.py needs fontTools: run it with /usr/bin/python3 (python3-fonttools)")

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "..", "pictures")
FONT_DIR = "/usr/share/fonts/opentype/noto"
FONT_REGULAR = os.path.join(FONT_DIR, "NotoSansCJK-Regular.ttc")
FONT_BOLD = os.path.join(FONT_DIR, "NotoSansCJK-Bold.ttc")
FONT_FACE = "Noto Sans CJK SC"

W, H = 3435, 3075
CX, CY = 1717.5, 1420.0          # knob centre
STEP = 27.0                      # degrees between neighbouring marks
FIRST = -135.0                   # mark 1, clockwise from straight up

# Radii of the parts, in twips.
R_SHADOW = 760
R_SKIRT = 650
R_KNURL = 465
R_KNURL_IN = 408
R_CAP = 385
R_ARC = 800                      # printed scale arc
R_TICK_IN, R_TICK_OUT = 800, 905
LABEL_GAP = 55                   # between a tick's end and its label
R_DECADES = 1230                 # centres of the ×10⁻ⁿ labels

INK = "#1d1f22"

MARKS = ["校准", "零点", ("×10", "−1"), ("×10", "−2"), ("×10", "−3"), ("×10", "−4"),
         ("×10", "−5"), ("×10", "−6"), ("×10", "−7"), "零点", "校准"]


def mark_angle(pos):
    """Angle of mark pos (1..11) in degrees, clockwise from straight up."""
    return FIRST + (pos - 1) * STEP


def polar(r, deg):
    a = math.radians(deg)
    return CX + r * math.sin(a), CY - r * math.cos(a)


def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


# ---------------------------------------------------------------- lettering

class Face:
    def __init__(self, path):
        coll = TTCollection(path, lazy=True)
        for font in coll.fonts:
            if font["name"].getDebugName(1) == FONT_FACE:
                break
        else:
            sys.exit("no %s face in %s" % (FONT_FACE, path))
        self.font = font
        self.cmap = font.getBestCmap()
        self.glyphs = font.getGlyphSet()
        self.upm = font["head"].unitsPerEm

    def run(self, text, size, x, baseline):
        """Outline of text at the given em size; returns (path data, advance, bounds)."""
        s = size / self.upm
        svg = SVGPathPen(self.glyphs, ntos=f)
        bounds = BoundsPen(self.glyphs)
        for ch in text:
            name = self.cmap[ord(ch)]
            g = self.glyphs[name]
            t = (s, 0, 0, -s, x, baseline)
            g.draw(TransformPen(svg, t))
            g.draw(TransformPen(bounds, t))
            x += g.width * s
        return svg.getCommands(), x, bounds.bounds


class Lettering:
    """A piece of text built of runs; can be measured, then placed."""

    def __init__(self, runs):
        self.runs = runs          # (face, text, size, dx, dy): runs follow each other; dx kerns, dy shifts the baseline

    def paths(self, x0, y0):
        out, x = [], x0
        box = None
        for face, text, size, dx, dy in self.runs:
            d, x, b = face.run(text, size, x + dx, y0 + dy)
            out.append(d)
            if b:
                box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]),
                                             max(box[2], b[2]), max(box[3], b[3]))
        return " ".join(out), box

    def centred_at(self, cx, cy):
        _, (x0, y0, x1, y1) = self.paths(0, 0)
        d, box = self.paths(cx - (x0 + x1) / 2, cy - (y0 + y1) / 2)
        return d, box

    def size(self):
        _, (x0, y0, x1, y1) = self.paths(0, 0)
        return x1 - x0, y1 - y0


def mark_lettering(mark, regular):
    if isinstance(mark, tuple):
        base, exp = mark
        # a small multiplication sign, set close to the 10, and a raised exponent
        return Lettering([(regular, "×", 165, -28, -12), (regular, "10", 200, -22, 0),
                          (regular, exp, 135, 6, -95)])
    return Lettering([(regular, mark, 215, 0, 0)])


# ---------------------------------------------------------------- drawing

def sector(r0, r1, a0, a1, steps=6):
    """Closed ring sector between radii r0 < r1 and angles a0 < a1 (degrees)."""
    pts = [polar(r1, a0 + (a1 - a0) * i / steps) for i in range(steps + 1)]
    pts += [polar(r0, a1 - (a1 - a0) * i / steps) for i in range(steps + 1)]
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + "Z"


def light(deg):
    """How much a surface facing outward at angle deg faces the light (upper left), 0..1."""
    return 0.5 + 0.5 * math.cos(math.radians(deg + 45))


def grey(v):
    v = max(0, min(255, int(round(v))))
    return "#%02x%02x%02x" % (v, v, min(255, v + 3))


def defs():
    return """<defs>
<linearGradient id="panel" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="3435" y2="3075">
<stop offset="0" stop-color="#d9dbdb"/><stop offset="0.55" stop-color="#c6c9ca"/><stop offset="1" stop-color="#a9adaf"/>
</linearGradient>
<radialGradient id="panelGlow" gradientUnits="userSpaceOnUse" cx="900" cy="500" r="2600">
<stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</radialGradient>
<radialGradient id="shadow" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1">
<stop offset="0" stop-color="#000000" stop-opacity="0.42"/><stop offset="0.72" stop-color="#000000" stop-opacity="0.2"/><stop offset="1" stop-color="#000000" stop-opacity="0"/>
</radialGradient>
<linearGradient id="skirt" gradientUnits="userSpaceOnUse" x1="%(sx0)s" y1="%(sy0)s" x2="%(sx1)s" y2="%(sy1)s">
<stop offset="0" stop-color="#f3f4f5"/><stop offset="0.35" stop-color="#d3d6d9"/><stop offset="0.62" stop-color="#a9aeb3"/><stop offset="1" stop-color="#6f757b"/>
</linearGradient>
<radialGradient id="streak" gradientUnits="userSpaceOnUse" cx="%(cx)s" cy="%(cy)s" r="%(rs)s">
<stop offset="0.6" stop-color="#ffffff" stop-opacity="0"/><stop offset="0.85" stop-color="#ffffff" stop-opacity="0.9"/><stop offset="1" stop-color="#ffffff" stop-opacity="0.3"/>
</radialGradient>
<radialGradient id="knurl" gradientUnits="userSpaceOnUse" cx="%(kx)s" cy="%(ky)s" r="%(rk)s">
<stop offset="0" stop-color="#3b3e43"/><stop offset="0.8" stop-color="#202226"/><stop offset="1" stop-color="#0c0d0f"/>
</radialGradient>
<radialGradient id="cap" gradientUnits="userSpaceOnUse" cx="%(cx)s" cy="%(cy)s" r="%(rc)s" fx="%(fx)s" fy="%(fy)s">
<stop offset="0" stop-color="#55595f"/><stop offset="0.45" stop-color="#2b2e32"/><stop offset="1" stop-color="#111214"/>
</radialGradient>
<radialGradient id="gloss" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1">
<stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</radialGradient>
</defs>""" % dict(
        sx0=f(CX - R_SKIRT * 0.7), sy0=f(CY - R_SKIRT * 0.7),
        sx1=f(CX + R_SKIRT * 0.7), sy1=f(CY + R_SKIRT * 0.7),
        cx=f(CX), cy=f(CY), rs=f(R_SKIRT), rk=f(R_KNURL), rc=f(R_CAP),
        kx=f(CX - 120), ky=f(CY - 140),
        fx=f(CX - R_CAP * 0.45), fy=f(CY - R_CAP * 0.5))


def panel():
    return "\n".join([
        '<rect x="0" y="0" width="%d" height="%d" fill="url(#panel)"/>' % (W, H),
        '<rect x="0" y="0" width="%d" height="%d" fill="url(#panelGlow)"/>' % (W, H),
        # thin frame: a dark edge, then a one-pixel bevel inside it
        '<rect x="7.5" y="7.5" width="%s" height="%s" fill="none" stroke="#3c4045" stroke-width="15"/>'
        % (f(W - 15), f(H - 15)),
        '<path d="M22 %s V22 H%s" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="14"/>'
        % (f(H - 22), f(W - 22)),
        '<path d="M22 %s H%s V22" fill="none" stroke="#7c8186" stroke-opacity="0.8" stroke-width="14"/>'
        % (f(H - 22), f(W - 22)),
    ])


def scale(regular):
    out = ['<g fill="none" stroke="%s" stroke-linecap="butt">' % INK]
    a0, a1 = mark_angle(1), mark_angle(11)
    p0, p1 = polar(R_ARC, a0), polar(R_ARC, a1)
    out.append('<path d="M%s %s A%d %d 0 1 1 %s %s" stroke-width="16"/>'
               % (f(p0[0]), f(p0[1]), R_ARC, R_ARC, f(p1[0]), f(p1[1])))
    for pos in range(1, 12):
        a = mark_angle(pos)
        x0, y0 = polar(R_TICK_IN, a)
        x1, y1 = polar(R_TICK_OUT, a)
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke-width="26"/>'
                   % (f(x0), f(y0), f(x1), f(y1)))
    out.append('</g>')
    out.append('<g fill="%s">' % INK)
    boxes = []
    for pos, mark in enumerate(MARKS, start=1):
        a = math.radians(mark_angle(pos))
        lt = mark_lettering(mark, regular)
        w, h = lt.size()
        half = abs(w / 2 * math.sin(a)) + abs(h / 2 * math.cos(a))
        # the decade marks share one circle, wide enough that neighbours at the top keep apart
        r = R_TICK_OUT + LABEL_GAP + half
        if isinstance(mark, tuple):
            r = max(r, R_DECADES)
        cx, cy = polar(r, mark_angle(pos))
        d, box = lt.centred_at(cx, cy)
        for other in boxes:
            assert not overlap(box, other, 50), "labels %s and %s touch" % (box, other)
        assert box[0] > 60 and box[2] < W - 60 and box[1] > 60, "label %d off the panel" % pos
        boxes.append(box)
        out.append('<path d="%s"/>' % d)
    out.append('</g>')
    return "\n".join(out)


def overlap(a, b, margin):
    return not (a[2] + margin <= b[0] or b[2] + margin <= a[0] or
                a[3] + margin <= b[1] or b[3] + margin <= a[1])


def title(bold):
    lt = Lettering([(bold, "电流倍率", 300, 0, 0)])
    d, box = lt.centred_at(CX, 2640)
    assert box[3] < 2950, "title must stay above the window edge"
    return '<path fill="%s" d="%s"/>' % (INK, d)


def knob(pos):
    turn = mark_angle(pos)           # where the pointer points
    out = []
    # contact shadow on the panel, thrown down and to the right
    out.append('<ellipse cx="0" cy="0" rx="1" ry="1" fill="url(#shadow)" '
               'transform="translate(%s %s) scale(%d %d)"/>'
               % (f(CX + 70), f(CY + 95), R_SHADOW, R_SHADOW - 40))
    # metal skirt: turned aluminium with a bevelled rim
    out.append('<circle cx="%s" cy="%s" r="%d" fill="url(#skirt)" stroke="#4b5056" stroke-width="16"/>'
               % (f(CX), f(CY), R_SKIRT))
    # the lathe's bright streaks, towards the light and opposite it
    for centre, strength in ((-45, 0.55), (135, 0.3), (45, 0.12), (-135, 0.12)):
        for k, spread in enumerate((26, 16, 8)):
            out.append('<path d="%s" fill="url(#streak)" fill-opacity="%.2f"/>'
                       % (sector(R_KNURL, R_SKIRT - 10, centre - spread, centre + spread),
                          strength * (0.35 + 0.25 * k)))
    # fine turning grooves
    r = R_KNURL + 22
    i = 0
    while r < R_SKIRT - 20:
        colour, op = ("#000000", 0.10) if i % 2 else ("#ffffff", 0.22)
        out.append('<circle cx="%s" cy="%s" r="%d" fill="none" stroke="%s" stroke-opacity="%.2f" stroke-width="6"/>'
                   % (f(CX), f(CY), r, colour, op))
        r += 17
        i += 1
    # rim bevel: lit at the upper left, in shade at the lower right
    out.append('<path d="%s" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="14"/>'
               % arc(R_SKIRT - 16, -150, 60))
    out.append('<path d="%s" fill="none" stroke="#2c3035" stroke-opacity="0.45" stroke-width="12"/>'
               % arc(R_SKIRT - 16, 60, 200))
    # index line engraved in the skirt
    x0, y0 = polar(R_KNURL + 18, turn)
    x1, y1 = polar(R_SKIRT - 22, turn)
    out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#111214" stroke-width="34" stroke-linecap="round"/>'
               % (f(x0), f(y0), f(x1), f(y1)))
    # shadow of the knurled body falling on the skirt
    out.append('<circle cx="%s" cy="%s" r="%d" fill="#000000" fill-opacity="0.28"/>'
               % (f(CX + 28), f(CY + 36), R_KNURL + 10))
    # knurled body: a scalloped edge with one ridge every 7.5 degrees
    n = 48
    pts = []
    for i in range(n * 4):
        a = turn + i * 360.0 / (n * 4)
        rr = R_KNURL if i % 4 in (0, 1) else R_KNURL - 14
        pts.append(polar(rr, a))
    out.append('<path d="M%s Z" fill="url(#knurl)" stroke="#050506" stroke-width="8"/>'
               % " L".join("%s %s" % (f(x), f(y)) for x, y in pts))
    for i in range(n):
        a = turn + (i + 0.25) * 360.0 / n
        lv = light(a)
        xa, ya = polar(R_KNURL_IN + 6, a)
        xb, yb = polar(R_KNURL - 12, a)
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
                   % (f(xa), f(ya), f(xb), f(yb), grey(40 + 120 * lv ** 1.6)))
    # chamfer between the knurling and the cap
    out.append('<circle cx="%s" cy="%s" r="%d" fill="#0d0e10"/>' % (f(CX), f(CY), R_CAP + 20))
    out.append('<path d="%s" fill="none" stroke="#9aa0a6" stroke-opacity="0.7" stroke-width="10"/>'
               % arc(R_CAP + 12, -140, 50))
    # the slightly domed cap
    out.append('<circle cx="%s" cy="%s" r="%d" fill="url(#cap)"/>' % (f(CX), f(CY), R_CAP))
    out.append('<ellipse cx="0" cy="0" rx="1" ry="1" fill="url(#gloss)" '
               'transform="translate(%s %s) rotate(-45) scale(%d %d)"/>'
               % (f(CX - 150), f(CY - 165), 190, 110))
    # white pointer line across the cap, with a faint shadow beside it
    x0, y0 = polar(55, turn)
    x1, y1 = polar(R_CAP - 22, turn)
    out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#000000" stroke-opacity="0.5" stroke-width="40" stroke-linecap="round"/>'
               % (f(x0 + 10), f(y0 + 12), f(x1 + 10), f(y1 + 12)))
    out.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#f4f3ee" stroke-width="36" stroke-linecap="round"/>'
               % (f(x0), f(y0), f(x1), f(y1)))
    return "\n".join(out)


def arc(r, a0, a1):
    p0, p1 = polar(r, a0), polar(r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%d %d 0 %d 1 %s %s" % (f(p0[0]), f(p0[1]), r, r, large, f(p1[0]), f(p1[1]))


def picture(pos, regular, bold):
    names = {1: "left-hand calibrate mark", 2: "left-hand zero mark", 10: "right-hand zero mark",
             11: "right-hand calibrate mark"}
    what = names.get(pos, "x10^-%d" % (pos - 2))
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
        'width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
        "<!-- current-multiplier knob, position %d: pointer at the %s -->" % (pos, what),
        defs(), panel(), STATIC["scale"], STATIC["title"], knob(pos), "</svg>", ""])


STATIC = {}


def main():
    global OUT_DIR
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        OUT_DIR = sys.argv[1]
    regular, bold = Face(FONT_REGULAR), Face(FONT_BOLD)
    STATIC["scale"] = scale(regular)
    STATIC["title"] = title(bold)
    os.makedirs(OUT_DIR, exist_ok=True)
    for pos in range(1, 12):
        path = os.path.join(OUT_DIR, "knob_%02d.svg" % pos)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(picture(pos, regular, bold))
        print("%s  %d bytes" % (os.path.relpath(path), os.path.getsize(path)))


if __name__ == "__main__":
    main()
