"""Tap bursts, multiplier lettering, the radio fever scene and the 20 promotion badges."""
import math

import icons
import text
from art_food import piece
from common import BROWN_D, CREAM, GOLD, INK, ORANGE, RED, TEAL, WHITE, badge_circle, coin, rays, sparkle
from registry import sprite
from svg import fmt, mix, shade, star_points

TAP_COLS = {"spr_tapmark": ("#ffffff", "#ffb347"), "spr_tapmark2": ("#fff4a0", "#ffc21a"), "spr_tapmark4": ("#ffd0e0", "#ff2a6a")}


def tapmark(svg, i, inner, outer):
    t = (i + 1) / 6
    fade = 1 - (i / 6) ** 1.5
    r = 14 + t * 38
    svg.circle(55, 55, r, fill="none", stroke=outer, sw=10 * (1 - t) + 2, op=fade)
    svg.circle(55, 55, r * 0.7, fill="none", stroke=inner, sw=5 * (1 - t) + 1, op=fade)
    if i < 3:
        svg.circle(55, 55, 16 - i * 4, fill=inner, op=0.9)
    for j in range(8):
        a = j * math.pi / 4 + 0.3
        d = 18 + t * 34
        sparkle(svg, 55 + math.cos(a) * d, 55 + math.sin(a) * d, 7 * (1 - t) + 2, inner if j % 2 else outer, op=fade)


for _name, (_a, _b) in TAP_COLS.items():
    sprite(_name, 6, 110, 110)(lambda svg, i, a=_a, b=_b: tapmark(svg, i, a, b))


@sprite("spr_tap_xx", 2, 110, 60)
def spr_tap_xx(svg, i):
    word = "x2" if i == 0 else "x4"
    col = GOLD if i == 0 else "#ff3a6a"
    text.draw(svg, word, 55, 48, 50, col, outline=INK, outline_w=9, shadow=BROWN_D)
    svg.path(text.line_path(word, 55, 46, 50), fill=WHITE, op=0.25)


@sprite("spr_bg2", 1, 540, 960, origin=(0, 0))
def spr_bg2(svg, i):
    svg.rect(0, 0, 540, 960, fill=svg.rad([(0, "#ffb040", 0.25), (0.7, "#e2472f", 0.45), (1, "#7a1a30", 0.7)], 270, 480, 620))
    for j in range(14):
        x = 20 + (j * 83) % 520
        y = 160 + (j * 197) % 620
        icons.note(svg, x, y, 22 + (j % 3) * 6, ["#fff3a0", WHITE, "#ffd0e0"][j % 3])


@sprite("spr_bg1", 1, 900, 900)
def spr_bg1(svg, i):
    svg.circle(450, 450, 448, fill=svg.rad([(0, "#fffbe0", 0.9), (0.5, "#ffe070", 0.4), (1, "#ffb040", 0)], 450, 450, 448))
    rays(svg, 450, 450, 40, 448, 20, "#fff6b0", op=0.6, width=0.4)


@sprite("spr_ball", 8, 220, 160)
def spr_ball(svg, i):
    # a mirror ball hanging from the top, turning and throwing sparkles
    svg.line(110, 0, 110, 30, stroke="#c0c0c0", sw=3)
    svg.circle(110, 80, 52, fill=svg.rad([(0, "#ffffff"), (0.6, "#c8d0e8"), (1, "#8088a8")], 92, 60, 70), stroke=INK, sw=3)
    for row in range(-4, 5):
        y = 80 + row * 11
        half = math.sqrt(max(0, 52 ** 2 - (row * 11) ** 2))
        svg.line(110 - half, y, 110 + half, y, stroke="#8a90b0", sw=1.2)
    for col in range(-5, 6):
        off = ((col * 10 + i * 4) % 100) - 50
        if abs(off) < 50:
            svg.ellipse(110, 80, abs(off) * 1.04 + 0.5, 52, fill="none", stroke="#8a90b0", sw=1.2)
    cols = ["#ffe27a", "#ff7aa8", "#7ae0ff", WHITE]
    for j in range(6):
        a = j * math.pi / 3 + i * math.pi / 12
        r = 70 + (j % 2) * 10
        sparkle(svg, 110 + math.cos(a) * r, 80 + math.sin(a) * r * 0.7, 10 if (i + j) % 2 else 6, cols[(i + j) % 4])
    svg.rect(100, 22, 20, 10, 3, fill="#9aa4b0", stroke=INK, sw=2)


