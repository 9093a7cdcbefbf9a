#!/usr/bin/python3
"""The web build played in headless Chromium as a player would: the page loads, the intro
is clicked through, taps raise the purse, a purchase goes through, and after a reload the
purse and the levels come back. Where to touch, and what the shop looks like, come from
crumbeak-sim running the same steps, so a change of layout moves the test along with it.
A second pass plays it as on a phone, by touch only: installed, then offline. A proxy in
front of the page's server counts what it sends (the offline worker's fetches included) and
holds files back on demand, so that a slow first visit is played without timing.

usage: browser_test.py PAGE_FOLDER CRUMBEAK_SIM OUT_FOLDER
Exit status 0 when every check passed, 1 when one failed, 77 when Chromium cannot start.
Prints what a first visit takes from the server; screenshots go to OUT_FOLDER.
"""
import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse
from collections import Counter
from pathlib import Path

from PIL import ImageStat
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

from counting_proxy import CountingProxy
from page_play import (CANVAS_H, CANVAS_W, FRAME, INCOME_WAIT, SHOP_POINT, SKIP, START_DONE, TAPS, Failure, Page,
                       Simulator, back_in_a_row, check, difference, each_press_pays, hub_trip, load_sprites,
                       one_tab_at_a_time, persist_asked, purchase_kept, run, serve, sound_after_interruption,
                       turn_the_intro, watch_persist)


