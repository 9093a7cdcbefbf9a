"""Logo, loading screen, the five intro pages in two languages, and the ending pictures."""
import math
import random

import text
from art_food import dish, piece
from art_people import STAFF, person
from art_places import BRANCHES, fryer, menu_board
from common import BROWN_D, CREAM, GOLD, GOLD_D, INK, ORANGE, RED, TEAL, WHITE, rays, sparkle
from registry import sprite
from svg import blob, fmt, mix, shade, star_points

OWNER = (1, "short", "#5a3417", "#ffffff", ORANGE, "#4a4a6a", "chefhat", "arms", "dot")
OWNER_WAVE = OWNER[:7] + ("wave",) + OWNER[8:]


def mascot(svg, cx, cy, s, wink=False, bob=0.0, open_beak=False):
    """Crumbeak's chick: a round yellow chick in a chef hat, holding a drumstick."""
    k = s / 100
    cy += bob * k
    svg.ellipse(cx, cy + 48 * k, 40 * k, 8 * k, fill=BROWN_D, op=0.2)
    for sx in (-1, 1):
        svg.path(f"M{fmt(cx + sx * 14 * k)} {fmt(cy + 40 * k)}l{fmt(sx * 4 * k)} {fmt(10 * k)}m{fmt(-sx * 4 * k)} {fmt(-10 * k)}l{fmt(-sx * 4 * k)} {fmt(10 * k)}",
                 stroke=ORANGE_D_, sw=4 * k)
    svg.path(blob(cx, cy, 44 * k, 44 * k, 18, 0.02, 1), fill=svg.rad([(0, "#fff3a0"), (0.7, "#ffd23a"), (1, "#f0a820")], cx - 14 * k, cy - 16 * k, 60 * k),
             stroke=INK, sw=3.5 * k)
    # wing holding a drumstick
    piece(svg, "drum", cx + 40 * k, cy + 4 * k, 38 * k, "plain", 2, rot=-1.9)
    svg.ellipse(cx + 30 * k, cy + 12 * k, 14 * k, 10 * k, fill="#ffc830", stroke=INK, sw=3 * k, transform=f"rotate(-30 {fmt(cx + 30 * k)} {fmt(cy + 12 * k)})")
    svg.ellipse(cx - 36 * k, cy + 12 * k, 10 * k, 14 * k, fill="#ffc830", stroke=INK, sw=3 * k, transform=f"rotate(25 {fmt(cx - 36 * k)} {fmt(cy + 12 * k)})")
    # face
    for sx in (-1, 1):
        ex, ey = cx + sx * 15 * k, cy - 6 * k
        if wink and sx == 1:
            svg.path(f"M{fmt(ex - 6 * k)} {fmt(ey)}q{fmt(6 * k)} {fmt(-6 * k)} {fmt(12 * k)} 0", stroke=INK, sw=3 * k)
        else:
            svg.ellipse(ex, ey, 5 * k, 6.5 * k, fill=INK)
            svg.circle(ex + 1.6 * k, ey - 2.4 * k, 2 * k, fill=WHITE)
        svg.ellipse(cx + sx * 27 * k, cy + 6 * k, 7 * k, 4 * k, fill="#ff8a7a", op=0.65)
    if open_beak:
        svg.path(f"M{fmt(cx - 9 * k)} {fmt(cy + 4 * k)}H{fmt(cx + 9 * k)}L{fmt(cx)} {fmt(cy + 18 * k)}Z", fill="#c9361f", stroke=INK, sw=2.5 * k)
    svg.path(f"M{fmt(cx - 10 * k)} {fmt(cy + 3 * k)}Q{fmt(cx)} {fmt(cy - 3 * k)} {fmt(cx + 10 * k)} {fmt(cy + 3 * k)}L{fmt(cx)} {fmt(cy + 11 * k)}Z",
             fill=ORANGE, stroke=INK, sw=2.5 * k)
    # chef hat
    hx, hy = cx - 4 * k, cy - 40 * k
    svg.rect(hx - 22 * k, hy - 4 * k, 44 * k, 14 * k, 3 * k, fill=WHITE, stroke=INK, sw=3 * k, transform=f"rotate(-8 {fmt(hx)} {fmt(hy)})")
    svg.path(f"M{fmt(hx - 20 * k)} {fmt(hy - 2 * k)}C{fmt(hx - 40 * k)} {fmt(hy - 8 * k)} {fmt(hx - 28 * k)} {fmt(hy - 36 * k)} {fmt(hx - 10 * k)} {fmt(hy - 28 * k)}"
             f"C{fmt(hx - 6 * k)} {fmt(hy - 44 * k)} {fmt(hx + 16 * k)} {fmt(hy - 44 * k)} {fmt(hx + 14 * k)} {fmt(hy - 28 * k)}"
             f"C{fmt(hx + 34 * k)} {fmt(hy - 32 * k)} {fmt(hx + 34 * k)} {fmt(hy - 6 * k)} {fmt(hx + 20 * k)} {fmt(hy - 6 * k)}Z",
             fill=WHITE, stroke=INK, sw=3 * k, transform=f"rotate(-8 {fmt(hx)} {fmt(hy)})")


