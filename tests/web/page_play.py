"""What every browser's pass of the web page shares: the simulator that says where to touch
and what each screen looks like, the page's own waits (counted in the game's logic frames),
its save read from IndexedDB, picture comparisons, the server, and the steps each engine
plays alike. A page's driver is selenium's, or one that answers the same calls.
"""
import json
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from PIL import Image, ImageChops, ImageStat
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton

CANVAS_W, CANVAS_H = 540, 960
FRAME = 1 / 30
SKIP = 77

# The player's path, as simulator commands. The browser does the same with real clicks.
TAPS = 20
INCOME_WAIT = 10  # seconds of the shop's own income, so that the first menu is affordable
SHOP_POINT = (300, 500)  # the shop floor, canvas pixels
START_DONE = 231  # the start screen shows for 200 frames: by this frame the next screen is up


class Failure(Exception):
    pass


def run(main):
    """Exits with main's status, or 1 after printing the check that failed."""
    try:
        sys.exit(main(sys.argv))
    except Failure as failure:
        print(f"FAIL {failure}")
        sys.exit(1)


def check(ok, what):
    if not ok:
        raise Failure(what)
    print("ok   " + what, flush=True)


class Simulator:
    """crumbeak-sim with a script that grows step by step: where a kind's element is to be
    touched, and the picture the game draws, at the same point of play."""

    def __init__(self, binary, out):
        self.binary, self.out = binary, out
        self.script = []

    def run(self, extra):
        with tempfile.TemporaryDirectory() as saves:
            result = subprocess.run([self.binary, "--save-dir", saves, "--seed", "1"], check=True,
                                    input="\n".join(self.script + extra) + "\n", capture_output=True, text=True)
        return [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]

    def then(self, *commands):
        self.script += commands

    def touch_point(self, kind, index=0):
        dump = self.run(["dump"])[-1]
        found = [e for e in dump["elements"] if e["kind"] == kind]
        if len(found) <= index:
            raise Failure(f"the simulator shows no {kind} {index} after: {'; '.join(self.script)}")
        e = found[index]
        x, y = e["x"] - dump["view"]["x"], e["y"] - dump["view"]["y"]
        sprite = SPRITES.get(e["sprite"])
        if sprite:
            box = sprite.get("bbox", [0, 0, sprite["width"], sprite["height"]])
            origin = sprite.get("origin", [sprite["width"] / 2, sprite["height"] / 2])
            x += ((box[0] + box[2]) / 2 - origin[0]) * e["xscale"]
            y += ((box[1] + box[3]) / 2 - origin[1]) * e["yscale"]
        return x, y

    def screenshot(self, name):
        path = self.out / name
        self.run([f"screenshot {path}"])
        return Image.open(path).convert("RGB")


SPRITES = {}


def load_sprites(sim_binary):
    """The pictures' sizes and boxes, from the simulator's build."""
    SPRITES.update(json.loads((Path(sim_binary).parent / "assets" / "sprites" / "manifest.json").read_text()))


