"""A real proxy, tinyproxy, on a free port."""

import re
import socket
import subprocess
import tempfile
import time
from pathlib import Path

ADDRESS = "127.0.0.1"
ATTEMPTS = 5


class Proxy:
    def __init__(self, user: str, password: str):
        self._folder = tempfile.TemporaryDirectory(prefix="vtdb-proxy-")
        self._log = Path(self._folder.name, "log")
        # tinyproxy cannot let the system choose its port, and a free one may be taken meanwhile.
        for _ in range(ATTEMPTS):
            with socket.create_server((ADDRESS, 0)) as probe:
                self.port = probe.getsockname()[1]
            if self._start(f"BasicAuth {user} {password}\n" if user else ""):
                return
        raise RuntimeError("tinyproxy does not start:\n" + self._log.read_text())

    def requests(self) -> list[str]:
        """Each request's method and target, whether or not it was let through."""
        return re.findall(r"Request \(file descriptor \d+\): (\S+ \S+)", self._log.read_text())

    def close(self):
        self._process.kill()
        self._process.wait()
        self._folder.cleanup()

    def _start(self, access: str) -> bool:
        settings = Path(self._folder.name, "settings")
        settings.write_text(f"Listen {ADDRESS}\nPort {self.port}\nLogLevel Info\n{access}")
        with self._log.open("w") as log:
            self._process = subprocess.Popen(
                ["tinyproxy", "-d", "-c", settings], stdin=subprocess.DEVNULL, stdout=log, stderr=log
            )
        while self._process.poll() is None:
            if "Accepting connections" in self._log.read_text():
                return True
            time.sleep(0.01)
        return False
