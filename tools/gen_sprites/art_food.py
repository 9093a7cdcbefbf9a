"""Fried chicken: single pieces, the 32 menus (catalogue pictures and icons)."""
import math
import random

from common import BROWN_D, CREAM, CRUST, CRUST_D, CRUST_L, INK, badge_circle
from registry import sprite
from svg import blob, blob_points, fmt, mix, shade, smooth_closed

# glaze: (base, dark, highlight, glossy)
GLAZES = {
    "plain": (CRUST, CRUST_D, CRUST_L, False),
    "crispy": ("#eaa53d", "#b9651a", "#ffe08a", False),
    "red": ("#d8392a", "#8e1d14", "#ff9a7a", True),
    "soy": ("#9a5524", "#5e2c0e", "#e6a266", True),
    "honey": ("#f0a72a", "#b86a10", "#fff0a0", True),
    "spicy": ("#b8231a", "#5e0c08", "#ff7a55", True),
    "black": ("#4a2c1f", "#24130b", "#a0785a", True),
    "snow": ("#f0d9a8", "#c9a36a", "#ffffff", False),
    "cheese": ("#f2b640", "#c9801d", "#fff3a0", False),
    "curry": ("#e4a21c", "#a8650a", "#ffe36a", False),
    "rose": ("#f08a5a", "#b24f2a", "#ffd0b0", True),
    "mustard": ("#e9c23a", "#a88312", "#fff6a8", True),
    "green": ("#c9b13a", "#7d7418", "#f4eb8a", False),
}


def _crust_texture(svg, pts_seed, cx, cy, rx, ry, glaze, k):
    base, dark, hi, glossy = GLAZES[glaze]
    rnd = random.Random(pts_seed)
    if not glossy:
        for _ in range(int(10 + rx * ry / 40)):
            a = rnd.random() * 2 * math.pi
            r = math.sqrt(rnd.random()) * 0.8
            x, y = cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r
            svg.circle(x, y, (0.8 + rnd.random() * 1.4) * k, fill=hi if rnd.random() < 0.55 else dark, op=0.7)
    else:
        svg.ellipse(cx - rx * 0.25, cy - ry * 0.35, rx * 0.42, ry * 0.2, fill="#ffffff", op=0.45,
                    transform=f"rotate(-20 {fmt(cx)} {fmt(cy)})")
        for _ in range(3):
            x = cx + (rnd.random() - 0.5) * rx
            y = cy + (rnd.random() - 0.1) * ry * 0.6
            svg.circle(x, y, 1.4 * k, fill="#ffffff", op=0.55)


def _meat(svg, cx, cy, rx, ry, glaze, seed, rot=0.0, k=1.0, n=16, amp=0.1):
    base, dark, hi, glossy = GLAZES[glaze]
    sw = max(1.6, 2.2 * k)
    d = blob(cx, cy, rx, ry, n, amp, seed, rot)
    svg.path(d, fill=svg.rad([(0, mix(base, hi, 0.45)), (0.65, base), (1, dark)], cx - rx * 0.3, cy - ry * 0.35,
                             max(rx, ry) * 1.3), stroke=INK, sw=sw)
    _crust_texture(svg, seed * 31 + 7, cx, cy, rx * 0.85, ry * 0.85, glaze, k)


def _bone(svg, x1, y1, x2, y2, k):
    w = 5.5 * k
    svg.line(x1, y1, x2, y2, stroke=INK, sw=w + 3.4 * k)
    svg.line(x1, y1, x2, y2, stroke="#fbf1de", sw=w)
    a = math.atan2(y2 - y1, x2 - x1) + math.pi / 2
    for s in (1, -1):
        bx, by = x2 + math.cos(a) * s * w * 0.55, y2 + math.sin(a) * s * w * 0.55
        svg.circle(bx, by, w * 0.62, fill="#fbf1de", stroke=INK, sw=1.7 * k)


