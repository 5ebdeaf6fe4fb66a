#!/usr/bin/env python3
"""Draws the dark-box window close-ups, the window cap and the opened filter box.

The close-ups show the round light window of the dark box in its ring mount, seen along the
optical axis, with one fitting at a time: the black cap, the metal aperture disc or one of the
five coloured filters.  Every close-up uses the same frame and the same mount at the same place,
so that switching pictures looks like changing the fitting.  The filters are drawn by the same
code with the same colours in the close-ups and in the filter box, so a student recognises in the
window the filter just taken from the box.

Light comes from the upper left in every picture.  Only SVG Tiny 1.2 features that Qt's SVG
renderer understands are used (no filters, masks, clip paths, patterns or text).

Run:  python3 draw_closeups.py [output folder]   (default: ../pictures beside this folder)
"""
import math
import os
import sys
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'pictures')

# Glass colours of the five filters, named by the mercury line each one passes.
FILTERS = {
    '577': dict(light='#ff6b52', base='#c81b1f', dark='#5c0407'),   # red
    '546': dict(light='#ffc66c', base='#e8841c', dark='#873b05'),   # orange
    '436': dict(light='#b780e4', base='#6d30a2', dark='#2a0b48'),   # violet
    '405': dict(light='#47a3a3', base='#11606a', dark='#032329'),   # dark blue-green
    '365': dict(light='#4a3d56', base='#1f1824', dark='#050307'),   # nearly black
}