ORANGE_D_ = "#d9621a"


def logo_word(svg, cx, baseline, size):
    text.draw(svg, "Crumbeak", cx, baseline + size * 0.1, size, BROWN_D, outline=BROWN_D, outline_w=size * 0.34)
    text.draw(svg, "Crumbeak", cx, baseline, size, WHITE, outline="#5a3417", outline_w=size * 0.3)
    d = text.line_path("Crumbeak", cx, baseline, size)
    svg.path(d, fill=svg.vlin("#ffe27a", "#f5891f", baseline - size * 0.75, baseline))
    svg.path(text.line_path("Crumbeak", cx, baseline - size * 0.04, size), fill="none", stroke=WHITE, sw=size * 0.03, op=0.5)


@sprite("spr_logo", 10, 420, 300)
def spr_logo(svg, i):
    svg.ellipse(210, 150, 200, 130, fill=svg.rad([(0, "#fff6d8", 0.95), (1, "#ffe0a0", 0)], 210, 150, 200))
    rays(svg, 210, 126, 40, 118, 16, "#ffd87a", op=0.3, rot=i * 0.04)
    # steam puffs rising from the drumstick
    for j in range(3):
        t = ((i + j * 3) % 9) / 9
        svg.circle(282 + j * 12 + math.sin(t * 6 + j) * 4, 70 - t * 50, 6 + t * 8, fill=WHITE, op=0.75 * (1 - t))
    mascot(svg, 210, 124, 128, wink=i in (5, 6), bob=[0, -1, -2, -3, -2, -1, 0, 1, 1, 0][i])
    # ribbon under the word
    svg.path("M40 228Q210 200 380 228L372 274Q210 250 48 274Z", fill=RED, stroke=INK, sw=4)
    for sx in (-1, 1):
        x = 210 + sx * 170
        svg.poly([(x, 232), (x + sx * 34, 236), (x + sx * 22, 254), (x + sx * 36, 272), (x + sx * 2, 270)], fill="#b8301c", stroke=INK, sw=3.5)
    logo_word(svg, 210, 262, 70)
    for j, (x, y) in enumerate([(60, 80), (360, 60), (340, 190)]):
        sparkle(svg, x, y, 10 if (i + j) % 3 else 14, WHITE, op=0.9)