def piece(svg, kind, cx, cy, s, glaze="plain", seed=0, rot=0.0):
    """One chicken piece about s pixels across."""
    k = s / 40
    cr, sr = math.cos(rot), math.sin(rot)

    def at(x, y):
        return cx + (x * cr - y * sr) * k, cy + (x * sr + y * cr) * k

    if kind == "drum":
        bx, by = at(12, 12)
        ex, ey = at(18, 18)
        _bone(svg, bx, by, ex, ey, k)
        mx, my = at(-3, -3)
        _meat(svg, mx, my, 15 * k, 12 * k, glaze, seed, rot + math.pi / 4, k)
    elif kind == "wing":
        x1, y1 = at(-8, 2)
        x2, y2 = at(8, -2)
        _meat(svg, x1, y1, 11 * k, 8 * k, glaze, seed, rot - 0.5, k, 12)
        _meat(svg, x2, y2, 12 * k, 9 * k, glaze, seed + 3, rot + 0.45, k, 12)
    elif kind == "wingtip":
        x, y = at(0, 0)
        _meat(svg, x, y, 16 * k, 8 * k, glaze, seed, rot - 0.2, k, 14, 0.14)
        x2, y2 = at(14, -7)
        svg.path(smooth_closed([at(10, -10), at(19, -13), at(16, -4)]), fill=GLAZES[glaze][1], stroke=INK, sw=1.8 * k)
    elif kind == "thigh":
        x, y = at(0, 0)
        _meat(svg, x, y, 17 * k, 14 * k, glaze, seed, rot, k, 18, 0.12)
    elif kind == "breast":
        x, y = at(0, 0)
        pts = blob_points(x, y, 16 * k, 15 * k, 16, 0.1, seed, rot)
        base, dark, hi, _ = GLAZES[glaze]
        svg.path(smooth_closed(pts), fill=svg.rad([(0, mix(base, hi, 0.4)), (0.7, base), (1, dark)], x, y - 6 * k, 18 * k),
                 stroke=INK, sw=2.2 * k)
        _crust_texture(svg, seed + 5, x, y, 13 * k, 12 * k, glaze, k)
        bx, by = at(-4, 12)
        ex, ey = at(-9, 19)
        _bone(svg, bx, by, ex, ey, k * 0.8)
    elif kind == "nugget":
        x, y = at(0, 0)
        _meat(svg, x, y, 12 * k, 9 * k, glaze, seed, rot, k, 12, 0.12)
    elif kind == "strip":
        x, y = at(0, 0)
        _meat(svg, x, y, 18 * k, 7 * k, glaze, seed, rot, k, 16, 0.13)
    elif kind == "popcorn":
        for j, (px, py, r) in enumerate([(-8, 4, 7), (6, 5, 7), (0, -5, 7.5), (-10, -6, 5), (10, -5, 5)]):
            x, y = at(px, py)
            _meat(svg, x, y, r * k, r * 0.85 * k, glaze, seed + j, rot + j, k, 9, 0.14)
    elif kind == "lollipop":
        bx, by = at(6, 8)
        ex, ey = at(16, 19)
        _bone(svg, bx, by, ex, ey, k)
        x, y = at(-3, -3)
        _meat(svg, x, y, 13 * k, 13 * k, glaze, seed, rot, k, 14, 0.1)
    elif kind == "leg":
        bx, by = at(10, 10)
        ex, ey = at(18, 16)
        _bone(svg, bx, by, ex, ey, k)
        x, y = at(-4, -2)
        _meat(svg, x, y, 17 * k, 13 * k, glaze, seed, rot + 0.6, k, 18, 0.12)
        x2, y2 = at(-10, 6)
        _meat(svg, x2, y2, 9 * k, 7 * k, glaze, seed + 2, rot, k, 10)
    elif kind == "gizzard":
        for j, (px, py) in enumerate([(-7, 0), (7, 1), (0, -6)]):
            x, y = at(px, py)
            _meat(svg, x, y, 8 * k, 6.5 * k, glaze, seed + j, rot + j * 1.3, k, 10, 0.12)
    else:
        raise ValueError(kind)


PIECE_FRAMES = [("drum", "plain"), ("wing", "plain"), ("thigh", "crispy"), ("nugget", "plain"),
                ("strip", "crispy"), ("breast", "plain"), ("wingtip", "crispy"), ("popcorn", "plain"),
                ("lollipop", "crispy"), ("leg", "plain"), ("gizzard", "crispy")]


@sprite("spr_piece", 11, 44, 44, bbox=(6, 6, 38, 38), turns=True)
def spr_piece(svg, i):
    kind, glaze = PIECE_FRAMES[i]
    piece(svg, kind, 22, 22, 38, glaze, seed=i, rot=-0.3 + 0.1 * i)