class Page:
    """The game's page in a browser, through a selenium driver (or one that answers alike)."""
    can_touch = False  # whether the engine sends a finger's touch events here
    second_tab = "tab"  # what a second tab opens as: a window where a new tab stays hidden

    def __init__(self, driver):
        self.d = driver

    def letterbox(self):
        """Where the game's canvas lies on the page: scale and offset, CSS pixels."""
        x, y, w, h = self.d.execute_script(
            "const r = document.getElementById('canvas').getBoundingClientRect(); return [r.x, r.y, r.width, r.height]")
        s = min(w / CANVAS_W, h / CANVAS_H)
        return s, x + (w - CANVAS_W * s) / 2, y + (h - CANVAS_H * s) / 2

    def click(self, point, hold=0.1, times=1):
        """Mouse clicks at a canvas point, sent to the browser in one go."""
        s, ox, oy = self.letterbox()
        self.delivered(lambda: self.click_page(round(ox + point[0] * s), round(oy + point[1] * s), hold, times), times)

    # The page's own count of the presses it has received. A loaded browser may hand them to
    # the page after the driver's call has returned: waits counted in frames start from there.
    PRESSES = ("return (window.crumbeakPresses = window.crumbeakPresses || "
               "(addEventListener('pointerup', () => ++crumbeakPresses.n, true), {n: 0})).n")

    def delivered(self, send, times=1):
        before = self.d.execute_script(self.PRESSES)
        send()
        # (A press that reloads the page was received by the page it left.)
        self.wait_for(f"return !window.crumbeakPresses || crumbeakPresses.n >= {before + times}", 30,
                      "the page receives the press")

    def click_page(self, x, y, hold, times):
        actions = ActionBuilder(self.d)
        for _ in range(times):
            actions.pointer_action.move_to_location(x, y).pointer_down(MouseButton.LEFT).pause(hold)
            actions.pointer_action.pointer_up(MouseButton.LEFT).pause(hold)
        actions.perform()

    def on_page(self, point):
        """A canvas point in the page's CSS pixels."""
        s, ox, oy = self.letterbox()
        return {"x": ox + point[0] * s, "y": oy + point[1] * s}

    def touch(self, point, hold=0.1):
        """A finger's tap at a canvas point (the browser's own touch events)."""
        self.delivered(lambda: self.touch_page(self.on_page(point), hold))

    def touch_page(self, at, hold=0.1):
        """A finger's tap at a point of the page, CSS pixels: each engine's own."""
        raise NotImplementedError

    def saved_after(self, action):
        """Does action (which saves) and returns the new save once it is in IndexedDB."""
        before = self.saved()
        action()
        end = time.time() + 30  # the copy to IndexedDB runs in the background
        while time.time() < end:
            now = self.saved()
            if now and now != before:
                return now
            time.sleep(0.1)
        raise Failure("the save reached the browser's storage")

    # The game's own count of logic frames since the page started: waits are counted in
    # frames, as the simulator's are, so a slow or loaded machine only makes them longer.
    FRAMES = "(Module._crumbeak_logic_frames ? Module._crumbeak_logic_frames() : 0)"

    def frames(self):
        return self.d.execute_script("return " + self.FRAMES)

    def wait_frame(self, n):
        """Waits until the game has run n logic frames since the page opened."""
        self.wait_for(f"return {self.FRAMES} >= {n}", 120, f"the game reaches its frame {n}")

    def frames_pass(self, n):
        """Waits until n more logic frames have run."""
        self.wait_frame(self.frames() + n)

    def wait_for(self, script, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            value = self.d.execute_script(script)
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f"{what} within {seconds} s")

    def open(self, url):
        self.d.get(url)
        return self.wait_for("return window.crumbeakFirstFrameMs", 60, "the first frame is drawn")

    def saved(self):
        """The save as it stands in the browser's IndexedDB (None when there is none)."""
        text = self.d.execute_async_script("""
          const done = arguments[arguments.length - 1];
          const open = indexedDB.open('/saves');
          open.onerror = () => done(null);
          open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(null); return; }
            const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/saves/savegame');
            get.onerror = () => { db.close(); done(null); };
            get.onsuccess = () => {
              db.close();
              done(get.result ? new TextDecoder().decode(get.result.contents) : null);
            };
          };""")
        return json.loads(text)["state"] if text else None

    def canvas_picture(self, path):
        self.d.save_screenshot(str(path))
        shot = Image.open(path).convert("RGB")
        s, ox, oy = self.letterbox()
        # The screenshot is in device pixels, the letterbox in CSS pixels.
        k = shot.width / self.d.execute_script("return innerWidth")
        box = tuple(round(v * k) for v in (ox, oy, ox + CANVAS_W * s, oy + CANVAS_H * s))
        return shot.crop(box).resize((CANVAS_W, CANVAS_H))

    def picture_until(self, path, good, seconds=10):
        """The canvas's picture once good(picture) holds, or the last one after seconds: a
        loaded browser may put the game's last frames on the screen late."""
        end = time.time() + seconds
        while True:
            picture = self.canvas_picture(path)
            if good(picture) or time.time() > end:
                return picture
            time.sleep(0.2)


def hub_trip(page, press, sim):
    """Opening and closing the hub, which saves, by press (a click or a touch) at the points
    the simulator gives; returns the round trip and the two points."""
    hub = sim.touch_point("HubButton")
    sim.then("click HubButton", "frames 10")
    hub_close = sim.touch_point("HubCloseButton")
    sim.then("click HubCloseButton", "frames 10")

    def round_trip():
        for point in (hub, hub_close):
            press(point, hold=0.05)
            page.frames_pass(10)
    return round_trip, hub, hub_close


def difference(a, b):
    """Mean difference of two pictures at a coarse scale (0 same, 255 opposite): the game's
    moving parts (pieces, the cook, scooters) differ run to run, its screens do not."""
    small = (54, 96)
    diff = ImageChops.difference(a.resize(small), b.resize(small))
    return sum(ImageStat.Stat(diff).mean) / 3


