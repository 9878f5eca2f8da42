#pragma once

#include "import/ImpTextSettings.h"
#include "platform/mfc/values/String.h"

#include <vector>

// Splits the lines of a text source into its fields: at a delimiter or every so many characters. A
// field between the beginning and ending marks may hold the delimiter, and so may a field that opens
// with a double quote; text after an ending mark is dropped. Malformed quoting never fails: an open
// quote runs to the end of the line.
class CImpTextLineSplitter {
public:
    explicit CImpTextLineSplitter(const CImpTextSettings& settings);

    // The fields of one line, cleaned of their quotes and surrounding blanks. A delimiter at the end of
    // the line gives no empty last field; an empty line gives one empty field.
    void Split(const CString& line, std::vector<CString>& fields) const;
    bool IsFixedWidth() const { return m_width > 0; }

private:
    bool IsFieldEnd(const CString& line, int position, int state, bool hasEnding, const CString& field) const;

    CString m_delimiter;  // empty in fixed-width mode
    int m_width = -1;     // -1: delimited
    CString m_beginning;
    CString m_ending;
};