# ---------------------------------------------------------------------------------------------
# The 32 menus: (pieces, glaze, topping, container, accent colour)
MENUS = [
    ("mix", "plain", None, "basket", "#e2472f"),          # 1 classic fried
    ("mix", "red", "sesame", "basket", "#d8392a"),         # 2 seasoned red
    ("mix", "soy", "garlic", "plate", "#8a4b1f"),          # 3 soy garlic
    ("mix", "honey", "sesame", "plate", "#f0a72a"),        # 4 honey glazed
    ("mix", "plain", "onion", "plate", "#6fbf4a"),         # 5 green onion
    ("boneless", "crispy", None, "box", "#f58a1f"),        # 6 boneless crispy
    ("wing", "crispy", None, "basket", "#ffb43a"),         # 7 crispy wings
    ("drum", "plain", None, "bucket", "#e2472f"),          # 8 drumstick bucket
    ("mix", "cheese", "powder", "plate", "#ffd23a"),       # 9 cheese powder
    ("mix", "spicy", "chili", "plate", "#b8231a"),         # 10 fire spicy
    ("half", "red", "sesame", "halfhalf", "#d8392a"),      # 11 half & half
    ("mix", "snow", "sugar", "basket", "#9fd4ef"),         # 12 snow powder
    ("boneless", "curry", None, "plate", "#e4a21c"),       # 13 curry
    ("boneless", "red", "rice_cake", "bowl", "#e2472f"),   # 14 with rice cakes
    ("mix", "soy", "chili", "plate", "#5e2c0e"),           # 15 soy chili
    ("popcorn", "plain", None, "cup", "#f36f8f"),          # 16 popcorn cup
    ("wing", "honey", "sesame", "plate", "#f0a72a"),       # 17 honey wings
    ("drum", "red", "nuts", "plate", "#d8392a"),           # 18 peanut drums
    ("strip", "crispy", None, "box", "#3fb5a8"),           # 19 tenders
    ("mix", "black", "sesame", "plate", "#4a2c1f"),        # 20 black pepper
    ("whole", "plain", None, "board", "#c2731f"),          # 21 whole roast
    ("boneless", "rose", "parsley", "bowl", "#f08a5a"),    # 22 rose cream
    ("wing", "mustard", "onion", "plate", "#e9c23a"),      # 23 mustard wings
    ("skewer", "red", "onion", "board", "#d8392a"),        # 24 skewers
    ("gizzard", "crispy", "garlic", "plate", "#a86a3a"),   # 25 gizzards
    ("mix", "green", "pepper", "plate", "#4e9a3a"),        # 26 jalapeno
    ("boneless", "honey", "butter", "box", "#ffe27a"),     # 27 honey butter
    ("drum", "soy", "garlic", "bucket", "#8a4b1f"),        # 28 garlic drums
    ("burger", "crispy", None, "board", "#f58a1f"),        # 29 chicken burger
    ("lollipop", "spicy", "sesame", "plate", "#b8231a"),   # 30 lollipop
    ("mix", "snow", "onion", "basket", "#9fd4ef"),         # 31 onion snow
    ("party", "plain", "sesame", "platter", "#ffc93a"),    # 32 party platter
]


