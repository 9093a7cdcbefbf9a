"""People: the shop owner at the fryer, the 20 staff (figures, portraits, icons) and the riders."""
import math

from art_food import piece
from common import BROWN_D, CREAM, GOLD, INK, ORANGE, RED, WHITE, badge_circle
from registry import family, sprite
from svg import fmt, mix, shade, star_points

SKINS = ["#ffdcbc", "#f6c9a0", "#e8b088", "#c98c62", "#ffe6cf", "#a86e48"]

# skin, hair style, hair colour, shirt, apron, pants, accessory, action, eyes
STAFF = [
    (0, "short", "#3a2414", "#e2472f", WHITE, "#4a4a6a", "cap", "wave", "dot"),
    (1, "long", "#6a3a1c", "#f3a0b4", "#fff2f5", "#5a4a7a", "bow", "tray", "lash"),
    (2, "bald", "#2a1a10", "#3f7fbf", "#e8e0d0", "#3a3a4a", "moustache", "arms", "dot"),
    (4, "bob", "#1e1410", "#ffd23a", WHITE, "#3a5a8a", "glasses", "phone", "dot"),
    (3, "curly", "#2a1a10", "#7cc25a", "#fff6dc", "#5a3a2a", None, "clap", "happy"),
    (0, "ponytail", "#c9781e", "#8f6ad8", WHITE, "#3a3a5a", "earring", "wave", "lash"),
    (1, "spiky", "#2a1a10", "#f58a1f", None, "#3f5f9f", "headset", "walk", "dot"),
    (5, "short", "#101010", "#ffffff", "#e2472f", "#2a2a3a", "chefhat", "stir", "dot"),
    (2, "bun", "#4a2a14", "#3fb5a8", WHITE, "#6a4a3a", "glasses", "tray", "lash"),
    (0, "mohawk", "#e2472f", "#2a2a3a", None, "#4a4a4a", "earring", "thumbs", "happy"),
    (4, "twin", "#f2c24a", "#ff8fb0", "#ffffff", "#6a5aa0", "bow", "clap", "lash"),
    (3, "short", "#c0c0c0", "#9a5a2b", "#f4e6c8", "#4a3a2a", "glasses", "arms", "dot"),
    (1, "beanie", "#5a3417", "#4e9a3a", None, "#2a3a5a", "beanie", "phone", "dot"),
    (0, "long", "#101010", "#e9553a", WHITE, "#2a2a2a", "headband", "wave", "lash"),
    (2, "afro", "#2a1a10", "#ffc93a", "#fff", "#3a4a6a", None, "thumbs", "happy"),
    (4, "side", "#8a5a3a", "#6fa8dc", WHITE, "#3a3a3a", "bandana", "stir", "dot"),
    (1, "bun", "#9a9a9a", "#c07ab8", "#fff6ee", "#5a4a5a", "glasses", "tray", "happy"),
    (3, "spiky", "#f2e04a", "#333333", None, "#1a1a2a", "sunglasses", "arms", "dot"),
    (0, "bob", "#b2402a", "#66c2a5", WHITE, "#4a5a7a", "freckles", "clap", "lash"),
    (2, "short", "#3a2414", "#ffb000", "#fff", "#4a3a2a", "moustache", "thumbs", "dot"),
]


