#pragma once
// The layout of a report written as text, one line per row: the delimiter or fixed-width fields, the
// texts around each field and the automatic quoting that a reader of comma-separated text expects.

#include "platform/mfc/values/String.h"

class CDataObjs;
class CDataTextFileWrite;
class COptExport;
class CRepColumn;
class CRepReport;

class CReportTextFormat {
public:
    // The delimiter keyword that selects fields of one width.
    static constexpr const wchar_t* kFixedWidth = L"fixed";

    // A field beginning or ending that is the text of noneText writes nothing.
    CReportTextFormat(const COptExport& set, const CString& noneText);

    // The header of the shown columns' captions, then every included row but the sum rows, each line
    // ended by CR LF.
    void Write(CRepReport& report, CDataTextFileWrite& file) const;

private:
    // The text cut or padded in fixed-width mode, wrapped in the beginning and ending, quoted as needed.
    CString Field(CString text) const;
    // Each object a field of its own, separated by the delimiter.
    CString SplitFields(const CRepColumn& column, const CDataObjs& objects, const CString& dateFormat) const;

    CString m_delimiter;  // empty in fixed-width mode
    bool m_fixed;
    int m_width;
    CString m_beginning;
    CString m_ending;
    bool m_autoQuote;  // the set's beginning is empty
};
