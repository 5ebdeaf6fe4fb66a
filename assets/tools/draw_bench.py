#!/usr/bin/env python3
"""Draws the bench picture and its two overlays.

bench.svg      the whole bench: dark box on its post, tester with the filter box on top, mercury
               lamp on its power unit, wall socket; lamp off, exit tube closed by its black cover.
vents_lit.svg  the lamp housing's vent holes glowing green (lamp lit), drawn over the same place.
tube_bare.svg  the exit tube's end without its cover, drawn over the same place.

All coordinates are twips of the bench window (15 twips = 1 pixel at 100%). The two overlays are
cut out of the same scene: the parts that reach into the overlay's rectangle are drawn again,
shifted so that the rectangle's corner is the origin, with the lamp lit or the cover removed.
So the overlays match the bench pixel for pixel around the changed parts.

Usage: draw_bench.py [output folder]   (default: ../pictures beside this script)
"""
import math
import os
import random
import sys

BENCH_W, BENCH_H = 11175, 8175

# Optical axis and the places the pictures and hotspots of the bench window sit on.
AXIS_Y = 3290
VENTS = (8085, 3840, 885, 795)      # lit vents overlay
TUBE = (7455, 3080, 615, 420)       # bare exit tube overlay

# Lamp housing: a standing cylinder.
HOUSING_CX, HOUSING_R = 8540, 430
HOUSING_TOP, HOUSING_BASE = 2470, 4600   # centres of the top and base ellipses
# Looking about 10 degrees down: a horizontal circle of radius r shows as an ellipse r x r*K.
K = 0.17

TABLE_BACK = 4900
TABLE_FRONT = 7820


def fmt(v):
    if isinstance(v, float):
        s = f'{v:.3f}'.rstrip('0').rstrip('.')
        return '0' if s == '-0' else s
    return str(v)


class Doc:
    """Collects gradients and shapes of one SVG file."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.defs = []
        self.items = []
        self.cache = {}

    def _grad(self, key, text_fn):
        if key in self.cache:
            return self.cache[key]
        gid = f'{self.prefix}{len(self.cache) + 1}'
        self.defs.append(text_fn(gid))
        self.cache[key] = f'url(#{gid})'
        return self.cache[key]

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = f' stop-opacity="{fmt(float(op))}"' if op != 1 else ''
            out.append(f'<stop offset="{fmt(float(off))}" stop-color="{col}"{extra}/>')
        return ''.join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; coordinates in the shape's bounding box unless user is set."""
        key = ('L', tuple(tuple(s) for s in stops), x1, y1, x2, y2, user)
        units = ' gradientUnits="userSpaceOnUse"' if user else ''

        def text(gid):
            return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
                    f'y2="{fmt(y2)}"{units}>{self._stops(stops)}</linearGradient>')
        return self._grad(key, text)

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        key = ('R', tuple(tuple(s) for s in stops), cx, cy, r, fx, fy, user)
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        focus = ''
        if fx is not None:
            focus = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'

        def text(gid):
            return (f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"'
                    f'{focus}{units}>{self._stops(stops)}</radialGradient>')
        return self._grad(key, text)

    def el(self, tag, **attrs):
        parts = [f'<{tag}']
        for k, v in attrs.items():
            if v is None:
                continue
            name = k.rstrip('_').replace('_', '-')
            if isinstance(v, float):
                v = fmt(v)
            parts.append(f' {name}="{v}"')
        parts.append('/>')
        self.items.append(''.join(parts))

    def raw(self, text):
        self.items.append(text)

    # Shorthands -------------------------------------------------------------------------------
    def rect(self, x, y, w, h, fill, rx=None, **kw):
        self.el('rect', x=float(x), y=float(y), width=float(w), height=float(h),
                rx=None if rx is None else float(rx), fill=fill, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, **kw):
        self.el('ellipse', cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **kw)

    def circle(self, cx, cy, r, fill, **kw):
        self.el('circle', cx=float(cx), cy=float(cy), r=float(r), fill=fill, **kw)

    def path(self, d, fill, **kw):
        self.el('path', d=d, fill=fill, **kw)

    def line(self, x1, y1, x2, y2, stroke, width, **kw):
        self.el('line', x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke,
                stroke_width=float(width), **kw)

    def svg(self, w, h, body_prefix='', body_suffix=''):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                '<defs>\n' + '\n'.join(self.defs) + '\n</defs>\n'
                + body_prefix + '\n'.join(self.items) + body_suffix + '\n</svg>\n')


def P(*pts):
    """Path data from a mix of commands and numbers."""
    return ' '.join(fmt(float(p)) if isinstance(p, (int, float)) else p for p in pts)


# Common materials ------------------------------------------------------------------------------
def shadow_ellipse(d, cx, cy, rx, ry, strength=0.35):
    d.ellipse(cx, cy, rx, ry, d.rad([(0, '#000000', strength), (0.55, '#000000', strength * 0.45),
                                     (1, '#000000', 0)]))


def soft_rect(d, x, y, w, h, r, opacity, spread, layers=5):
    """A soft-edged dark patch (cast shadow) built from nested translucent rounded rectangles."""
    for i in range(layers):
        g = spread * (1 - i / layers)
        d.rect(x - g, y - g, w + 2 * g, h + 2 * g, '#000000', rx=r + g,
               fill_opacity=round(opacity / layers, 3))


def standing_cylinder_fill(d, dark, mid, light, edge):
    """Horizontal gradient for an upright cylinder lit from the upper left."""
    return d.lin([(0, edge), (0.08, dark), (0.22, mid), (0.33, light), (0.45, mid),
                  (0.78, dark), (0.95, edge), (1, edge)], 0, 0, 1, 0)


