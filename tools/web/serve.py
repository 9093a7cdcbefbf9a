#!/usr/bin/env python3
"""Serves the web page on a loopback port, compressed as a web host would (gzip for the
browsers that accept it), so what the browser downloads here is what a player downloads.

usage: serve.py PAGE_FOLDER [--port N]   (N = 0 picks a free port)
Prints the address on its first line of output.

Each connection is served on one of a fixed number of threads, a few more wait their turn and
any beyond those are closed at once; a connection that sends nothing for IDLE_SECONDS is
closed, so idle visitors cannot hold the server.
"""
import argparse
import concurrent.futures
import functools
import gzip
import http.server
import os
import sys
import threading
from http import HTTPStatus

COMPRESSED = {".html", ".js", ".wasm", ".data", ".json", ".css", ".webmanifest"}
WORKERS, WAITING = 16, 48
IDLE_SECONDS = 20


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}
    cache = {}
    cache_lock = threading.Lock()
    timeout = IDLE_SECONDS  # per request: a read or write that stalls this long ends the connection

    def log_message(self, format, *args):  # quiet: one line per request is noise here
        pass

    def end_headers(self):
        # A rebuilt page shows at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if not usable_path(path):
            self.send_error(HTTPStatus.BAD_REQUEST, "Bad path")
            return None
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


def usable_path(path):
    """False for a path no file can have: a NUL byte, or characters the file system cannot
    name (a lone surrogate from a bad %-escape)."""
    try:
        return b"\0" not in os.fsencode(path)
    except UnicodeEncodeError:
        return False


class Server(http.server.HTTPServer):
    """An HTTP server with a bounded pool of threads (the standard library's threading server
    starts one per connection, without end)."""

    def __init__(self, address, handler, workers=WORKERS, waiting=WAITING):
        super().__init__(address, handler)
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=workers, thread_name_prefix="serve")
        self.slots = threading.BoundedSemaphore(workers + waiting)

    def process_request(self, request, client_address):
        if not self.slots.acquire(blocking=False):
            self.shutdown_request(request)  # every thread busy and the queue full: refused
            return
        self.pool.submit(self._serve, request, client_address)

    def _serve(self, request, client_address):
        try:
            self.finish_request(request, client_address)
        except Exception:
            self.handle_error(request, client_address)
        finally:
            self.shutdown_request(request)
            self.slots.release()

    def server_close(self):
        super().server_close()
        self.pool.shutdown(wait=False, cancel_futures=True)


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
    server = Server(("127.0.0.1", args.port), handler)
    print(f"web: serving the game at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
