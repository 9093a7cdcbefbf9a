"""Small pictograms drawn into buttons and badges; each fits a box of size s around (cx, cy)."""
import math

import text
from art_food import piece
from common import BROWN, CREAM, GOLD, GOLD_D, INK, ORANGE, RED, TEAL, WHITE, coin
from svg import fmt, shade, star_points


def _r(svg, x, y, w, h, r, fill, sw=2.5, **kw):
    svg.rect(x, y, w, h, r, fill=fill, stroke=INK, sw=sw, **kw)


def shop(svg, cx, cy, s, awning=RED, body=CREAM):
    k = s / 60
    _r(svg, cx - 24 * k, cy - 6 * k, 48 * k, 32 * k, 3 * k, body, 2.5 * k)
    _r(svg, cx - 8 * k, cy + 6 * k, 16 * k, 20 * k, 2 * k, "#b0703a", 2 * k)
    _r(svg, cx - 20 * k, cy + 2 * k, 9 * k, 9 * k, 1.5 * k, "#9fdcf2", 1.8 * k)
    _r(svg, cx + 11 * k, cy + 2 * k, 9 * k, 9 * k, 1.5 * k, "#9fdcf2", 1.8 * k)
    # scalloped awning in alternating stripes
    for j in range(5):
        x = cx - 28 * k + j * 11.2 * k
        col = awning if j % 2 == 0 else WHITE
        svg.path(f"M{fmt(x)} {fmt(cy - 14 * k)}h{fmt(11.2 * k)}v{fmt(8 * k)}a{fmt(5.6 * k)} {fmt(5 * k)} 0 0 1 {fmt(-11.2 * k)} 0z",
                 fill=col, stroke=INK, sw=2 * k)
    svg.path(f"M{fmt(cx - 26 * k)} {fmt(cy - 14 * k)}L{fmt(cx - 20 * k)} {fmt(cy - 26 * k)}H{fmt(cx + 20 * k)}L{fmt(cx + 26 * k)} {fmt(cy - 14 * k)}Z",
             fill=shade(awning, -0.15), stroke=INK, sw=2.2 * k)


def business(svg, cx, cy, s):
    k = s / 60
    shop(svg, cx - 4 * k, cy - 2 * k, s * 0.86)
    coin(svg, cx + 18 * k, cy + 16 * k, 10 * k)
    coin(svg, cx + 24 * k, cy + 8 * k, 8 * k)


def book(svg, cx, cy, s, col=TEAL):
    k = s / 60
    svg.path(f"M{fmt(cx)} {fmt(cy - 18 * k)}Q{fmt(cx - 14 * k)} {fmt(cy - 26 * k)} {fmt(cx - 28 * k)} {fmt(cy - 20 * k)}V{fmt(cy + 20 * k)}"
             f"Q{fmt(cx - 14 * k)} {fmt(cy + 14 * k)} {fmt(cx)} {fmt(cy + 22 * k)}Q{fmt(cx + 14 * k)} {fmt(cy + 14 * k)} {fmt(cx + 28 * k)} {fmt(cy + 20 * k)}"
             f"V{fmt(cy - 20 * k)}Q{fmt(cx + 14 * k)} {fmt(cy - 26 * k)} {fmt(cx)} {fmt(cy - 18 * k)}Z",
             fill=col, stroke=INK, sw=2.6 * k)
    svg.path(f"M{fmt(cx)} {fmt(cy - 14 * k)}Q{fmt(cx - 12 * k)} {fmt(cy - 21 * k)} {fmt(cx - 23 * k)} {fmt(cy - 16 * k)}V{fmt(cy + 15 * k)}"
             f"Q{fmt(cx - 12 * k)} {fmt(cy + 10 * k)} {fmt(cx)} {fmt(cy + 17 * k)}Q{fmt(cx + 12 * k)} {fmt(cy + 10 * k)} {fmt(cx + 23 * k)} {fmt(cy + 15 * k)}"
             f"V{fmt(cy - 16 * k)}Q{fmt(cx + 12 * k)} {fmt(cy - 21 * k)} {fmt(cx)} {fmt(cy - 14 * k)}Z",
             fill=WHITE, stroke=INK, sw=2 * k)
    svg.line(cx, cy - 14 * k, cx, cy + 17 * k, stroke=INK, sw=2 * k)
    for j in range(3):
        y = cy - 8 * k + j * 7 * k
        svg.line(cx - 18 * k, y, cx - 5 * k, y + 1 * k, stroke="#c9b9a0", sw=2 * k)
        svg.line(cx + 5 * k, y + 1 * k, cx + 18 * k, y, stroke="#c9b9a0", sw=2 * k)
    piece(svg, "drum", cx + 12 * k, cy - 3 * k, 12 * k, "plain", 1)


