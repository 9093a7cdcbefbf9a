#!/usr/bin/python3
"""The window's cost in each scene a player stays in, beside the floor program in the same
run: the shop idle, the info book open, the buff, the fever, the fever inside the buff, and
100 and 500 taps a second. Each scene is a save made by the simulator (saved by the game's
own periodic save) and restored by the real window under one virtual screen; the preloaded
probe measures it after the start screen and the pictures made in the background, clicks
the start of a fever on a restored radio panel, and bench/tap_source.c taps. Before each
scene runs the floor (bench/window_floor.c, the game's window size and renderer), in turn
presenting an unchanged frame 30 times a second and presenting nothing. Each figure is the
median of RUNS rounds; the pieces in flight come from the simulator, tapping alike.

usage: bench/window_scenes.py WORK RUNS    (run by bench/measure-window.sh --scenes)
WORK holds this/ (a release build), window_probe.so, window_floor and tap_source.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
START = 201  # the frame in which a saved game comes back, after the start screen
# Measured from 13 s on, when the pictures made in the background after start are made,
# for 8 s; a saved game comes back at a periodic save, so one falls in each (frame 501).
FROM, FRAMES = 390, 240
CLICK_AT = 370  # a fever is started from its restored panel, to run through the 8 s
TAP_AT = (300, 520)  # on the shop's counter, clear of every button
CANVAS, BAND = (540, 960), 75  # the canvas, and the banner's band above and below it


class Scene:
    """holds: the kinds the game must have alive while it is measured (checked on the saves
    the simulator makes, and on the save the window makes while measured)."""

    def __init__(self, name, label, save, goal, holds=(), taps=0, click=None):
        self.name, self.label, self.save, self.goal = name, label, save, goal
        self.holds, self.taps, self.click = holds, taps, click


SCENES = [
    Scene("shop", "shop, idle", "shop", "≤ 1.0 %"),
    Scene("book", "info book open", "book", "≤ 1.5 %", ["InfoBook"]),
    Scene("buff", "buff running", "buff", "≤ 1.5 %", ["BuffMode"]),
    Scene("fever", "fever", "radio", "≤ 6 %", ["FeverMode"], click="RadioStartButton"),
    Scene("feverbuff", "fever inside the buff", "radiobuff", "≤ 6 %", ["FeverMode", "BuffMode"],
          click="RadioStartButton"),
    Scene("taps100", "100 taps a second", "shop", "≤ 8 %, frame p50 ≤ 3.3 ms", ["TapMark"], taps=100),
    Scene("taps500", "500 taps a second", "shop", "≤ 12 µs a piece", ["TapMark"], taps=500),
]
FLOOR_SKIP, FLOOR_FRAMES = 15, 150


def sim(work, save_dir, script):
    r = subprocess.run([str(work / "this" / "crumbeak-sim"), "--save-dir", str(save_dir), "--seed", "5"],
                       input=script, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"window scenes: the simulator refused a script: {r.stderr.strip()}")
    return [json.loads(line) for line in r.stdout.splitlines() if line.startswith("{")]


def kinds(dump):
    return Counter(e["kind"] for e in dump["elements"])


def centre(work, save, kind):
    """The canvas point at which the simulator would press the element of this kind that
    the save brings back: the middle of its picture."""
    dump = restored(work, save, f"frames {START + 5}\ndump\n")[0]
    sprites = json.loads((work / "this/assets/sprites/manifest.json").read_text())
    e = next((e for e in dump["elements"] if e["kind"] == kind), None)
    if not e:
        sys.exit(f"window scenes: no {kind} in the save {save}")
    s = sprites[e["sprite"]]
    return (e["x"] + (s["width"] / 2 - s["origin"][0]) * e["xscale"] - dump["view"]["x"],
            e["y"] + (s["height"] / 2 - s["origin"][1]) * e["yscale"] - dump["view"]["y"])


def restored(work, save, script):
    """The simulator's dumps of a copy of the save, restored."""
    check = work / "save-check"
    shutil.rmtree(check, ignore_errors=True)
    shutil.copytree(save, check)
    dumps = sim(work, check, script)
    shutil.rmtree(check)
    return dumps


