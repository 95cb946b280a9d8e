#!/usr/bin/env python3
"""Writes assets/sprites/menu.sprites: the six logos, the five level covers
and the menu icons, drawn from the shared palette. Run it from the repository
root after changing the art below; the output is committed like any sprite."""
import math
import random

OUT = "assets/sprites/menu.sprites"


def read_font(path="assets/sprites/font.txt"):
    """Each glyph's rows from the line's top; a tall glyph's accent rows are dropped."""
    glyphs, name, rows, tall = {}, None, [], {}
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("glyph "):
            name, rows = line[6:], []
            if name.endswith(" tall"):
                name = name[:-5]
                tall[name] = True
            glyphs["space" if name == "space" else name] = rows
        elif name is not None and line and set(line) <= {"#", "."}:
            rows.append(line)
    for name in tall:
        glyphs[name] = glyphs[name][2:]
    glyphs[" "] = glyphs.get("space", ["....."] * 8)
    return glyphs


FONT = read_font()


class Canvas:
    def __init__(self, w, h, fill="."):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return "."

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c)

    def frame(self, c="K"):
        for x in range(self.w):
            self.set(x, 0, c)
            self.set(x, self.h - 1, c)
        for y in range(self.h):
            self.set(0, y, c)
            self.set(self.w - 1, y, c)

    def rows(self):
        return ["".join(r) for r in self.px]


def mask_text(text, scale=1, glyphs=FONT, advance=6):
    """A set of lit (x, y) cells for a line of the pixel font."""
    cells, x = set(), 0
    for ch in text:
        rows = glyphs.get(ch, glyphs["?"])
        for gy, row in enumerate(rows):
            for gx, c in enumerate(row):
                if c == "#":
                    for sy in range(scale):
                        for sx in range(scale):
                            cells.add((x + gx * scale + sx, gy * scale + sy))
        x += advance * scale
    return cells, x


def mask_glyphs(glyph_list, scale, gap):
    cells, x = set(), 0
    for rows in glyph_list:
        for gy, row in enumerate(rows):
            for gx, c in enumerate(row):
                if c == "#":
                    for sy in range(scale):
                        for sx in range(scale):
                            cells.add((x + gx * scale + sx, gy * scale + sy))
        x += len(rows[0]) * scale + gap
    return cells, x - gap


def bounds(cells):
    xs = [c[0] for c in cells]
    ys = [c[1] for c in cells]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def stamp(canvas, cells, ox, oy, fill, shade=None, outline="K"):
    """Cells filled, their lowest rows shaded, with a one-pixel outline all round."""
    lit = {(x + ox, y + oy) for x, y in cells}
    for x, y in lit:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in lit:
                    canvas.set(x + dx, y + dy, outline)
    for x, y in lit:
        below = (x, y + 1) in lit
        canvas.set(x, y, shade if shade and not below else fill)


def centred(canvas, cells, y, fill, shade=None, outline="K"):
    x0, y0, x1, _ = bounds(cells)
    ox = (canvas.w - (x1 - x0)) // 2 - x0
    stamp(canvas, cells, ox, y - y0, fill, shade, outline)


# --- the other scripts' glyphs, 7 or 9 cells a side, drawn at 2x like the title ---
KATAKANA = {
    "su": [".#####.", ".....#.", "....#..", "...#...", "..#.#..", ".#...#.", "#.....#"],
    "ne": ["...#...", ".#####.", "....#..", "...##..", "..#.#.#", ".#..#..", "....#.."],
    "a": ["#######", ".....#.", "...##..", "...#...", "...#...", "..#....", ".#....."],
    "u": ["...#...", "#######", "#.....#", "......#", ".....#.", "....#..", "..##..."],
    "small_tsu": [".......", ".......", "#.#..#.", ".#.#.#.", ".....#.", "....#..", "..##..."],
    "do": ["..#.#.#", "..#.#.#", "..##...", "..#.##.", "..#...#", "..#....", "..#...."],
}
HANGUL = {
    "seu": ["...#...", "..#.#..", ".#...#.", "#.....#", ".......", "#######", "......."],
    "ne": ["....#.#", "#...#.#", "#..##.#", "#...#.#", "###.#.#", "....#.#", "......#"],
    "eo": [".##...#", "#..#..#", "#..#.##", "#..#..#", ".##...#", "......#", "......#"],
    "u": ["..###..", ".#...#.", "..###..", ".......", "#######", "...#...", "...#..."],
    "deu": [".#####.", ".#.....", ".#.....", ".#####.", ".......", "#######", "......."],
}
HANZI = {
    "xian": ["##...#...", "#.#..####", "##..#...#", "#.#....#.", "#.#.#.#.#", "##..#.#.#",
             "#...###.#", "#...#.#.#", "#...#####"],
    "jing": ["##...#.#.", "#.#.#####", "##...#.#.", "#.#..#.#.", "#.#.#####", "##...#.#.",
             "#...#..#.", "#...#..#.", "#..#...#."],
    "sen": ["....#....", ".#######.", "...###...", "..#.#.#..", ".#..#..#.", ".#....#..",
            "####.####", "###..###.", "#.#..#.#."],
    "lin": [".#....#..", ".#....#..", "####.####", ".#....#..", "###..###.", "###..###.",
            "#.#.##.##", ".#....#..", ".#....#.."],
}