def _hair_back(svg, style, col, hx, hy, r):
    if style in ("long",):
        svg.path(f"M{fmt(hx - r * 1.05)} {fmt(hy)}Q{fmt(hx - r * 1.15)} {fmt(hy + r * 1.6)} {fmt(hx - r * 0.6)} {fmt(hy + r * 1.7)}"
                 f"H{fmt(hx + r * 0.6)}Q{fmt(hx + r * 1.15)} {fmt(hy + r * 1.6)} {fmt(hx + r * 1.05)} {fmt(hy)}Z",
                 fill=col, stroke=INK, sw=r * 0.07)
    elif style == "ponytail":
        svg.path(f"M{fmt(hx + r * 0.7)} {fmt(hy - r * 0.6)}Q{fmt(hx + r * 1.8)} {fmt(hy - r * 0.4)} {fmt(hx + r * 1.4)} {fmt(hy + r * 1.0)}"
                 f"Q{fmt(hx + r * 1.1)} {fmt(hy + r * 0.2)} {fmt(hx + r * 0.8)} {fmt(hy - r * 0.1)}Z", fill=col, stroke=INK, sw=r * 0.07)
    elif style == "twin":
        for s in (-1, 1):
            svg.ellipse(hx + s * r * 1.15, hy + r * 0.3, r * 0.32, r * 0.6, fill=col, stroke=INK, sw=r * 0.07)
    elif style == "bun":
        svg.circle(hx, hy - r * 1.05, r * 0.4, fill=col, stroke=INK, sw=r * 0.07)
    elif style == "afro":
        for j in range(11):
            a = math.pi * (0.9 + 1.2 * j / 10)
            svg.circle(hx + math.cos(a) * r * 0.95, hy - r * 0.1 + math.sin(a) * r * 0.95, r * 0.42, fill=col, stroke=INK, sw=r * 0.06)
    elif style == "bob":
        svg.path(f"M{fmt(hx - r * 1.08)} {fmt(hy - r * 0.2)}V{fmt(hy + r * 0.75)}Q{fmt(hx - r * 1.08)} {fmt(hy + r * 0.95)} {fmt(hx - r * 0.8)} {fmt(hy + r * 0.9)}"
                 f"H{fmt(hx + r * 0.8)}Q{fmt(hx + r * 1.08)} {fmt(hy + r * 0.95)} {fmt(hx + r * 1.08)} {fmt(hy + r * 0.75)}V{fmt(hy - r * 0.2)}Z",
                 fill=col, stroke=INK, sw=r * 0.07)


