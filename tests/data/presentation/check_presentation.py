"""Reads back an exported presentation or slideshow as a browser on a case-sensitive host would.

Usage: check_presentation.py FOLDER [OUTSIDE_NAME ...]. Prints one line per finding: ERROR lines for a
parse error, a missing byte-order mark or a referenced file that is not there in exact case (names given
as OUTSIDE_NAME are the outside player's, never in the folder); PAGE lines with each page's title;
FRAMES lines with the frameset tree of a page; META, OPTION and CHECKBOX (value and label) lines; SETTING, ALBUM and IMAGE
lines of "gallery.xml" in document order. The pages are HTML 4 documents: only the doctype's findings are
allowed, and on a frameset page the empty body after the frames; a frame or frameset out of its place is
an error, so an unbalanced frameset shows.
"""
import os
import sys
import urllib.parse
import xml.etree.ElementTree as ElementTree

import html5lib

DOCTYPE_FINDINGS = {"unknown-doctype", "expected-doctype-but-got-start-tag"}
FRAMESET_FINDINGS = {"unexpected-start-tag-after-frameset", "unexpected-end-tag-after-frameset"}


def exists_in_case(path):
    folder, name = os.path.split(path)
    return os.path.isdir(folder) and name in os.listdir(folder)


def check_reference(folder, relative, value, outside):
    if urllib.parse.urlsplit(value).scheme:
        return
    target = urllib.parse.unquote(urllib.parse.urlsplit(value).path)
    if target in outside:
        return
    if not exists_in_case(os.path.join(folder, target)):
        print("ERROR missing", relative, target)


def frames(element):
    parts = []
    for child in element:
        if child.tag == "frameset":
            parts.append(frames(child))
        elif child.tag == "frame":
            parts.append(urllib.parse.unquote(child.get("src", "")))
    layout = "rows=" + element.get("rows") if element.get("rows") else "cols=" + element.get("cols", "")
    return "[" + layout + ": " + ", ".join(parts) + "]"


def check_page(folder, name, outside):
    with open(os.path.join(folder, name), "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        print("ERROR no byte-order mark", name)
    parser = html5lib.HTMLParser(strict=False, namespaceHTMLElements=False)
    tree = parser.parse(data)
    frameset = tree.find(".//frameset")
    for _, code, variables in parser.errors:
        # The empty body that a frameset page carries after its frames is all it may hold there.
        after_frames = frameset is not None and code in FRAMESET_FINDINGS and variables.get("name") == "body"
        if code not in DOCTYPE_FINDINGS and not after_frames:
            print("ERROR parse", name, code, variables)
    if frameset is not None:
        print("FRAMES", name, "|", frames(frameset))
    title = tree.find(".//title")
    print("PAGE", name, "|", (title.text or "") if title is not None else "")
    for meta in tree.iter("meta"):
        if meta.get("http-equiv") == "refresh":
            print("META", name, "| refresh |", meta.get("content"))
    for element in tree.iter():
        for attribute in ("src", "href"):
            value = element.get(attribute)
            if value:
                check_reference(folder, name, value, outside)
    for option in tree.iter("option"):
        value = option.get("value", "")
        check_reference(folder, name, value, outside)
        selected = " | selected" if option.get("selected") is not None else ""
        print("OPTION %s | %s | %s%s" % (name, urllib.parse.unquote(value), option.text or "", selected))
    # Each box is followed by its label.
    value = None
    for element in tree.iter():
        if element.tag == "input" and element.get("type") == "checkbox":
            value = element.get("value", "")
            if not exists_in_case(os.path.join(folder, value + ".Png")):
                print("ERROR missing image of box", name, value)
        elif element.tag == "nobr" and value is not None:
            print("CHECKBOX", name, "|", value, "|", element.text or "")
            value = None


def check_gallery(folder):
    path = os.path.join(folder, "gallery.xml")
    root = ElementTree.parse(path).getroot()
    print("GALLERY", root.tag, "|", ", ".join(child.tag for child in root))
    for setting in root.find("settings"):
        print("SETTING", setting.tag, "|", setting.text or "")
    for album in root.find("albums"):
        print("ALBUM", album.tag, "|", ", ".join("%s=%s" % item for item in album.attrib.items()))
        for image in album:
            print("IMAGE", image.tag, "|", ", ".join("%s=%s" % item for item in image.attrib.items()))
            if not exists_in_case(os.path.join(folder, image.get("name", ""))):
                print("ERROR missing image", image.get("name"))


def main():
    folder = sys.argv[1]
    outside = set(sys.argv[2:])
    for name in sorted(os.listdir(folder)):
        if name.lower().endswith(".htm"):
            check_page(folder, name, outside)
    if os.path.exists(os.path.join(folder, "gallery.xml")):
        check_gallery(folder)


main()