def lying_cylinder_fill(d, dark, mid, light, edge):
    """Vertical gradient for a horizontal cylinder lit from above."""
    return d.lin([(0, edge), (0.06, mid), (0.2, light), (0.34, mid), (0.7, dark),
                  (0.92, edge), (1, edge)])


# Parts of the scene ----------------------------------------------------------------------------
# Each part draws itself into a Doc; the overlays redraw the parts whose box meets their rectangle.

def wall(d, st):
    d.rect(0, 0, BENCH_W, TABLE_BACK + 80,
           d.lin([(0, '#eeebe3'), (0.45, '#e6e2d8'), (1, '#d8d3c6')]))
    # light from the left: the wall falls off gently to the right
    d.rect(0, 0, BENCH_W, TABLE_BACK + 80,
           d.lin([(0, '#ffffff', 0.22), (0.45, '#ffffff', 0), (1, '#000000', 0.07)], 0, 0, 1, 0))
    # darker where the wall meets the table
    d.rect(0, TABLE_BACK - 120, BENCH_W, 120,
           d.lin([(0, '#000000', 0), (1, '#000000', 0.10)]))


def wall_socket(d, st):
    x, y, w, h = 9960, 3430, 520, 540
    soft_rect(d, x + 40, y + 55, w, h, 60, 0.16, 45)
    d.rect(x, y, w, h, d.lin([(0, '#fbf9f4'), (0.55, '#efebe2'), (1, '#d9d4c8')], 0, 0, 1, 1),
           rx=60, stroke='#b9b3a6', stroke_width=15.0)
    # inner bevel
    d.rect(x + 40, y + 40, w - 80, h - 80,
           d.lin([(0, '#e2ddd2'), (1, '#f7f4ee')], 0, 0, 1, 1), rx=40)
    # recessed round socket face
    cx, cy = x + w / 2, y + h / 2
    d.circle(cx, cy, 170, d.rad([(0, '#d3cdc0'), (0.85, '#e4dfd5'), (1, '#bdb6a8')], 0.55, 0.6, 0.6))
    # plug: black body pushed in, cable leaving downwards
    px, py = cx, cy
    d.ellipse(px + 20, py + 30, 150, 150, '#000000', fill_opacity=0.18)
    d.circle(px, py, 140, d.rad([(0, '#4a4c50'), (0.6, '#26272a'), (1, '#101112')],
                                0.5, 0.5, 0.55, 0.35, 0.3))
    d.circle(px, py, 140, 'none', stroke='#060606', stroke_width=15.0)
    d.circle(px - 40, py - 45, 50, d.rad([(0, '#ffffff', 0.25), (1, '#ffffff', 0)]))
    # cable sleeve under the plug
    d.path(P('M', px - 55, py + 100, 'L', px + 55, py + 100, 'L', px + 45, py + 330,
             'L', px - 45, py + 330, 'Z'),
           d.lin([(0, '#3c3e42'), (0.35, '#5a5d62'), (1, '#121314')], 0, 0, 1, 0))


def mains_cable(d, st):
    cx = 9960 + 260
    dpath = P('M', cx, 4030, 'C', cx, 4420, cx - 10, 4800, cx - 260, 4900,
              'S', 9700, 4960, 9420, 4960)
    d.path(dpath, 'none', stroke='#000000', stroke_width=70.0, stroke_opacity=0.12,
           transform='translate(25,35)', stroke_linecap='round')
    d.path(dpath, 'none', stroke='#17181a', stroke_width=52.0, stroke_linecap='round')
    d.path(dpath, 'none', stroke='#5b5e63', stroke_width=12.0, stroke_linecap='round',
           stroke_opacity=0.8, transform='translate(-12,-8)')


def table(d, st):
    top = TABLE_BACK
    d.rect(0, top, BENCH_W, TABLE_FRONT - top,
           d.lin([(0, '#b49d78'), (0.25, '#c3ad87'), (1, '#d6c29e')]))
    # warm light from the left
    d.rect(0, top, BENCH_W, TABLE_FRONT - top,
           d.lin([(0, '#ffffff', 0.14), (0.5, '#ffffff', 0), (1, '#000000', 0.08)], 0, 0, 1, 0))
    # wood grain: long faint wavy streaks, closer together towards the back
    rnd = random.Random(1957)
    t = 0.0
    while True:
        t += rnd.uniform(0.018, 0.05)
        if t >= 1:
            break
        y = top + 40 + (TABLE_FRONT - top - 80) * t ** 1.25
        w = rnd.uniform(5, 12) + 22 * t
        amp = rnd.uniform(8, 30) * (0.5 + t)
        col, op = (('#6b4f2c', rnd.uniform(0.05, 0.12)) if rnd.random() < 0.7
                   else ('#fff3dc', rnd.uniform(0.07, 0.14)))
        x = -200.0
        pts = ['M', x, y + rnd.uniform(-amp, amp)]
        while x < BENCH_W + 200:
            step = rnd.uniform(1200, 2600)
            pts += ['C', x + step / 3, y + rnd.uniform(-amp, amp), x + 2 * step / 3,
                    y + rnd.uniform(-amp, amp), x + step, y + rnd.uniform(-amp, amp)]
            x += step
        d.path(P(*pts), 'none', stroke=col, stroke_width=round(w, 1), stroke_opacity=round(op, 3))
    # shadow at the back where the table meets the wall
    d.rect(0, top, BENCH_W, 90, d.lin([(0, '#2a1e10', 0.35), (1, '#2a1e10', 0)]))
    d.line(0, top, BENCH_W, top, '#7c6748', 15)
    # front edge of the table top
    d.rect(0, TABLE_FRONT, BENCH_W, BENCH_H - TABLE_FRONT,
           d.lin([(0, '#e7d7b8'), (0.09, '#c8ae86'), (0.16, '#9b7f58'), (1, '#6f5739')]))
    d.rect(0, TABLE_FRONT, BENCH_W, BENCH_H - TABLE_FRONT,
           d.lin([(0, '#ffffff', 0.10), (0.5, '#ffffff', 0), (1, '#000000', 0.10)], 0, 0, 1, 0))
    d.line(0, TABLE_FRONT, BENCH_W, TABLE_FRONT, '#8a7250', 12)


