#!/usr/bin/env python3
"""Writes tests/publishing/mime/MimeGoldenRows.h: the MIME coders' rows, each transfer form read back by
python3's quopri, base64 and email modules, which must give the plain bytes. Run it again after changing
a row; the rows where this program reads otherwise than python3 say so and keep their own reading."""

import base64
import email
import email.header
import email.utils
import pathlib
import quopri
import sys


def quoted_printable(transfer):
    return quopri.decodestring(transfer)


def encoded_words(transfer):
    return b"".join(part if isinstance(part, bytes) else part.encode() for part, _ in
                    email.header.decode_header(transfer.decode("ascii")))


def addresses(transfer):
    message = email.message_from_bytes(b"To: " + transfer + b"\r\n\r\n")
    return ", ".join(f"{name} <{address}>" for name, address in email.utils.getaddresses([message["To"]])).encode()


def copied(transfer):
    return transfer


def lines_of_76(plain):
    text = base64.b64encode(plain)
    return b"".join(text[i:i + 76] + b"\r\n" for i in range(0, len(text), 76))


# Sixty bytes of UTF-8: 45 bytes fill a B word under the charset "UTF-8".
LONG_NAME = "\u00e9\u00e8\u00ea".encode() * 10

# (coder, plain, transfer, python3's reading of transfer; None when it must be plain)
ROWS = [
    ("qp", b"x" * 75 + b"\r\nnext", b"x" * 75 + b"\r\nnext", quoted_printable),
    ("qp", b"a" * 70 + b" bbbbbbbbbb", b"a" * 70 + b" =\r\nbbbbbbbbbb", quoted_printable),
    ("qp", b"end \r\nnext", b"end=20\r\nnext", quoted_printable),
    ("qp", b"a\r\n.\r\nb", b"a\r\n=2E\r\nb", quoted_printable),
    ("qp", b"1 = 2\xe9", b"1 =3D 2=E9", quoted_printable),
    ("qp-binary", b"a\r\nb\t", b"a=0D=0Ab=09", quoted_printable),
    ("qp-decode", b"=", b"=3D", quoted_printable),
    ("qp-decode", b"=", b"=3d", quoted_printable),
    ("qp-decode", b"ab", b"a=\r\nb", quoted_printable),
    ("base64", bytes(range(57)), lines_of_76(bytes(range(57))), base64.b64decode),
    ("base64", bytes(range(200, 256)) + b"\0\1\2\3", lines_of_76(bytes(range(200, 256)) + b"\0\1\2\3"),
     base64.b64decode),
    ("base64", b"\xff", b"/w==\r\n", base64.b64decode),
    ("subject", b"Plan for week 12", b"Plan for week 12", encoded_words),
    ("subject", b"Caf\xc3\xa9", b"=?UTF-8?B?Q2Fmw6k=?=", encoded_words),
    ("subject", b"Stundenplan f\xc3\xbcr die Woche", b"=?UTF-8?Q?Stundenplan=20f=C3=BCr=20die=20Woche?=",
     encoded_words),
    ("subject", LONG_NAME, b"=?UTF-8?B?" + base64.b64encode(LONG_NAME[:45]) + b"?= =?UTF-8?B?" +
     base64.b64encode(LONG_NAME[45:]) + b"?=", encoded_words),
    ("words-decode", b"caf\xc3\xa9 cr\xc3\xa8me", b"=?UTF-8?Q?caf=C3=A9?=\r\n =?UTF-8?Q?=20cr=C3=A8me?=", encoded_words),
    ("words-decode", b"\xc3\xa9l\xc3\xa8ve", b"=?utf-8?b?w6lsw6h2ZQ==?=", encoded_words),
    ("address", b"Anna <a@x.example>, Bert <b@x.example>, Cleo <c@x.example>",
     b"Anna <a@x.example>,\r\n\tBert <b@x.example>,\r\n\tCleo <c@x.example>", addresses),
    ("8bit", b"caf\xc3\xa9\r\n=3D", b"caf\xc3\xa9\r\n=3D", copied),
    ("x-unknown", b"caf\xc3\xa9\r\n=3D", b"caf\xc3\xa9\r\n=3D", copied),
]

# A lower-case first digit is no hex digit here: the "=" goes and both letters stay; python3 reads a byte.
OWN_READINGS = [
    ("qp-decode", b"a1", b"=a1", quoted_printable),
]


def literal(data):
    text = "".join(chr(b) if 32 <= b < 127 and chr(b) not in '"\\?' else f"\\x{b:02x}" for b in data)
    # A hex escape runs on over hex digits: end the literal after each.
    pieces = text.split("\\x")
    out = pieces[0]
    for piece in pieces[1:]:
        out += "\\x" + piece[:2] + ('" "' if piece[2:3] and piece[2] in "0123456789abcdefABCDEF" else "") + piece[2:]
    return f'std::string("{out}", {len(data)})'


def main():
    rows = []
    for coder, plain, transfer, read in ROWS:
        reading = read(transfer)
        if reading != plain:
            sys.exit(f"python3 reads {transfer!r} as {reading!r}, not {plain!r}")
        rows.append((coder, plain, transfer))
    for coder, plain, transfer, read in OWN_READINGS:
        if read(transfer) == plain:
            sys.exit(f"python3 now reads {transfer!r} as this program does: move it to ROWS")
        rows.append((coder, plain, transfer))
    out = pathlib.Path(__file__).resolve().parents[2] / "publishing" / "mime" / "MimeGoldenRows.h"
    lines = [
        "#pragma once",
        "// Written by tests/support/mime/mime_golden_rows.py: each transfer form as python3 reads it back,",
        "// but for the rows the script keeps as this program's own reading.",
        "",
        "#include <string>",
        "",
        "struct MimeGoldenRow {",
        "    const char* coder;",
        "    std::string plain;",
        "    std::string transfer;",
        "};",
        "",
        "inline const MimeGoldenRow kMimeGoldenRows[] = {",
    ]
    lines += [f'    {{"{coder}", {literal(plain)}, {literal(transfer)}}},' for coder, plain, transfer in rows]
    lines += ["};", ""]
    out.write_text("\n".join(lines))


main()