def radio(svg, cx, cy, s, lit=False):
    k = s / 60
    svg.line(cx + 8 * k, cy - 14 * k, cx + 20 * k, cy - 28 * k, stroke=INK, sw=2.5 * k)
    svg.circle(cx + 20 * k, cy - 28 * k, 3 * k, fill=RED if lit else GOLD, stroke=INK, sw=1.5 * k)
    _r(svg, cx - 26 * k, cy - 14 * k, 52 * k, 34 * k, 8 * k, "#e2472f" if lit else "#d9622a", 2.6 * k)
    svg.circle(cx - 10 * k, cy + 3 * k, 11 * k, fill="#5a3417", stroke=INK, sw=2 * k)
    for r in (7.5, 4):
        svg.circle(cx - 10 * k, cy + 3 * k, r * k, fill="none", stroke="#a07a5a", sw=1.4 * k)
    _r(svg, cx + 5 * k, cy - 8 * k, 16 * k, 8 * k, 2 * k, "#fff1b0" if lit else CREAM, 1.6 * k)
    svg.circle(cx + 9 * k, cy + 9 * k, 3.2 * k, fill=GOLD, stroke=INK, sw=1.4 * k)
    svg.circle(cx + 18 * k, cy + 9 * k, 3.2 * k, fill=GOLD, stroke=INK, sw=1.4 * k)
    if lit:
        for j, (dx, dy) in enumerate([(-30, -24), (30, -8), (-34, 4)]):
            note(svg, cx + dx * k, cy + dy * k, 14 * k, WHITE)


def note(svg, cx, cy, s, col=WHITE):
    k = s / 20
    svg.ellipse(cx - 3 * k, cy + 6 * k, 5 * k, 4 * k, fill=col, stroke=INK, sw=1.5 * k, transform=f"rotate(-20 {fmt(cx - 3 * k)} {fmt(cy + 6 * k)})")
    svg.line(cx + 1.5 * k, cy + 5 * k, cx + 1.5 * k, cy - 9 * k, stroke=INK, sw=2 * k)
    svg.path(f"M{fmt(cx + 1.5 * k)} {fmt(cy - 9 * k)}q{fmt(6 * k)} {fmt(2 * k)} {fmt(7 * k)} {fmt(8 * k)}", stroke=INK, sw=2 * k)


def drink(svg, cx, cy, s, lit=False):
    k = s / 60
    body = "#3fb5a8" if not lit else "#29d0b8"
    svg.path(f"M{fmt(cx - 14 * k)} {fmt(cy - 20 * k)}L{fmt(cx + 14 * k)} {fmt(cy - 20 * k)}L{fmt(cx + 16 * k)} {fmt(cy + 24 * k)}"
             f"Q{fmt(cx)} {fmt(cy + 29 * k)} {fmt(cx - 16 * k)} {fmt(cy + 24 * k)}Z", fill=body, stroke=INK, sw=2.6 * k)
    _r(svg, cx - 13 * k, cy - 27 * k, 26 * k, 8 * k, 3 * k, "#d8dde0", 2.2 * k)
    svg.circle(cx + 3 * k, cy - 24 * k, 2 * k, fill="#9aa4aa")
    svg.poly([(cx + 3 * k, cy - 12 * k), (cx - 7 * k, cy + 3 * k), (cx - 1 * k, cy + 3 * k), (cx - 4 * k, cy + 16 * k),
              (cx + 8 * k, cy - 2 * k), (cx + 2 * k, cy - 2 * k)], fill=GOLD, stroke=INK, sw=1.6 * k)
    svg.rect(cx - 11 * k, cy - 16 * k, 4 * k, 34 * k, 2 * k, fill=WHITE, op=0.4)
    if lit:
        for dx, dy in ((-24, -18), (22, -22), (24, 10)):
            svg.poly(star_points(cx + dx * k, cy + dy * k, 6 * k, 2 * k, 4, 0), fill=WHITE)


