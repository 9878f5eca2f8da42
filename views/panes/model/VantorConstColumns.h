#pragma once
// The column arithmetic of the constraints list without its window: a column's definition from a
// width text, the widths of the columns in a client width, and where the three header cells of a
// set's row go by the number of tree columns.

#include "platform/mfc/values/String.h"

#include <utility>
#include <vector>

struct CConstColInfo {
    // A width text ending in "%" is a share of the width in percent, any other one pixels.
    CConstColInfo(const CString& caption, const CString& width);
    CConstColInfo(int treeColumn, const CString& caption, int pixels, int percent);

    int m_id = -1;  // the tree column's index; -1 for the fixed columns
    int m_percent = 0;
    int m_pixels = 0;
    CString m_caption;
};

// The width of each column in the client width less one pixel: the fixed pixel widths first, then each
// percent column its share of what they leave, at least 10 pixels while that much remains, the pixels
// left dealt one by one over the percent columns. A column with neither width gets 0, hidden.
std::vector<int> LayoutConstColumns(const std::vector<CConstColInfo>& columns, int clientWidth);

// The set row's header cells: its name, its type and a third cell, from the first tree column's grid
// number and the last column's.
inline constexpr int kSetNameProperty = -100;
inline constexpr int kSetDayTypeProperty = 180;
inline constexpr int kSetThirdProperty = -99;
// The first and last grid column of the cell; (-1, -1) where there is no room for it.
std::pair<int, int> FindSetHeaderColumns(int property, int firstTreeColumn, int lastColumn);
