/*
 * Checks which of the objects shown in a view a schedule cell, or a chain of cells, involves. The
 * fixture prepares three teachers and a browse list that shows them all. The tests build cells
 * from activities or by hand, pass them on with a browse list, and compare the ids of the answer
 * in order. They also check kListChoice on the answer, which is set when the answer holds
 * candidates and not just the objects taking part.
 */
#include "document/VantorDoc.h"

#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestDocTimetable.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

class DocViewObjectsTest : public DocTimetableTest {
protected:
    DocViewObjectsTest()
    {
        for (const wchar_t* id : {L"T2", L"T3"})
            teachers.push_back(&AddObject<CObjTeacher>(kKindTeacher, id));
        // The base fixture's teacher goes to the front, so that indexes 0, 1 and 2 stand for T, T2
        // and T3. The browse list is filled in the same order, on which the expected ids rely.
        teachers.insert(teachers.begin(), teacher);
        for (CObjTeacher* shown : teachers)
            shownTeachers.m_objects.Add(shown->m_selfRef);
        shownTeachers.m_objectKind = kKindTeacher;
    }

    // Keeps the order of the list, so a comparison also fails when the right objects come in the
    // wrong order.
    static std::vector<CString> IdsOf(const CDataObjs& objects)
    {
        std::vector<CString> ids;
        for (int i = 0; i < objects.GetCount(); ++i)
            ids.push_back(objects.GetPtrAt(i)->m_pObj->m_strId);
        return ids;
    }
    // The teachers as a list with the flags.
    CDataObjs TeacherList(std::initializer_list<int> indexes, WORD flags) const
    {
        CDataObjs list;
        for (int index : indexes)
            list.Add(teachers[static_cast<std::size_t>(index)]->m_selfRef);
        list.SetFlags(flags);
        return list;
    }

    std::vector<CObjTeacher*> teachers;
    CSchedBrowse shownTeachers;
};

TEST_F(DocViewObjectsTest, AGroupLessonInvolvesTheShownStudentsOfTheGroup)
{
    auto& group = AddObject<CObjGroup>(kKindGroup, L"G");
    CSchedBrowse shownStudents;
    shownStudents.m_objectKind = kKindStudent;
    for (const wchar_t* id : {L"S1", L"S2", L"S3"}) {
        auto& student = AddObject<CObjStudent>(kKindStudent, id);
        // S1 and S2 join the group, while S3 is shown but stays outside it. The expected answer
        // S1, S2 thus needs both membership and being shown.
        if (*CString(id).Right(1) != L'3')
            student.SetGroups(CDataObjs(group.m_selfRef), true);
        shownStudents.m_objects.Add(student.m_selfRef);
    }
    // The activity names the group and none of its students, so they can be found only through
    // their membership. The teacher is of another kind and stays out of a view of students.
    const CObjActivity& lesson = AddActivity(L"A", {&group, teacher});
    const CSchedCell cell = Cell(lesson, At(0, 480, 525));
    const CDataObjs involved = m_document->GetCellBrowseObjects(cell, shownStudents, false);
    EXPECT_EQ(IdsOf(involved), (std::vector<CString>{L"S1", L"S2"}));
    EXPECT_EQ(involved.GetFlags() & CObjActivity::kListChoice, 0);
    EXPECT_EQ(IdsOf(m_document->GetCellBrowseObjects(cell, shownTeachers, true)), (std::vector<CString>{L"T"}))
        << "a fixed teacher is no candidate";
}

TEST_F(DocViewObjectsTest, CandidatesAreTheChoicesOrEveryShownObjectOfAnOpenKind)
{
    const struct CandidatesCase {
        const char* what;
        CDataObjs list;
        bool withCandidates;
        std::vector<CString> involved;
        bool anyMayTake;
        // Rows that leave this out take place on an ordinary day.
        bool onChangesDay = false;
    } cases[] = {
        {"a choice, as chosen", TeacherList({0, 1}, CObjActivity::kListChoice), false, {L"T"}, false},
        {"a choice, with its candidates", TeacherList({0, 1}, CObjActivity::kListChoice), true, {L"T", L"T2"}, true},
        {"an open list, as chosen", TeacherList({0}, CObjActivity::kListOpen), false, {L"T"}, false},
        {"an open list, with its candidates", TeacherList({0}, CObjActivity::kListOpen), true, {L"T", L"T2", L"T3"},
         true},
        // A changes day may put any shown teacher in, whatever the activity fixed.
        {"a fixed list on a changes day, with its candidates", TeacherList({0}, CObjActivity::kListFixed), true,
         {L"T", L"T2", L"T3"}, true, true},
    };
    const CObj& changesDay = AddObject(kKindChangesDay, L"C1");
    for (const CandidatesCase& c : cases) {
        // Each row gets a new activity without objects, so nothing is left over from the row
        // before. The row's list comes in only through ApplyRefs.
        CObjActivity& lesson = AddActivity(L"A", {});
        lesson.ApplyRefs(kKindTeacher, c.list);
        CSchedCell cell = Cell(lesson, c.onChangesDay ? CSchedTime(changesDay.m_selfRef, 480, 525) : At(0, 480, 525));
        // T is the chosen teacher in every row, so the rows without candidates answer T alone.
        // With candidates, the choice of T and T2 answers both, while the open list, which names
        // only T, answers all three shown teachers.
        cell.SetChoices(kKindTeacher, CDataObjs(teacher->m_selfRef));
        const CDataObjs involved = m_document->GetCellBrowseObjects(cell, shownTeachers, c.withCandidates);
        EXPECT_EQ(IdsOf(involved), c.involved) << c.what;
        EXPECT_EQ((involved.GetFlags() & CObjActivity::kListChoice) != 0, c.anyMayTake) << c.what;
    }
}

TEST_F(DocViewObjectsTest, ABlockInvolvesOnlyItsObjectAndAChainUnitesItsCells)
{
    CSchedCell block;
    // A block has no activity: its only object is the one it is blocked for, here T3 at index 2.
    block.m_flags = CSchedCell::kBlocked;
    block.m_blockedFor = teachers[2]->m_selfRef;
    block.m_time = At(0, 600, 645);
    EXPECT_EQ(IdsOf(m_document->GetCellBrowseObjects(block, shownTeachers, true)), (std::vector<CString>{L"T3"}));
    CSchedBrowse others;
    others.m_objectKind = kKindTeacher;
    others.m_objects.Add(teachers[1]->m_selfRef);
    EXPECT_TRUE(m_document->GetCellBrowseObjects(block, others, true).IsEmpty()) << "its object is not shown";

    CSchedCellPtr chain(Cell(AddLesson(L"A", false, 0), At(0, 480, 525)), false);
    // The lesson contributes T and the block T3, in the order of the cells. T2 is shown but
    // belongs to neither cell, so it is missing from the union.
    chain.AddCell(block);
    EXPECT_EQ(IdsOf(m_document->GetChainBrowseObjects(*chain.GetFirst(), shownTeachers, false)),
              (std::vector<CString>{L"T", L"T3"}));
}

}  // namespace
}  // namespace test