def dark_box(d, st):
    # cast shadow on the wall, behind and to the lower right (kept clear of the beam's path)
    soft_rect(d, 2330, 3330, 760, 1290, 40, 0.16, 70)
    # --- post and foot
    fx, fy = 2530, 5110
    shadow_ellipse(d, fx + 60, fy + 45, 470, 80, 0.42)
    # foot: a heavy round disc
    d.path(P('M', fx - 330, fy - 30, 'L', fx - 330, fy, 'A', 330, 56, 0, 0, 0, fx + 330, fy,
             'L', fx + 330, fy - 30, 'Z'),
           standing_cylinder_fill(d, '#1d1f22', '#34373c', '#5a5e64', '#101113'))
    d.ellipse(fx, fy - 30, 330, 56, d.lin([(0, '#50545a'), (1, '#26292d')], 0, 0, 1, 1),
              stroke='#141517', stroke_width=12.0)
    # post
    post = standing_cylinder_fill(d, '#6c7178', '#9aa0a7', '#eef1f4', '#43474d')
    d.rect(fx - 55, 4560, 110, fy - 30 - 4560, post)
    d.ellipse(fx, fy - 30, 70, 14, '#000000', fill_opacity=0.35)
    # clamp collar under the box
    d.rect(fx - 95, 4560, 190, 130,
           standing_cylinder_fill(d, '#1c1d20', '#303236', '#62666c', '#0d0d0e'), rx=12)
    d.circle(fx + 118, 4625, 26, d.rad([(0, '#c9ccd0'), (1, '#55585d')], 0.4, 0.35, 0.6))
    d.rect(fx + 118, 4612, 120, 26, d.lin([(0, '#d8dbde'), (1, '#6a6e73')]), rx=12)

    # --- box body
    x0, x1, top, y1 = 2175, 2880, 3120, 4565
    depth = 95
    # top face, a thin strip seen from above
    side = 55
    d.path(P('M', x0, top + depth, 'L', x0 + 30, top, 'L', x1 + side, top, 'L', x1, top + depth,
             'Z'), d.lin([(0, '#5e6268'), (1, '#34373c')], 0, 0, 1, 0))
    # right side, turned a little towards the viewer
    d.path(P('M', x1 - 10, top + depth, 'L', x1 + side, top, 'L', x1 + side, y1 - 70,
             'L', x1 - 10, y1), d.lin([(0, '#1b1c1f'), (1, '#0b0b0c')]),
           stroke='#050506', stroke_width=10.0)
    d.rect(x0, top + depth, x1 - x0, y1 - top - depth,
           d.lin([(0, '#3b3e43'), (0.45, '#25272b'), (1, '#121315')], 0, 0, 1, 1), rx=14)
    # soft sheen on the matte front
    d.rect(x0 + 30, top + depth + 30, 260, y1 - top - depth - 80,
           d.lin([(0, '#ffffff', 0.07), (1, '#ffffff', 0)], 0, 0, 1, 0), rx=10)
    d.rect(x0, top + depth, x1 - x0, y1 - top - depth, 'none', rx=14, stroke='#0b0b0c',
           stroke_width=18.0)
    d.line(x0 + 20, top + depth + 8, x1 - 20, top + depth + 8, '#7b8088', 10, stroke_opacity=0.6)
    # screws at the corners of the front cover
    for sx, sy in ((x0 + 70, top + depth + 70), (x1 - 70, top + depth + 70),
                   (x0 + 70, y1 - 70), (x1 - 70, y1 - 70)):
        d.circle(sx, sy, 26, d.rad([(0, '#8d9197'), (0.7, '#44474c'), (1, '#1a1b1d')],
                                   0.4, 0.35, 0.6))
        d.line(sx - 16, sy + 10, sx + 16, sy - 10, '#111214', 8)
    # a small plate with the tube socket at the lower front
    d.rect(x0 + 180, y1 - 420, 345, 220, d.lin([(0, '#2d3034'), (1, '#17181a')], 0, 0, 1, 1),
           rx=14, stroke='#0a0a0b', stroke_width=12.0)
    for bx in (x0 + 265, x0 + 440):
        d.circle(bx, y1 - 310, 48, d.rad([(0, '#e1b054'), (0.6, '#a4782c'), (1, '#4b3512')],
                                         0.4, 0.35, 0.6), stroke='#1a1208', stroke_width=8.0)
        d.circle(bx, y1 - 310, 18, '#1a1208')

    # --- the light window: a short tube on the right side, facing the lamp
    cy = AXIS_Y
    # flange on the box side, seen edge-on
    d.rect(x1 + side - 20, cy - 270, 60, 540,
           d.lin([(0, '#4a4d52'), (0.4, '#2a2c30'), (1, '#0e0f10')], 0, 0, 1, 0), rx=20,
           stroke='#08080a', stroke_width=10.0)
    tube_r = 215
    end_x = 3175
    tx = x1 + side + 40
    d.rect(tx, cy - tube_r, end_x - tx, 2 * tube_r,
           lying_cylinder_fill(d, '#1f2124', '#383b40', '#7b8087', '#0c0c0d'))
    d.line(tx, cy - tube_r + 5, end_x, cy - tube_r + 5, '#111214', 10)
    d.line(tx, cy + tube_r - 5, end_x, cy + tube_r - 5, '#070708', 12)
    # black rim of the end, and the glass inside it, seen nearly edge-on
    d.ellipse(end_x, cy, 58, tube_r + 12, d.lin([(0, '#2c2e31'), (1, '#050506')], 0, 0, 1, 1),
              stroke='#030303', stroke_width=14.0)
    d.ellipse(end_x + 8, cy, 34, tube_r - 55,
              d.lin([(0, '#2b3a4a'), (0.5, '#101820'), (1, '#05080b')]))
    d.ellipse(end_x + 10, cy - 70, 10, 70, '#ffffff', fill_opacity=0.25)