LOGO_W, LOGO_H = 180, 44


def logo_frame():
    c = Canvas(LOGO_W, LOGO_H)
    # A thorny bramble under the title: the snare in the wood.
    base = LOGO_H - 6
    for x in range(10, LOGO_W - 10):
        y = base + int(round(1.5 * math.sin(x / 14.0)))
        c.set(x, y - 1, "n")
        c.set(x, y, "N")
        if x % 9 == 4:  # a thorn, pale at its tip
            c.set(x, y - 2, "N")
            c.set(x, y - 3, "w")
        if x % 23 == 11:  # a leaf
            c.set(x, y + 1, "E")
            c.set(x + 1, y + 1, "L")
            c.set(x + 1, y + 2, "E")
    for bx in (34, LOGO_W - 38):  # two red berries
        y = base + int(round(1.5 * math.sin(bx / 14.0)))
        c.set(bx, y + 1, "R")
        c.set(bx + 1, y + 1, "r")
    return c


def latin_logo(subtitle):
    c = logo_frame()
    title, _ = mask_text("SNAREWOOD", scale=2, advance=7)
    centred(c, title, 2, "Y", "y")
    if subtitle:
        sub, _ = mask_text(subtitle, scale=1)
        centred(c, sub, 22, "W", "w")
    return c


def script_logo(glyphs, scale, gap):
    c = logo_frame()
    big, _ = mask_glyphs(glyphs, scale, gap)
    centred(c, big, 2, "Y", "y")
    small, _ = mask_text("SNAREWOOD", scale=1)
    _, _, _, bottom = bounds({(x, y + 2) for x, y in big})
    centred(c, small, bottom + 5, "W", "w")
    return c


def logos():
    k, h, z = KATAKANA, HANGUL, HANZI
    return {
        "logo_en": latin_logo("WATCH YOUR STEP"),
        # Spanish opens an exclamation with its own mark; Portuguese does not.
        "logo_es": latin_logo("\u00a1CUIDADO!"),
        "logo_pt": latin_logo("CUIDADO!"),
        "logo_ja": script_logo([k["su"], k["ne"], k["a"], k["u"], k["small_tsu"], k["do"]], 2, 3),
        "logo_ko": script_logo([h["seu"], h["ne"], h["eo"], h["u"], h["deu"]], 2, 4),
        "logo_zh": script_logo([z["xian"], z["jing"], z["sen"], z["lin"]], 2, 4),
    }


# --- level covers --------------------------------------------------------------
COVER_W, COVER_H = 96, 56


def ground(c, top, grass="E", soil="n", seam="N"):
    for x in range(c.w):
        c.set(x, top, grass)
        c.set(x, top + 1, "e" if x % 3 else grass)
        for y in range(top + 2, c.h):
            c.set(x, y, seam if (x * 7 + y * 3) % 11 == 0 else soil)  # speckled earth, as in the level


def cloud(c, x, y, w):
    # a band of mist, as the scenery's: long and thin, never a puff
    c.rect(x + 3, y, w - 6, 1, "w")
    c.rect(x, y + 1, w, 1, "W")
    c.rect(x + 4, y + 2, w - 2, 1, "w")


def tree(c, x, base, h, leaf="E", dark="e"):
    for i in range(h):
        half = (h - i) // 2
        for xx in range(x - half, x + half + 1):
            c.set(xx, base - i, dark if xx < x else leaf)
    c.rect(x, base + 1, 1, 3, "N")