def promo_symbol(svg, kind, cx, cy, s):
    k = s / 60
    if kind == "flyer":
        svg.rect(cx - 16 * k, cy - 22 * k, 32 * k, 42 * k, 3 * k, fill=WHITE, stroke=INK, sw=2.5 * k, transform=f"rotate(-8 {fmt(cx)} {fmt(cy)})")
        piece(svg, "drum", cx, cy - 6 * k, 22 * k, "plain", 1)
        svg.line(cx - 10 * k, cy + 10 * k, cx + 10 * k, cy + 8 * k, stroke=RED, sw=3 * k)
    elif kind == "balloon":
        for j, (dx, c) in enumerate(((-10, RED), (10, GOLD), (0, TEAL))):
            svg.line(cx + dx * k, cy + (2 - j * 4) * k, cx, cy + 26 * k, stroke=INK, sw=1.5 * k)
            svg.ellipse(cx + dx * k, cy - (10 + (j == 2) * 8) * k, 10 * k, 13 * k, fill=c, stroke=INK, sw=2.2 * k)
    elif kind == "coupon":
        svg.rect(cx - 24 * k, cy - 14 * k, 48 * k, 28 * k, 4 * k, fill="#fff3c0", stroke=INK, sw=2.5 * k)
        svg.line(cx + 8 * k, cy - 12 * k, cx + 8 * k, cy + 12 * k, stroke=INK, sw=1.5 * k)
        text.draw(svg, "%", cx - 8 * k, cy + 8 * k, 22 * k, RED)
    elif kind == "megaphone":
        icons.megaphone(svg, cx, cy, s)
    elif kind == "tv":
        svg.rect(cx - 22 * k, cy - 16 * k, 44 * k, 32 * k, 5 * k, fill="#4a4a5a", stroke=INK, sw=2.5 * k)
        svg.rect(cx - 17 * k, cy - 11 * k, 34 * k, 22 * k, 3 * k, fill="#8fd3f0")
        piece(svg, "wing", cx, cy, 20 * k, "red", 2)
        svg.line(cx - 8 * k, cy - 16 * k, cx - 14 * k, cy - 26 * k, stroke=INK, sw=2 * k)
        svg.line(cx + 8 * k, cy - 16 * k, cx + 14 * k, cy - 26 * k, stroke=INK, sw=2 * k)
    elif kind == "billboard":
        svg.line(cx - 12 * k, cy + 8 * k, cx - 12 * k, cy + 26 * k, stroke=INK, sw=3 * k)
        svg.line(cx + 12 * k, cy + 8 * k, cx + 12 * k, cy + 26 * k, stroke=INK, sw=3 * k)
        svg.rect(cx - 26 * k, cy - 20 * k, 52 * k, 30 * k, 3 * k, fill=WHITE, stroke=INK, sw=2.5 * k)
        piece(svg, "thigh", cx - 10 * k, cy - 5 * k, 20 * k, "plain", 3)
        svg.line(cx + 4 * k, cy - 10 * k, cx + 20 * k, cy - 10 * k, stroke=RED, sw=3 * k)
        svg.line(cx + 4 * k, cy, cx + 16 * k, cy, stroke=ORANGE, sw=3 * k)
    elif kind == "heart":
        svg.path(f"M{fmt(cx)} {fmt(cy + 20 * k)}C{fmt(cx - 30 * k)} {fmt(cy)} {fmt(cx - 20 * k)} {fmt(cy - 24 * k)} {fmt(cx)} {fmt(cy - 10 * k)}"
                 f"C{fmt(cx + 20 * k)} {fmt(cy - 24 * k)} {fmt(cx + 30 * k)} {fmt(cy)} {fmt(cx)} {fmt(cy + 20 * k)}Z", fill="#ff4a6a", stroke=INK, sw=2.5 * k)
        svg.ellipse(cx - 9 * k, cy - 8 * k, 5 * k, 3 * k, fill=WHITE, op=0.6)
    elif kind == "stamp":
        svg.rect(cx - 22 * k, cy - 16 * k, 44 * k, 32 * k, 4 * k, fill=WHITE, stroke=INK, sw=2.5 * k)
        for j in range(6):
            x, y = cx - 13 * k + (j % 3) * 13 * k, cy - 6 * k + (j // 3) * 13 * k
            svg.circle(x, y, 5 * k, fill=RED if j < 4 else "none", stroke=RED, sw=1.5 * k)
    elif kind == "tag":
        svg.path(f"M{fmt(cx - 22 * k)} {fmt(cy - 6 * k)}L{fmt(cx - 6 * k)} {fmt(cy - 22 * k)}H{fmt(cx + 22 * k)}V{fmt(cy + 6 * k)}L{fmt(cx + 6 * k)} {fmt(cy + 22 * k)}Z",
                 fill=GOLD, stroke=INK, sw=2.5 * k)
        svg.circle(cx + 12 * k, cy - 12 * k, 4 * k, fill=WHITE, stroke=INK, sw=2 * k)
        text.draw(svg, "SALE", cx - 2 * k, cy + 6 * k, 12 * k, RED)
    elif kind == "gift":
        svg.rect(cx - 20 * k, cy - 8 * k, 40 * k, 28 * k, 3 * k, fill="#ff6a8a", stroke=INK, sw=2.5 * k)
        svg.rect(cx - 23 * k, cy - 16 * k, 46 * k, 10 * k, 3 * k, fill="#ff8aa6", stroke=INK, sw=2.5 * k)
        svg.rect(cx - 4 * k, cy - 16 * k, 8 * k, 36 * k, 0, fill=GOLD, stroke=INK, sw=2 * k)
        svg.path(f"M{fmt(cx)} {fmt(cy - 16 * k)}q-14 -14 -14 -2zM{fmt(cx)} {fmt(cy - 16 * k)}q14 -14 14 -2z", fill=GOLD, stroke=INK, sw=2 * k)
    elif kind == "trophy":
        icons.trophy(svg, cx, cy, s)
    elif kind == "costume":
        svg.circle(cx, cy - 2 * k, 22 * k, fill=GOLD, stroke=INK, sw=2.5 * k)
        svg.circle(cx - 8 * k, cy - 6 * k, 3 * k, fill=INK)
        svg.circle(cx + 8 * k, cy - 6 * k, 3 * k, fill=INK)
        svg.poly([(cx - 6 * k, cy + 2 * k), (cx + 6 * k, cy + 2 * k), (cx, cy + 10 * k)], fill=ORANGE, stroke=INK, sw=1.8 * k)
        svg.path(f"M{fmt(cx - 6 * k)} {fmt(cy - 24 * k)}q4 -10 8 0q4 -8 6 2", fill=RED, stroke=INK, sw=2 * k)
    elif kind == "radio":
        icons.radio(svg, cx, cy, s)
    elif kind == "news":
        svg.rect(cx - 22 * k, cy - 18 * k, 44 * k, 36 * k, 3 * k, fill=WHITE, stroke=INK, sw=2.5 * k)
        svg.rect(cx - 17 * k, cy - 13 * k, 34 * k, 7 * k, 0, fill=INK)
        svg.rect(cx - 17 * k, cy - 2 * k, 15 * k, 14 * k, 0, fill="#f0c070")
        for j in range(3):
            svg.line(cx + 2 * k, cy + j * 5 * k, cx + 17 * k, cy + j * 5 * k, stroke="#888", sw=2 * k)
    elif kind == "phone":
        svg.rect(cx - 14 * k, cy - 24 * k, 28 * k, 48 * k, 6 * k, fill="#3a3a4a", stroke=INK, sw=2.5 * k)
        svg.rect(cx - 10 * k, cy - 18 * k, 20 * k, 34 * k, 2 * k, fill="#ffe8c0")
        piece(svg, "drum", cx, cy - 4 * k, 16 * k, "plain", 5)
        svg.rect(cx - 7 * k, cy + 8 * k, 14 * k, 5 * k, 2 * k, fill=ORANGE)
    elif kind == "banner":
        svg.line(cx - 24 * k, cy - 20 * k, cx + 24 * k, cy - 20 * k, stroke=INK, sw=2 * k)
        for j in range(5):
            x = cx - 22 * k + j * 11 * k
            svg.poly([(x, cy - 20 * k), (x + 10 * k, cy - 20 * k), (x + 5 * k, cy - 4 * k)], fill=[RED, GOLD, TEAL, "#ff6a8a", "#8f6ad8"][j], stroke=INK, sw=1.5 * k)
        svg.rect(cx - 20 * k, cy + 2 * k, 40 * k, 18 * k, 3 * k, fill=RED, stroke=INK, sw=2 * k)
        svg.circle(cx, cy + 11 * k, 5 * k, fill=WHITE)
    elif kind == "ticket":
        svg.path(f"M{fmt(cx - 24 * k)} {fmt(cy - 14 * k)}H{fmt(cx + 24 * k)}V{fmt(cy - 4 * k)}a4 4 0 0 0 0 8V{fmt(cy + 14 * k)}H{fmt(cx - 24 * k)}V{fmt(cy + 4 * k)}a4 4 0 0 0 0 -8Z",
                 fill="#8f6ad8", stroke=INK, sw=2.5 * k, transform=f"rotate(-12 {fmt(cx)} {fmt(cy)})")
        svg.poly(star_points(cx, cy, 9 * k, 4 * k), fill=GOLD, stroke=INK, sw=1.5 * k)
    elif kind == "lantern":
        svg.line(cx, cy - 26 * k, cx, cy - 18 * k, stroke=INK, sw=2 * k)
        svg.ellipse(cx, cy, 18 * k, 20 * k, fill=RED, stroke=INK, sw=2.5 * k)
        svg.rect(cx - 10 * k, cy - 22 * k, 20 * k, 6 * k, 2 * k, fill=GOLD, stroke=INK, sw=2 * k)
        svg.rect(cx - 10 * k, cy + 17 * k, 20 * k, 6 * k, 2 * k, fill=GOLD, stroke=INK, sw=2 * k)
        svg.ellipse(cx, cy, 8 * k, 20 * k, fill="none", stroke="#b8301c", sw=1.6 * k)
    elif kind == "star":
        svg.poly(star_points(cx, cy, 24 * k, 11 * k), fill=GOLD, stroke=INK, sw=2.5 * k)
        svg.circle(cx - 5 * k, cy - 2 * k, 2.5 * k, fill=INK)
        svg.circle(cx + 5 * k, cy - 2 * k, 2.5 * k, fill=INK)
        svg.path(f"M{fmt(cx - 4 * k)} {fmt(cy + 4 * k)}q4 4 8 0", stroke=INK, sw=1.8 * k)
    elif kind == "truck":
        svg.rect(cx - 26 * k, cy - 14 * k, 34 * k, 26 * k, 3 * k, fill=WHITE, stroke=INK, sw=2.5 * k)
        svg.path(f"M{fmt(cx + 8 * k)} {fmt(cy - 6 * k)}h10l8 10v8h-18z", fill=RED, stroke=INK, sw=2.5 * k)
        for x in (cx - 16 * k, cx + 14 * k):
            svg.circle(x, cy + 14 * k, 6 * k, fill="#333", stroke=INK, sw=2 * k)
        piece(svg, "drum", cx - 9 * k, cy - 1 * k, 16 * k, "plain", 1)


PROMOS = [("flyer", "#ffe8b0"), ("balloon", "#d6f0ff"), ("coupon", "#ffd8d0"), ("megaphone", "#fff0b0"), ("tv", "#e0f0d8"),
          ("billboard", "#ffe0c0"), ("heart", "#ffe0ea"), ("stamp", "#f0e8d8"), ("tag", "#e8f8d0"), ("gift", "#f0e0ff"),
          ("news", "#e8e8e8"), ("costume", "#fff4c8"), ("radio", "#ffe4d0"), ("phone", "#d8ecff"), ("banner", "#fff0d8"),
          ("ticket", "#efe0ff"), ("lantern", "#ffe0d0"), ("truck", "#e0f4f0"), ("star", "#fff8d0"), ("trophy", "#ffeec0")]


@sprite("spr_rromotion_icon", 20, 88, 88)
def spr_rromotion_icon(svg, i):
    kind, bg = PROMOS[i]
    badge_circle(svg, 44, 44, 40, bg)
    promo_symbol(svg, kind, 44, 44, 56)