def tester(d, st):
    x0, x1 = 3000, 7095
    top, panel_top, bottom = 4330, 4440, 5535
    shadow_ellipse(d, (x0 + x1) / 2 + 120, bottom + 40, (x1 - x0) / 2 + 300, 120, 0.40)
    # feet
    for fx in (x0 + 180, x1 - 330):
        d.rect(fx, bottom - 20, 150, 70, d.lin([(0, '#2a2a2c'), (1, '#0b0b0c')]), rx=12)
    # top surface, a thin strip
    d.path(P('M', x0, panel_top, 'L', x0 + 25, top, 'L', x1 - 25, top, 'L', x1, panel_top, 'Z'),
           d.lin([(0, '#6d7886'), (0.5, '#566170'), (1, '#434c58')], 0, 0, 1, 0))
    d.line(x0 + 25, top + 4, x1 - 25, top + 4, '#2a313a', 10)
    # case front: dark blue-grey enamel frame
    d.rect(x0, panel_top, x1 - x0, bottom - panel_top,
           d.lin([(0, '#4b5665'), (0.4, '#343d49'), (1, '#1d232b')], 0, 0, 1, 1), rx=22,
           stroke='#12161b', stroke_width=18.0)
    d.line(x0 + 25, panel_top + 10, x1 - 25, panel_top + 10, '#8b96a4', 12, stroke_opacity=0.7)
    # light-grey front panel
    px0, py0, px1, py1 = x0 + 60, panel_top + 55, x1 - 60, bottom - 60
    d.rect(px0, py0, px1 - px0, py1 - py0,
           d.lin([(0, '#e4e6e8'), (0.5, '#d2d6da'), (1, '#b3b9c0')], 0, 0, 1, 1), rx=14)
    d.rect(px0, py0, px1 - px0, py1 - py0, 'none', rx=14, stroke='#141a20', stroke_width=14.0,
           stroke_opacity=0.8)
    d.line(px0 + 14, py1 - 6, px1 - 14, py1 - 6, '#ffffff', 10, stroke_opacity=0.35)
    # printed lines dividing the panel into its sections
    for lx in (3990, 6370):
        d.line(lx, py0 + 60, lx, py1 - 60, '#6d747c', 8, stroke_opacity=0.6)

    current_knob(d, 3487.5, 4927.5)
    for gx, gy, gw, gh in ((4110, 4620, 1000, 495), (5520, 4610, 1000, 510)):
        led_display(d, gx, gy, gw, gh)
        # a printed name plate under the display (marks only)
        d.rect(gx + gw / 2 - 150, gy + gh + 85, 300, 24, '#545b63', fill_opacity=0.55)
        d.rect(gx + gw / 2 - 80, gy + gh + 135, 160, 16, '#545b63', fill_opacity=0.4)
    white_knob(d, 5347.5, 4687.5, 100)
    white_knob(d, 5347.5, 5107.5, 135)
    black_knob(d, 6787.5, 4687.5, 112)
    red_button(d, 6787.5, 5107.5, 128)
    # small printed marks beside the knobs
    for mx, my in ((5347.5, 4560), (5347.5, 5270), (6787.5, 4555), (6787.5, 5275)):
        d.rect(mx - 70, my - 8, 140, 16, '#545b63', fill_opacity=0.45)


def current_knob(d, cx, cy):
    # scale: eleven marks on an arc from the lower left round to the lower right
    for i in range(11):
        a = math.radians(225 - 27 * i)
        r0, r1 = 292, 345 if i in (0, 1, 9, 10) else 332
        d.line(cx + r0 * math.cos(a), cy - r0 * math.sin(a), cx + r1 * math.cos(a),
               cy - r1 * math.sin(a), '#20262d', 15, stroke_linecap='round')
    d.path(P('M', cx + 272 * math.cos(math.radians(225)), cy - 272 * math.sin(math.radians(225)),
             'A', 272, 272, 0, 1, 1, cx + 272 * math.cos(math.radians(-45)),
             cy - 272 * math.sin(math.radians(-45))),
           'none', stroke='#4c535b', stroke_width=8.0)
    # knob: shadow, black fluted skirt, lighter cap
    d.circle(cx + 28, cy + 38, 225, d.rad([(0, '#000000', 0.35), (0.8, '#000000', 0.2),
                                          (1, '#000000', 0)]))
    d.circle(cx, cy, 212, d.rad([(0, '#4a4d52'), (0.75, '#1e2023'), (1, '#0a0a0b')],
                                0.5, 0.5, 0.5, 0.35, 0.3), stroke='#050505', stroke_width=12.0)
    for k in range(24):
        a = 2 * math.pi * k / 24
        d.line(cx + 160 * math.cos(a), cy + 160 * math.sin(a), cx + 205 * math.cos(a),
               cy + 205 * math.sin(a), '#000000', 10, stroke_opacity=0.55)
    d.circle(cx, cy, 150, d.rad([(0, '#6a6e74'), (0.55, '#33363a'), (1, '#141517')],
                                0.5, 0.5, 0.6, 0.3, 0.25), stroke='#0b0b0c', stroke_width=10.0)
    d.ellipse(cx - 50, cy - 65, 70, 40, d.rad([(0, '#ffffff', 0.35), (1, '#ffffff', 0)]))
    # pointer line on the cap, pointing straight up
    d.line(cx, cy - 20, cx, cy - 200, '#f4f4f4', 22, stroke_linecap='round')


