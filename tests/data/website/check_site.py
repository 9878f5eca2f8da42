"""Reads back an exported website as a browser on a case-sensitive host would.

Prints one line per finding: ERROR lines for a parse error, a missing file, a link outside its image
or an address the site's server does not answer with 200; PAGE lines with each page's title; LINK lines
with each entry of a page's "links". The site is served by http.server on 127.0.0.1 and every page and
every address it names fetched.
"""
import functools
import http.server
import json
import os
import re
import struct
import sys
import threading
import urllib.parse
import urllib.request

import html5lib

LINK = re.compile(r'\{ src: ("(?:[^"\\]|\\.)*"), rect: \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\], link: ("(?:[^"\\]|\\.)*") \}')


def exists_in_case(path):
    folder, name = os.path.split(path)
    return os.path.isdir(folder) and name in os.listdir(folder)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def fetch(base, relative, address):
    url = urllib.parse.urljoin(base + urllib.parse.quote(relative.replace(os.sep, "/")), address)
    try:
        with urllib.request.urlopen(url, timeout=10) as answer:
            if answer.status != 200:
                print("ERROR served", answer.status, url)
    except Exception as error:  # noqa: BLE001 - every failure is a finding
        print("ERROR served", url, error)


def check_page(site, page, base):
    relative = os.path.relpath(page, site)
    with open(page, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        print("ERROR no byte-order mark", relative)
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    try:
        tree = parser.parse(data)
    except html5lib.html5parser.ParseError as error:
        print("ERROR parse", relative, error)
        return
    title = tree.find(".//title")
    print("PAGE", relative, "|", (title.text or "") if title is not None else "")
    folder = os.path.dirname(page)
    fetch(base, relative, "")
    for element in tree.iter():
        for attribute in ("src", "href"):
            value = element.get(attribute)
            if not value:
                continue
            target = urllib.parse.unquote(urllib.parse.urlsplit(value).path)
            if not exists_in_case(os.path.join(folder, target)):
                print("ERROR missing", relative, target)
            fetch(base, relative, value)
    for script in tree.iter("script"):
        for match in LINK.finditer(script.text or ""):
            src = json.loads(match.group(1)).split("?")[0]
            left, top, right, bottom = (int(match.group(i)) for i in range(2, 6))
            link = json.loads(match.group(6))
            image = os.path.join(folder, src)
            if not exists_in_case(image):
                print("ERROR missing image of link", relative, src)
                continue
            width, height = png_size(image)
            if not (0 <= left < right <= width and 0 <= top < bottom <= height):
                print("ERROR link outside", relative, src, left, top, right, bottom, width, height)
            print("LINK", relative, "|", src, "|", link)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def main():
    site = sys.argv[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    try:
        for root, _, files in sorted(os.walk(site)):
            for name in sorted(files):
                if name.endswith(".htm"):
                    check_page(site, os.path.join(root, name), base)
    finally:
        server.shutdown()


main()
