#!/usr/bin/python3
"""tools/web/make_page.py on a small staged tree: every file travels once, in its stage's order
(the music never with the first stages), the list matches the packs, and a new build that
changes one picture changes one pack only."""
import base64
import contextlib
import hashlib
import io
import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "tools" / "web"))
import make_page  # noqa: E402

PAGE = ('<html><div><!-- the loading picture --></div>'
        '<script id="crumbeak-files" type="application/json">{}</script></html>')


class MakePageTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = Path(folder.name)
        self.assets, self.page = self.root / "assets", self.root / "page"
        sprites = {"spr_logo": 3, "spr_loading_cha": 1, "spr_shop": 2, "spr_big": 6, "spr_book": 1}
        for name, frames in sprites.items():
            for i in range(frames):
                # spr_big's frames are large enough to be split into several packs.
                body = "x" * (120_000 if name == "spr_big" else 500 + i)
                self.write(f"sprites/{name}/{i}.svg", f"<svg><!-- {name} {i} {body} --></svg>")
        self.write("sprites/manifest.json", json.dumps({n: {"frames": f, "width": 8, "height": 8}
                                                        for n, f in sprites.items()}))
        self.write("fonts/fonts.json", '{"font0": {"file": "f.ttf", "size": 20}}')
        self.write("fonts/f.ttf", "font")
        for sound in ("e_loading.wav", "e_tap.wav", "bgm00.ogg"):
            self.write(f"sounds/{sound}", sound * 10)
        first_use = {"stages": [
            {"name": "start", "files": ["sprites/spr_logo/0.svg", "sprites/spr_logo/1.svg", "sounds/e_loading.wav",
                                        "sounds/bgm00.ogg", "sprites/spr_loading_cha/0.svg"]},
            {"name": "shop", "files": ["sprites/spr_shop/0.svg", "fonts/f.ttf", "sounds/e_tap.wav",
                                       "sprites/spr_big/0.svg", "sprites/spr_big/1.svg", "sprites/spr_big/2.svg",
                                       "sprites/spr_big/3.svg", "sprites/spr_big/4.svg", "sprites/spr_big/5.svg"]},
            {"name": "book", "files": ["sprites/spr_book/0.svg"]},
        ]}
        self.write(".first-use.json", json.dumps(first_use))
        self.page.mkdir()
        (self.page / "crumbeak.js").write_text("script")
        (self.page / "crumbeak.wasm").write_bytes(b"\0asm")
        (self.root / "index.html").write_text(PAGE)

    def write(self, rel, text):
        path = self.assets / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def build(self):
        with contextlib.redirect_stdout(io.StringIO()):  # its line of pack sizes
            make_page.main(["make_page.py", str(self.assets), str(self.root / "index.html"), str(self.page)])
        html = (self.page / "index.html").read_text()
        start = html.index('type="application/json">') + len('type="application/json">')
        return json.loads(html[start:html.index("</script>", start)].replace("<\\/", "</"))

    def test_every_file_travels_once_in_its_stages_order(self):
        listing = self.build()
        files = [f for p in listing["packs"] for f, _ in p["files"]]
        staged = sorted(p.relative_to(self.assets).as_posix() for p in self.assets.rglob("*")
                        if p.is_file() and not p.name.startswith("."))
        self.assertEqual(sorted(files), staged)
        stage_of = {f: p["stage"] for p in listing["packs"] for f, _ in p["files"]}
        self.assertEqual(stage_of["sprites/manifest.json"], "start")
        self.assertEqual(stage_of["sounds/bgm00.ogg"], "music", "the music is never in the first load")
        self.assertEqual(stage_of["sounds/e_tap.wav"], "sounds", "the shop's sounds follow its pictures")
        self.assertEqual(stage_of["sprites/spr_logo/2.svg"], "rest", "what the walk never showed comes last")
        order = [make_page.STAGES.index(p["stage"]) for p in listing["packs"]]
        self.assertEqual(order, sorted(order))
        big = {p["url"] for p in listing["packs"] for f, _ in p["files"] if "spr_big" in f}
        self.assertGreater(len(big), 1, "a large sprite is split")
        self.assertIn("<svg><!-- spr_loading_cha 0", (self.page / "index.html").read_text())

    def test_the_list_matches_the_packs(self):
        listing = self.build()
        self.assertEqual({p.name for p in (self.page / "packs").iterdir()},
                         {Path(p["url"]).name for p in listing["packs"]})
        for entry in listing["packs"] + listing["code"]:
            data = (self.page / entry["url"]).read_bytes()
            self.assertEqual(entry["size"], len(data))
            self.assertEqual(entry["sha256"], base64.b64encode(hashlib.sha256(data).digest()).decode())
            if "files" in entry:
                self.assertEqual(sum(size for _, size in entry["files"]), len(data))

    def test_a_changed_picture_changes_one_pack(self):
        before = {p["url"] for p in self.build()["packs"]}
        for picture in ("sprites/spr_big/4.svg", "sprites/spr_shop/1.svg", "sprites/spr_book/0.svg"):
            path = self.assets / picture
            path.write_text(path.read_text().replace("</svg>", "<!-- changed --></svg>"))
            after = {p["url"] for p in self.build()["packs"]}
            self.assertEqual(len(after - before), 1, picture)
            self.assertEqual(len(before - after), 1, picture)
            self.assertFalse((self.page / next(iter(before - after))).exists(), "the old pack goes")
            before = after


if __name__ == "__main__":
    unittest.main()
