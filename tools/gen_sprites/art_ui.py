"""Bars, panels, buttons, plates and markers of the interface."""
import math

import icons
import text
from common import (BROWN, BROWN_D, CREAM, CREAM2, CREAM3, GOLD, GOLD_D, GREEN, GREY, INK, ORANGE, ORANGE_D,
                    PAPER_EDGE, PINK, RED, TEAL, WHITE, arrow, button, close_x, coin, panel, rays, round_button,
                    shadow_rect, star)
from registry import sprite
from svg import fmt, mix, rounded_rect_path, shade


def scallops(svg, x0, x1, y, r, cols, stroke=INK):
    """An awning edge: half discs hanging below y, alternating colours."""
    n = int(round((x1 - x0) / (2 * r)))
    w = (x1 - x0) / n
    for j in range(n):
        x = x0 + j * w
        svg.path(f"M{fmt(x)} {fmt(y)}a{fmt(w / 2)} {fmt(r)} 0 0 0 {fmt(w)} 0Z", fill=cols[j % len(cols)], stroke=stroke, sw=2.5)


def stripes(svg, x, y, w, h, n, a, b):
    sw = w / n
    for j in range(n):
        svg.rect(x + j * sw, y, sw + 0.5, h, fill=a if j % 2 == 0 else b)


@sprite("spr_topbar", 1, 540, 130, origin=(0, 0))
def spr_topbar(svg, i):
    svg.rect(0, 0, 540, 108, fill=svg.vlin("#e85a33", "#c93f24", 0, 108))
    stripes(svg, 0, 0, 540, 100, 18, "#e9553a", "#f06a45")
    svg.rect(0, 0, 540, 100, fill=svg.vlin("#ffffff", "#000000", 0, 100), op=0.08)
    svg.rect(0, 96, 540, 12, fill="#b5361f")
    scallops(svg, -10, 550, 104, 20, ["#e9553a", "#fff3df"])
    # purse plate
    shadow_rect(svg, 130, 20, 280, 60, 30)
    svg.rect(130, 18, 280, 60, 30, fill="#7a3f1a", stroke=INK, sw=3)
    svg.rect(136, 22, 268, 50, 25, fill=svg.vlin("#fffaf0", "#fbe6bd", 22, 72), stroke="#c9843a", sw=2)
    coin(svg, 160, 47, 20)
    # sockets for the two round buttons
    for x in (62, 478):
        svg.circle(x, 58, 50, fill="#a8331c", op=0.55)
        svg.circle(x, 58, 50, fill="none", stroke="#ffd9a0", sw=2.5, op=0.6)


@sprite("spr_bottombar", 1, 540, 150, origin=(0, 0))
def spr_bottombar(svg, i):
    svg.rect(0, 18, 540, 132, fill=svg.vlin("#b06a35", "#7c4420", 18, 150))
    for j in range(5):
        y = 40 + j * 24
        svg.line(0, y, 540, y, stroke="#8a4d25", sw=2.5, op=0.7)
        for x in range((j * 97) % 140 + 20, 540, 140):
            svg.line(x, y, x, y + 24, stroke="#8a4d25", sw=2, op=0.6)
    svg.rect(0, 6, 540, 20, fill=svg.vlin("#e9b060", "#c98238", 6, 26), stroke=INK, sw=3)
    svg.rect(0, 8, 540, 5, fill="#ffffff", op=0.25)
    # centre sign
    shadow_rect(svg, 170, 50, 200, 70, 18)
    svg.rect(170, 48, 200, 70, 18, fill="#fff2d8", stroke=INK, sw=3)
    svg.rect(178, 56, 184, 54, 12, fill="none", stroke="#e2b877", sw=2)
    text.draw(svg, "Crumbeak", 270, 94, 32, "#e2472f", outline=WHITE, outline_w=5, shadow="#c9843a")
    for x in (192, 348):
        svg.circle(x, 62, 3, fill="#c9a06a")
        svg.circle(x, 104, 3, fill="#c9a06a")
    for x in (75, 465):
        svg.circle(x, 80, 58, fill="#5e3216", op=0.45)


@sprite("spr_main_btn", 2, 96, 96)
def spr_main_btn(svg, i):
    round_button(svg, 48, 46, 42, ORANGE if i == 0 else TEAL)
    if i == 0:
        icons.business(svg, 48, 46, 56)
    else:
        icons.book(svg, 48, 46, 58, col="#e2472f")