@sprite("spr_logo2", 1, 300, 90)
def spr_logo2(svg, i):
    # the studio mark: a little pan with a sprout, and the studio name
    svg.circle(46, 45, 34, fill="#3fb5a8", stroke=INK, sw=3)
    svg.ellipse(46, 54, 20, 8, fill="#5a3417")
    svg.line(64, 54, 80, 60, stroke="#5a3417", sw=5)
    svg.path("M46 48q-2-14 8-20q2 12-8 20M46 48q-10-8-14-2q6 8 14 2", fill="#b8f07a", stroke=INK, sw=2)
    text.draw(svg, "Sprout Pan", 188, 48, 34, WHITE, outline=INK, outline_w=6)
    text.draw(svg, "GAMES", 188, 76, 18, "#ffe27a", outline=INK, outline_w=4, spacing=4)


@sprite("spr_loading", 1, 240, 50)
def spr_loading(svg, i):
    text.draw(svg, "LOADING", 120, 38, 32, WHITE, outline=INK, outline_w=6, spacing=3)


@sprite("spr_loading_cha", 4, 64, 64)
def spr_loading_cha(svg, i):
    bob = [0, -4, 0, -4][i]
    step = [1, -1, -1, 1][i]
    svg.ellipse(32, 60, 18, 3, fill=BROWN_D, op=0.25)
    for s in (-1, 1):
        svg.line(30 + s * 5, 46 + bob, 30 + s * 5 + step * s * 6, 58, stroke=ORANGE_D_, sw=3.5)
    svg.ellipse(32, 34 + bob, 20, 18, fill=svg.rad([(0, "#fff3a0"), (1, "#ffc830")], 26, 28 + bob, 24), stroke=INK, sw=2.5)
    svg.ellipse(20, 36 + bob, 7, 5, fill="#ffb820", stroke=INK, sw=2, transform=f"rotate({[-30, 20, -30, 20][i]} 20 {36 + bob})")
    svg.circle(40, 29 + bob, 3, fill=INK)
    svg.circle(41, 28 + bob, 1, fill=WHITE)
    svg.poly([(48, 32 + bob), (58, 35 + bob), (48, 38 + bob)], fill=ORANGE, stroke=INK, sw=1.8)
    svg.ellipse(38, 37 + bob, 3.5, 2, fill="#ff8a7a", op=0.7)
    svg.path(f"M28 {17 + bob}q2 -8 6 -2q2 -6 5 0", fill="#e2472f", stroke=INK, sw=1.8)
    for j in range(2):
        svg.line(4, 30 + j * 10 + bob, 10 - j * 2, 30 + j * 10 + bob, stroke=INK, sw=2, op=0.4)


STORY_KO = [
    ["작은 골목 끝에,", "치킨을 사랑하는 젊은 요리사가 살았어요."],
    ["모아 둔 돈을 탈탈 털어", "작은 치킨집 '크럼빅'을 열었지요."],
    ["바삭한 튀김옷에 비밀 양념까지!", "손님들이 하나둘 줄을 서기 시작했어요."],
    ["꿈은 점점 커졌어요.", "온 세상이 크럼빅 치킨을 먹는 그날까지!"],
    ["이제 사장님 차례예요.", "화면을 톡톡 두드려 치킨을 튀겨 보세요!"],
]
STORY_EN = [
    ["At the end of a little alley", "lived a young cook", "who loved fried chicken."],
    ["With every coin saved,", "the cook opened a tiny", "chicken shop: Crumbeak."],
    ["Crispy crust, a secret sauce...", "and soon the customers", "were lining up."],
    ["Then the dream grew bigger:", "one day, the whole world", "would eat Crumbeak!"],
    ["Now it's your turn, boss.", "Tap the screen", "and start frying!"],
]


def story_frame(svg, sky1, sky2):
    svg.rect(0, 0, 540, 960, fill=svg.vlin("#fff4dc", "#f6dcae", 0, 960))
    for y in range(0, 960, 24):
        svg.line(0, y, 540, y, stroke="#f0d6a8", sw=1, op=0.6)
    svg.rect(34, 44, 472, 600, 30, fill=BROWN_D, op=0.2, transform="translate(0 8)")
    svg.rect(30, 40, 480, 600, 30, fill="#c9843a", stroke=INK, sw=4)
    svg.rect(44, 54, 452, 572, 20, fill=svg.vlin(sky1, sky2, 54, 626))


