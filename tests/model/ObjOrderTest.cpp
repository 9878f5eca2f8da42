/*
 * Checks how objects are ordered within their collections, how collections count changes, and when
 * an object is outside a department or takes part in conflict checking. Comparison depends on
 * settings held by the collection, above all its sort mode, so objects are added to an institution
 * before they are compared. The department checks likewise read the filter and the current
 * department from the institution, which makes those two values shared state between cases.
 */
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

using test::Names;

// Only the sign of a comparison has a meaning, so results are reduced to -1, 0 or 1 before they
// are checked.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

class Ordering : public testing::Test {
protected:
    CObj& Add(int kind, const wchar_t* name, const wchar_t* shortName, int order)
    {
        CObj& obj = school.Add(kind, L"", name);
        obj.m_strShortName = shortName;
        obj.m_order = order;
        return obj;
    }

    test::TestInstitution school;
};

TEST_F(Ordering, RoomsSortNaturallyByName)
{
    // The order numbers run against the expected result, so they can't be what sorts the rooms.
    // Digits compare as numbers, 9 before 10, and case is ignored: by character code the small h
    // of hall would come after R.
    CObj& room10 = Add(kKindRoom, L"Room 10", L"", 1);
    CObj& room9 = Add(kKindRoom, L"Room 9", L"", 2);
    CObj& hall = Add(kKindRoom, L"hall", L"", 3);
    CDataObjs rooms;
    rooms.AddValues(room10.m_selfRef, hall.m_selfRef, room9.m_selfRef);
    rooms.Sort(true);
    EXPECT_EQ(Names(rooms), CString(L"hallRoom 9Room 10"));
}

TEST_F(Ordering, TheDefaultOrderOfEachCollection)
{
    struct Case {
        const char* what;
        int kind;
        int sortBy;
        const wchar_t* name[2];
        const wchar_t* shortName[2];
        int order[2];
        int sign;
    };
    // Sort mode 0 goes by name, 1 by short name and 2 by order number, with the number also
    // settling equal names. Short names compare naturally as well, 2 before 10, and an empty one
    // comes before the others.
    const Case cases[] = {
        {"names first", kKindRoom, 0, {L"B", L"A"}, {L"", L""}, {1, 2}, 1},
        {"equal names by order", kKindRoom, 0, {L"A", L"A"}, {L"", L""}, {5, 2}, 1},
        {"equal names and orders", kKindRoom, 0, {L"A", L"A"}, {L"", L""}, {2, 2}, 0},
        {"short names first", kKindRoom, 1, {L"A", L"B"}, {L"2", L"10"}, {1, 2}, -1},
        {"an empty short name first", kKindRoom, 1, {L"B", L"A"}, {L"", L"X"}, {1, 2}, -1},
        {"no short names: the names", kKindRoom, 1, {L"B", L"A"}, {L"", L""}, {1, 2}, 1},
        {"periods by order, never by name", kKindPeriod, 0, {L"A", L"B"}, {L"", L""}, {2, 1}, 1},
        {"days by order", kKindDay, 0, {L"Monday", L"Friday"}, {L"", L""}, {1, 5}, -1},
        {"custom order", kKindTeacher, 2, {L"A", L"B"}, {L"", L""}, {9, 1}, 1},
    };
    for (const Case& c : cases) {
        // A new institution for each case, because the sort mode belongs to the collection and
        // would carry over.
        test::TestInstitution local;
        local.Collection(c.kind).m_nSortBy = c.sortBy;
        CObj& first = local.Add(c.kind, L"", c.name[0]);
        CObj& second = local.Add(c.kind, L"", c.name[1]);
        first.m_strShortName = c.shortName[0];
        second.m_strShortName = c.shortName[1];
        first.m_order = c.order[0];
        second.m_order = c.order[1];
        EXPECT_EQ(Sign(first.CompareTo(&second)), c.sign) << c.what;
        // Swapping the two must turn the sign round, or a sort could give results that depend on
        // the starting order.
        EXPECT_EQ(Sign(second.CompareTo(&first)), -c.sign) << c.what;
    }
}

TEST_F(Ordering, CollectionsThatKeepTheirOwnOrder)
{
    struct Case {
        int kind;
        int sortBy;
        int propId;
        bool ignoreCustomOrder;
        bool keeps;
    };
    // Teachers keep their own order only in sort mode 2, and ignoreCustomOrder takes that away
    // again. Days keep theirs in mode 0 too, but not for 256. Kind 43 is 32 + 11, so a bit test on
    // the kind without a range check would take it for 11.
    const Case cases[] = {
        {kKindDay, 0, 246, false, true},      {kKindDay, 0, 250, false, true},     {kKindDay, 0, 256, false, false},
        {kKindTeacher, 2, 246, false, true},  {kKindTeacher, 2, 246, true, false}, {kKindTeacher, 0, 246, false, false},
        {kKindActivity, 0, 246, false, true}, {kKindActivity, 0, 250, false, false}, {22, 0, 246, false, true},
        // The first and last of the ordered kinds beside their neighbours, and a kind past 32 whose low bits
        // are a day's.
        {9, 0, 246, false, true},             {8, 0, 246, false, false},           {25, 0, 246, false, true},
        {26, 0, 246, false, false},           {43, 0, 246, false, false},
    };
    for (const Case& c : cases) {
        CObjs objs(&school, c.kind, L"K", L"k");
        objs.m_nSortBy = c.sortBy;
        EXPECT_EQ(objs.KeepsOwnOrder(c.propId, c.ignoreCustomOrder), c.keeps) << c.kind << " " << c.propId;
    }
}

