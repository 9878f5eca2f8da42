#pragma once

#include "foundation/text/DataTextEncoding.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

// How a text source is read: its encoding and line ends, the delimiter of its fields (or the keyword
// "fixed" for fields of a fixed width), the marks that enclose a field, and the heading lines.
struct CImpTextSettings {
    // Seven children of the settings element, the delimiter by its keyword.
    void WriteXml(CDataXml::xml_node settings) const;
    // A missing element keeps its default; a text that is not a number reads as 0.
    void ReadXml(CDataXml::xml_node settings);

    int m_encoding = textEncodingDetect;
    // An LF file, the usual text file here, would read as one line with CR alone.
    int m_lineEnd = textLineEndsAny;
    CString m_delimiter = L",";
    int m_fixedWidth = 10;
    CString m_beginning;
    CString m_ending;
    int m_skipLines = 0;
};
