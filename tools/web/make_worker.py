#!/usr/bin/env python3
"""Writes the page's offline worker (sw.js) into a built page: the worker of src/app/web/sw.js
with the list of every file of the page and the SHA-256 of each, and the build named after
that list, so a new build's worker fills a cache of its own and stores only what matches.

usage: make_worker.py PAGE_FOLDER
"""
import base64
import hashlib
import json
import sys
from pathlib import Path

TEMPLATE = Path(__file__).resolve().parents[2] / "src" / "app" / "web" / "sw.js"
# Not the page's own: the worker itself, and copies a host serves compressed in its place.
LEFT_OUT = {".br", ".gz"}


def page_files(page):
    for path in sorted(page.rglob("*")):
        rel = path.relative_to(page).as_posix()
        if path.is_file() and rel != "sw.js" and path.suffix not in LEFT_OUT and not path.name.startswith("."):
            yield rel, path


def main(argv):
    if len(argv) != 2 or not (Path(argv[1]) / "index.html").is_file():
        sys.exit(__doc__)
    page = Path(argv[1])
    files = {rel: base64.b64encode(hashlib.sha256(path.read_bytes()).digest()).decode() for rel, path in page_files(page)}
    build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:12]
    worker = TEMPLATE.read_text()
    for old, new in (("const BUILD = 'dev';", f"const BUILD = '{build}';"),
                     ("const FILES = {};", "const FILES = " + json.dumps(files, indent=1, sort_keys=True) + ";")):
        if old not in worker:
            sys.exit(f"make_worker.py: {TEMPLATE} has no line {old}")
        worker = worker.replace(old, new, 1)
    (page / "sw.js").write_text(worker)
    size = sum(path.stat().st_size for _, path in page_files(page))
    print(f"web: offline worker for build {build}: {len(files)} files, {size / 1e6:.2f} MB")


if __name__ == "__main__":
    main(sys.argv)
