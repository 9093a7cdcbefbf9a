#!/usr/bin/env python3
"""Writes the web page's asset packs and its index.html.

The staged assets are loaded by the page itself, in the order the game first needs them
(ASSETS/.first-use.json, from tools/web_assets/first_use.py), in stages: the start screen,
the intro, the shop, its sounds, the music, then what buying shows later, the info book,
the branches, the ending and the rest. Each stage's files travel in packs (their bytes one
after another) named after their content, so a new build fetches only the packs that
changed: a sprite's frames of one stage in one pack (a large sprite in several), each sound
and font alone, and a stage's small pictures together. index.html gets the list of packs and
of the code files, each with its size and SHA-256 (the page checks every file it loads), and
the loading screen's runner as its loading picture.

usage: make_page.py ASSETS INDEX_HTML PAGE
  ASSETS      the staged web assets (sprites/, sounds/, fonts/, .first-use.json)
  INDEX_HTML  the page's source
  PAGE        the built page (crumbeak.js and crumbeak.wasm in it); packs/ is written anew
"""
import base64
import hashlib
import json
import sys
from pathlib import Path

# The order of the stages; the page starts the game once the first two are in.
STAGES = ["start", "intro", "shop", "sounds", "music", "later", "book", "branches", "ending", "rest"]
CATALOGUE = ["sprites/manifest.json", "fonts/fonts.json"]  # read at the game's start
CODE = ["crumbeak.wasm", "crumbeak.js"]
PACK_BYTES = 256 * 1024   # a larger sprite's frames are split into packs of about this
SMALL_BYTES = 64 * 1024   # a stage's sprites smaller than this travel together
LOADING_PICTURE = "sprites/spr_loading_cha/0.svg"
FILES_MARK = '<script id="crumbeak-files" type="application/json">{}</script>'
PICTURE_MARK = "<!-- the loading picture -->"


def sha256(data):
    return base64.b64encode(hashlib.sha256(data).digest()).decode()


def stage_of_files(assets):
    """Every asset file in its stage, in the order it is first needed."""
    first_use = json.loads((assets / ".first-use.json").read_text())
    staged = {p.relative_to(assets).as_posix() for p in assets.rglob("*")
              if p.is_file() and not p.name.startswith(".")}
    order = [("start", f) for f in CATALOGUE]
    for stage in first_use["stages"]:
        if stage["name"] not in STAGES:
            sys.exit(f"make_page.py: {assets}/.first-use.json: unknown stage {stage['name']}")
        for f in stage["files"]:
            name = Path(f).stem
            if f.startswith("sounds/") and name.startswith("bgm"):
                where = "music"  # never in the first load: it starts when it has come
            elif f.startswith("sounds/") and stage["name"] == "shop":
                where = "sounds"
            else:
                where = stage["name"]
            order.append((where, f))
    seen, out = set(), []
    for stage, f in order:
        if f in seen:
            continue
        if f not in staged:
            sys.exit(f"make_page.py: {f} is needed but not among the staged assets")
        seen.add(f)
        out.append((stage, f))
    out += [("rest", f) for f in sorted(staged - seen)]
    return sorted(out, key=lambda sf: STAGES.index(sf[0]))  # stable: first use within a stage


def packs_of(files, assets):
    """The packs: lists of files, in load order."""
    units = {}  # (stage, sprite or file) -> files, in first use
    for stage, f in files:
        parts = f.split("/")
        sprite = parts[1] if parts[0] == "sprites" and len(parts) == 3 else None
        units.setdefault((stage, sprite or f), (sprite, []))[1].append(f)
    packs, small = [], {}
    for (stage, _), (sprite, fs) in units.items():
        total = sum((assets / f).stat().st_size for f in fs)
        if sprite and total < SMALL_BYTES:
            if stage not in small:
                small[stage] = []
                packs.append(small[stage])  # where the stage's first small picture is needed
            small[stage] += fs
            continue
        if sprite:
            fs = sorted(fs, key=lambda f: int(Path(f).stem))  # frames in order: split the same way each build
        count = max(1, min(len(fs), -(-total // PACK_BYTES)))
        for i in range(count):
            packs.append(fs[len(fs) * i // count:len(fs) * (i + 1) // count])
    return packs


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    assets, source, page = Path(argv[1]), Path(argv[2]), Path(argv[3])
    files = stage_of_files(assets)
    stage = dict((f, s) for s, f in files)
    listing = {"code": [], "packs": []}
    for name in CODE:
        data = (page / name).read_bytes()
        listing["code"].append({"url": name, "size": len(data), "sha256": sha256(data)})

    # A pack is named after its content: one already there is that pack (its compressed
    # copies stay up to date); those no longer listed go.
    folder = page / "packs"
    folder.mkdir(exist_ok=True)
    for fs in packs_of(files, assets):
        data = b"".join((assets / f).read_bytes() for f in fs)
        name = hashlib.sha256(data).hexdigest()[:16] + ".data"  # served compressed, as crumbeak.data was
        if not (folder / name).is_file() or (folder / name).read_bytes() != data:
            (folder / (name + ".partial")).write_bytes(data)
            (folder / (name + ".partial")).replace(folder / name)
        listing["packs"].append({"url": "packs/" + name, "stage": stage[fs[0]], "size": len(data),
                                 "sha256": sha256(data), "files": [[f, (assets / f).stat().st_size] for f in fs]})
    listed = {Path(p["url"]).name for p in listing["packs"]}
    for old in folder.iterdir():
        if old.name.split(".data")[0] + ".data" not in listed:
            old.unlink()
    (page / "crumbeak.data").unlink(missing_ok=True)  # the one package of builds before the packs

    html = source.read_text()
    for mark in (FILES_MARK, PICTURE_MARK):
        if mark not in html:
            sys.exit(f"make_page.py: {source} has no {mark}")
    picture = (assets / LOADING_PICTURE).read_text().strip()
    listed = json.dumps(listing, separators=(",", ":")).replace("</", "<\\/")
    html = html.replace(FILES_MARK, FILES_MARK.replace("{}", listed)).replace(PICTURE_MARK, picture)
    (page / "index.html").write_text(html)
    by_stage = {}
    for p in listing["packs"]:
        by_stage.setdefault(p["stage"], [0, 0])
        by_stage[p["stage"]][0] += 1
        by_stage[p["stage"]][1] += p["size"]
    print("web: asset packs: " + ", ".join(f"{s} {n} ({b / 1e6:.2f} MB)" for s, (n, b) in by_stage.items()))


if __name__ == "__main__":
    main(sys.argv)