def _container_back(svg, kind, cx, cy, s, accent):
    k = s / 200
    if kind in ("basket", "box", "bucket", "cup"):
        if kind == "basket":
            svg.path(f"M{fmt(cx - 88 * k)} {fmt(cy + 8 * k)}Q{fmt(cx)} {fmt(cy + 30 * k)} {fmt(cx + 88 * k)} {fmt(cy + 8 * k)}"
                     f"L{fmt(cx + 70 * k)} {fmt(cy + 70 * k)}Q{fmt(cx)} {fmt(cy + 84 * k)} {fmt(cx - 70 * k)} {fmt(cy + 70 * k)}Z",
                     fill="#c98a4a", stroke=INK, sw=3.5 * k)
            for j in range(-3, 4):
                svg.line(cx + j * 20 * k, cy + 20 * k, cx + j * 16 * k, cy + 74 * k, stroke="#9a5a2b", sw=3 * k)
            # checked paper liner behind the pieces
            svg.path(f"M{fmt(cx - 92 * k)} {fmt(cy + 6 * k)}L{fmt(cx - 70 * k)} {fmt(cy - 40 * k)}L{fmt(cx - 20 * k)} {fmt(cy - 10 * k)}"
                     f"L{fmt(cx + 30 * k)} {fmt(cy - 48 * k)}L{fmt(cx + 92 * k)} {fmt(cy + 6 * k)}Z",
                     fill="#ffffff", stroke=INK, sw=3 * k)
            for j in range(-4, 5):
                svg.line(cx + j * 18 * k, cy - 40 * k, cx + j * 18 * k, cy + 8 * k, stroke=accent, sw=4 * k, op=0.5)
        elif kind == "box":
            svg.poly([(cx - 80 * k, cy - 50 * k), (cx + 80 * k, cy - 50 * k), (cx + 95 * k, cy - 95 * k), (cx - 95 * k, cy - 95 * k)],
                     fill=accent, stroke=INK, sw=3.5 * k)
            svg.rect(cx - 80 * k, cy - 50 * k, 160 * k, 125 * k, 8 * k, fill=accent, stroke=INK, sw=3.5 * k)
            svg.rect(cx - 80 * k, cy - 50 * k, 160 * k, 125 * k, 8 * k, fill="#ffffff", op=0.15)
        elif kind == "bucket":
            svg.path(f"M{fmt(cx - 78 * k)} {fmt(cy - 20 * k)}L{fmt(cx + 78 * k)} {fmt(cy - 20 * k)}L{fmt(cx + 60 * k)} {fmt(cy + 78 * k)}"
                     f"L{fmt(cx - 60 * k)} {fmt(cy + 78 * k)}Z", fill="#ffffff", stroke=INK, sw=3.5 * k)
            for j in (-2, 0, 2):
                svg.poly([(cx + (j * 26 - 12) * k, cy - 20 * k), (cx + (j * 26 + 12) * k, cy - 20 * k),
                          (cx + (j * 20 + 10) * k, cy + 78 * k), (cx + (j * 20 - 10) * k, cy + 78 * k)], fill=accent)
            svg.path(f"M{fmt(cx - 78 * k)} {fmt(cy - 20 * k)}L{fmt(cx + 78 * k)} {fmt(cy - 20 * k)}L{fmt(cx + 60 * k)} {fmt(cy + 78 * k)}"
                     f"L{fmt(cx - 60 * k)} {fmt(cy + 78 * k)}Z", stroke=INK, sw=3.5 * k)
        else:  # cup
            svg.path(f"M{fmt(cx - 60 * k)} {fmt(cy - 10 * k)}L{fmt(cx + 60 * k)} {fmt(cy - 10 * k)}L{fmt(cx + 45 * k)} {fmt(cy + 80 * k)}"
                     f"L{fmt(cx - 45 * k)} {fmt(cy + 80 * k)}Z", fill=accent, stroke=INK, sw=3.5 * k)
    elif kind in ("plate", "bowl", "platter", "halfhalf"):
        rx = (100 if kind != "platter" else 98) * k
        svg.ellipse(cx, cy + 40 * k, rx, 42 * k, fill=BROWN_D, op=0.18)
        svg.ellipse(cx, cy + 30 * k, rx, 40 * k, fill="#ffffff", stroke=INK, sw=3.5 * k)
        svg.ellipse(cx, cy + 28 * k, rx * 0.75, 28 * k, fill="#f4efe6", stroke=accent, sw=3 * k)
        if kind == "bowl":
            svg.path(f"M{fmt(cx - 100 * k)} {fmt(cy + 30 * k)}Q{fmt(cx)} {fmt(cy + 150 * k)} {fmt(cx + 100 * k)} {fmt(cy + 30 * k)}Z",
                     fill=accent, stroke=INK, sw=3.5 * k)
            svg.path(f"M{fmt(cx - 80 * k)} {fmt(cy + 62 * k)}Q{fmt(cx)} {fmt(cy + 100 * k)} {fmt(cx + 80 * k)} {fmt(cy + 62 * k)}",
                     stroke="#ffffff", sw=5 * k, op=0.5)
        if kind == "halfhalf":
            svg.line(cx, cy - 4 * k, cx, cy + 68 * k, stroke=INK, sw=3 * k, op=0.35)
    elif kind == "board":
        svg.rect(cx - 98 * k, cy + 8 * k, 196 * k, 56 * k, 24 * k, fill=BROWN_D, op=0.2)
        svg.rect(cx - 100 * k, cy, 200 * k, 58 * k, 24 * k, fill="#d69a5a", stroke=INK, sw=3.5 * k)
        for j in range(3):
            svg.line(cx - 80 * k, cy + (14 + j * 14) * k, cx + 80 * k, cy + (14 + j * 14) * k, stroke="#b87a3a", sw=2.5 * k)
        svg.circle(cx + 86 * k, cy + 29 * k, 6 * k, fill="#9a5a2b")


