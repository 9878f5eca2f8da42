/*
 * Asks schedule cells for the objects behind a type code and checks the answers as id strings. The
 * objects come from lists the activity names itself, from choices stored in the cell where the
 * activity merely offers a list, or from the object a blocked cell stands for. A table runs its
 * codes through the plain, filtered and counting forms of the query, which have to agree. Further
 * tests fetch a single object by index and let an activity ask a cell for its choices.
 */
#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "schedule/cells/SchedCell.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using test::Ids;
using test::List;

// A1 names its teachers (T1, T2 an assistant), its students (S2), groups G3 (whose students S1 and S3
// take part in all of its activities, with 5 unnamed ones, its teacher T2 only in some) and G4 (whose
// teacher T1 takes part in all), and R1 as its start room. A2 offers teachers T1 and T2 and rooms R1
// and R2 to choose from.
class SchedCellObjects : public testing::Test, protected test::TestCells {
protected:
    SchedCellObjects()
    {
        g3.m_students = List({&s1, &s3});
        // The flags on a member list decide whether the members count for the group: S1 and S3
        // come back as group students, while T2 under kModeSome stays out of the group teachers.
        g3.m_students.SetFlags(CObjGroup::kModeAll);
        g3.m_unnamedStudents = 5;
        g3.m_teachers = List({&t2});
        g3.m_teachers.SetFlags(CObjGroup::kModeSome);
        g4.m_teachers = List({&t1});
        g4.m_teachers.SetFlags(CObjGroup::kModeAll);
        a1.ApplyRefs(kKindTeacher, List({&t1}));
        a1.ApplyRefs(kKindAssistants, List({&t2}));
        a1.ApplyRefs(kKindStudent, List({&s2}));
        a1.ApplyRefs(kKindGroup, List({&g3, &g4}));
        a1.ApplyRefs(kKindRoom, List({&r1}));
        a1.ApplyRefs(kKindStartRoom, List({&r1}));
        // kListChoice turns the list into an offer, so a cell of A2 has no teacher or room until
        // SetChoices stores one.
        a2.ApplyRefs(kKindTeacher, List({&t1, &t2}, CObjActivity::kListChoice));
        a2.ApplyRefs(kKindRoom, List({&r1, &r2}, CObjActivity::kListChoice));
    }

    CObj& s2 = school.Add(kKindStudent, L"S2");
    CObj& s3 = school.Add(kKindStudent, L"S3");
    CObjGroup& g3 = school.AddOfClass<CObjGroup>(L"G3");
    CObjGroup& g4 = school.AddOfClass<CObjGroup>(L"G4");
};

