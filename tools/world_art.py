#!/usr/bin/env python3
"""Writes assets/sprites/worlds.sprites: each world's ground, top and hard
tiles and its backdrop strips, drawn from the shared palette. Run it from the
repository root after changing the art below; the output is committed like
any sprite. Strips repeat sideways, so each is drawn to wrap at its width."""
import math
import random

OUT = "assets/sprites/worlds.sprites"


class Canvas:
    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= y < self.h:
            self.px[y][x % self.w] = c

    def get(self, x, y):
        if 0 <= y < self.h:
            return self.px[y][x % self.w]
        return "."

    def column(self, x, top, c, bottom=None):
        for y in range(max(0, top), self.h if bottom is None else min(self.h, bottom)):
            self.set(x, y, c)

    def rows(self):
        return ["".join(r) for r in self.px]


def wave(x, width, parts):
    """A height that wraps at `width`: a sum of (amplitude, periods, phase)."""
    return sum(a * math.sin(2 * math.pi * (n * x / width) + p) for a, n, p in parts)


# ---- tiles ----------------------------------------------------------------

def speckled(base, specks, seed, count=10):
    rnd = random.Random(seed)
    c = Canvas(16, 16, base)
    for _ in range(count):
        x, y = rnd.randrange(16), rnd.randrange(16)
        c.set(x, y, rnd.choice(specks))
    return c


def bevel(face, light, shadow, dark, seed, specks=""):
    c = Canvas(16, 16, face)
    for i in range(16):
        c.set(i, 0, light)
        c.set(0, i, light)
        c.set(i, 15, dark)
        c.set(15, i, dark)
        if 0 < i < 15:
            c.set(i, 14, shadow)
            c.set(14, i, shadow)
    c.set(1, 1, light)
    rnd = random.Random(seed)
    for _ in range(6 if specks else 0):
        c.set(rnd.randrange(3, 12), rnd.randrange(3, 12), rnd.choice(specks))
    return c


def with_top(fill, rows):
    """A fill tile with its top rows replaced by `rows` ('.' keeps the fill)."""
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            ch = rows[y][x] if y < len(rows) else "."
            c.set(x, y, fill.get(x, y) if ch == "." else ch)
    return c


def cavern_tiles():
    fill = speckled("2", "1113", 11, 14)
    for x, y in ((3, 4), (4, 5), (5, 5), (11, 10), (12, 11), (8, 13)):
        fill.set(x, y, "1")
    top = with_top(fill, [
        "3443334433443343",
        "3333333333333333",
        "2332332^33233233",
        "2^22222^22222^22",
        "..^....^.....^..",
        ".......^........",
    ])
    hard = bevel("3", "4", "2", "1", 12, "22")
    return {"cavern_fill": fill, "cavern_top": top, "cavern_hard": hard}


def gorge_tiles():
    fill = Canvas(16, 16)
    bands = "5555667555557665"
    for y in range(16):
        for x in range(16):
            fill.set(x, y, bands[(y + (1 if 5 <= x < 11 else 0)) % 16])
    for x, y in ((2, 2), (9, 6), (13, 12), (6, 14)):
        fill.set(x, y, "N")
    top = with_top(fill, [
        "7y77y777y77y7y77",
        "y7yy7y7yy7yy7yy7",
        "y6yy6yy6yy66yy6y",
        "6.66.66.66..66.6",
    ])
    hard = bevel("6", "7", "N", "K", 13, "55")
    return {"gorge_fill": fill, "gorge_top": top, "gorge_hard": hard}


def castle_tiles():
    fill = Canvas(16, 16, "g")
    for y in range(16):
        for x in range(16):
            row = y // 4
            offset = 4 if row % 2 else 0
            if y % 4 == 3 or (x + offset) % 8 == 7:
                fill.set(x, y, "G")
            elif y % 4 == 0 and (x + offset) % 8 < 6:
                fill.set(x, y, "w")
    top = with_top(fill, [
        "wwwwwwwwwwwwwwwW",
        "wWwwwwwwwwwwwwwg",
        "GGGGGGGGGGGGGGGG",
    ])
    hard = bevel("g", "w", "G", "K", 14)
    for i in (4, 11):
        hard.set(i, 4, "G")
        hard.set(i, 11, "G")
    return {"castle_fill": fill, "castle_top": top, "castle_hard": hard}


def night_tiles():
    fill = speckled("9", "8880", 17, 12)
    top = with_top(fill, [
        "^e^^e^^^e^^e^^e^",
        "eeeeeeeeeeeeeeee",
        "e0ee0eee0ee0eee0",
        "9e99e99909e999e9",
    ])
    hard = bevel("0", "~", "9", "8", 18, "99")
    return {"night_fill": fill, "night_top": top, "night_hard": hard}


# ---- backdrop strips -------------------------------------------------------

def hills(w, h, colour, edge, parts, base):
    c = Canvas(w, h)
    for x in range(w):
        top = int(base + wave(x, w, parts))
        c.column(x, top, colour)
        c.set(x, top, edge)
    return c


