#pragma once

#include "platform/grid/GridCore.h"

#include <gtest/gtest.h>

// 20 rows by 10 columns of 20 x 50 pixels in 300 x 200: rows 1 to 9 and columns 1 to 5 show.
inline void ShapeTwentyByTen(CGXGridCore& grid)
{
    ASSERT_TRUE(grid.SetRowCount(20));
    ASSERT_TRUE(grid.SetColCount(10));
    ASSERT_TRUE(grid.SetDefaultColWidth(50));
    grid.SetGridRect(CRect(0, 0, 300, 200));
}