def led_display(d, x, y, w, h):
    b = 32
    d.rect(x - b, y - b, w + 2 * b, h + 2 * b,
           d.lin([(0, '#7b828a'), (0.5, '#4a5057'), (1, '#2a2e33')], 0, 0, 1, 1), rx=18)
    d.rect(x - 8, y - 8, w + 16, h + 16, '#0b0c0d', rx=8)
    d.rect(x, y, w, h, d.lin([(0, '#3a0f12'), (0.45, '#240709'), (1, '#120304')], 0, 0, 1, 1))
    # reflection across the glass
    d.path(P('M', x, y, 'L', x + w * 0.55, y, 'L', x + w * 0.25, y + h, 'L', x, y + h, 'Z'),
           d.lin([(0, '#ffffff', 0.12), (1, '#ffffff', 0.02)], 0, 0, 1, 1))
    d.line(x + 6, y + 8, x + w - 6, y + 8, '#ffffff', 8, stroke_opacity=0.15)


def white_knob(d, cx, cy, r):
    d.circle(cx + r * 0.18, cy + r * 0.25, r * 1.08, d.rad([(0, '#000000', 0.35),
                                                            (1, '#000000', 0)]))
    d.circle(cx, cy, r, d.rad([(0, '#ffffff'), (0.6, '#e9e9e6'), (1, '#a9aaa8')],
                              0.5, 0.5, 0.55, 0.35, 0.3), stroke='#6f7275', stroke_width=12.0)
    d.circle(cx, cy, r * 0.62, d.rad([(0, '#ffffff'), (1, '#d8d8d4')], 0.4, 0.35, 0.7),
             stroke='#b5b6b4', stroke_width=8.0)
    d.line(cx, cy - r * 0.15, cx, cy - r * 0.85, '#3c4045', 14, stroke_linecap='round')


def black_knob(d, cx, cy, r):
    d.circle(cx + r * 0.2, cy + r * 0.28, r * 1.08, d.rad([(0, '#000000', 0.4),
                                                           (1, '#000000', 0)]))
    d.circle(cx, cy, r, d.rad([(0, '#5a5e64'), (0.6, '#1f2124'), (1, '#060607')],
                              0.5, 0.5, 0.55, 0.32, 0.28), stroke='#030303', stroke_width=12.0)
    d.ellipse(cx - r * 0.3, cy - r * 0.38, r * 0.35, r * 0.2,
              d.rad([(0, '#ffffff', 0.4), (1, '#ffffff', 0)]))
    d.line(cx + r * 0.12, cy - r * 0.12, cx + r * 0.62, cy - r * 0.62, '#e8e8e8', 14,
           stroke_linecap='round')


def red_button(d, cx, cy, r):
    d.circle(cx + r * 0.2, cy + r * 0.25, r * 1.2, d.rad([(0, '#000000', 0.35),
                                                          (1, '#000000', 0)]))
    d.circle(cx, cy, r * 1.13, d.lin([(0, '#9aa1a9'), (1, '#2f3439')], 0, 0, 1, 1),
             stroke='#1c2024', stroke_width=10.0)
    d.circle(cx, cy, r, d.rad([(0, '#ff8a78'), (0.25, '#f0402f'), (0.75, '#b3121a'),
                               (1, '#650609')], 0.5, 0.5, 0.55, 0.35, 0.3),
             stroke='#4a0406', stroke_width=10.0)
    d.ellipse(cx - r * 0.3, cy - r * 0.4, r * 0.38, r * 0.2,
              d.rad([(0, '#ffffff', 0.6), (1, '#ffffff', 0)]))


def filter_box(d, st):
    x0, x1 = 3975, 6240
    top, lid, front_top, bottom = 4085, 4175, 4160, 4425
    # shadow on the tester's top
    d.rect(x0 - 10, bottom - 30, x1 - x0 + 80, 45,
           d.lin([(0, '#000000', 0.35), (1, '#000000', 0)]))
    # top of the lid
    d.path(P('M', x0, front_top, 'L', x0 + 25, top, 'L', x1 - 25, top, 'L', x1, front_top, 'Z'),
           d.lin([(0, '#5fb27a'), (0.5, '#47a063'), (1, '#2f7c49')], 0, 0, 1, 0))
    # front of the box
    d.rect(x0, front_top, x1 - x0, bottom - front_top,
           d.lin([(0, '#3f9a5c'), (0.5, '#2b7a44'), (1, '#1b5630')], 0, 0, 1, 1), rx=10,
           stroke='#0f3a1d', stroke_width=15.0)
    # lid rim and the line where lid meets box
    d.rect(x0 + 8, front_top + 8, x1 - x0 - 16, lid - front_top + 60,
           d.lin([(0, '#55b072'), (1, '#2e7f48')]), rx=8)
    d.line(x0 + 10, lid + 68, x1 - 10, lid + 68, '#0c3118', 14)
    d.line(x0 + 10, lid + 82, x1 - 10, lid + 82, '#6cc48a', 8, stroke_opacity=0.6)
    d.line(x0 + 20, front_top + 10, x1 - 20, front_top + 10, '#a6e2b9', 8, stroke_opacity=0.7)
    # small catch in the middle of the front
    cx = (x0 + x1) / 2
    d.rect(cx - 70, lid + 30, 140, 90, d.lin([(0, '#e4e7ea'), (1, '#7b8188')], 0, 0, 1, 1),
           rx=12, stroke='#3c4146', stroke_width=8.0)
    # hinges would be at the back; a sheen along the front
    d.rect(x0 + 40, lid + 100, 700, bottom - lid - 120,
           d.lin([(0, '#ffffff', 0.10), (1, '#ffffff', 0)], 0, 0, 1, 0), rx=6)