def _hair_front(svg, style, col, hx, hy, r):
    sw = r * 0.07
    top = f"M{fmt(hx - r * 1.0)} {fmt(hy - r * 0.05)}Q{fmt(hx - r * 1.05)} {fmt(hy - r * 1.1)} {fmt(hx)} {fmt(hy - r * 1.08)}" \
          f"Q{fmt(hx + r * 1.05)} {fmt(hy - r * 1.1)} {fmt(hx + r * 1.0)} {fmt(hy - r * 0.05)}"
    if style in ("short", "long", "ponytail", "bun", "twin", "bob", "side", "curly"):
        fringe = {
            "short": f"Q{fmt(hx + r * 0.6)} {fmt(hy - r * 0.55)} {fmt(hx)} {fmt(hy - r * 0.5)}Q{fmt(hx - r * 0.6)} {fmt(hy - r * 0.6)} {fmt(hx - r * 1.0)} {fmt(hy - r * 0.05)}Z",
            "side": f"Q{fmt(hx + r * 0.3)} {fmt(hy - r * 0.7)} {fmt(hx - r * 0.4)} {fmt(hy - r * 0.2)}Q{fmt(hx - r * 0.7)} {fmt(hy - r * 0.1)} {fmt(hx - r * 1.0)} {fmt(hy + r * 0.2)}Z",
            "curly": f"Q{fmt(hx + r * 0.5)} {fmt(hy - r * 0.4)} {fmt(hx + r * 0.2)} {fmt(hy - r * 0.55)}Q{fmt(hx - r * 0.1)} {fmt(hy - r * 0.35)} {fmt(hx - r * 0.4)} {fmt(hy - r * 0.55)}Q{fmt(hx - r * 0.8)} {fmt(hy - r * 0.3)} {fmt(hx - r * 1.0)} {fmt(hy - r * 0.05)}Z",
        }.get(style, f"Q{fmt(hx + r * 0.9)} {fmt(hy - r * 0.35)} {fmt(hx + r * 0.2)} {fmt(hy - r * 0.45)}Q{fmt(hx - r * 0.1)} {fmt(hy - r * 0.3)} {fmt(hx - r * 0.4)} {fmt(hy - r * 0.5)}Q{fmt(hx - r * 0.8)} {fmt(hy - r * 0.35)} {fmt(hx - r * 1.0)} {fmt(hy - r * 0.05)}Z")
        svg.path(top + fringe, fill=col, stroke=INK, sw=sw)
        svg.path(f"M{fmt(hx - r * 0.5)} {fmt(hy - r * 0.85)}q{fmt(r * 0.3)} {fmt(-r * 0.15)} {fmt(r * 0.6)} 0", stroke=WHITE, sw=sw * 1.3, op=0.4)
    elif style == "spiky":
        pts = [(hx - r * 1.02, hy)]
        for j in range(7):
            a = math.pi * (1.0 + j / 6)
            pts.append((hx + math.cos(a) * r * 1.35, hy - r * 0.15 + math.sin(a) * r * 1.3))
            a2 = math.pi * (1.0 + (j + 0.5) / 6)
            if j < 6:
                pts.append((hx + math.cos(a2) * r * 0.85, hy - r * 0.2 + math.sin(a2) * r * 0.8))
        pts.append((hx + r * 1.02, hy))
        pts.append((hx, hy - r * 0.45))
        svg.poly(pts, fill=col, stroke=INK, sw=sw)
    elif style == "mohawk":
        svg.path(f"M{fmt(hx - r * 0.25)} {fmt(hy - r * 0.8)}Q{fmt(hx - r * 0.3)} {fmt(hy - r * 1.7)} {fmt(hx + r * 0.1)} {fmt(hy - r * 1.6)}"
                 f"Q{fmt(hx + r * 0.35)} {fmt(hy - r * 1.5)} {fmt(hx + r * 0.25)} {fmt(hy - r * 0.8)}Z", fill=col, stroke=INK, sw=sw)
    elif style == "afro":
        for j in range(5):
            svg.circle(hx - r * 0.6 + j * r * 0.3, hy - r * 0.75, r * 0.32, fill=col, stroke=INK, sw=sw * 0.8)
    elif style == "bald":
        svg.path(f"M{fmt(hx - r * 0.5)} {fmt(hy - r * 0.75)}q{fmt(r * 0.3)} {fmt(-r * 0.2)} {fmt(r * 0.6)} 0", stroke=WHITE, sw=sw * 1.6, op=0.6)
        for s in (-1, 1):
            svg.path(f"M{fmt(hx + s * r * 1.0)} {fmt(hy + r * 0.1)}Q{fmt(hx + s * r * 1.05)} {fmt(hy - r * 0.5)} {fmt(hx + s * r * 0.75)} {fmt(hy - r * 0.6)}",
                     stroke=col, sw=r * 0.25)


