/*
 * Holds pairs of a plain text and its encoded mail form as one constant table, with no functions
 * of its own. A row names the coding it belongs to, and a test that walks the table can use the
 * name to pick the routine to run. Lengths are written out beside the literals because some texts
 * contain NUL bytes.
 */
#pragma once
// Written by tests/support/mime/mime_golden_rows.py: each transfer form as python3 reads it back,
// but for the rows the script keeps as this program's own reading.

#include <string>

// One case: a coding and the two sides of its conversion, both held as raw bytes.
struct MimeGoldenRow {
    // Points to a string literal, so compare it by content and not by address.
    const char* coder;
    std::string plain;
    // Includes the line breaks that belong to the coding, such as the CR LF after a Base64 line.
    std::string transfer;
};

// Base64 lines hold 57 bytes: 57 bytes give 76 characters and a CR LF (78), while 60 bytes give a
// second line of 4 characters and its own CR LF (84). The 60-byte subject becomes two encoded
// words, of 45 and 15 bytes. A literal is split after a hex escape when the next character is a
// hex digit, since the escape would otherwise take it in. When changing a row, change its length
// too: a length that is too short cuts the text, and one that is too long reads past the literal.
inline const MimeGoldenRow kMimeGoldenRows[] = {
    {"qp", std::string("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0d\x0anext", 81), std::string("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\x0d\x0anext", 81)},
    {"qp", std::string("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbb", 81), std::string("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa =\x0d\x0a" "bbbbbbbbbb", 84)},
    {"qp", std::string("end \x0d\x0anext", 10), std::string("end=20\x0d\x0anext", 12)},
    {"qp", std::string("a\x0d\x0a.\x0d\x0a" "b", 7), std::string("a\x0d\x0a=2E\x0d\x0a" "b", 9)},
    {"qp", std::string("1 = 2\xe9", 6), std::string("1 =3D 2=E9", 10)},
    {"qp-binary", std::string("a\x0d\x0a" "b\x09", 5), std::string("a=0D=0Ab=09", 11)},
    {"qp-decode", std::string("=", 1), std::string("=3D", 3)},
    {"qp-decode", std::string("=", 1), std::string("=3d", 3)},
    {"qp-decode", std::string("ab", 2), std::string("a=\x0d\x0a" "b", 5)},
    {"base64", std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f !\x22#$%&'()*+,-./012345678", 57), std::string("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4\x0d\x0a", 78)},
    {"base64", std::string("\xc8\xc9\xca\xcb\xcc\xcd\xce\xcf\xd0\xd1\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xdb\xdc\xdd\xde\xdf\xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xeb\xec\xed\xee\xef\xf0\xf1\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc\xfd\xfe\xff\x00\x01\x02\x03", 60), std::string("yMnKy8zNzs/Q0dLT1NXW19jZ2tvc3d7f4OHi4+Tl5ufo6err7O3u7/Dx8vP09fb3+Pn6+/z9/v8A\x0d\x0a" "AQID\x0d\x0a", 84)},
    {"base64", std::string("\xff", 1), std::string("/w==\x0d\x0a", 6)},
    {"subject", std::string("Plan for week 12", 16), std::string("Plan for week 12", 16)},
    {"subject", std::string("Caf\xc3\xa9", 5), std::string("=\x3fUTF-8\x3f" "B\x3fQ2Fmw6k=\x3f=", 20)},
    {"subject", std::string("Stundenplan f\xc3\xbcr die Woche", 26), std::string("=\x3fUTF-8\x3fQ\x3fStundenplan=20f=C3=BCr=20die=20Woche\x3f=", 48)},
    {"subject", std::string("\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xa9\xc3\xa8\xc3\xaa", 60), std::string("=\x3fUTF-8\x3f" "B\x3fw6nDqMOqw6nDqMOqw6nDqMOqw6nDqMOqw6nDqMOqw6nDqMOqw6nDqMOqw6nD\x3f= =\x3fUTF-8\x3f" "B\x3fqMOqw6nDqMOqw6nDqMOq\x3f=", 105)},
    {"words-decode", std::string("caf\xc3\xa9 cr\xc3\xa8me", 12), std::string("=\x3fUTF-8\x3fQ\x3f" "caf=C3=A9\x3f=\x0d\x0a =\x3fUTF-8\x3fQ\x3f=20cr=C3=A8me\x3f=", 49)},
    {"words-decode", std::string("\xc3\xa9l\xc3\xa8ve", 7), std::string("=\x3futf-8\x3f" "b\x3fw6lsw6h2ZQ==\x3f=", 24)},
    {"address", std::string("Anna <a@x.example>, Bert <b@x.example>, Cleo <c@x.example>", 58), std::string("Anna <a@x.example>,\x0d\x0a\x09" "Bert <b@x.example>,\x0d\x0a\x09" "Cleo <c@x.example>", 62)},
    {"8bit", std::string("caf\xc3\xa9\x0d\x0a=3D", 10), std::string("caf\xc3\xa9\x0d\x0a=3D", 10)},
    {"x-unknown", std::string("caf\xc3\xa9\x0d\x0a=3D", 10), std::string("caf\xc3\xa9\x0d\x0a=3D", 10)},
    {"qp-decode", std::string("a1", 2), std::string("=a1", 3)},
};
