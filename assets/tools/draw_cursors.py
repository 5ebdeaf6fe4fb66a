#!/usr/bin/env python3
"""Draws the four pointing-hand cursors of the bench as 32 x 32 pixel art.

Two drawings are kept here, pixel by pixel: the hand pointing up and the hand
pointing to the upper left. The hand pointing left is the upper one mirrored
about the main diagonal (so the finger turns left, the cuff goes to the right
and the shaded side stays at the bottom), and the hand pointing to the upper
right is the upper-left one mirrored left to right. Every pixel is written as
a whole-pixel rectangle, so the cursors stay sharp at 32 and at 64 pixels.

The hot spots below are those the program registers for each cursor; the
script checks that each lands on the outline pixel at the tip of the index
finger before writing anything.

Run:  python3 assets/tools/draw_cursors.py [output folder]   (default: ../cursors beside this folder)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "..", "cursors")
SIZE = 32

# Hot spots in pixels from the top-left corner, on the fingertip.
HOT_UP_LEFT = (7, 7)
HOT_LEFT = (4, 16)
HOT_UP = (12, 1)
HOT_UP_RIGHT = (24, 7)

PALETTE = {
    "K": "#000000",   # outline
    "W": "#ffffff",   # skin
    "S": "#c0c0c0",   # shading on the sides turned from the light
    "B": "#000080",   # cuff
    "L": "#2a3fb0",   # light falling on the cuff
}

# '.' is transparent; every other letter is a colour of PALETTE.
HAND_UP = """
................................
...........KKKK.................
..........KWWWWK................
..........KWWWSK................
..........KWWWSK................
..........KWWWSK................
..........KWWWSK................
..........KWWWSK................
..........KWWWSKKKK.............
..........KWWWSKWWWKKKK.........
..........KWWWSKWWSKWWWKK.......
.....KKK..KWWWSKWWSKWWSKWWK.....
....KWWWK.KWWWWKWWSKWWSKWSK.....
....KWWWWKKWWWWWKWWWKWWSKWSK....
....KWWWWWKWWWWWWWWWWKWWKWSK....
.....KWWWWWKWWWWWWWWWWWWWWSK....
......KWWWWWWWWWWWWWWWWWWWSK....
.......KWWWWWWWWWWWWWWWWWWSK....
........KWWWWWWWWWWWWWWWWWSK....
........KWWWWWWWWWWWWWWWWSSK....
.........KWWWWWWWWWWWWWWWSK.....
.........KWWWWWWWWWWWWWWSSK.....
..........KSWWWWWWWWWWWSSK......
.........KKKKKKKKKKKKKKKKKK.....
.........KLLBBBBBBBBBBBBBBK.....
.........KLBBBBBBBBBBBBBBBK.....
.........KLBBBBBBBBBBBBBBBK.....
.........KLBBBBBBBBBBBBBBBK.....
.........KKKKKKKKKKKKKKKKKK.....
................................
................................
................................
"""

HAND_UP_LEFT = """
................................
................................
................................
................................
................................
.....................KK.........
........KK........KKKWSK........
.......KWSK......KWWSKWSK.......
......KWWWSK..KKKKWWWSKWSK......
......KWWWWSKKWWWSKWWWSKWSK.....
.......KWWWWWSKWWWSKWWWWWSK.....
........KWWWWWSKWWWSKWWWWSK.....
.........KWWWWWSKWWWWWWWWSK.....
..........KWWWWWSKWWWWWWWSKK....
...........KWWWWWWWWWWWWSKKLK...
............KWWWWWWWWWWSKKLBBK..
.........KKKKWWWWWWWWWSKKLBBBBK.
........KWWWSKWWWWWWWSKKLBBBBBK.
........KWWWWSKWWWWWSKKLBBBBBK..
........KSSSSSSKWWWSKKLBBBBBK...
.........KKKKKKWWWSKKLBBBBBK....
...............KWSKKLBBBBBK.....
................KKKLBBBBBK......
.................KLBBBBBK.......
..................KBBBBK........
...................KBBK.........
....................KK..........
................................
................................
................................
................................
................................
"""


def parse(art):
    rows = [r for r in art.strip("\n").split("\n")]
    assert len(rows) == SIZE, "a drawing has %d rows" % len(rows)
    for r in rows:
        assert len(r) == SIZE, "row %r is not %d pixels" % (r, SIZE)
        assert set(r) <= set(PALETTE) | {"."}, "unknown colour in %r" % r
    return rows


def transpose(rows):
    return ["".join(rows[y][x] for y in range(SIZE)) for x in range(SIZE)]


def mirror(rows):
    return [r[::-1] for r in rows]


def shift(rows, dx, dy):
    out = [["."] * SIZE for _ in range(SIZE)]
    for y, r in enumerate(rows):
        for x, c in enumerate(r):
            if c != ".":
                nx, ny = x + dx, y + dy
                assert 0 <= nx < SIZE and 0 <= ny < SIZE, "shift pushes the hand off the cursor"
                out[ny][nx] = c
    return ["".join(r) for r in out]


def check_hot_spot(name, rows, hot, direction):
    """The hot spot must be an outline pixel with nothing beyond it in the pointing direction."""
    x, y = hot
    assert rows[y][x] == "K", "%s: hot spot %s is not on the outline" % (name, hot)
    dx, dy = direction
    # beyond the tip, along the pointing direction, the cursor is empty
    px, py = x + dx, y + dy
    while 0 <= px < SIZE and 0 <= py < SIZE:
        assert rows[py][px] == ".", "%s: the finger reaches past the hot spot at %s" % (name, (px, py))
        px, py = px + dx, py + dy
    # and the skin of the finger lies right behind the tip
    bx, by = x - dx, y - dy
    assert rows[by][bx] in "WS" or rows[by - dy][bx - dx] in "WS", \
        "%s: no finger behind the hot spot" % name


def to_svg(rows, comment):
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
             'width="32" height="32" viewBox="0 0 32 32">',
             "<!-- %s -->" % comment]
    for colour in PALETTE:
        d = []
        for y, r in enumerate(rows):
            x = 0
            while x < SIZE:
                if r[x] == colour:
                    start = x
                    while x < SIZE and r[x] == colour:
                        x += 1
                    d.append("M%d %dh%dv1h-%dz" % (start, y, x - start, x - start))
                else:
                    x += 1
        if d:
            parts.append('<path fill="%s" d="%s"/>' % (PALETTE[colour], "".join(d)))
    parts.append("</svg>\n")
    return "\n".join(parts)


def build():
    up = parse(HAND_UP)
    up_left = parse(HAND_UP_LEFT)

    # left: mirror the upright hand about the diagonal, then slide the tip onto its hot spot
    left = transpose(up)
    tip = (HOT_UP[1], HOT_UP[0])
    left = shift(left, HOT_LEFT[0] - tip[0], HOT_LEFT[1] - tip[1])

    up_right = mirror(up_left)

    cursors = {
        "hand_up.svg": (up, HOT_UP, (0, -1), "hand pointing up; hot spot %d,%d" % HOT_UP),
        "hand_left.svg": (left, HOT_LEFT, (-1, 0), "hand pointing left; hot spot %d,%d" % HOT_LEFT),
        "hand_upleft.svg": (up_left, HOT_UP_LEFT, (-1, -1),
                            "hand pointing to the upper left; hot spot %d,%d" % HOT_UP_LEFT),
        "hand_upright.svg": (up_right, HOT_UP_RIGHT, (1, -1),
                             "hand pointing to the upper right; hot spot %d,%d" % HOT_UP_RIGHT),
    }
    for name, (rows, hot, direction, _) in cursors.items():
        check_hot_spot(name, rows, hot, direction)
    return cursors


def main():
    global OUT_DIR
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        OUT_DIR = sys.argv[1]
    cursors = build()
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, (rows, _, _, comment) in cursors.items():
        with open(os.path.join(OUT_DIR, name), "w") as fh:
            fh.write(to_svg(rows, comment))
        if "-v" in sys.argv:
            print(name)
            print("\n".join(rows))
    print("wrote %d cursors to %s" % (len(cursors), os.path.relpath(OUT_DIR)))


if __name__ == "__main__":
    main()