def story_frame_border(svg):
    # re-draw the frame edge over the scene so nothing spills out of the picture
    svg.path("M0 0H540V960H0ZM64 54Q44 54 44 74V606Q44 626 64 626H476Q496 626 496 606V74Q496 54 476 54Z",
             fill="#fff4dc", rule="evenodd")
    svg.rect(30, 40, 480, 600, 30, fill="none", stroke=INK, sw=4)
    svg.path("M64 54Q44 54 44 74V606Q44 626 64 626H476Q496 626 496 606V74Q496 54 476 54Z", fill="none", stroke="#c9843a", sw=14)
    svg.path("M60 50Q40 50 40 70V610Q40 630 60 630H480Q500 630 500 610V70Q500 50 480 50Z", fill="none", stroke=INK, sw=2.5)


def story_text(svg, lines, korean, page):
    svg.rect(40, 676, 460, 190, 26, fill="#fffaf0", stroke="#c9843a", sw=3)
    svg.rect(52, 688, 436, 166, 18, fill="none", stroke="#f0d6a8", sw=2)
    size = 28 if korean else 30
    font = text.STORY
    longest = max(text.measure(s, size, font) for s in lines)
    if longest > 420:
        size *= 420 / longest
    y0 = 771 - (len(lines) - 1) * size * 0.75 + size * 0.35
    text.draw(svg, lines, 270, y0, size, "#603813", font=font, leading=1.5)
    for j in range(5):
        svg.circle(234 + j * 18, 900, 6 if j == page else 4.5, fill=ORANGE if j == page else "#e2c9a0", stroke=INK if j == page else None,
                   sw=2 if j == page else None)


def storefront(svg, x, y, w, h, sign_size):
    """The first Crumbeak shop: striped awning, red sign, window and door."""
    svg.rect(x, y, w, h, 6, fill="#fbe3b8", stroke=INK, sw=4)
    n = 7 if w < 310 else 8
    sw_ = (w + 24) / n
    for j in range(n):
        svg.path(f"M{fmt(x - 12 + j * sw_)} {fmt(y + 40)}h{fmt(sw_)}v14a{fmt(sw_ / 2)} 12 0 0 1 {fmt(-sw_)} 0z",
                 fill=RED if j % 2 == 0 else WHITE, stroke=INK, sw=2.5)
    svg.rect(x + 30, y - 50, w - 60, 70 + (6 if sign_size > 44 else 0), 18, fill=RED, stroke=INK, sw=4)
    text.draw(svg, "Crumbeak", x + w / 2, y + 4 + (4 if sign_size > 44 else 0), sign_size, WHITE, outline=INK, outline_w=sign_size * 0.15)
    svg.rect(x + 30, y + 100, 100 if w > 310 else 90, 110 if w > 310 else 90, 6, fill="#bfe8f8", stroke=INK, sw=3)
    svg.rect(x + w - 130, y + 100, 100 if w > 310 else 90, h - 100, 6, fill="#9a5a2b", stroke=INK, sw=3)