class ChromiumPage(Page):
    can_touch = True

    # What the page's loading picture shows: nothing while hidden, else its words.
    LOADING = ("const c = document.getElementById('loading'); return !c.classList.contains('hidden') && "
               "!!c.querySelector('#picture svg') && document.getElementById('loading-text').textContent")
    FILLED = ("const f = document.getElementById('fill'), b = document.getElementById('bar');"
              "return f.getBoundingClientRect().width / b.getBoundingClientRect().width")

    def loading_shows(self, words, what):
        """Waits until the loading picture stands over the page saying words."""
        self.wait_for(self.LOADING + f".startsWith({json.dumps(words)})", 30, what)

    def loading_filled(self):
        """How far the loading picture's bar has filled (a share)."""
        return self.d.execute_script(self.FILLED)

    def touch_page(self, at, hold=0.1):
        """A finger's tap at a point of the page (the browser's own touch events)."""
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [at]})
        time.sleep(hold)
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def start_browser(phone=False):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="crumbeak-chromium-")
    flags = ["--headless=new", "--disable-gpu", "--user-data-dir=" + profile,
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--disable-quic", "--mute-audio", "--autoplay-policy=user-gesture-required"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    for f in flags:
        options.add_argument(f)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if phone:
        emulate_phone(driver)
        return driver
    # A phone's screen: portrait, two device pixels to a CSS pixel, touch as well as a mouse.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 400, "height": 860, "deviceScaleFactor": 2, "mobile": False})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
    return driver


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    page_dir, sim_binary, out = Path(argv[1]), argv[2], Path(argv[3])
    out.mkdir(parents=True, exist_ok=True)
    sim = Simulator(sim_binary, out)
    load_sprites(sim_binary)

    server, proxy = serve_counted(page_dir)
    try:
        try:
            driver = start_browser()
        except WebDriverException as e:
            print(f"browser test skipped: Chromium does not start here: {e.msg}")
            return SKIP
        try:
            status = play(ChromiumPage(driver), sim, proxy, page_dir, out)
        finally:
            quit_browser(driver)
    finally:
        proxy.close()
        server.terminate()
        server.wait()
    if status == 0:
        status = play_as_phone(page_dir, Simulator(sim_binary, out), out)
    return status


def serve_counted(page_dir):
    """The project's server behind a counting proxy; returns the server and the proxy."""
    server, url = serve(page_dir)
    return server, CountingProxy(urllib.parse.urlsplit(url).port)


def stages_of(page_dir):
    """Each asset pack's path on the server, with its stage (from the page's list of files)."""
    html = (page_dir / "index.html").read_text()
    start = html.index('<script id="crumbeak-files" type="application/json">')
    listing = json.loads(html[html.index(">", start) + 1:html.index("</script>", start)].replace("<\\/", "</"))
    return {"/" + p["url"]: p["stage"] for p in listing["packs"]}


FIRST_STAGES = ("start", "intro")  # what the game starts with


def quit_browser(driver):
    for entry in driver.get_log("browser"):
        if entry["level"] == "SEVERE":
            print("browser:", entry["message"][:400])
    driver.quit()


def play(page, sim, proxy, page_dir, out):
    url = proxy.url
    # A first visit on a slow link, played by holding files back at the proxy: the loading
    # picture shows before the wasm has come, and its bar moves with what has.
    stages = stages_of(page_dir)
    later = proxy.hold(lambda path: stages.get(path, FIRST_STAGES[0]) not in FIRST_STAGES)
    wasm = proxy.hold(lambda path: path.endswith("/crumbeak.wasm"))
    page.d.get(url)
    page.loading_shows("게임을 불러오는 중", "the loading picture shows before the wasm has come")
    page.wait_for("return (() => { " + page.FILLED + " })() > 0", 30, "the loading bar moves with what has come")
    page.d.save_screenshot(str(out / "web-loading.png"))
    filled = page.loading_filled()
    check(0 < filled < 1, f"before the wasm has come, the page shows its loading picture, its bar {filled:.0%} full")
    wasm.release()
    page.wait_for("return window.crumbeakFirstFrameMs", 60, "the first frame is drawn")
    check(page.saved() is None, "a new browser profile starts without a save")

    # The start screen shows for 201 frames (its logo has settled by the 90th); then the
    # intro's pages, one tap each.
    page.wait_frame(90)
    sim.then("frames 90")
    start = page.canvas_picture(out / "web-start.png")
    check(difference(start, sim.screenshot("sim-start.png")) < 12, "the start screen shows")
    page.wait_frame(START_DONE)
    sim.then(f"frames {START_DONE - 90}")
    audio = "return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
    for turn in range(5):  # by finger; the rest of the way by mouse
        page.touch(sim.touch_point("IntroNextButton"))
        sim.then("click IntroNextButton", "frames 10")
        if turn < 4:
            page.frames_pass(12)
    # The shop's files are still held back: the game waits behind the loading picture, which
    # says so, and goes on once they have come.
    page.loading_shows("가게를 불러오는 중", "the shop not in yet, the loading picture says what it waits for")
    waited = page.frames()
    time.sleep(0.5)
    check(page.frames() == waited, "the game waits for the shop's files: no frame runs meanwhile")
    page.d.save_screenshot(str(out / "web-waiting.png"))
    later.release()
    page.wait_for("return document.getElementById('loading').classList.contains('hidden')", 30,
                  "the shop's files come and the game goes on")
    page.frames_pass(12)
    sim.then("frames 30")
    # (Headless Chromium may start it before; a phone's browser waits for the first tap.)
    check(page.d.execute_script(audio) == "running", "the sound runs after the first tap")
    page.frames_pass(30)
    shop = page.canvas_picture(out / "web-shop.png")
    sim_shop = sim.screenshot("sim-shop.png")
    check(difference(shop, sim_shop) < 12 and difference(shop, sim_shop) < difference(shop, start),
          "after the intro, turned by touch, the shop shows (compared with the simulator's picture)")

    # One download: the offline worker, registered once every file is in, takes them from the
    # browser's HTTP cache, so a first visit fetches each file once (counted at the server).
    page.wait_for("return !!navigator.serviceWorker.controller", 60, "the offline worker takes the page")
    asked = Counter()
    for path, n in proxy.requests.items():
        asked["/index.html" if path == "/" else path] += n
    twice = {path: n for path, n in asked.items() if n > 1}
    print(f"first visit: {proxy.bytes_sent / 1e6:.2f} MB from the server in {sum(asked.values())} requests, "
          "the offline worker's included")
    check(not twice, f"a first visit fetches every file once {twice or ''}")
    check(proxy.bytes_sent < 4e6, "a first visit takes under 4 MB")

    # Idle, the page's loop wakes once a logic frame (30 a second), on a timer, not at every
    # screen refresh, and never for nothing. Counted against the frames the game ran, so a
    # loaded machine's late timers (fewer wakes, each running the frames owed) still pass;
    # once the pictures of the files that came after the intro are made ahead, which takes
    # the animation frames' spare time a while on a loaded machine.
    page.wait_for("return Browser.mainLoop.method === 'timeout'", 120, "the page has made its pictures ahead")
    wakes, method, ran = page.d.execute_async_script("""const done = arguments[0], loop = Browser.mainLoop, run = loop.runner;
        const frames = () => Module._crumbeak_logic_frames();
        let n = 0; const first = frames();
        loop.runner = function () { ++n; return run.apply(this, arguments); };
        setTimeout(() => { loop.runner = run; done([n, loop.method, frames() - first]); }, 2000);""")
    check(method == "timeout" and wakes <= 75 and wakes <= ran + 3 and ran >= 30,
          f"idle, the loop wakes once a logic frame, on a timer ({wakes / 2:g} wakes and {ran / 2:g} frames "
          f"a second, {method})")

    # Taps pay more than the shop earns alone meanwhile: between two saves (opening and
    # closing the hub saves), the purse grows by more than its passive income.
    hub_round_trip, hub, hub_close = hub_trip(page, page.click, sim)
    started = time.time()
    first = page.saved_after(hub_round_trip)
    page.click(SHOP_POINT, hold=0.04, times=TAPS)
    second = page.saved_after(hub_round_trip)
    seconds = time.time() - started  # longer than between the two saves: a fair bound
    passive_most = 2 * first["goldincome"] * (seconds + 1)
    gained = second["goldinhave"] - first["goldinhave"]
    print(f"{TAPS} taps: the purse grew by {gained:g} in {seconds:.1f} s (passive income at most {passive_most:g})")
    check(gained > passive_most, "a tap raises the purse")
    sim.then(*[f"tap {SHOP_POINT[0]} {SHOP_POINT[1]}"] * TAPS)

    # A hidden tab pauses as a minimised window does: over the same wait, a shown tab's
    # shop earns, a hidden one's hardly (only while its saves are made).
    def earned(hide):
        before = page.saved_after(hub_round_trip)
        if hide:
            shown = page.d.current_window_handle
            page.d.switch_to.new_window("tab")
            time.sleep(INCOME_WAIT)
            page.d.close()
            page.d.switch_to.window(shown)
        else:
            time.sleep(INCOME_WAIT)
        return page.saved_after(hub_round_trip)["goldinhave"] - before["goldinhave"]

    shown_gain, hidden_gain = earned(False), earned(True)
    print(f"over {INCOME_WAIT} s the shop earned {shown_gain:g} shown, {hidden_gain:g} hidden")
    check(hidden_gain < shown_gain / 2, "a hidden tab pauses the game")
    sim.then(f"frames {round(INCOME_WAIT / FRAME)}")

    # Spend in the hub's first category, then close the page: closing it saves.
    for kind in ["HubButton", "CategoryButton", "BuyButton"]:
        page.click(sim.touch_point(kind))
        sim.then(f"click {kind}", "frames 10")
        page.frames_pass(12)
    page.canvas_picture(out / "web-purchase.png")
    saved = page.saved_after(lambda: (page.click(sim.touch_point("PageCloseButton")), page.frames_pass(12)))
    sim.then("click PageCloseButton", "frames 10")
    levels = {k: v for k, v in saved["meunlevel"].items() if v} if isinstance(saved["meunlevel"], dict) else \
        {str(i): v for i, v in enumerate(saved["meunlevel"]) if v}
    purse = saved["goldinhave"]
    print(f"saved: purse {purse:g}, levels {levels}")
    check(levels.get("1", 0) >= 1, "the purchase went through (menu 1 has a level)")

    # A reload is a tab closed and opened again: after the start screen the game comes
    # back where it was.
    page.open(url)
    page.wait_frame(START_DONE)
    back = page.canvas_picture(out / "web-reloaded.png")
    check(difference(back, sim_shop) < 12 and difference(back, sim_shop) < difference(back, start),
          "after the reload and the start screen, the shop shows")
    page.d.refresh()  # leaving the page saves what it holds
    page.wait_for("return window.crumbeakFirstFrameMs", 20, "the first frame is drawn again")
    again = page.saved()
    again_levels = again["meunlevel"]
    level1 = again_levels["1"] if isinstance(again_levels, dict) else again_levels[1]
    print(f"after the reload: purse {again['goldinhave']:g}, menu 1 at level {level1:g}")
    check(level1 == levels["1"], "the levels came back after the reload")
    check(again["goldinhave"] >= purse, "the purse came back after the reload (and kept earning)")

    # The browser's back gesture is the phone's back key: it asks whether to leave. "Yes"
    # saves and ends the game; the page then says so.
    page.wait_frame(START_DONE)
    page.click(SHOP_POINT)  # the page lays its history entry at a gesture
    page.frames_pass(15)
    page.d.back()
    page.frames_pass(15)
    sim.then("back", "frames 10")
    asking = page.canvas_picture(out / "web-back.png")
    check(difference(asking, sim.screenshot("sim-back.png")) < 12, "going back asks whether to leave")
    yes = sim.touch_point("ExitYesButton")
    page.saved_after(lambda: page.click(yes))
    page.wait_for("return !document.getElementById('note').classList.contains('hidden')", 5,
                  "the page says the game ended")
    page.d.save_screenshot(str(out / "web-ended.png"))
    check(True, "saying yes saves and ends the game")

    page.open(url)
    page.wait_frame(START_DONE)  # the shop again
    reload_right_after_saving(page, hub, hub_close)
    storage_failing(page, url, (hub, hub_close), yes, out)
    page.open(url)
    one_tab_at_a_time(page, url, out)
    return 0



# ---- The second pass: as on a phone, installed and then offline ----

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}


