#!/usr/bin/env python3
"""Draws the crate room's pictures as PNG files: each crate kind closed, opening and open, the
glows behind and in front of an opening crate, the card backs thrown out of it and the icons
of the reward cards. Shapes and the PNG writer come from make_icons.py; layers here may also be
soft (a glow fading over a distance) and translucent.

    tools/icons/make_crates.py [OUT_DIR]      (default: content/ui/icons)

writes crate-silver-0..2, crate-gold-0..2, crate-legendry-0..2, glow-back, glow-front,
card-back and blueprint at 256x256.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_icons import box, circle, minus, png, polygon, star  # noqa: E402

SIZE = 256
WHITE, INK = (250, 250, 250), (30, 34, 46)
LIGHT = (255, 244, 190)
BLUEPRINT, BLUEPRINT_LINE = (36, 96, 200), (200, 230, 255)

# body, lid, trim, lock per kind
KINDS = {
    "silver": ((104, 116, 138), (184, 196, 214), (70, 80, 100), (236, 240, 248)),
    "gold": ((176, 104, 18), (255, 190, 40), (120, 66, 8), (255, 238, 160)),
    "legendry": ((84, 36, 140), (160, 84, 236), (48, 18, 90), (255, 200, 60)),
}


def turned(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def rect_points(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def body(kind):
    b, _, trim, lock = KINDS[kind]
    return [
        (box(14, 54, 114, 118, 8), trim, 1, 0),
        (box(20, 58, 108, 112, 6), b, 1, 0),
        (box(30, 54, 42, 118, 2), trim, 1, 0),
        (box(86, 54, 98, 118, 2), trim, 1, 0),
        (box(20, 84, 108, 88, 1), trim, 0.6, 0),
    ]


def lid(kind, degrees, lift):
    _, top, trim, lock = KINDS[kind]
    # the lid hinges on its back edge (the top right corner as drawn)
    outer = turned(rect_points(10, 34 - lift, 118, 58 - lift), 118, 34 - lift, degrees)
    inner = turned(rect_points(16, 38 - lift, 112, 54 - lift), 118, 34 - lift, degrees)
    left = turned(rect_points(30, 34 - lift, 42, 58 - lift), 118, 34 - lift, degrees)
    right = turned(rect_points(86, 34 - lift, 98, 58 - lift), 118, 34 - lift, degrees)
    return [(polygon(outer), trim, 1, 0), (polygon(inner), top, 1, 0), (polygon(left), trim, 1, 0),
            (polygon(right), trim, 1, 0)]


def lock(kind):
    _, _, trim, shine = KINDS[kind]
    return [(box(54, 50, 74, 72, 5), trim, 1, 0), (box(57, 53, 71, 69, 4), shine, 1, 0), (circle(64, 60, 3), trim, 1, 0)]


def sparkles(kind, strength):
    shine = KINDS[kind][3]
    return [(star(30, 26, 9, 3, 4, 0), shine, strength, 0), (star(100, 18, 7, 2.5, 4, 0), WHITE, strength, 0),
            (star(112, 58, 6, 2, 4, 0), shine, strength, 0)]


def crate(kind, frame):
    if frame == 0:
        return body(kind) + lid(kind, 0, 0) + lock(kind)
    if frame == 1:
        glow = [(polygon([(16, 56), (112, 56), (104, 40), (24, 46)]), LIGHT, 0.9, 6)]
        return glow + body(kind) + lid(kind, 14, 4) + lock(kind) + sparkles(kind, 0.6)
    # the beam fades out before the picture's edge, so no line shows where it ends
    beam = [(polygon([(22, 58), (106, 58), (120, 16), (8, 16)]), LIGHT, 0.55, 14),
            (polygon([(36, 58), (92, 58), (98, 22), (30, 22)]), WHITE, 0.6, 10)]
    # thrown back, the lid shows its underside above the crate
    b, top, trim, _ = KINDS[kind]
    raised = [(box(12, 16, 116, 44, 6), trim, 1, 0), (box(18, 20, 110, 40, 4), b, 1, 0),
              (box(12, 40, 116, 46, 2), top, 1, 0)]
    return raised + beam + body(kind) + [(box(20, 56, 108, 62, 2), LIGHT, 1, 2)] + sparkles(kind, 1)


def glow_back():
    # white, so the opening tints it with the crate kind's colour
    return [(circle(64, 64, 6), WHITE, 1, 58)]


def glow_front():
    rays = []
    for i in range(12):
        rays.append((polygon(turned([(62, 64), (66, 64), (64, 2)], 64, 64, i * 30)), WHITE, 0.5, 3))
    return rays + [(circle(64, 64, 10), WHITE, 1, 40)]


def card_back():
    return [(box(30, 14, 98, 114, 10), (255, 214, 90), 1, 0), (box(36, 20, 92, 108, 7), (255, 160, 30), 1, 0),
            (star(64, 64, 22, 9), (255, 240, 190), 1, 0)]


def blueprint():
    car = polygon([(16, 84), (24, 66), (46, 60), (60, 46), (86, 46), (100, 60), (114, 66), (114, 84)])
    return [(box(6, 14, 122, 114, 10), BLUEPRINT_LINE, 1, 0), (box(10, 18, 118, 110, 8), BLUEPRINT, 1, 0),
            (minus(car, polygon([(20, 80), (27, 69), (48, 64), (62, 50), (84, 50), (97, 63), (110, 69), (110, 80)])),
             BLUEPRINT_LINE, 1, 0),
            (minus(circle(38, 86, 11), circle(38, 86, 6)), BLUEPRINT_LINE, 1, 0),
            (minus(circle(92, 86, 11), circle(92, 86, 6)), BLUEPRINT_LINE, 1, 0),
            (box(16, 98, 112, 100, 0), BLUEPRINT_LINE, 0.5, 0), (box(16, 24, 18, 40, 0), BLUEPRINT_LINE, 0.5, 0)]


def render(size, layers):
    """Layers: (shape, colour, opacity, softness in grid units: 0 is a one-pixel edge)."""
    scale = 128 / size
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            x, y = (px + 0.5) * scale, (py + 0.5) * scale
            r = g = b = a = 0.0
            for shape, colour, opacity, soft in layers:
                d = shape(x, y)
                if soft > 0:
                    cover = max(0.0, min(1.0, 1 - d / soft)) if d > 0 else 1.0
                    cover *= cover
                else:
                    cover = max(0.0, min(1.0, 0.5 - d / scale))
                cover *= opacity
                if cover <= 0:
                    continue
                out_a = cover + a * (1 - cover)
                mix = lambda c, base: (c * cover + base * a * (1 - cover)) / out_a
                r, g, b, a = mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), out_a
            row += bytes((round(r), round(g), round(b), round(a * 255)))
        rows.append(bytes(row))
    return b"".join(rows)


def pictures():
    for kind in KINDS:
        for frame in range(3):
            yield f"crate-{kind}-{frame}", crate(kind, frame)
    yield "glow-back", glow_back()
    yield "glow-front", glow_front()
    yield "card-back", card_back()
    yield "blueprint", blueprint()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "icons")
    os.makedirs(out, exist_ok=True)
    count = 0
    for name, layers in pictures():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(SIZE, render(SIZE, layers)))
        count += 1
    print(f"crate pictures: {count} written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