def make_saves(work):
    """The saves the scenes restore, made by the simulator, each saved by the game's own
    periodic save; each is checked to hold its scene until the measure's last frame."""
    shop = (ROOT / "tests/fixtures/through-the-intro.sim").read_text()
    shop += "frames 3\nset goldinhave 5000\nset goldincome 12\nframes 400\n"
    buff = shop + "click DrinkButton\nframes 6\nclick DrinkSlotButton\nframes 10\n"
    radio = "click RadioButton\nframes 320\n"
    scripts = {
        "shop": shop,
        "book": shop + "click InfoBookButton\nframes 320\n",
        "buff": buff + "frames 310\n",
        "radio": shop + radio,
        "radiobuff": buff + radio,
    }
    saves, clicks = {}, {}
    for name, script in scripts.items():
        saves[name] = work / f"save-{name}"
        shutil.rmtree(saves[name], ignore_errors=True)
        sim(work, saves[name], script)
    for scene in SCENES:
        if scene.taps:
            continue
        check = f"frames {FROM}\ndump\nframes {FRAMES}\ndump\n"
        if scene.click:
            x, y = clicks[scene.save] = centre(work, saves[scene.save], scene.click)
            check = f"frames {CLICK_AT - 1}\npressat {x} {y}\nframes 1\nreleaseat {x} {y}\n" + \
                    f"frames {FROM - CLICK_AT}\ndump\nframes {FRAMES}\ndump\n"
        for dump in restored(work, saves[scene.save], check):
            stands_in(scene, dump, f"the {scene.save} save, at frame {dump['frame']}")
    return saves, clicks


def stands_in(scene, dump, what):
    k = kinds(dump)
    if dump["room"] != "_2_room_main" or any(k[w] == 0 for w in scene.holds):
        sys.exit(f"window scenes: {what}, does not stand in the scene {scene.label}")


def pieces_in_flight(work, save, rate):
    """Flying pieces and tap marks while the window's tap source taps at rate: the same taps,
    a frame's share at a time, in the simulator (the game's logic is the same)."""
    lines = [f"frames {START}"]
    for f in range(START, FROM + FRAMES):
        n = int((f + 1) * rate / 30) - int(f * rate / 30)
        lines += [f"pressat {TAP_AT[0]} {TAP_AT[1]}", f"releaseat {TAP_AT[0]} {TAP_AT[1]}"] * n + ["frames 1"]
        if f >= FROM and (f - FROM) % 15 == 0:
            lines.append("dump")
    dumps = restored(work, save, "\n".join(lines) + "\n")
    return (statistics.mean(kinds(d)["FlyingPiece"] for d in dumps),
            statistics.mean(kinds(d)["TapMark"] for d in dumps))


class Screen:
    """One virtual screen for the whole measure, as xvfb-run makes it."""

    def __init__(self):
        r, w = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten",
                                        "tcp"], pass_fds=[w], stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.display = ":" + f.readline().strip()

    def close(self):
        self.server.terminate()
        self.server.wait()


