#include "foundation/data/ListRows.h"

#include <gtest/gtest.h>

namespace {

const HWND kFirst = reinterpret_cast<HWND>(0x10);
const HWND kSecond = reinterpret_cast<HWND>(0x20);

TEST(ListRowsTest, EachWindowKeepsOneRow)
{
    CListRows rows;
    EXPECT_EQ(rows.FindRowData(kFirst), 0);
    rows.SetRow(kFirst, 4);
    rows.SetRow(kFirst, 7);
    EXPECT_EQ(rows.GetCount(), 1);
    EXPECT_EQ(rows.FindRowData(kFirst), 7);

    rows.SetRow(kSecond, 2);
    EXPECT_EQ(rows.GetCount(), 2);
    EXPECT_EQ(rows.FindRowData(kFirst), 7);
    EXPECT_EQ(rows.FindRowData(kSecond), 2);
    EXPECT_EQ(rows.FindRowData(reinterpret_cast<HWND>(0x30)), 0);
}

}  // namespace