def player(c, x, y):
    # The runner, seen small: a wide orange leaf hat, a skin face, a plum cloak.
    for dx, dy, col in [(-1, 0, "O"), (0, 0, "O"), (1, 0, "O"), (2, 0, "O"), (0, 1, "P"), (1, 1, "P"), (-1, 2, "H"),
                        (0, 2, "H"), (1, 2, "H"), (2, 2, "H"), (0, 3, "D"), (1, 3, "D"), (0, 4, "K"), (1, 4, "K")]:
        c.set(x + dx, y + dy, col)


def cover_meadow():
    c = Canvas(COVER_W, COVER_H, "S")
    c.rect(0, 0, COVER_W, 12, "s")
    cloud(c, 10, 6, 14)
    cloud(c, 60, 10, 18)
    c.rect(0, 32, COVER_W, 12, "~")  # haze over the wood's edge
    for tx, th in [(4, 14), (13, 10), (24, 16), (33, 11), (62, 13), (71, 9), (90, 15)]:
        tree(c, tx, 40, th, "M", "e")  # a line of firs behind the path
    ground(c, 44)
    for bx in range(38, 58, 4):  # a row of mossy stones, one of which is surely ordinary
        c.rect(bx, 26, 4, 4, "g")
        c.rect(bx, 26, 4, 1, "M")
        c.set(bx + 3, 28, "G")
    c.rect(80, 24, 1, 20, "n")  # the goal: a lantern post with its banner
    c.set(80, 23, "Y")
    c.rect(77, 25, 3, 4, "H")
    player(c, 20, 39)
    c.frame()
    return c


