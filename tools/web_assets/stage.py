#!/usr/bin/env python3
"""Stages the web build's assets from the desktop ones, made light for a download:
sounds longer than a second become Ogg Vorbis (oggenc), the fonts are cut down to the
characters the game's texts use (fontTools' subsetter), the pictures are written compactly
(compact_svg.py: the same pixels, which crumbeak-same-pictures checks after this).

usage: stage.py ASSETS GLYPHS OUT
  ASSETS  the desktop build's asset folder (sprites/, sounds/, fonts/)
  GLYPHS  the characters to keep, as written by crumbeak-glyphs
  OUT     the folder to write; replaced whole
"""
import json
import shutil
import subprocess
import sys
import wave
from pathlib import Path

LONG_SOUND_SECONDS = 1.0
OGG_QUALITY = "3"  # about 80-110 kbit/s for stereo: no audible loss on the synthesiser's sounds


def seconds(wav_path):
    with wave.open(str(wav_path)) as w:
        return w.getnframes() / float(w.getframerate())


def stage_sounds(src, out):
    out.mkdir(parents=True)
    for wav in sorted(src.glob("*.wav")):
        if seconds(wav) > LONG_SOUND_SECONDS:
            ogg = out / (wav.stem + ".ogg")
            subprocess.run(["oggenc", "--quiet", "-q", OGG_QUALITY, "-o", str(ogg), str(wav)], check=True)
        else:
            shutil.copy2(wav, out / wav.name)


def stage_sprites(src, out):
    from compact_svg import compact

    # The sprite folder is a link to the sources in the desktop build: copy what it points at.
    out.mkdir(parents=True)
    for path in sorted(src.rglob("*")):
        target = out / path.relative_to(src)
        if path.is_dir():
            target.mkdir(parents=True, exist_ok=True)
        elif path.suffix == ".svg":
            target.write_text(compact(path.read_text(encoding="utf-8")), encoding="utf-8")
        else:
            shutil.copy2(path, target)


def stage_fonts(src, glyphs, out):
    import logging

    from fontTools import subset
    from fontTools.ttLib import TTFont

    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # it lists each table it drops

    out.mkdir(parents=True)
    table = json.loads((src / "fonts.json").read_text(encoding="utf-8"))
    text = glyphs.read_text(encoding="utf-8").replace("\n", "")
    wanted = {ord(c) for c in text}
    cmaps = {}

    def cmap(name):
        if name not in cmaps:
            cmaps[name] = set(TTFont(str(src / name)).getBestCmap())
        return cmaps[name]

    # A face keeps every wanted character it has, and H and x, by which a fallback is sized
    # to match it (TextCache's fitFallback); a face that is only a fallback keeps what the
    # faces falling back on it lack (and plain ASCII).
    keep = {}
    for entry in table.values():
        keep.setdefault(entry["file"], set()).update(wanted | {ord("H"), ord("x")})
    for entry in table.values():
        if "fallback" in entry and entry["fallback"] not in {e["file"] for e in table.values()}:
            missing = wanted - cmap(entry["file"])
            keep.setdefault(entry["fallback"], set(range(0x20, 0x7F))).update(missing)
    nowhere = set(wanted)
    for name, chars in sorted(keep.items()):
        covered = chars & cmap(name)
        nowhere -= covered
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]  # keep the licence and the family names
        options.notdef_outline = True
        font = TTFont(str(src / name))
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(chars))
        subsetter.subset(font)
        font.save(str(out / name))
        lost = covered - set(TTFont(str(out / name)).getBestCmap())
        if lost:
            sys.exit(f"stage.py: cutting {name} down lost {''.join(sorted(map(chr, lost)))}")
    if nowhere:
        # Drawn as an empty box on the desktop too: worth a word, not a failed build.
        print(f"stage.py: no font has {''.join(sorted(map(chr, nowhere)))}", file=sys.stderr)
    shutil.copy2(src / "fonts.json", out / "fonts.json")
    for licence in src.glob("LICENSE*"):
        shutil.copy2(licence, out / licence.name)


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    assets, glyphs, out = Path(argv[1]), Path(argv[2]), Path(argv[3])
    if not (assets / "sprites" / "manifest.json").is_file():
        sys.exit(f"stage.py: no sprite manifest in {assets}")
    staging = out.with_name(out.name + ".tmp")
    shutil.rmtree(staging, ignore_errors=True)
    staging.mkdir(parents=True)
    stage_sprites(assets / "sprites", staging / "sprites")
    stage_sounds(assets / "sounds", staging / "sounds")
    stage_fonts(assets / "fonts", glyphs, staging / "fonts")
    shutil.rmtree(out, ignore_errors=True)
    staging.rename(out)


if __name__ == "__main__":
    main(sys.argv)