def _face(svg, hx, hy, r, eyes, blink, acc, skin):
    sw = r * 0.07
    ey = hy + r * 0.1
    for s in (-1, 1):
        ex = hx + s * r * 0.38
        if blink or eyes == "happy":
            svg.path(f"M{fmt(ex - r * 0.14)} {fmt(ey + r * 0.02)}q{fmt(r * 0.14)} {fmt(-r * 0.16)} {fmt(r * 0.28)} 0", stroke=INK, sw=sw * 1.2)
        else:
            svg.ellipse(ex, ey, r * 0.11, r * 0.15, fill=INK)
            svg.circle(ex + r * 0.04, ey - r * 0.06, r * 0.045, fill=WHITE)
            if eyes == "lash":
                svg.line(ex + s * r * 0.1, ey - r * 0.12, ex + s * r * 0.2, ey - r * 0.2, stroke=INK, sw=sw)
        svg.ellipse(hx + s * r * 0.62, hy + r * 0.38, r * 0.16, r * 0.1, fill="#ff8a8a", op=0.55)
    svg.path(f"M{fmt(hx - r * 0.16)} {fmt(hy + r * 0.42)}q{fmt(r * 0.16)} {fmt(r * 0.18)} {fmt(r * 0.32)} 0", stroke=INK, sw=sw * 1.1)
    if acc == "glasses":
        for s in (-1, 1):
            svg.circle(hx + s * r * 0.38, ey, r * 0.24, fill=WHITE, fop=0.25, stroke=INK, sw=sw)
        svg.line(hx - r * 0.14, ey, hx + r * 0.14, ey, stroke=INK, sw=sw)
    elif acc == "sunglasses":
        for s in (-1, 1):
            svg.rect(hx + s * r * 0.38 - r * 0.24, ey - r * 0.14, r * 0.48, r * 0.3, r * 0.1, fill="#222", stroke=INK, sw=sw)
        svg.line(hx - r * 0.14, ey - r * 0.05, hx + r * 0.14, ey - r * 0.05, stroke=INK, sw=sw)
    elif acc == "moustache":
        svg.path(f"M{fmt(hx)} {fmt(hy + r * 0.32)}q{fmt(-r * 0.25)} {fmt(-r * 0.12)} {fmt(-r * 0.42)} {fmt(r * 0.08)}q{fmt(r * 0.25)} {fmt(r * 0.06)} {fmt(r * 0.42)} {fmt(-r * 0.02)}"
                 f"q{fmt(r * 0.17)} {fmt(r * 0.08)} {fmt(r * 0.42)} {fmt(r * 0.02)}q{fmt(-r * 0.17)} {fmt(-r * 0.2)} {fmt(-r * 0.42)} {fmt(-r * 0.08)}Z",
                 fill="#3a2414", stroke=INK, sw=sw * 0.6)
    elif acc == "freckles":
        for s in (-1, 1):
            for j in range(3):
                svg.circle(hx + s * (r * 0.5 + j * r * 0.08), hy + r * 0.3 + (j % 2) * r * 0.06, r * 0.03, fill="#b86a3a")


