"""A tiny SVG writer limited to what nanosvg (SDL_image) renders."""
import math


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def hexcol(c):
    """Accepts '#rrggbb' or an (r, g, b) tuple."""
    if isinstance(c, str):
        return c
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(x)))) for x in c)


def rgb(c):
    if isinstance(c, str):
        c = c.lstrip("#")
        if len(c) == 3:
            c = "".join(ch * 2 for ch in c)
        return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
    return tuple(c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexcol(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def shade(c, t):
    """t < 0 darkens towards a warm brown, t > 0 lightens towards cream."""
    return mix(c, "#3a1f0c", -t) if t < 0 else mix(c, "#fffaf0", t)


STYLE_NAMES = {
    "sw": "stroke-width", "op": "opacity", "fop": "fill-opacity", "sop": "stroke-opacity",
    "lc": "stroke-linecap", "lj": "stroke-linejoin", "rule": "fill-rule",
}


def style(kw):
    out = []
    if "stroke" in kw and "lj" not in kw:
        kw["lj"] = "round"
    if "stroke" in kw and "lc" not in kw:
        kw["lc"] = "round"
    for k, v in kw.items():
        if v is None:
            continue
        name = STYLE_NAMES.get(k, k.replace("_", "-"))
        if k in ("fill", "stroke") and not str(v).startswith(("url", "none")):
            v = hexcol(v)
        out.append(f'{name}="{fmt(v)}"')
    return " ".join(out)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    # gradients -----------------------------------------------------------
    def _stops(self, stops):
        out = []
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            extra = f' stop-opacity="{fmt(op)}"' if op != 1 else ""
            out.append(f'<stop offset="{fmt(off)}" stop-color="{hexcol(col)}"{extra}/>')
        return "".join(out)

    def lin(self, stops, x1, y1, x2, y2):
        self._n += 1
        gid = f"g{self._n}"
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" y1="{fmt(y1)}" '
            f'x2="{fmt(x2)}" y2="{fmt(y2)}">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def vlin(self, top, bottom, y1, y2):
        return self.lin([(0, top), (1, bottom)], 0, y1, 0, y2)

    def rad(self, stops, cx, cy, r, fx=None, fy=None):
        self._n += 1
        gid = f"g{self._n}"
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" cy="{fmt(cy)}" '
            f'r="{fmt(r)}" fx="{fmt(fx)}" fy="{fmt(fy)}">{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    # shapes --------------------------------------------------------------
    def add(self, s):
        self.body.append(s)

    def rect(self, x, y, w, h, rx=0, **kw):
        r = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
        self.add(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} {style(kw)}/>')

    def circle(self, cx, cy, r, **kw):
        self.add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {style(kw)}/>')

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {style(kw)}/>')

    def path(self, d, **kw):
        if "fill" not in kw:
            kw["fill"] = "none"
        self.add(f'<path d="{d}" {style(kw)}/>')

    def line(self, x1, y1, x2, y2, **kw):
        self.add(f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" {style(kw)}/>')

    def poly(self, pts, **kw):
        p = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
        self.add(f'<polygon points="{p}" {style(kw)}/>')

    def polyline(self, pts, **kw):
        if "fill" not in kw:
            kw["fill"] = "none"
        p = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
        self.add(f'<polyline points="{p}" {style(kw)}/>')

    def begin(self, transform=None, **kw):
        t = f' transform="{transform}"' if transform else ""
        self.add(f"<g{t} {style(kw)}>")

    def end(self):
        self.add("</g>")

    def render(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">{defs}{"".join(self.body)}</svg>\n')


# path helpers ----------------------------------------------------------------

def smooth_closed(pts, tension=1.0):
    """Closed Catmull-Rom curve through pts, as cubic Beziers."""
    n = len(pts)
    d = [f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}")
    return "".join(d) + "Z"


def smooth_open(pts, tension=1.0):
    n = len(pts)
    d = [f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"]
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p2[0])} {fmt(p2[1])}")
    return "".join(d)


def blob_points(cx, cy, rx, ry, n=14, amp=0.08, seed=0, rot=0.0):
    """A lumpy ellipse: the crisp crust outline of fried chicken."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        wob = 1 + amp * (math.sin(a * 3 + seed * 1.7) * 0.6 + math.sin(a * 5 + seed * 2.3) * 0.4
                         + (0.5 if i % 2 else -0.3) * 0.5)
        x, y = math.cos(a) * rx * wob, math.sin(a) * ry * wob
        cr, sr = math.cos(rot), math.sin(rot)
        pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return pts


def blob(cx, cy, rx, ry, n=14, amp=0.08, seed=0, rot=0.0):
    return smooth_closed(blob_points(cx, cy, rx, ry, n, amp, seed, rot))


def rounded_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)} {fmt(y)}H{fmt(x + w - r)}Q{fmt(x + w)} {fmt(y)} {fmt(x + w)} {fmt(y + r)}"
            f"V{fmt(y + h - r)}Q{fmt(x + w)} {fmt(y + h)} {fmt(x + w - r)} {fmt(y + h)}H{fmt(x + r)}"
            f"Q{fmt(x)} {fmt(y + h)} {fmt(x)} {fmt(y + h - r)}V{fmt(y + r)}Q{fmt(x)} {fmt(y)} {fmt(x + r)} {fmt(y)}Z")


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_pts(cx, cy, r, a0, a1, n=12):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]
