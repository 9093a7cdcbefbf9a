"""Turns words into SVG path data with the Nanum fonts, so pictures need no <text>."""
import sys

try:
    from fontTools.ttLib import TTFont
except ImportError:  # a non-Debian python3 first on PATH: use Debian's python3-fonttools
    sys.path.append("/usr/lib/python3/dist-packages")
    from fontTools.ttLib import TTFont
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen

FONT_DIR = "/usr/share/fonts/truetype/nanum/"
ROUND = "NanumSquareRoundB.ttf"
STORY = "NanumBarunGothicBold.ttf"
STORY_LIGHT = "NanumBarunGothic.ttf"

_fonts = {}


def _font(name):
    if name not in _fonts:
        f = TTFont(FONT_DIR + name)
        _fonts[name] = (f, f.getGlyphSet(), f.getBestCmap(), f["hmtx"], f["head"].unitsPerEm)
    return _fonts[name]


def _num(v):
    s = f"{v:.1f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def measure(s, size, font=ROUND, spacing=0.0):
    _, _, cmap, hmtx, upm = _font(font)
    w = 0.0
    for ch in s:
        gn = cmap.get(ord(ch))
        if gn is not None:
            w += hmtx[gn][0] * size / upm + spacing
    return w - spacing if s else 0.0


def line_path(s, x, baseline, size, font=ROUND, anchor="middle", spacing=0.0):
    """Path data for one line; x is the left, centre or right edge as anchor says."""
    _, gs, cmap, hmtx, upm = _font(font)
    width = measure(s, size, font, spacing)
    if anchor == "middle":
        x -= width / 2
    elif anchor == "end":
        x -= width
    k = size / upm
    pen = SVGPathPen(gs, ntos=_num)
    cur = x
    for ch in s:
        gn = cmap.get(ord(ch))
        if gn is None:
            continue
        gs[gn].draw(TransformPen(pen, (k, 0, 0, -k, cur, baseline)))
        cur += hmtx[gn][0] * k + spacing
    return pen.getCommands()


def lines_path(lines, x, first_baseline, size, leading=1.3, **kw):
    return "".join(line_path(s, x, first_baseline + i * size * leading, size, **kw)
                   for i, s in enumerate(lines))


def draw(svg, lines, x, baseline, size, fill, outline=None, outline_w=0, shadow=None,
         leading=1.3, **kw):
    """Lettering with an optional soft drop shadow and a round outline behind the fill."""
    if isinstance(lines, str):
        lines = [lines]
    d = lines_path(lines, x, baseline, size, leading, **kw)
    if shadow:
        svg.path(d, fill=shadow, stroke=shadow if outline else None,
                 sw=outline_w if outline else None, transform=f"translate(0 {_num(size * 0.08)})",
                 op=0.45)
    if outline:
        svg.path(d, fill=outline, stroke=outline, sw=outline_w)
    svg.path(d, fill=fill)
