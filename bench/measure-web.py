#!/usr/bin/python3
"""The web page's cost to a player's processor: the CPU time of the whole headless Chromium
(every one of its processes) over SECONDS on each scene, beside floor pages in the same
browser, each with a canvas of the game's size: a static page, an empty animation loop, a
timer 30 times a second, a small square changed 30 times a second (by a script, then by a CSS
animation alone), and sound playing.
The scenes: idle on the intro's first page, idle on the shop after the intro, and the shop
with its tab hidden behind another. Each run is a new browser and profile taking the scenes
in turn, floors first; each figure is the median of RUNS runs, in % of one core.

usage: bench/measure-web.py CRUMBEAK_SIM RUNS SECONDS PAGE_FOLDER...
(CRUMBEAK_SIM: a desktop build's simulator, which says where the intro's button is;
PAGE_FOLDER: build/web/page, or several builds' pages, measured in turn in each run.)

The first visit, as a phone on a slow link sees it:
       bench/measure-web.py --first-visit RUNS PAGE_FOLDER...
Each run is a new browser and profile in Chromium's phone emulation (390 x 844 at three device
pixels) on Lighthouse's mobile link (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip; the
processor slowed 4x), the page behind a proxy that counts what the server sends: the time to
the first picture (the browser's first contentful paint: the loading picture) and to the
start screen (the game's first frame), the bytes of the whole first visit (every file in, the
offline worker installed), the same for a repeat visit (from the worker), and the bytes a new
build that changes one picture costs (its worker installed beside the running one); medians.
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "web"))
import browser_test as web  # noqa: E402  (the browser test's page driver and server)

CANVAS = "<!doctype html><body style='margin:0'><canvas width=400 height=711></canvas>"
FLOORS = {  # the server wants an index.html
    "index": CANVAS,
    "loop": CANVAS + "<script>function f() { requestAnimationFrame(f); } f();</script>",
    # The game's own loop wakes 30 times a second on a timer.
    "timer": CANVAS + "<script>function f() { setTimeout(f, 33); } f();</script>",
    # Anything at all that moves at the game's 30 frames a second: a 20 x 20 square.
    "moving": CANVAS + """<script>const c = document.querySelector("canvas").getContext("2d");
        const d = c.createImageData(20, 20); let n = 0;
        function f() { d.data.fill(n++ & 255); c.putImageData(d, 100, 300); setTimeout(f, 33); } f();
        </script>""",
    # The same moved by the browser's compositor alone, no script at all: a CSS animation in
    # 30 steps a second, the least any change 30 times a second can cost.
    "compositor": CANVAS + """<style>@keyframes m { to { transform: translateX(50px) } }</style>
        <div style="position: fixed; left: 100px; top: 300px; width: 20px; height: 20px; background: red;
        animation: m 2s steps(60) infinite"></div>""",
    # Sound as the game's is played: a script processor of 1,024 frames filling silence.
    "sound": CANVAS + """<script>const a = new AudioContext(); const p = a.createScriptProcessor(1024, 0, 2);
        p.onaudioprocess = e => { for (let i = 0; i < 2; ++i) e.outputBuffer.getChannelData(i).fill(0); };
        p.connect(a.destination); document.onpointerdown = () => a.resume();</script>""",
}
FLOOR_LABELS = {"static": "floor: a static page", "loop": "floor: an empty animation loop",
                "timer": "floor: a timer 30 times a second", "moving": "floor: a square moving 30 times a second",
                "compositor": "floor: the same moved by the compositor alone",
                "sound": "floor: sound playing (silence)"}


def cpu_seconds(root):
    """User and system time of root and every process below it, by process id."""
    ticks = os.sysconf("SC_CLK_TCK")
    children = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(entry.name), fields))
    times, todo = {}, [root]
    while todo:
        for pid, fields in children.get(todo.pop(), []):
            times[pid] = (int(fields[11]) + int(fields[12])) / ticks
            todo.append(pid)
    return times