def _container_front(svg, kind, cx, cy, s, accent):
    k = s / 200
    if kind == "box":
        svg.rect(cx - 80 * k, cy + 10 * k, 160 * k, 65 * k, 8 * k, fill=shade(accent, -0.1), stroke=INK, sw=3.5 * k)
        svg.circle(cx, cy + 42 * k, 20 * k, fill="#ffffff", stroke=INK, sw=2.5 * k)
        piece(svg, "drum", cx, cy + 42 * k, 30 * k, "plain", 2)
    elif kind == "cup":
        svg.rect(cx - 52 * k, cy + 20 * k, 104 * k, 36 * k, 6 * k, fill="#ffffff", op=0.85)
        svg.circle(cx, cy + 38 * k, 12 * k, fill=accent)
    elif kind == "basket":
        svg.path(f"M{fmt(cx - 88 * k)} {fmt(cy + 8 * k)}Q{fmt(cx)} {fmt(cy + 30 * k)} {fmt(cx + 88 * k)} {fmt(cy + 8 * k)}",
                 stroke=INK, sw=5 * k)


def _topping(svg, kind, cx, cy, s, seed):
    if kind is None:
        return
    k = s / 200
    rnd = random.Random(seed * 97 + 3)
    spots = [(cx + (rnd.random() - 0.5) * 150 * k, cy + (rnd.random() - 0.65) * 90 * k) for _ in range(26)]
    for j, (x, y) in enumerate(spots):
        a = rnd.random() * 180
        if kind == "sesame":
            svg.ellipse(x, y, 2.6 * k, 1.5 * k, fill="#fff6dc", stroke="#8a5a2a", sw=0.6 * k, transform=f"rotate({a:.0f} {fmt(x)} {fmt(y)})")
        elif kind == "onion":
            if j % 2 == 0:
                svg.ellipse(x, y, 9 * k, 4 * k, fill="#8fd25a", stroke="#3f7a22", sw=1.5 * k, transform=f"rotate({a:.0f} {fmt(x)} {fmt(y)})")
            else:
                svg.circle(x, y, 5 * k, fill="#eaf6c8", stroke="#5ea83a", sw=2 * k)
        elif kind == "garlic":
            if j % 2 == 0:
                svg.ellipse(x, y, 5 * k, 3.5 * k, fill="#fff3d0", stroke="#c9a05a", sw=1 * k, transform=f"rotate({a:.0f} {fmt(x)} {fmt(y)})")
        elif kind == "powder":
            svg.circle(x, y, 3.4 * k, fill="#ffe94a", op=0.95)
            svg.circle(x + 6 * k, y + 3 * k, 2.2 * k, fill="#fff7b0")
        elif kind == "sugar":
            svg.circle(x, y, 3 * k, fill="#ffffff")
            svg.circle(x + 5 * k, y - 4 * k, 2 * k, fill="#ffffff", op=0.8)
        elif kind == "chili":
            if j % 2 == 0:
                svg.ellipse(x, y, 6 * k, 2.6 * k, fill="#e8261a", stroke="#7a0c06", sw=1 * k, transform=f"rotate({a:.0f} {fmt(x)} {fmt(y)})")
            else:
                svg.circle(x, y, 1.8 * k, fill="#ffdf7a")
        elif kind == "nuts":
            svg.ellipse(x, y, 4.5 * k, 3.2 * k, fill="#e6b070", stroke="#8a5a2a", sw=1 * k)
        elif kind == "parsley":
            svg.circle(x, y, 2.5 * k, fill="#4e9a3a")
        elif kind == "pepper":
            if j % 3 == 0:
                svg.circle(x, y, 7 * k, fill="#5fb04a", stroke="#2e6a1e", sw=1.6 * k)
                svg.circle(x, y, 3.5 * k, fill="#d8eeb0")
        elif kind == "butter":
            if j % 4 == 0:
                svg.rect(x - 8 * k, y - 6 * k, 16 * k, 12 * k, 3 * k, fill="#fff2a0", stroke="#d9b24a", sw=1.5 * k)
        elif kind == "rice_cake":
            if j % 3 == 0:
                svg.rect(x - 11 * k, y - 5 * k, 22 * k, 10 * k, 5 * k, fill="#ffffff", stroke=INK, sw=1.6 * k,
                         transform=f"rotate({a:.0f} {fmt(x)} {fmt(y)})")