def emulate_phone(driver):
    """A phone's viewport at three device pixels to a CSS pixel, with touch events only."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def fingers(page, *steps):
    """Touch events of several fingers: each step is (type, {finger id: canvas point}), the
    points being the fingers still down after it, as the browser reports them."""
    for kind, down in steps:
        points = [dict(page.on_page(p), id=i) for i, p in down.items()]
        page.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        time.sleep(0.1)


def play_as_phone(page_dir, sim, out):
    server, proxy = serve_counted(page_dir)
    try:
        driver = start_browser(phone=True)
    except WebDriverException as e:
        server.terminate()
        proxy.close()
        print(f"phone pass skipped: Chromium does not start here: {e.msg}")
        return SKIP
    try:
        status = phone_pass(ChromiumPage(driver), server, sim, proxy.url, out)
        if status == 0:
            status = phone_update(ChromiumPage(driver), sim, page_dir, proxy)
        return status
    finally:
        server.terminate()
        server.wait()
        proxy.close()
        quit_browser(driver)


def phone_pass(page, server, sim, url, out):
    d = page.d
    print("-- as on a phone: 390 x 844 at 3 device pixels, touch only")
    note_shown = "return !document.getElementById('note').classList.contains('hidden') && " \
                 "document.getElementById('note-text').textContent"

    # A first visit whose network goes after the page itself: a clear note, in the game's
    # own first language, and a way to try again.
    d.execute_cdp_cmd("Network.enable", {})
    d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*/crumbeak.js", "*/manifest.webmanifest"]})
    d.get(url)
    note = page.wait_for(note_shown, 10, "a first visit without network shows a note")
    d.save_screenshot(str(out / "phone-no-network.png"))
    check("인터넷" in note, f"it says the network is missing, in Korean ({note.splitlines()[0]})")
    d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
    button = d.execute_script("const r = document.getElementById('again').getBoundingClientRect();"
                              "return {x: r.x + r.width / 2, y: r.y + r.height / 2}")
    page.touch_page(button)
    page.wait_for("return window.crumbeakFirstFrameMs", 20, "trying again with the network starts the game")

    # Installable, and the offline worker in control with every file of the build cached.
    errors = d.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    check(errors == [], f"Chromium's install check finds nothing missing {errors or ''}")
    manifest = d.execute_cdp_cmd("Page.getAppManifest", {})
    check(manifest.get("url", "").endswith("/manifest.webmanifest") and not manifest.get("errors"),
          "the manifest is found and reads without errors")
    page.wait_for("return !!navigator.serviceWorker.controller", 30, "the offline worker takes the page")
    caches = d.execute_async_script("caches.keys().then(arguments[arguments.length - 1])")
    check(len(caches) == 1 and caches[0].startswith("crumbeak-"), f"one cache, named after the build ({caches})")
    cached = d.execute_async_script("""const done = arguments[arguments.length - 1];
      caches.open(arguments[0]).then((c) => c.keys()).then((keys) => done(keys.map((k) => k.url)))""", caches[0])
    copies = [u for u in cached if u.split("?")[0].endswith((".br", ".gz"))]
    check(cached and not copies, f"the cache holds the page's files, not their compressed copies {copies or ''}")
    check(d.execute_script("return localStorage.getItem('crumbeak-language')") == "ko",
          "the game told the page its language")

    # A damaged copy in the worker's cache (as a worker that stored what it did not check
    # left one): the page cannot start from it, so it fetches the file afresh, says so and
    # plays; the cache holds the right file again.
    wasm = d.execute_async_script(DAMAGE_CACHED, "crumbeak.wasm")
    page.open(url)
    refetched = d.execute_script("return window.crumbeakRefetched || []")
    toast = d.execute_script("return document.getElementById('toast').textContent")
    check("crumbeak.wasm" in refetched and "손상" in toast,
          f"a damaged file in the cache is fetched afresh and the page says so ({toast})")
    check(d.execute_async_script(CACHED_SIZE, "crumbeak.wasm") == wasm, "the cache holds the right file again")

    # No network from here on: the page opens from its cache and plays.
    server.terminate()
    server.wait()
    page.open(url)
    check(True, "with the server stopped, the page opens again from its cache")
    watch_persist(page)
    page.wait_frame(START_DONE)
    sim.then(f"frames {START_DONE}")
    turn_the_intro(page, sim, out, "phone")
    persist_asked(page)
    sound_after_interruption(page)
    hub_round_trip, hub, hub_close = each_press_pays(page, sim)
    back_in_a_row(page, sim, out, "phone")

    # A second finger while one is down: its tap on the hub's button opens the hub, and the
    # first finger's lifting afterwards sticks nothing, so the next touch closes the hub
    # (which saves).
    def two_fingers():
        moved = (hub[0] + 3, hub[1])
        fingers(page, ("touchStart", {1: SHOP_POINT}), ("touchStart", {1: SHOP_POINT, 2: hub}),
                ("touchMove", {1: SHOP_POINT, 2: moved}), ("touchEnd", {1: SHOP_POINT}))
        page.frames_pass(12)
        fingers(page, ("touchEnd", {}))
        page.touch(hub_close, hold=0.05)
        page.frames_pass(12)
    page.saved_after(two_fingers)
    check(True, "a second finger's tap counts, and the touch after it too")

    # Hiding the page (the home button, the screen going off) saves the shop.
    def hide():
        shown = d.current_window_handle
        d.switch_to.new_window("tab")
        time.sleep(0.5)
        d.close()
        d.switch_to.window(shown)
    page.saved_after(hide)
    check(True, "hiding the page saves the shop")

    purchase_kept(page, sim, url, hub_round_trip, "offline, ")
    page.canvas_picture(out / "phone-reloaded.png")

    # Turned sideways the game, letterboxed, takes the whole height, the banner beside it.
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", dict(PHONE, width=PHONE["height"], height=PHONE["width"]))
    try:
        page.frames_pass(15)
        s, _, _ = page.letterbox()
        sideways = page.canvas_picture(out / "phone-sideways.png")
        tall = d.execute_script("return innerHeight")
        print(f"sideways: the game {CANVAS_W * s:.0f} x {CANVAS_H * s:.0f} CSS pixels on a screen {tall} high")
        check(abs(CANVAS_H * s - tall) <= 1 and difference(sideways, sim.screenshot("sim-phone-sideways.png")) < 12,
              "turned sideways, the game takes the whole height")
    finally:
        emulate_phone(d)
    return 0


# Replaces the worker's copy of a file with its first half, under the same name and hash;
# gives the file's whole size.
DAMAGE_CACHED = """
  const [path, done] = arguments;
  (async () => {
    const name = (await caches.keys()).find((n) => n.startsWith('crumbeak-'));
    const cache = await caches.open(name), key = new URL(path, location.href).href;
    const kept = await cache.match(key), bytes = await kept.arrayBuffer();
    await cache.put(key, new Response(bytes.slice(0, bytes.byteLength >> 1), {headers: kept.headers}));
    done(bytes.byteLength);
  })();"""
CACHED_SIZE = """
  const [path, done] = arguments;
  caches.match(new URL(path, location.href).href).then((r) => r ? r.arrayBuffer() : null)
    .then((b) => done(b ? b.byteLength : -1));"""

NEWER = "<!-- a newer build -->"


def newer_build(page_dir, folder):
    """The page as a newer build: its wasm changed (a section no engine reads added) and its
    page, which lists it, and the offline worker written anew."""
    shutil.copytree(page_dir, folder)
    wasm = (folder / "crumbeak.wasm").read_bytes()
    name = b"crumbeak-newer"
    section = bytes([len(name)]) + name + b"\0" * 64
    newer = wasm + b"\0" + bytes([len(section)]) + section  # a custom section: id 0, its size, then its name
    (folder / "crumbeak.wasm").write_bytes(newer)
    listed = lambda data: f'{{"url":"crumbeak.wasm","size":{len(data)},"sha256":"{sha256(data)}"}}'
    page = folder / "index.html"
    html = page.read_text()
    if listed(wasm) not in html:
        raise Failure("the page lists its wasm with its size and SHA-256")
    page.write_text(html.replace(listed(wasm), listed(newer)).replace("</body>", NEWER + "\n</body>"))
    subprocess.run(["/usr/bin/python3", str(Path(__file__).parents[2] / "tools" / "web" / "make_worker.py"),
                    str(folder)], check=True, stdout=subprocess.DEVNULL)


def sha256(data):
    return base64.b64encode(hashlib.sha256(data).digest()).decode()


# Watches the offline worker's registration: the last state a newer worker reached.
WATCH_INSTALL = """
  const done = arguments[arguments.length - 1];
  navigator.serviceWorker.getRegistration().then((reg) => {
    const watch = (w) => w && w.addEventListener('statechange', () => { window.crumbeakInstall = w.state; });
    window.crumbeakInstall = reg.installing ? 'installing' : '';
    watch(reg.installing);
    reg.addEventListener('updatefound', () => { window.crumbeakInstall = 'installing'; watch(reg.installing); });
    reg.update().catch(() => {});
    done();
  });"""


def phone_update(page, sim, page_dir, proxy):
    """A newer build on the server waits while a run goes on, and takes over once the player
    has ended it (the game saved) and plays again, its cache replacing the old one whole.
    Before that, the same build copied halfway (its wasm cut short) never installs: the page
    plays on the old build."""
    d = page.d
    url = proxy.url
    newer = "return document.documentElement.outerHTML.includes('" + NEWER + "')"
    caches = "caches.keys().then(arguments[arguments.length - 1])"
    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(scratch) / "page"
        newer_build(page_dir, folder)
        wasm = (folder / "crumbeak.wasm").read_bytes()
        (folder / "crumbeak.wasm").write_bytes(wasm[:len(wasm) // 2])
        server, upstream = serve(folder)
        proxy.upstream = urllib.parse.urlsplit(upstream).port
        try:
            page.open(url)
            d.execute_async_script(WATCH_INSTALL)
            state = page.wait_for("return ['redundant', 'installed', 'activated'].includes(window.crumbeakInstall) && "
                                  "window.crumbeakInstall", 60, "the newer worker's install ends")
            check(state == "redundant", f"a newer build copied halfway does not install (its worker: {state})")
            page.open(url)
            check(not d.execute_script(newer) and len(d.execute_async_script(caches)) == 1,
                  "the page plays on the build it has")
            (folder / "crumbeak.wasm").write_bytes(wasm)  # the copy completes
            page.open(url)
            page.wait_for("return !document.getElementById('toast').classList.contains('hidden')", 30,
                          "the page says a new build is ready")
            check(not d.execute_script(newer) and len(d.execute_async_script(caches)) == 2,
                  "the new build waits beside the running one")
            page.wait_frame(START_DONE)
            page.touch(SHOP_POINT)
            page.frames_pass(15)
            d.back()  # the page lays its history entry at a gesture; going back asks
            page.frames_pass(15)
            sim.then("back", "frames 10")
            before = page.saved_after(lambda: page.touch(sim.touch_point("ExitYesButton")))
            page.wait_for("return !document.getElementById('note').classList.contains('hidden')", 5,
                          "the page says the game ended")
            again = d.execute_script("const r = document.getElementById('again').getBoundingClientRect();"
                                     "return {x: r.x + r.width / 2, y: r.y + r.height / 2}")
            d.execute_script("window.crumbeakFirstFrameMs = 0")
            page.touch_page(again)
            page.wait_for("return window.crumbeakFirstFrameMs", 20, "playing again starts the game")
            kept = d.execute_async_script(caches)
            check(d.execute_script(newer) and len(kept) == 1,
                  f"after the player ended the run and played again, the new build runs from its own cache {kept}")
            check(page.saved()["meunlevel"] == before["meunlevel"], "the save is the same after the update")
        finally:
            server.terminate()
            server.wait()
    return 0


# A save point, then a reload moments later: the page reloads itself that long after the save
# in its folder changes, keeping the save it had just made for the test to compare. A save made
# with the hub still open (the periodic one, on a slow machine before the close is clicked) is
# not the save point.
RELOAD_AFTER_SAVE = """
  const [delay, done] = arguments;
  const read = () => FS.readFile('/saves/savegame', {encoding: 'utf8'});
  let before = read();
  const watch = setInterval(() => {
    const now = read();
    if (now === before) return;
    before = now;
    if (JSON.parse(now).state.backpanonoff > 0.5) return;
    clearInterval(watch);
    sessionStorage.setItem('crumbeak-test-saved', now);
    setTimeout(() => location.reload(), delay);
  }, 2);
  window.crumbeakReloading = true;
  done();"""


def reload_right_after_saving(page, hub, hub_close, delays=(0,)):
    """A reload right after a save point (closing the hub saves) keeps that save, which holds
    taps the save before it does not; on a slow phone's processor, where a save that waits for
    the page's next turn is lost. (Later reloads lost nothing here even before the save was
    begun at once.)"""
    for delay in delays:
        page.click(SHOP_POINT, hold=0.04, times=5)
        page.click(hub, hold=0.05)
        page.frames_pass(12)
        page.d.execute_async_script(RELOAD_AFTER_SAVE, delay)
        page.d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 8})
        try:
            page.click(hub_close, hold=0.05)
            page.wait_for("return !window.crumbeakReloading && window.crumbeakFirstFrameMs", 20,
                          f"the page reloaded {delay} ms after the save point")
        finally:
            page.d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        made = json.loads(page.d.execute_script("return sessionStorage.getItem('crumbeak-test-saved')"))["state"]
        kept = page.saved()
        print(f"reloaded {delay} ms after a save point with purse {made['goldinhave']:g}: "
              f"the stored purse is {kept['goldinhave']:g}")
        check(kept["goldinhave"] >= made["goldinhave"] and kept["goldincome"] == made["goldincome"],
              f"a reload {delay} ms after a save point keeps that save")
        page.wait_frame(START_DONE)


def band_darkness(picture):
    """How much darker the failed-save notice's box (over the purse) is than the shop below."""
    band = ImageStat.Stat(picture.crop((128, 10, 412, 52)).convert("L")).mean[0]
    below = ImageStat.Stat(picture.crop((0, 300, CANVAS_W, 700)).convert("L")).mean[0]
    return below - band