def measure(driver, seconds):
    """% of a core the browser spends over the next `seconds`."""
    root = driver.service.process.pid  # chromedriver: Chromium's processes are below it
    before = cpu_seconds(root)
    start = time.monotonic()
    time.sleep(seconds)
    after = cpu_seconds(root)
    elapsed = time.monotonic() - start
    spent = sum(t - before.get(pid, 0) for pid, t in after.items())
    return 100 * spent / elapsed


def floors(floor_url, seconds):
    driver = web.start_browser()
    try:
        got = {}
        for name, key in (("index", "static"), ("loop", "loop"), ("timer", "timer"), ("moving", "moving"),
                          ("compositor", "compositor"), ("sound", "sound")):
            driver.get(f"{floor_url}{name}.html")
            driver.find_element("tag name", "canvas").click()  # a gesture lets the sound start
            time.sleep(1)
            got[key] = measure(driver, seconds)
        return got
    finally:
        driver.quit()


def scenes(page_url, sim_points, seconds):
    driver = web.start_browser()  # a new profile: the game starts from its intro
    try:
        page = web.ChromiumPage(driver)
        got = {}
        page.open(page_url)
        time.sleep(201 * web.FRAME + 2)  # the start screen, then the intro's first page settles
        got["intro"] = measure(driver, seconds)
        for point in sim_points:
            page.click(point)
            time.sleep(0.6)
        time.sleep(3)  # the shop's first seconds: its riders arrive, pictures are made
        got["shop"] = measure(driver, seconds)
        shown = driver.current_window_handle
        driver.switch_to.new_window("tab")
        time.sleep(1)
        got["shop, hidden"] = measure(driver, seconds)
        driver.close()
        driver.switch_to.window(shown)
        return got
    finally:
        driver.quit()


# Lighthouse's mobile preset; bytes a second.
MOBILE_LINK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}
MOBILE_CPU = 4
CHANGED_PICTURE = "sprites/spr_topbar/0.svg"  # what the measured update changes


def on_mobile_link(driver):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", MOBILE_LINK)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": MOBILE_CPU})


def visit(driver, page, url):
    """Opens the page; seconds to its first picture and to the start screen."""
    driver.get(url)
    shown = page.wait_for("return window.crumbeakFirstFrameMs", 300, "the start screen shows")
    paint = driver.execute_script(
        "const e = performance.getEntriesByName('first-contentful-paint')[0]; return e ? e.startTime : null")
    return (paint or float("nan")) / 1000, shown / 1000


def all_in(page):
    page.wait_for("return window.crumbeakLoader.allIn() && !!navigator.serviceWorker.controller", 600,
                  "every file is in and the offline worker holds them")


def changed_build(page_dir, folder):
    """The page built again with one picture changed, by the build's own tools."""
    cache = (page_dir.parent / "CMakeCache.txt").read_text()
    assets = Path(next(line.split("=", 1)[1] for line in cache.splitlines()
                       if line.startswith("CRUMBEAK_WEB_ASSETS:")))
    tools = Path(__file__).resolve().parents[1] / "tools" / "web"
    source = Path(__file__).resolve().parents[1] / "src" / "app" / "web" / "index.html"
    shutil.copytree(assets, folder / "assets")
    picture = folder / "assets" / CHANGED_PICTURE
    picture.write_text(picture.read_text().replace("</svg>", "<!-- changed --></svg>"))
    shutil.copytree(page_dir, folder / "page")
    for tool, args in (("make_page.py", [folder / "assets", source, folder / "page"]),
                       ("make_worker.py", [folder / "page"]), ("compress.py", [folder / "page"])):
        subprocess.run(["/usr/bin/python3", str(tools / tool)] + [str(a) for a in args], check=True,
                       stdout=subprocess.DEVNULL)
    return folder / "page"