def power_unit(d, st):
    # a box with a raised control block at the left and the lamp standing on the lower part
    cx0, cx1 = 7040, 8060        # control block
    lx1 = 9460                   # right end of the lower part
    c_top, c_front = 4160, 4330
    l_top, l_front = 4520, 4700
    bottom = 5230
    shadow_ellipse(d, (cx0 + lx1) / 2 + 150, bottom + 30, (lx1 - cx0) / 2 + 300, 95, 0.42)
    # cast shadow on the wall to the right
    soft_rect(d, lx1 - 200, l_top + 60, 330, TABLE_BACK - l_top - 40, 40, 0.15, 60)
    enamel_front = d.lin([(0, '#4c5663'), (0.45, '#38414c'), (1, '#222830')], 0, 0, 1, 1)
    enamel_top = d.lin([(0, '#7a8593'), (0.5, '#626d7b'), (1, '#4b5562')], 0, 0, 1, 0)
    # feet
    for fx in (cx0 + 120, lx1 - 260):
        d.rect(fx, bottom - 20, 140, 60, '#111213', rx=10)
    # lower part: top strip and front
    d.path(P('M', cx1 - 20, l_front, 'L', cx1 - 20, l_top, 'L', lx1 - 30, l_top, 'L', lx1, l_front,
             'Z'), enamel_top)
    d.rect(cx1 - 20, l_front, lx1 - cx1 + 20, bottom - l_front, enamel_front,
           stroke='#161a1f', stroke_width=16.0)
    d.line(cx1, l_front + 8, lx1 - 10, l_front + 8, '#95a0ad', 10, stroke_opacity=0.6)
    # louvres at the right of the lower front
    for i in range(6):
        yy = l_front + 110 + i * 62
        d.rect(9050, yy, 300, 26, '#0d0f12', rx=12)
        d.line(9055, yy + 30, 9345, yy + 30, '#8793a0', 6, stroke_opacity=0.5)
    # rating plate
    d.rect(8300, l_front + 170, 420, 200, d.lin([(0, '#c9ced3'), (1, '#8c939b')], 0, 0, 1, 1),
           rx=8, stroke='#2a3038', stroke_width=8.0)
    for i in range(3):
        d.rect(8340, l_front + 215 + i * 50, 340 - i * 80, 16, '#3a4048', fill_opacity=0.6)
    # control block: top strip and front
    d.path(P('M', cx0, c_front, 'L', cx0 + 25, c_top, 'L', cx1 - 10, c_top, 'L', cx1, c_front, 'Z'),
           enamel_top)
    d.rect(cx0, c_front, cx1 - cx0, bottom - c_front, enamel_front, rx=12,
           stroke='#161a1f', stroke_width=16.0)
    d.line(cx0 + 15, c_front + 8, cx1 - 15, c_front + 8, '#95a0ad', 10, stroke_opacity=0.6)
    # light panel carrying the switch and the pilot lamp
    px0, py0, px1, py1 = cx0 + 70, c_front + 70, cx1 - 70, c_front + 520
    d.rect(px0, py0, px1 - px0, py1 - py0,
           d.lin([(0, '#e1e4e7'), (1, '#adb4bb')], 0, 0, 1, 1), rx=12,
           stroke='#1a1f25', stroke_width=10.0)
    # toggle switch (off: lever down)
    sx, sy = 7387.5, 4507.5
    d.rect(sx - 110, sy - 150, 220, 300, d.lin([(0, '#3b3e43'), (1, '#131416')], 0, 0, 1, 1),
           rx=20, stroke='#050505', stroke_width=8.0)
    d.circle(sx, sy, 68, d.rad([(0, '#f2f4f6'), (0.5, '#a5abb2'), (1, '#4c5158')],
                               0.5, 0.5, 0.55, 0.35, 0.3), stroke='#25282c', stroke_width=8.0)
    d.circle(sx + 25, sy + 150, 60, d.rad([(0, '#000000', 0.35), (1, '#000000', 0)]))
    d.path(P('M', sx - 30, sy, 'L', sx + 30, sy, 'L', sx + 22, sy + 160, 'L', sx - 22, sy + 160,
             'Z'), d.lin([(0, '#6b7077'), (0.35, '#f4f6f8'), (1, '#6b7077')], 0, 0, 1, 0),
           stroke='#33373c', stroke_width=6.0)
    d.ellipse(sx, sy + 160, 26, 14, '#d7dbdf', stroke='#50555b', stroke_width=6.0)
    d.rect(sx - 55, sy - 135, 110, 18, '#ffffff', fill_opacity=0.5)
    # pilot lamp (off)
    lx, ly = 7800, 4507.5
    d.circle(lx, ly, 72, d.lin([(0, '#9aa1a9'), (1, '#2f3439')], 0, 0, 1, 1))
    d.circle(lx, ly, 54, d.rad([(0, '#a8523c'), (0.6, '#6a1f12'), (1, '#2f0b06')],
                               0.5, 0.5, 0.55, 0.35, 0.3))
    d.ellipse(lx - 16, ly - 20, 18, 11, '#ffffff', fill_opacity=0.55)
    # printed marks under switch and pilot lamp
    d.rect(sx - 80, py1 - 60, 160, 18, '#3e444c', fill_opacity=0.55)
    d.rect(lx - 60, py1 - 60, 120, 18, '#3e444c', fill_opacity=0.55)
    # small name plate on the block
    d.rect(cx0 + 160, c_front + 640, cx1 - cx0 - 320, 90,
           d.lin([(0, '#d3d7db'), (1, '#8f969d')], 0, 0, 1, 1), rx=8)
    d.rect(cx0 + 230, c_front + 675, cx1 - cx0 - 460, 20, '#3e444c', fill_opacity=0.6)