def meadow_strips():
    far = hills(240, 64, "~", "s", [(7, 1, 0.3), (5, 3, 1.1), (2, 5, 2.0)], 30)
    near = Canvas(240, 48)
    rnd = random.Random(21)
    x = 0
    while x < 240:
        r = rnd.randint(7, 12)
        cx, cy = x + r, 48 - 14 - rnd.randint(0, 10)
        for yy in range(cy, 48):
            near.set(cx, yy, "N")
            near.set(cx + 1, yy, "N")
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if dx * dx + dy * dy <= r * r:
                    shade = "L" if dx + dy < -r // 2 else ("E" if dx + dy < r // 2 else "e")
                    near.set(cx + dx, cy + dy, shade)
        x += r + rnd.randint(4, 12)
    for x in range(240):
        near.column(x, 40, "e")
    return {"meadow_far": far, "meadow_near": near}


def cavern_strips():
    # Stalagmites and pillars rising out of the dark at the back.
    far = Canvas(240, 96)
    rnd = random.Random(31)
    for x in range(240):
        far.column(x, 80 + int(wave(x, 240, [(4, 2, 0.5), (2, 7, 1.3)])), "1")
    x = 6
    while x < 240:
        half, top = rnd.randint(4, 9), rnd.randint(10, 60)
        for dx in range(-half, half + 1):
            t = top + int((abs(dx) / (half + 1)) ** 2 * 30)
            far.column(x + dx, t, "1")
            if dx == -half // 2:
                far.column(x + dx, t + 2, "2", t + 12)
        x += half * 2 + rnd.randint(12, 30)
    # Stalactites hanging from the roof in front of them.
    roof = Canvas(240, 40)
    for x in range(240):
        roof.column(x, 0, "1", 6 + int(wave(x, 240, [(2, 3, 0.1), (1, 11, 0.7)])))
    x = 3
    while x < 240:
        half, length = rnd.randint(2, 5), rnd.randint(12, 36)
        for dx in range(-half, half + 1):
            roof.column(x + dx, 0, "1", int(length * (1 - abs(dx) / (half + 1))))
        roof.set(x, int(length * 0.9) - 1, "3")
        x += half * 2 + rnd.randint(5, 20)
    return {"cavern_far": far, "cavern_roof": roof}


def gorge_strips():
    far = Canvas(240, 80)
    rnd = random.Random(41)
    x = 0
    while x < 240:
        width, top = rnd.randint(20, 46), rnd.randint(14, 44)
        for dx in range(width):
            slope = max(0, 3 - dx) + max(0, dx - width + 4)
            far.column(x + dx, top + slope * 4, "6")
            far.set(x + dx, top + slope * 4, "5")
        x += width + rnd.randint(2, 14)
    for x in range(240):
        far.column(x, 66 + int(wave(x, 240, [(3, 2, 0.2)])), "6")
    near = Canvas(240, 64)
    for x in range(240):
        top = 22 + int(wave(x, 240, [(8, 2, 1.0), (4, 5, 0.4), (2, 13, 2.2)]))
        near.column(x, top, "5")
        near.set(x, top, "7")
        for y in range(top + 1, 64):
            if (y + int(wave(x, 240, [(2, 3, 0.7)]))) % 9 in (0, 1):
                near.set(x, y, "6")
    return {"gorge_far": far, "gorge_near": near}


def night_strips():
    far = Canvas(240, 96)
    rnd = random.Random(51)
    for x in range(240):
        far.column(x, 78 + int(wave(x, 240, [(3, 2, 0.9)])), "9")
    x = 2
    while x < 240:
        half, top = rnd.randint(4, 8), rnd.randint(18, 50)
        for y in range(top, 96):
            spread = min(half, (y - top) // 2)
            for dx in range(-spread, spread + 1):
                far.set(x + dx, y, "9")
        x += half + rnd.randint(4, 14)
    near = Canvas(240, 64)
    x = 10
    while x < 240:
        trunk = rnd.randint(3, 5)
        for dx in range(trunk):
            near.column(x + dx, 0, "8")
        near.column(x - 1, 30, "8")
        near.column(x + trunk, 36, "8")
        for dy in range(0, 6):
            near.set(x + trunk + 1 + dy, 14 - dy // 2, "8")
        x += trunk + rnd.randint(30, 60)
    for x in range(240):
        near.column(x, 52 + int(wave(x, 240, [(3, 4, 0.3), (2, 9, 1.2)])), "8")
    moon = Canvas(24, 24)
    for y in range(24):
        for x in range(24):
            d = (x - 11.5) ** 2 + (y - 11.5) ** 2
            if d <= 110:
                moon.set(x, y, "w" if (x - 15) ** 2 + (y - 9) ** 2 > 40 else "W")
            if d <= 110 and (x - 8) ** 2 + (y - 14) ** 2 <= 6:
                moon.set(x, y, "g")
    return {"night_far": far, "night_near": near, "night_moon": moon}


def main():
    sheets = [
        ("cavern tiles", cavern_tiles()), ("gorge tiles", gorge_tiles()),
        ("castle tiles", castle_tiles()), ("night wood tiles", night_tiles()),
        ("meadow backdrop", meadow_strips()), ("cavern backdrop", cavern_strips()),
        ("gorge backdrop", gorge_strips()), ("night wood backdrop and moon", night_strips()),
    ]
    with open(OUT, "w") as out:
        out.write("# The worlds' tiles and backdrop strips. Written by tools/world_art.py:\n")
        out.write("# change the art there and run it again, not this file.\n")
        for title, sprites in sheets:
            out.write(f"\n# {title}\n")
            for name, canvas in sprites.items():
                out.write(f"sprite {name} {canvas.w}x{canvas.h}\n")
                out.write("\n".join(canvas.rows()) + "\n\n")


if __name__ == "__main__":
    main()