def first_visit(page_dir, changed_dir):
    """One run: a first visit, a repeat visit and an update; figures by name."""
    server, proxy = web.serve_counted(page_dir)
    driver = web.start_browser(phone=True)
    got = {}
    try:
        page = web.ChromiumPage(driver)
        on_mobile_link(driver)
        got["first picture"], got["start screen"] = visit(driver, page, proxy.url)
        all_in(page)
        got["bytes"] = proxy.bytes_sent
        proxy.reset()
        got["repeat: first picture"], got["repeat: start screen"] = visit(driver, page, proxy.url)
        all_in(page)
        got["repeat: bytes"] = proxy.bytes_sent
        newer, upstream = web.serve(changed_dir)
        try:
            proxy.upstream = urllib.parse.urlsplit(upstream).port
            proxy.reset()
            visit(driver, page, proxy.url)
            # The look for a new build the page makes now and then (a browser also makes one
            # when a page opens, but not at every opening).
            driver.execute_async_script("const done = arguments[0]; navigator.serviceWorker.getRegistration()"
                                        ".then((r) => r.update()).then(() => done(), () => done())")
            page.wait_for("return navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))", 600,
                          "the new build's worker is installed")
            got["update: bytes"] = proxy.bytes_sent
        finally:
            newer.terminate()
            newer.wait()
    finally:
        driver.quit()
        proxy.close()
        server.terminate()
        server.wait()
    return got


def first_visits(runs, pages):
    with tempfile.TemporaryDirectory() as scratch:
        changed = [changed_build(p, Path(scratch) / str(i)) for i, p in enumerate(pages)]
        results = [[] for _ in pages]
        for i in range(runs):
            for k, page in enumerate(pages):
                results[k].append(first_visit(page, changed[k]))
                print(f"run {i + 1}/{runs}, {page}: " + ", ".join(
                    f"{n} {v / 1e6:.2f} MB" if "bytes" in n else f"{n} {v:.2f} s" for n, v in results[k][-1].items()),
                    flush=True)
    print(f"\n| the mobile link (median of {runs}) | " + " | ".join(str(p) for p in pages) + " |\n|---|" + "---|" * len(pages))
    for key in results[0][0]:
        cells = []
        for got in results:
            v = statistics.median(r[key] for r in got)
            cells.append(f"{v / 1e6:.2f} MB" if "bytes" in key else f"{v:.2f} s")
        print(f"| {key} | " + " | ".join(cells) + " |")
    return 0


def main(argv):
    if len(argv) >= 4 and argv[1] == "--first-visit":
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
        return first_visits(int(argv[2]), [Path(p) for p in argv[3:]])
    if len(argv) < 5:
        sys.exit(__doc__)
    # Stopped from outside, the servers and browsers still go with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sim_binary, runs, seconds, pages = argv[1], int(argv[2]), float(argv[3]), [Path(p) for p in argv[4:]]
    # Where the intro's button is: the simulator after its start screen.
    sim = web.Simulator(sim_binary, Path(tempfile.mkdtemp(prefix="crumbeak-measure-")))
    web.load_sprites(sim_binary)
    sim.then("frames 201")
    sim_points = []
    for _ in range(5):
        sim_points.append(sim.touch_point("IntroNextButton"))
        sim.then("click IntroNextButton", "frames 10")
    with tempfile.TemporaryDirectory() as floor_folder:
        for name, html in FLOORS.items():
            (Path(floor_folder) / f"{name}.html").write_text(html)
        servers = []
        try:
            for folder in [Path(floor_folder)] + pages:
                servers.append(web.serve(folder))
            floor_url = servers[0][1]
            results = [[] for _ in pages]
            for i in range(runs):
                base = floors(floor_url, seconds)
                for k, (_, url) in enumerate(servers[1:]):
                    results[k].append(dict(base, **scenes(url, sim_points, seconds)))
                    print(f"run {i + 1}/{runs}, {pages[k]}: " +
                          ", ".join(f"{n} {v:.1f} %" for n, v in results[k][-1].items()), flush=True)
        finally:
            for server, _ in servers:
                server.terminate()
                server.wait()
    print(f"\n| what (whole Chromium, % of a core over {seconds:g} s, median of {runs}) | " +
          " | ".join(str(p) for p in pages) + " |\n|---|" + "---|" * len(pages))
    labels = dict(FLOOR_LABELS, **{"intro": "the game idle on the intro", "shop": "the game idle on the shop",
              "shop, hidden": "the shop's tab hidden behind another"})
    for key, label in labels.items():
        print(f"| {label} | " + " | ".join(f"{statistics.median(r[key] for r in got):.1f} %" for got in results) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