def mix(a, b, t):
    """Colour between a and b (hex #rrggbb), t = 0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return '#' + ''.join('%02x' % round(x + (y - x) * t) for x, y in zip(ca, cb))


def num(v):
    s = '%.1f' % v
    return s[:-2] if s.endswith('.0') else s


class Doc:
    """An SVG document built from strings, with numbered gradients in its defs."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.defs = []
        self.body = []
        self.count = 0

    def _id(self):
        self.count += 1
        return 'g%d' % self.count

    @staticmethod
    def _stops(stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (num(off * 100) + '%', col, num(op) if op in (0, 1) else '%.3f' % op))
        return ''.join(out)

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id()
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, num(x1), num(y1), num(x2), num(y2), self._stops(stops)))
        return 'url(#%s)' % gid

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id()
        focus = ''
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (num(fx), num(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, num(cx), num(cy), num(r), focus, self._stops(stops)))
        return 'url(#%s)' % gid

    def bbrad(self, stops, fx=0.5, fy=0.5):
        """Radial gradient over the element's own bounding box (fits ellipses)."""
        gid = self._id()
        self.defs.append('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5" fx="%s" fy="%s">%s</radialGradient>'
                         % (gid, '%.3f' % fx, '%.3f' % fy, self._stops(stops)))
        return 'url(#%s)' % gid

    def add(self, tag, **attrs):
        parts = []
        for k, v in attrs.items():
            k = k.rstrip('_').replace('_', '-')
            parts.append('%s="%s"' % (k, num(v) if isinstance(v, float) else v))
        self.body.append('<%s %s/>' % (tag, ' '.join(parts)))

    def raw(self, s):
        self.body.append(s)

    def write(self, name):
        text = ('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                'width="%d" height="%d" viewBox="0 0 %d %d">\n' % (self.w, self.h, self.w, self.h))
        text += '<defs>\n' + '\n'.join(self.defs) + '\n</defs>\n'
        text += '\n'.join(self.body) + '\n</svg>\n'
        with open(os.path.join(OUT, name), 'w', encoding='utf-8') as f:
            f.write(text)
        return len(text)


# ---------------------------------------------------------------- geometry helpers

UL = math.radians(225)  # direction of the light, seen from a point on a round part (upper left)


def pt(cx, cy, r, a):
    return cx + r * math.cos(a), cy + r * math.sin(a)


def crescent(cx, cy, r, width, a0, a1, steps=48):
    """Closed path of a crescent hugging the circle r from angle a0 to a1 (degrees, y down),
    thickest in the middle and tapering to points at both ends."""
    outer, inner = [], []
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(a0 + (a1 - a0) * t)
        w = width * math.sin(math.pi * t)
        outer.append(pt(cx, cy, r, a))
        inner.append(pt(cx, cy, r - w, a))
    pts = outer + inner[::-1]
    return 'M' + ' L'.join('%s %s' % (num(x), num(y)) for x, y in pts) + ' Z'


def soft_shadow(doc, cx, cy, rx, ry, alpha=0.35, core=0.6):
    doc.add('ellipse', cx=cx, cy=cy, rx=rx, ry=ry,
            fill=doc.bbrad([(0, '#000', alpha), (core, '#000', alpha * 0.85), (1, '#000', 0)]))


def bevel_ring(doc, cx, cy, r, width, lit_from_outside=True, strength=0.55, dark='#000'):
    """A narrow chamfer around a circle: lit on the upper left when it faces outwards (a raised
    edge), lit on the lower right when it faces inwards (the wall of a bore)."""
    d = r * 0.7071
    a, b = ('#fff', dark) if lit_from_outside else (dark, '#fff')
    doc.add('circle', cx=cx, cy=cy, r=r, fill='none', stroke_width=width,
            stroke=doc.lin(cx - d, cy - d, cx + d, cy + d,
                           [(0, a, strength), (0.45, a, strength * 0.25), (0.55, b, strength * 0.25), (1, b, strength)]))


# ---------------------------------------------------------------- parts shared by the pictures

def metal_disc_fill(doc, cx, cy, r, light='#f2f3f5', mid='#b4b8bd', dark='#6a6e74'):
    """Turned aluminium: bright upper left, a soft sheen band across, dark lower right."""
    d = r * 0.7071
    return doc.lin(cx - d, cy - d, cx + d, cy + d,
                   [(0, light), (0.3, mid), (0.5, mix(mid, dark, 0.25)), (0.62, mix(mid, light, 0.5)), (0.72, mid), (1, dark)])


def lathe_marks(doc, cx, cy, r0, r1, step, opacity=0.07):
    r, i = r0, 0
    while r < r1:
        doc.add('circle', cx=cx, cy=cy, r=r, fill='none', stroke='#fff' if i % 2 else '#000',
                stroke_width=step * 0.35, stroke_opacity=opacity)
        r += step * (0.8 + 0.4 * ((i * 7) % 5) / 4)
        i += 1


def glass_filter(doc, cx, cy, R, name, behind_aperture=False):
    """A round coloured glass filter in a black anodised ring, outer radius R."""
    c = FILTERS[name]
    rg = R * 0.845  # radius of the glass
    # ring
    d = R * 0.7071
    doc.add('circle', cx=cx, cy=cy, r=(R + rg) / 2, fill='none', stroke_width=R - rg,
            stroke=doc.lin(cx - d, cy - d, cx + d, cy + d,
                           [(0, '#5d5e63'), (0.35, '#2b2c30'), (0.7, '#141416'), (1, '#060607')]))
    # knurled outer edge of the ring
    n = 120
    for i in range(n):
        a = 2 * math.pi * i / n
        x0, y0 = pt(cx, cy, R - R * 0.045, a)
        x1, y1 = pt(cx, cy, R - 1, a)
        lit = max(0.0, math.cos(a - UL))
        doc.add('line', x1=x0, y1=y0, x2=x1, y2=y1, stroke='#fff' if i % 2 else '#000',
                stroke_width=R * 0.012, stroke_opacity='%.2f' % ((0.10 + 0.3 * lit) if i % 2 else 0.55))
    doc.add('circle', cx=cx, cy=cy, r=R - R * 0.05, fill='none', stroke='#000', stroke_width=R * 0.008, stroke_opacity=0.6)
    doc.add('circle', cx=cx, cy=cy, r=R, fill='none', stroke='#000', stroke_width=R * 0.014, stroke_opacity=0.85)
    doc.add('path', d=crescent(cx, cy, R * 0.94, R * 0.03, 185, 275), fill='#fff', fill_opacity=0.35)
    # inner chamfer of the ring, lit on its lower right where it faces the light
    bevel_ring(doc, cx, cy, rg + R * 0.018, R * 0.036, lit_from_outside=False, strength=0.45)

    # glass body: flat coloured glass, a little lighter where the room light comes through
    d = rg * 0.7071
    doc.add('circle', cx=cx, cy=cy, r=rg,
            fill=doc.lin(cx - d, cy - d, cx + d, cy + d,
                         [(0, c['light']), (0.3, c['base']), (0.75, c['base']), (1, c['dark'])]))
    if behind_aperture:
        # the aperture disc behind the glass: its hole shows as a darker centre
        doc.add('circle', cx=cx, cy=cy, r=rg * 0.24,
                fill=doc.rad(cx, cy, rg * 0.24, [(0, '#000', 0.5), (0.3, '#000', 0.42), (0.7, '#000', 0.12), (1, '#000', 0)]))
    # the ring shades the glass along its upper-left edge; the glass edge glows on the lower right
    doc.add('circle', cx=cx, cy=cy, r=rg,
            fill=doc.rad(cx + rg * 0.07, cy + rg * 0.09, rg, [(0, '#000', 0), (0.8, '#000', 0), (1, '#000', 0.55)]))
    doc.add('path', d=crescent(cx, cy, rg * 0.985, rg * 0.07, 5, 85), fill=c['light'], fill_opacity=0.6)
    # straight reflections of the room light in the flat face
    doc.add('circle', cx=cx, cy=cy, r=rg,
            fill=doc.lin(cx - d, cy - d, cx + d, cy + d,
                         [(0, '#fff', 0.1), (0.13, '#fff', 0.14), (0.2, '#fff', 0.34), (0.29, '#fff', 0.24),
                          (0.37, '#fff', 0.04), (0.5, '#fff', 0), (0.59, '#fff', 0), (0.64, '#fff', 0.11),
                          (0.69, '#fff', 0.01), (1, '#fff', 0)]))
    # crisp highlight along the upper-left edge of the glass
    doc.add('path', d=crescent(cx, cy, rg * 0.96, rg * 0.06, 195, 258), fill='#fff', fill_opacity=0.6)


def aperture_disc(doc, cx, cy, R, hole, hole_fill='#020203'):
    """A turned metal disc with a countersunk central hole."""
    doc.add('circle', cx=cx, cy=cy, r=R, fill=metal_disc_fill(doc, cx, cy, R, light='#d9dbde', mid='#92969c', dark='#4a4e54'))
    lathe_marks(doc, cx, cy, hole * 2.4, R * 0.96, R * 0.035, opacity=0.03)
    # a raised rim: outer chamfer lit upper left, a groove inside it
    doc.add('circle', cx=cx, cy=cy, r=R, fill='none', stroke='#1d1f22', stroke_width=R * 0.018)
    bevel_ring(doc, cx, cy, R * 0.965, R * 0.04, lit_from_outside=True, strength=0.6)
    doc.add('circle', cx=cx, cy=cy, r=R * 0.88, fill='none', stroke='#000', stroke_width=R * 0.012, stroke_opacity=0.35)
    doc.add('circle', cx=cx, cy=cy, r=R * 0.87, fill='none', stroke='#fff', stroke_width=R * 0.008, stroke_opacity=0.35)
    # broad satin sheen
    doc.raw('<g transform="rotate(-40 %s %s)">' % (num(cx - R * 0.25), num(cy - R * 0.3)))
    doc.add('ellipse', cx=cx - R * 0.25, cy=cy - R * 0.3, rx=R * 0.7, ry=R * 0.28,
            fill=doc.bbrad([(0, '#fff', 0.35), (1, '#fff', 0)]))
    doc.raw('</g>')
    # countersink around the hole: a cone facing inwards, dark on the upper left
    cs = hole + max(R * 0.06, hole * 0.55)
    d = cs * 0.7071
    doc.add('circle', cx=cx, cy=cy, r=cs,
            fill=doc.lin(cx - d, cy - d, cx + d, cy + d, [(0, '#4c5055'), (0.5, '#8d9197'), (1, '#eef0f2')]))
    doc.add('circle', cx=cx, cy=cy, r=cs, fill='none', stroke='#000', stroke_width=R * 0.006, stroke_opacity=0.4)
    doc.add('circle', cx=cx, cy=cy, r=hole, fill=hole_fill)
    doc.add('circle', cx=cx, cy=cy, r=hole,
            fill=doc.rad(cx + hole * 0.2, cy + hole * 0.2, hole, [(0, '#000', 0), (0.7, '#000', 0.1), (1, '#000', 0.6)]))
    doc.add('path', d=crescent(cx, cy, hole + R * 0.004, max(hole * 0.12, R * 0.01), 15, 75), fill='#fff', fill_opacity=0.5)


def screw(doc, cx, cy, r, slot_deg):
    """A cheese-head screw with a slot, seen from the front."""
    soft_shadow(doc, cx + r * 0.25, cy + r * 0.3, r * 1.3, r * 1.3, alpha=0.55)
    doc.add('circle', cx=cx, cy=cy, r=r,
            fill=doc.rad(cx - r * 0.3, cy - r * 0.35, r * 1.45,
                         [(0, '#fbfcfd'), (0.35, '#c3c7cc'), (0.75, '#73777d'), (1, '#3e4146')],
                         fx=cx - r * 0.4, fy=cy - r * 0.45))
    doc.add('circle', cx=cx, cy=cy, r=r, fill='none', stroke='#202225', stroke_width=r * 0.09)
    doc.raw('<g transform="rotate(%s %s %s)">' % (num(slot_deg), num(cx), num(cy)))
    doc.add('rect', x=cx - r * 0.86, y=cy - r * 0.13, width=r * 1.72, height=r * 0.26, fill='#17181a')
    doc.add('rect', x=cx - r * 0.86, y=cy + r * 0.08, width=r * 1.72, height=r * 0.06, fill='#fff', fill_opacity=0.35)
    doc.raw('</g>')


# ---------------------------------------------------------------- the window close-ups

CW, CH = 3135, 2535          # close-up size
MX, MY = 1567.5, 1267.5      # centre of the window
R_FLANGE = 1060              # outer radius of the ring mount
R_STEP = 835                 # raised inner collar of the mount
R_BORE = 705                 # the bore that takes the fittings
R_FIT = 700                  # outer radius of an aperture disc or filter ring
R_CAP = 805                  # the cap reaches over the collar


def closeup_base(doc):
    # photograph border
    doc.add('rect', x=0, y=0, width=CW, height=CH, fill='#f3f0e9')
    doc.add('rect', x=7.5, y=7.5, width=CW - 15, height=CH - 15, fill='none', stroke='#7c7870', stroke_width=15)
    # the dark box's matte black face
    m = 52
    doc.add('rect', x=m, y=m, width=CW - 2 * m, height=CH - 2 * m,
            fill=doc.lin(m, m, CW - m, CH - m, [(0, '#3b3c3f'), (0.45, '#222325'), (1, '#0e0e0f')]))
    # soft light falling on the face from the upper left
    doc.add('ellipse', cx=700, cy=420, rx=1500, ry=1100,
            fill=doc.bbrad([(0, '#fff', 0.06), (1, '#fff', 0)]))
    doc.add('rect', x=m, y=m, width=CW - 2 * m, height=CH - 2 * m, fill='none', stroke='#000', stroke_width=10, stroke_opacity=0.6)

    # shadow of the mount on the face
    soft_shadow(doc, MX + 55, MY + 70, R_FLANGE + 70, R_FLANGE + 70, alpha=0.6, core=0.85)
    # flange of the mount
    doc.add('circle', cx=MX, cy=MY, r=R_FLANGE, fill=metal_disc_fill(doc, MX, MY, R_FLANGE))
    lathe_marks(doc, MX, MY, R_STEP + 20, R_FLANGE - 12, 22, opacity=0.04)
    doc.add('circle', cx=MX, cy=MY, r=R_FLANGE - 6, fill='none', stroke='#25272a', stroke_width=14)
    bevel_ring(doc, MX, MY, R_FLANGE - 24, 26, lit_from_outside=True, strength=0.7)
    doc.add('path', d=crescent(MX, MY, R_FLANGE - 14, 30, 190, 270), fill='#fff', fill_opacity=0.55)
    # the raised collar and its bevel
    doc.add('circle', cx=MX, cy=MY, r=R_STEP + 14, fill='none', stroke='#000', stroke_width=12, stroke_opacity=0.35)
    d = R_STEP * 0.7071
    doc.add('circle', cx=MX, cy=MY, r=R_STEP, fill=doc.lin(MX - d, MY - d, MX + d, MY + d,
                                                           [(0, '#dfe2e5'), (0.5, '#9da1a7'), (1, '#5b5f65')]))
    bevel_ring(doc, MX, MY, R_STEP - 14, 26, lit_from_outside=True, strength=0.75)
    lathe_marks(doc, MX, MY, R_BORE + 20, R_STEP - 30, 18, opacity=0.04)
    # the bore
    doc.add('circle', cx=MX, cy=MY, r=R_BORE + 6, fill='#050506')
    bevel_ring(doc, MX, MY, R_BORE + 14, 18, lit_from_outside=False, strength=0.5)
    # three screws
    for i, a in enumerate((-90, 30, 150)):
        x, y = pt(MX, MY, (R_STEP + R_FLANGE) / 2 + 5, math.radians(a))
        screw(doc, x, y, 72, (a + 25 + 40 * i) % 180)


def closeup_cap(doc):
    soft_shadow(doc, MX + 40, MY + 55, R_CAP + 60, R_CAP + 60, alpha=0.7, core=0.88)
    d = R_CAP * 0.7071
    # skirt with its knurled grip
    doc.add('circle', cx=MX, cy=MY, r=R_CAP, fill=doc.lin(MX - d, MY - d, MX + d, MY + d,
                                                          [(0, '#4a4b50'), (0.4, '#1d1e21'), (1, '#060607')]))
    n = 150
    for i in range(n):
        a = 2 * math.pi * i / n
        lit = max(0.0, math.cos(a - UL))
        x0, y0 = pt(MX, MY, R_CAP - 58, a)
        x1, y1 = pt(MX, MY, R_CAP - 4, a)
        doc.add('line', x1=x0, y1=y0, x2=x1, y2=y1, stroke='#fff' if i % 2 else '#000',
                stroke_width=9, stroke_opacity='%.2f' % ((0.05 + 0.22 * lit) if i % 2 else 0.6))
    doc.add('circle', cx=MX, cy=MY, r=R_CAP, fill='none', stroke='#000', stroke_width=10)
    # the closed face, slightly domed
    rf = R_CAP - 70
    doc.add('circle', cx=MX, cy=MY, r=rf + 8, fill='none', stroke='#000', stroke_width=14, stroke_opacity=0.8)
    doc.add('circle', cx=MX, cy=MY, r=rf,
            fill=doc.rad(MX - rf * 0.3, MY - rf * 0.35, rf * 1.5,
                         [(0, '#3c3d41'), (0.4, '#1f2023'), (1, '#09090a')], fx=MX - rf * 0.4, fy=MY - rf * 0.45))
    bevel_ring(doc, MX, MY, rf - 10, 18, lit_from_outside=True, strength=0.35)
    # a pressed ring in the face
    doc.add('circle', cx=MX, cy=MY, r=rf * 0.62, fill='none', stroke='#000', stroke_width=16, stroke_opacity=0.55)
    doc.add('path', d=crescent(MX, MY, rf * 0.62 + 14, 10, 20, 70), fill='#fff', fill_opacity=0.18)
    doc.add('path', d=crescent(MX, MY, rf * 0.62 - 6, 10, 200, 250), fill='#fff', fill_opacity=0.12)
    # satin sheen and rim highlight
    doc.raw('<g transform="rotate(-40 %s %s)">' % (num(MX - rf * 0.35), num(MY - rf * 0.38)))
    doc.add('ellipse', cx=MX - rf * 0.35, cy=MY - rf * 0.38, rx=rf * 0.55, ry=rf * 0.22,
            fill=doc.bbrad([(0, '#fff', 0.16), (1, '#fff', 0)]))
    doc.raw('</g>')
    doc.add('path', d=crescent(MX, MY, R_CAP - 8, 22, 195, 262), fill='#fff', fill_opacity=0.4)


def closeup_aperture(doc):
    soft_shadow(doc, MX + 18, MY + 24, R_FIT + 14, R_FIT + 14, alpha=0.6, core=0.9)
    aperture_disc(doc, MX, MY, R_FIT, 62)


def closeup_filter(doc, name):
    soft_shadow(doc, MX + 18, MY + 24, R_FIT + 14, R_FIT + 14, alpha=0.6, core=0.9)
    glass_filter(doc, MX, MY, R_FIT, name, behind_aperture=True)


# ---------------------------------------------------------------- the cap lying on the table

def cap_on_table():
    doc = Doc(615, 615)
    cx, rx, ry = 296, 252, 122        # the round cap seen at an angle: ellipses rx by ry
    top, bottom = 262, 352            # centres of the closed face and of the rim on the table
    soft_shadow(doc, cx + 24, bottom + 14, rx + 42, ry + 36, alpha=0.5, core=0.55)
    soft_shadow(doc, cx + 6, bottom + 4, rx + 8, ry + 6, alpha=0.55, core=0.9)
    # side wall: lower half of the top ellipse down to the lower half of the rim ellipse
    steps = 60
    path = 'M%s %s' % (num(cx + rx), num(top))
    path += ' L%s %s' % (num(cx + rx), num(bottom))
    for i in range(1, steps + 1):
        a = math.pi * i / steps
        path += ' L%s %s' % (num(cx + rx * math.cos(a)), num(bottom + ry * math.sin(a)))
    path += ' L%s %s Z' % (num(cx - rx), num(top))
    doc.add('path', d=path, fill=doc.lin(cx - rx, 0, cx + rx, 0,
                                        [(0, '#2e2f33'), (0.18, '#55575c'), (0.32, '#2a2b2e'), (0.7, '#121214'), (1, '#050506')]))
    # knurled grip on the side wall
    n = 96
    for i in range(n):
        a = math.pi * (i + 0.5) / n
        x = cx + rx * math.cos(a)
        yo = ry * math.sin(a)
        lit = 0.5 + 0.5 * math.cos(a - math.radians(120))
        doc.add('line', x1=x, y1=top + yo + 6, x2=x, y2=bottom + yo - 3, stroke='#fff' if i % 2 else '#000',
                stroke_width=1.6, stroke_opacity='%.2f' % ((0.05 + 0.2 * lit) if i % 2 else 0.45))
    doc.add('path', d=path, fill='none', stroke='#000', stroke_width=3, stroke_opacity=0.8)
    # thin lip where the wall meets the table, catching light at the front
    doc.add('path', d='M%s %s' % (num(cx - rx * 0.95), num(bottom + ry * 0.31)) + ''.join(
        ' L%s %s' % (num(cx + rx * math.cos(a)), num(bottom + ry * math.sin(a) - 3))
        for a in [math.pi * (0.9 - 0.8 * k / 30) for k in range(31)]),
        fill='none', stroke='#fff', stroke_width=2, stroke_opacity=0.18)
    # the closed face
    doc.add('ellipse', cx=cx, cy=top, rx=rx, ry=ry,
            fill=doc.lin(cx - rx, top - ry, cx + rx * 0.6, top + ry, [(0, '#4a4b50'), (0.5, '#1e1f22'), (1, '#0b0b0c')]))
    doc.add('ellipse', cx=cx, cy=top, rx=rx, ry=ry, fill='none', stroke='#000', stroke_width=3)
    doc.add('ellipse', cx=cx, cy=top + 2, rx=rx - 20, ry=ry - 10, fill='none', stroke='#000', stroke_width=5, stroke_opacity=0.7)
    doc.add('ellipse', cx=cx, cy=top + 4, rx=rx - 20, ry=ry - 10, fill='none', stroke='#fff', stroke_width=1.5, stroke_opacity=0.12)
    doc.add('ellipse', cx=cx, cy=top + 2, rx=rx * 0.6, ry=ry * 0.6, fill='none', stroke='#000', stroke_width=4, stroke_opacity=0.5)
    doc.add('ellipse', cx=cx, cy=top + 4, rx=rx * 0.6, ry=ry * 0.6, fill='none', stroke='#fff', stroke_width=1.5, stroke_opacity=0.1)
    # sheen on the face, from the upper left
    doc.add('ellipse', cx=cx - rx * 0.3, cy=top - ry * 0.3, rx=rx * 0.5, ry=ry * 0.32,
            fill=doc.bbrad([(0, '#fff', 0.2), (1, '#fff', 0)]))
    # highlight along the back-left edge of the face
    pts = []
    for k in range(41):
        a = math.radians(160 + 95 * k / 40)
        pts.append((cx + (rx - 3) * math.cos(a), top + (ry - 3) * math.sin(a)))
    for k in range(41):
        a = math.radians(255 - 95 * k / 40)
        w = 9 * math.sin(math.pi * k / 40)
        pts.append((cx + (rx - 3 - w) * math.cos(a), top + (ry - 3 - w * 0.5) * math.sin(a)))
    doc.add('path', d='M' + ' L'.join('%s %s' % (num(x), num(y)) for x, y in pts) + ' Z', fill='#fff', fill_opacity=0.4)
    return doc


# ---------------------------------------------------------------- the opened filter box

FW, FH = 10695, 6735
BOX = (150, 1080, 10545, 6620)          # outer edges of the box body (left, top, right, bottom)
WALL = 230
FOAM = (BOX[0] + WALL, BOX[1] + WALL, BOX[2] - WALL, BOX[3] - WALL)

# (kind, centre x, centre y, radius, filter name or hole radius); each centred under its hotspot
ITEMS = [
    ('filter', 3607, 2655, 780, '577'),
    ('aperture', 5587, 2467, 650, 62),
    ('filter', 8707, 2890, 780, '405'),
    ('aperture', 1327, 5110, 615, 185),
    ('filter', 3367, 4990, 780, '436'),
    ('filter', 5647, 4580, 780, '546'),
    ('filter', 7927, 4935, 780, '365'),
]

GREEN = dict(light='#5aa870', base='#2f7d47', dark='#184a29', deep='#0d2c17')
SAND = dict(light='#e6d5ad', base='#d5bf8f', dark='#b39c6c', deep='#6e5a38')


def green_box_frame(doc, x0, y0, x1, y1, wall, radius):
    """The rim of a box half seen from above: wall tops with a rounded outer corner."""
    doc.add('rect', x=x0, y=y0, width=x1 - x0, height=y1 - y0, rx=radius, ry=radius,
            fill=doc.lin(x0, y0, x1, y1, [(0, GREEN['light']), (0.4, GREEN['base']), (1, GREEN['dark'])]))
    doc.add('rect', x=x0, y=y0, width=x1 - x0, height=y1 - y0, rx=radius, ry=radius, fill='none',
            stroke=GREEN['deep'], stroke_width=18)
    # rounded top edge of the wall: light on the outer upper-left, dark on the lower right
    doc.add('rect', x=x0 + 30, y=y0 + 30, width=x1 - x0 - 60, height=y1 - y0 - 60, rx=radius - 30, ry=radius - 30,
            fill='none', stroke_width=24, stroke=doc.lin(x0, y0, x1, y1, [(0, '#fff', 0.35), (0.5, '#fff', 0.08), (1, '#000', 0.25)]))
    doc.add('rect', x=x0 + wall - 40, y=y0 + wall - 40, width=x1 - x0 - 2 * wall + 80, height=y1 - y0 - 2 * wall + 80,
            rx=60, ry=60, fill='none', stroke_width=22,
            stroke=doc.lin(x0, y0, x1, y1, [(0, '#fff', 0.3), (0.5, '#fff', 0.06), (1, '#000', 0.2)]))


def foam_pores(doc, x0, y0, x1, y1, count, seed, avoid=()):
    rnd = random.Random(seed)
    parts = []
    for _ in range(count):
        x = rnd.uniform(x0 + 20, x1 - 20)
        y = rnd.uniform(y0 + 20, y1 - 20)
        if any((x - ax) ** 2 + (y - ay) ** 2 < ar * ar for ax, ay, ar in avoid):
            continue
        r = rnd.uniform(7, 18)
        parts.append('<circle cx="%d" cy="%d" r="%d"/>' % (x, y, r))
    doc.raw('<g fill="#5a4526" fill-opacity="0.16">' + ''.join(parts) + '</g>')
    parts = []
    for _ in range(count // 3):
        x = rnd.uniform(x0 + 20, x1 - 20)
        y = rnd.uniform(y0 + 20, y1 - 20)
        if any((x - ax) ** 2 + (y - ay) ** 2 < ar * ar for ax, ay, ar in avoid):
            continue
        parts.append('<circle cx="%d" cy="%d" r="%d"/>' % (x, y, rnd.uniform(6, 12)))
    doc.raw('<g fill="#fffaf0" fill-opacity="0.22">' + ''.join(parts) + '</g>')


def foam_panel(doc, x0, y0, x1, y1, seed, count, avoid=()):
    doc.add('rect', x=x0, y=y0, width=x1 - x0, height=y1 - y0,
            fill=doc.lin(x0, y0, x1, y1, [(0, SAND['light']), (0.5, SAND['base']), (1, '#c4ad7d')]))
    foam_pores(doc, x0, y0, x1, y1, count, seed, avoid)
    # the walls shade the foam along the top and the left
    doc.add('rect', x=x0, y=y0, width=x1 - x0, height=150,
            fill=doc.lin(0, y0, 0, y0 + 150, [(0, '#2a1c08', 0.45), (1, '#2a1c08', 0)]))
    doc.add('rect', x=x0, y=y0, width=150, height=y1 - y0,
            fill=doc.lin(x0, 0, x0 + 150, 0, [(0, '#2a1c08', 0.4), (1, '#2a1c08', 0)]))
    doc.add('rect', x=x0, y=y1 - 50, width=x1 - x0, height=50,
            fill=doc.lin(0, y1 - 50, 0, y1, [(0, '#2a1c08', 0), (1, '#2a1c08', 0.2)]))
    doc.add('rect', x=x1 - 50, y=y0, width=50, height=y1 - y0,
            fill=doc.lin(x1 - 50, 0, x1, 0, [(0, '#2a1c08', 0), (1, '#2a1c08', 0.18)]))
    doc.add('rect', x=x0, y=y0, width=x1 - x0, height=y1 - y0, fill='none', stroke='#000', stroke_width=14, stroke_opacity=0.55)


def egg_crate(doc, x0, y0, x1, y1):
    """The lid's lining: convoluted foam, rows of soft bumps lit from the upper left."""
    doc.add('rect', x=x0, y=y0, width=x1 - x0, height=y1 - y0,
            fill=doc.lin(x0, y0, x1, y1, [(0, SAND['base']), (1, SAND['dark'])]))
    bump = doc.bbrad([(0, '#fff8e8', 0.75), (0.35, SAND['light'], 0.6), (0.75, SAND['base'], 0.35), (1, SAND['base'], 0)], fx=0.36, fy=0.33)
    pitch = 250
    parts = []
    row = 0
    y = y1 - 120
    while y > y0 + 60:
        x = x0 + 125 + (pitch / 2 if row % 2 else 0)
        while x < x1 - 100:
            parts.append('<circle cx="%d" cy="%d" r="112"/>' % (x, y))
            x += pitch
        y -= pitch * 0.5
        row += 1
    doc.raw('<g fill="%s">' % bump + ''.join(parts) + '</g>')
    # the lid's rim shades the lining along its lower edge (the lid lies upside down)
    doc.add('rect', x=x0, y=y1 - 140, width=x1 - x0, height=140,
            fill=doc.lin(0, y1 - 140, 0, y1, [(0, '#2a1c08', 0), (1, '#2a1c08', 0.35)]))
    doc.add('rect', x=x0, y=y0, width=140, height=y1 - y0,
            fill=doc.lin(x0, 0, x0 + 140, 0, [(0, '#2a1c08', 0.35), (1, '#2a1c08', 0)]))
    doc.add('rect', x=x0, y=y0, width=x1 - x0, height=y1 - y0, fill='none', stroke='#000', stroke_width=14, stroke_opacity=0.55)


def cut_out(doc, cx, cy, r):
    """A round pocket cut into the foam, slightly larger than the item that lies in it."""
    rc = r + 70
    doc.add('circle', cx=cx, cy=cy, r=rc, fill=SAND['dark'])
    # the upper-left wall of the pocket is in shadow, the lower-right one catches the light
    doc.add('circle', cx=cx, cy=cy, r=rc,
            fill=doc.rad(cx + 45, cy + 55, rc, [(0, '#2a1a05', 0.15), (0.86, '#2a1a05', 0.3), (1, '#2a1a05', 0.8)]))
    d = rc * 0.7071
    doc.add('circle', cx=cx, cy=cy, r=rc, fill='none', stroke_width=16,
            stroke=doc.lin(cx - d, cy - d, cx + d, cy + d, [(0, '#3a2a10', 0.5), (0.5, '#3a2a10', 0.1), (0.6, '#fff6e0', 0.1), (1, '#fff6e0', 0.75)]))


def filter_box():
    doc = Doc(FW, FH)
    # the table around the box
    doc.add('rect', x=0, y=0, width=FW, height=FH,
            fill=doc.lin(0, 0, FW, FH, [(0, '#d9d1c2'), (1, '#bdb3a1')]))
    # shadow of the box on the table
    doc.add('rect', x=BOX[0] + 70, y=BOX[1] + 60, width=BOX[2] - BOX[0] + 40, height=BOX[3] - BOX[1] + 60,
            rx=200, ry=200, fill='#000', fill_opacity=0.1)
    doc.add('rect', x=BOX[0] + 40, y=BOX[1] + 30, width=BOX[2] - BOX[0] + 20, height=BOX[3] - BOX[1] + 30,
            rx=170, ry=170, fill='#000', fill_opacity=0.22)

    # the lid, folded back and lying open beyond the hinge, its foam lining facing up
    lid_bottom = BOX[1] - 75
    green_box_frame(doc, BOX[0], -1400, BOX[2], lid_bottom, WALL, 150)
    egg_crate(doc, FOAM[0], -1400 + WALL, FOAM[2], lid_bottom - WALL)
    # the gap at the hinge
    doc.add('rect', x=BOX[0] + 40, y=lid_bottom, width=BOX[2] - BOX[0] - 80, height=BOX[1] - lid_bottom,
            fill=doc.lin(0, lid_bottom, 0, BOX[1], [(0, '#0b1a10'), (1, '#1f3a26')]))

    # the box body
    green_box_frame(doc, BOX[0], BOX[1], BOX[2], BOX[3], WALL, 150)
    avoid = [(x, y, r + 80) for _, x, y, r, _ in ITEMS]
    foam_panel(doc, FOAM[0], FOAM[1], FOAM[2], FOAM[3], seed=3, count=2600, avoid=avoid)

    # two hinges across the gap
    for hx in (1700, 8995):
        hw = 620
        y0, y1 = lid_bottom - 150, BOX[1] + 150
        doc.add('rect', x=hx - hw / 2 + 25, y=y0 + 30, width=hw, height=y1 - y0, rx=20, ry=20, fill='#000', fill_opacity=0.35)
        doc.add('rect', x=hx - hw / 2, y=y0, width=hw, height=y1 - y0, rx=20, ry=20,
                fill=doc.lin(hx - hw / 2, y0, hx + hw / 2, y1, [(0, '#eef0f2'), (0.5, '#a6aab0'), (1, '#5f6369')]))
        doc.add('rect', x=hx - hw / 2, y=y0, width=hw, height=y1 - y0, rx=20, ry=20, fill='none', stroke='#2d3034', stroke_width=12)
        # the knuckle along the hinge line
        ky = (lid_bottom + BOX[1]) / 2
        doc.add('rect', x=hx - hw / 2 - 20, y=ky - 55, width=hw + 40, height=110, rx=50, ry=50,
                fill=doc.lin(0, ky - 55, 0, ky + 55, [(0, '#f5f6f7'), (0.35, '#c4c8cc'), (1, '#4e5257')]))
        doc.add('rect', x=hx - hw / 2 - 20, y=ky - 55, width=hw + 40, height=110, rx=50, ry=50, fill='none', stroke='#2d3034', stroke_width=10)
        for sx in (hx - hw / 4, hx + hw / 4):
            for sy in (y0 + 80, y1 - 80):
                screw(doc, sx, sy, 38, 35 + sx % 90)

    for kind, x, y, r, what in ITEMS:
        cut_out(doc, x, y, r)
        soft_shadow(doc, x + 35, y + 45, r + 40, r + 40, alpha=0.55, core=0.9)
        if kind == 'filter':
            glass_filter(doc, x, y, r, what)
        else:
            aperture_disc(doc, x, y, r, what, hole_fill='#1c1307')
    return doc


def main():
    global OUT
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        OUT = sys.argv[1]
    os.makedirs(OUT, exist_ok=True)
    sizes = {}

    doc = Doc(CW, CH)
    closeup_base(doc)
    closeup_cap(doc)
    sizes['window_capped.svg'] = doc.write('window_capped.svg')

    doc = Doc(CW, CH)
    closeup_base(doc)
    closeup_aperture(doc)
    sizes['window_aperture.svg'] = doc.write('window_aperture.svg')

    for name in FILTERS:
        doc = Doc(CW, CH)
        closeup_base(doc)
        closeup_filter(doc, name)
        sizes['window_filter_%s.svg' % name] = doc.write('window_filter_%s.svg' % name)

    sizes['cap.svg'] = cap_on_table().write('cap.svg')
    sizes['filterbox.svg'] = filter_box().write('filterbox.svg')
    for k, v in sizes.items():
        print('%-24s %7d bytes' % (k, v))


if __name__ == '__main__':
    main()
