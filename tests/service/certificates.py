"""The test service's certificates, and an authority that only the tests' Wine prefix trusts."""

import hashlib
import ssl
import struct
import subprocess
from pathlib import Path

# Not 127.0.0.1, which systems exempt from their proxy.
HOST = "127.0.0.2"

VALID_DAYS = 30
RENEWAL_SECONDS = 24 * 60 * 60
ROOT_STORE = r"HKEY_LOCAL_MACHINE\Software\Microsoft\SystemCertificates\Root\Certificates"
CERT_CERT_PROP_ID = 32


class Certificates:
    """Server contexts by name: "trusted", "untrusted" (self-signed) and "misnamed"."""

    def __init__(self, folder: Path):
        self._folder = folder
        folder.mkdir(parents=True, exist_ok=True)
        if self._openssl("x509", "-in", "trusted.pem", "-checkend", str(RENEWAL_SECONDS)).returncode:
            self._issue_all()
        self.contexts = {name: self._context(name) for name in ("trusted", "untrusted", "misnamed")}

    def trust_in_wine(self, prefix: Path):
        """Done by a process of its own: one that has seen a chain fail keeps refusing it."""
        der = ssl.PEM_cert_to_DER_cert((self._folder / "authority.pem").read_text())
        blob = struct.pack("<III", CERT_CERT_PROP_ID, 1, len(der)) + der
        key = ROOT_STORE + "\\" + hashlib.sha1(der).hexdigest().upper()
        text = f'REGEDIT4\n\n[{key}]\n"Blob"=hex:{blob.hex(",")}\n'
        applied = prefix / "authority.reg"
        if applied.exists() and applied.read_text() == text:
            return
        pending = self._folder / "authority.reg"
        pending.write_text(text)
        subprocess.run(["wine", "regedit", "/S", pending], check=True)
        applied.write_text(text)

    def _issue_all(self):
        def server(name):
            # Wine matches a numeric host against DNS names only.
            return ["-addext", f"subjectAltName=DNS:{name}", "-addext", "basicConstraints=CA:FALSE"]

        signed = ["-CA", "authority.pem", "-CAkey", "authority.key"]
        self._issue("authority", "VTDB test authority")
        self._issue("untrusted", HOST, *server(HOST))
        self._issue("misnamed", "elsewhere.invalid", *server("elsewhere.invalid"), *signed)
        self._issue("trusted", HOST, *server(HOST), *signed)
        (self._folder / "authority.key").unlink()

    def _issue(self, name: str, subject: str, *options: str):
        self._openssl(
            *("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", str(VALID_DAYS)),
            *("-subj", f"/CN={subject}", "-keyout", f"{name}.key", "-out", f"{name}.pem", *options),
        ).check_returncode()

    def _openssl(self, *arguments: str):
        return subprocess.run(["openssl", *arguments], cwd=self._folder, capture_output=True)

    def _context(self, name: str) -> ssl.SSLContext:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self._folder / f"{name}.pem", self._folder / f"{name}.key")
        return context