def _hat(svg, acc, hx, hy, r, shirt):
    sw = r * 0.07
    if acc == "cap":
        svg.path(f"M{fmt(hx - r * 0.98)} {fmt(hy - r * 0.3)}Q{fmt(hx - r)} {fmt(hy - r * 1.15)} {fmt(hx)} {fmt(hy - r * 1.12)}Q{fmt(hx + r)} {fmt(hy - r * 1.15)} {fmt(hx + r * 0.98)} {fmt(hy - r * 0.3)}Z",
                 fill=shirt, stroke=INK, sw=sw)
        svg.path(f"M{fmt(hx + r * 0.2)} {fmt(hy - r * 0.35)}Q{fmt(hx + r * 1.2)} {fmt(hy - r * 0.5)} {fmt(hx + r * 1.5)} {fmt(hy - r * 0.2)}L{fmt(hx + r * 0.9)} {fmt(hy - r * 0.2)}Z",
                 fill=shade(shirt, -0.2), stroke=INK, sw=sw)
        svg.circle(hx, hy - r * 0.75, r * 0.18, fill=WHITE, stroke=INK, sw=sw * 0.7)
    elif acc == "chefhat":
        svg.rect(hx - r * 0.75, hy - r * 1.2, r * 1.5, r * 0.5, r * 0.1, fill=WHITE, stroke=INK, sw=sw)
        svg.path(f"M{fmt(hx - r * 0.7)} {fmt(hy - r * 1.15)}C{fmt(hx - r * 1.4)} {fmt(hy - r * 1.3)} {fmt(hx - r * 0.9)} {fmt(hy - r * 2.1)} {fmt(hx - r * 0.3)} {fmt(hy - r * 1.8)}"
                 f"C{fmt(hx - r * 0.1)} {fmt(hy - r * 2.3)} {fmt(hx + r * 0.6)} {fmt(hy - r * 2.2)} {fmt(hx + r * 0.5)} {fmt(hy - r * 1.75)}"
                 f"C{fmt(hx + r * 1.2)} {fmt(hy - r * 1.9)} {fmt(hx + r * 1.2)} {fmt(hy - r * 1.2)} {fmt(hx + r * 0.7)} {fmt(hy - r * 1.15)}Z",
                 fill=WHITE, stroke=INK, sw=sw)
    elif acc == "beanie":
        svg.path(f"M{fmt(hx - r)} {fmt(hy - r * 0.25)}Q{fmt(hx - r)} {fmt(hy - r * 1.3)} {fmt(hx)} {fmt(hy - r * 1.3)}Q{fmt(hx + r)} {fmt(hy - r * 1.3)} {fmt(hx + r)} {fmt(hy - r * 0.25)}Z",
                 fill="#e2472f", stroke=INK, sw=sw)
        svg.rect(hx - r * 1.05, hy - r * 0.45, r * 2.1, r * 0.3, r * 0.12, fill="#c9361f", stroke=INK, sw=sw)
        svg.circle(hx, hy - r * 1.35, r * 0.2, fill=WHITE, stroke=INK, sw=sw)
    elif acc == "bow":
        bx, by = hx + r * 0.6, hy - r * 0.85
        svg.poly([(bx, by), (bx - r * 0.35, by - r * 0.22), (bx - r * 0.35, by + r * 0.22)], fill="#ff5a7a", stroke=INK, sw=sw)
        svg.poly([(bx, by), (bx + r * 0.35, by - r * 0.22), (bx + r * 0.35, by + r * 0.22)], fill="#ff5a7a", stroke=INK, sw=sw)
        svg.circle(bx, by, r * 0.1, fill="#ff8aa0", stroke=INK, sw=sw * 0.8)
    elif acc == "headband":
        svg.path(f"M{fmt(hx - r * 0.98)} {fmt(hy - r * 0.35)}Q{fmt(hx)} {fmt(hy - r * 0.85)} {fmt(hx + r * 0.98)} {fmt(hy - r * 0.35)}", stroke="#ffd23a", sw=r * 0.2)
    elif acc == "bandana":
        svg.path(f"M{fmt(hx - r)} {fmt(hy - r * 0.3)}Q{fmt(hx - r)} {fmt(hy - r * 1.15)} {fmt(hx)} {fmt(hy - r * 1.12)}Q{fmt(hx + r)} {fmt(hy - r * 1.15)} {fmt(hx + r)} {fmt(hy - r * 0.3)}Q{fmt(hx)} {fmt(hy - r * 0.6)} {fmt(hx - r)} {fmt(hy - r * 0.3)}Z",
                 fill="#e2472f", stroke=INK, sw=sw)
        for j in range(4):
            svg.circle(hx - r * 0.5 + j * r * 0.33, hy - r * 0.8, r * 0.06, fill=WHITE)
    elif acc == "headset":
        svg.path(f"M{fmt(hx - r * 1.02)} {fmt(hy)}Q{fmt(hx - r * 1.1)} {fmt(hy - r * 1.3)} {fmt(hx)} {fmt(hy - r * 1.25)}Q{fmt(hx + r * 1.1)} {fmt(hy - r * 1.3)} {fmt(hx + r * 1.02)} {fmt(hy)}",
                 stroke="#333", sw=r * 0.12)
        svg.rect(hx - r * 1.15, hy - r * 0.2, r * 0.3, r * 0.45, r * 0.1, fill="#444", stroke=INK, sw=sw)
        svg.path(f"M{fmt(hx - r)} {fmt(hy + r * 0.2)}Q{fmt(hx - r * 0.9)} {fmt(hy + r * 0.6)} {fmt(hx - r * 0.35)} {fmt(hy + r * 0.55)}", stroke="#333", sw=r * 0.06)
    elif acc == "earring":
        for s in (-1, 1):
            svg.circle(hx + s * r * 0.98, hy + r * 0.35, r * 0.08, fill=GOLD, stroke=INK, sw=sw * 0.6)


def _arm(svg, sx, sy, length, angle, col, skin, k):
    ex = sx + math.sin(angle) * length
    ey = sy + math.cos(angle) * length
    svg.line(sx, sy, ex, ey, stroke=INK, sw=11 * k)
    svg.line(sx, sy, ex, ey, stroke=col, sw=7.4 * k)
    svg.circle(ex, ey, 4.6 * k, fill=skin, stroke=INK, sw=1.8 * k)
    return ex, ey


