#pragma once
// One fixed table of keywords under which stored texts write a small code, the row being the code.
// Scans compare whole texts exactly and end at the first empty row.

#include "platform/mfc/values/String.h"

#include <cstddef>

class CKeywordTable {
public:
    template <std::size_t N>
    constexpr explicit CKeywordTable(const wchar_t* const (&rows)[N])
        : m_rows(rows), m_count(static_cast<int>(N))
    {
    }

    int GetCount() const { return m_count; }

    // Empty for a row the table does not have.
    CString GetKeyword(int row) const;

    // The first row from `first` on that holds the keyword; -1 when an empty row or the end of the table
    // comes first, so the empty text is never found.
    int FindRow(const CString& keyword, int first = 0) const;

private:
    const wchar_t* const* m_rows;
    int m_count;
};
