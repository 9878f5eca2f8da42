#pragma once
// The field delimiters that text import and text export understand, each with the keyword that settings
// store and the label that choice lists show. Stored settings keep the keyword, never a label of the
// user's language.

#include "platform/mfc/values/String.h"

#include <span>

class CImpDelimiter {
public:
    CImpDelimiter() = default;
    CImpDelimiter(const CString& label, const CString& keyword, const CString& delimiter)
        : m_label(label), m_keyword(keyword), m_delimiter(delimiter)
    {
    }

    CString m_label;
    CString m_keyword;
    CString m_delimiter;  // "fixed" stands for fixed-width fields
};

// Comma, tab, semicolon, space and fixed width, with the labels of the language current at the first call.
std::span<const CImpDelimiter> GetImpDelimiters();

// Each compares exactly and answers the comma's row for a text that no row has.
CString ImpDelimiterToKey(const CString& delimiter);
CString ImpDelimiterFromKey(const CString& keyword);
CString ImpDelimiterToLabel(const CString& delimiter);
CString ImpDelimiterFromLabel(const CString& label);
