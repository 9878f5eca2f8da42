/*
 * Tests the ordered list of rows that makes up a schema: finding rows, asking what is enabled or
 * shown, and moving rows about. The fixture fills it with six teacher rows. Tests change members
 * of those rows directly and ask again, since the answers follow the rows' current state. The
 * moving tests compare the whole order of keys, so a step that disturbs a third row is noticed.
 */
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

class PropertySchema : public testing::Test {
protected:
    // The rows take the indexes 0 to 5 in this order, and the lookup and moving tests count on
    // these positions.
    PropertySchema()
    {
        Row(252, L"id", 3513, L"i", -1);
        Row(2, L"del", 3809, L"x", -1);
        Row(246, L"name", 0, L"N", -1)->m_strCaption = L"Name";
        Row(42, L"activities", 0, L"", kKindActivity)->m_bEnabled = false;
        Row(256, L"note", 3882, L"h", -1);
        Row(300, L"custom", 0, L"c300", -1)->m_strCaption = L"Shoe size";
    }

    CObjPropertyInfo* Row(int propId, const wchar_t* key, int caption, const wchar_t* attr, int refKind,
                          const wchar_t* width = L"")
    {
        return schema.Add(std::make_unique<CObjPropertyInfo>(propId, kKindTeacher, key, caption, attr, refKind, 0,
                                                             nullptr, width, false));
    }

    CString Order() const
    {
        CString keys;
        for (int i = 0; i < schema.GetCount(); ++i)
            keys += (i > 0 ? L" " : L"") + schema.GetAt(i)->m_strId;
        return keys;
    }

    test::TestInstitution school;  // the phrases of the captions
    CObjPropertyInfos schema;
};

TEST_F(PropertySchema, RowsFollowTheirIds)
{
    const CObjPropertyInfo& id = *schema.Find(252);
    EXPECT_EQ(id.m_kind, 21);
    EXPECT_EQ(id.m_strId, CString(L"id"));
    EXPECT_EQ(id.GetValueType(), PROP_TYPE_TEXT);
    EXPECT_EQ(schema.Find(2)->m_nRefFlags, 1);   // a bool
    EXPECT_EQ(schema.Find(42)->m_nRefFlags, 2);  // a list
    EXPECT_EQ(id.m_nRefFlags, 0);
    EXPECT_TRUE(schema.Find(300)->m_bExtra);
    EXPECT_FALSE(id.m_bExtra);
    EXPECT_EQ(schema.Find(256)->GetCaption().GetText(), CString(L"Note"));
    EXPECT_EQ(schema.Find(246)->GetCaption().GetText(), CString(L"Name"));
}

TEST_F(PropertySchema, LookUps)
{
    EXPECT_EQ(schema.Find(256)->m_strId, CString(L"note"));
    EXPECT_EQ(schema.Find(999), nullptr);
    EXPECT_EQ(schema.FindByKey(L"del")->GetPropertyId(), 2);
    EXPECT_EQ(schema.FindByKey(L"Del"), nullptr);
    EXPECT_EQ(schema.FindByAttribute(L"h")->GetPropertyId(), 256);
    EXPECT_EQ(schema.FindByCaption(L"Shoe size")->GetPropertyId(), 300);
    // A deleted row is no longer found by its caption but keeps its place, so the count stays 6.
    schema.Find(300)->m_deleted = true;
    EXPECT_EQ(schema.FindByCaption(L"Shoe size"), nullptr);
    EXPECT_EQ(schema.IndexOf(256), 4);
    EXPECT_EQ(schema.IndexOf(999), -1);
    EXPECT_EQ(schema.GetAt(6), nullptr);
    EXPECT_EQ(schema.Add(nullptr), nullptr);
    EXPECT_EQ(schema.GetCount(), 6);
}

TEST_F(PropertySchema, RowsThatReferToAKind)
{
    // With false the search accepts a disabled row; with true the row must be enabled and not
    // excluded. HasRowForKind asks for something else: the row must be enabled and not deleted,
    // but may be excluded.
    EXPECT_EQ(schema.FindForKind(kKindActivity, false)->GetPropertyId(), 42);
    EXPECT_EQ(schema.FindForKind(kKindActivity, true), nullptr);  // not enabled
    EXPECT_FALSE(schema.HasRowForKind(kKindActivity));
    CObjPropertyInfo& activities = *schema.Find(42);
    activities.m_bEnabled = true;
    EXPECT_EQ(schema.FindForKind(kKindActivity, true), &activities);
    EXPECT_TRUE(schema.HasRowForKind(kKindActivity));
    activities.m_bExcluded = true;
    EXPECT_EQ(schema.FindForKind(kKindActivity, true), nullptr);
    EXPECT_TRUE(schema.HasRowForKind(kKindActivity));
    activities.m_deleted = true;
    EXPECT_FALSE(schema.HasRowForKind(kKindActivity));
}

