/*
 * Checks the record an object keeps of its row in each list window, where 0 means that the window
 * has no row for it.
 */
#include "foundation/data/ListRows.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"

#include <gtest/gtest.h>

namespace {

// Made-up handles that serve as keys; no window is opened for them.
const HWND kFirst = reinterpret_cast<HWND>(0x10);
const HWND kSecond = reinterpret_cast<HWND>(0x20);

TEST(ListRowsTest, EachWindowKeepsOneRow)
{
    CListRows rows;
    EXPECT_EQ(rows.FindRowData(kFirst), 0);
    rows.SetRow(kFirst, 4);
    // Storing again for the same window replaces 4 with 7 and adds no entry.
    rows.SetRow(kFirst, 7);
    EXPECT_EQ(rows.GetCount(), 1);
    EXPECT_EQ(rows.FindRowData(kFirst), 7);

    rows.SetRow(kSecond, 2);
    EXPECT_EQ(rows.GetCount(), 2);
    EXPECT_EQ(rows.FindRowData(kFirst), 7);
    EXPECT_EQ(rows.FindRowData(kSecond), 2);
    EXPECT_EQ(rows.FindRowData(reinterpret_cast<HWND>(0x30)), 0);
}

// A copy shows in no list until a list stores its row.
TEST(ListRowsTest, CopiedObjectsKeepTheirOwnRows)
{
    CObjActivity activity{CDataObj()};
    activity.m_listRows.SetRow(kFirst, 3);
    const CObjActivity copied(activity);
    EXPECT_EQ(copied.m_listRows.FindRowData(kFirst), 0);

    CObjSet set;
    set.m_listRows.SetRow(kFirst, 5);
    CObjSet other;
    other.m_listRows.SetRow(kFirst, 2);
    // CopyFrom leaves the target's own row at 2, neither taking over the source's 5 nor clearing
    // it.
    other.CopyFrom(set);
    EXPECT_EQ(other.m_listRows.FindRowData(kFirst), 2);
    EXPECT_EQ(activity.m_listRows.FindRowData(kFirst), 3);
}

}  // namespace
