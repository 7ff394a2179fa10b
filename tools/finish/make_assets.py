#!/usr/bin/env python3
"""Draws the result screen's and loading screen's images, the finish chime and the star.

Writes into data/templates/finish/assets/. Run: tools/finish/make_assets.py. Only the standard
library is used; shapes are signed-distance functions sampled 4x4 per pixel for smooth edges.
"""
import math
import os
import struct
import wave
import zlib


def write_png(path, w, h, pixel):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    u = (x + (sx + 0.5) / 4) / w
                    v = (y + (sy + 0.5) / 4) / h
                    r, g, b, a = pixel(u, v)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / 16
            col = [c / acc[3] if acc[3] > 0 else 0 for c in acc[:3]]
            row += bytes(int(max(0, min(1, c)) * 255 + 0.5) for c in col + [a])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_box(u, v, w, h, r):
    # distance to a rounded rectangle centred at 0.5, 0.5 with half sizes w, h (uv units)
    dx = abs(u - 0.5) - w + r
    dy = abs(v - 0.5) - h + r
    out = math.hypot(max(dx, 0), max(dy, 0))
    return out + min(max(dx, dy), 0) - r


def over(base, top):
    r, g, b, a = top
    br, bg, bb, ba = base
    oa = a + ba * (1 - a)
    if oa == 0:
        return (0, 0, 0, 0)
    return ((r * a + br * ba * (1 - a)) / oa, (g * a + bg * ba * (1 - a)) / oa,
            (b * a + bb * ba * (1 - a)) / oa, oa)


def inside(d):
    return 1.0 if d <= 0 else 0.0


WHITE = (1.0, 1.0, 1.0)


def panel(u, v):
    t = v
    return (0.06 + 0.04 * t, 0.09 + 0.05 * t, 0.18 + 0.08 * t, 0.82)


def strip(u, v):
    d = rounded_box(u, v, 0.49, 0.45, 0.4)
    return (0.85, 0.9, 1.0, 0.22 * inside(d))


def label_box(u, v):
    d = rounded_box(u, v, 0.48, 0.44, 0.3)
    edge = inside(d) * (1 if d > -0.06 else 0)
    c = over((0.1, 0.13, 0.25, 0.75 * inside(d)), (0.7, 0.75, 0.9, 0.8 * edge))
    return c


def button(fill, glyph):
    def px(u, v):
        d = math.hypot(u - 0.5, v - 0.5) - 0.47
        base = (fill[0] * (1.1 - 0.3 * v), fill[1] * (1.1 - 0.3 * v), fill[2] * (1.1 - 0.3 * v),
                inside(d))
        ring = inside(d) * (1 if d > -0.035 else 0)
        c = over(base, (1, 1, 1, 0.55 * ring))
        if inside(d) and glyph(u - 0.5, 0.5 - v):
            c = over(c, (*WHITE, 1))
        return c
    return px


def retry_glyph(x, y):
    r = math.hypot(x, y)
    ang = math.atan2(y, x)
    ring = 0.17 < r < 0.26 and not (-0.2 < ang < 0.9)
    # arrow head at the gap's upper end
    hx, hy = x - 0.2, y - 0.19
    head = hy < 0.02 and hy > -0.14 and abs(hx) < (hy + 0.14) * 0.9 and hx > -0.14
    return ring or head


def next_glyph(x, y):
    return -0.14 < x < 0.2 and abs(y) < (0.2 - x) * 0.62


def menu_glyph(x, y):
    return abs(x) < 0.2 and any(abs(y - c) < 0.035 for c in (-0.12, 0.0, 0.12))


def bag_glyph(x, y):
    body = abs(x) < 0.18 and -0.2 < y < 0.08
    r = math.hypot(x, y - 0.08)
    handle = 0.07 < r < 0.12 and y > 0.08
    return body or handle


