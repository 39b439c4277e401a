#!/usr/bin/env python3
"""run.py FOLDER COMMAND...: runs a command beside a stand-in for the online service.

It expects Wine's environment, which tools/with_wine.sh provides. FOLDER keeps the certificates.

The command finds a control port in VTDB_TEST_SERVICE. Every connection to that port gets a Service
to itself, which lasts as long as the connection. A message in either direction is a line with the
lengths of its fields, followed by their bytes. The first field of a request names a command of the
Service; that of a reply is "ok" or "error". tests/support/test_service.h is the other end.
"""

import os
import signal
import socketserver
import subprocess
import sys
import threading
import traceback
from pathlib import Path

from certificates import Certificates
from service import Service, as_bytes


class ControlHandler(socketserver.StreamRequestHandler):
    disable_nagle_algorithm = True

    def handle(self):
        service = Service(self.server.certificates)
        self.server.services.add(service)
        try:
            while lengths := self.rfile.readline():
                name, *arguments = [self.rfile.read(int(length)) for length in lengths.split()]
                try:
                    reply = ["ok", *(service.commands[name.decode()](*arguments) or [])]
                except Exception:
                    reply = ["error", traceback.format_exc()]
                fields = [as_bytes(field) for field in reply]
                head = " ".join(str(len(field)) for field in fields) + "\n"
                self.wfile.write(head.encode() + b"".join(fields))
        except ConnectionError:
            pass
        finally:
            service.close()
            self.server.services.discard(service)


def main(folder: str, *command: str) -> int:
    control = socketserver.ThreadingTCPServer(("127.0.0.1", 0), ControlHandler)
    control.daemon_threads = True
    control.services = set()
    control.certificates = Certificates(Path(folder))
    control.certificates.trust_in_wine(Path(os.environ["WINEPREFIX"]))
    threading.Thread(target=control.serve_forever, daemon=True).start()

    signal.signal(signal.SIGTERM, lambda number, _: sys.exit(128 + number))
    try:
        environment = dict(os.environ, VTDB_TEST_SERVICE=str(control.server_address[1]))
        status = subprocess.call(command, env=environment)
        return status if status >= 0 else 128 - status
    except KeyboardInterrupt:
        return 128 + signal.SIGINT
    finally:
        for service in list(control.services):
            service.close()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
