#!/usr/bin/env python3
"""Serves the web page on a loopback port, compressed as a web host would (gzip for the
browsers that accept it), so what the browser downloads here is what a player downloads.

usage: serve.py PAGE_FOLDER [--port N]   (N = 0 picks a free port)
Prints the address on its first line of output.
"""
import argparse
import functools
import gzip
import http.server
import os
import sys
import threading

COMPRESSED = {".html", ".js", ".wasm", ".data", ".json", ".css", ".webmanifest"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}
    cache = {}
    cache_lock = threading.Lock()

    def log_message(self, format, *args):  # quiet: one line per request is noise here
        pass

    def end_headers(self):
        # A rebuilt page shows at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if ext not in COMPRESSED or "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        body = self.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Body(body)

    @classmethod
    def gzipped(cls, path):
        stamp = os.stat(path).st_mtime_ns
        with cls.cache_lock:
            hit = cls.cache.get(path)
            if hit and hit[0] == stamp:
                return hit[1]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with cls.cache_lock:
            cls.cache[path] = (stamp, body)
        return body


class _Body:
    """What send_head returns: copyfile reads it like a file."""

    def __init__(self, data):
        self.data = data
        self.done = False

    def read(self, size=-1):
        if self.done:
            return b""
        self.done = True
        return self.data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve.py: no index.html in {args.folder}")
    # Compressed once before the first visitor, as a host serves its files.
    for name in os.listdir(args.folder):
        path = os.path.join(args.folder, name)
        if os.path.splitext(name)[1] in COMPRESSED and os.path.isfile(path):
            Handler.gzipped(path)
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"web: serving the game at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
