#!/usr/bin/env python3
"""Serves the web page on a loopback port as a static web host would: each file as it stands,
or the brotli or gzip copy the build wrote beside it (NAME.br, NAME.gz) to a browser that
accepts that encoding, so what the browser downloads here is what a player downloads.

usage: serve.py PAGE_FOLDER [--port N]   (N = 0 picks a free port)
Prints the address on its first line of output.

Only regular files inside the folder are served (a folder's path serves its index.html):
no listings, no links that lead out of it, no pipes or devices. One byte range a request is
answered (206, or 416 past the end), from the file itself.

Each connection is served on one of a fixed number of threads, a few more wait their turn and
any beyond those are closed at once. A connection is closed when a whole request has not
arrived REQUEST_SECONDS after the server began waiting for it (sent nothing, or trickled), or
when a read or write stalls for IDLE_SECONDS, so idle or slow visitors cannot hold the server.
"""
import argparse
import concurrent.futures
import functools
import http.server
import io
import os
import re
import stat
import sys
import threading
import time
from http import HTTPStatus

WORKERS, WAITING = 16, 48
IDLE_SECONDS = 20
REQUEST_SECONDS = 10
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))  # in the order they are preferred


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}
    timeout = IDLE_SECONDS  # a read or write that stalls this long ends the connection
    request_seconds = REQUEST_SECONDS

    def log_message(self, format, *args):  # quiet: one line per request is noise here
        pass

    def setup(self):
        super().setup()
        # Reads through a deadline: the standard reader's timeout starts again at every byte.
        self.rfile.close()
        self.reader = _DeadlineReader(self.connection, self.timeout)
        self.rfile = io.BufferedReader(self.reader)

    def handle_one_request(self):
        self.reader.deadline = time.monotonic() + self.request_seconds
        super().handle_one_request()

    def parse_request(self):
        parsed = super().parse_request()  # the headers have arrived, or were refused
        self.reader.deadline = None
        self.connection.settimeout(self.timeout)
        return parsed

    def end_headers(self):
        # A rebuilt page shows at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if not usable_path(path):
            self.send_error(HTTPStatus.BAD_REQUEST, "Bad path")
            return None
        root = os.path.realpath(self.directory)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        elif self.path.split("?", 1)[0].endswith("/"):
            path = None  # a file's name with a slash after it
        opened = path and open_inside(root, path)
        if not opened:
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        body, size = opened
        ranged = "Range" in self.headers and "If-Range" not in self.headers  # no validators are given out
        span = byte_range(self.headers["Range"], size) if ranged else None
        if span == UNSATISFIABLE:
            body.close()
            self.send_response(HTTPStatus.REQUESTED_RANGE_NOT_SATISFIABLE)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        encoding = None
        if not span:  # a range counts the file's own bytes
            accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
            for name, suffix in ENCODINGS:
                copy = open_inside(root, path + suffix) if name in accepted else None
                # A copy older than its file was not written from it.
                if copy and os.fstat(copy[0].fileno()).st_mtime_ns >= os.fstat(body.fileno()).st_mtime_ns:
                    body.close()
                    (body, size), encoding = copy, name
                    break
                if copy:
                    copy[0].close()
        self.send_response(HTTPStatus.PARTIAL_CONTENT if span else HTTPStatus.OK)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Accept-Ranges", "bytes")
        if span:
            start, end = span
            self.send_header("Content-Range", f"bytes {start}-{end}/{size}")
            body.seek(start)
            body = _Slice(body, end - start + 1)
            size = end - start + 1
        self.send_header("Content-Length", str(size))
        self.end_headers()
        return body


def usable_path(path):
    """False for a path no file can have: a NUL byte, or characters the file system cannot
    name (a lone surrogate from a bad %-escape)."""
    try:
        return b"\0" not in os.fsencode(path)
    except UnicodeEncodeError:
        return False


def open_inside(root, path):
    """The regular file at path, opened, and its size, if the path leads to one inside root
    once its links are followed; else None. Opening does not wait on a pipe."""
    real = os.path.realpath(path)
    if os.path.commonpath([root, real]) != root:
        return None
    try:
        fd = os.open(real, os.O_RDONLY | os.O_NONBLOCK | getattr(os, "O_NOFOLLOW", 0))
    except OSError:
        return None
    info = os.fstat(fd)
    if not stat.S_ISREG(info.st_mode):
        os.close(fd)
        return None
    return os.fdopen(fd, "rb"), info.st_size


def accepted_encodings(header):
    """The content codings an Accept-Encoding header accepts (those not given q=0)."""
    accepted = set()
    for item in header.split(","):
        name, _, params = item.partition(";")
        q = re.search(r"q\s*=\s*([0-9.]+)", params)
        try:
            if q and float(q.group(1)) == 0:
                continue
        except ValueError:
            continue
        accepted.add(name.strip().lower())
    return accepted


UNSATISFIABLE = "unsatisfiable"


def byte_range(header, size):
    """The (first, last) bytes of a single range, UNSATISFIABLE, or None to send the whole file
    (a malformed range, several ranges, or another unit: the header is then ignored)."""
    match = re.fullmatch(r"\s*bytes\s*=\s*(\d*)\s*-\s*(\d*)\s*", header)
    if not match or match.groups() == ("", ""):
        return None
    first, last = match.groups()
    if first == "":  # the last N bytes
        n = int(last)
        return (max(0, size - n), size - 1) if n > 0 and size > 0 else UNSATISFIABLE
    first = int(first)
    if last != "" and int(last) < first:
        return None
    if first >= size:
        return UNSATISFIABLE
    return first, size - 1 if last == "" else min(int(last), size - 1)


class _DeadlineReader(io.RawIOBase):
    """A connection's bytes as a file: each read waits at most idle seconds, and none goes on
    past the deadline when one is set."""

    def __init__(self, sock, idle):
        self.sock, self.idle, self.deadline = sock, idle, None

    def readable(self):
        return True

    def readinto(self, buffer):
        wait = self.idle
        if self.deadline is not None:
            wait = min(wait, self.deadline - time.monotonic())
            if wait <= 0:
                raise TimeoutError("the request did not arrive in time")
        self.sock.settimeout(wait)
        return self.sock.recv_into(buffer)


class _Slice:
    """The next length bytes of a file, read as copyfile reads a file."""

    def __init__(self, file, length):
        self.file, self.left = file, length

    def read(self, size=-1):
        size = self.left if size < 0 else min(size, self.left)
        data = self.file.read(size)
        self.left -= len(data)
        return data

    def close(self):
        self.file.close()


class Server(http.server.HTTPServer):
    """An HTTP server with a bounded pool of threads (the standard library's threading server
    starts one per connection, without end)."""

    def __init__(self, address, handler, workers=WORKERS, waiting=WAITING):
        # Before binding: a port that cannot be bound closes the server at once.
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=workers, thread_name_prefix="serve")
        self.slots = threading.BoundedSemaphore(workers + waiting)
        super().__init__(address, handler)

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


def port_number(text):
    port = int(text)
    if not 0 <= port <= 65535:
        raise argparse.ArgumentTypeError(f"{text} is not a port (0 to 65535)")
    return port


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", type=port_number, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve.py: no index.html in {args.folder}")
    handler = functools.partial(Handler, directory=args.folder)
    try:
        server = Server(("127.0.0.1", args.port), handler)
    except OSError as e:
        sys.exit(f"serve.py: cannot serve on 127.0.0.1:{args.port}: {e.strerror or e}")
    print(f"web: serving the game at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
