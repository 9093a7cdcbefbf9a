#!/usr/bin/python3
"""tools/web/serve.py against bad paths, files it must not serve, compressed copies, byte
ranges, idle and trickling connections, more connections than it has threads, and a port in
use, on a loopback port with short time limits."""
import functools
import http.client
import os
import select
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

SERVE = Path(__file__).parents[2] / "tools" / "web" / "serve.py"
sys.path.insert(0, str(SERVE.parent))
import serve  # noqa: E402

IDLE = 3.0  # a stalled read or write; long, so that only the request's deadline ends a trickle
REQUEST = 1.0  # a whole request must have arrived by then
DATA = bytes(range(100))


def page_folder(test):
    """A page folder with what a page has and what a careless or hostile one might hold."""
    scratch = tempfile.TemporaryDirectory()
    test.addCleanup(scratch.cleanup)
    top = Path(scratch.name)
    (top / "secret.txt").write_text("outside the page")
    (top / "elsewhere").mkdir()
    (top / "elsewhere" / "other.txt").write_text("outside the page")
    page = top / "page"
    page.mkdir()
    (page / "index.html").write_text("<!doctype html><p>page</p>")
    (page / "data.bin").write_bytes(DATA)
    (page / "icons").mkdir()
    (page / "icons" / "icon.png").write_bytes(b"png")
    (page / "same.html").symlink_to("index.html")  # a link that stays inside
    (page / "leak.txt").symlink_to(top / "secret.txt")
    (page / "out").symlink_to(top / "elsewhere")
    os.mkfifo(page / "pipe")
    # Compressed copies as the build writes them (their content marks which was sent), one
    # of them older than its file, and one a link out of the folder.
    for name in ("game.js", "stale.js", "linked.js"):
        (page / name).write_text("plain")
    (page / "game.js.br").write_bytes(b"br copy")
    (page / "game.js.gz").write_bytes(b"gz copy")
    (page / "stale.js.br").write_bytes(b"br copy")
    os.utime(page / "stale.js.br", ns=(0, 0))
    (top / "linked.js.br").write_bytes(b"br copy")
    (page / "linked.js.br").symlink_to(top / "linked.js.br")
    return page


