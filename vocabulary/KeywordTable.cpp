#include "vocabulary/KeywordTable.h"

CString CKeywordTable::GetKeyword(int row) const
{
    if (row < 0 || row >= m_count)
        return CString();
    return CString(m_rows[row]);
}

int CKeywordTable::FindRow(const CString& keyword, int first) const
{
    for (int row = first < 0 ? 0 : first; row < m_count && *m_rows[row] != L'\0'; ++row) {
        if (keyword == m_rows[row])
            return row;
    }
    return -1;
}
