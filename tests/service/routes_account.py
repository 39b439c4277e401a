"""The login script, the download script and the page that connection tests fetch."""

import secrets
from urllib.parse import parse_qsl

from service import Reply, Request

# Wine would reuse an open connection even for a request that names a proxy.
CLOSE = {"Connection": "close"}


def install(service):
    passwords = {}  # by e-mail address
    sessions = []
    issued = []  # every ticket and session id, in the order given

    def log_in(request: Request) -> Reply:
        form = dict(parse_qsl(request.body.decode("ascii"), encoding="cp932"))
        content = "<MSG>ログインできません</MSG>"
        if request.secure and (form.get("email"), form.get("password")) in passwords.items():
            ticket = "ticket-" + secrets.token_hex(8)
            sessions.append("session-" + secrets.token_hex(8))
            issued.extend((ticket, sessions[-1]))
            content = f"<TICKET>{ticket}</TICKET><SECID>{sessions[-1]}</SECID>"
        return Reply(f'<?xml version="1.0" encoding="UTF-8"?>\n<RDT>{content}</RDT>', headers=CLOSE)

    def download(request: Request) -> Reply:
        if request.query.get("sec") not in sessions:
            return Reply("RESULT:ERR SESSION\r\n", status=403, headers=CLOSE)
        return Reply("content " + request.query["pid"], headers=CLOSE)

    def add_account(email: bytes, password: bytes):
        passwords[email.decode()] = password.decode()

    service.routes["/cgi-bin/dvpv_login.pl"] = log_in
    service.routes["/cgi-bin/dvpv_download.pl"] = download
    service.routes["/proxytest/index.html"] = lambda _: Reply("<html>OK</html>", headers=CLOSE)
    service.commands["add_account"] = add_account
    service.commands["issued"] = lambda: issued
