"""One test's own copy of the online service: its ports, its routes and its request log.

The service's scripts are the modules routes_*.py beside this file. Each has a function
install(service), which adds to service.routes and service.commands and keeps its state in a closure
or an object of its own.
"""

import dataclasses
import importlib
import re
import socket
import threading
from dataclasses import dataclass, field
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import parse_qsl, urlsplit

from certificates import HOST, Certificates
from proxy import ADDRESS as PROXY_ADDRESS
from proxy import Proxy


def as_bytes(value) -> bytes:
    return value if isinstance(value, bytes) else str(value).encode()


@dataclass
class Request:
    secure: bool
    method: str
    target: str  # the path with its query
    headers: str
    body: bytes

    @property
    def path(self) -> str:
        return urlsplit(self.target).path

    @property
    def query(self) -> dict[str, str]:
        return dict(parse_qsl(urlsplit(self.target).query, keep_blank_values=True))


@dataclass
class Reply:
    body: bytes | str = b""
    status: int = 200
    headers: dict[str, str] = field(default_factory=dict)
    manner: str = "whole"  # or "silent", "cut", "endless", "trickling": see Handler.send


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True
    wbufsize = -1

    def do_GET(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        request = Request(self.server.secure, self.command, self.path, str(self.headers), body)
        self.send(self.server.service.respond(request))

    do_POST = do_GET

    def send(self, reply: Reply):
        closed = self.server.service.closed
        if reply.manner == "silent":
            closed.wait()
            return
        body = as_bytes(reply.body)
        self.send_response(reply.status)
        for name, value in reply.headers.items():
            self.send_header(name, value)
        if reply.manner in ("whole", "cut"):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.close_connection |= reply.manner != "whole"
        self.wfile.write(body[: len(body) // 2] if reply.manner == "cut" else body)
        while reply.manner == "endless" and not closed.is_set():
            self.wfile.write(b" " * 65536)
        while reply.manner == "trickling" and not closed.wait(0.1):
            self.wfile.write(b" ")
            self.wfile.flush()

    def log_message(self, *_):
        pass


class Listener(ThreadingHTTPServer):
    def __init__(self, service, tls=None):
        super().__init__((HOST, 0), Handler)
        self.service, self.tls, self.secure = service, tls, tls is not None
        self.port = self.server_address[1]
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def server_bind(self):
        self.socket.bind(self.server_address)  # the base class would also look the host's name up
        self.server_address = self.socket.getsockname()

    def finish_request(self, connection, address):
        self.service.connections += 1
        try:
            if self.tls:
                connection = self.tls.wrap_socket(connection, server_side=True)
            with connection:
                super().finish_request(connection, address)
        except OSError:
            pass  # clients hang up on a certificate or a reply that they do not like

    def close(self):
        self.shutdown()
        self.server_close()


class Service:
    def __init__(self, certificates: Certificates):
        self.routes = {}  # by the start of a path: function(Request) -> Reply
        self.commands = {  # by name: function(bytes...) -> list of texts, numbers or bytes
            "listen": self._listen,
            "answer": self._answer,
            "restate": self._restate,
            "forget_answers": self._forget_answers,
            "requests": self._take_requests,
            "connections": lambda: [self.connections],
            "start_proxy": self._start_proxy,
            "proxy_requests": lambda port: self._proxies[int(port)].requests(),
        }
        self.closed = threading.Event()
        self.connections = 0
        self._certificates = certificates
        self._answers = []
        self._restatements = []
        self._requests = []
        self._proxies = {}
        self._listeners = []
        for script in sorted(Path(__file__).parent.glob("routes_*.py")):
            importlib.import_module(script.stem).install(self)

    def respond(self, request: Request) -> Reply:
        self._requests.append(request)
        for pattern, reply in reversed(self._answers):
            if pattern.search(request.target):
                return reply
        for start, route in self.routes.items():
            if request.path.startswith(start):
                return self._restated(request, route(request))
        return Reply("<html><body>Not found<br></body></html>", status=404)

    def close(self):
        self.closed.set()
        while self._proxies:
            self._proxies.popitem()[1].close()
        while self._listeners:
            self._listeners.pop().close()

    def _listen(self, kind: bytes):
        """Opens a port: "plain", one named after a certificate, "mute" or "refusing"."""
        if kind in (b"mute", b"refusing"):
            listener = socket.socket()
            listener.bind((HOST, 0))
            if kind == b"mute":
                listener.listen()
            port = listener.getsockname()[1]
        else:
            tls = None if kind == b"plain" else self._certificates.contexts[kind.decode()]
            listener = Listener(self, tls)
            port = listener.port
        self._listeners.append(listener)
        return [port]

    def _answer(self, pattern: bytes, status: bytes, manner: bytes, body: bytes, *headers: bytes):
        named = dict(header.decode().split(": ", 1) for header in headers)
        reply = Reply(body, int(status), named, manner.decode())
        self._answers.append((re.compile(pattern.decode()), reply))

    def _restate(self, pattern: bytes, status: bytes):
        """From now on, the scripts answer the targets that the pattern finds with this status."""
        self._restatements.append((re.compile(pattern.decode()), int(status)))

    def _restated(self, request: Request, reply: Reply) -> Reply:
        for pattern, status in reversed(self._restatements):
            if pattern.search(request.target):
                return dataclasses.replace(reply, status=status)
        return reply

    def _forget_answers(self):
        self._answers.clear()
        self._restatements.clear()

    def _take_requests(self):
        taken, self._requests = self._requests, []
        return [x for r in taken for x in (int(r.secure), r.method, r.target, r.headers, r.body)]

    def _start_proxy(self, user: bytes, password: bytes):
        proxy = Proxy(user.decode(), password.decode())
        self._proxies[proxy.port] = proxy
        return [PROXY_ADDRESS, proxy.port]