def clock(svg, cx, cy, s):
    k = s / 60
    svg.circle(cx, cy, 24 * k, fill=WHITE, stroke=INK, sw=3 * k)
    svg.circle(cx, cy, 19 * k, fill="#fff4d6", stroke=ORANGE, sw=2 * k)
    for j in range(12):
        a = j * math.pi / 6
        svg.circle(cx + math.cos(a) * 15 * k, cy + math.sin(a) * 15 * k, 1.3 * k, fill=INK)
    svg.line(cx, cy, cx, cy - 12 * k, stroke=INK, sw=3 * k)
    svg.line(cx, cy, cx + 9 * k, cy + 3 * k, stroke=RED, sw=3 * k)
    svg.circle(cx, cy, 3 * k, fill=INK)
    svg.rect(cx - 5 * k, cy - 32 * k, 10 * k, 6 * k, 2 * k, fill=ORANGE, stroke=INK, sw=2 * k)


def gear(svg, cx, cy, s, col=WHITE):
    k = s / 60
    pts = []
    for j in range(32):
        a = j * math.pi / 16
        r = 22 if (j // 2) % 2 == 0 else 16
        pts.append((cx + math.cos(a) * r * k, cy + math.sin(a) * r * k))
    svg.poly(pts, fill=col, stroke=INK, sw=2.6 * k)
    svg.circle(cx, cy, 7 * k, fill=shade(col, -0.3), stroke=INK, sw=2.4 * k)


def megaphone(svg, cx, cy, s):
    k = s / 60
    svg.poly([(cx - 18 * k, cy - 8 * k), (cx + 16 * k, cy - 24 * k), (cx + 16 * k, cy + 20 * k), (cx - 18 * k, cy + 6 * k)],
             fill=RED, stroke=INK, sw=2.6 * k)
    svg.rect(cx - 26 * k, cy - 10 * k, 10 * k, 18 * k, 3 * k, fill=GOLD, stroke=INK, sw=2.4 * k)
    svg.ellipse(cx + 17 * k, cy - 2 * k, 5 * k, 22 * k, fill=WHITE, stroke=INK, sw=2.4 * k)
    svg.path(f"M{fmt(cx - 12 * k)} {fmt(cy + 6 * k)}l{fmt(4 * k)} {fmt(14 * k)}h{fmt(8 * k)}l{fmt(-3 * k)} {fmt(-11 * k)}", fill=BROWN, stroke=INK, sw=2 * k)
    for j in range(3):
        a = -0.5 + j * 0.5
        svg.line(cx + 26 * k + math.cos(a) * 2 * k, cy - 2 * k + math.sin(a) * 8 * k,
                 cx + 26 * k + math.cos(a) * 8 * k, cy - 2 * k + math.sin(a) * 16 * k, stroke=INK, sw=2.6 * k)


def chef(svg, cx, cy, s):
    k = s / 60
    svg.path(f"M{fmt(cx - 22 * k)} {fmt(cy + 28 * k)}Q{fmt(cx - 22 * k)} {fmt(cy + 8 * k)} {fmt(cx)} {fmt(cy + 8 * k)}"
             f"Q{fmt(cx + 22 * k)} {fmt(cy + 8 * k)} {fmt(cx + 22 * k)} {fmt(cy + 28 * k)}Z", fill=WHITE, stroke=INK, sw=2.6 * k)
    svg.circle(cx, cy - 2 * k, 13 * k, fill="#ffd9b8", stroke=INK, sw=2.6 * k)
    svg.circle(cx - 4.5 * k, cy - 3 * k, 1.8 * k, fill=INK)
    svg.circle(cx + 4.5 * k, cy - 3 * k, 1.8 * k, fill=INK)
    svg.path(f"M{fmt(cx - 4 * k)} {fmt(cy + 3 * k)}q{fmt(4 * k)} {fmt(4 * k)} {fmt(8 * k)} 0", stroke=INK, sw=1.8 * k)
    svg.path(f"M{fmt(cx - 12 * k)} {fmt(cy - 12 * k)}C{fmt(cx - 24 * k)} {fmt(cy - 18 * k)} {fmt(cx - 14 * k)} {fmt(cy - 34 * k)} {fmt(cx - 4 * k)} {fmt(cy - 28 * k)}"
             f"C{fmt(cx)} {fmt(cy - 38 * k)} {fmt(cx + 14 * k)} {fmt(cy - 36 * k)} {fmt(cx + 12 * k)} {fmt(cy - 26 * k)}"
             f"C{fmt(cx + 24 * k)} {fmt(cy - 28 * k)} {fmt(cx + 22 * k)} {fmt(cy - 14 * k)} {fmt(cx + 12 * k)} {fmt(cy - 12 * k)}Z",
             fill=WHITE, stroke=INK, sw=2.4 * k)
    svg.rect(cx - 4 * k, cy + 12 * k, 8 * k, 12 * k, 2 * k, fill=RED, stroke=INK, sw=1.6 * k)


def trophy(svg, cx, cy, s):
    k = s / 60
    svg.path(f"M{fmt(cx - 16 * k)} {fmt(cy - 20 * k)}H{fmt(cx + 16 * k)}V{fmt(cy - 6 * k)}Q{fmt(cx + 16 * k)} {fmt(cy + 8 * k)} {fmt(cx)} {fmt(cy + 8 * k)}"
             f"Q{fmt(cx - 16 * k)} {fmt(cy + 8 * k)} {fmt(cx - 16 * k)} {fmt(cy - 6 * k)}Z", fill=GOLD, stroke=INK, sw=2.6 * k)
    for sx in (-1, 1):
        svg.path(f"M{fmt(cx + sx * 16 * k)} {fmt(cy - 16 * k)}h{fmt(sx * 7 * k)}v{fmt(6 * k)}q0 {fmt(8 * k)} {fmt(-sx * 9 * k)} {fmt(10 * k)}",
                 stroke=INK, sw=3 * k)
    svg.rect(cx - 4 * k, cy + 8 * k, 8 * k, 8 * k, 0, fill=GOLD_D, stroke=INK, sw=2 * k)
    svg.rect(cx - 13 * k, cy + 16 * k, 26 * k, 7 * k, 2 * k, fill=BROWN, stroke=INK, sw=2 * k)
    svg.poly(star_points(cx, cy - 7 * k, 7 * k, 3 * k), fill=WHITE)


def chart(svg, cx, cy, s):
    k = s / 60
    svg.line(cx - 22 * k, cy + 20 * k, cx + 24 * k, cy + 20 * k, stroke=INK, sw=3 * k)
    for j, (h, col) in enumerate([(16, TEAL), (26, GOLD), (36, RED)]):
        _r(svg, cx - 18 * k + j * 14 * k, cy + (20 - h) * k, 10 * k, h * k, 2 * k, col, 2 * k)


def speaker(svg, cx, cy, s, on=True):
    k = s / 60
    svg.poly([(cx - 20 * k, cy - 8 * k), (cx - 10 * k, cy - 8 * k), (cx + 2 * k, cy - 18 * k), (cx + 2 * k, cy + 18 * k),
              (cx - 10 * k, cy + 8 * k), (cx - 20 * k, cy + 8 * k)], fill=WHITE, stroke=INK, sw=2.6 * k)
    if on:
        for r in (8, 15):
            svg.path(f"M{fmt(cx + 8 * k)} {fmt(cy - r * k)}a{fmt(r * k)} {fmt(r * k)} 0 0 1 0 {fmt(2 * r * k)}", stroke=WHITE, sw=3.4 * k)
    else:
        svg.line(cx + 9 * k, cy - 8 * k, cx + 23 * k, cy + 8 * k, stroke=RED, sw=4 * k)
        svg.line(cx + 23 * k, cy - 8 * k, cx + 9 * k, cy + 8 * k, stroke=RED, sw=4 * k)


def play(svg, cx, cy, s, col=WHITE):
    k = s / 60
    svg.poly([(cx - 12 * k, cy - 16 * k), (cx + 18 * k, cy), (cx - 12 * k, cy + 16 * k)], fill=col, stroke=INK, sw=2.6 * k)


def letters(svg, word, cx, cy, s, col=WHITE):
    text.draw(svg, word, cx, cy + s * 0.17, s * 0.5, col, outline=INK, outline_w=s * 0.08)


def draw(svg, name, cx, cy, s, **kw):
    globals()[name](svg, cx, cy, s, **kw)