def page_scene(svg, page):
    if page == 0:
        story_frame(svg, "#f6a56a", "#ffe0b0")
        svg.circle(400, 160, 44, fill="#fff2b0", op=0.9)
        for x, h, c in ((44, 330, "#c77a5a"), (140, 260, "#b86a50"), (380, 300, "#c77a5a"), (440, 360, "#a85e48")):
            svg.rect(x, 626 - h, 110, h, fill=c, stroke=INK, sw=3)
            for wy in range(626 - h + 24, 560, 46):
                for wx in (x + 18, x + 62):
                    svg.rect(wx, wy, 28, 26, 4, fill="#ffe08a", stroke=INK, sw=2)
        svg.rect(44, 540, 452, 86, fill="#b0a090")
        svg.poly([(200, 626), (340, 626), (300, 470), (240, 470)], fill="#d8c8b0")
        svg.rect(210, 330, 120, 140, 6, fill="#fbe3b8", stroke=INK, sw=3)
        for j in range(4):
            svg.path(f"M{200 + j * 35} 360h35v10a17.5 10 0 0 1 -35 0z", fill=RED if j % 2 == 0 else WHITE, stroke=INK, sw=2)
        svg.rect(238, 392, 64, 78, 4, fill="#9a5a2b", stroke=INK, sw=3)
        svg.rect(226, 300, 88, 30, 6, fill="#8a8a8a", stroke=INK, sw=3)
        text.draw(svg, "FOR RENT", 270, 321, 15, WHITE)
        person(svg, OWNER_WAVE[:6] + (None,) + OWNER_WAVE[7:], 360, 600, 1.6, 0)
        for x, y in ((330, 470), (350, 440)):
            svg.circle(x, y, 8, fill=WHITE, stroke=INK, sw=2)
        svg.ellipse(410, 380, 70, 44, fill=WHITE, stroke=INK, sw=3)
        piece(svg, "drum", 410, 380, 60, "plain", 3, rot=-0.4)
    elif page == 1:
        story_frame(svg, "#8fd3f0", "#e8f8ff")
        svg.rect(44, 520, 452, 106, fill="#c8b8a0")
        storefront(svg, 110, 250, 320, 280, 46)
        svg.line(44, 420, 496, 420, stroke=RED, sw=10)
        svg.poly([(270, 420), (250, 440), (290, 440)], fill=RED, stroke=INK, sw=2)
        person(svg, OWNER_WAVE, 190, 610, 1.7, 1)
        for j in range(14):
            rnd = random.Random(j)
            svg.rect(60 + rnd.random() * 420, 80 + rnd.random() * 150, 10, 6, 2, fill=[GOLD, RED, TEAL, "#f36f8f"][j % 4],
                     transform=f"rotate({j * 25} {60 + rnd.random() * 420} {120})")
    elif page == 2:
        story_frame(svg, "#fbe3b8", "#f6d09a")
        svg.rect(44, 54, 452, 300, fill="#f8dcae")
        for x in range(44, 496, 48):
            svg.rect(x, 54, 24, 300, fill="#f0cc98")
        svg.rect(44, 354, 452, 272, fill="#e9c28a")
        menu_board(svg, 0, 300, 236)
        person(svg, OWNER_WAVE, 150, 490, 1.5, 1, portrait=True)
        svg.rect(60, 430, 300, 30, 6, fill="#d69a5a", stroke=INK, sw=3)
        svg.rect(70, 458, 280, 120, fill=RED, stroke=INK, sw=3)
        for x in range(84, 340, 44):
            svg.rect(x, 470, 26, 96, 6, fill=WHITE, op=0.18)
        dish(svg, 0, 270, 400, 120)
        guests = [(STAFF[0], "#3f7fbf"), (STAFF[3], "#7cc25a"), (STAFF[5], "#f3a0b4"), (STAFF[10], "#ffd23a")]
        for j, (t, shirt) in enumerate(guests):
            guest = (t[0], t[1], t[2], shirt, None, t[5], None if t[6] in ("cap", "chefhat") else t[6], "arms", t[8])
            person(svg, guest, 300 + j * 52, 620 - (j % 2) * 6, 1.2 - j * 0.05, j)
        for x, y in ((460, 380), (430, 420), (80, 150)):
            svg.path(f"M{x} {y}c-16-12-14-26 0-18c14-8 16 6 0 18z", fill="#ff6a7a", stroke=INK, sw=2)
    elif page == 3:
        story_frame(svg, "#1a2a60", "#5a4aa0")
        for j in range(40):
            rnd = random.Random(j * 3)
            svg.circle(50 + rnd.random() * 440, 60 + rnd.random() * 560, 1 + rnd.random() * 2, fill="#fff8d0")
        svg.circle(270, 330, 170, fill=svg.rad([(0, "#7ad0f8"), (1, "#2a7ac8")], 220, 280, 220), stroke=INK, sw=4)
        for cx, cy, rx, ry in ((210, 260, 70, 46), (330, 380, 60, 50), (190, 410, 40, 26), (350, 240, 36, 24)):
            svg.path(blob(cx, cy, rx, ry, 12, 0.2, cx), fill="#7cc25a", stroke=INK, sw=2.5)
        for j, (px, py) in enumerate(((200, 250), (330, 360), (190, 410), (350, 240), (270, 320), (140, 330), (390, 310))):
            col = BRANCHES[j * 3][8]
            svg.path(f"M{px} {py}c-12-12-12-30 0-30s12 18 0 30z", fill=col, stroke=INK, sw=2.5)
            svg.circle(px, py - 20, 4, fill=WHITE)
        svg.ellipse(270, 560, 120, 40, fill=WHITE, op=0.25)
        person(svg, OWNER, 270, 640, 1.5, 3, portrait=True)
        for j, (x, y) in enumerate(((120, 120), (430, 140), (440, 470), (90, 520))):
            sparkle(svg, x, y, 14, "#fff3a0")
    else:
        story_frame(svg, "#ffe9c0", "#ffd08a")
        rays(svg, 270, 330, 40, 420, 18, "#fff3c8", op=0.7)
        svg.rect(44, 520, 452, 106, fill="#e9c28a")
        person(svg, OWNER_WAVE, 270, 470, 1.9, 1, portrait=True)
        fryer(svg, 270, 470, 0)
        for j in range(4):
            piece(svg, ["drum", "wing", "thigh", "nugget"][j], 150 + j * 80, 160 + (j % 2) * 40, 52, "plain", j, rot=j)
        # tapping finger
        hx, hy = 410, 560
        for r, op in ((46, 0.3), (30, 0.5)):
            svg.circle(hx - 14, hy - 40, r, fill="none", stroke=WHITE, sw=5, op=op)
        svg.path(f"M{hx} {hy}q-20-10-18-40l-6-24q-2-10 8-10t10 10l4 22q14-6 22 4q10 0 12 10q12 2 10 16q-2 20-20 30z",
                 fill="#ffdcbc", stroke=INK, sw=3)
    story_frame_border(svg)


