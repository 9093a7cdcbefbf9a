#!/usr/bin/python3
"""tools/web/serve.py against bad paths, idle connections and more connections than it has
threads, on a loopback port with a short idle time."""
import functools
import http.client
import socket
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "tools" / "web"))
import serve  # noqa: E402

IDLE = 0.4


class ServeTest(unittest.TestCase):
    def start(self, workers=serve.WORKERS, waiting=serve.WAITING):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        (Path(folder.name) / "index.html").write_text("<!doctype html><p>page</p>")
        handler = functools.partial(type("Quick", (serve.Handler,), {"timeout": IDLE}), directory=folder.name)
        server = serve.Server(("127.0.0.1", 0), handler, workers, waiting)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return server.server_address[1]

    def get(self, port, path, gzip=False):
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
        try:
            conn.request("GET", path, headers={"Accept-Encoding": "gzip"} if gzip else {})
            response = conn.getresponse()
            response.read()
            return response.status
        finally:
            conn.close()

    def idle_connection(self, port):
        s = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.addCleanup(s.close)
        return s

    def test_bad_paths_are_refused_and_the_server_goes_on(self):
        port = self.start()
        cases = [("/%00", 400), ("/index.html%00.js", 400), ("/%00/", 400), ("/%ED%A0%80", 400),
                 ("/missing.js", 404), ("/index.html", 200), ("/", 200)]
        for gzip in (False, True):  # the compressed path checks its file itself
            for path, status in cases:
                with self.subTest(path=path, gzip=gzip):
                    self.assertEqual(self.get(port, path, gzip), status)

    def test_an_idle_connection_is_closed(self):
        port = self.start()
        s = self.idle_connection(port)
        started = time.monotonic()
        self.assertEqual(s.recv(1), b"")  # closed by the server, without a response
        self.assertLess(time.monotonic() - started, IDLE + 3)

    def test_connections_beyond_the_pool_and_its_queue_are_closed_at_once(self):
        port = self.start(workers=2, waiting=1)
        held = [self.idle_connection(port) for _ in range(3)]
        time.sleep(0.1)  # the server has taken them in
        refused = self.idle_connection(port)
        started = time.monotonic()
        self.assertEqual(refused.recv(1), b"")
        self.assertLess(time.monotonic() - started, IDLE / 2, "refused before the idle time")
        self.assertLessEqual(sum(t.name.startswith("serve") for t in threading.enumerate()), 2)
        for s in held:  # the held ones time out in turn, and the server serves again
            self.assertEqual(s.recv(1), b"")
        self.assertEqual(self.get(port, "/index.html"), 200)


if __name__ == "__main__":
    unittest.main()
