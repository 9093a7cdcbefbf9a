"""A loopback TCP proxy in front of the page's server that counts what the server sends and
which paths are asked for, and can hold requests back: what a browser downloads, its offline
worker's fetches included (a page's own resource list leaves those out), and a slow or stalled
file on demand.

    proxy = CountingProxy(upstream_port)   # then browse proxy.url
    gate = proxy.hold(lambda path: path.endswith(".wasm"))   # such requests wait ...
    gate.release()                                           # ... until now
    proxy.bytes_sent, proxy.requests                  # bytes to the browser; paths asked for
"""
import re
import socket
import threading
from collections import Counter

REQUEST = re.compile(rb"^(?:GET|HEAD) (\S+) HTTP/1\.[01]\r\n", re.M)


class CountingProxy:
    def __init__(self, upstream_port, port=0):
        self.upstream = upstream_port  # may be changed: the next connections go to the new one
        self.lock = threading.Lock()
        self.bytes_sent = 0
        self.requests = Counter()
        self.gates = []
        self.listener = socket.create_server(("127.0.0.1", port))
        self.port = self.listener.getsockname()[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        threading.Thread(target=self._accept, daemon=True).start()

    def reset(self):
        with self.lock:
            self.bytes_sent = 0
            self.requests = Counter()

    def hold(self, test):
        """Requests whose path passes test wait, before they reach the server, until the gate
        returned is released."""
        gate = Gate(test)
        self.gates.append(gate)
        return gate

    def close(self):
        for gate in self.gates:
            gate.release()
        self.listener.close()

    def _accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self._serve, args=(client,), daemon=True).start()

    def _serve(self, client):
        # The server is chosen at the first request: a browser opens connections ahead of
        # its requests, and they must reach the server the next request is meant for.
        # A request held back waits before it reaches the server, whose patience for a
        # request's headers is short.
        try:
            first = client.recv(65536)
            self._count_and_hold(first)
            server = socket.create_connection(("127.0.0.1", self.upstream)) if first else None
        except OSError:
            server = None
        if server is None:
            client.close()  # as a host that is gone
            return
        threading.Thread(target=self._pump, args=(server, client, True), daemon=True).start()
        self._pump(client, server, False, first)

    def _count_and_hold(self, data):
        for path in REQUEST.findall(data):
            path = path.decode("latin-1").split("?")[0]
            with self.lock:
                self.requests[path] += 1
            for gate in list(self.gates):
                if gate.test(path):
                    gate.opened.wait()

    def _pump(self, source, sink, counted, data=b""):
        first = bool(data)  # counted already
        try:
            while True:
                data = data or source.recv(65536)
                if not data:
                    break
                if counted:
                    with self.lock:
                        self.bytes_sent += len(data)
                elif not first:
                    self._count_and_hold(data)
                first = False
                sink.sendall(data)
                data = b""
        except OSError:
            pass
        finally:
            for s in (source, sink):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                s.close()


class Gate:
    def __init__(self, test):
        self.test = test
        self.opened = threading.Event()

    def release(self):
        self.opened.set()