ACTIONS = {
    # (left arm angles per frame, right arm angles per frame) in radians from hanging down, + is outward
    "wave": ([0.25] * 4, [2.6, 2.9, 2.6, 2.3]),
    "tray": ([0.3] * 4, [1.5, 1.5, 1.45, 1.5]),
    "arms": ([0.5, 0.55, 0.6, 0.55], [0.5, 0.55, 0.6, 0.55]),
    "phone": ([0.25] * 4, [2.3, 2.35, 2.3, 2.25]),
    "clap": ([1.1, 0.8, 1.1, 0.8], [1.1, 0.8, 1.1, 0.8]),
    "thumbs": ([0.3] * 4, [1.9, 2.0, 1.9, 1.8]),
    "stir": ([0.6] * 4, [1.2, 1.35, 1.5, 1.35]),
    "walk": ([0.2, 0.5, 0.2, -0.1], [0.2, -0.1, 0.2, 0.5]),
}


def person(svg, t, cx, foot, k, frame=0, facing=1, portrait=False):
    """A chibi staff member; k scales a figure 140 px tall. portrait draws no legs."""
    skin_i, hair, hcol, shirt, apron, pants, acc, action, eyes = t
    skin = SKINS[skin_i]
    bob = [0, -1.5, -2.5, -1][frame % 4] * k
    blink = frame % 4 == 3 and action != "walk"
    sw = 2.4 * k
    # legs
    hip = foot - 34 * k
    if not portrait:
        svg.ellipse(cx, foot - 2 * k, 26 * k, 5 * k, fill=BROWN_D, op=0.25)
        step = [0, 5, 0, -5][frame % 4] * k if action == "walk" else 0
        for s in (-1, 1):
            lx = cx + s * 8 * k + (step * s if action == "walk" else 0)
            svg.rect(lx - 6 * k, hip + bob * 0.3, 12 * k, 28 * k, 5 * k, fill=pants, stroke=INK, sw=sw)
            svg.ellipse(lx + 2 * k * facing, foot - 4 * k, 9 * k, 5 * k, fill="#4a2a14", stroke=INK, sw=sw)
    top = foot - 72 * k + bob
    r = 21 * k
    hx, hy = cx, top - 14 * k
    _hair_back(svg, hair, hcol, hx, hy, r)
    # body
    body = (f"M{fmt(cx - 20 * k)} {fmt(hip + 4 * k + bob * 0.5)}L{fmt(cx - 17 * k)} {fmt(top + 8 * k)}Q{fmt(cx)} {fmt(top - 2 * k)} {fmt(cx + 17 * k)} {fmt(top + 8 * k)}"
            f"L{fmt(cx + 20 * k)} {fmt(hip + 4 * k + bob * 0.5)}Z")
    svg.path(body, fill=shirt, stroke=INK, sw=sw)
    if apron:
        svg.path(f"M{fmt(cx - 13 * k)} {fmt(top + 14 * k)}H{fmt(cx + 13 * k)}L{fmt(cx + 16 * k)} {fmt(hip + 8 * k + bob * 0.5)}H{fmt(cx - 16 * k)}Z",
                 fill=apron, stroke=INK, sw=sw * 0.8)
        svg.rect(cx - 6 * k, top + 24 * k, 12 * k, 8 * k, 2 * k, fill=shade(apron, -0.12), stroke=INK, sw=sw * 0.6)
    if action == "none":
        la = ra = None
    else:
        la, ra = ACTIONS[action]
    # arms
    lh = rh = (cx, top)
    if la is not None:
        lh = _arm(svg, cx - 16 * k, top + 11 * k, 24 * k, -la[frame % 4] * facing if facing == 1 else la[frame % 4], shirt, skin, k)
        rh = _arm(svg, cx + 16 * k, top + 11 * k, 24 * k, ra[frame % 4] if facing == 1 else -ra[frame % 4], shirt, skin, k)
    if action == "tray":
        svg.ellipse(rh[0] + 4 * k, rh[1] - 4 * k, 18 * k, 4 * k, fill="#d8d8d8", stroke=INK, sw=sw * 0.8)
        piece(svg, "drum", rh[0] + 2 * k, rh[1] - 12 * k, 16 * k, "plain", 1)
    elif action == "phone":
        svg.rect(rh[0] - 4 * k, rh[1] - 12 * k, 8 * k, 14 * k, 2 * k, fill="#333", stroke=INK, sw=sw * 0.6)
    elif action == "thumbs":
        svg.rect(rh[0] - 1.5 * k, rh[1] - 9 * k, 3.5 * k, 8 * k, 1.5 * k, fill=skin, stroke=INK, sw=sw * 0.6)
    elif action == "stir":
        svg.line(rh[0], rh[1], rh[0] + 10 * k, rh[1] + 12 * k, stroke="#b0703a", sw=3 * k)
    # head
    for s in (-1, 1):
        svg.circle(hx + s * r * 0.98, hy + r * 0.1, r * 0.2, fill=skin, stroke=INK, sw=sw * 0.8)
    svg.circle(hx, hy, r, fill=svg.rad([(0, shade(skin, 0.2)), (1, skin)], hx - r * 0.3, hy - r * 0.3, r * 1.2), stroke=INK, sw=sw)
    _face(svg, hx + (r * 0.16 if action == "walk" else 0), hy, r, eyes, blink, acc, skin)
    _hair_front(svg, hair, hcol, hx, hy, r)
    _hat(svg, acc, hx, hy, r, shirt)