class ServeTest(unittest.TestCase):
    def start(self, workers=serve.WORKERS, waiting=serve.WAITING):
        quick = type("Quick", (serve.Handler,), {"timeout": IDLE, "request_seconds": REQUEST})
        handler = functools.partial(quick, directory=str(page_folder(self)))
        server = serve.Server(("127.0.0.1", 0), handler, workers, waiting)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return server.server_address[1]

    def get(self, port, path, headers=None, method="GET"):
        """The status, headers and body of one request."""
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        try:
            conn.request(method, path, headers=headers or {})
            response = conn.getresponse()
            return response.status, response, response.read()
        finally:
            conn.close()

    def connection(self, port):
        s = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.addCleanup(s.close)
        return s

    def test_bad_paths_and_files_it_must_not_serve_are_refused(self):
        port = self.start()
        cases = [("/%00", 400), ("/index.html%00.js", 400), ("/%00/", 400), ("/%ED%A0%80", 400),
                 ("/missing.js", 404), ("/index.html", 200), ("/", 200), ("/same.html", 200),
                 ("/index.html/", 404),
                 ("/leak.txt", 404), ("/out/other.txt", 404), ("/out/", 404),  # links out of the folder
                 ("/icons/", 404), ("/icons", 404), ("/icons/icon.png", 200),  # no listings
                 ("/pipe", 404)]  # answered at once, not left waiting on the pipe
        for encoding in ("", "gzip, br"):  # the compressed copies are looked up the same way
            for path, status in cases:
                with self.subTest(path=path, encoding=encoding):
                    got, _, body = self.get(port, path, {"Accept-Encoding": encoding})
                    self.assertEqual(got, status)
                    self.assertNotIn(b"outside the page", body)
                    self.assertNotIn(b"Directory listing", body)

    def test_the_compressed_copy_the_browser_accepts_is_sent(self):
        port = self.start()
        cases = [("game.js", "br", b"br copy", "br"), ("game.js", "gzip, deflate, br", b"br copy", "br"),
                 ("game.js", "gzip", b"gz copy", "gzip"), ("game.js", "br;q=0, gzip", b"gz copy", "gzip"),
                 ("game.js", "GZIP;q=0.5", b"gz copy", "gzip"), ("game.js", "", b"plain", None),
                 ("game.js", "identity", b"plain", None), ("game.js", "deflate", b"plain", None),
                 ("stale.js", "br", b"plain", None),  # older than its file: not written from it
                 ("linked.js", "br", b"plain", None),  # a copy outside the folder is not served either
                 ("index.html", "gzip, br", b"<!doctype html><p>page</p>", None)]  # none was written
        for name, accept, body, encoding in cases:
            with self.subTest(name=name, accept=accept):
                status, response, got = self.get(port, "/" + name, {"Accept-Encoding": accept})
                self.assertEqual((status, got), (200, body))
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Content-Length"), str(len(body)))
                self.assertEqual(response.getheader("Content-Type"), serve.Handler.extensions_map.get(
                    Path(name).suffix, "text/html"))
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
        status, response, got = self.get(port, "/game.js", {"Accept-Encoding": "br"}, method="HEAD")
        self.assertEqual((status, got, response.getheader("Content-Length")), (200, b"", "7"))

    def test_a_single_byte_range_is_answered(self):
        port = self.start()
        cases = [("bytes=0-9", 206, DATA[:10], "bytes 0-9/100"), ("bytes=90-", 206, DATA[90:], "bytes 90-99/100"),
                 ("bytes=-5", 206, DATA[95:], "bytes 95-99/100"), ("bytes=95-500", 206, DATA[95:], "bytes 95-99/100"),
                 ("bytes=-500", 206, DATA, "bytes 0-99/100"), ("bytes=99-99", 206, DATA[99:], "bytes 99-99/100"),
                 ("bytes=100-", 416, b"", "bytes */100"), ("bytes=-0", 416, b"", "bytes */100"),
                 # ignored, the whole file sent: malformed, several ranges, another unit
                 ("bytes=5-2", 200, DATA, None), ("bytes=0-1,5-6", 200, DATA, None), ("items=0-5", 200, DATA, None),
                 ("bytes=", 200, DATA, None), ("bytes=-", 200, DATA, None)]
        for header, status, body, content_range in cases:
            with self.subTest(range=header):
                got, response, data = self.get(port, "/data.bin", {"Range": header})
                self.assertEqual((got, data, response.getheader("Content-Range")), (status, body, content_range))
        # A range counts the file's own bytes, never a compressed copy's.
        got, response, data = self.get(port, "/game.js", {"Range": "bytes=1-3", "Accept-Encoding": "br"})
        self.assertEqual((got, data, response.getheader("Content-Encoding")), (206, b"lai", None))
        # A range that only holds for a version of the file the client names: the whole file.
        got, _, data = self.get(port, "/data.bin", {"Range": "bytes=0-9", "If-Range": "\"v1\""})
        self.assertEqual((got, data), (200, DATA))

    def test_an_idle_connection_is_closed(self):
        port = self.start()
        s = self.connection(port)
        self.assertEqual(s.recv(1), b"")  # closed by the server, without a response

    def test_trickling_requests_are_closed_and_the_one_waiting_is_served(self):
        port = self.start(workers=2, waiting=2)
        # Two connections take both threads, each sending a byte of an endless header every
        # tenth of a second: never idle, never a whole request.
        tricklers = [self.connection(port) for _ in range(2)]
        for s in tricklers:
            s.sendall(b"GET / HTTP/1.1\r\nX-Trickle: ")
        served = []
        waiting = threading.Thread(target=lambda: served.append(self.get(port, "/index.html")[0]), daemon=True)
        waiting.start()
        open_ones, started = list(tricklers), time.monotonic()
        while open_ones and time.monotonic() - started < 30:
            for s in list(open_ones):
                try:
                    s.sendall(b"a")
                except OSError:
                    open_ones.remove(s)
            for s in select.select(open_ones, [], [], 0.1)[0]:
                try:
                    s.recv(4096)  # the end of the connection (or a refusal before it)
                except OSError:
                    pass
                open_ones.remove(s)
        self.assertEqual(open_ones, [], "the trickling connections were closed")
        waiting.join(15)
        self.assertEqual(served, [200], "the request that waited behind them was served")

    def test_connections_beyond_the_pool_and_its_queue_are_closed_at_once(self):
        port = self.start(workers=2, waiting=1)
        held = [self.connection(port) for _ in range(3)]
        time.sleep(0.1)  # the server has taken them in
        refused = self.connection(port)
        started = time.monotonic()
        self.assertEqual(refused.recv(1), b"")
        self.assertLess(time.monotonic() - started, REQUEST * 0.8, "refused before any deadline")
        self.assertLessEqual(sum(t.name.startswith("serve") for t in threading.enumerate()), 2)
        for s in held:  # the held ones time out in turn, and the server serves again
            self.assertEqual(s.recv(1), b"")
        self.assertEqual(self.get(port, "/index.html")[0], 200)

    def test_a_port_in_use_or_a_bad_port_is_a_message(self):
        taken = socket.socket()
        self.addCleanup(taken.close)
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        folder = page_folder(self)
        for port, status, message in [(str(taken.getsockname()[1]), 1, "cannot serve on"),
                                      ("70000", 2, "not a port"), ("http", 2, "invalid")]:
            with self.subTest(port=port):
                run = subprocess.run([sys.executable, str(SERVE), str(folder), "--port", port],
                                     capture_output=True, text=True, timeout=30)
                self.assertEqual(run.returncode, status)
                self.assertIn(message, run.stderr)
                self.assertNotIn("Traceback", run.stderr)


if __name__ == "__main__":
    unittest.main()