def _pieces(svg, menu, cx, cy, s, idx):
    kind, glaze = menu[0], menu[1]
    k = s / 200
    if kind == "mix":
        layout = [("thigh", -48, -6, 62, 0.2), ("drum", 40, -14, 62, -0.6), ("wing", -4, 14, 58, 0.3),
                  ("breast", 2, -34, 56, 0.1), ("drum", -20, 26, 52, 2.4), ("leg", 52, 20, 52, 0.8)]
    elif kind == "boneless":
        layout = [("nugget", -50 + (j % 4) * 33, -30 + (j // 4) * 26 + (j % 2) * 6, 44, j * 0.7) for j in range(8)]
    elif kind == "wing":
        layout = [("wing", -46 + (j % 3) * 46, -26 + (j // 3) * 32, 52, 0.4 - j * 0.3) for j in range(6)]
    elif kind == "drum":
        layout = [("drum", -44 + j * 30, -36 + (j % 2) * 10, 58, -1.6 + j * 0.1) for j in range(4)]
        layout += [("drum", -20, 2, 58, -0.7), ("drum", 26, 4, 58, -2.3)]
    elif kind == "popcorn":
        layout = [("popcorn", -28 + (j % 3) * 28, -38 + (j // 3) * 22, 44, j) for j in range(6)]
    elif kind == "strip":
        layout = [("strip", -10 + j * 12, -40 + j * 8, 90, -1.2 + j * 0.2) for j in range(5)]
    elif kind == "gizzard":
        layout = [("gizzard", -46 + (j % 3) * 46, -24 + (j // 3) * 30, 52, j) for j in range(6)]
    elif kind == "lollipop":
        layout = [("lollipop", -54 + j * 36, -20 + (j % 2) * 14, 56, -2.2 + j * 0.25) for j in range(4)]
    elif kind == "half":
        layout = [("thigh", -52, -10, 54, 0), ("drum", -30, 20, 52, 2.2), ("wing", -46, -36, 48, 0.4),
                  ("thigh", 48, -10, 54, 1), ("drum", 30, 20, 52, -0.8), ("wing", 44, -36, 48, -0.4)]
    elif kind == "party":
        layout = []
        glz = ["plain", "red", "soy", "honey", "plain", "red", "cheese", "soy"]
        for j in range(8):
            a = j / 8 * 2 * math.pi
            layout.append((["drum", "wing", "thigh", "nugget"][j % 4], math.cos(a) * 58, math.sin(a) * 22 - 8, 48, a, glz[j]))
    else:
        layout = []
    ys = cy
    for item in layout:
        pk, px, py, ps, pr = item[:5]
        g = item[5] if len(item) > 5 else glaze
        if kind == "half" and px > 0:
            g = "plain"
        piece(svg, pk, cx + px * k, ys + py * k, ps * k, g, seed=idx * 11 + int(px), rot=pr)
    if kind == "whole":
        _meat(svg, cx, cy - 20 * k, 70 * k, 46 * k, glaze, idx, 0, k * 2.4, 22, 0.06)
        for sx in (-1, 1):
            _bone(svg, cx + sx * 50 * k, cy - 44 * k, cx + sx * 66 * k, cy - 66 * k, k * 2)
        svg.path(f"M{fmt(cx - 40 * k)} {fmt(cy - 36 * k)}Q{fmt(cx)} {fmt(cy - 56 * k)} {fmt(cx + 40 * k)} {fmt(cy - 36 * k)}",
                 stroke="#ffffff", sw=5 * k, op=0.5)
        for j in range(5):
            svg.circle(cx - 60 * k + j * 30 * k, cy + 10 * k, 6 * k, fill="#8fd25a" if j % 2 else "#f2562f", stroke=INK, sw=1.5 * k)
    elif kind == "skewer":
        for j in range(3):
            y = cy - 40 * k + j * 24 * k
            svg.line(cx - 90 * k, y + 6 * k, cx + 90 * k, y - 6 * k, stroke="#d9b07a", sw=4 * k)
            for m in range(4):
                x = cx - 54 * k + m * 36 * k
                if m == 2:
                    svg.rect(x - 10 * k, y - 10 * k, 20 * k, 20 * k, 5 * k, fill="#8fd25a", stroke=INK, sw=2 * k)
                else:
                    _meat(svg, x, y - (m - 1.5) * 3 * k, 16 * k, 12 * k, glaze, j * 4 + m, 0.3, k * 1.5, 10, 0.12)
    elif kind == "burger":
        cy += 22 * k
        svg.ellipse(cx, cy + 2 * k, 70 * k, 16 * k, fill="#e9b06a", stroke=INK, sw=3.5 * k)
        svg.path(f"M{fmt(cx - 74 * k)} {fmt(cy - 18 * k)}Q{fmt(cx - 40 * k)} {fmt(cy - 2 * k)} {fmt(cx - 20 * k)} {fmt(cy - 16 * k)}"
                 f"Q{fmt(cx + 10 * k)} {fmt(cy + 2 * k)} {fmt(cx + 40 * k)} {fmt(cy - 14 * k)}Q{fmt(cx + 60 * k)} {fmt(cy - 2 * k)} {fmt(cx + 76 * k)} {fmt(cy - 18 * k)}"
                 f"L{fmt(cx + 70 * k)} {fmt(cy - 24 * k)}L{fmt(cx - 70 * k)} {fmt(cy - 24 * k)}Z", fill="#7cc25a", stroke=INK, sw=2.5 * k)
        _meat(svg, cx, cy - 32 * k, 80 * k, 18 * k, glaze, idx, 0, k * 2, 20, 0.08)
        svg.rect(cx - 64 * k, cy - 54 * k, 128 * k, 12 * k, 4 * k, fill="#ffd23a", stroke=INK, sw=2 * k)
        svg.path(f"M{fmt(cx - 72 * k)} {fmt(cy - 52 * k)}Q{fmt(cx - 70 * k)} {fmt(cy - 120 * k)} {fmt(cx)} {fmt(cy - 120 * k)}"
                 f"Q{fmt(cx + 70 * k)} {fmt(cy - 120 * k)} {fmt(cx + 72 * k)} {fmt(cy - 52 * k)}Z",
                 fill=svg.vlin("#f4b86a", "#d98a3a", cy - 120 * k, cy - 52 * k), stroke=INK, sw=3.5 * k)
        for j in range(7):
            x = cx - 40 * k + j * 13 * k
            svg.ellipse(x, cy - 100 * k + (j % 2) * 10 * k, 3 * k, 1.8 * k, fill="#fff6dc")


def dish(svg, idx, cx, cy, s):
    """Menu idx (0..31) drawn about s pixels wide, centred on (cx, cy)."""
    menu = MENUS[idx]
    cont, accent = menu[3], menu[4]
    _container_back(svg, cont, cx, cy, s, accent)
    _pieces(svg, menu, cx, cy, s, idx)
    _topping(svg, menu[2], cx, cy - s * 0.05, s, idx)
    _container_front(svg, cont, cx, cy, s, accent)
    if cont == "halfhalf":
        k = s / 200
        svg.rect(cx - 16 * k, cy + 48 * k, 32 * k, 18 * k, 5 * k, fill="#ffffff", stroke=INK, sw=2 * k)


@sprite("spr_chicken", 32, 280, 220)
def spr_chicken(svg, i):
    dish(svg, i, 140, 118, 240)


@sprite("spr_chicken_icon", 32, 88, 88)
def spr_chicken_icon(svg, i):
    badge_circle(svg, 44, 44, 40, mix(MENUS[i][4], CREAM, 0.7))
    dish(svg, i, 44, 42, 70)