def serve(page_dir, port=0):
    """The project's server (on a free port by default); returns it and the page's address."""
    server = subprocess.Popen(["/usr/bin/python3", str(Path(__file__).parents[2] / "tools" / "web" / "serve.py"),
                               str(page_dir), "--port", str(port)], stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().split("at ", 1)[1].split()[0]



# The game plays in Korean until the player picks English; the browser here speaks English.
ELSEWHERE = "게임이 다른 탭에서 열려 있습니다."


def one_tab_at_a_time(page, url, out, name="web"):
    """A second tab shows that the game is open in another tab and loads nothing; "Play here"
    makes the first tab save and stop, and the second plays on from that save."""
    first = page.d.current_window_handle
    page.d.switch_to.new_window(page.second_tab)
    page.d.get(url)
    note = "return !document.getElementById('note').classList.contains('hidden') && " \
           "document.getElementById('note-text').textContent"
    text = page.wait_for(note, 5, "the second tab shows a note")
    page.d.save_screenshot(str(out / f"{name}-other-tab.png"))
    check(text == ELSEWHERE, "the second tab says, in the game's language, that it is open in another tab")
    check(page.d.execute_script("return typeof FS") == "undefined", "the second tab has not loaded the game")
    hidden = page.saved()  # the first tab saved when it was hidden
    page.d.execute_script("document.getElementById('again').click()")
    page.wait_for("return window.crumbeakFirstFrameMs", 20, "the second tab plays after \"Play here\"")
    handed = page.saved()
    check(handed["goldinhave"] >= hidden["goldinhave"], "the first tab saved before it let go")
    second = page.d.current_window_handle
    page.d.switch_to.window(first)
    text = page.wait_for(note, 5, "the first tab shows a note")
    check(text == ELSEWHERE, "the first tab says that the game is open in another tab")
    page.d.execute_script("FS.writeFile('/saves/savegame', 'not a save'); Module.crumbeakSaves.store(); "
                          "Module._crumbeak_leaving()")
    time.sleep(0.3)
    check(page.saved() == handed, "the first tab writes nothing more")
    page.d.close()
    page.d.switch_to.window(second)


def press_for(page):
    """How the page is played: by touch where the engine can send it, else by the mouse."""
    return page.touch if page.can_touch else page.click


def turn_the_intro(page, sim, out, name):
    """The intro's pages turned one press each, as a new game shows them after the start
    screen; returns the shop's picture, compared with the simulator's."""
    press = press_for(page)
    for _ in range(5):
        press(sim.touch_point("IntroNextButton"))
        sim.then("click IntroNextButton", "frames 10")
        page.frames_pass(12)
    sim.then("frames 30")
    page.frames_pass(30)
    wanted = sim.screenshot(f"sim-{name}-shop.png")
    shop = page.picture_until(out / f"{name}-shop.png", lambda seen: difference(seen, wanted) < 12)
    check(difference(shop, wanted) < 12,
          f"the intro, turned by {'touch' if page.can_touch else 'clicks'}, leads to the shop")
    return shop


def each_press_pays(page, sim, taps=10):
    """Each press on the shop pays one tap, never two (a touch is never also a mouse click):
    between two saves the purse grows by the taps' pay once, plus the shop's own income.
    Returns the hub's round trip (which saves) and its two points."""
    press = press_for(page)
    hub_round_trip, hub, hub_close = hub_trip(page, press, sim)
    started = time.time()
    first = page.saved_after(hub_round_trip)
    for _ in range(taps):
        press(SHOP_POINT, hold=0.04)
        time.sleep(0.04)
    second = page.saved_after(hub_round_trip)
    seconds = time.time() - started
    income = first["goldincome"]
    gained = second["goldinhave"] - first["goldinhave"]
    passive_most = 2 * income * (seconds + 1)
    print(f"{taps} presses: the purse grew by {gained:g} in {seconds:.1f} s "
          f"(taps {taps * income:g}, passive income at most {passive_most:g})")
    check(taps * income <= gained <= taps * income + passive_most, "each press on the shop pays one tap, never two")
    sim.then(*[f"tap {SHOP_POINT[0]} {SHOP_POINT[1]}"] * taps)
    return hub_round_trip, hub, hub_close


def purchase_kept(page, sim, url, hub_round_trip, where=""):
    """A purchase in the hub's first category, saved by closing its page, is there after a
    reload (the shop's own income first pays for it). Returns menu 1's level."""
    press = press_for(page)
    time.sleep(INCOME_WAIT)
    sim.then(f"frames {round(INCOME_WAIT / FRAME)}")
    for kind in ["HubButton", "CategoryButton", "BuyButton"]:
        press(sim.touch_point(kind))
        sim.then(f"click {kind}", "frames 10")
        page.frames_pass(12)
    saved = page.saved_after(lambda: (press(sim.touch_point("PageCloseButton")), page.frames_pass(12)))
    sim.then("click PageCloseButton", "frames 10")
    level = saved["meunlevel"]["1"]
    check(level >= 1, f"{where}the purchase went through (menu 1 has a level)")
    page.open(url)
    page.wait_frame(START_DONE)
    again = page.saved_after(hub_round_trip)  # written by the reloaded game from what it restored
    print(f"after the reload: menu 1 at level {again['meunlevel']['1']:g}")
    check(again["meunlevel"]["1"] == level, f"{where}the purchase is still there after a reload")
    return level


STAYED = "return [window.crumbeakFirstFrameMs, location.href]"  # the same page, not loaded again
REARMED = "return !!(history.state && history.state.crumbeak)"  # its history entry laid again


def back_in_a_row(page, sim, out, name):
    """Every back reaches the game as Escape does on the desktop (it closes what is open,
    asks, answers "No"), however many come in a row: none leaves the page. (Two within the
    3 frames a close button waits are one release, in the game as on the desktop.)"""
    d = page.d
    press = press_for(page)
    press(SHOP_POINT)  # the page lays its history entry at the player's first gesture
    page.frames_pass(10)
    sim.then(f"tap {SHOP_POINT[0]} {SHOP_POINT[1]}", "frames 10")
    shop = sim.screenshot(f"sim-{name}-back-shop.png")
    sim_asking = Simulator(sim.binary, sim.out)
    sim_asking.script = sim.script + ["back", "frames 10"]
    asking = sim_asking.screenshot(f"sim-{name}-back-asking.png")
    opened = d.execute_script(STAYED)
    cases = [  # what is opened first, the backs in a row, what then shows
        ([], 2, "shop", "from the shop: it asks, then answers No"),
        ([], 3, "asking", "from the shop: it asks, answers No, asks again"),
        (["HubButton"], 2, "asking", "with the hub open: it closes the hub, then asks"),
        (["HubButton"], 3, "shop", "with the hub open: it closes the hub, asks, answers No"),
    ]
    for opens, backs, shows, what in cases:
        for kind in opens:
            press(sim.touch_point(kind))
            sim.then(f"click {kind}", "frames 10")
            page.frames_pass(12)
        where = what.split(":")[0]
        for n in range(1, backs + 1):  # a quick player's backs: a closing panel takes 3 frames
            d.back()
            if d.execute_script(STAYED) != opened:
                raise Failure(f"back {n} of {backs} in a row {where}: the page stays")
            page.wait_for(REARMED, 10, f"after back {n} of {backs} in a row {where}, the page catches the next")
            page.frames_pass(5)
        sim.then(*["back", "frames 5"] * backs, "frames 10")
        page.frames_pass(10)
        check(True, f"back {backs} times in a row {where}: the page stays")
        near, far = (shop, asking) if shows == "shop" else (asking, shop)

        def shown(seen):
            return difference(seen, near) < 12 and difference(seen, near) < difference(seen, far)
        check(shown(page.picture_until(out / f"{name}-back-{backs}{'-hub' if opens else ''}.png", shown)),
              f"back {backs} times in a row {what}")
        if shows == "asking":  # one more back answers No: the shop again
            d.back()
            page.wait_for(REARMED, 10, "the page catches the next back")
            sim.then("back", "frames 10")
            page.frames_pass(15)


# The game's sound as an iPhone leaves it after a call, the lock screen or another app:
# 'interrupted', or 'running' while its clock stands still; the context's own calls are
# counted instead of made.
SOUND_AS = """
  const [state, clockStands] = arguments, audio = Module.SDL2.audioContext, calls = [];
  window.crumbeakSoundCalls = calls;
  Object.defineProperty(audio, 'state', {configurable: true, get: () => state});
  const t = audio.currentTime;
  if (clockStands) Object.defineProperty(audio, 'currentTime', {configurable: true, get: () => t});
  for (const name of ['resume', 'suspend']) audio[name] = () => { calls.push(name); return Promise.resolve(); };"""
SOUND_AS_IT_IS = """
  const audio = Module.SDL2.audioContext;
  for (const name of ['state', 'currentTime', 'resume', 'suspend']) delete audio[name];"""


def sound_after_interruption(page):
    """The next tap after an interruption starts the sound again: from 'interrupted' it
    resumes, and from 'running' with the clock standing still (a look once a second finds
    it) it stops and starts again; sound that runs is left alone."""
    if not page.d.execute_script("return !!(Module.SDL2 && Module.SDL2.audioContext)"):
        print("skip the sound after an interruption: this engine gave the game no sound here")
        return
    press = press_for(page)
    cases = [  # state reported, clock standing still, calls the taps must make
        ("interrupted", False, ["resume"], "an interrupted sound resumes at the next tap"),
        ("running", True, ["suspend", "resume"], "a sound that says it runs while its clock stands still starts again"),
        ("running", False, [], "a running sound is left alone"),
    ]
    clock = "return Module.SDL2.audioContext.currentTime"
    before = page.d.execute_script(clock)
    time.sleep(1.2)
    if page.d.execute_script(clock) == before:
        print("skip a running sound left alone: this engine's sound has no running clock here")
        cases.pop()
    for state, stands, wanted, what in cases:
        page.d.execute_script(SOUND_AS, state, stands)
        try:
            end = time.time() + (10 if wanted else 3)  # the page looks at the clock once a second
            calls = []
            while time.time() < end and calls[:len(wanted) or 1] != (wanted or [None]):
                press(SHOP_POINT, hold=0.04)
                time.sleep(0.3)
                calls = page.d.execute_script("return window.crumbeakSoundCalls.slice()")
            check(calls[:len(wanted)] == wanted and (wanted or not calls), f"{what} ({calls or 'no calls'})")
        finally:
            page.d.execute_script(SOUND_AS_IT_IS)


# navigator.storage.persist() counted (and answered "not kept") from here on; where the
# engine has none, a stand-in. as_iphone: the page as in Safari on an iPhone, not installed.
WATCH_PERSIST = """
  const [asIphone] = arguments;
  window.crumbeakPersistCalls = 0;
  const persist = () => { ++window.crumbeakPersistCalls; return Promise.resolve(false); };
  if (navigator.storage) navigator.storage.persist = persist;
  else Object.defineProperty(navigator, 'storage', {configurable: true, value: {persist}});
  if (asIphone) {
    const ua = 'Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 ' +
               '(KHTML, like Gecko) Version/18.0 Mobile/15E148 Safari/604.1';
    Object.defineProperty(navigator, 'userAgent', {configurable: true, get: () => ua});
    Object.defineProperty(navigator, 'standalone', {configurable: true, get: () => false});
    localStorage.removeItem('crumbeak-home-note');
  }
  return !!(navigator.storage && navigator.storage.persisted);"""
HOME_SCREEN_NOTE = "가게를 안전하게 지키려면 게임을 홈 화면에 추가하세요"


def watch_persist(page, as_iphone=False):
    """Counts the page's asks for storage the browser keeps; say where the engine has none."""
    if not page.d.execute_script(WATCH_PERSIST, as_iphone):
        print("note: this engine has no navigator.storage.persist: the page's call is counted on a stand-in")


def persist_asked(page, as_iphone=False):
    """In the shop, the page has asked once for storage the browser keeps; on an iPhone
    outside the home screen it tells the player to add the game there."""
    calls = page.wait_for("return window.crumbeakPersistCalls", 10, "the page asks for storage the browser keeps")
    check(calls == 1, "in the shop, the page asked the browser once to keep its storage")
    if as_iphone:
        toast = page.wait_for("return !document.getElementById('toast').classList.contains('hidden') && "
                              "document.getElementById('toast').textContent", 5, "a note on the home screen")
        check(toast.startswith(HOME_SCREEN_NOTE),
              "as in Safari on an iPhone, the page says to add the game to the home screen")


def canvas_pixels(page, graphics_card):
    """Drawn with a graphics card, the canvas has the screen's device pixels; drawn by
    software, one pixel to a CSS pixel. Returns what was found."""
    w, h, css_w, css_h, ratio = page.d.execute_script(
        "const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
        "return [c.width, c.height, r.width, r.height, devicePixelRatio]")
    want = ratio if graphics_card else 1
    found = f"{w} x {h} pixels for {css_w:g} x {css_h:g} CSS pixels at {ratio:g} device pixels each"
    how = "with a graphics card, the canvas has the device" if graphics_card else "by software, the canvas has CSS"
    check(abs(w - css_w * want) <= 2 and abs(h - css_h * want) <= 2, f"drawn {how} pixels ({found})")