def cover_cave():
    c = Canvas(COVER_W, COVER_H, "K")
    rnd = random.Random(2)
    for x in range(COVER_W):
        drip = 4 + int(3 * (0.5 + 0.5 * math.sin(x / 3.0))) + (rnd.random() < 0.15) * 4
        for y in range(drip):
            c.set(x, y, "G" if y < drip - 1 else "g")
    for x in range(COVER_W):
        top = 42 + int(2 * math.sin(x / 5.0))
        for y in range(top, COVER_H):
            c.set(x, y, "G" if (x + y) % 5 else "g")
    for cx, cy in [(18, 40), (50, 41), (74, 39)]:  # glowing crystals
        for i in range(4):
            c.rect(cx - i // 2, cy - 3 + i, 1 + i, 1, "s" if i < 2 else "U")
    for sx in range(30, 70, 5):  # spikes along the floor
        c.set(sx + 2, 37, "w")
        c.rect(sx + 1, 38, 3, 1, "w")
        c.rect(sx, 39, 5, 1, "g")
    player(c, 10, 36)
    c.frame()
    return c


def cover_bridges():
    c = Canvas(COVER_W, COVER_H, "s")
    c.rect(0, 0, COVER_W, 20, "S")
    cloud(c, 40, 5, 20)
    c.rect(0, 44, COVER_W, COVER_H - 44, "U")
    for x in range(0, COVER_W, 3):
        c.set(x, 44, "s")
        c.set(x + 1, 47, "u")
    c.rect(0, 30, 16, 26, "n")
    c.rect(0, 30, 16, 2, "E")
    c.rect(COVER_W - 16, 30, 16, 26, "n")
    c.rect(COVER_W - 16, 30, 16, 2, "E")
    for px in range(16, COVER_W - 16, 6):  # planks, one missing in the middle
        if px in (40, 46):
            continue
        c.rect(px, 30, 5, 2, "T")
        c.rect(px, 32, 5, 1, "t")
    c.rect(42, 38, 5, 2, "T")  # the one already falling
    player(c, 8, 25)
    c.frame()
    return c


def cover_castle():
    c = Canvas(COVER_W, COVER_H, "u")
    c.rect(0, 0, COVER_W, 16, "K")
    c.rect(0, 46, COVER_W, COVER_H - 46, "R")
    for x in range(0, COVER_W, 4):
        c.set(x, 46, "O")
        c.set(x + 2, 47, "Y")
    for x0 in (8, 58):
        c.rect(x0, 18, 30, 28, "g")
        for bx in range(x0, x0 + 30, 6):
            c.rect(bx, 15, 4, 3, "g")
        for y in range(20, 46, 4):
            for x in range(x0 + (y // 4 % 2) * 3, x0 + 30, 6):
                c.set(x, y, "G")
        c.rect(x0 + 12, 28, 6, 18, "K")
    c.rect(38, 30, 20, 2, "N")  # a bridge between the towers
    for bx in range(66, 84, 6):  # windows lit from inside
        c.rect(bx, 22, 2, 3, "Y")
    player(c, 44, 25)
    c.frame()
    return c


def cover_night():
    c = Canvas(COVER_W, COVER_H, "u")
    c.rect(0, 0, COVER_W, 14, "K")
    rnd = random.Random(5)
    for _ in range(26):
        c.set(rnd.randrange(1, COVER_W - 1), rnd.randrange(1, 24), "W")
    for y in range(6, 14):  # the moon
        for x in range(70, 80):
            if (x - 75) ** 2 + (y - 10) ** 2 <= 16:
                c.set(x, y, "Y" if (x - 77) ** 2 + (y - 9) ** 2 > 9 else "u")
    for tx, th in [(8, 22), (22, 28), (36, 20), (56, 26), (84, 24)]:
        tree(c, tx, 44, th, "e", "K")
    ground(c, 46, "e", "N", "K")
    for vx in range(0, COVER_W, 2):  # thorns along the ground
        if vx % 8 < 4:
            c.set(vx, 45, "G")
    player(c, 46, 41)
    c.frame()
    return c


def covers():
    return {
        "cover_level1": cover_meadow(),
        "cover_level2": cover_cave(),
        "cover_level3": cover_bridges(),
        "cover_level4": cover_castle(),
        "cover_level5": cover_night(),
    }


# --- icons ------------------------------------------------------------------------
ICONS = {
    "icon_lock": ("padlock over a locked cover", [
        "..KKKK..",
        ".KwwwwK.",
        ".Kw..wK.",
        ".Kw..wK.",
        "KKKKKKKK",
        "KYYYYYyK",
        "KYYKKYyK",
        "KYYKKYyK",
        "KYYYYYyK",
        "KyyyyyyK",
        "KKKKKKKK"]),
    "icon_trash": ("delete a save slot", [
        "..KKKK..",
        "KKKKKKKK",
        "KwwwwwwK",
        ".KwGwGK.",
        ".KwGwGK.",
        ".KwGwGK.",
        ".KwGwGK.",
        ".KKKKKK."]),
    "icon_star": ("rate the game", [
        "....K....",
        "...KYK...",
        "KKKKYKKKK",
        "KYYYYYYyK",
        ".KYYYYyK.",
        "..KYYYK..",
        ".KYyKyyK.",
        ".KyK.KyK.",
        ".KK...KK."]),
    "icon_shield": ("data privacy", [
        "KKKKKKKK",
        "KsssssUK",
        "KssWssUK",
        "KsWWWsUK",
        "KssWssUK",
        ".KssUUK.",
        "..KsUK..",
        "...KK..."]),
    "icon_levels": ("the level select", [
        "KKK.KKK.",
        "KYK.KYK.",
        "KKK.KKK.",
        "........",
        "KKK.KKK.",
        "KYK.KwK.",
        "KKK.KKK.",
        "........"]),
    "icon_arrow_left": ("previous page", [
        "....KK",
        "...KWK",
        "..KWWK",
        ".KWWWK",
        "KWWWWK",
        ".KWWWK",
        "..KWWK",
        "...KWK",
        "....KK"]),
    "icon_arrow_right": ("next page", [
        "KK....",
        "KWK...",
        "KWWK..",
        "KWWWK.",
        "KWWWWK",
        "KWWWK.",
        "KWWK..",
        "KWK...",
        "KK...."]),
    "page_dot": ("a page not in view", [
        ".KKK.",
        "KgggK",
        "KgggK",
        "KgggK",
        ".KKK."]),
    "page_dot_selected": ("the page in view", [
        ".KKKKK.",
        "KYYYYYK",
        "KYWYYyK",
        "KYYYYyK",
        "KYYYYyK",
        "KYyyyyK",
        ".KKKKK."]),
}


def main():
    out = ["# Snarewood menu art: logos, level covers and menu icons.",
           "# Written by tools/menu_art.py; change the art there and run it again.", ""]
    for name, c in logos().items():
        out.append(f"# the title logo ({name[5:]})")
        out.append(f"sprite {name} {c.w}x{c.h}")
        out += c.rows()
        out.append("")
    for name, c in covers().items():
        out.append(f"# level select: {name[6:]}")
        out.append(f"sprite {name} {c.w}x{c.h}")
        out += c.rows()
        out.append("")
    for name, (what, rows) in ICONS.items():
        assert all(len(r) == len(rows[0]) for r in rows), name
        out.append(f"# {what}")
        out.append(f"sprite {name} {len(rows[0])}x{len(rows)}")
        out += rows
        out.append("")
    open(OUT, "w").write("\n".join(out))


if __name__ == "__main__":
    main()
