#!/usr/bin/env python3
"""Rewrites assets/sprites/ (frame SVGs and manifest.json) from the drawings in this folder."""
import json
import os
import shutil
import sys
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

from registry import SPRITES  # noqa: E402
from svg import Svg  # noqa: E402
import art_ui, art_food, art_people, art_places, art_story, art_fx  # noqa: E402,F401

# Everything nanosvg (inside SDL_image) draws; anything else would silently vanish in the game.
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}

OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites"))


def num(v):
    return int(v) if float(v).is_integer() else round(float(v), 2)


def check(name, i, doc, w, h):
    root = ET.fromstring(doc)
    if root.get("viewBox") != f"0 0 {w} {h}" or root.get("width") != str(w) or root.get("height") != str(h):
        raise SystemExit(f"{name}/{i}: size does not match the manifest")
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ALLOWED:
            raise SystemExit(f"{name}/{i}: <{tag}> is not drawn by the game's rasteriser")


def main():
    t0 = time.time()
    os.makedirs(OUT, exist_ok=True)
    for entry in os.listdir(OUT):
        p = os.path.join(OUT, entry)
        if os.path.isdir(p):
            shutil.rmtree(p)
    manifest = {}
    for name in sorted(SPRITES):
        s = SPRITES[name]
        os.makedirs(os.path.join(OUT, name))
        for i in range(s["frames"]):
            svg = Svg(s["w"], s["h"])
            s["draw"](svg, i)
            doc = svg.render()
            check(name, i, doc, s["w"], s["h"])
            with open(os.path.join(OUT, name, f"{i}.svg"), "w", encoding="utf-8") as f:
                f.write(doc)
        m = {"frames": s["frames"], "width": s["w"], "height": s["h"],
             "origin": [num(s["origin"][0]), num(s["origin"][1])]}
        if s["bbox"] is not None:
            m["bbox"] = [num(v) for v in s["bbox"]]
        if s["turns"]:
            m["turns"] = True
        manifest[name] = m
    with open(os.path.join(OUT, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
        f.write("\n")
    frames = sum(s["frames"] for s in SPRITES.values())
    print(f"{len(SPRITES)} sprites, {frames} frames in {time.time() - t0:.1f}s -> {OUT}")


if __name__ == "__main__":
    main()