TEST_F(SchedCellObjects, ObjectsOfEveryTypeCode)
{
    CSchedCell named = Cell(&a1, d1, 480, 540);
    named.SetChoices(kKindRoom, CDataObjs(Ref(r2)));  // R1 is named: the choice does not count
    CSchedCell chosen = Cell(&a2, d1, 480, 540);
    CDataObjs rooms = CDataObjs(Ref(r2, OBJREF_START_ROOM));
    chosen.SetChoices(kKindRoom, rooms);
    CDataObjs teachers = List({&t1});
    // The role travels in the reference's flags: T2 counts as an assistant and T1, without the
    // flag, as a main teacher.
    teachers.AddWithFlags(Ref(t2), OBJREF_ASSISTANT);
    chosen.SetChoices(kKindTeacher, teachers);
    const CSchedCell unchosen = Cell(&a2, d1, 480, 540);
    const CSchedCell roomBlocked = Blocked(r1, d1, 480, 540);
    const CSchedCell teacherBlocked = Blocked(t1, d1, 480, 540);

    const struct {
        const char* what;
        // The rows refer to the cells above instead of copying them, so those cells have to
        // outlive the table.
        const CSchedCell& cell;
        int code;
        const char* objects;
    } cases[] = {
        {"named teachers", named, kKindTeacher, "T1 T2"},
        {"named main teachers", named, kKindMainTeachers, "T1"},
        {"named assistants", named, kKindAssistants, "T2"},
        {"named observers", named, kKindObservers, ""},
        {"named rooms, whatever was chosen", named, kKindRoom, "R1"},
        {"named start room", named, kKindStartRoom, "R1"},
        {"named end room", named, kKindEndRoom, ""},
        {"the activity", named, kKindActivity, "A1"},
        {"no set", named, kKindSet, ""},
        {"group students of groups taking part in all", named, kKindGroupStudents, "S1 S3"},
        {"group teachers of groups taking part in all", named, kKindGroupTeachers, "T1"},
        {"students with the group students", named, kKindStudentsAndGroupStudents, "S1 S2 S3"},
        {"teachers with the group teachers", named, kKindTeachersAndGroupTeachers, "T1 T2"},
        {"chosen rooms", chosen, kKindRoom, "R2"},
        {"chosen start room", chosen, kKindStartRoom, "R2"},
        {"no chosen end room", chosen, kKindEndRoom, ""},
        {"chosen main teachers", chosen, kKindMainTeachers, "T1"},
        {"chosen assistants", chosen, kKindAssistants, "T2"},
        {"nothing chosen", unchosen, kKindRoom, ""},
        {"blocked room", roomBlocked, kKindRoom, "R1"},
        {"blocked room as start room", roomBlocked, kKindStartRoom, "R1"},
        {"blocked room as end room", roomBlocked, kKindEndRoom, "R1"},
        {"blocked room has no teachers", roomBlocked, kKindTeacher, ""},
        {"blocked teacher as start room", teacherBlocked, kKindStartRoom, ""},
        {"blocked teacher", teacherBlocked, kKindTeacher, "T1"},
    };
    // S2 is the one student the activity names itself, T1 a teacher it names and a group's.
    const auto notS2OrT1 = [this](CObj& obj) { return &obj != &s2 && &obj != &t1; };
    for (const auto& c : cases) {
        const CDataObjs objects = c.cell.GetObjects(c.code);
        EXPECT_EQ(Ids(objects), c.objects) << c.what;
        // The list's own flags are 1 even when the list is empty.
        EXPECT_EQ(objects.GetFlags(), 1) << c.what;
        const CDataObjs all = c.cell.GetObjectsWhere(c.code, [](CObj&) { return true; });
        EXPECT_EQ(Ids(all), c.objects) << c.what;
        EXPECT_EQ(all.GetFlags(), 1) << c.what;
        // The filter has to act on the same objects the plain query gives, so the expected list is
        // made by filtering that result by hand.
        CDataObjs expected;
        for (int i = 0; i < objects.GetCount(); ++i) {
            if (notS2OrT1(*objects.GetPtrAt(i)->m_pObj))
                expected.Add(*objects.GetPtrAt(i));
        }
        EXPECT_EQ(Ids(c.cell.GetObjectsWhere(c.code, notS2OrT1)), Ids(expected)) << c.what;
        // Starting from -1 tells a count of 0 from a count that was not written. Group students
        // add G3's unnamed ones, 2 + 5 = 7, though the list holds just S1 and S3.
        int count = -1;
        c.cell.GetObjects(c.code, &count, nullptr, nullptr);
        EXPECT_EQ(count, objects.GetCount() + (c.code == kKindGroupStudents ? 5 : 0)) << c.what;
    }
}

TEST_F(SchedCellObjects, IndexModeGivesOneObject)
{
    const CSchedCell cell = Cell(&a1, d1, 480, 540);
    for (const auto& [index, id] : {std::pair{0, "T1"}, std::pair{1, "T2"}, std::pair{2, "(none)"}}) {
        int at = index;
        // With an index given, the returned list is empty and the object goes into ref. Starting
        // as U1 shows that index 2, past T1 and T2, clears ref instead of leaving it alone.
        CDataObj ref = Ref(u1);
        EXPECT_TRUE(cell.GetObjects(kKindTeacher, nullptr, &at, &ref).IsEmpty());
        EXPECT_EQ(test::ObjectId(ref), id);
        EXPECT_EQ(at, index);
    }
}

TEST_F(SchedCellObjects, AnActivityAsksACellForItsOpenObjects)
{
    // Subjects hang on the teacher here, so the answer shows which teachers were asked: the chosen
    // T1 gives U1, and without a cell both offered teachers count.
    school.m_lists[{&t1, kKindSubject}] = List({&u1});
    school.m_lists[{&t2, kKindSubject}] = List({&u2});
    CSchedCell cell = Cell(&a2, d1, 480, 540);
    cell.SetChoices(kKindTeacher, List({&t1}));
    CDataObjs subjects;
    ASSERT_TRUE(a2.CollectCandidateSubjects(subjects, &cell));
    EXPECT_EQ(Ids(subjects), "U1");
    // Emptied first, so that U1 in the next result can only come from the second call.
    subjects.RemoveAll(true);
    ASSERT_TRUE(a2.CollectCandidateSubjects(subjects, nullptr));
    EXPECT_EQ(Ids(subjects), "U1 U2");
}

}  // namespace
