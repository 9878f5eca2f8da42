/*
 * Exercises a table whose cells name property identifiers, whose values are looked up by row and
 * property, and whose rows may each carry an object. Rows with lists are expanded into
 * combinations and rows are collapsed into one, each time into a second table. An object's enabled
 * values are saved into a row and restored onto another object, with separate checks of what may
 * be pasted. The last test asks the table about the objects its rows hold. All tests share the
 * fixture's small school, built anew for each.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjSavedProperties.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

using test::List;

class SavedProperties : public testing::Test {
protected:
    // The members below are initialized before this body runs, so the teachers' collection is
    // ready. These three rows give it properties that can be saved and switched off.
    SavedProperties()
    {
        for (const auto& [propId, key] : {std::pair{246, L"name"}, {256, L"note"}, {26, L"color"}})
            teachers.m_infos.Add(
                std::make_unique<CObjPropertyInfo>(propId, kKindTeacher, key, 0, key, -1, 0, nullptr, L"", false));
    }

    // The stored text of the row's value of the property; "-" without one.
    CString Text(const CObjSavedProperties& table, int row, int propId) const
    {
        // A missing value gives "-", which keeps it apart from a value of 0.
        const CObjProperty* value = table.GetValue(row, propId);
        return value != nullptr ? value->ToText(CObjProperty::kTextWriteZero) : CString(L"-");
    }

    test::TestInstitution school;
    CObjs& teachers = school.Collection(kKindTeacher);
    CObj& t1 = school.Add(kKindTeacher, L"T1", L"Ada");
    CObj& t2 = school.Add(kKindTeacher, L"T2", L"Bob");
    CObj& t3 = school.Add(kKindTeacher, L"T3", L"Cy");
    CObj& r1 = school.Add(kKindRoom, L"R1", L"Hall");
    CObj& r2 = school.Add(kKindRoom, L"R2", L"Lab");
};

TEST_F(SavedProperties, ExpandARowIntoEveryCombinationOfItsReferences)
{
    CObjActivity& activity = school.AddActivity(L"A1");
    CObjSavedProperties lists;
    lists.SetSize(2, 3);
    // A cell takes a row and a column, but a value takes a row and carries its own property
    // identifier, so both calls are needed to fill one place.
    lists.SetCell(0, 0, 96);
    lists.SetValue(0, CObjProperty(96, CObjPropertyValue(List({&r1, &r2}))));
    lists.SetCell(0, 1, 76);
    lists.SetValue(0, CObjProperty(76, CObjPropertyValue(List({&t1, &t2, &t3}))));
    lists.SetCell(0, 2, 139);
    lists.SetValue(0, CObjProperty(139, CObjPropertyValue(4)));
    lists.SetRowObject(0, &activity);
    lists.SetCell(1, 2, 139);  // a row without lists
    lists.SetValue(1, CObjProperty(139, CObjPropertyValue(2)));
    lists.SetRowObject(1, &t1);

    CObjSavedProperties rows;
    rows.ExpandFrom(lists);
    // Two rooms times three teachers make six rows, and the row without lists adds one more. The
    // first column changes slowest, so row 3 is R2 with T1.
    ASSERT_EQ(rows.GetRowCount(), 7);
    EXPECT_EQ(rows.GetColumnCount(), 3);
    const wchar_t* expected[][2] = {
        {L"R1", L"T1"}, {L"R1", L"T2"}, {L"R1", L"T3"}, {L"R2", L"T1"}, {L"R2", L"T2"}, {L"R2", L"T3"},
    };
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Text(rows, row, 96), CString(expected[row][0])) << row;
        EXPECT_EQ(Text(rows, row, 76), CString(expected[row][1])) << row;
        EXPECT_EQ(rows.GetCell(row, 0), 96) << row;
        EXPECT_EQ(rows.GetCell(row, 1), 76) << row;
        EXPECT_EQ(rows.GetCell(row, 2), 0) << row;  // not a list: not carried
        EXPECT_EQ(Text(rows, row, 139), CString(L"-")) << row;
        EXPECT_EQ(rows.GetRowObject(row), &activity) << row;
    }
    // The row without lists still takes up a row, the seventh, but brings along neither its number
    // nor its object.
    EXPECT_EQ(rows.GetCell(6, 2), 0);
    EXPECT_EQ(rows.GetRowObject(6), nullptr);
    EXPECT_EQ(Text(rows, 6, 139), CString(L"-"));
}

TEST_F(SavedProperties, CollapseRowsIntoOneThatAddsTheirValuesUp)
{
    CObjSavedProperties quantities;
    quantities.SetSize(3, 2);
    CObj* objects[] = {&t1, &t2, &t3};
    // The numbers are 2, 3 and 4, so the collapsed row must show 9. Column 1 is filled before
    // column 0 to show that the result keeps column positions, not the order of filling.
    for (int row = 0; row < 3; ++row) {
        quantities.SetCell(row, 1, 139);
        quantities.SetValue(row, CObjProperty(139, CObjPropertyValue(row + 2)));
        quantities.SetCell(row, 0, 76);
        quantities.SetValue(row, CObjProperty(76, CObjPropertyValue(List({objects[row]}))));
        quantities.SetRowObject(row, objects[row]);
    }
    CObjSavedProperties one;
    one.CollapseFrom(quantities);
    EXPECT_EQ(one.GetRowCount(), 1);
    EXPECT_EQ(Text(one, 0, 139), CString(L"9"));
    // Lists are joined in row order rather than added up.
    EXPECT_EQ(Text(one, 0, 76), CString(L"T1,T2,T3"));
    EXPECT_EQ(one.GetCell(0, 0), 76);
    EXPECT_EQ(one.GetCell(0, 1), 139);
    // Asking for a cell below the single row gives 0.
    EXPECT_EQ(one.GetCell(1, 1), 0);
    // One row can carry one object, and the last row's object is the one that stays.
    EXPECT_EQ(one.GetRowObject(0), &t3);
    EXPECT_EQ(Text(quantities, 0, 139), CString(L"2"));  // the other table keeps its values
}

TEST_F(SavedProperties, CopyTheEnabledValuesOfOneObjectOntoAnother)
{
    t1.m_strNote = L"part time";
    t1.m_color = 0x0000ff;
    // Must come before SaveObject, which leaves out properties that are disabled at the time of
    // saving.
    teachers.m_infos.Find(26)->m_bEnabled = false;
    CObjSavedProperties copied;
    copied.SaveObject(0, t1);
    EXPECT_FALSE(copied.IsEmpty());
    EXPECT_EQ(copied.GetRowObject(0), &t1);
    EXPECT_EQ(copied.GetSavedObjects().GetText(), CString(L"T1"));
    EXPECT_EQ(Text(copied, 0, 256), CString(L"part time"));
    EXPECT_EQ(Text(copied, 0, 26), CString(L"-"));  // not enabled
    t1.m_strNote = L"full time";
    EXPECT_EQ(Text(copied, 0, 256), CString(L"part time"));  // a copy, not the field

    // Bob takes over the saved name and note, including the note's old text, since the later
    // change to T1 did not reach the table.
    copied.RestoreObject(0, t2);
    EXPECT_EQ(t2.m_strName, CString(L"Ada"));
    EXPECT_EQ(t2.m_strNote, CString(L"part time"));
    EXPECT_EQ(t2.m_strId, CString(L"T2"));  // identifiers are never pasted
    EXPECT_FALSE(t2.m_deleted);

    // Clearing drops the values, the row's object, the saved objects and the rows themselves.
    // Asking an empty table for a row's object gives null.
    copied.Clear();
    EXPECT_TRUE(copied.IsEmpty());
    EXPECT_EQ(copied.GetRowObject(0), nullptr);
    EXPECT_TRUE(copied.GetSavedObjects().IsEmpty());
    EXPECT_EQ(copied.GetRowCount(), 0);
}

TEST_F(SavedProperties, PasteNeitherIdentitiesNorSelectionsAndTheAllSwitchesAsZero)
{
    struct Case {
        int propId;
        bool pasted;
    };
    const Case cases[] = {
        {252, false}, {2, false}, {40, false}, {48, false}, {49, false}, {186, false}, {221, false}, {222, false},
        {7, false},   {12, false}, {50, false}, {55, false}, {6, true},   {13, true},  {56, true},   {246, true},
        {193, true},  {194, true},
    };
    for (const Case& c : cases) {
        CObjProperty value(c.propId, nullptr);
        EXPECT_EQ(CObjSavedProperties::CanPaste(t1, value), c.pasted) << c.propId;
    }
    // CanPaste may change the value it is given: starting from 1 shows that it accepts these two
    // but sets them to 0.
    for (const int allSwitch : {160, 161}) {
        CObjProperty value(allSwitch, CObjPropertyValue(1));
        EXPECT_TRUE(CObjSavedProperties::CanPaste(t1, value));
        EXPECT_EQ(value.ToText(CObjProperty::kTextWriteZero), CString(L"0")) << allSwitch;
    }
    // The answer also depends on the target: 194 may be pasted onto a teacher, as above, but not
    // onto a period.
    CObj& period = school.Add(kKindPeriod, L"P1");
    for (const int filled : {194, 202}) {
        CObjProperty value(filled, CObjPropertyValue(480));
        EXPECT_FALSE(CObjSavedProperties::CanPaste(period, value)) << filled;
    }
}

TEST_F(SavedProperties, TellWhatKindsOfRowsTheyHold)
{
    CObjSet& set = school.AddSet(L"Z1");
    CObjSet& other = school.AddSet(L"Z2");
    CObjActivity& a1 = school.AddActivity(L"A1", &set);
    CObjActivity& a2 = school.AddActivity(L"A2", &set);
    CObjActivity& a3 = school.AddActivity(L"A3", &other);
    CObjActivity& loose = school.AddActivity(L"A4");

    struct Case {
        const char* what;
        std::initializer_list<CObj*> objects;
        bool inOneSet;
        bool withoutSet;
    };
    // Both answers are false for a mixture, so neither is the opposite of the other. One teacher
    // among the activities is enough to make both false.
    const Case cases[] = {
        {"one set", {&a1, &a2}, true, false},
        {"two sets", {&a1, &a3}, false, false},
        {"a set and none", {&a1, &loose}, false, false},
        {"no set", {&loose}, false, true},
        {"not an activity", {&loose, &t1}, false, false},
    };
    // No size is set first, so SetRowObject has to make room for each row itself.
    for (const Case& c : cases) {
        CObjSavedProperties table;
        int row = 0;
        for (CObj* obj : c.objects)
            table.SetRowObject(row++, obj);
        EXPECT_EQ(table.AllActivitiesInOneSet(), c.inOneSet) << c.what;
        EXPECT_EQ(table.AllActivitiesWithoutSet(), c.withoutSet) << c.what;
    }

    CObjSavedProperties rows;
    rows.SetSize(3, 1);
    rows.SetRowObject(0, &set);
    rows.SetRowObject(1, &a1);
    // The third row has no object and still counts as a non-set row, which gives 2 with the
    // activity.
    EXPECT_EQ(rows.CountNonSetRows(), 2);
    rows.SetSize(0, 1);
    EXPECT_EQ(rows.CountNonSetRows(), 0);
}

}  // namespace