def clock(u, v):
    x, y = u - 0.5, 0.5 - v
    r = math.hypot(x, y)
    c = (0, 0, 0, 0)
    if r < 0.46:
        c = (0.95, 0.96, 1.0, 1.0)
    if 0.38 < r < 0.46:
        c = (0.3, 0.75, 1.0, 1.0)
    hand_m = abs(x) < 0.035 and 0 < y < 0.3
    hand_h = abs(y) < 0.035 and 0 < x < 0.22
    if r < 0.38 and (hand_m or hand_h or r < 0.05):
        c = (0.1, 0.12, 0.2, 1.0)
    return c


def trophy(u, v):
    x, y = u - 0.5, 0.5 - v
    gold = (1.0, 0.8, 0.2, 1.0)
    cup = y > -0.05 and y < 0.36 and abs(x) < 0.28 - (0.36 - y) * 0.25
    cup = cup and not (y > 0.3 and abs(x) < 0.2 and False)
    handles = 0.05 < y < 0.3 and 0.06 < math.hypot(abs(x) - 0.27, y - 0.17) < 0.11 and abs(x) > 0.27
    stem = abs(x) < 0.05 and -0.25 < y <= -0.05
    base = abs(x) < 0.22 and -0.38 < y <= -0.25
    if cup or handles or stem or base:
        shade = 0.85 + 0.15 * (x + 0.3)
        return (gold[0] * shade, gold[1] * shade, gold[2] * shade, 1.0)
    return (0, 0, 0, 0)


def backdrop(u, v):
    return (0.02 + 0.03 * (1 - v), 0.03 + 0.04 * (1 - v), 0.07 + 0.08 * (1 - v), 1.0)


def write_chime(path):
    rate = 44100
    n = int(rate * 0.55)
    frames = bytearray()
    for i in range(n):
        t = i / rate
        s = 0.0
        for start, freq in ((0.0, 1318.5), (0.09, 1975.5)):
            if t >= start:
                k = t - start
                s += math.sin(2 * math.pi * freq * k) * math.exp(-k * 7) * 0.35
                s += math.sin(4 * math.pi * freq * k) * math.exp(-k * 12) * 0.08
        s *= min(1.0, t * 400)
        frames += struct.pack("<h", int(max(-1, min(1, s)) * 32000))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def in_star(x, y, outer, inner):
    # a five-pointed star pointing up, centred at 0, 0: ray casting over its ten corners
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((r * math.cos(a), r * math.sin(a)))
    hit = False
    for i in range(10):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % 10]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def star(u, v):
    # gold with a dark rim over a soft glow, so it reads on the dark panel and on a bright sky
    x, y = u - 0.5, 0.5 - v
    r = math.hypot(x, y)
    c = (1.0, 0.9, 0.45, 0.5 * max(0.0, 1 - r / 0.5) ** 2)
    if in_star(x, y, 0.47, 0.2):
        c = (0.45, 0.25, 0.02, 1.0)
    if in_star(x, y, 0.4, 0.17):
        shade = 0.85 + 0.3 * y
        c = (1.0 * shade, 0.8 * shade, 0.2 * shade, 1.0)
    return c


# The images, chime and mesh live beside the templates that name them.
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                                    "templates", "finish", "assets"))

if __name__ == "__main__":
    os.chdir(OUT)
    write_png("panel.png", 16, 64, panel)
    write_png("strip.png", 128, 32, strip)
    write_png("label_box.png", 96, 32, label_box)
    write_png("clock.png", 64, 64, clock)
    write_png("trophy.png", 64, 64, trophy)
    write_png("retry.png", 96, 96, button((0.2, 0.6, 0.95), retry_glyph))
    write_png("next.png", 96, 96, button((0.25, 0.75, 0.35), next_glyph))
    write_png("quit.png", 96, 96, button((0.85, 0.3, 0.3), menu_glyph))
    write_png("shop.png", 96, 96, button((0.95, 0.65, 0.15), bag_glyph))
    write_png("backdrop.png", 4, 64, backdrop)
    write_chime("chime.wav")
    write_png("star.png", 96, 96, star)