TEST_F(PropertySchema, EnabledRowsExtraRowsAndColumns)
{
    EXPECT_TRUE(schema.IsEnabled(246));
    EXPECT_FALSE(schema.IsEnabled(42));
    EXPECT_FALSE(schema.IsEnabled(999));
    EXPECT_TRUE(schema.AnyEnabled(std::array{42, 256}));
    EXPECT_FALSE(schema.AnyEnabled(std::array{42, 999}));
    EXPECT_TRUE(schema.HasExtraProperties());

    Row(120, L"wide", 0, L"w", -1, L"80");
    Row(121, L"share", 0, L"s", -1, L"25%");
    CObjPropertyInfo& hidden = *schema.Add(
        std::make_unique<CObjPropertyInfo>(122, kKindTeacher, L"hidden", 0, L"", -1, 0, nullptr, L"60", true));
    CObjPropertyInfo& perView = *Row(123, L"perview", 0, L"", kKindActivity);
    perView.m_colWidths.Add(CObjPropertyColWidth(250, L"40"));
    EXPECT_EQ(schema.Find(121)->m_defaultWidth.m_nPercent, 25);
    EXPECT_EQ(schema.Find(121)->m_defaultWidth.m_nWidth, -1);

    struct Case {
        int propId;
        int view;
        bool shown;
    };
    // View 246 asks for the default width, view 250 for the entry of that property, and -1 for a
    // width of either sort. Row 123 has nothing but a width for 250, so it is shown for 250 and -1
    // but not for 246.
    const Case cases[] = {
        {120, 246, true}, {120, -1, true}, {120, 250, false}, {121, 246, true}, {122, 246, false},
        {123, 250, true}, {123, -1, true}, {123, 246, false}, {256, 246, false}, {999, 246, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schema.IsShownInView(c.propId, c.view), c.shown) << c.propId << " " << c.view;
    schema.Find(120)->m_bEnabled = false;
    EXPECT_FALSE(schema.IsShownInView(120, 246));
    // The row was given the width 60, so it is the true in its last constructor argument that
    // makes it count as having no column.
    EXPECT_FALSE(hidden.HasColWidth(-1));
}

TEST_F(PropertySchema, MovingRowsPassesOverRowsWithoutAVisibleNode)
{
    EXPECT_EQ(Order(), CString(L"id del name activities note custom"));
    schema.MoveUp(0);
    schema.MoveDown(5);
    schema.MoveUp(6);
    schema.MoveDown(-1);
    EXPECT_EQ(Order(), CString(L"id del name activities note custom"));

    // No row shows in a tree: the first and the last row are the ones swapped with.
    schema.MoveUp(4);
    EXPECT_EQ(Order(), CString(L"note del name activities id custom"));
    schema.MoveDown(1);
    EXPECT_EQ(Order(), CString(L"note custom name activities id del"));

    // With a visible node on "name", moving up from "id" stops there.
    CDataTree tree(nullptr, 0);
    // The node makes "name", at index 2, a row to stop at: "id" at 4 passes over "activities" at 3
    // and swaps with 2.
    schema.Find(246)->m_treeNodes.Add(tree.InsertItem(L"Name", nullptr, nullptr, nullptr, false));
    schema.MoveUp(4);
    EXPECT_EQ(Order(), CString(L"note custom id activities name del"));
    schema.MoveDown(1);  // down from "custom" it stops at "name" too
    EXPECT_EQ(Order(), CString(L"note name id activities custom del"));
}

TEST_F(PropertySchema, MovingARowAfterAnother)
{
    // The first argument is an index, the second a property id. Taking out row 0 moves "note" from
    // 4 to 3, and "id" goes in right behind it at 4.
    schema.MoveAfter(0, 256);
    EXPECT_EQ(Order(), CString(L"del name activities note id custom"));
    schema.MoveAfter(5, 2);
    EXPECT_EQ(Order(), CString(L"del custom name activities note id"));
    // Nothing happens when a row is to follow itself (row 0 is property 2), when the index does
    // not exist, or when the id is unknown.
    schema.MoveAfter(0, 2);
    schema.MoveAfter(9, 2);
    schema.MoveAfter(0, 999);
    EXPECT_EQ(Order(), CString(L"del custom name activities note id"));
}

}  // namespace
