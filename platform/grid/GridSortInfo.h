#pragma once
// The grid kit's sort keys: one per column that a row sort compares, the first deciding first.

#include <vector>

enum class GridSortKeyType { text, numeric, date };

struct CGXSortInfo {
    int m_nColumn = 0;
    GridSortKeyType m_type = GridSortKeyType::text;
    bool m_bDescending = false;
    // Case-sensitive comparison; otherwise case is ignored.
    bool m_bCase = false;
};

using CGXSortInfoArray = std::vector<CGXSortInfo>;
