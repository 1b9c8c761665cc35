#!/usr/bin/env python3
"""Draws every bitmap and icon of Ombrelis and writes them to resources/images.

Standard library only, so it runs on a fresh machine.  The output is committed,
so the build never runs this script; run it again after changing a picture:

    python3 resources/generator/make_images.py [output-folder]

After writing, every file is read back and its headers and dimensions checked;
a failed check ends the script with a non-zero status.
"""

import math
import os
import struct
import sys

MAGENTA = (255, 0, 255)  # transparent colour of the 16 x 16 pictures

# ---------------------------------------------------------------------------
# Canvas and colour helpers


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def get(self, x, y):
        return self.px[y][x]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def blend(self, x, y, c, a):
        if 0 <= x < self.w and 0 <= y < self.h and a > 0:
            self.px[y][x] = mix(self.px[y][x], c, a)

    def copy(self):
        out = Canvas(self.w, self.h)
        out.px = [row[:] for row in self.px]
        return out


# ---------------------------------------------------------------------------
# Signed distance shapes (negative inside), in the caller's coordinates


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_box(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def f(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        out = math.hypot(max(dx, 0), max(dy, 0))
        return out + min(max(dx, dy), 0) - r
    return f


def sd_segment(ax, ay, bx, by, r):
    def f(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return f


def sd_polyline(points, r):
    segs = [sd_segment(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return lambda x, y: min(s(x, y) for s in segs)


def sd_union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def sd_inter(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def sd_sub(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def sd_grow(f, d):
    return lambda x, y: f(x, y) - d


def solid(c):
    return lambda x, y: c


def vgrad(c0, c1, y0, y1):
    return lambda x, y: mix(c0, c1, (y - y0) / (y1 - y0))


def radial(c0, c1, cx, cy, r):
    return lambda x, y: mix(c0, c1, math.hypot(x - cx, y - cy) / r)


def outlined(shape, fill, edge, width):
    """Two layers: the shape in the edge colour, the shape shrunk by width in fill."""
    as_fn = lambda c: c if callable(c) else solid(c)
    return [(shape, as_fn(edge)), (sd_grow(shape, -width), as_fn(fill))]


def render(layers, size, scale, ss=4):
    """Samples layers (shape, colour) drawn in order, ss x ss samples per pixel.

    Coordinates of the shapes are in units where the picture is `scale` units
    wide.  Gives per pixel (colour averaged over covered samples, coverage)."""
    out = []
    k = scale / size
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0]
            n = 0
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) * k
                    y = (py + (sy + 0.5) / ss) * k
                    col = None
                    for shape, colour in layers:
                        if shape(x, y) < 0:
                            col = colour(x, y)
                    if col is not None:
                        acc[0] += col[0]
                        acc[1] += col[1]
                        acc[2] += col[2]
                        n += 1
            if n:
                row.append((tuple(int(round(a / n)) for a in acc), n / (ss * ss)))
            else:
                row.append(((0, 0, 0), 0.0))
        out.append(row)
    return out


def keyed_glyph(layers, size=16, scale=16.0):
    """A picture on the transparent magenta: pixels under half covered stay magenta."""
    cv = Canvas(size, size, MAGENTA)
    for y, row in enumerate(render(layers, size, scale)):
        for x, (col, cov) in enumerate(row):
            if cov >= 0.5:
                if col == MAGENTA:
                    col = (254, 0, 254)
                cv.put(x, y, col)
    return cv


# ---------------------------------------------------------------------------
# 5 x 7 pixel font

FONT = {
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'G': ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'I': ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    'J': ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    'K': ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'Q': ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    'U': ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    'V': ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    'W': ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    'X': ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    'Y': ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    'Z': ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    '.': ["0", "0", "0", "0", "0", "0", "1"],
    '-': ["000", "000", "000", "111", "000", "000", "000"],
    '/': ["00001", "00001", "00010", "00100", "01000", "10000", "10000"],
    ' ': ["000", "000", "000", "000", "000", "000", "000"],
}


def text_width(text, scale=1):
    return sum((len(FONT[ch][0]) + 1) * scale for ch in text) - scale


def draw_text(cv, x, y, text, colour, scale=1, alpha=1.0):
    """colour is an RGB or a function (row within the glyph, 0..7*scale) -> RGB."""
    for ch in text:
        rows = FONT[ch]
        for gy, bits in enumerate(rows):
            for gx, bit in enumerate(bits):
                if bit == '1':
                    for dy in range(scale):
                        for dx in range(scale):
                            yy = gy * scale + dy
                            c = colour(yy) if callable(colour) else colour
                            cv.blend(x + gx * scale + dx, y + yy, c, alpha)
        x += (len(rows[0]) + 1) * scale
    return x


# ---------------------------------------------------------------------------
# File writers


def bmp24(cv):
    stride = (cv.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(cv.h - 1, -1, -1):  # bottom-up rows
        row = bytearray()
        for x in range(cv.w):
            r, g, b = cv.get(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        data += row
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return head + info + bytes(data)


def and_mask(w, h, opaque):
    """1 bit per pixel, bottom-up, rows padded to 4 bytes; a set bit is transparent."""
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if not opaque(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def ico_image_32(rgba, size):
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            (r, g, b), a = rgba[y][x]
            xor += bytes((b, g, r, a))
    mask = and_mask(size, size, lambda x, y: rgba[y][x][1] > 0)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + mask


def ico_image_8(pixels, size):
    """pixels[y][x] is an RGB or None (transparent); at most 255 distinct colours."""
    colours = sorted({c for row in pixels for c in row if c is not None})
    if len(colours) > 255:
        raise ValueError('too many colours for a 256-colour icon: %d' % len(colours))
    palette = [(0, 0, 0)] + colours  # index 0 is black under the transparent parts
    index = {c: i for i, c in enumerate(palette)}
    pal = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    pal += bytes(4 * (256 - len(palette)))
    stride = (size + 3) & ~3
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(index[c] if c is not None else 0 for c in pixels[y])
        xor += row + bytes(stride - size)
    mask = and_mask(size, size, lambda x, y: pixels[y][x] is not None)
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    return info + pal + bytes(xor) + mask


def ico_file(images):
    """images: list of (size, bits per pixel, image bytes)."""
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b'', b''
    for size, bpp, blob in images:
        dim = size if size < 256 else 0
        entries += struct.pack('<BBBBHHII', dim, dim, 0, 0, 1, bpp, len(blob), offset)
        offset += len(blob)
        blobs += blob
    return head + entries + blobs


# ---------------------------------------------------------------------------
# Palette of the program

NAVY_TOP = (74, 112, 168)
NAVY_BOTTOM = (22, 46, 92)
BANNER_EDGE = (12, 26, 56)
STEEL_LIGHT = (214, 222, 234)
STEEL_DARK = (118, 134, 160)
OUTLINE = (40, 52, 74)
BLUE = (56, 112, 196)
BLUE_DARK = (24, 60, 128)

BAR_TOP = (255, 196, 120)
BAR_BOTTOM = (226, 104, 14)
BAR_EDGE = (160, 66, 0)
CREAM = (255, 240, 204)

# ---------------------------------------------------------------------------
# Banner

BANNER_H = 55
BANNER_LEFT_TOP = -4  # the left piece sits four pixels above the banner's top


def banner_colour(y):
    """Colour of banner row y (window rows 0..54); every piece uses it so they meet seamlessly."""
    y = max(0, min(BANNER_H - 1, y))
    if y >= BANNER_H - 2:
        return BANNER_EDGE
    t = y / (BANNER_H - 3)
    return mix(NAVY_TOP, NAVY_BOTTOM, t * t * 0.6 + t * 0.4)


def banner_background(w, top):
    cv = Canvas(w, BANNER_H)
    for y in range(BANNER_H):
        c = banner_colour(y + top)
        for x in range(w):
            cv.put(x, y, c)
    return cv


def umbrella_layers(s, x0=0.0, y0=0.0, edge=OUTLINE):
    """An umbrella over a disk platter, in a box s units wide, offset by (x0, y0)."""
    u = s / 16.0

    def P(x, y):
        return x0 + x * u, y0 + y * u
    cx, cy = P(8, 9.5)
    canopy = sd_inter(sd_circle(cx, cy, 7.2 * u), sd_box(x0, y0, x0 + s, cy, 0))
    scallops = sd_union(*[sd_circle(*P(x, 9.5), 1.85 * u) for x in (2.6, 6.2, 9.8, 13.4)])
    canopy = sd_sub(canopy, scallops)
    shaft = sd_segment(*P(8, 3), *P(8, 13.2), 0.55 * u)
    hook = sd_inter(sd_sub(sd_circle(*P(9.6, 13.2), 2.1 * u), sd_circle(*P(9.6, 13.2), 1.0 * u)),
                    sd_box(x0, y0 + 13.2 * u, x0 + s, y0 + s, 0))
    tip = sd_circle(*P(8, 2.3), 0.8 * u)
    handle = sd_union(shaft, hook, tip)
    return (outlined(handle, solid((220, 226, 236)), edge, 0.55 * u) +
            outlined(canopy, radial((120, 176, 240), BLUE_DARK, *P(6, 4), 9 * u), edge, 0.7 * u))


def paste(cv, layers, x0, y0, size, scale, ss=4):
    for y, row in enumerate(render(layers, size, scale, ss)):
        for x, (col, cov) in enumerate(row):
            cv.blend(x0 + x, y0 + y, col, cov)


def make_banner():
    fill = banner_background(5, 0)

    left = banner_background(395, BANNER_LEFT_TOP)
    # soft glow behind the emblem and the name
    for y in range(BANNER_H):
        for x in range(300):
            d = math.hypot((x - 60) / 150.0, (y - 30) / 40.0)
            left.blend(x, y, (120, 160, 220), max(0.0, 0.22 * (1 - d)))
    paste(left, umbrella_layers(44.0, edge=(222, 232, 248)), 12, 8, 44, 44.0)
    name = 'OMBRELIS'
    shade = lambda yy: mix((255, 255, 255), (176, 204, 240), yy / 27.0)
    draw_text(left, 68 + 2, 12 + 2, name, (8, 20, 46), scale=4, alpha=0.55)
    draw_text(left, 68, 12, name, shade, scale=4)
    draw_text(left, 70, 44, 'HARD DISK HEALTH AND TEMPERATURE MONITOR', (170, 194, 228))

    right = banner_background(306, 0)
    # concentric platter tracks rising out of the right edge, fading to the left
    cx, cy = 330.0, 27.0
    for y in range(BANNER_H - 2):
        for x in range(306):
            d = math.hypot(x - cx, (y - cy) * 1.05)
            ring = abs((d % 22.0) - 11.0)
            a = max(0.0, 1.0 - ring / 1.2) * 0.35
            a *= max(0.0, min(1.0, (x - 60) / 180.0))
            a = max(a, 0.22 * max(0.0, min(1.0, (40 - d) / 8.0)))  # the hub, soft-edged
            right.blend(x, y, (150, 190, 240), a)
    # a faint temperature trace across the tracks
    pts = [(90 + i * 12, 34 - 8 * math.sin(i * 0.7) - 3 * math.sin(i * 1.9)) for i in range(18)]
    trace = sd_polyline(pts, 0.8)
    for y in range(BANNER_H - 2):
        for x in range(306):
            d = trace(x + 0.5, y + 0.5)
            if d < 0.8:
                fade = max(0.0, min(1.0, (x - 90) / 60.0))
                right.blend(x, y, (255, 190, 110), (0.8 - max(d, -0.2)) * 0.55 * fade)
    return {'banner_fill.bmp': fill, 'banner_left.bmp': left, 'banner_right.bmp': right}


# ---------------------------------------------------------------------------
# 16 x 16 pictures (magenta is transparent)


def drive_layers(s=16.0):
    u = s / 16.0
    body = sd_box(1.0 * u, 3.0 * u, 15.0 * u, 13.0 * u, 1.6 * u)
    platter = sd_circle(7.0 * u, 8.0 * u, 3.6 * u)
    hub = sd_circle(7.0 * u, 8.0 * u, 0.9 * u)
    arm = sd_segment(12.6 * u, 5.0 * u, 8.4 * u, 8.9 * u, 0.55 * u)
    led = sd_circle(12.8 * u, 11.0 * u, 0.85 * u)
    return (outlined(body, vgrad(STEEL_LIGHT, STEEL_DARK, 3 * u, 13 * u), OUTLINE, 0.9 * u) +
            outlined(platter, radial((150, 196, 250), BLUE_DARK, 6 * u, 6.5 * u, 5 * u), BLUE_DARK, 0.5 * u) +
            [(hub, solid((235, 240, 248))), (arm, solid((70, 80, 98))),
             (led, solid((70, 210, 90)))])


def info_layers():
    disk = sd_circle(8, 8, 7.2)
    dot = sd_circle(8, 4.6, 1.3)
    stem = sd_box(6.9, 6.7, 9.1, 12.4, 0.4)
    return (outlined(disk, radial((130, 180, 245), BLUE_DARK, 6, 5, 9), OUTLINE, 0.9) +
            [(dot, solid((255, 255, 255))), (stem, solid((255, 255, 255)))])


def smart_layers():
    frame = sd_box(0.8, 1.5, 15.2, 14.8, 1.2)
    bars = [(3.0, 9.0, (80, 190, 90)), (6.6, 5.5, (240, 190, 40)), (10.2, 3.0, (70, 130, 220))]
    layers = outlined(frame, vgrad((250, 252, 255), (214, 222, 234), 1.5, 14.8), OUTLINE, 0.8)
    for x, top, c in bars:
        layers += outlined(sd_box(x, top, x + 3.0, 13.4, 0.3), solid(c), darken(c, 0.45), 0.6)
    return layers


def gear_layers():
    def gear(x, y):
        dx, dy = x - 8, y - 8
        r = math.hypot(dx, dy)
        ang = math.atan2(dy, dx)
        tooth = 0.5 + 0.5 * math.cos(ang * 8)
        radius = 5.4 + 1.6 * max(0.0, min(1.0, (tooth - 0.35) * 3))
        return r - radius
    hole = sd_circle(8, 8, 2.2)
    return (outlined(sd_sub(gear, hole), radial((236, 240, 246), (110, 124, 148), 6, 6, 8), OUTLINE, 0.9))


def page_layers():
    page = sd_inter(sd_box(2.5, 0.8, 13.5, 15.2, 0.5), lambda x, y: ((x - 10.2) - (y - 0.8)) / 1.414)
    corner = sd_inter(sd_box(10.2, 0.8, 13.5, 4.1, 0), lambda x, y: ((y - 0.8) - (x - 10.2)) / 1.414 + 0.2)
    layers = outlined(page, solid((252, 252, 250)), OUTLINE, 0.8)
    layers.append((corner, solid((190, 200, 214))))
    for i, y in enumerate((5.2, 7.6, 10.0, 12.4)):
        end = 11.6 if i % 2 == 0 else 9.6
        layers.append((sd_box(4.4, y - 0.5, end, y + 0.5, 0), solid((90, 120, 170))))
    return layers


def tick_layers():
    mark = sd_polyline([(2.6, 8.6), (6.2, 12.4), (13.6, 3.4)], 1.9)
    return outlined(mark, vgrad((110, 230, 110), (0, 128, 0), 3, 14), (0, 80, 0), 0.9)


def cross_layers():
    mark = sd_union(sd_segment(3.4, 3.4, 12.6, 12.6, 1.9), sd_segment(12.6, 3.4, 3.4, 12.6, 1.9))
    return outlined(mark, vgrad((255, 120, 110), (214, 0, 0), 3, 14), (120, 0, 0), 0.9)


def envelope_layers():
    body = sd_box(0.8, 3.2, 15.2, 13.0, 0.8)
    flap = sd_polyline([(1.6, 4.0), (8.0, 9.0), (14.4, 4.0)], 0.55)
    layers = outlined(body, vgrad((255, 255, 252), (222, 226, 234), 3, 13), OUTLINE, 0.8)
    layers.append((flap, solid((110, 124, 148))))
    layers += outlined(sd_circle(12.4, 11.6, 3.0), solid((240, 190, 40)), (150, 100, 0), 0.7)
    return layers


def folder_layers():
    back = sd_union(sd_box(0.8, 3.0, 7.0, 6.0, 0.8), sd_box(0.8, 4.4, 15.2, 13.6, 0.8))
    front = sd_box(1.8, 6.8, 15.2, 13.6, 0.6)
    return (outlined(back, solid((214, 160, 40)), (120, 82, 0), 0.8) +
            outlined(front, vgrad((255, 224, 120), (236, 178, 48), 6.8, 13.6), (120, 82, 0), 0.8))


def floppy_layers():
    body = sd_inter(sd_box(1.0, 1.0, 15.0, 15.0, 1.0), lambda x, y: ((x - 12.5) - (y - 1.0)) / 1.414)
    shutter = sd_box(4.2, 1.0, 11.4, 6.0, 0.3)
    slot = sd_box(8.6, 1.9, 10.2, 5.1, 0)
    label = sd_box(3.4, 8.4, 12.6, 15.0, 0.4)
    layers = outlined(body, vgrad((90, 140, 220), BLUE_DARK, 1, 15), OUTLINE, 0.8)
    layers += outlined(shutter, solid((208, 214, 224)), (90, 100, 118), 0.6)
    layers.append((slot, solid((60, 72, 92))))
    layers += outlined(label, solid((252, 252, 250)), (150, 160, 176), 0.5)
    for y in (10.4, 12.4):
        layers.append((sd_box(4.8, y - 0.4, 11.2, y + 0.4, 0), solid((150, 170, 200))))
    return layers


def eraser_layers():
    def rot(f):
        c, s = math.cos(math.radians(-40)), math.sin(math.radians(-40))
        return lambda x, y: f(8 + (x - 8) * c - (y - 8) * s, 8 + (x - 8) * s + (y - 8) * c)
    whole = rot(sd_box(0.8, 4.8, 15.2, 11.2, 1.0))
    tip = rot(sd_box(0.8, 4.8, 6.4, 11.2, 1.0))
    layers = outlined(whole, vgrad((140, 180, 240), (50, 96, 180), 3, 13), OUTLINE, 0.8)
    layers += outlined(tip, solid((255, 176, 176)), OUTLINE, 0.8)
    return layers


def make_small():
    out = {
        'status_ok.bmp': keyed_glyph(tick_layers()),
        'status_bad.bmp': keyed_glyph(cross_layers()),
        'btn_test.bmp': keyed_glyph(envelope_layers()),
        'btn_choose.bmp': keyed_glyph(folder_layers()),
        'btn_save.bmp': keyed_glyph(floppy_layers()),
        'btn_clear.bmp': keyed_glyph(eraser_layers()),
    }
    # image 1 is never shown: a greyed drive keeps the strip complete
    grey = [(shape, (lambda f: lambda x, y: mix(f(x, y), (150, 150, 150), 0.7))(col))
            for shape, col in drive_layers()]
    strip = [keyed_glyph(drive_layers()), keyed_glyph(grey), keyed_glyph(info_layers()),
             keyed_glyph(smart_layers()), keyed_glyph(umbrella_layers(16.0)),
             keyed_glyph(gear_layers()), keyed_glyph(page_layers())]
    cv = Canvas(16 * len(strip), 16, MAGENTA)
    for i, g in enumerate(strip):
        for y in range(16):
            for x in range(16):
                cv.put(i * 16 + x, y, g.get(x, y))
    out['imagelist.bmp'] = cv
    return out


# ---------------------------------------------------------------------------
# Icons


def placed(layers, k, ox, oy):
    """The layers scaled by k and moved by (ox, oy)."""
    tr = lambda x, y: ((x - ox) / k, (y - oy) / k)
    return [((lambda f: lambda x, y: f(*tr(x, y)))(shape), (lambda c: lambda x, y: c(*tr(x, y)))(col))
            for shape, col in layers]


def app_icon_layers(s):
    """The program's icon: the umbrella held over a drive."""
    u = s / 16.0
    return placed(umbrella_layers(s), 1.0, 0, -1.6 * u) + placed(drive_layers(s), 0.8, 1.6 * u, 5.4 * u)


def make_icons():
    files = {}
    # window icon: 32 x 32, 256 colours, hard edges so the palette stays small
    px = []
    for row in render(app_icon_layers(32.0), 32, 32.0, ss=1):
        px.append([col if cov >= 0.5 else None for col, cov in row])
    # keep under 256 colours by rounding to 4 levels per step of 8
    px = [[None if c is None else tuple(min(255, (v // 8) * 8 + 4) for v in c) for c in row]
          for row in px]
    files['Ombrelis.ico'] = ico_file([(32, 8, ico_image_8(px, 32))])

    sizes = [16, 20, 22, 24, 26, 28, 32, 36, 40, 44, 48, 56, 64, 72]
    images = []
    for size in sizes:
        rgba = [[(col, int(round(cov * 255))) for col, cov in row]
                for row in render(app_icon_layers(float(size)), size, float(size))]
        images.append((size, 32, ico_image_32(rgba, size)))
    files['tray.ico'] = ico_file(images)
    return files


# ---------------------------------------------------------------------------
# Bottom bar

BAR_H = 27


def bar_colour(y, lit=False):
    if y == 0:
        c = (255, 226, 178)
    elif y == BAR_H - 1:
        c = BAR_EDGE
    else:
        t = (y - 1) / (BAR_H - 3)
        c = mix(BAR_TOP, BAR_BOTTOM, t ** 0.8)
    return lighten(c, 0.35) if lit else c


def bar_background(w, lit=False):
    cv = Canvas(w, BAR_H)
    for y in range(BAR_H):
        for x in range(w):
            cv.put(x, y, bar_colour(y, lit))
    return cv


def draw_arrow(cv, x, y, colour):
    """A small right-pointing triangle, 4 wide and 7 high, top-left at (x, y)."""
    for i in range(4):
        for j in range(i, 7 - i):
            cv.put(x + i, y + j, colour)


def bar_button(width, word, arrow, lit):
    cv = bar_background(width, lit)
    letters = (255, 255, 255) if lit else CREAM
    shadow = darken(bar_colour(20, lit), 0.35)
    total = text_width(word) + (6 if arrow else 0)
    x = (width - total) // 2
    y = (BAR_H - 7) // 2
    if arrow:
        draw_arrow(cv, x + 1, y + 1, shadow)
        draw_arrow(cv, x, y, letters)
        x += 6
    draw_text(cv, x + 1, y + 1, word, shadow, alpha=0.6)
    draw_text(cv, x, y, word, letters)
    return cv


WEBSITE_TEXT = 'WWW.OMBRELIS.COM'

BAR_BUTTONS = [  # name, width, word, arrow
    ('helpRollover', 32, 'HELP', True),
    ('SupportRollover', 54, 'SUPPORT', True),
    ('UpdateRollover', 49, 'UPDATE', True),
    ('aboutRollover', 42, 'ABOUT', True),
    ('websiteRollover', 165, WEBSITE_TEXT, False),
]


def make_bar():
    out = {'bar_Image10.bmp': bar_background(5)}
    for name, width, word, arrow in BAR_BUTTONS:
        out['bar_%s.bmp' % name] = bar_button(width, word, arrow, False)
        out['bar_%s_over.bmp' % name] = bar_button(width, word, arrow, True)
    end = bar_background(18)
    for row in range(3):
        for col in range(3):
            x0, y0 = 4 + col * 4, 8 + row * 4
            c = CREAM if (row + col) % 2 == 0 else darken(bar_colour(y0), 0.25)
            for dy in range(3):
                for dx in range(3):
                    end.put(x0 + dx, y0 + dy, c)
    out['bar_Image9.bmp'] = end
    return out


# ---------------------------------------------------------------------------
# README and the check

DESCRIPTIONS = {
    'banner_fill.bmp': 'banner background strip, navy gradient, stretched over the window width',
    'banner_left.bmp': 'banner left piece: umbrella emblem and the name "OMBRELIS"; drawn 4 pixels above the banner top',
    'banner_right.bmp': 'banner right piece: platter tracks and a temperature trace',
    'status_ok.bmp': 'status "OK": green tick',
    'status_bad.bmp': 'status "BAD": red cross',
    'imagelist.bmp': 'image list, 7 images of 16x16: 0 drive, 1 greyed drive (unused), 2 Disk Info, 3 SMART Info, 4 About, 5 Preferences, 6 Log',
    'btn_test.bmp': 'mail test button: envelope',
    'btn_choose.bmp': 'choose file button: folder',
    'btn_save.bmp': 'save log button: floppy disk',
    'btn_clear.bmp': 'clear log button: eraser',
    'bar_Image10.bmp': 'bottom bar background, orange gradient, stretched over the bar',
    'bar_Image9.bmp': 'bottom bar right end piece with a pattern of squares',
}
for _name, _w, _word, _arrow in BAR_BUTTONS:
    DESCRIPTIONS['bar_%s.bmp' % _name] = 'bottom bar button "%s"%s, cream letters' % (_word, ', arrow' if _arrow else '')
    DESCRIPTIONS['bar_%s_over.bmp' % _name] = 'the same, lit: lighter bar, white letters'

TRANSPARENT = {'status_ok.bmp', 'status_bad.bmp', 'imagelist.bmp', 'btn_test.bmp',
               'btn_choose.bmp', 'btn_save.bmp', 'btn_clear.bmp'}

EXPECTED_BMP = {
    'banner_fill.bmp': (5, 55), 'banner_left.bmp': (395, 55), 'banner_right.bmp': (306, 55),
    'status_ok.bmp': (16, 16), 'status_bad.bmp': (16, 16), 'imagelist.bmp': (112, 16),
    'btn_test.bmp': (16, 16), 'btn_choose.bmp': (16, 16), 'btn_save.bmp': (16, 16),
    'btn_clear.bmp': (16, 16), 'bar_Image10.bmp': (5, 27), 'bar_Image9.bmp': (18, 27),
}
for _name, _w, _word, _arrow in BAR_BUTTONS:
    EXPECTED_BMP['bar_%s.bmp' % _name] = (_w, 27)
    EXPECTED_BMP['bar_%s_over.bmp' % _name] = (_w, 27)

EXPECTED_ICO = {
    'Ombrelis.ico': [(32, 8)],
    'tray.ico': [(s, 32) for s in (16, 20, 22, 24, 26, 28, 32, 36, 40, 44, 48, 56, 64, 72)],
}


def write_readme(folder):
    lines = ['# Pictures of Ombrelis', '',
             'Made by `resources/generator/make_images.py` (run `python3 resources/generator/make_images.py`);',
             'do not edit by hand. BMP files are uncompressed 24-bit, bottom-up.', '']
    for name in sorted(EXPECTED_BMP):
        w, h = EXPECTED_BMP[name]
        tr = 'transparent colour magenta RGB(255,0,255)' if name in TRANSPARENT else 'no transparent colour'
        lines.append('- `%s`: %dx%d, 24-bit, %s; %s' % (name, w, h, DESCRIPTIONS[name], tr))
    lines.append('- `Ombrelis.ico`: 32x32, 8-bit 256-colour palette with AND mask, window icon: drive with umbrella; transparent through the mask')
    lines.append('- `tray.ico`: 14 images 16x16 to 72x72 (16, 20, 22, 24, 26, 28, 32, 36, 40, 44, 48, 56, 64, 72), 32-bit BGRA with AND masks, tray icon: drive with umbrella; transparent through alpha and mask')
    with open(os.path.join(folder, 'README.md'), 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


def check_bmp(path, w, h, keyed):
    data = open(path, 'rb').read()
    magic, size, _, _, off = struct.unpack_from('<2sIHHI', data, 0)
    hs, bw, bh, planes, bpp, comp, img = struct.unpack_from('<IiiHHII', data, 14)
    stride = (bw * 3 + 3) & ~3
    problems = []
    if magic != b'BM' or size != len(data) or off != 54 or hs != 40:
        problems.append('bad file header')
    if (bw, bh) != (w, h):
        problems.append('is %dx%d, expected %dx%d' % (bw, bh, w, h))
    if planes != 1 or bpp != 24 or comp != 0:
        problems.append('not uncompressed 24-bit')
    if img != stride * bh or len(data) != off + img:
        problems.append('pixel data size wrong')
    if keyed and not problems:
        top = off + (bh - 1) * stride  # the top row comes last
        for cell in range(0, bw, 16):  # every 16 x 16 image starts on the transparent colour
            if data[top + cell * 3: top + cell * 3 + 3] != bytes((255, 0, 255)):
                problems.append('image at x=%d: top-left pixel is not the transparent magenta' % cell)
    return problems


def check_ico(path, expected):
    data = open(path, 'rb').read()
    res, typ, count = struct.unpack_from('<HHH', data, 0)
    if res != 0 or typ != 1 or count != len(expected):
        return ['bad icon header or %d images, expected %d' % (count, len(expected))]
    problems = []
    for i, (size, bpp) in enumerate(expected):
        w, h, _, _, planes, ebpp, nbytes, off = struct.unpack_from('<BBBBHHII', data, 6 + 16 * i)
        if (w, h, ebpp, planes) != (size, size, bpp, 1) or off + nbytes > len(data):
            problems.append('entry %d wrong' % i)
            continue
        hs, bw, bh, _, ibpp, comp = struct.unpack_from('<IiiHHI', data, off)
        colours = 256 if ibpp == 8 else 0
        xor = ((size * ibpp + 31) // 32) * 4 * size
        mask = ((size + 31) // 32) * 4 * size
        if (hs, bw, bh, ibpp, comp) != (40, size, 2 * size, bpp, 0):
            problems.append('image %d header wrong' % i)
        if nbytes != 40 + 4 * colours + xor + mask:
            problems.append('image %d is %d bytes, expected %d' % (i, nbytes, 40 + 4 * colours + xor + mask))
    return problems


def check(folder):
    failures = []
    for name, (w, h) in sorted(EXPECTED_BMP.items()):
        failures += ['%s: %s' % (name, p) for p in check_bmp(os.path.join(folder, name), w, h, name in TRANSPARENT)]
    for name, expected in sorted(EXPECTED_ICO.items()):
        failures += ['%s: %s' % (name, p) for p in check_ico(os.path.join(folder, name), expected)]
    return failures


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'images')
    os.makedirs(folder, exist_ok=True)
    pictures = {}
    pictures.update(make_banner())
    pictures.update(make_small())
    pictures.update(make_bar())
    for name, cv in pictures.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(bmp24(cv))
    for name, blob in make_icons().items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(blob)
    write_readme(folder)
    unknown = set(pictures) - set(EXPECTED_BMP)
    failures = check(folder) + ['%s: written but not checked' % n for n in sorted(unknown)]
    for f in failures:
        print('FAILED ' + f, file=sys.stderr)
    if failures:
        return 1
    print('%d pictures written to %s and checked' % (len(pictures) + len(EXPECTED_ICO), os.path.normpath(folder)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
