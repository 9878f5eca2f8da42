#pragma once

#include "foundation/text/DataTextEncoding.h"
#include "foundation/text/DataTextFile.h"
#include "platform/mfc/values/String.h"

// How a text source is read: its encoding and line ends, the delimiter of its fields (or the keyword
// "fixed" for fields of a fixed width), the marks that enclose a field, and the heading lines.
struct CImpTextSettings {
    int m_encoding = textEncodingDetect;
    // An LF file, the usual text file here, would read as one line with CR alone.
    int m_lineEnd = textLineEndsAny;
    CString m_delimiter = L",";
    int m_fixedWidth = 10;
    CString m_beginning;
    CString m_ending;
    int m_skipLines = 0;
};
