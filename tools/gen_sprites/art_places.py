"""The 20 branches (main-room backgrounds, pictures, icons, rider liveries), the owner at the fryer
and the dancing sign."""
import math
import random

from art_food import piece
from art_people import person
from common import BROWN_D, CREAM, GOLD, INK, ORANGE, RED, WHITE, badge_circle
from registry import sprite
from svg import blob, fmt, mix, shade, smooth_closed, star_points

# wall, wall pattern, wood, floor a, floor b, sky top, sky bottom, view, awning, sign shape, road, livery
BRANCHES = [
    ("#fbe3b8", "stripe", "#b87a3a", "#e9c28a", "#d9a866", "#8fd3f0", "#dff4ff", "hills", "#e2472f", "rect", "asphalt", "#e2472f"),
    ("#d9f0f2", "dots", "#7a9ab0", "#cfe2ea", "#b0ccd8", "#5ab8f0", "#c8eeff", "sea", "#2f8fd8", "wave", "boardwalk", "#2f8fd8"),
    ("#f2e0d0", "brick", "#8a5a3a", "#d0c0b0", "#b0a090", "#f6b07a", "#ffe4c0", "city", "#3a3a5a", "arch", "asphalt", "#3a3a5a"),
    ("#e6eef8", "diamond", "#6a7a9a", "#e0e8f0", "#c0ccdc", "#a8c8e8", "#f0f6ff", "snow", "#4a6ad8", "round", "snow", "#4a6ad8"),
    ("#f8e2b0", "tile", "#c08a4a", "#f0d098", "#e0b070", "#f8c060", "#fff0c0", "desert", "#e08a1a", "hex", "sand", "#e08a1a"),
    ("#ffe6ee", "flower", "#c07a8a", "#f8d8e0", "#e8b8c8", "#9ad8f8", "#fff0f6", "blossom", "#f36f8f", "round", "cobble", "#f36f8f"),
    ("#3a3a6a", "stars", "#2a2a4a", "#4a4a7a", "#3a3a60", "#141a40", "#3a3a80", "night", "#8f6ad8", "banner", "asphalt", "#8f6ad8"),
    ("#e0ecdc", "plank", "#5a7a5a", "#c8d8c0", "#a8c0a0", "#80c8e8", "#d8f0f8", "harbor", "#2e9e92", "rect", "boardwalk", "#2e9e92"),
    ("#e4f0d4", "leaf", "#6a8a3a", "#d0e0b0", "#b0c890", "#a0d8a0", "#e8f8d8", "forest", "#4e9a3a", "arch", "dirt", "#4e9a3a"),
    ("#fff0d0", "check", "#9a6a3a", "#f0dcb0", "#e0c490", "#8fc8f8", "#e8f4ff", "campus", "#d8392a", "shield", "asphalt", "#d8392a"),
    ("#ffe8c8", "stripe", "#a0522d", "#f0c890", "#d8a868", "#ffd08a", "#fff4d8", "market", "#ff7a2a", "banner", "cobble", "#ff7a2a"),
    ("#d8eef8", "wave", "#4a7aa0", "#c8dcea", "#a8c4d8", "#7ac0ec", "#d8f0ff", "river", "#1a7ab8", "wave", "asphalt", "#1a7ab8"),
    ("#e8f8e0", "leaf", "#3a8a5a", "#f8e8b0", "#e8d090", "#40c8e8", "#c0f4f0", "tropical", "#ff5a4a", "round", "sand", "#ff5a4a"),
    ("#f8e0c8", "dots", "#a0522d", "#e8c8a0", "#d0a878", "#f0b070", "#fde6c8", "autumn", "#c0581a", "hex", "dirt", "#c0581a"),
    ("#dfe4ea", "tile", "#6a7080", "#c8ccd4", "#a8b0bc", "#8a9aaa", "#c8d0d8", "rain", "#ffc93a", "rect", "asphalt", "#e0a010"),
    ("#f0e8f8", "brick", "#7a6a9a", "#e0d8e8", "#c8bcd8", "#a8c8f0", "#f0f0ff", "castle", "#6a4ab8", "shield", "cobble", "#6a4ab8"),
    ("#fff4d8", "plank", "#b0803a", "#f0dca0", "#e0c480", "#9ad8f0", "#f0fcd0", "farm", "#e2472f", "arch", "dirt", "#b83a2a"),
    ("#e8e8e8", "diamond", "#505060", "#d8d8e0", "#b8b8c8", "#6ab0e8", "#d0e8f8", "tower", "#222238", "banner", "asphalt", "#222238"),
    ("#e0f4f0", "wave", "#3a8a8a", "#d0e8e0", "#b0d4c8", "#88d0e0", "#e8fcf8", "lake", "#1aa89a", "wave", "boardwalk", "#1aa89a"),
    ("#2a2444", "stars", "#4a3a6a", "#3a3458", "#2a2448", "#0a0a28", "#3a2a6a", "space", "#ff4a8a", "hex", "asphalt", "#ff4a8a"),
]


def palm(svg, x, base, height, k):
    svg.path(f"M{fmt(x)} {fmt(base)}Q{fmt(x + 6)} {fmt(base - height / 2)} {fmt(x + 2)} {fmt(base - height)}", stroke="#a0703a", sw=5 * k)
    for a in range(6):
        ang = math.pi * (1.05 + a * 0.18)
        svg.path(f"M{fmt(x + 2)} {fmt(base - height)}q{fmt(math.cos(ang) * 16 * k)} {fmt((math.sin(ang) * 16 - 8) * k)} "
                 f"{fmt(math.cos(ang) * 30 * k)} {fmt((math.sin(ang) * 18 + 10) * k)}", stroke="#3a9a4a", sw=4.6 * k)