def housing(d, st):
    cx, r = HOUSING_CX, HOUSING_R
    x0, x1 = cx - r, cx + r
    ry = r * K
    top, base = HOUSING_TOP, HOUSING_BASE
    # cast shadow on the wall behind
    soft_rect(d, x0 + 130, top + 110, 2 * r, base - top - 130, 120, 0.17, 90)
    # contact shadow on the power unit's top
    d.ellipse(cx + 40, base + 20, r + 80, ry + 30,
              d.rad([(0, '#000000', 0.5), (0.7, '#000000', 0.25), (1, '#000000', 0)]))
    body = standing_cylinder_fill(d, '#1e2125', '#3a3f46', '#7d848d', '#0d0e10')
    d.path(P('M', x0, top, 'L', x0, base, 'A', r, ry, 0, 0, 0, x1, base, 'L', x1, top, 'Z'), body)
    # foot ring where the housing stands on the unit
    d.path(P('M', x0 - 15, base - 70, 'A', r + 15, ry + 3, 0, 0, 0, x1 + 15, base - 70,
             'L', x1 + 15, base, 'A', r + 15, ry + 3, 0, 0, 1, x0 - 15, base, 'Z'),
           standing_cylinder_fill(d, '#15171a', '#2a2d31', '#5c6168', '#08090a'))
    # seam rings, the front halves of ellipses
    for y, w, col, op in ((3700, 18, '#07080a', 0.9), (3718, 8, '#9aa1aa', 0.35),
                          (2760, 14, '#07080a', 0.8), (2774, 8, '#9aa1aa', 0.3)):
        d.path(P('M', x0, y, 'A', r, ry, 0, 0, 0, x1, y), 'none', stroke=col,
               stroke_width=float(w), stroke_opacity=op)
    # top: a shallow lid seen slightly from above
    d.path(P('M', x0 - 18, top, 'L', x0 - 18, top + 55, 'A', r + 18, ry + 4, 0, 0, 0, x1 + 18,
             top + 55, 'L', x1 + 18, top, 'Z'),
           standing_cylinder_fill(d, '#1b1d21', '#33373d', '#6d737b', '#0b0c0d'))
    d.ellipse(cx, top, r + 18, ry + 4, d.lin([(0, '#6f757d'), (0.6, '#454a51'), (1, '#2b2e33')],
                                             0, 0, 1, 1), stroke='#121316', stroke_width=12.0)
    d.ellipse(cx - 30, top - 5, r * 0.45, ry * 0.45, d.rad([(0, '#ffffff', 0.16),
                                                             (1, '#ffffff', 0)]))
    # outline of the body
    d.path(P('M', x0, top, 'L', x0, base, 'A', r, ry, 0, 0, 0, x1, base, 'L', x1, top), 'none',
           stroke='#07080a', stroke_width=16.0)
    # vents: two rows of four slots in the lower part, dark while the lamp is off
    for (hx, hy, hw, hh), glow in zip(vent_slots(), VENT_GLOW):
        vent_hole(d, hx, hy, hw, hh, glow if st.get('lit', False) else 0)


# How brightly each slot glows when the lamp is lit (top row, then bottom row, left to right):
# the bulb's light reaches the middle slots fully, two outer slots dimly and two not at all.
VENT_GLOW = (0, 1, 1, 0.45, 0.5, 1, 1, 0)


def vent_slots():
    """Centre and size of the eight vent slots, foreshortened by the housing's curve."""
    out = []
    for row_y in (4035, 4425):
        for off in (-255, -85, 85, 255):
            c = math.cos(math.asin(off / HOUSING_R))
            out.append((HOUSING_CX + off, row_y, 96 * c, 250))
    return out