def in_window(size, point):
    """Where a canvas point lies in the game's window, letterboxed as the window does it."""
    w, h = size
    scale = min(w / CANVAS[0], h / (CANVAS[1] + 2 * BAND))
    left, top = round((w - CANVAS[0] * scale) / 2), int((h - CANVAS[1] * scale) // 2)
    return left + round(point[0] * scale), top + round(point[1] * scale)


def window_place(screen):
    """The game window's top left corner on the screen, once it shows."""
    out = subprocess.run(["xdotool", "search", "--sync", "--name", "^Crumbeak$", "getwindowgeometry", "--shell"],
                         env=dict(os.environ, DISPLAY=screen.display), capture_output=True, text=True,
                         timeout=60).stdout
    g = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(g["X"]), int(g["Y"])


def probed(work, screen, out, skip):
    return dict(os.environ, DISPLAY=screen.display, SDL_AUDIODRIVER="dummy", PROBE_OUT=str(out),
                PROBE_SKIP_FRAMES=str(skip), LD_PRELOAD=str(work / "window_probe.so"))


def run_game(work, screen, save, out, scene=None, size=None, click=None):
    """One run of the game on a copy of the save; without a scene, a short one for its size."""
    data = work / "data-scene"
    shutil.rmtree(data, ignore_errors=True)
    (data / "crumbeak/crumbeak").mkdir(parents=True)
    shutil.copy(save / "savegame", data / "crumbeak/crumbeak/savegame")
    env = probed(work, screen, out, FROM if scene else 0)
    env["XDG_DATA_HOME"] = str(data)
    if click:
        env["PROBE_CLICK"] = f"{CLICK_AT} %d %d" % in_window(size, click)
    game = subprocess.Popen([str(work / "this/crumbeak"), "--seed", "5", "--quit-after",
                             str(FROM + FRAMES if scene else 10)],
                            env=env, stderr=subprocess.DEVNULL)
    taps = None
    if scene and scene.taps:
        x, y = window_place(screen)
        dx, dy = in_window(size, TAP_AT)
        taps = subprocess.Popen([str(work / "tap_source"), str(scene.taps), str(x + dx), str(y + dy), "600"],
                                env=dict(os.environ, DISPLAY=screen.display))
    game.wait()
    if taps:
        taps.terminate()
        taps.wait()
    if scene:  # the window saved while measured: what it saved shows what it stood in
        stands_in(scene, restored(work, data / "crumbeak/crumbeak", f"frames {START + 1}\ndump\n")[0],
                  f"the window's save in {out.stem}")
    return json.loads(Path(out).read_text())


def run_floor(work, screen, kind, size, out):
    subprocess.run([str(work / "window_floor"), kind, str(size[0]), str(size[1]), str(FLOOR_SKIP + FLOOR_FRAMES)],
                   env=probed(work, screen, out, FLOOR_SKIP), check=True)
    return json.loads(Path(out).read_text())


def fmt(v, digits=2):
    return f"{round(v, digits):g}"


def main():
    work, runs = Path(sys.argv[1]), int(sys.argv[2])
    print("window scenes: making the saves", flush=True)
    saves, clicks = make_saves(work)
    pieces = {s.name: pieces_in_flight(work, saves[s.save], s.taps) for s in SCENES if s.taps}
    screen = Screen()
    results = {s.name: [] for s in SCENES}
    floors = {"present": [], "still": []}
    try:
        first = run_game(work, screen, saves["shop"], work / "scene-size.json")
        size = first["window"]
        turn = 0
        for r in range(runs):
            for scene in SCENES:
                kind = ("present", "still")[turn % 2]
                turn += 1
                print(f"window scenes: round {r + 1}/{runs}, floor ({kind}), {scene.label}", flush=True)
                floors[kind].append(run_floor(work, screen, kind, size, work / f"floor-{turn}.json"))
                out = work / f"scene-{scene.name}-{r}.json"
                results[scene.name].append(run_game(work, screen, saves[scene.save], out, scene, size,
                                                    clicks.get(scene.save)))
    finally:
        screen.close()

    renderers = {p["renderer"] for p in [first] + [p for v in results.values() for p in v]}
    floor_renderers = {p["renderer"] for v in floors.values() for p in v}
    if renderers != floor_renderers:
        print(f"window scenes: the game drew with {renderers}, the floor with {floor_renderers}")

    def med(runs_of, field):
        return statistics.median(p[field] for p in runs_of)

    def each(runs_of):
        return ", ".join(fmt(p["cpu_percent"]) for p in runs_of)

    floor = med(floors["present"], "cpu_percent")
    print(f"\n| scene (window, {first['renderer']} renderer, Xvfb, {size[0]} x {size[1]}) | CPU, % of a core | "
          "× floor | frame p50 | goal | each run (CPU) |\n|---|---|---|---|---|---|")
    for kind, label in (("present", "floor: an unchanged frame presented 30 times a second"),
                        ("still", "floor: nothing presented while nothing changes")):
        print(f"| {label} | {fmt(med(floors[kind], 'cpu_percent'))} | | "
              f"{fmt(med(floors[kind], 'frame_p50_ms'), 3)} ms | | {each(floors[kind])} |")
    shop_p50 = med(results["shop"], "frame_p50_ms")
    for scene in SCENES:
        rs = results[scene.name]
        cpu, p50 = med(rs, "cpu_percent"), med(rs, "frame_p50_ms")
        label, extra = scene.label, ""
        if scene.taps:
            read = statistics.median(p["presses"] / p["seconds"] for p in rs)
            flying, marks = pieces[scene.name]
            label += f" ({fmt(read, 0)} read a second; {fmt(flying, 0)} pieces in flight, {fmt(marks, 0)} tap marks)"
            extra = f", {fmt(1000 * (p50 - shop_p50) / flying, 1)} µs a piece"
        print(f"| {label} | {fmt(cpu)} | {fmt(cpu / floor, 1)}× | {fmt(p50)} ms{extra} | {scene.goal} | {each(rs)} |")
    print(f"\nMedians of {runs} rounds, {FRAMES // 30} s each, from {FROM // 30} s after start; × floor: against the "
          "floor presenting 30 times a second. A piece: a tapping frame's median less the idle shop's, "
          "shared among the pieces in flight (counted by the simulator, tapping alike).")


if __name__ == "__main__":
    main()
