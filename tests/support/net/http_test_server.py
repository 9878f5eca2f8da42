#!/usr/bin/env python3
"""The transfer tests' HTTP(S) server on 127.0.0.1: prints its port, then answers by path.

  PUT    /status/N           keeps the body as the file put-N and answers N
  GET    /status/N           answers N with the body "status N"
  GET    /bytes/N            N bytes (i * 7 mod 256) with their Content-Length
  GET    /unsized/N          N bytes without a Content-Length, closing the connection after them
  GET    /cut/N              declares N bytes, sends a tenth of them and closes the connection
  GET    /page/NAME          the file page-NAME of the folder as text/html, 404 without it
  HEAD   /bytes/N            the headers of the GET
  POST   /echo               the request body
Every request line and its headers go to the file "requests" of the folder.
"""

import http.server
import os

import serving


def pattern(count):
    return bytes(i * 7 % 256 for i in range(count))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self):
        with open(os.path.join(self.server.folder, "requests"), "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n")
            for name, value in self.headers.items():
                log.write(f"  {name}: {value}\n")

    def answer(self, status, body=b"", length=True, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def parts(self):
        kind, _, number = self.path.strip("/").partition("/")
        return kind, int(number) if number.isdigit() else 0

    def page(self):
        name = self.path.strip("/").partition("/")[2]
        path = os.path.join(self.server.folder, "page-" + os.path.basename(name))
        if not name or not os.path.isfile(path):
            self.answer(404, b"not here")
            return
        with open(path, "rb") as file:
            self.answer(200, file.read(), headers=[("Content-Type", "text/html")])

    def do_PUT(self):
        self.record()
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        kind, number = self.parts()
        with open(os.path.join(self.server.folder, f"put-{number}"), "wb") as file:
            file.write(body)
        self.answer(number, b"<Error>put %d</Error>" % number)

    def do_GET(self):
        self.record()
        kind, number = self.parts()
        if kind == "page":
            self.page()
        elif kind == "status":
            self.answer(number, b"status %d" % number)
        elif kind == "bytes":
            self.answer(200, pattern(number), headers=[("X-Test", "bytes")])
        elif kind == "unsized":
            self.answer(200, pattern(number), length=False)
        elif kind == "cut":
            self.send_response(200)
            self.send_header("Content-Length", str(number))
            self.end_headers()
            self.wfile.write(pattern(number // 10))
            self.wfile.flush()
            self.close_connection = True
        else:
            self.answer(404, b"not here")

    do_HEAD = do_GET

    def do_POST(self):
        self.record()
        self.answer(200, self.rfile.read(int(self.headers.get("Content-Length", 0))))


serving.serve(Handler, certificate_required=False)
