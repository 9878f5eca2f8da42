/*
 * Checks how the two-dimensional array behaves when it is resized and when an index falls outside
 * it. Each test starts from an array with no elements and gives it its size through Resize.
 */
#include "foundation/data/DataTwoDimArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {

TEST(DataTwoDimArray, ResizingToTheSameSizeKeepsEveryElement)
{
    CDataTwoDimArray<int> array;
    array.Resize(2, 3);
    array.At(1, 2) = 7;
    const int* element = &array.At(1, 2);
    array.Resize(2, 3);
    // Equal addresses show that the storage stayed in place; the value alone would also survive a
    // copy into new memory.
    EXPECT_EQ(&array.At(1, 2), element);
    EXPECT_EQ(array.At(1, 2), 7);
}

TEST(DataTwoDimArray, RowsAndColumnsGrowWithNewElementsAndShrinkKeepingTheRest)
{
    CDataTwoDimArray<int> array;
    array.Resize(2, 2);
    array.Fill(5);
    array.Resize(3, 4);
    EXPECT_EQ(array.GetRows(), 3);
    EXPECT_EQ(array.GetCols(), 4);
    EXPECT_EQ(array.At(1, 1), 5);
    // Column 3 and row 2 lie outside the former 2 by 2 area, so they hold zero and not the 5 from
    // Fill.
    EXPECT_EQ(array.At(1, 3), 0);
    EXPECT_EQ(array.At(2, 0), 0);
    array.Resize(1, 1);
    EXPECT_EQ(array.At(0, 0), 5);
    EXPECT_THROW(array.At(1, 0), std::invalid_argument);
    EXPECT_THROW(array.At(0, 1), std::invalid_argument);
}

TEST(DataTwoDimArray, AnIndexOutsideRaisesTheInvalidArgumentFailure)
{
    CDataTwoDimArray<int> array;
    // Before the first Resize even (0, 0) is outside.
    EXPECT_THROW(array.At(0, 0), std::invalid_argument);
    array.Resize(2, 2);
    for (const auto& [row, col] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, -1}, std::pair{0, 2}})
        EXPECT_THROW(array.At(row, col), std::invalid_argument) << row << "," << col;
    EXPECT_THROW(array.Resize(-1, 2), std::invalid_argument);
}

}  // namespace