@sprite("spr_intro_img", 10, 540, 960, origin=(0, 0))
def spr_intro_img(svg, i):
    page = i % 5
    page_scene(svg, page)
    story_text(svg, (STORY_KO if i < 5 else STORY_EN)[page], i < 5, page)


@sprite("spr_ending_scene", 4, 540, 960, origin=(0, 0))
def spr_ending_scene(svg, i):
    if i == 0:
        svg.rect(0, 0, 540, 960, fill=svg.vlin("#0e1434", "#3a2a60", 0, 960))
        for j in range(70):
            rnd = random.Random(j)
            svg.circle(rnd.random() * 540, rnd.random() * 600, 0.8 + rnd.random() * 1.6, fill="#fff8d0", op=0.8)
        xx = 0
        j = 0
        while xx < 540:
            rnd = random.Random(j)
            w = 50 + rnd.random() * 40
            h = 160 + rnd.random() * 200
            svg.rect(xx, 960 - 180 - h, w, h + 180, fill="#1e1e44")
            for wy in range(int(960 - 180 - h + 14), 900, 22):
                for wx in range(int(xx + 8), int(xx + w - 10), 16):
                    if rnd.random() < 0.5:
                        svg.rect(wx, wy, 7, 9, fill="#ffd870", op=0.8)
            xx += w + 4
            j += 1
        svg.rect(0, 860, 540, 100, fill="#141430")
        svg.rect(150, 700, 240, 180, 6, fill="#fbe3b8", stroke=INK, sw=3)
        for j in range(6):
            svg.path(f"M{140 + j * 43.3} 730h43.3v12a21.6 11 0 0 1 -43.3 0z", fill=RED if j % 2 == 0 else WHITE, stroke=INK, sw=2)
        svg.rect(170, 770, 90, 80, 4, fill="#ffe08a", stroke=INK, sw=2.5)
        svg.rect(290, 770, 80, 110, 4, fill="#9a5a2b", stroke=INK, sw=2.5)
        person(svg, OWNER, 215, 850, 0.9, 0, portrait=True)
        svg.rect(0, 0, 540, 420, fill=svg.vlin("#000000", "#000000", 0, 420), op=0.25)
        # Above the skyline and the shade: lower down it only showed through the gaps
        # between buildings.
        svg.circle(420, 300, 46, fill="#fff3b0", op=0.9)
    elif i == 1 or i == 3:
        if i == 3:
            svg.rect(0, 0, 540, 960, fill=svg.rad([(0, "#ffffff"), (0.6, "#fff6dc"), (1, "#ffe0a0")], 270, 420, 700))
            rays(svg, 270, 420, 60, 900, 24, "#ffffff", op=0.8)
            return
        svg.rect(0, 0, 540, 960, fill=svg.vlin("#4aa8e8", "#bfe8ff", 0, 960))
        rays(svg, 270, 440, 200, 900, 20, WHITE, op=0.2)
        svg.circle(270, 440, 200, fill=svg.rad([(0, "#8ad8ff"), (1, "#2a7ac8")], 210, 380, 260), stroke=INK, sw=5)
        for cx, cy, rx, ry in ((200, 360, 80, 56), (350, 500, 70, 60), (180, 520, 50, 30), (360, 330, 44, 30)):
            svg.path(blob(cx, cy, rx, ry, 12, 0.2, cx), fill="#7cc25a", stroke=INK, sw=3)
        for j in range(20):
            a = j / 20 * 2 * math.pi
            px, py = 270 + math.cos(a) * 150 * (0.5 + (j % 3) * 0.22), 440 + math.sin(a) * 150 * (0.5 + (j % 3) * 0.22)
            col = BRANCHES[j][8]
            svg.rect(px - 12, py - 8, 24, 18, 2, fill=CREAM, stroke=INK, sw=2)
            svg.path(f"M{fmt(px - 14)} {fmt(py - 8)}h28l-4 -8h-20z", fill=col, stroke=INK, sw=2)
        for x, y, c in ((90, 150, GOLD), (450, 120, "#ff6a8a"), (470, 760, TEAL), (70, 780, GOLD)):
            for j in range(12):
                a = j * math.pi / 6
                svg.line(x + math.cos(a) * 12, y + math.sin(a) * 12, x + math.cos(a) * 36, y + math.sin(a) * 36, stroke=c, sw=4)
        mascot(svg, 270, 820, 130)
    else:
        svg.rect(0, 0, 540, 960, fill=svg.vlin("#ffb070", "#fff0c8", 0, 600))
        svg.circle(270, 470, 130, fill="#fff3b0", op=0.9)
        rays(svg, 270, 470, 140, 700, 18, "#fff8e0", op=0.5)
        svg.rect(0, 520, 540, 440, fill="#e9c28a")
        storefront(svg, 120, 300, 300, 240, 42)
        group = [STAFF[0], STAFF[2], OWNER_WAVE, STAFF[5], STAFF[9]]
        for j, t in enumerate(group):
            person(svg, t, 110 + j * 80, 690 + abs(j - 2) * -6, 1.35 if j == 2 else 1.15, 1)
        svg.rect(0, 600, 540, 360, fill=svg.lin([(0, "#2a160a", 0), (0.35, "#2a160a", 0.85), (1, "#1a0c04", 0.95)], 0, 600, 0, 960))