def view(svg, b, x, y, w, h, seed=0):
    """The outside scenery of branch b in the box (x, y, w, h); drawn fully inside it."""
    wall, pat, wood, fa, fb, sky1, sky2, kind = BRANCHES[b][:8]
    svg.rect(x, y, w, h, fill=svg.vlin(sky1, sky2, y, y + h))
    rnd = random.Random(b * 13 + seed)
    gy = y + h * 0.68
    if kind in ("night", "space"):
        for _ in range(int(w * h / 900)):
            svg.circle(x + rnd.random() * w, y + rnd.random() * h * 0.7, 0.8 + rnd.random() * 1.4, fill="#fff8d0")
        svg.circle(x + w * 0.72, y + h * 0.22, min(w, h) * 0.1, fill="#fff3b0")
        if kind == "space":
            svg.circle(x + w * 0.28, y + h * 0.4, min(w, h) * 0.16, fill="#ff8a5a", stroke=INK, sw=2)
            svg.ellipse(x + w * 0.28, y + h * 0.4, min(w, h) * 0.28, min(w, h) * 0.06, fill="none", stroke="#ffd23a", sw=3)
            svg.rect(x, gy + h * 0.12, w, y + h - gy - h * 0.12, fill="#8a7ab0")
            for j in range(5):
                svg.ellipse(x + rnd.random() * w, gy + h * 0.2 + rnd.random() * h * 0.08, 8, 3, fill="#6a5a90")
            return
    else:
        svg.circle(x + w * 0.78, y + h * 0.2, min(w, h) * 0.09, fill="#fff6c0", op=0.9)
        cs = min(1.0, min(w, h) / 160)
        for j in range(2):
            cx, cy = x + w * (0.15 + rnd.random() * 0.7), y + h * (0.14 + rnd.random() * 0.2)
            for dx, r in ((-14, 10), (0, 14), (14, 10)):
                svg.circle(cx + dx * cs, cy, r * cs, fill=WHITE, op=0.85)
    if kind in ("hills", "farm", "campus"):
        svg.path(f"M{fmt(x)} {fmt(gy)}Q{fmt(x + w * 0.3)} {fmt(gy - h * 0.25)} {fmt(x + w * 0.6)} {fmt(gy)}Q{fmt(x + w * 0.8)} {fmt(gy - h * 0.18)} {fmt(x + w)} {fmt(gy - h * 0.05)}V{fmt(y + h)}H{fmt(x)}Z",
                 fill="#8fd05a")
        svg.rect(x, gy, w, h - (gy - y), fill="#6fbf4a")
        if kind == "farm":
            svg.rect(x + w * 0.15, gy - h * 0.2, w * 0.22, h * 0.2, fill="#d8392a", stroke=INK, sw=2)
            svg.poly([(x + w * 0.13, gy - h * 0.2), (x + w * 0.26, gy - h * 0.32), (x + w * 0.39, gy - h * 0.2)], fill="#8a2a1a", stroke=INK, sw=2)
        if kind == "campus":
            svg.rect(x + w * 0.3, gy - h * 0.3, w * 0.4, h * 0.3, fill="#d8b090", stroke=INK, sw=2)
            svg.rect(x + w * 0.46, gy - h * 0.42, w * 0.08, h * 0.14, fill="#c09070", stroke=INK, sw=2)
        for j in range(3):
            tx = x + w * (0.15 + j * 0.33)
            svg.circle(tx, gy - 6, 9, fill="#4e9a3a")
    elif kind in ("sea", "harbor", "lake", "river"):
        svg.rect(x, gy - h * 0.08, w, y + h - gy + h * 0.08, fill="#3aa8e0" if kind != "lake" else "#4ac0c8")
        for j in range(4):
            yy = gy + j * h * 0.06
            svg.path(f"M{fmt(x + 10 + j * 9)} {fmt(yy)}q8 -5 16 0q8 5 16 0", stroke=WHITE, sw=2, op=0.7)
        if kind == "sea":
            svg.rect(x, gy + h * 0.16, w, y + h - gy - h * 0.16, fill="#f8e0a0")
        if kind == "harbor":
            bx = x + w * 0.5
            svg.path(f"M{fmt(bx - 20)} {fmt(gy)}h40l-8 10h-24z", fill="#e2472f", stroke=INK, sw=2)
            svg.line(bx, gy, bx, gy - 26, stroke=INK, sw=2)
            svg.poly([(bx, gy - 26), (bx + 16, gy - 4), (bx, gy - 4)], fill=WHITE, stroke=INK, sw=1.5)
        if kind == "river":
            svg.path(f"M{fmt(x)} {fmt(gy - h * 0.12)}Q{fmt(x + w / 2)} {fmt(gy - h * 0.35)} {fmt(x + w)} {fmt(gy - h * 0.12)}", stroke="#8a6a5a", sw=6)
        if kind == "lake":
            svg.poly([(x + w * 0.1, gy - h * 0.08), (x + w * 0.35, gy - h * 0.4), (x + w * 0.6, gy - h * 0.08)], fill="#8aa0c0")
            svg.poly([(x + w * 0.27, gy - h * 0.3), (x + w * 0.35, gy - h * 0.4), (x + w * 0.43, gy - h * 0.3)], fill=WHITE)
    elif kind in ("city", "tower", "night", "rain"):
        cols = {"city": ["#d89070", "#c07860", "#e8a888"], "tower": ["#8aa0b8", "#a8bcd0", "#7088a0"],
                "night": ["#2a2a50", "#3a3a68", "#24244a"], "rain": ["#8a909a", "#7a808a", "#9aa0aa"]}[kind]
        xx = x
        j = 0
        while xx < x + w:
            bw = 18 + rnd.random() * 22
            bh = h * (0.25 + rnd.random() * 0.4)
            svg.rect(xx, gy - bh + h * 0.1, min(bw, x + w - xx), y + h - (gy - bh + h * 0.1), fill=cols[j % 3])
            for wy in range(int(gy - bh + h * 0.1 + 6), int(min(gy + h * 0.1, y + h - 6)), 10):
                for wx in range(int(xx + 4), int(min(xx + bw, x + w) - 4), 8):
                    if rnd.random() < 0.7:
                        svg.rect(wx, wy, 4, 5, fill="#ffe88a" if kind == "night" else "#f6fbff", op=0.8)
            xx += bw + 2
            j += 1
        if kind == "tower":
            tx = x + w * 0.5
            svg.poly([(tx - 10, gy + h * 0.1), (tx, y + h * 0.08), (tx + 10, gy + h * 0.1)], fill="#c0c8d8", stroke=INK, sw=2)
            svg.circle(tx, y + h * 0.3, 6, fill="#e2472f", stroke=INK, sw=1.5)
        if kind == "rain":
            for _ in range(30):
                rx, ry = x + rnd.random() * w, y + rnd.random() * h
                svg.line(rx, ry, rx - 3, ry + 9, stroke="#e0f0ff", sw=1.5, op=0.8)
    elif kind == "snow":
        svg.poly([(x, gy), (x + w * 0.3, gy - h * 0.45), (x + w * 0.6, gy), ], fill="#a8b8d8")
        svg.poly([(x + w * 0.4, gy), (x + w * 0.72, gy - h * 0.35), (x + w, gy)], fill="#98a8c8")
        svg.poly([(x + w * 0.22, gy - h * 0.33), (x + w * 0.3, gy - h * 0.45), (x + w * 0.38, gy - h * 0.33)], fill=WHITE)
        svg.rect(x, gy, w, y + h - gy, fill="#f4f8ff")
        for _ in range(25):
            svg.circle(x + rnd.random() * w, y + rnd.random() * h * 0.7, 1.8, fill=WHITE)
    elif kind == "desert":
        svg.path(f"M{fmt(x)} {fmt(gy)}Q{fmt(x + w * 0.4)} {fmt(gy - h * 0.2)} {fmt(x + w)} {fmt(gy - h * 0.02)}V{fmt(y + h)}H{fmt(x)}Z", fill="#f0c070")
        svg.poly([(x + w * 0.55, gy - h * 0.05), (x + w * 0.72, gy - h * 0.32), (x + w * 0.89, gy - h * 0.05)], fill="#e0a850", stroke=INK, sw=1.5)
        cx = x + w * 0.22
        svg.rect(cx - 4, gy - h * 0.25, 8, h * 0.25, 4, fill="#4e9a3a", stroke=INK, sw=1.5)
        svg.path(f"M{fmt(cx - 4)} {fmt(gy - h * 0.12)}h-8v-12", stroke="#4e9a3a", sw=5)
    elif kind in ("blossom", "autumn", "forest", "tropical"):
        svg.rect(x, gy, w, y + h - gy, fill={"blossom": "#9ad86a", "autumn": "#c8a050", "forest": "#5aa83a", "tropical": "#f8e0a0"}[kind])
        if kind == "tropical":
            svg.rect(x, gy - h * 0.06, w, h * 0.1, fill="#40c8e8")
        for j in range(3):
            tx = x + w * (0.18 + j * 0.32)
            th = h * (0.35 + (j % 2) * 0.1)
            if kind == "tropical":
                palm(svg, tx, gy + 4, th, 0.75)
                continue
            svg.rect(tx - 3, gy - th * 0.5, 6, th * 0.5 + 4, fill="#8a5a3a")
            crown = {"blossom": "#ffb8cc", "autumn": ["#e8702a", "#f0a020", "#c8401a"][j], "forest": "#3a8a3a"}[kind]
            if kind == "forest":
                svg.poly([(tx - 16, gy - th * 0.4), (tx, gy - th * 1.1), (tx + 16, gy - th * 0.4)], fill=crown, stroke=INK, sw=1.5)
            else:
                svg.circle(tx, gy - th * 0.65, th * 0.32, fill=crown, stroke=INK, sw=1.5)
                if kind == "blossom":
                    for _ in range(5):
                        svg.circle(tx + (rnd.random() - 0.5) * th * 0.5, gy - th * 0.65 + (rnd.random() - 0.5) * th * 0.4, 2.2, fill=WHITE)
    elif kind == "market":
        svg.rect(x, gy, w, y + h - gy, fill="#e0c090")
        for j in range(3):
            sx = x + w * (0.05 + j * 0.33)
            svg.rect(sx, gy - h * 0.18, w * 0.28, h * 0.18, fill="#d8b070", stroke=INK, sw=1.5)
            for m in range(4):
                svg.rect(sx + m * w * 0.07, gy - h * 0.3, w * 0.07, h * 0.1, fill=["#ff7a2a", WHITE][m % 2])
    elif kind == "castle":
        svg.rect(x, gy, w, y + h - gy, fill="#8fc86a")
        cx = x + w * 0.5
        svg.rect(cx - w * 0.25, gy - h * 0.3, w * 0.5, h * 0.3, fill="#d8d0e8", stroke=INK, sw=2)
        for s in (-1, 1):
            svg.rect(cx + s * w * 0.25 - 8, gy - h * 0.45, 16, h * 0.45, fill="#c8c0d8", stroke=INK, sw=2)
            svg.poly([(cx + s * w * 0.25 - 11, gy - h * 0.45), (cx + s * w * 0.25, gy - h * 0.6), (cx + s * w * 0.25 + 11, gy - h * 0.45)], fill="#6a4ab8", stroke=INK, sw=2)
        svg.path(f"M{fmt(cx - 7)} {fmt(gy)}v-12a7 7 0 0 1 14 0v12z", fill="#6a4a3a")


