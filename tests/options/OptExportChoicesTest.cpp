#include "options/export/OptExport.h"

#include "foundation/data/ObjKinds.h"
#include "tests/document/TestDocSchool.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A set's choices over a document's institution with three teachers and two rooms.
class OptExportChoicesTest : public DocSchoolTest {
protected:
    OptExportChoicesTest()
    {
        for (const wchar_t* name : {L"Anna Lee", L"Bob Stone", L"Cy Young"})
            teachers.Add(AddObject(kKindTeacher, name).m_selfRef);
        for (const wchar_t* name : {L"R1", L"R2"})
            rooms.Add(AddObject(kKindRoom, name).m_selfRef);
    }

    CDataObjs& Choices(int kind) { return *set.m_choices.Lookup(kind); }

    CWinApp m_app{L"OptExportChoicesTest"};
    EnglishVocabulary m_english{m_app};
    CDataObjs teachers;
    CDataObjs rooms;
    COptExport set;
};

TEST_F(OptExportChoicesTest, AListOfAllObjectsCountsTheInstitutionsObjectsNotTheList)
{
    Choices(kKindRoom) = CDataObjs(rooms.GetAt(0));
    Choices(kKindRoom).SetFlags(COptExport::kChoiceAll);
    Choices(kKindTeacher) = CDataObjs(teachers.GetAt(0));
    set.m_objTypes.Add(kKindTeacher);
    set.m_objTypes.Add(kKindRoom);
    Choices(kKindTeacher).Add(teachers.GetAt(1));
    EXPECT_EQ(set.GetChoiceCount(kKindRoom), 2);
    EXPECT_EQ(set.GetChoiceCount(kKindTeacher), 2);
    EXPECT_EQ(set.GetChoiceCount(kKindStudent), 0);
    EXPECT_EQ(set.GetTotalChoiceCount(), 4);
    EXPECT_EQ(set.GetMaxChoiceCount(), 2);
    // A third room counts at once.
    AddObject(kKindRoom, L"R3");
    EXPECT_EQ(set.GetChoiceCount(kKindRoom), 3);
    CDataArrMap<int> students;
    students.SetEmptyValue(-1);
    students.Add(kKindStudent);
    EXPECT_EQ(set.GetTotalChoiceCount(&students), 0);
}

TEST_F(OptExportChoicesTest, TheKindsChosenWholeComeFirstAndTheNamedObjectsAreCutAtTheLength)
{
    for (const int kind : {kKindTeacher, kKindStudent, kKindRoom})
        set.m_objTypes.Add(kind);
    Choices(kKindRoom).SetFlags(COptExport::kChoiceAll);
    Choices(kKindStudent).SetFlags(COptExport::kChoiceAll);
    Choices(kKindTeacher) = teachers;
    // The language lists students before rooms, and the three names take 30 characters.
    EXPECT_EQ(set.FormatChoices(20),
              GetKindAllName(kKindStudent) + L", " + GetKindAllName(kKindRoom) + L", Anna Lee, Bob Stone,");
    EXPECT_EQ(set.m_objTypes.GetAt(0), kKindStudent);
}

TEST_F(OptExportChoicesTest, AnActivityInvolvesTheChoicesOfItsResourcesAndTheCacheKeepsWhatMatched)
{
    CObjActivity& lesson = AddActivity(L"a1", {teachers.GetAt(0).m_pObj, rooms.GetAt(1).m_pObj});
    set.m_objTypes.Add(kKindTeacher);
    set.m_objTypes.Add(kKindRoom);
    Choices(kKindTeacher) = CDataObjs(teachers.GetAt(1));
    Choices(kKindRoom) = CDataObjs(rooms.GetAt(0));
    CDataObjsMap<CDataObjs> cache;
    EXPECT_FALSE(set.ChoicesInvolve(lesson));
    EXPECT_FALSE(set.ChoicesInvolve(lesson, &cache));

    Choices(kKindRoom).Add(rooms.GetAt(1));
    EXPECT_TRUE(set.ChoicesInvolve(lesson));
    EXPECT_TRUE(set.ChoicesInvolve(lesson, &cache));
    const CDataObjs* matched = cache.Lookup(lesson.m_selfRef);
    ASSERT_NE(matched, nullptr);
    EXPECT_TRUE(*matched == CDataObjs(rooms.GetAt(1)));
}

TEST_F(OptExportChoicesTest, DeletedTeachersDaysAndPeriodsLeaveTheChoices)
{
    teachers.GetAt(1).m_pObj->m_deleted = true;
    Choices(kKindTeacher) = teachers;
    for (const wchar_t* name : {L"d1", L"d2"})
        set.m_filter.m_days.Add(AddObject(kKindDay, name).m_selfRef);
    for (const wchar_t* name : {L"p1", L"p2"})
        set.m_filter.m_periods.Add(AddObject(kKindPeriod, name).m_selfRef);
    set.m_filter.m_days.GetAt(1).m_pObj->m_deleted = true;
    set.m_filter.m_periods.GetAt(0).m_pObj->m_deleted = true;

    set.RemoveDeletedChoices();
    ASSERT_EQ(Choices(kKindTeacher).GetCount(), 2);
    EXPECT_EQ(Choices(kKindTeacher).GetAt(0).m_pObj, teachers.GetAt(0).m_pObj);
    EXPECT_EQ(Choices(kKindTeacher).GetAt(1).m_pObj, teachers.GetAt(2).m_pObj);
    ASSERT_EQ(set.m_filter.m_days.GetCount(), 1);
    EXPECT_EQ(set.m_filter.m_days.GetAt(0).m_pObj->m_strId, L"d1");
    ASSERT_EQ(set.m_filter.m_periods.GetCount(), 1);
    EXPECT_EQ(set.m_filter.m_periods.GetAt(0).m_pObj->m_strId, L"p2");
}

}  // namespace
}  // namespace test
