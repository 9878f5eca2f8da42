#!/usr/bin/env python3
"""An SMTP server for the client's tests, on 127.0.0.1 at a port of the system's choice, which it prints.

It serves one connection after the other. Every line it receives outside a message's data goes to lines.log in the folder, each
message it accepts to message-N.eml, and what the client answered to DIGEST-MD5 to digest.txt.
With --inspect FILE it instead prints what Python's email module reads in a stored message."""

import argparse
import base64
import hashlib
import hmac
import json
import os
import socket
import ssl
import sys
import time

CRAM_CHALLENGE = b"<1896.697170952@postoffice.reston.mci.net>"
DIGEST_NONCE = "OA6MG9tEQGm2hh"
DIGEST_REALM = "localhost"


class Session:
    def __init__(self, connection, options, context):
        self.connection = connection
        self.options = options
        self.context = context
        self.protected = False
        self.pending = b""

    def log(self, text):
        with open(os.path.join(self.options.folder, "lines.log"), "a", encoding="utf-8") as log:
            log.write(text + "\n")

    def send(self, text):
        self.connection.sendall(text.encode())

    def read_line(self, logged=True):
        while b"\r\n" not in self.pending:
            data = self.connection.recv(65536)
            if not data:
                raise EOFError
            self.pending += data
        line, self.pending = self.pending.split(b"\r\n", 1)
        if logged:
            self.log(line.decode("utf-8", "replace"))
        return line

    def protect(self):
        try:
            self.connection = self.context.wrap_socket(self.connection, server_side=True)
        except (ssl.SSLError, OSError):
            self.log("<handshake failed>")
            raise EOFError
        self.protected = True
        self.log("<protected>")

    def run(self):
        behaviour = self.options.behaviour
        if self.options.security == "tls":
            self.protect()
        if behaviour == "close-at-greeting":
            return
        if behaviour == "silent":
            while self.connection.recv(1024):
                pass
            return
        self.send("220 localhost test server\r\n")
        count = len([name for name in os.listdir(self.options.folder) if name.startswith("message-")])
        while True:
            line = self.read_line().decode("utf-8", "replace")
            verb = line.split(" ", 1)[0].upper()
            if verb == "EHLO":
                self.ehlo()
            elif verb == "STARTTLS" and self.options.security == "starttls" and not self.protected:
                self.send("220 Ready to start TLS\r\n")
                self.protect()
            elif verb == "AUTH":
                self.auth(line.split(" ")[1:])
            elif verb == "MAIL":
                if behaviour == "close-at-mail":
                    return
                self.send("250 OK\r\n")
            elif verb == "RCPT":
                self.send(self.recipient_reply(line))
            elif verb == "DATA":
                self.send("354 End data with <CR><LF>.<CR><LF>\r\n")
                lines = []
                while True:
                    data = self.read_line(logged=False)
                    if data == b".":
                        self.log(".")
                        break
                    lines.append(data[1:] if data.startswith(b".") else data)
                count += 1
                with open(os.path.join(self.options.folder, "message-%d.eml" % count), "wb") as message:
                    message.write(b"\r\n".join(lines) + b"\r\n")
                self.send("250 OK queued\r\n")
            elif verb == "QUIT":
                self.send("221 Bye\r\n")
                return
            else:
                self.send("500 Unknown command\r\n")

    def recipient_reply(self, line):
        address = line[line.find("<") + 1:line.rfind(">")]
        refusal = self.options.refusals.get(address)
        if refusal is None or refusal[1] == 0:
            return "250 OK\r\n"
        refusal[1] -= 1
        return "%s Recipient refused\r\n" % refusal[0]

    def ehlo(self):
        offers = ["localhost"]
        if self.options.security == "starttls" and not self.protected:
            offers.append("STARTTLS")
        if self.options.auth:
            offers.append(("AUTH=" if self.options.old_auth else "AUTH ") + self.options.auth)
        offers.append("8BITMIME")
        if self.options.behaviour == "slow-ehlo":
            # A reply in pieces, each cut inside a line, ending in a line of the code alone.
            text = "".join("250-%s\r\n" % offer for offer in offers) + "250\r\n"
            for start in range(0, len(text), 7):
                self.connection.sendall(text[start:start + 7].encode())
                time.sleep(0.02)
            return
        text = "".join("250-%s\r\n" % offer for offer in offers[:-1]) + "250 %s\r\n" % offers[-1]
        self.send(text)

    def auth(self, words):
        method = words[0].upper() if words else ""
        user = self.options.user.encode()
        password = self.options.password.encode()
        if method == "LOGIN":
            self.send("334 VXNlcm5hbWU6\r\n")
            given_user = base64.b64decode(self.read_line())
            self.send("334 UGFzc3dvcmQ6\r\n")
            accepted = given_user == user and base64.b64decode(self.read_line()) == password
        elif method == "PLAIN":
            accepted = base64.b64decode(words[1]) == user + b"\0" + user + b"\0" + password
        elif method == "CRAM-MD5":
            self.send("334 %s\r\n" % base64.b64encode(CRAM_CHALLENGE).decode())
            answer = base64.b64decode(self.read_line())
            expected = user + b" " + hmac.new(password, CRAM_CHALLENGE, hashlib.md5).hexdigest().encode()
            accepted = answer == expected
        elif method == "DIGEST-MD5":
            challenge = 'realm="%s",nonce="%s",qop="auth",charset=utf-8,algorithm=md5-sess' % (
                DIGEST_REALM, DIGEST_NONCE)
            self.send("334 %s\r\n" % base64.b64encode(challenge.encode()).decode())
            accepted = self.digest(base64.b64decode(self.read_line()).decode())
            if accepted:
                self.send("334 %s\r\n" % base64.b64encode(b"rspauth=0").decode())
                self.read_line()
        else:
            self.send("504 Unrecognized authentication type\r\n")
            return
        self.send("235 Authentication successful\r\n" if accepted else "535 Authentication credentials invalid\r\n")

    def digest(self, answer):
        values = {}
        for directive in answer.split(","):
            name, _, value = directive.partition("=")
            values[name] = value.strip('"')
        with open(os.path.join(self.options.folder, "digest.txt"), "w", encoding="utf-8") as record:
            record.write("cnonce=%s\ndigest-uri=%s\n" % (values.get("cnonce"), values.get("digest-uri")))

        def md5(data):
            return hashlib.md5(data.encode() if isinstance(data, str) else data)

        secret = md5("%s:%s:%s" % (self.options.user, DIGEST_REALM, self.options.password)).digest()
        a1 = secret + (":%s:%s" % (DIGEST_NONCE, values.get("cnonce"))).encode()
        a2 = "AUTHENTICATE:%s" % values.get("digest-uri")
        response = md5("%s:%s:%s:%s:%s:%s" % (md5(a1).hexdigest(), DIGEST_NONCE, values.get("nc"),
                                             values.get("cnonce"), values.get("qop"), md5(a2).hexdigest()))
        return values.get("username") == self.options.user and values.get("response") == response.hexdigest()


