"""Writes the game's SVGs more compactly for the web, drawing the very same pixels: only path
and point data are rewritten, into forms that the game's rasteriser (nanosvg, in SDL_image)
reads as the same numbers. A path keeps its absolute coordinates; a command letter that
repeats is dropped, a line along one axis becomes H or V, numbers lose the zeros and spaces
they do not need ("0.50 -1" becomes ".5-1").

A general optimiser does not fit: scour rewrites paths to relative coordinates at reduced
precision and drops attributes whose defaults nanosvg reads otherwise (the pictures changed by
up to 90 levels); relative coordinates also compress worse under brotli than the absolute ones.
crumbeak-same-pictures checks every staged picture against its source.
"""
import re
from decimal import Decimal

ARGUMENTS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "Q": 4, "Z": 0}
TOKEN = re.compile(r"[A-Za-z]|[+-]?(?:\d+\.?\d*|\.\d+)")
# nanosvg reads the digits of a number as integers: longer ones may not survive a rewrite.
LONGEST_NUMBER = 15


def number(value):
    """The shortest text of a Decimal: no trailing zeros, no leading zero before the point."""
    text = format(value.normalize(), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("", "-0"):
        return "0"
    if text.startswith(("0.", "-0.")):
        text = text.replace("0.", ".", 1)
    return text


def _numbers(text):
    """The Decimals of a list of numbers, or None if it holds anything this pass leaves alone."""
    tokens = TOKEN.findall(text)
    if "".join(tokens) != re.sub(r"[\s,]+", "", text) or any(len(t) > LONGEST_NUMBER for t in tokens):
        return None
    return tokens


class _Writer:
    """Joins commands and numbers with the separators a reader needs and no more."""

    def __init__(self):
        self.parts = []
        self.last = ""

    def letter(self, letter):
        self.parts.append(letter)
        self.last = letter

    def number(self, text):
        # A sign always starts a number; a point does after a number that has one.
        joined = text[0] == "-" or (text[0] == "." and "." in self.last)
        if self.last and not self.last[0].isalpha() and not joined:
            self.parts.append(" ")
        self.parts.append(text)
        self.last = text

    def text(self):
        return "".join(self.parts)


def compact_path(d):
    """d written compactly, or None where it uses what this pass leaves alone (relative
    commands, arcs, smooth curves, exponents)."""
    tokens = _numbers(d)
    if tokens is None:
        return None
    segments = []  # (command, [Decimal]) with every command explicit
    command, i = None, 0
    while i < len(tokens):
        if tokens[i][0].isalpha():
            command = tokens[i]
            i += 1
            if command not in ARGUMENTS:
                return None
            if command == "Z":
                segments.append(("Z", []))
                continue
        if command in (None, "Z"):
            return None
        count = ARGUMENTS[command]
        arguments = tokens[i:i + count]
        if len(arguments) < count or any(a[0].isalpha() for a in arguments):
            return None
        segments.append((command, [Decimal(a) for a in arguments]))
        i += count
        if command == "M":
            command = "L"  # what follows a moveto's first pair is lines

    out = _Writer()
    implied = None  # the command that numbers alone would continue
    point = start = None  # the current point and the subpath's first
    for command, values in segments:
        if command == "L" and point is not None and values[1] == point[1]:
            command, values = "H", values[:1]
        elif command == "L" and point is not None and values[0] == point[0]:
            command, values = "V", values[1:]
        if command != implied or command == "M":
            out.letter(command)
        for value in values:
            out.number(number(value))
        implied = {"M": "L", "Z": None}.get(command, command)
        if command == "Z":
            point = start
        elif command == "H":
            point = (values[0], point[1])
        elif command == "V":
            point = (point[0], values[0])
        else:
            point = (values[-2], values[-1])
        if command == "M":
            start = point
    return out.text()


def compact_points(points):
    """A polygon's points written compactly, or None where this pass leaves them alone."""
    tokens = _numbers(points)
    if tokens is None or any(t[0].isalpha() for t in tokens):
        return None
    out = _Writer()
    for token in tokens:
        out.number(number(Decimal(token)))
    return out.text()


_PATH = re.compile(r'(\sd=")([^"]*)(")')
_POINTS = re.compile(r'(\spoints=")([^"]*)(")')
_FRACTION = re.compile(r'(\s[a-z-]+=")(-?)0(\.\d+")')


def compact(svg):
    """The SVG text written compactly."""

    def rewrite(how):
        def one(match):
            new = how(match.group(2))
            return match.group(1) + (match.group(2) if new is None else new) + match.group(3)

        return one

    svg = _PATH.sub(rewrite(compact_path), svg)
    svg = _POINTS.sub(rewrite(compact_points), svg)
    return _FRACTION.sub(r"\1\2\3", svg)  # opacity="0.6": ".6"
