"""Reads back an exported website as a browser on a case-sensitive host would.

Prints one line per finding: ERROR lines for a parse error, a missing file or a link outside its
image; PAGE lines with each page's title; LINK lines with each entry of a page's "links".
"""
import json
import os
import re
import struct
import sys
import urllib.parse

import html5lib

LINK = re.compile(r'\{ src: ("(?:[^"\\]|\\.)*"), rect: \[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\], link: ("(?:[^"\\]|\\.)*") \}')


def exists_in_case(path):
    folder, name = os.path.split(path)
    return os.path.isdir(folder) and name in os.listdir(folder)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def check_page(site, page):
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
    for element in tree.iter():
        for attribute in ("src", "href"):
            value = element.get(attribute)
            if not value:
                continue
            target = urllib.parse.unquote(urllib.parse.urlsplit(value).path)
            if not exists_in_case(os.path.join(folder, target)):
                print("ERROR missing", relative, target)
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


def main():
    site = sys.argv[1]
    for root, _, files in sorted(os.walk(site)):
        for name in sorted(files):
            if name.endswith(".htm"):
                check_page(site, os.path.join(root, name))


main()
