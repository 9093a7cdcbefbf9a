#!/usr/bin/python3
"""The web build played as on a phone in the engines besides Chromium's: WebKit, the engine
of every iPhone browser (WebKitGTK's MiniBrowser driven by WebKitWebDriver, under a virtual
screen), and Firefox (firefox-esr headless, driven over WebDriver BiDi by puppeteer-core
through firefox_bridge.js). Each plays the same steps: the start screen, the intro turned,
the shop paying each press once, back pressed many times in a row, sound after an
interruption, storage the browser keeps, a purchase kept across a reload, a second tab's
"Play here", and a reload with the server stopped (the offline worker).

usage: engines_test.py PAGE_FOLDER CRUMBEAK_SIM OUT_FOLDER PUPPETEER_NODE_MODULES
Exit status 0 when every check passed, 1 when one failed, 77 when no engine starts here.
Without a display it runs itself under xvfb-run.
"""
import glob
import json
import os
import select
import shutil
import subprocess
import sys
import time
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.remote.remote_connection import RemoteConnection

from page_play import (SKIP, START_DONE, Failure, Page, Simulator, back_in_a_row, canvas_pixels, check,
                       difference, each_press_pays, load_sprites, one_tab_at_a_time, persist_asked,
                       purchase_kept, run, serve, sound_after_interruption, turn_the_intro, watch_persist)

BRIDGE = Path(__file__).with_name("firefox_bridge.js")
FIREFOX = "/usr/bin/firefox-esr"


class CannotStart(Exception):
    pass


# ---- WebKit ----

class WebKitPage(Page):
    second_tab = "window"  # MiniBrowser keeps a tab opened by the driver hidden behind the first


def start_webkit():
    """MiniBrowser at two device pixels to a CSS pixel (GTK's scale), in a window as narrow
    as its toolbar lets it be."""
    minibrowser = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))
    if not minibrowser or not shutil.which("WebKitWebDriver"):
        raise CannotStart("WebKitWebDriver or MiniBrowser is not installed (webkit2gtk-driver)")
    options = webdriver.WebKitGTKOptions()
    options.binary_location = minibrowser[-1]
    options.add_argument("--automation")
    os.environ["GDK_SCALE"] = "2"
    RemoteConnection.set_timeout(120)  # a call the browser never answers fails instead of hanging
    try:
        driver = webdriver.WebKitGTK(executable_path=shutil.which("WebKitWebDriver"), options=options)
    except WebDriverException as e:
        raise CannotStart(e.msg) from e
    driver.set_window_rect(width=450, height=900)
    return WebKitPage(driver)


# ---- Firefox, through firefox_bridge.js ----

