"""The shared palette and the building blocks every family uses: panels, buttons, small glyphs."""
import math

from svg import fmt, mix, rounded_rect_path, shade, star_points

INK = "#5a3417"          # soft dark-brown outline
CREAM = "#fff7e6"
CREAM2 = "#fbe8c4"
CREAM3 = "#f2d6a2"
PAPER_EDGE = "#e2b877"
ORANGE = "#f58a1f"
ORANGE_D = "#d9621a"
RED = "#e2472f"
BROWN = "#9a5a2b"
BROWN_D = "#6e3b18"
GOLD = "#ffc93a"
GOLD_D = "#e39a16"
GREEN = "#7cc25a"
TEAL = "#3fb5a8"
SKY = "#8fd3f0"
PINK = "#f36f8f"
WHITE = "#ffffff"
GREY = "#b8aea2"
CRUST = "#e7a03a"
CRUST_D = "#c2731f"
CRUST_L = "#f8cf72"


def shadow_rect(svg, x, y, w, h, r, dy=6, op=0.22):
    svg.rect(x, y + dy, w, h, r, fill=BROWN_D, op=op)


def panel(svg, x, y, w, h, r=28, face=CREAM, rim=ORANGE, stitch=True, shadow=True):
    """A cosy cream board with a coloured rim, a stitched border and a soft drop shadow."""
    if shadow:
        shadow_rect(svg, x, y, w, h, r, dy=8)
    svg.rect(x, y, w, h, r, fill=svg.vlin(shade(rim, 0.15), shade(rim, -0.12), y, y + h), stroke=INK, sw=4)
    inset = 12
    svg.rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, r - 8,
             fill=svg.vlin(face, mix(face, CREAM3, 0.55), y, y + h), stroke=shade(rim, -0.25), sw=2.5)
    if stitch:
        s = inset + 8
        svg.path(rounded_rect_path(x + s, y + s, w - 2 * s, h - 2 * s, max(4, r - 14)),
                 stroke=PAPER_EDGE, sw=2, stroke_dasharray=None)
    # warm glow along the top edge of the rim
    svg.path(f"M{fmt(x + r)} {fmt(y + 5)}H{fmt(x + w - r)}", stroke="#ffffff", sw=3, op=0.45)


def button(svg, x, y, w, h, col, pressed=False, r=None, gloss=True, outline=INK):
    """A chunky candy button: darker lip below, lighter face, a gloss streak on top."""
    r = h / 2.4 if r is None else r
    lip = 6
    dy = 3 if pressed else 0
    face = shade(col, -0.12) if pressed else col
    svg.rect(x, y + lip, w, h - lip, r, fill=BROWN_D, op=0.25)
    svg.rect(x, y + dy, w, h - lip, r, fill=shade(col, -0.35), stroke=outline, sw=3)
    svg.rect(x, y + dy, w, h - lip - 5, r, fill=svg.vlin(shade(face, 0.18), face, y, y + h - lip), stroke=outline, sw=3)
    if gloss and not pressed:
        gh = (h - lip) * 0.28
        svg.rect(x + r * 0.6, y + 5 + dy, w - r * 1.2, gh, gh / 2, fill="#ffffff", op=0.32)


def round_button(svg, cx, cy, rad, col, pressed=False):
    dy = 3 if pressed else 0
    face = shade(col, -0.12) if pressed else col
    svg.circle(cx, cy + 5, rad, fill=BROWN_D, op=0.25)
    svg.circle(cx, cy + dy + 2, rad, fill=shade(col, -0.35), stroke=INK, sw=3)
    svg.circle(cx, cy + dy - 1, rad - 2, fill=svg.rad([(0, shade(face, 0.3)), (1, face)], cx, cy - rad * 0.4, rad * 1.1),
               stroke=INK, sw=3)
    if not pressed:
        svg.ellipse(cx, cy - rad * 0.5, rad * 0.55, rad * 0.22, fill="#ffffff", op=0.35)


def coin(svg, cx, cy, r):
    svg.circle(cx, cy + r * 0.1, r, fill=GOLD_D, stroke=INK, sw=max(1.5, r * 0.11))
    svg.circle(cx, cy, r * 0.92, fill=svg.rad([(0, "#fff1a8"), (0.6, GOLD), (1, GOLD_D)], cx - r * 0.3, cy - r * 0.3, r * 1.3),
               stroke=INK, sw=max(1.5, r * 0.11))
    svg.circle(cx, cy, r * 0.62, fill="none", stroke=GOLD_D, sw=max(1, r * 0.09))
    svg.poly(star_points(cx, cy + r * 0.03, r * 0.5, r * 0.22), fill="#d98210", stroke="#b86a08", sw=max(0.8, r * 0.05))


def sparkle(svg, cx, cy, r, col="#ffffff", op=1.0):
    pts = star_points(cx, cy, r, r * 0.28, 4, rot=0)
    svg.poly(pts, fill=col, op=op)


def star(svg, cx, cy, r, col=GOLD, outline=INK, sw=2.5):
    svg.poly(star_points(cx, cy, r, r * 0.48), fill=col, stroke=outline, sw=sw)


def arrow(svg, cx, cy, size, direction=1, col=WHITE, outline=INK):
    """A fat rounded arrow; direction 1 points right, -1 left."""
    s = size
    pts = [(-0.5, -0.18), (0.05, -0.18), (0.05, -0.45), (0.55, 0), (0.05, 0.45), (0.05, 0.18), (-0.5, 0.18)]
    pts = [(cx + direction * px * s, cy + py * s) for px, py in pts]
    svg.poly(pts, fill=col, stroke=outline, sw=max(2, s * 0.09))


def close_x(svg, cx, cy, s, col=WHITE, outline=INK):
    for a in (45, -45):
        svg.rect(cx - s / 2, cy - s * 0.13, s, s * 0.26, s * 0.13, fill=col, stroke=outline, sw=2.5,
                 transform=f"rotate({a} {fmt(cx)} {fmt(cy)})")
    for a in (45, -45):
        svg.rect(cx - s / 2 + 2, cy - s * 0.13 + 2, s - 4, s * 0.26 - 4, s * 0.1, fill=col,
                 transform=f"rotate({a} {fmt(cx)} {fmt(cy)})")


def rays(svg, cx, cy, r_in, r_out, n, col, op=1.0, rot=0.0, width=0.5):
    """Sunburst wedges; width is the share of each period that is filled."""
    d = []
    for i in range(n):
        a0 = rot + 2 * math.pi * i / n
        a1 = a0 + 2 * math.pi / n * width
        d.append(f"M{fmt(cx + r_in * math.cos(a0))} {fmt(cy + r_in * math.sin(a0))}"
                 f"L{fmt(cx + r_out * math.cos(a0))} {fmt(cy + r_out * math.sin(a0))}"
                 f"L{fmt(cx + r_out * math.cos(a1))} {fmt(cy + r_out * math.sin(a1))}"
                 f"L{fmt(cx + r_in * math.cos(a1))} {fmt(cy + r_in * math.sin(a1))}Z")
    svg.path("".join(d), fill=col, op=op)


def badge_circle(svg, cx, cy, r, col, ring=None):
    svg.circle(cx, cy + 3, r, fill=BROWN_D, op=0.22)
    svg.circle(cx, cy, r, fill=ring or shade(col, -0.2), stroke=INK, sw=3)
    svg.circle(cx, cy, r - 5, fill=svg.rad([(0, shade(col, 0.45)), (1, col)], cx - r * 0.3, cy - r * 0.4, r * 1.3))
