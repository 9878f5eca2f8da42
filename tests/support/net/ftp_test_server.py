#!/usr/bin/env python3
"""The transfer tests' FTP server on 127.0.0.1 (pyftpdlib): prints its port, then serves the user "anna"
with the password "secret" in the folder "home" of the folder given, with TLS required on the control
and data connections when a certificate is given. Every command received goes to the file "commands",
and the argument of each STOR to the file "stored"."""

import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--read-only", action="store_true")
    options = parser.parse_args()
    home = os.path.join(options.folder, "home")
    os.makedirs(home, exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user("anna", "secret", home, perm="elr" if options.read_only else "elradfmw")
    base = TLS_FTPHandler if options.cert else FTPHandler
    log = open(os.path.join(options.folder, "commands"), "a", encoding="utf-8", buffering=1)
    stored = open(os.path.join(options.folder, "stored"), "a", encoding="utf-8", buffering=1)

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            log.write(cmd + "\n")
            if cmd == "STOR":
                stored.write(arg + "\n")
            return super().pre_process_command(line, cmd, arg)

    class DataHandler(TLS_DTPHandler):
        # libcurl begins a data connection's TLS before the transfer command, which pyftpdlib would
        # take for a closed connection: the handshake is read first.
        def readable(self):
            return True if self._ssl_accepting else super().readable()

    Handler.authorizer = authorizer
    Handler.use_encoding = "utf8"
    if options.cert:
        Handler.dtp_handler = DataHandler
        Handler.certfile = options.cert
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.socket.getsockname()[1], flush=True)
    sys.stdout.close()
    server.serve_forever()


main()