class FirefoxDriver:
    """Firefox through the bridge, answering the calls of selenium's driver the passes make.
    Window handles are the bridge's tab numbers."""

    def __init__(self, node_modules, width, height, scale):
        if not os.path.exists(FIREFOX) or not shutil.which("node"):
            raise CannotStart("firefox-esr or node is not installed")
        self.bridge = subprocess.Popen(["node", str(BRIDGE), FIREFOX, str(width), str(height), str(scale)],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                       env=dict(os.environ, NODE_PATH=node_modules))
        self.asked = 0
        self.current_window_handle = 0
        self.switch_to = self
        ready = self.answer(0, 60)
        if "error" in ready:
            self.bridge.kill()
            raise CannotStart(ready["error"])
        print(f"firefox: {ready['value']}")

    def answer(self, number, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if select.select([self.bridge.stdout], [], [], max(0, end - time.time()))[0]:
                line = self.bridge.stdout.readline()
                if not line:
                    return {"error": "the bridge to Firefox ended"}
                reply = json.loads(line)
                if reply["id"] == number:
                    return reply
        return {"error": f"Firefox did not answer within {seconds} s"}

    def ask(self, op, seconds=120, **fields):
        self.asked += 1
        self.bridge.stdin.write(json.dumps(dict(fields, id=self.asked, op=op)) + "\n")
        self.bridge.stdin.flush()
        reply = self.answer(self.asked, seconds)
        if "error" in reply:
            raise Failure(f"firefox: {op}: {reply['error']}")
        return reply["value"]

    def execute_script(self, body, *args):
        return self.ask("script", body=body, args=list(args))

    def execute_async_script(self, body, *args):
        return self.ask("async_script", body=body, args=list(args))

    def get(self, url):
        self.ask("get", url=url)

    def back(self):
        self.ask("back")

    def refresh(self):
        self.ask("reload")

    def save_screenshot(self, path):
        self.ask("screenshot", path=str(path))

    def new_window(self, _kind):
        self.current_window_handle = self.ask("new_tab")

    def window(self, handle):
        self.ask("switch", tab=handle)
        self.current_window_handle = handle

    def close(self):
        self.ask("close")

    def quit(self):
        try:
            self.ask("quit", seconds=30)
        except Failure:
            pass
        self.bridge.kill()
        self.bridge.wait()


class FirefoxPage(Page):
    can_touch = True

    def click_page(self, x, y, hold, times):
        self.d.ask("click", x=x, y=y, hold=hold, times=times)

    def touch_page(self, at, hold=0.1):
        self.d.ask("touch", x=at["x"], y=at["y"], hold=hold)


def start_firefox(node_modules):
    """A phone's screen: 390 x 844 CSS pixels at three device pixels each, with touch."""
    return FirefoxPage(FirefoxDriver(node_modules, 390, 844, 3))


# ---- The pass every engine plays ----

def engine_pass(page, name, page_dir, sim, out, graphics_card, as_iphone=False):
    server, url = serve(page_dir)
    try:
        page.open(url)
        check(page.saved() is None, "a new profile starts without a save")
        watch_persist(page, as_iphone)
        page.wait_frame(90)
        sim.then("frames 90")
        logo = sim.screenshot("sim-start.png")
        start = page.picture_until(out / f"{name}-start.png", lambda seen: difference(seen, logo) < 12, 3)
        check(difference(start, logo) < 12, "the start screen shows")
        canvas_pixels(page, graphics_card)
        page.wait_frame(START_DONE)
        sim.then(f"frames {START_DONE - 90}")
        shop = turn_the_intro(page, sim, out, name)
        persist_asked(page, as_iphone)
        sound_after_interruption(page)
        hub_round_trip, _, _ = each_press_pays(page, sim)
        back_in_a_row(page, sim, out, name)

        level = purchase_kept(page, sim, url, hub_round_trip)

        one_tab_at_a_time(page, url, out, name)

        # The offline worker in control: with the server stopped the page opens from its cache.
        page.wait_for("return !!navigator.serviceWorker.controller", 30, "the offline worker takes the page")
        server.terminate()
        server.wait()
        page.open(url)
        page.wait_frame(START_DONE)

        def the_shop(seen):
            return difference(seen, shop) < 12 and difference(seen, shop) < difference(seen, start)
        check(the_shop(page.picture_until(out / f"{name}-offline.png", the_shop)),
              "with the server stopped, the page opens from its offline worker and the shop shows")
        again = page.saved_after(hub_round_trip)
        check(again["meunlevel"]["1"] == level, "offline, the purchase is still there")
        return 0
    finally:
        server.terminate()
        server.wait()


ENGINES = [
    # name, how it starts, whether it draws with a graphics card here, what it cannot do here
    ("webkit", lambda modules: start_webkit(), True,
     "WebKitGTK on a desktop sends no touch events: the page is played by mouse clicks"),
    ("firefox", start_firefox, False, "headless Firefox has no WebGL here: the game draws by software"),
]


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x2000x24", sys.executable, *argv])
    page_dir, sim_binary, out, modules = Path(argv[1]), argv[2], Path(argv[3]), argv[4]
    out.mkdir(parents=True, exist_ok=True)
    load_sprites(sim_binary)
    ran = 0
    for name, start, graphics_card, cannot in ENGINES:
        print(f"-- {name}: as on a phone ({cannot})", flush=True)
        began = time.time()
        try:
            page = start(modules)
        except CannotStart as e:
            print(f"{name} pass skipped: it does not start here: {e}")
            continue
        try:
            engine_pass(page, name, page_dir, Simulator(sim_binary, out), out, graphics_card,
                        as_iphone=name == "webkit")
        finally:
            page.d.quit()
        print(f"-- {name}: passed in {time.time() - began:.0f} s", flush=True)
        ran += 1
    return 0 if ran else SKIP


if __name__ == "__main__":
    run(main)