TEST_F(Ordering, ByAPropertyValueOrItsText)
{
    CObj& a = Add(kKindTeacher, L"Room 10", L"", 1);
    CObj& b = Add(kKindTeacher, L"Room 9", L"", 2);
    a.m_strNote = L"same";
    b.m_strNote = L"same";
    EXPECT_GT(a.CompareOrder(&b, 246, true, 246, false), 0);
    EXPECT_GT(a.CompareOrder(&b, 246, true, 250, false), 0);  // the texts compare naturally too
    // Equal notes give 0 and don't fall back on the names, which differ.
    EXPECT_EQ(a.CompareOrder(&b, 256, true, 246, false), 0);
    EXPECT_LT(a.CompareOrder(&b, 256, true, 246, true), 0);  // ties by order number when asked
    // With custom sorting the order numbers 1 and 2 decide, against the names that put Room 10
    // after Room 9.
    school.Collection(kKindTeacher).m_nSortBy = CObjs::kSortCustom;
    EXPECT_LT(a.CompareOrder(&b, 246, true, 246, false), 0);
}

TEST_F(Ordering, CollectionsCountEachChangeOfTheirObjects)
{
    CObj& a = Add(kKindTeacher, L"A", L"", 1);
    CObjs& teachers = *a.m_pObjs;
    EXPECT_FALSE(teachers.IsModified());
    a.SetPropertyValue(CObjProperty(246, CObjPropertyValue(L"B")));
    a.SetPropertyValue(CObjProperty(256, CObjPropertyValue(L"note")));
    EXPECT_TRUE(teachers.IsModified());
    // Each of the two property changes counts once. Clearing the modified flag leaves the count
    // alone, so a reader that remembers it can still tell whether something changed.
    EXPECT_EQ(teachers.GetChangeCount(), 2);
    teachers.SetModified(false);
    EXPECT_FALSE(teachers.IsModified());
    EXPECT_EQ(teachers.GetChangeCount(), 2);
}

TEST_F(Ordering, DepartmentRestriction)
{
    struct Case {
        const char* what;
        const wchar_t* departments;
        const wchar_t* filter;
        const wchar_t* current;
        const wchar_t* asked;
        bool outside;
    };
    // An object without departments is not outside. With nothing asked, the current department is
    // tested instead, and the filter applies as well. One department in common is enough: A, C
    // passes the filter C.
    const Case cases[] = {
        {"no departments", L"", L"B", L"B", L"B", false},
        {"its own", L"A", L"", L"", L"A", false},
        {"another", L"A", L"", L"", L"B", true},
        {"the current one", L"A", L"", L"B", L"", true},
        {"no current one", L"A", L"", L"", L"", false},
        {"outside the filter", L"A", L"B", L"", L"", true},
        {"inside the filter", L"A, C", L"C", L"", L"", false},
        {"case matters", L"A", L"", L"", L"a", true},
    };
    for (const Case& c : cases) {
        // Filter and current department are written in every case, empty ones included, since the
        // institution is shared by the whole loop.
        school.m_departmentFilter.FromText(c.filter, 0, 0, false, false);
        school.m_currentDepartment = c.current;
        CObj& obj = school.Add(kKindTeacher, L"");
        obj.m_departments.FromText(c.departments, 0, 0, false, false);
        EXPECT_EQ(obj.CheckOutsideDepartment(c.asked), c.outside) << c.what;
        EXPECT_EQ(obj.IsOutsideDepartment(c.asked), c.outside) << c.what;
    }
    // Belongs to no collection, so there is no institution to ask, and the answer is false
    // although B is not its department.
    CObj loose(kKindTeacher);
    loose.m_departments.FromText(L"A", 0, 0, false, false);
    EXPECT_FALSE(loose.CheckOutsideDepartment(L"B"));
}

TEST_F(Ordering, ConflictCheckingByTheCollectionsMode)
{
    struct Case {
        int overlapMode;
        int checkConflicts;
        bool active;
    };
    // Mode 1 checks conflicts whatever the object says, mode 2 leaves it to the object's own
    // setting, and mode 0 stays off even for an object that asks for it.
    const Case cases[] = {{1, 0, true}, {1, 1, true}, {2, 0, false}, {2, 1, true}, {0, 1, false}};
    for (const Case& c : cases) {
        test::TestInstitution local;
        local.Collection(kKindTeacher).m_nOverlapMode = c.overlapMode;
        CObj& obj = local.Add(kKindTeacher, L"T");
        obj.m_checkConflicts = c.checkConflicts;
        EXPECT_EQ(obj.IsActive(), c.active) << c.overlapMode << " " << c.checkConflicts;
    }
}

}  // namespace