def inspect(path):
    import email
    import email.policy
    with open(path, "rb") as stored:
        message = email.message_from_bytes(stored.read(), policy=email.policy.default)
    summary = {
        "subject": str(message["subject"]),
        "from": str(message["from"]),
        "to": str(message["to"]),
        "date": str(message["date"]),
        "boundary": message.get_boundary(),
        "parts": [],
    }
    for part in message.walk():
        if part.is_multipart():
            continue
        payload = part.get_payload(decode=True)
        entry = {"type": part.get_content_type(), "md5": hashlib.md5(payload).hexdigest(), "size": len(payload)}
        if part.get_filename():
            entry["filename"] = part.get_filename()
        else:
            entry["text"] = payload.decode("utf-8")
        summary["parts"].append(entry)
    print(json.dumps(summary, ensure_ascii=False, sort_keys=True))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--inspect")
    parser.add_argument("--folder")
    parser.add_argument("--security", choices=["plain", "starttls", "tls"], default="plain")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--auth", default="")
    parser.add_argument("--old-auth", action="store_true")
    parser.add_argument("--user", default="user")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--behaviour", default="normal",
                        choices=["normal", "close-at-greeting", "silent", "slow-ehlo", "close-at-mail"])
    parser.add_argument("--refuse", action="append", default=[])
    options = parser.parse_args()
    # Each refusal: [reply code, times left], -1 for always.
    options.refusals = {}
    for refusal in options.refuse:
        address, code = refusal.split("=")
        code, _, times = code.partition("*")
        options.refusals[address] = [code, int(times) if times else -1]
    if options.inspect:
        inspect(options.inspect)
        return
    context = None
    if options.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(options.cert, options.key)
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(5)
    print(listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        try:
            Session(connection, options, context).run()
        except (EOFError, OSError, ssl.SSLError):
            pass
        finally:
            connection.close()


if __name__ == "__main__":
    sys.exit(main())