MOB_NAMES = [f"spr_mob_{k:02d}" for k in range(1, 21)]


# the touch box is the figure itself, not the empty corners around the head
@family(MOB_NAMES, lambda k: 3 if k == 6 else 4, 90, 140, origin=(45, 140), bbox=(16, 20, 74, 140))
def spr_mob_xx(svg, i, k):
    t = STAFF[k]
    if k == 6:  # the walker: 0 standing, 1 walking right, 2 walking left
        if i == 0:
            person(svg, t[:7] + ("arms",) + t[8:], 45, 138, 1.0, 0)
        else:
            facing = 1 if i == 1 else -1
            svg.begin(None if facing == 1 else "translate(90 0) scale(-1 1)")
            person(svg, t, 45, 138, 1.0, 1)
            svg.end()
        return
    person(svg, t, 45, 138, 1.0, i)


PORTRAIT_BG = ["#ffe0c0", "#ffd6e0", "#d6e8ff", "#fff0b0", "#dff5d0", "#e8dcff", "#ffe4c8", "#f6e6d0", "#d0f0ea", "#ffd8d0",
               "#ffe0f0", "#eee0cc", "#d8f0d0", "#ffd8c8", "#fff2c0", "#d8eaff", "#f0dcf0", "#e0e0e0", "#d0f0e8", "#fff0cc"]


@sprite("spr_mob", 20, 220, 220)
def spr_mob(svg, i):
    svg.rect(8, 8, 204, 204, 30, fill=PORTRAIT_BG[i], stroke=INK, sw=3)
    for j in range(5):
        svg.circle(30 + j * 40, 30 + (j % 2) * 16, 5, fill=WHITE, op=0.5)
    person(svg, STAFF[i][:7] + ("arms",) + STAFF[i][8:], 110, 280, 2.2, 0, portrait=True)


@sprite("spr_mob_icon", 20, 88, 88)
def spr_mob_icon(svg, i):
    badge_circle(svg, 44, 44, 40, PORTRAIT_BG[i])
    person(svg, STAFF[i][:7] + ("arms",) + STAFF[i][8:], 44, 126, 0.98, 0, portrait=True)
    # a name ribbon hides the body where it would leave the badge
    svg.path("M4 66Q44 80 84 66L84 84Q44 98 4 84Z", fill=svg.vlin("#f08a3a", "#d9621a", 66, 90), stroke=INK, sw=3)
    svg.path("M12 73Q44 85 76 73", stroke=WHITE, sw=2, op=0.45)
    svg.poly(star_points(44, 81, 6, 2.6), fill=GOLD, stroke=INK, sw=1.2)