@sprite("spr_exclamation", 1, 34, 34)
def spr_exclamation(svg, i):
    svg.circle(17, 18, 15, fill=BROWN_D, op=0.3)
    svg.circle(17, 16, 15, fill=svg.rad([(0, "#ff6a5a"), (1, "#d4202a")], 13, 11, 18), stroke=WHITE, sw=2.5)
    svg.rect(14.5, 6, 5, 13, 2.5, fill=WHITE)
    svg.circle(17, 24, 2.8, fill=WHITE)


@sprite("spr_main_downbtn", 4, 110, 110)
def spr_main_downbtn(svg, i):
    lit = i % 2 == 1
    col = ("#f0782a" if not lit else "#ff9a3a") if i < 2 else ("#2e9e92" if not lit else "#36c4b2")
    if lit:
        svg.circle(55, 55, 54, fill=svg.rad([(0, "#fff2a0", 0.9), (1, "#ffd23a", 0)], 55, 55, 54))
    round_button(svg, 55, 53, 44, col, pressed=lit)
    if i < 2:
        icons.radio(svg, 55, 56 + (3 if lit else 0), 62, lit=lit)
    else:
        icons.drink(svg, 55, 56 + (3 if lit else 0), 64, lit=lit)


@sprite("spr_backdrop", 1, 540, 960, origin=(0, 0))
def spr_backdrop(svg, i):
    svg.rect(0, 0, 540, 960, fill="#2a160a", fop=0.55)


@sprite("spr_solid", 1, 40, 40)
def spr_solid(svg, i):
    svg.rect(0, 0, 40, 40, fill="#808080", fop=0.5)


@sprite("spr_trigger", 1, 40, 120)
def spr_trigger(svg, i):
    svg.rect(0, 0, 40, 120, fill="#80a0ff", fop=0.3)


def dark_panel(svg, x, y, w, h, r=28):
    shadow_rect(svg, x, y, w, h, r, dy=8)
    svg.rect(x, y, w, h, r, fill=svg.vlin("#b4652e", "#8a4520", y, y + h), stroke=INK, sw=4)
    svg.rect(x + 10, y + 10, w - 20, h - 20, r - 8, fill=svg.vlin("#8c4a22", "#6e3616", y, y + h), stroke="#c9843a", sw=2.5)
    svg.path(rounded_rect_path(x + 18, y + 18, w - 36, h - 36, r - 14), stroke="#a8642f", sw=2)


@sprite("spr_exit_dialog", 1, 460, 280)
def spr_exit_dialog(svg, i):
    # a sleepy chick in a nightcap peeks over the board: leaving means bedtime
    cx, cy = 230, 62
    svg.path(f"M{cx - 40} {cy + 12}Q{cx - 40} {cy - 34} {cx} {cy - 34}Q{cx + 40} {cy - 34} {cx + 40} {cy + 12}Z", fill=GOLD, stroke=INK, sw=3.5)
    svg.path(f"M{cx - 38} {cy - 14}Q{cx - 10} {cy - 56} {cx + 46} {cy - 34}Q{cx + 10} {cy - 34} {cx + 36} {cy - 14}Z", fill="#5cc6b8", stroke=INK, sw=3)
    svg.circle(cx + 48, cy - 34, 8, fill=WHITE, stroke=INK, sw=2.5)
    svg.path(f"M{cx - 20} {cy - 8}q7 6 14 0M{cx + 6} {cy - 8}q7 6 14 0", stroke=INK, sw=3)
    svg.poly([(cx - 7, cy), (cx + 7, cy), (cx, cy + 8)], fill=ORANGE, stroke=INK, sw=2)
    svg.ellipse(cx - 28, cy, 6, 3.5, fill="#ff8a7a", op=0.7)
    svg.ellipse(cx + 28, cy, 6, 3.5, fill="#ff8a7a", op=0.7)
    for j, (x, y, r) in enumerate(((cx + 60, cy - 10, 9), (cx + 78, cy - 26, 11))):
        text.draw(svg, "z", x, y, r * 2, WHITE, outline=INK, outline_w=3)
    dark_panel(svg, 6, 70, 448, 202)
    for sx in (-1, 1):
        svg.ellipse(cx + sx * 30, 74, 14, 9, fill="#ffc830", stroke=INK, sw=3)


