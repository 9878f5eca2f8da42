#pragma once

#include "platform/mfc/values/String.h"

#include <vector>

// One link of a link section as the markup writes it; the message view turns it into its own link.
struct CIntelliHelpMarkupLink {
    CString label;
    CString numberText;  // the answer; text that is no number answers 0
    CString tipText;
    CString pictureKey;  // a picture key ("list:index" or a bare index), empty for none
    bool bold = false;
    bool arrow = false;

    int GetNumber() const;
};

// One part of a message: a text section, or a link section with its links. The fields of the other
// kind keep their defaults.
struct CIntelliHelpMarkupSection {
    enum class Kind { Text, Link };
    Kind kind = Kind::Text;
    int firstColumn = 0;
    int extraColumns = 0;
    CString title;  // the header of a link section
    // A text section's picture, or a link section's header picture (index only).
    CString pictureKey;
    int pictureIndex = -1;
    bool colorSwatch = false;  // the picture index is a colour
    CString body;
    bool boldBody = false;
    bool singleLineTitle = false;
    bool leftToRight = false;
    int treeNumber = 0;
    int columns = 1;
    std::vector<CIntelliHelpMarkupLink> links;
};

// A message text in the message markup, parsed without any window, so that the view and the fuzzer
// share one reader. Malformed text never fails: what cannot be read is empty, 0 or shown as text.
struct CIntelliHelpMarkup {
    std::vector<CIntelliHelpMarkupSection> sections;
    CString footer;
    bool footerTicked = false;
    bool footerBold = false;
    CString outText;  // the plain rendering

    static CIntelliHelpMarkup Parse(const CString& text);
    // A decimal number of the markup; text that is no number counts as 0.
    static int ReadNumber(const CString& text);
    // Index of the next "|" or "@" outside braces from start, or -1.
    static int FindNextPart(const CString& text, int start);
    // A field without its "}{" pairs, one leading "{" and one trailing "}".
    static CString StripBraces(CString field);
};

// User text made safe inside a markup field.
CString EscapeMarkup(CString text);