def vent_hole(d, cx, cy, w, h, glow):
    x, y = cx - w / 2, cy - h / 2
    rr = w / 2
    if glow <= 0:
        d.rect(x, y, w, h, d.lin([(0, '#020203'), (0.7, '#0a0b0d'), (1, '#1a1c1f')]), rx=rr)
        # lit lower lip and shaded upper edge of the hole
        d.rect(x, y, w, h, 'none', rx=rr, stroke='#000000', stroke_width=10.0)
        d.path(P('M', x + 4, cy + h / 2 - rr, 'A', rr, rr, 0, 0, 0, x + w - 4, cy + h / 2 - rr),
               'none', stroke='#8b939c', stroke_width=8.0, stroke_opacity=0.55)
        return
    # glow spilling onto the housing around the slot
    d.ellipse(cx, cy, w / 2 + 75, h / 2 + 80,
              d.rad([(0, '#6dff5a', 0.55 * glow), (0.45, '#3fd43a', 0.22 * glow),
                     (1, '#2fbf2f', 0)]))
    if glow >= 1:
        inside = d.rad([(0, '#f2ffe6'), (0.35, '#b6ff9c'), (0.75, '#49e83d'), (1, '#16a822')],
                       0.5, 0.5, 0.6)
    else:
        inside = d.rad([(0, '#8cf27a'), (0.45, '#3cc038'), (0.8, '#1a7a1f'), (1, '#0b3d10')],
                       0.5, 0.5, 0.6)
    d.rect(x, y, w, h, inside, rx=rr)
    d.rect(x, y, w, h, 'none', rx=rr, stroke='#0d5a14', stroke_width=10.0, stroke_opacity=0.8)


def exit_tube(d, st):
    cy, r = AXIS_Y, 165
    open_x = TUBE[0]                 # the tube's open end, where the light leaves
    end_cx = open_x + 48             # centre of the end face ellipse, rim just inside
    root_x = HOUSING_CX - HOUSING_R + 10
    # cast shadow of the tube on the wall
    soft_rect(d, end_cx + 90, cy - r + 120, root_x - end_cx - 90, 2 * r, r * 0.8, 0.12, 45, 4)
    metal = lying_cylinder_fill(d, '#6b7178', '#a6adb5', '#f1f4f7', '#40454b')
    d.rect(end_cx, cy - r, root_x - end_cx, 2 * r, metal)
    d.line(end_cx, cy - r + 4, root_x, cy - r + 4, '#50555b', 10)
    d.line(end_cx, cy + r - 4, root_x, cy + r - 4, '#2c3034', 12)
    # collar where the tube enters the housing
    d.rect(root_x - 85, cy - r - 45, 70, 2 * r + 90,
           lying_cylinder_fill(d, '#2a2d31', '#4a4f56', '#9aa1a9', '#141517'), rx=14)
    d.line(root_x - 85, cy - r - 45, root_x - 85, cy + r + 45, '#0c0d0f', 10)
    # a ring groove near the end
    d.rect(end_cx + 150, cy - r, 22, 2 * r,
           d.lin([(0, '#3d4247'), (0.25, '#8a9097'), (1, '#23262a')]))
    if st.get('covered', True):
        lamp_cover(d, end_cx, cy)
        return
    # open end: bright rim, dark inside
    d.ellipse(end_cx, cy, 40, r, d.lin([(0, '#d9dde2'), (1, '#6c7278')], 0, 0, 1, 1),
              stroke='#4a4f55', stroke_width=10.0)
    d.ellipse(end_cx + 4, cy, 28, r - 24,
              d.lin([(0, '#050506'), (0.6, '#121315'), (1, '#2b2e32')]))


def lamp_cover(d, end_cx, cy):
    r = 195
    x1 = end_cx + 230
    body = lying_cylinder_fill(d, '#0f1011', '#2a2b2e', '#6a6c71', '#030303')
    d.path(P('M', end_cx, cy - r, 'L', x1, cy - r, 'A', 40, r, 0, 0, 1, x1, cy + r,
             'L', end_cx, cy + r, 'Z'), body)
    d.path(P('M', end_cx, cy - r, 'L', x1, cy - r, 'A', 40, r, 0, 0, 1, x1, cy + r,
             'L', end_cx, cy + r), 'none', stroke='#000000', stroke_width=14.0)
    # closed end face, seen nearly edge-on
    d.ellipse(end_cx, cy, 40, r, d.lin([(0, '#3b3d41'), (0.5, '#1a1b1d'), (1, '#060606')],
                                        0, 0, 1, 1), stroke='#000000', stroke_width=14.0)
    d.ellipse(end_cx - 5, cy - 60, 10, 80, '#ffffff', fill_opacity=0.18)


# Scene assembly --------------------------------------------------------------------------------
# (part, box it may paint into) in painting order.
PARTS = [
    (wall, (0, 0, BENCH_W, TABLE_BACK + 80)),
    (wall_socket, (9800, 3300, 800, 900)),
    (table, (0, TABLE_BACK, BENCH_W, BENCH_H - TABLE_BACK)),
    (mains_cable, (9300, 3900, 1100, 1200)),
    (dark_box, (1700, 2900, 1700, 2400)),
    (power_unit, (6700, 4050, 3200, 1400)),
    (housing, (8000, 2300, 1200, 2500)),
    (exit_tube, (7400, 2980, 800, 760)),
    (tester, (2600, 4250, 4900, 1550)),
    (filter_box, (3900, 4050, 2450, 450)),
]


def meets(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def scene(prefix, state, rect):
    d = Doc(prefix)
    for part, box in PARTS:
        if meets(box, rect):
            part(d, state)
    return d


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    print(f'{path}: {len(text)} bytes')


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', 'pictures')
    full = (0, 0, BENCH_W, BENCH_H)
    bench = scene('b', {'lit': False, 'covered': True}, full)
    write(folder, 'bench.svg', bench.svg(BENCH_W, BENCH_H))
    for name, rect, state in (('vents_lit.svg', VENTS, {'lit': True, 'covered': True}),
                              ('tube_bare.svg', TUBE, {'lit': False, 'covered': False})):
        d = scene(name[0], state, rect)
        x, y, w, h = rect
        write(folder, name, d.svg(w, h, f'<g transform="translate({-x},{-y})">\n', '\n</g>'))


if __name__ == '__main__':
    main(sys.argv)