@sprite("spr_off_btn", 2, 170, 74)
def spr_off_btn(svg, i):
    button(svg, 4, 4, 162, 68, ORANGE, pressed=i == 1)


@sprite("spr_hub_panel", 1, 500, 780)
def spr_hub_panel(svg, i):
    panel(svg, 6, 40, 488, 730)
    ribbon(svg, 250, 52, 330, RED)
    icons.shop(svg, 250, 44, 56)


def ribbon(svg, cx, cy, w, col, light=False):
    """A title banner; the light one carries dark-brown titles."""
    h = 58
    for sx in (-1, 1):
        x = cx + sx * w / 2
        svg.poly([(x, cy - h / 2 + 10), (x + sx * 40, cy - h / 2 + 10), (x + sx * 26, cy + 8), (x + sx * 40, cy + h / 2 + 10),
                  (x, cy + h / 2 + 10)], fill=shade(col, -0.25), stroke=INK, sw=3)
    top, bottom = (("#fffaf0", "#fbe3b4") if light else (shade(col, 0.15), col))
    svg.rect(cx - w / 2, cy - h / 2, w, h, 10, fill=svg.vlin(top, bottom, cy - h / 2, cy + h / 2), stroke=INK, sw=3.5)
    if light:
        svg.rect(cx - w / 2 + 7, cy - h / 2 + 7, w - 14, h - 14, 6, fill="none", stroke=col, sw=2.5)
    else:
        svg.rect(cx - w / 2 + 12, cy - h / 2 + 6, w - 24, 8, 4, fill=WHITE, op=0.3)


@sprite("spr_page_panel", 1, 500, 780)
def spr_page_panel(svg, i):
    panel(svg, 6, 40, 488, 730, rim="#e0752a")
    ribbon(svg, 250, 52, 330, ORANGE, light=True)


@sprite("spr_category_btn", 1, 420, 130)
def spr_category_btn(svg, i):
    shadow_rect(svg, 6, 10, 408, 112, 30)
    svg.rect(6, 6, 408, 112, 30, fill="#e8b466", stroke=INK, sw=3.5)
    svg.rect(6, 6, 408, 104, 30, fill=svg.vlin("#fffaf0", "#fbe6bd", 6, 110), stroke=INK, sw=3.5)
    svg.circle(72, 58, 50, fill="#f2d39a", stroke="#d9a55a", sw=2.5)
    svg.rect(136, 24, 3, 68, 1.5, fill="#e2b877")
    arrow(svg, 384, 58, 30, 1, col="#f2b25a", outline="#c9843a")


ICON_COLS = [ORANGE, RED, TEAL, "#8f6ad8"]


@sprite("spr_icon", 8, 96, 96)
def spr_icon(svg, i):
    pressed = i % 2 == 0
    cat = i // 2
    col = ICON_COLS[cat] if not pressed else shade(ICON_COLS[cat], -0.2)
    round_button(svg, 48, 46, 42, col, pressed=pressed)
    dy = 3 if pressed else 0
    if cat == 0:
        from art_food import piece
        piece(svg, "drum", 46, 46 + dy, 54, "plain", 3, rot=-0.3)
    elif cat == 1:
        icons.megaphone(svg, 47, 47 + dy, 56)
    elif cat == 2:
        icons.chef(svg, 48, 50 + dy, 56)
    else:
        icons.shop(svg, 48, 48 + dy, 56)


@sprite("spr_close_btn", 1, 64, 64)
def spr_close_btn(svg, i):
    round_button(svg, 32, 30, 27, RED)
    close_x(svg, 32, 29, 28)


@sprite("spr_downbtn", 4, 170, 64)
def spr_downbtn(svg, i):
    if i < 2:
        col = "#8f6ad8" if i == 1 else "#a08a78"
        button(svg, 6, 4, 158, 58, col, pressed=i == 1)
        icons.gear(svg, 85, 30 + (3 if i == 1 else 0), 40, col=WHITE if i == 1 else "#f4ece2")
    else:
        col = ORANGE if i == 2 else "#c8bcae"
        button(svg, 6, 4, 158, 58, col, gloss=i == 2, outline=INK if i == 2 else "#9a8a7a")
        arrow(svg, 85, 29, 50, -1, col=WHITE if i == 2 else "#ece6de", outline=INK if i == 2 else "#9a8a7a")


