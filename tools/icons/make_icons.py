#!/usr/bin/env python3
"""Draws the game's UI icons and its desktop icon as PNG files from shapes described here.

Each icon is a set of signed-distance shapes (circles, rounded boxes, polygons, rings) filled
in flat colours with anti-aliased edges, so a recipe change is a one-line edit and the output
is the same on every machine. Only the standard library is used.

    tools/icons/make_icons.py [OUT_DIR]       (default: content/ui/icons)

writes coin, nitro, timer, pause, back, lock, star and arrow at 128x128, and app-icon at 256x256
(the desktop icon that install puts under share/icons/hicolor/256x256/apps).
"""

import math
import os
import struct
import sys
import zlib

# --- shapes: signed distance in pixels, negative inside --------------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius

    return d


def polygon(points):
    """Convex or not: distance to the nearest edge, signed by the even-odd rule."""

    def d(x, y):
        best, inside = float("inf"), False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey or 1e-9):
                inside = not inside
        return -best if inside else best

    return d


def star(cx, cy, outer, inner, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + i * 180 / points)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


# --- colours ------------------------------------------------------------------------------------

GOLD, GOLD_DARK = (255, 196, 40), (196, 128, 10)
BLUE, CYAN = (40, 120, 255), (120, 230, 255)
WHITE, INK = (250, 250, 250), (30, 34, 46)
RED, ORANGE = (235, 60, 50), (255, 150, 30)

# Each recipe: size and layers drawn in order (shape, colour). Shapes are laid out on a 128
# grid and scaled to the size.
RECIPES = {
    "coin": (128, [(circle(64, 64, 58), GOLD_DARK), (circle(64, 64, 50), GOLD),
                   (box(56, 34, 72, 94, 6), GOLD_DARK)]),
    "nitro": (128, [(box(40, 22, 88, 116, 20), BLUE), (box(54, 8, 74, 26, 4), INK),
                    (polygon([(70, 36), (48, 72), (62, 72), (56, 104), (80, 62), (66, 62)]), CYAN)]),
    "timer": (128, [(circle(64, 70, 52), INK), (circle(64, 70, 43), WHITE), (box(54, 6, 74, 18, 4), INK),
                    (box(60, 36, 68, 74, 4), RED), (box(64, 66, 92, 74, 4), INK)]),
    "pause": (128, [(circle(64, 64, 60), INK), (box(40, 34, 58, 94, 5), WHITE), (box(70, 34, 88, 94, 5), WHITE)]),
    "back": (128, [(circle(64, 64, 60), INK),
                   (polygon([(30, 64), (62, 32), (62, 52), (98, 52), (98, 76), (62, 76), (62, 96)]), WHITE)]),
    "lock": (128, [(ring(64, 50, 24, 12), INK), (box(28, 54, 100, 118, 12), GOLD_DARK),
                   (circle(64, 80, 9), INK), (box(60, 80, 68, 102, 3), INK)]),
    "arrow": (128, [(polygon([(64, 122), (14, 66), (44, 66), (44, 8), (84, 8), (84, 66), (114, 66)]), INK),
                    (polygon([(64, 110), (28, 72), (52, 72), (52, 16), (76, 16), (76, 72), (100, 72)]), ORANGE)]),
    "star": (128, [(star(64, 68, 60, 26), GOLD_DARK), (star(64, 68, 48, 21), GOLD)]),
    "app-icon": (256, [(box(8, 8, 120, 120, 26), INK), (box(14, 14, 114, 114, 22), BLUE),
                       (polygon([(20, 96), (108, 96), (92, 60), (64, 40), (36, 60)]), INK),
                       (polygon([(26, 90), (102, 90), (88, 64), (64, 48), (40, 64)]), ORANGE),
                       (box(28, 100, 100, 108, 4), CYAN)]),
}


def render(size, layers):
    scale = 128 / size
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter type: none
        for px in range(size):
            x, y = (px + 0.5) * scale, (py + 0.5) * scale
            r = g = b = a = 0.0
            for shape, colour in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) / scale))  # one pixel of soft edge
                if cover <= 0:
                    continue
                # "over" compositing in straight alpha
                out_a = cover + a * (1 - cover)
                mix = lambda c, base: (c * cover + base * a * (1 - cover)) / out_a
                r, g, b, a = mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), out_a
            row += bytes((round(r), round(g), round(b), round(a * 255)))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "icons")
    os.makedirs(out, exist_ok=True)
    for name, (size, layers) in RECIPES.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(size, render(size, layers)))
    print(f"icons: {len(RECIPES)} written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
