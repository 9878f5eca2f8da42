#!/usr/bin/env python3
"""A fake S3 bucket and SQS queue over HTTPS on 127.0.0.1 for the signed requests' tests: prints its
port, then re-signs every request with botocore over the headers that it names as signed, at its own
X-Amz-Date, and answers 403 with an XML error document on any mismatch. Otherwise PUT keeps the body
(its file "objects" lists "path content-type size") unless the file "refusals" names the path in a line
"path times code": that many PUTs of it, or every one for "-", are answered 403 with that error code,
counted down in the file. GET and HEAD answer the object kept under the path, and SendMessage answers
with a MessageId, or without one for the message body "no-id"; the file "messages" lists each message
sent as "id VaultId UserId body" for the tests that play its reader. Every request's line and headers go
to the file "requests". The secret of every access key is "secret"."""

import hashlib
import http.server
import os
import re
import urllib.parse

from botocore.auth import S3SigV4Auth, SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials

import serving

SECRET = "secret"


def error(code, message):
    return (f"<?xml version=\"1.0\"?><ErrorResponse><Error><Code>{code}</Code><Message>{message}</Message>"
            "</Error></ErrorResponse>").encode()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", content_type="application/xml"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def signature_fault(self, body):
        authorization = self.headers.get("Authorization", "")
        found = re.match(r"AWS4-HMAC-SHA256 Credential=([^/]+)/(\d{8})/([^/]*)/([^/]+)/aws4_request,"
                         r"SignedHeaders=([^,]+),Signature=([0-9a-f]{64})$", authorization)
        if not found:
            return "no signature"
        key, date, region, service, names, signature = found.groups()
        stamp = self.headers.get("X-Amz-Date", "")
        if not stamp.startswith(date):
            return "the scope's date is not the request's"
        signed = {name: " ".join(self.headers.get(name, "").split()) for name in names.split(";")}
        request = AWSRequest(method=self.command, url=f"https://{self.headers['Host']}{self.path}", headers=signed,
                             data=body)
        request.context["timestamp"] = stamp
        signer = (S3SigV4Auth if service == "s3" else SigV4Auth)(Credentials(key, SECRET), service, region)
        canonical = signer.canonical_request(request)
        expected = signer.signature(signer.string_to_sign(request, canonical), request)
        return None if expected == signature else "signature mismatch for:\n" + canonical

    def refusal(self, path):
        name = os.path.join(self.server.folder, "refusals")
        if not os.path.exists(name):
            return None
        with open(name, encoding="utf-8") as file:
            lines = [line.split() for line in file if line.strip()]
        code = None
        for line in lines:
            if line[0] == path and line[1] != "0":
                code = line[2]
                line[1] = line[1] if line[1] == "-" else str(int(line[1]) - 1)
                break
        with open(name, "w", encoding="utf-8") as file:
            file.writelines(" ".join(line) + "\n" for line in lines)
        return code

    def handle_request(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with open(os.path.join(self.server.folder, "requests"), "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n")
            for name, value in self.headers.items():
                log.write(f"  {name}: {value}\n")
        fault = self.signature_fault(body)
        if fault:
            with open(os.path.join(self.server.folder, "faults"), "a", encoding="utf-8") as log:
                log.write(fault + "\n")
            return self.answer(403, error("SignatureDoesNotMatch", "The request signature we calculated does not "
                                          "match the signature you provided."))
        path, _, query = self.path.partition("?")
        parameters = dict(urllib.parse.parse_qsl(query))
        if parameters.get("Action") == "SendMessage":
            if parameters.get("MessageBody") == "no-id":
                return self.answer(200, b"<SendMessageResponse><SendMessageResult/></SendMessageResponse>")
            digest = hashlib.md5(parameters.get("MessageBody", "").encode()).hexdigest()
            attributes = {parameters[name]: parameters.get(name.replace(".Name", ".Value.StringValue"), "")
                          for name in parameters if re.fullmatch(r"MessageAttribute\.\d+\.Name", name)}
            with open(os.path.join(self.server.folder, "messages"), "a", encoding="utf-8") as log:
                log.write(f"id-{digest[:8]} {attributes.get('VaultId', '-')} {attributes.get('UserId', '-')} "
                          f"{parameters.get('MessageBody', '')}\n")
            return self.answer(200, ("<SendMessageResponse><SendMessageResult><MD5OfMessageBody>" + digest +
                                     "</MD5OfMessageBody><MessageId>id-" + digest[:8] +
                                     "</MessageId></SendMessageResult></SendMessageResponse>").encode())
        if self.command == "PUT":
            code = self.refusal(path)
            if code:
                return self.answer(403, error(code, f"The test refuses {path}."))
            self.server.objects[path] = body
            with open(os.path.join(self.server.folder, "objects"), "a", encoding="utf-8") as log:
                log.write(f"{path} {self.headers.get('Content-Type', '-')} {len(body)}\n")
            return self.answer(200)
        if path in self.server.objects:
            return self.answer(200, self.server.objects[path], "application/octet-stream")
        return self.answer(404, error("NoSuchKey", "The specified key does not exist."))

    do_GET = do_HEAD = do_PUT = handle_request


def keep_objects(server):
    server.objects = {"/kept.txt": b"kept object"}


serving.serve(Handler, prepare=keep_objects)