def paper_sheet(svg, x, y, w, h, lined=True):
    svg.rect(x + 4, y + 6, w, h, 16, fill=BROWN_D, op=0.18)
    svg.rect(x, y, w, h, 16, fill=svg.vlin("#fffdf6", "#fbf0d8", y, y + h), stroke="#c99a5a", sw=2.5)
    if lined:
        for yy in range(int(y + 110), int(y + h - 30), 34):
            svg.line(x + 22, yy, x + w - 22, yy, stroke="#f0dcb8", sw=1.6)
    svg.poly([(x + w - 40, y + h), (x + w, y + h - 40), (x + w, y + h - 16), (x + w - 16, y + h)], fill="#f1ddb4")


@sprite("spr_paper", 2, 460, 640)
def spr_paper(svg, i):
    if i == 0:
        paper_sheet(svg, 4, 4, 450, 630, lined=False)
        svg.path("M40 92H420", stroke="#f2c58a", sw=3)
        for x in (30, 430):
            svg.circle(x, 30, 7, fill="#e2472f", stroke=INK, sw=2)
    else:
        svg.rect(34, 118, 392, 470, 22, fill="#f4e0b8", stroke="#d9a55a", sw=2.5)
        svg.rect(44, 128, 372, 450, 16, fill="none", stroke="#fff6e2", sw=2, op=0.9)


@sprite("spr_menu01_pan", 1, 440, 128)
def spr_menu01_pan(svg, i):
    shadow_rect(svg, 4, 6, 432, 116, 22, dy=4)
    svg.rect(4, 4, 432, 116, 22, fill=svg.vlin("#fffaf0", "#fcebc8", 4, 120), stroke="#c9843a", sw=2.5)
    svg.rect(12, 12, 416, 100, 16, fill="none", stroke="#f1d6a4", sw=1.6)
    svg.rect(282, 16, 140, 2, fill="none")


@sprite("spr_menu01_pan2", 1, 150, 52)
def spr_menu01_pan2(svg, i):
    button(svg, 3, 2, 144, 50, ORANGE, r=18)


@sprite("spr_menu01_pan3", 1, 150, 52)
def spr_menu01_pan3(svg, i):
    svg.rect(3, 6, 144, 44, 18, fill=BROWN_D, op=0.2)
    svg.rect(3, 2, 144, 44, 18, fill=svg.vlin("#ffe27a", GOLD_D, 2, 46), stroke=INK, sw=3)
    svg.rect(9, 7, 132, 34, 13, fill="none", stroke="#fff4c0", sw=2, op=0.8)
    text.draw(svg, "MAX", 75, 35, 28, WHITE, outline=INK, outline_w=5, spacing=2)
    for x in (22, 128):
        star(svg, x, 24, 8, WHITE, sw=1.5)


@sprite("spr_menu01_pan4", 1, 96, 96)
def spr_menu01_pan4(svg, i):
    svg.rect(6, 8, 84, 84, 22, fill=BROWN_D, op=0.15)
    svg.rect(6, 4, 84, 84, 22, fill="#f6dcae", stroke="#c9843a", sw=3)
    svg.rect(12, 10, 72, 72, 17, fill="#fff4dc", stroke="#e9c48a", sw=2)


@sprite("spr_prevnext_pan", 2, 96, 56)
def spr_prevnext_pan(svg, i):
    button(svg, 4, 2, 88, 52, ORANGE, r=20)
    arrow(svg, 48, 25, 36, -1 if i == 0 else 1)


@sprite("spr_gold", 1, 30, 30)
def spr_gold(svg, i):
    coin(svg, 15, 14.5, 13.5)


TAB_COLS = [ORANGE, TEAL, PINK]


