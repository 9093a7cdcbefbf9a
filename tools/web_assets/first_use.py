#!/usr/bin/env python3
"""Finds the order in which the game first needs each asset file: runs crumbeak-sim through a
script of stages (first_visit.sim) and records, stage by stage, every picture frame and text
font it draws and every sound it plays, the first time each is used. The web page loads its
files in this order.

usage: first_use.py CRUMBEAK_SIM SCRIPT ASSETS OUT
  ASSETS  the web build's staged assets (to name each file as it is staged: .wav or .ogg)
  OUT     JSON: {"stages": [{"name": "start", "files": ["sprites/spr_logo/0.svg", ...]}, ...]}
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def expand(script):
    """The script's commands with the draws of every frame asked for, and a dump (the sounds
    since the last) where each stage ends; yields (stage, command, prints)."""
    stage = None
    for raw in script.read_text().splitlines():
        line = raw.strip()
        if line.startswith("# stage "):
            if stage:
                yield stage, "dump", True
            stage = line.split()[2]
            continue
        if not line or line.startswith("#"):
            continue
        if stage is None:
            sys.exit(f"first_use.py: {script}: a command before the first '# stage' line: {line}")
        word, *args = line.split()
        if word == "frames":
            for _ in range(int(args[0])):
                yield stage, "frames 1", False
                yield stage, "draws", True
        elif word in ("click", "tap"):
            down, up = ("press", "release") if word == "click" else ("pressat", "releaseat")
            for half in (down, up):
                yield stage, " ".join([half] + args), False
                yield stage, "frames 1", False
                yield stage, "draws", True
        else:
            yield stage, line, False
    if stage:
        yield stage, "dump", True


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    sim, script, assets, out = argv[1], Path(argv[2]), Path(argv[3]), Path(argv[4])
    steps = list(expand(script))
    with tempfile.TemporaryDirectory() as saves:
        run = subprocess.run([sim, "--save-dir", saves, "--seed", "1"], input="\n".join(c for _, c, _ in steps) + "\n",
                             capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"first_use.py: crumbeak-sim failed on {script}: {run.stderr.strip()}")
    lines = [line for line in run.stdout.splitlines() if line.startswith("{")]
    owners = [stage for stage, _, prints in steps if prints]
    if len(lines) != len(owners):
        sys.exit(f"first_use.py: crumbeak-sim printed {len(lines)} lines for {len(owners)} asked")

    manifest = json.loads((assets / "sprites" / "manifest.json").read_text())
    fonts = json.loads((assets / "fonts" / "fonts.json").read_text())
    sounds = {p.stem: p.name for p in (assets / "sounds").iterdir() if p.suffix in (".wav", ".ogg")}
    stages, seen = [], set()

    def use(stage, file):
        if file in seen:
            return
        seen.add(file)
        if not stages or stages[-1]["name"] != stage:
            stages.append({"name": stage, "files": []})
        stages[-1]["files"].append(file)

    for stage, line in zip(owners, lines):
        got = json.loads(line)
        for d in got.get("draws", []):
            if "sprite" in d and d["sprite"] in manifest:
                frames = manifest[d["sprite"]]["frames"]
                use(stage, f"sprites/{d['sprite']}/{int(d['image']) % frames}.svg")
            elif "font" in d and d["font"] in fonts:
                entry = fonts[d["font"]]
                for face in (entry["file"], entry.get("fallback")):
                    if face:
                        use(stage, f"fonts/{face}")
        for event in got.get("sounds", []):
            if event["event"] in ("play", "loop") and event["sound"] in sounds:
                use(stage, f"sounds/{sounds[event['sound']]}")
    out.write_text(json.dumps({"stages": stages}, indent=1) + "\n")


if __name__ == "__main__":
    main(sys.argv)