def wall_pattern(svg, b, x, y, w, h):
    wall, pat = BRANCHES[b][0], BRANCHES[b][1]
    svg.rect(x, y, w, h, fill=svg.vlin(shade(wall, 0.12), wall, y, y + h))
    dark = shade(wall, -0.08) if pat != "stars" else shade(wall, 0.15)
    if pat == "stripe":
        for xx in range(int(x), int(x + w), 48):
            svg.rect(xx, y, 24, h, fill=dark, op=0.5)
    elif pat == "dots":
        for yy in range(int(y) + 20, int(y + h), 40):
            for xx in range(int(x) + (20 if (yy // 40) % 2 else 40), int(x + w), 40):
                svg.circle(xx, yy, 5, fill=dark)
    elif pat == "brick":
        for j, yy in enumerate(range(int(y), int(y + h), 28)):
            svg.line(x, yy, x + w, yy, stroke=dark, sw=2.5)
            for xx in range(int(x) + (0 if j % 2 else 30), int(x + w), 60):
                svg.line(xx, yy, xx, yy + 28, stroke=dark, sw=2.5)
    elif pat == "diamond":
        for yy in range(int(y), int(y + h), 50):
            for xx in range(int(x), int(x + w), 50):
                svg.poly([(xx + 25, yy + 5), (xx + 45, yy + 25), (xx + 25, yy + 45), (xx + 5, yy + 25)], fill=dark, op=0.6)
    elif pat == "tile":
        for yy in range(int(y), int(y + h), 36):
            svg.line(x, yy, x + w, yy, stroke=dark, sw=2)
        for xx in range(int(x), int(x + w), 36):
            svg.line(xx, y, xx, y + h, stroke=dark, sw=2)
    elif pat == "flower":
        for yy in range(int(y) + 30, int(y + h), 60):
            for xx in range(int(x) + (30 if (yy // 60) % 2 else 60), int(x + w), 60):
                for a in range(5):
                    svg.circle(xx + 6 * math.cos(a * 1.256), yy + 6 * math.sin(a * 1.256), 4, fill="#ffc0d4")
                svg.circle(xx, yy, 3, fill="#ffe070")
    elif pat == "stars":
        rnd = random.Random(b)
        for _ in range(int(w * h / 3000)):
            px, py = x + rnd.random() * w, y + rnd.random() * h
            svg.poly(star_points(px, py, 5, 2), fill="#ffe88a", op=0.55)
    elif pat == "plank":
        for xx in range(int(x), int(x + w), 40):
            svg.line(xx, y, xx, y + h, stroke=dark, sw=2.5)
    elif pat == "leaf":
        for yy in range(int(y) + 30, int(y + h), 64):
            for xx in range(int(x) + (32 if (yy // 64) % 2 else 0), int(x + w), 64):
                svg.ellipse(xx, yy, 10, 5, fill=dark, transform=f"rotate(-35 {xx} {yy})")
    elif pat == "check":
        for j, yy in enumerate(range(int(y), int(y + h), 40)):
            for m, xx in enumerate(range(int(x), int(x + w), 40)):
                if (j + m) % 2:
                    svg.rect(xx, yy, 40, 40, fill=dark, op=0.45)
    elif pat == "wave":
        for yy in range(int(y) + 20, int(y + h), 36):
            d = f"M{fmt(x)} {yy}" + "".join("q12 -8 24 0t24 0" for _ in range(int(w / 48) + 1))
            svg.path(d, stroke=dark, sw=3)


def sign_shape(svg, shape, cx, cy, w, h, col, sw=4):
    if shape == "rect":
        svg.rect(cx - w / 2, cy - h / 2, w, h, 10, fill=col, stroke=INK, sw=sw)
    elif shape == "arch":
        svg.path(f"M{fmt(cx - w / 2)} {fmt(cy + h / 2)}V{fmt(cy - h / 6)}Q{fmt(cx - w / 2)} {fmt(cy - h / 2 - h * 0.3)} {fmt(cx)} {fmt(cy - h / 2 - h * 0.3)}"
                 f"Q{fmt(cx + w / 2)} {fmt(cy - h / 2 - h * 0.3)} {fmt(cx + w / 2)} {fmt(cy - h / 6)}V{fmt(cy + h / 2)}Z", fill=col, stroke=INK, sw=sw)
    elif shape == "round":
        svg.ellipse(cx, cy, w / 2, h / 2 + 8, fill=col, stroke=INK, sw=sw)
    elif shape == "hex":
        svg.poly([(cx - w / 2, cy), (cx - w / 2 + 24, cy - h / 2), (cx + w / 2 - 24, cy - h / 2), (cx + w / 2, cy),
                  (cx + w / 2 - 24, cy + h / 2), (cx - w / 2 + 24, cy + h / 2)], fill=col, stroke=INK, sw=sw)
    elif shape == "banner":
        svg.poly([(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx + w / 2 - 20, cy + h / 2 - 12),
                  (cx + 20, cy + h / 2), (cx, cy + h / 2 - 12), (cx - 20, cy + h / 2), (cx - w / 2 + 20, cy + h / 2 - 12),
                  (cx - w / 2, cy + h / 2)], fill=col, stroke=INK, sw=sw)
    elif shape == "wave":
        d = f"M{fmt(cx - w / 2)} {fmt(cy - h / 2)}" + "".join(f"q{fmt(w / 8)} -10 {fmt(w / 4)} 0" for _ in range(4))
        d += f"V{fmt(cy + h / 2)}" + "".join(f"q{fmt(-w / 8)} 10 {fmt(-w / 4)} 0" for _ in range(4)) + "Z"
        svg.path(d, fill=col, stroke=INK, sw=sw)
    elif shape == "shield":
        svg.path(f"M{fmt(cx - w / 2)} {fmt(cy - h / 2)}H{fmt(cx + w / 2)}V{fmt(cy + h * 0.1)}Q{fmt(cx + w / 2)} {fmt(cy + h / 2)} {fmt(cx)} {fmt(cy + h / 2 + 10)}"
                 f"Q{fmt(cx - w / 2)} {fmt(cy + h / 2)} {fmt(cx - w / 2)} {fmt(cy + h * 0.1)}Z", fill=col, stroke=INK, sw=sw)


def window(svg, b, x, y, w, h, frame_col):
    svg.rect(x - 10, y - 10, w + 20, h + 20, 14, fill=frame_col, stroke=INK, sw=3.5)
    view(svg, b, x, y, w, h)
    svg.rect(x, y, w, h, 4, fill="none", stroke=INK, sw=3)
    svg.line(x + w / 2, y, x + w / 2, y + h, stroke=frame_col, sw=7)
    svg.line(x, y + h * 0.45, x + w, y + h * 0.45, stroke=frame_col, sw=7)
    svg.poly([(x + 8, y + h - 8), (x + w * 0.3, y + 8), (x + w * 0.42, y + 8), (x + 20, y + h - 8)], fill=WHITE, op=0.2)
    svg.rect(x - 16, y + h + 8, w + 32, 12, 5, fill=shade(frame_col, -0.1), stroke=INK, sw=3)


def menu_board(svg, b, cx, cy):
    aw, shape = BRANCHES[b][8], BRANCHES[b][9]
    sign_shape(svg, shape, cx, cy - 96, 250, 52, aw)
    svg.rect(cx - 100, cy - 110, 200, 8, 4, fill=WHITE, op=0.25)
    # chicken logo badge on the header: a drumstick in a white disc
    svg.circle(cx, cy - 96, 20, fill=WHITE, stroke=INK, sw=3)
    piece(svg, "drum", cx, cy - 96, 30, "plain", 4, rot=-0.4)
    for s in (-1, 1):
        for j in range(3):
            svg.circle(cx + s * (50 + j * 22), cy - 96, 5, fill="#fff3c0", stroke=INK, sw=1.5)
    # chalk board
    svg.rect(cx - 140, cy - 62, 280, 150, 12, fill="#9a5a2b", stroke=INK, sw=4)
    svg.rect(cx - 128, cy - 50, 256, 126, 8, fill="#2f4a3a" if b not in (6, 19) else "#3a2a4a", stroke="#6e3b18", sw=3)
    kinds = [("drum", "plain"), ("wing", "red"), ("nugget", "soy"), ("thigh", "honey")]
    for j, (k, g) in enumerate(kinds):
        px = cx - 96 + (j % 2) * 128
        py = cy - 20 + (j // 2) * 56
        piece(svg, k, px, py, 34, g, j + b)
        svg.line(px + 26, py - 6, px + 84, py - 6, stroke="#f4f0e0", sw=3, op=0.8)
        svg.line(px + 26, py + 6, px + 64, py + 6, stroke="#ffd23a", sw=3, op=0.8)
    svg.path(f"M{fmt(cx - 120)} {fmt(cy + 62)}q20 -6 40 0", stroke=WHITE, sw=2, op=0.4)


def lamp(svg, x, y_top, length, col):
    svg.line(x, y_top, x, y_top + length, stroke=INK, sw=2.5)
    y = y_top + length
    svg.ellipse(x, y + 34, 40, 20, fill="#fff3b0", op=0.25)
    svg.path(f"M{fmt(x - 24)} {fmt(y + 22)}Q{fmt(x - 22)} {fmt(y)} {fmt(x)} {fmt(y)}Q{fmt(x + 22)} {fmt(y)} {fmt(x + 24)} {fmt(y + 22)}Z", fill=col, stroke=INK, sw=3)
    svg.ellipse(x, y + 22, 10, 5, fill="#fff6c0", stroke=INK, sw=2)


def road(svg, b, y0, y1):
    kind = BRANCHES[b][10]
    cols = {"asphalt": ("#6a6470", "#5a5460"), "boardwalk": ("#c8965a", "#a87a48"), "snow": ("#e8eef8", "#c8d4e8"),
            "sand": ("#f0d090", "#d8b470"), "cobble": ("#b0a090", "#908070"), "dirt": ("#b88a5a", "#9a7048")}[kind]
    svg.rect(0, y0, 744, y1 - y0, fill=svg.vlin(cols[0], cols[1], y0, y1))
    rnd = random.Random(b * 7)
    if kind == "asphalt":
        for x in range(0, 744, 80):
            svg.rect(x + 10, y0 + (y1 - y0) * 0.42, 44, 6, 3, fill="#fff2b0", op=0.9)
    elif kind == "boardwalk":
        for x in range(0, 744, 30):
            svg.line(x, y0, x, y1, stroke=cols[1], sw=2.5)
    elif kind == "cobble":
        for j, yy in enumerate(range(int(y0) + 8, int(y1), 18)):
            for x in range((j % 2) * 14, 744, 28):
                svg.ellipse(x, yy, 12, 7, fill=cols[1], op=0.7)
    else:
        for _ in range(60):
            svg.ellipse(rnd.random() * 744, y0 + rnd.random() * (y1 - y0), 5 + rnd.random() * 6, 2, fill=cols[1], op=0.7)


DECOR = ["plant", "buoy", "neon", "snowman", "cactus", "flowers", "moon", "anchor", "mushroom", "books",
         "lantern", "fishbowl", "palm", "pumpkin", "umbrella", "shield", "hay", "tv", "duck", "rocket"]


def decor(svg, kind, x, base):
    """A corner piece that tells the branches apart: it stands on the floor at (x, base)."""
    svg.ellipse(x, base - 4, 30, 6, fill=BROWN_D, op=0.2)
    if kind in ("plant", "palm", "flowers", "cactus"):
        pot = {"plant": "#c9783a", "palm": "#e0b060", "flowers": "#f36f8f", "cactus": "#d8642a"}[kind]
        svg.rect(x - 17, base - 52, 34, 48, 6, fill=pot, stroke=INK, sw=3)
        svg.rect(x - 20, base - 56, 40, 10, 4, fill=shade(pot, 0.15), stroke=INK, sw=2.5)
        top = base - 56
        if kind == "plant":
            for a in (-0.6, -0.2, 0.2, 0.6):
                px, py = x + math.sin(a) * 18, top - 20 - math.cos(a) * 6
                svg.ellipse(px, py, 8, 18, fill="#5aa83a", stroke=INK, sw=2, transform=f"rotate({fmt(a * 57)} {fmt(px)} {fmt(py)})")
        elif kind == "palm":
            palm(svg, x, top, 56, 1.3)
        elif kind == "flowers":
            for j, c in enumerate(("#ffd23a", "#ffffff", "#ff6a8a", "#8f6ad8")):
                fx, fy = x - 15 + j * 10, top - 22 - (j % 2) * 10
                svg.line(fx, top, fx, fy, stroke="#4e9a3a", sw=3)
                for m in range(5):
                    svg.circle(fx + 5 * math.cos(m * 1.256), fy + 5 * math.sin(m * 1.256), 4, fill=c, stroke=INK, sw=1)
                svg.circle(fx, fy, 2.5, fill="#ffb000")
        else:
            svg.rect(x - 9, top - 50, 18, 52, 9, fill="#5aa83a", stroke=INK, sw=2.5)
            svg.path(f"M{x - 9} {top - 26}h-10v-16", stroke=INK, sw=9)
            svg.path(f"M{x - 9} {top - 26}h-10v-16", stroke="#5aa83a", sw=5)
            svg.path(f"M{x + 9} {top - 16}h10v-14", stroke=INK, sw=9)
            svg.path(f"M{x + 9} {top - 16}h10v-14", stroke="#5aa83a", sw=5)
            svg.circle(x, top - 52, 5, fill="#ff6a8a", stroke=INK, sw=1.5)
    elif kind == "snowman":
        svg.circle(x, base - 22, 20, fill=WHITE, stroke=INK, sw=3)
        svg.circle(x, base - 58, 15, fill=WHITE, stroke=INK, sw=3)
        svg.circle(x - 5, base - 61, 2, fill=INK)
        svg.circle(x + 5, base - 61, 2, fill=INK)
        svg.poly([(x, base - 57), (x + 12, base - 55), (x, base - 53)], fill=ORANGE)
        svg.rect(x - 14, base - 46, 28, 6, 3, fill=RED, stroke=INK, sw=1.5)
        svg.rect(x - 10, base - 92, 20, 20, 2, fill="#333", stroke=INK, sw=2)
        svg.rect(x - 15, base - 74, 30, 5, 2, fill="#333")
    elif kind in ("buoy", "anchor", "shield"):
        svg.rect(x - 4, base - 40, 8, 36, 2, fill="#8a6a4a", stroke=INK, sw=2)
        if kind == "buoy":
            svg.circle(x, base - 60, 22, fill="#ff5a4a", stroke=INK, sw=3)
            for a in range(4):
                svg.path(f"M{fmt(x + 22 * math.cos(a * 1.57 + 0.4))} {fmt(base - 60 + 22 * math.sin(a * 1.57 + 0.4))}A22 22 0 0 1 "
                         f"{fmt(x + 22 * math.cos(a * 1.57 + 1.1))} {fmt(base - 60 + 22 * math.sin(a * 1.57 + 1.1))}", stroke=WHITE, sw=9)
            svg.circle(x, base - 60, 11, fill="#d9f0f2", stroke=INK, sw=2.5)
        elif kind == "anchor":
            svg.circle(x, base - 86, 7, fill="none", stroke=INK, sw=5)
            svg.line(x, base - 80, x, base - 40, stroke=INK, sw=6)
            svg.line(x - 14, base - 70, x + 14, base - 70, stroke=INK, sw=5)
            svg.path(f"M{x - 20} {base - 52}q20 22 40 0", stroke=INK, sw=6)
        else:
            svg.path(f"M{x - 22} {base - 88}H{x + 22}V{base - 66}Q{x + 22} {base - 44} {x} {base - 36}Q{x - 22} {base - 44} {x - 22} {base - 66}Z",
                     fill="#6a4ab8", stroke=INK, sw=3)
            svg.poly(star_points(x, base - 66, 10, 4), fill=GOLD, stroke=INK, sw=1.5)
    elif kind in ("neon", "moon", "tv"):
        svg.rect(x - 26, base - 40, 52, 36, 5, fill="#7a4a2a", stroke=INK, sw=3)
        if kind == "neon":
            svg.rect(x - 24, base - 96, 48, 50, 8, fill="#2a2a4a", stroke=INK, sw=3)
            svg.path(f"M{x - 12} {base - 58}v-26l12 14l12 -14v26", stroke="#ff5ac8", sw=4)
        elif kind == "moon":
            svg.line(x, base - 40, x, base - 70, stroke=INK, sw=3)
            svg.circle(x, base - 84, 16, fill="#fff3a0", stroke=INK, sw=3)
            svg.circle(x + 7, base - 88, 12, fill="#3a3a6a")
        else:
            svg.rect(x - 24, base - 82, 48, 38, 6, fill="#4a4a5a", stroke=INK, sw=3)
            svg.rect(x - 18, base - 76, 36, 26, 3, fill="#8fd3f0")
            piece(svg, "drum", x, base - 63, 18, "plain", 2, rot=-0.4)
    elif kind == "mushroom":
        svg.rect(x - 8, base - 34, 16, 30, 6, fill="#fff3dc", stroke=INK, sw=2.5)
        svg.path(f"M{x - 28} {base - 32}Q{x - 26} {base - 66} {x} {base - 66}Q{x + 26} {base - 66} {x + 28} {base - 32}Z", fill=RED, stroke=INK, sw=3)
        for dx, dy in ((-12, -46), (8, -54), (14, -40)):
            svg.circle(x + dx, base + dy, 4, fill=WHITE)
    elif kind == "books":
        for j, c in enumerate(("#d8392a", "#3f7fbf", "#ffc93a", "#4e9a3a")):
            svg.rect(x - 24, base - 14 - j * 14, 48 - j * 4, 12, 2, fill=c, stroke=INK, sw=2)
        svg.path(f"M{x - 10} {base - 70}l10 -6l10 6l-10 6z", fill="#333", stroke=INK, sw=2)
    elif kind == "lantern":
        svg.line(x, base - 4, x, base - 96, stroke="#6e3b18", sw=4)
        for j, c in enumerate((RED, "#ff9a3a")):
            ly = base - 80 + j * 36
            svg.ellipse(x, ly, 16, 14, fill=c, stroke=INK, sw=2.5)
            svg.rect(x - 7, ly - 16, 14, 5, 2, fill=GOLD, stroke=INK, sw=1.5)
    elif kind == "fishbowl":
        svg.rect(x - 20, base - 30, 40, 26, 4, fill="#9a5a2b", stroke=INK, sw=2.5)
        svg.circle(x, base - 52, 22, fill="#bfe8f8", fop=0.8, stroke=INK, sw=3)
        svg.ellipse(x + 2, base - 50, 8, 5, fill=ORANGE, stroke=INK, sw=1.5)
        svg.poly([(x - 6, base - 50), (x - 12, base - 55), (x - 12, base - 45)], fill=ORANGE, stroke=INK, sw=1.5)
    elif kind == "pumpkin":
        for dx in (-14, 14, 0):
            svg.ellipse(x + dx, base - 24, 16, 20, fill="#f08a1a", stroke=INK, sw=2.5)
        svg.rect(x - 3, base - 52, 6, 10, 2, fill="#4e9a3a", stroke=INK, sw=1.5)
    elif kind == "umbrella":
        svg.rect(x - 14, base - 40, 28, 36, 4, fill="#6a7080", stroke=INK, sw=2.5)
        svg.path(f"M{x + 4} {base - 36}V{base - 96}", stroke=INK, sw=3)
        svg.path(f"M{x - 22} {base - 80}Q{x + 4} {base - 112} {x + 30} {base - 80}Z", fill="#ffc93a", stroke=INK, sw=2.5)
    elif kind == "hay":
        svg.rect(x - 26, base - 40, 52, 36, 8, fill="#f0d060", stroke=INK, sw=3)
        for j in range(4):
            svg.line(x - 20 + j * 13, base - 36, x - 18 + j * 13, base - 8, stroke="#c9a030", sw=2)
        svg.ellipse(x, base - 48, 12, 10, fill=WHITE, stroke=INK, sw=2)
        svg.path(f"M{x - 4} {base - 60}q2 -6 4 0q2 -6 4 0", fill=RED, stroke=INK, sw=1.5)
    elif kind == "duck":
        svg.ellipse(x, base - 20, 24, 16, fill="#ffd23a", stroke=INK, sw=3)
        svg.circle(x + 14, base - 42, 12, fill="#ffd23a", stroke=INK, sw=3)
        svg.poly([(x + 24, base - 44), (x + 34, base - 40), (x + 24, base - 37)], fill=ORANGE, stroke=INK, sw=1.5)
        svg.circle(x + 17, base - 45, 2, fill=INK)
    elif kind == "rocket":
        svg.path(f"M{x} {base - 104}Q{x + 18} {base - 84} {x + 14} {base - 30}H{x - 14}Q{x - 18} {base - 84} {x} {base - 104}Z", fill=WHITE, stroke=INK, sw=3)
        svg.circle(x, base - 70, 7, fill="#8fd3f0", stroke=INK, sw=2)
        for sx in (-1, 1):
            svg.poly([(x + sx * 14, base - 50), (x + sx * 26, base - 24), (x + sx * 12, base - 30)], fill="#ff4a8a", stroke=INK, sw=2)
        svg.poly([(x - 8, base - 30), (x + 8, base - 30), (x, base - 10)], fill=GOLD, stroke=INK, sw=2)


@sprite("spri_map", 20, 744, 960, origin=(0, 0))
def spri_map(svg, b):
    wall, pat, wood, fa, fb = BRANCHES[b][:5]
    aw = BRANCHES[b][8]
    wall_pattern(svg, b, 0, 0, 744, 560)
    # ceiling trim and a striped awning strip under the top bar
    svg.rect(0, 118, 744, 16, fill=wood, stroke=INK, sw=3)
    svg.rect(0, 134, 744, 6, fill=BROWN_D, op=0.15)
    # wainscot
    svg.rect(0, 440, 744, 120, fill=svg.vlin(shade(wood, 0.1), shade(wood, -0.1), 440, 560))
    for x in range(0, 744, 46):
        svg.rect(x + 6, 452, 34, 96, 6, fill="none", stroke=shade(wood, -0.25), sw=2.5)
    svg.rect(0, 432, 744, 14, fill=shade(wood, 0.2), stroke=INK, sw=3)
    window(svg, b, 122, 196, 92, 160, wood)
    window(svg, b, 530, 196, 92, 160, wood)
    menu_board(svg, b, 372, 290)
    lamp(svg, 226, 134, 30, aw)
    lamp(svg, 518, 134, 30, aw)
    # shelf with jars and plants above the wainscot
    for sx in (116, 520):
        svg.rect(sx - 8, 392, 120, 10, 4, fill=wood, stroke=INK, sw=2.5)
        for j, c in enumerate(("#e2472f", "#ffc93a", "#7cc25a")):
            jx = sx + 6 + j * 36
            svg.rect(jx, 364, 26, 28, 6, fill=c, stroke=INK, sw=2.5)
            svg.rect(jx + 3, 358, 20, 8, 3, fill=CREAM, stroke=INK, sw=2)
    # floor
    svg.rect(0, 560, 744, 150, fill=fa)
    for j, yy in enumerate(range(560, 710, 30)):
        for m, xx in enumerate(range(-30 + (j % 2) * 30, 744, 60)):
            svg.rect(xx, yy, 30, 30, fill=fb)
    svg.rect(0, 560, 744, 150, fill=svg.vlin("#000000", "#000000", 560, 710), op=0.05)
    # counter
    svg.rect(206, 614, 332, 18, 6, fill=shade(wood, 0.15), stroke=INK, sw=3.5)
    svg.rect(214, 630, 316, 70, 4, fill=aw, stroke=INK, sw=3.5)
    for x in range(214, 530, 40):
        svg.rect(x + 8, 640, 24, 50, 5, fill=WHITE, op=0.18)
    svg.rect(214, 690, 316, 10, fill=shade(aw, -0.3))
    # stools and a potted plant at the sides of the room
    for sx in (150, 566):
        svg.ellipse(sx, 690, 26, 6, fill=BROWN_D, op=0.2)
        svg.rect(sx - 20, 636, 40, 10, 5, fill="#e2472f" if b % 2 == 0 else "#3fb5a8", stroke=INK, sw=2.5)
        svg.line(sx, 646, sx, 688, stroke="#6e5a4a", sw=5)
        svg.line(sx - 14, 688, sx + 14, 688, stroke="#6e5a4a", sw=4)
    decor(svg, DECOR[b], 614, 700)
    # shop front threshold and the street
    svg.rect(0, 704, 744, 16, fill="#d8c8b0", stroke=INK, sw=3)
    svg.rect(0, 720, 744, 22, fill="#c8b8a0")
    for x in range(0, 744, 48):
        svg.line(x, 720, x, 742, stroke="#a89880", sw=2)
    road(svg, b, 742, 960)
    svg.rect(0, 742, 744, 5, fill=INK, op=0.3)


def shopfront(svg, b, cx, top, k):
    """Branch b's shop seen from the street, 160k wide, its wall starting at top."""
    aw, shape = BRANCHES[b][8], BRANCHES[b][9]
    wall, wood = BRANCHES[b][0], BRANCHES[b][2]
    sw = max(1.5, 3 * k)
    svg.rect(cx - 80 * k, top, 160 * k, 116 * k, 4 * k, fill=wall, stroke=INK, sw=sw)
    for j in range(6):
        svg.path(f"M{fmt(cx - 88 * k + j * 29.3 * k)} {fmt(top + 20 * k)}h{fmt(29.3 * k)}v{fmt(10 * k)}"
                 f"a{fmt(14.6 * k)} {fmt(9 * k)} 0 0 1 {fmt(-29.3 * k)} 0z", fill=aw if j % 2 == 0 else WHITE, stroke=INK, sw=sw * 0.7)
    sign_shape(svg, shape, cx, top - 8 * k, 150 * k, 30 * k, aw, sw=max(1.6, 4 * k))
    svg.circle(cx, top - 8 * k, 12 * k, fill=WHITE, stroke=INK, sw=sw * 0.7)
    piece(svg, "drum", cx, top - 8 * k, 18 * k, "plain", 2, rot=-0.4)
    svg.rect(cx - 64 * k, top + 46 * k, 44 * k, 46 * k, 4 * k, fill="#bfe8f8", stroke=INK, sw=sw * 0.8)
    svg.rect(cx - 8 * k, top + 44 * k, 40 * k, 72 * k, 4 * k, fill=wood, stroke=INK, sw=sw * 0.8)
    svg.circle(cx + 24 * k, top + 82 * k, 3 * k, fill=GOLD)
    svg.rect(cx + 42 * k, top + 46 * k, 28 * k, 46 * k, 4 * k, fill="#bfe8f8", stroke=INK, sw=sw * 0.8)


@sprite("spr_chain", 20, 300, 200)
def spr_chain(svg, b):
    svg.rect(4, 4, 292, 192, 18, fill=INK)
    view(svg, b, 8, 8, 284, 184, seed=3)
    shopfront(svg, b, 150, 66, 1.0)
    svg.rect(8, 180, 284, 12, fill="#9a8a7a")
    svg.rect(4, 4, 292, 192, 18, fill="none", stroke=INK, sw=6)


@sprite("spr_chain_icon", 20, 88, 88)
def spr_chain_icon(svg, b):
    svg.rect(4, 8, 80, 78, 16, fill=BROWN_D, op=0.22)
    svg.rect(4, 4, 80, 80, 16, fill=INK)
    view(svg, b, 8, 8, 72, 72, seed=5)
    shopfront(svg, b, 44, 42, 0.3)
    svg.rect(8, 76, 72, 4, fill="#9a8a7a")
    svg.rect(6.5, 6.5, 75, 75, 13, fill="none", stroke=INK, sw=5)
    svg.rect(10, 10, 68, 68, 10, fill="none", stroke=WHITE, sw=2, op=0.5)


LIVERY_ACCENT = ["#fff3d6", "#ffffff", "#ff9a3a", "#ffffff", "#7a4a20", "#ffffff", "#ffd23a", "#ffffff", "#ffe45a", "#ffc93a",
                 "#6fbf4a", "#ffd23a", "#3fd0c8", "#fff0d0", "#6a6a7a", "#d8d8e8", "#ffffff", "#e2472f", "#1a3a6a", "#8f3ad8"]


@sprite("spr_scooter", 40, 130, 100)
def spr_scooter(svg, i):
    b = i // 2
    col, acc = BRANCHES[b][11], LIVERY_ACCENT[b]
    if i % 2 == 0:
        svg.begin("translate(130 0) scale(-1 1)")
    # drawn facing right
    svg.ellipse(66, 95, 54, 5, fill=BROWN_D, op=0.25)
    for j in range(3):
        svg.line(4 - j * 2, 54 + j * 9, -6, 54 + j * 9, stroke=INK, sw=2.5, op=0.35)
    # delivery box on the rack
    svg.rect(4, 30, 42, 36, 7, fill=acc, stroke=INK, sw=3)
    svg.rect(4, 30, 42, 10, 5, fill=col, stroke=INK, sw=2.5)
    svg.circle(25, 53, 10, fill=WHITE, stroke=INK, sw=2)
    piece(svg, "drum", 25, 53, 15, "plain", 1, rot=-0.4)
    # scooter body
    for wx in (28, 102):
        svg.circle(wx, 82, 14, fill="#3a3440", stroke=INK, sw=3)
        svg.circle(wx, 82, 6, fill="#d8d8e0", stroke=INK, sw=2)
    svg.path("M14 80Q12 62 34 62H66L82 42H94L104 72Q114 74 116 82H88Q82 68 68 72L62 80Z", fill=col, stroke=INK, sw=3)
    svg.path("M20 68Q26 64 60 65", stroke=acc, sw=4, op=0.9)
    svg.path("M84 46L98 68", stroke=WHITE, sw=2.5, op=0.35)
    svg.line(90, 46, 95, 34, stroke=INK, sw=4.5)
    svg.line(90, 34, 104, 31, stroke=INK, sw=5)
    svg.circle(107, 56, 4.5, fill="#fff3b0", stroke=INK, sw=1.8)
    # rider: chibi body leaning to the handlebar
    svg.path("M56 60L60 40Q66 32 76 38L82 56Z", fill=col, stroke=INK, sw=3)
    svg.path("M62 44Q64 52 80 50", stroke=acc, sw=3)
    svg.line(72, 46, 93, 36, stroke=INK, sw=9)
    svg.line(72, 46, 93, 36, stroke=col, sw=5.5)
    svg.circle(94, 35, 4, fill="#ffdcbc", stroke=INK, sw=1.6)
    svg.path("M60 60L78 62L82 76", stroke=INK, sw=10)
    svg.path("M60 60L78 62L82 76", stroke="#3a3a5a", sw=6.5)
    svg.ellipse(86, 77, 7, 4, fill="#4a2a14", stroke=INK, sw=2)
    svg.circle(68, 22, 15, fill="#ffdcbc", stroke=INK, sw=2.5)
    svg.path("M52 24Q51 4 68 4Q86 4 85 20H70L66 26Z", fill=col, stroke=INK, sw=2.5)
    svg.path("M58 8Q66 4 74 6", stroke=acc, sw=3.5)
    svg.circle(76, 24, 2.6, fill=INK)
    svg.circle(76.8, 23, 0.9, fill=WHITE)
    svg.ellipse(78, 30, 3.4, 1.8, fill="#ff8a8a", op=0.6)
    svg.path("M72 31q3 2 6 0", stroke=INK, sw=1.5)
    svg.path("M54 28Q56 36 64 36", stroke=INK, sw=2)
    if i % 2 == 0:
        svg.end()


def fryer(svg, cx, cy, frame):
    """The steel fryer whose oil surface centre is (cx, cy)."""
    svg.ellipse(cx, cy + 60, 100, 8, fill=BROWN_D, op=0.25)
    svg.rect(cx - 92, cy - 6, 184, 64, 10, fill=svg.vlin("#dfe4ea", "#9aa4b0", cy - 6, cy + 58), stroke=INK, sw=3.5)
    svg.rect(cx - 84, cy + 10, 168, 8, 4, fill=WHITE, op=0.5)
    for j in range(5):
        svg.circle(cx - 60 + j * 30, cy + 38, 5, fill="#7a848e", stroke=INK, sw=1.5)
    svg.circle(cx + 70, cy + 38, 7, fill=RED if frame % 4 < 2 else "#ff8a5a", stroke=INK, sw=2)
    svg.rect(cx - 86, cy - 14, 172, 14, 6, fill="#c8ced6", stroke=INK, sw=3)
    svg.ellipse(cx, cy - 6, 78, 9, fill=svg.lin([(0, "#f0b030"), (0.5, "#ffd870"), (1, "#e09a20")], cx - 78, 0, cx + 78, 0), stroke=INK, sw=2.5)


@sprite("spr_main_character", 8, 240, 260, origin=(120, 200))
def spr_main_character(svg, i):
    cx, cy = 120, 200
    shake = [(0, 0), (-3, -3), (-5, -5), (-2, -2), (2, 0), (4, -3), (2, -5), (0, -2)][i]
    # the owner behind the fryer
    owner = (1, "short", "#5a3417", "#ffffff", ORANGE, "#4a4a6a", "chefhat", "none", "happy" if i in (2, 3) else "dot")
    svg.begin(f"translate(0 {fmt(shake[1] * 0.3)})")
    person(svg, owner, 120, 250, 1.55, 0 if i != 7 else 3, portrait=True)
    svg.end()
    # steam
    for j in range(3):
        t = (i + j * 3) % 8 / 8
        sx = cx - 40 + j * 40 + math.sin(t * 6.28 + j) * 6
        sy = cy - 30 - t * 60
        svg.circle(sx, sy, 8 + t * 10, fill=WHITE, op=0.55 * (1 - t))
    # fryer front covers the body
    fryer(svg, cx, cy, i)
    # the basket in the oil, shaken about
    bx, by = cx + shake[0], cy + shake[1]
    svg.path(f"M{fmt(bx - 44)} {fmt(by - 22)}H{fmt(bx + 44)}L{fmt(bx + 38)} {fmt(by + 2)}H{fmt(bx - 38)}Z", fill="#8a949e", stroke=INK, sw=2.5, op=0.9)
    for j in range(4):
        piece(svg, ["drum", "wing", "thigh", "nugget"][(j + i // 4) % 4], bx - 27 + j * 18, by - 22 - (j % 2) * 5 + (3 if (i + j) % 2 else 0), 26,
              "plain", j + i, rot=(i + j) * 0.4)
    for j in range(6):
        t = (i * 3 + j * 5) % 8
        svg.circle(cx - 60 + j * 24, cy - 6 - (t % 3), 3 + t % 3, fill="#fff2b0", stroke="#d89a20", sw=1.2)
    svg.path(f"M{fmt(bx - 44)} {fmt(by - 22)}H{fmt(bx + 44)}", stroke=INK, sw=3)
    # handle up to the cook's hands; the arms follow the shake
    hx, hy = bx + 58, by - 50
    svg.line(bx + 40, by - 22, hx, hy, stroke=INK, sw=8)
    svg.line(bx + 40, by - 22, hx, hy, stroke="#6e5a4a", sw=4.5)
    k = 1.55
    sy = 250 - 72 * k + shake[1] * 0.3 + 11 * k
    for sx, ex, ey in ((120 + 16 * k, hx, hy), (120 - 16 * k, bx - 52, by - 26)):
        svg.line(sx, sy, ex, ey, stroke=INK, sw=11 * k)
        svg.line(sx, sy, ex, ey, stroke=WHITE, sw=7.4 * k)
        svg.circle(ex, ey, 5 * k, fill="#f6c9a0", stroke=INK, sw=1.8 * k)


@sprite("spr_main_standard", 4, 110, 190, origin=(55, 190))
def spr_main_standard(svg, i):
    sway = [0, 8, 0, -8][i]
    svg.ellipse(55, 184, 34, 6, fill=BROWN_D, op=0.3)
    svg.rect(33, 160, 44, 26, 6, fill="#6e7a88", stroke=INK, sw=3)
    svg.rect(33, 160, 44, 6, 3, fill="#9aa4b0")
    # inflatable chick: a swaying tube
    top = (55 + sway, 30)
    pts_l = [(40, 162), (38 + sway * 0.3, 120), (38 + sway * 0.7, 80), (top[0] - 18, 40)]
    pts_r = [(top[0] + 18, 40), (72 + sway * 0.7, 80), (72 + sway * 0.3, 120), (70, 162)]
    from svg import smooth_open
    d = smooth_open(pts_l) + f"Q{fmt(top[0])} {fmt(top[1] - 30)} {fmt(top[0] + 18)} 40" + smooth_open(pts_r)[
        smooth_open(pts_r).index("C"):] + "Z"
    svg.path(d, fill=svg.vlin("#ffd84a", "#f5a020", 10, 160), stroke=INK, sw=3)
    # arms
    for s in (-1, 1):
        a = (1 if s == 1 else -1) * (0.6 + 0.5 * math.sin((i + (s > 0) * 2) * math.pi / 2))
        ax, ay = 55 + sway * 0.6 + s * 16, 92
        ex, ey = ax + s * 28 * math.cos(a * s) , ay - 26 * math.sin(abs(a))
        svg.line(ax, ay, ex, ey, stroke=INK, sw=12)
        svg.line(ax, ay, ex, ey, stroke="#ffc93a", sw=8)
    # face
    fx, fy = top[0], 56
    svg.circle(fx - 8, fy, 3.5, fill=INK)
    svg.circle(fx + 8, fy, 3.5, fill=INK)
    svg.poly([(fx - 6, fy + 6), (fx + 6, fy + 6), (fx, fy + 14)], fill=ORANGE, stroke=INK, sw=2)
    svg.ellipse(fx - 14, fy + 8, 4, 2.5, fill="#ff8a8a", op=0.7)
    svg.ellipse(fx + 14, fy + 8, 4, 2.5, fill="#ff8a8a", op=0.7)
    svg.path(f"M{fmt(fx - 4)} {fmt(fy - 22)}q4 -12 8 0q4 -8 6 2", fill="#e2472f", stroke=INK, sw=2)
    # a sign board on the tube
    svg.rect(34 + sway * 0.4, 112, 42, 30, 6, fill=WHITE, stroke=INK, sw=2.5)
    piece(svg, "drum", 55 + sway * 0.4, 127, 22, "plain", 1, rot=-0.4)
