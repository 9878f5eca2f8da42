#!/usr/bin/env python3
"""A fake Telegram Bot API and chat relay in one HTTPS server on 127.0.0.1: prints its port, then
answers getMe, setWebHook, sendMessage, sendPhoto, sendDocument and the relay's telegramChats.

Files of the folder that the test writes:
  me        the body of the getMe answer (a bot "Ann" by default)
  refusals  lines "method status body": the next request of the method gets that answer, and the
            line goes
  chats     the relay's answer, sent as it stands
Each request goes to the file "requests" as one JSON line: its method, path, query, and the JSON body
or the multipart parts that Python's email parser reads (names, file names and their %-escapes undone).
"""

import email.parser
import email.policy
import http.server
import json
import os
import urllib.parse

import serving


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def path_file(self, name):
        return os.path.join(self.server.folder, name)

    def read_file(self, name, default=b""):
        try:
            with open(self.path_file(name), "rb") as file:
                return file.read()
        except FileNotFoundError:
            return default

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def refusal(self, method):
        lines = self.read_file("refusals").decode().splitlines()
        for i, line in enumerate(lines):
            name, status, body = line.split(" ", 2)
            if name == method:
                del lines[i]
                with open(self.path_file("refusals"), "w") as file:
                    file.write("".join(one + "\n" for one in lines))
                return int(status), body.encode()
        return None

    def record(self, entry):
        with open(self.path_file("requests"), "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def parts(self, body):
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + self.headers["Content-Type"].encode() + b"\r\n\r\n" + body)
        parts = []
        for part in message.iter_parts():
            filename = part.get_param("filename", header="content-disposition")
            parts.append({
                "name": part.get_param("name", header="content-disposition"),
                "filename": urllib.parse.unquote(filename) if filename is not None else None,
                "type": part.get_content_type() if part["Content-Type"] else None,
                "data": part.get_payload(decode=True).decode("utf-8", "replace"),
            })
        return parts

    def handle_request(self, body):
        url = urllib.parse.urlsplit(self.path)
        entry = {"command": self.command, "path": url.path, "query": urllib.parse.parse_qs(url.query),
                 "length": self.headers.get("Content-Length"), "size": len(body)}
        method = url.path.rsplit("/", 1)[-1] or url.path.strip("/").split("/")[0]
        if url.path.startswith("/telegramChats"):
            method = "telegramChats"
            entry["lines"] = body.decode().splitlines()
        elif self.headers.get("Content-Type", "").startswith("application/json"):
            entry["json"] = json.loads(body)
            entry["raw"] = body.decode()
        elif self.headers.get("Content-Type", "").startswith("multipart/"):
            entry["parts"] = self.parts(body)
        entry["method"] = method
        self.record(entry)
        refused = self.refusal(method)
        if refused:
            self.answer(*refused)
        elif method == "getMe":
            self.answer(200, self.read_file("me", b'{"ok":true,"result":{"id":1,"first_name":"Ann","username":"ann_bot"}}'))
        elif method == "telegramChats":
            self.answer(200, self.read_file("chats"))
        else:
            self.answer(200, b'{"ok":true,"result":{}}')

    def do_GET(self):
        self.handle_request(b"")

    def do_POST(self):
        self.handle_request(self.rfile.read(int(self.headers.get("Content-Length", 0))))


serving.serve(Handler)
