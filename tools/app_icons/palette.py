"""Stores PNG pictures with a palette of 256 colours and alpha (libimagequant, dithered): half
the bytes of the icons, which a phone downloads with the page, and their shading as smooth.

usage: palette.py PNG...   (each rewritten in place)
"""
import sys

from PIL import Image

for path in sys.argv[1:]:
    picture = Image.open(path).convert("RGBA")
    picture.quantize(256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG).save(path, optimize=True)