# The browser's disk full: IndexedDB aborts each write transaction where it would commit, as
# at a quota error. (DevTools' quota override is not felt by a page that has written before.)
DISK_FULL = """
  const commit = IDBTransaction.prototype.commit;
  window.crumbeakDiskFull = true;
  IDBTransaction.prototype.commit = function () {
    return window.crumbeakDiskFull ? this.abort() : commit.call(this);
  };"""


def storage_failing(page, url, round_trip, yes, out):
    """A save the browser's storage refuses shows the failed-save notice; after the site's
    data was cleared while playing, the next save is stored again; leaving on a refused save
    does not say "Saved". round_trip: the points whose clicks open a panel and close it, which
    saves; yes: the exit dialog's "yes"."""
    def saving():
        for point in round_trip:
            page.click(point, hold=0.05)
            page.frames_pass(15)

    before = band_darkness(page.canvas_picture(out / "web-before-full.png"))
    page.d.execute_script(DISK_FULL)
    page.d.get_log("browser")  # only what follows
    saving()
    saving()  # each refusal is told in the frame after the browser reports it
    told = [e["message"] for e in page.d.get_log("browser") if "the game was not saved" in e["message"]]
    shown = page.canvas_picture(out / "web-save-failed.png")
    print(f"the box over the purse: {before:.0f} darker than the shop before, {band_darkness(shown):.0f} now")
    check(told and band_darkness(shown) > before + 40,
          "a save the browser's storage refused shows the failed-save notice")
    page.d.execute_script("window.crumbeakDiskFull = false")

    # Cleared, as a marker database of the test's own shows: the game's own save may already
    # have been written anew by a periodic save on a loaded machine.
    page.d.execute_async_script("""const done = arguments[arguments.length - 1];
        const open = indexedDB.open('crumbeak-test-marker');
        open.onsuccess = () => { open.result.close(); done(); };""")
    origin = url.rstrip("/")
    page.d.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "indexeddb"})
    marked = page.d.execute_async_script("""const done = arguments[arguments.length - 1];
        indexedDB.databases().then((all) => done(all.some((d) => d.name === 'crumbeak-test-marker')));""")
    check(not marked, "the site's data is cleared")
    page.saved_after(saving)
    check(True, "after the site's data was cleared while playing, the next save is stored")

    page.d.execute_script("window.crumbeakDiskFull = true")
    page.d.back()  # the history entry laid at the first tap of this page
    page.frames_pass(15)
    page.click(yes)
    text = page.wait_for("return !document.getElementById('note').classList.contains('hidden') && "
                         "document.getElementById('note-text').textContent", 5, "the page says the game ended")
    check(text.startswith("게임을 저장하지 못했습니다."),
          "leaving on a save the storage refused says it was not saved (in the game's language)")


if __name__ == "__main__":
    run(main)
