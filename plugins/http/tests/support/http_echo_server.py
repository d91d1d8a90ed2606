#!/usr/bin/env python3
"""Loopback HTTP server for the HTTP request layer's tests.

Binds 127.0.0.1 on a free port and prints that port as its first stdout line. Routes, for any verb:
  /status/<code>    answers <code> with the body "status <code>" (none for 204 and 304)
  /slow?ms=<n>      waits n milliseconds (default 2000), then echoes
  /hold/<key>       waits until /release/<key>, then echoes
  /waiting/<key>    answers how many requests have arrived at /hold/<key>
  /release/<key>    lets the held requests go and answers once their answers are written
  anything else     echoes
An echo is a JSON object: method, path, headers (names in lower case), body, bodyLength.
"""
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

lock = threading.Condition()
held = {}       # key -> requests that arrived
answered = {}   # key -> held requests whose answer was written (or failed)
released = set()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def read_body(self):
        length = self.headers.get("Content-Length")
        return self.rfile.read(int(length)) if length else b""

    def answer(self, code, body, content_type="text/plain"):
        self.send_response(code)
        if code in (204, 304):
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def echo(self, body):
        record = {
            "method": self.command,
            "path": self.path,
            "headers": {name.lower(): value for name, value in self.headers.items()},
            "body": body.decode("utf-8", errors="replace"),
            "bodyLength": len(body),
        }
        self.answer(200, json.dumps(record).encode("utf-8"), "application/json")

    def handle_any(self):
        body = self.read_body()
        url = urlparse(self.path)
        parts = url.path.strip("/").split("/")
        route = parts[0] if parts else ""
        key = parts[1] if len(parts) > 1 else ""
        if route == "status":
            code = int(key)
            self.answer(code, f"status {code}".encode("utf-8"))
        elif route == "slow":
            ms = int(parse_qs(url.query).get("ms", ["2000"])[0])
            time.sleep(ms / 1000.0)
            self.echo(body)
        elif route == "hold":
            with lock:
                held[key] = held.get(key, 0) + 1
                lock.notify_all()
                lock.wait_for(lambda: key in released)
            try:
                self.echo(body)
            finally:
                with lock:
                    answered[key] = answered.get(key, 0) + 1
                    lock.notify_all()
        elif route == "waiting":
            with lock:
                count = held.get(key, 0)
            self.answer(200, str(count).encode("utf-8"))
        elif route == "release":
            with lock:
                released.add(key)
                lock.notify_all()
                lock.wait_for(lambda: answered.get(key, 0) >= held.get(key, 0), timeout=10)
            self.answer(200, b"released")
        else:
            self.echo(body)

    def __getattr__(self, name):
        # http.server dispatches on do_<VERB>; every verb, CREATE included, takes the same route.
        if name.startswith("do_"):
            return self.handle_any
        raise AttributeError(name)


class Server(ThreadingHTTPServer):
    daemon_threads = True
    # The default backlog of 5 drops connections when tests open a dozen at once.
    request_queue_size = 64

    def handle_error(self, request, client_address):
        # Clients that abort (cancelled requests, time-outs) are part of the tests, not failures.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
