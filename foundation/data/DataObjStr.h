#pragma once
// One element of a text list: a text, with a number and a colour that the text form may carry after it
// ("Math:2#000000FF"). Elements are told apart by their texts alone, exactly and case-sensitively.

#include "platform/mfc/values/String.h"

class CObjTextFormat;

class CDataObjStr {
public:
    CDataObjStr() = default;
    CDataObjStr(const CString& text);  // NOLINT(google-explicit-constructor): texts are added as elements

    // The whole text, with number and colour 0.
    void SetText(const CString& text);
    // With parseColor, a hexadecimal colour after the last "#" is taken off the text; then, with
    // parseNumber, a number after the last ":" (-1 when there is no ":").
    void SetTextParsed(const CString& text, bool parseNumber, bool parseColor);
    CString Format(const CObjTextFormat& format) const;

    bool operator==(const CDataObjStr& other) const { return m_strText == other.m_strText; }

    CString m_strText;
    int m_number = 0;
    int m_color = 0;  // 0: none
};