@sprite("spr_tapbtn", 6, 150, 64)
def spr_tapbtn(svg, i):
    col = TAB_COLS[i // 2]
    sel = i % 2 == 0
    if not sel:
        col = mix(shade(col, -0.25), "#a08a78", 0.5)
    top = 2 if sel else 10
    d = f"M6 64V{top + 18}Q6 {top} 24 {top}H126Q144 {top} 144 {top + 18}V64Z"
    svg.path(d, fill=svg.vlin(shade(col, 0.18), col, top, 64), stroke=INK, sw=3)
    if sel:
        svg.rect(22, top + 6, 106, 8, 4, fill=WHITE, op=0.35)


OPTION_COLS = {0: "#b0a090", 1: "#b0a090", 2: ORANGE, 3: "#a08a78", 4: ORANGE, 5: "#a08a78",
               6: TEAL, 7: "#a08a78", 8: TEAL, 9: "#a08a78", 10: RED}


@sprite("spr_option", 11, 190, 76)
def spr_option(svg, i):
    col = OPTION_COLS[i]
    if i <= 1:
        # Ranking and Stats do nothing: a flat, sunken plate with a dashed edge, unlike the
        # raised buttons that are merely off.
        svg.rect(4, 14, 182, 56, 24, fill="#b4a898", stroke="#9a8c7a", sw=3)
        svg.rect(12, 20, 166, 44, 18, fill="none", stroke="#d2c6b6", sw=2, stroke_dasharray="7 6")
        return
    button(svg, 4, 4, 182, 70, col)
    if 2 <= i <= 9:
        svg.circle(176, 16, 6, fill="#b8f07a" if i % 2 == 0 else "#6e5a4a", stroke=INK, sw=2)


@sprite("spr_option_lock", 1, 30, 34)
def spr_option_lock(svg, i):
    """The padlock on a settings button that cannot be used (yet)."""
    svg.path("M8 16V11a7 7 0 0 1 14 0V16", fill="none", stroke=INK, sw=7, lc="round")
    svg.path("M8 16V11a7 7 0 0 1 14 0V16", fill="none", stroke="#c8ced6", sw=3.5, lc="round")
    svg.rect(3, 15, 24, 17, 5, fill=GOLD, stroke=INK, sw=2.5)
    svg.circle(15, 22, 2.6, fill=INK)
    svg.rect(14, 23, 2, 5, 1, fill=INK)


@sprite("spr_midbar", 2, 420, 18)
def spr_midbar(svg, i):
    col = ORANGE if i == 0 else PINK
    svg.rect(20, 6, 380, 6, 3, fill=mix(col, CREAM, 0.4))
    for x in (14, 406):
        svg.circle(x, 9, 5, fill=col, stroke=INK, sw=1.5)
    svg.poly([(210, 1), (218, 9), (210, 17), (202, 9)], fill=col, stroke=INK, sw=1.5)


@sprite("spr_midbar_add", 1, 420, 18)
def spr_midbar_add(svg, i):
    svg.rect(20, 6, 380, 6, 3, fill="#f4c98a")
    for x in (14, 406):
        svg.circle(x, 9, 5, fill=GOLD, stroke=INK, sw=1.5)
    for j, x in enumerate((190, 210, 230)):
        svg.circle(x, 9, 5 if j == 1 else 3.5, fill=RED if j == 1 else GOLD, stroke=INK, sw=1.5)


@sprite("spr_paper_add", 1, 320, 250)
def spr_paper_add(svg, i):
    svg.rect(10, 14, 300, 230, 24, fill=BROWN_D, op=0.2)
    svg.rect(10, 8, 300, 230, 24, fill=svg.vlin("#d9a060", "#b8753a", 8, 238), stroke=INK, sw=3.5)
    svg.rect(24, 22, 272, 202, 16, fill=svg.rad([(0, "#fffdf4"), (1, "#f6e2bc")], 160, 110, 170), stroke="#8a4d25", sw=2.5)
    for x, y in ((18, 16), (302, 16), (18, 230), (302, 230)):
        svg.circle(x, y, 4, fill=GOLD, stroke=INK, sw=1.5)


@sprite("spr_menu03_04_btn", 2, 260, 84)
def spr_menu03_04_btn(svg, i):
    button(svg, 4, 4, 252, 78, ORANGE if i == 0 else "#c8703a", pressed=i == 1, r=30)


@sprite("spr_menu03_04_icon", 1, 96, 96)
def spr_menu03_04_icon(svg, i):
    svg.circle(48, 50, 40, fill="#fbe3b0", stroke="#e2b877", sw=3)
    icons.clock(svg, 48, 52, 66)


@sprite("spr_menu03_04_icon0", 2, 110, 110)
def spr_menu03_04_icon0(svg, i):
    svg.circle(55, 57, 48, fill=mix(TEAL if i == 0 else ORANGE, CREAM, 0.6), stroke=INK, sw=3)
    if i == 0:
        icons.drink(svg, 55, 58, 80, lit=True)
    else:
        icons.radio(svg, 55, 60, 80, lit=True)


@sprite("spri_mapbtn", 2, 150, 56)
def spri_mapbtn(svg, i):
    button(svg, 3, 2, 144, 54, ORANGE, pressed=i == 1, r=20)


@sprite("spri_mapbtn_pan", 1, 150, 56)
def spri_mapbtn_pan(svg, i):
    svg.rect(3, 6, 144, 48, 20, fill=BROWN_D, op=0.2)
    svg.rect(3, 2, 144, 48, 20, fill=svg.vlin("#5cc6b8", "#2e9e92", 2, 50), stroke=INK, sw=3)
    svg.circle(20, 26, 6, fill=GOLD, stroke=INK, sw=2)


@sprite("spr_book_panel", 1, 500, 740)
def spr_book_panel(svg, i):
    shadow_rect(svg, 6, 8, 488, 724, 30, dy=10)
    svg.rect(6, 6, 488, 724, 30, fill=svg.vlin("#3fb5a8", "#24877c", 6, 730), stroke=INK, sw=4)
    svg.rect(14, 14, 472, 708, 24, fill="none", stroke="#a8e6dc", sw=2.5, op=0.7)
    # page edges peeking out
    svg.rect(24, 30, 452, 680, 18, fill="#efd9ae", stroke="#b88a4a", sw=2)
    svg.rect(20, 26, 452, 680, 18, fill="#fff5e0", stroke="#b88a4a", sw=2)
    for y in (60, 250, 440, 630):
        svg.rect(478, y, 16, 40, 5, fill=GOLD, stroke=INK, sw=2)
    # brass corners and a bookmark hanging out at the bottom
    for x, y, sx, sy in ((6, 6, 1, 1), (494, 6, -1, 1), (6, 730, 1, -1), (494, 730, -1, -1)):
        svg.path(f"M{x} {y + sy * 44}V{y + sy * 14}Q{x} {y} {x + sx * 14} {y}H{x + sx * 44}L{x} {y + sy * 44}Z",
                 fill=GOLD, stroke=INK, sw=2.5)
    svg.path("M380 726V738L392 732L404 738V726Z", fill=RED, stroke=INK, sw=2.5)


def booster_panel(svg, col):
    panel(svg, 6, 40, 468, 600, rim=col)
    svg.rect(40, 150, 400, 2, fill=PAPER_EDGE)
    ribbon(svg, 240, 52, 300, col, light=True)


@sprite("spr_radio_panel", 1, 480, 660)
def spr_radio_panel(svg, i):
    booster_panel(svg, ORANGE)
    for x, y in ((60, 100), (420, 96)):
        icons.note(svg, x, y, 26, GOLD)


@sprite("spr_drinks_panel", 1, 480, 660)
def spr_drinks_panel(svg, i):
    booster_panel(svg, TEAL)
    for x, y in ((60, 100), (420, 96)):
        svg.poly([(x, y - 12), (x - 8, y + 2), (x - 1, y + 2), (x - 5, y + 14), (x + 8, y - 3), (x + 1, y - 3)], fill=GOLD, stroke=INK, sw=1.6)


@sprite("spr_ending_panel", 1, 480, 520)
def spr_ending_panel(svg, i):
    rays(svg, 240, 66, 50, 110, 18, GOLD, op=0.5)
    dark_panel(svg, 6, 60, 468, 452)
    svg.rect(28, 82, 424, 408, 14, fill="none", stroke=GOLD, sw=2.5, op=0.7)
    ribbon(svg, 240, 110, 250, RED)
    for x in (150, 330):
        star(svg, x, 112, 11, WHITE, sw=2)
    svg.circle(240, 70, 50, fill=GOLD_D, stroke=INK, sw=4)
    svg.circle(240, 68, 43, fill=svg.rad([(0, "#fff3a0"), (1, GOLD)], 226, 52, 56), stroke=INK, sw=2.5)
    icons.trophy(svg, 240, 70, 62)
    for x, y, c, a in ((60, 160, PINK, 20), (420, 170, GOLD, -30), (90, 460, TEAL, 45), (400, 450, PINK, 10),
                       (40, 300, GOLD, 70), (446, 320, TEAL, -15), (130, 40, TEAL, 30), (350, 30, PINK, -40)):
        svg.rect(x - 7, y - 3.5, 14, 7, 2, fill=c, transform=f"rotate({a} {x} {y})")


@sprite("spr_ending_btn", 2, 200, 80)
def spr_ending_btn(svg, i):
    button(svg, 4, 4, 192, 74, ORANGE, pressed=i == 1)


@sprite("spr_intro_btn", 2, 130, 70)
def spr_intro_btn(svg, i):
    button(svg, 4, 2, 122, 66, ORANGE if i == 0 else RED)
    if i == 0:
        arrow(svg, 65, 31, 46, 1)
    else:
        text.draw(svg, "START", 65, 41, 26, WHITE, outline=INK, outline_w=5)


@sprite("spr_hibox", 1, 120, 64)
def spr_hibox(svg, i):
    d = "M14 4H106Q116 4 116 14V38Q116 48 106 48H52L40 60L38 48H14Q4 48 4 38V14Q4 4 14 4Z"
    svg.path(d, fill=BROWN_D, op=0.2, transform="translate(0 3)")
    svg.path(d, fill=WHITE, stroke=INK, sw=3)
    # a waving hand and a heart: a greeting in any language
    svg.begin("translate(12 0)")
    svg.path("M22 36q-6-10 0-14l2 4v-12q0-3 3-3t3 3v8v-11q0-3 3-3t3 3v11v-9q0-3 3-3t3 3v14q0 10-10 12q-6 0-10-3z",
             fill="#ffd9b8", stroke=INK, sw=1.8)
    svg.end()
    svg.path("M24 14q-4 5 0 10M60 10q5 5 1 11", stroke=ORANGE, sw=2.5)
    svg.path("M90 40c-14-9-18-15-18-20a8 8 0 0 1 18-3a8 8 0 0 1 18 3c0 5-4 11-18 20z", fill="#e2472f", stroke=INK, sw=2.5)
    svg.path("M79 20q2-4 6-4", stroke=WHITE, sw=2.5, op=0.8)


@sprite("spr_bingbing", 1, 360, 360)
def spr_bingbing(svg, i):
    svg.circle(180, 180, 178, fill=svg.rad([(0, "#fff6c0", 0.95), (0.5, "#ffd23a", 0.45), (1, "#ffb43a", 0)], 180, 180, 178))
    rays(svg, 180, 180, 30, 178, 14, "#ffe98a", op=0.55, width=0.45)
    rays(svg, 180, 180, 20, 120, 14, "#ffffff", op=0.35, rot=math.pi / 14, width=0.3)


EXP = ["shop", "dish", "person"]


@sprite("spr_expanding", 3, 240, 200)
def spr_expanding(svg, i):
    col = "#5a3417"
    if i == 0:
        svg.rect(50, 80, 140, 100, 8, fill=col)
        svg.poly([(36, 84), (204, 84), (186, 44), (54, 44)], fill=col)
        svg.rect(30, 176, 180, 10, 5, fill=col)
    elif i == 1:
        svg.ellipse(120, 150, 100, 34, fill=col)
        svg.path("M40 140q0-70 80-80q80 10 80 80z", fill=col)
    else:
        svg.circle(120, 70, 40, fill=col)
        svg.path("M50 190q0-70 70-70q70 0 70 70z", fill=col)
    text.draw(svg, "?", 120, 130 if i else 140, 80, "#fff7e6")


# The buff's clock tag: the element stands 109 px left of and 21 px above the window where
# the game writes the clock, and the tag leans 15 degrees like the clock's text.
@sprite("spr_buff_clock", 1, 200, 120, origin=(15, 39))
def spr_buff_clock(svg, i):
    cx, cy = 124, 60
    svg.begin(transform=f"rotate(-15 {cx} {cy})")
    svg.rect(46, 40, 134, 50, 25, fill=BROWN_D, op=0.25)
    svg.rect(46, 35, 134, 50, 25, fill=svg.vlin("#5fd0c2", "#24877c", 35, 85), stroke=INK, sw=3)
    svg.rect(58, 40, 110, 6, 3, fill=WHITE, op=0.35)
    svg.rect(cx - 5, 25, 10, 10, 2, fill=ORANGE, stroke=INK, sw=2)
    svg.rect(cx - 40, cy - 19, 80, 38, 19, fill="#17534d", stroke="#a8e6dc", sw=2)
    x, y, k = 66, 60, 1.0
    svg.poly([(x + 4 * k, y - 15 * k), (x - 9 * k, y + 3 * k), (x - 1 * k, y + 3 * k), (x - 5 * k, y + 17 * k),
              (x + 10 * k, y - 3 * k), (x + 2 * k, y - 3 * k)], fill=GOLD, stroke=INK, sw=2)
    svg.end()
