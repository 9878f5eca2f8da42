"""What the transfer tests' HTTP servers share: a threading server on 127.0.0.1 at a port of the
system's choice, over TLS when given a certificate, that prints its port for the test to read and
serves until the test ends it."""

import argparse
import http.server
import ssl
import sys


def serve(handler, certificate_required=True, prepare=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--cert", required=certificate_required)
    parser.add_argument("--key")
    options = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.folder = options.folder
    if prepare is not None:
        prepare(server)
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    sys.stdout.close()
    server.serve_forever()
