/*
 * Checks what an activity answers about the objects around it: which it can use, which conflict
 * with it, how many persons it counts, which candidates it offers for an open list, and whether a
 * list filter lets it pass. The tests write lists, restrictions and limits straight into the maps
 * of a small test institution, then ask the activity. A second fixture adds a term, planned
 * periods and scheduled figures for the filter. The last test runs the filter on a worker thread
 * that gets its figures from a window on the test's thread, so that thread has to serve sent
 * messages until the worker signals its event.
 */
#include "foundation/data/DataObjChoices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilWaitable.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjActivity.h"
#include "model/ObjHuman.h"
#include "model/ObjPropertyInfo.h"
#include "model/seams/SchedCellObjects.h"
#include "model/seams/SchedObjectStats.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Wait.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestSchedules.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using test::List;
using test::Names;
using test::TestInstitution;
using test::TestSchedules;

constexpr WORD kChoice = CObjActivity::kListChoice;
constexpr WORD kOpen = CObjActivity::kListOpen;

// A cell that involves the objects it was given.
class TestCell final : public CSchedCellObjects {
public:
    // Answers from the activity's current lists on each call, so changes made after the cell was
    // built show through. The activity is held by reference and must outlive the cell.
    CDataObjs GetObjects(int kind) override { return m_objects.GetRefs(kind); }
    CObjActivity& m_objects;
    explicit TestCell(CObjActivity& objects) : m_objects(objects) {}
};

class ActivityFilters : public testing::Test {
protected:
    CObjActivity& NewActivity(const wchar_t* id) { return school.AddActivity(id); }
    // Replaces what the institution lists for one object and one kind: Set(group, kKindStudent,
    // ...) gives the group its students. The activity's own lists are set with ApplyRefs instead.
    void Set(CObj& obj, int kind, const CDataObjs& list) { school.m_lists[{&obj, kind}] = list; }
    // Fills a map separate from Set: the objects that obj accepts of a kind. The restriction tests
    // of IsIncompatible depend on it.
    void Allow(CObj& obj, int kind, const CDataObjs& list) { school.m_allowed[{&obj, kind}] = list; }

    // Comes first because the references below are initialized from it, in the order of their
    // declaration.
    TestInstitution school;
    TestSchedules schedules;
    CObj& teacher1 = school.Add(kKindTeacher, L"T1", L"T1");
    CObj& teacher2 = school.Add(kKindTeacher, L"T2", L"T2");
    CObj& room1 = school.Add(kKindRoom, L"R1", L"R1");
    CObj& room2 = school.Add(kKindRoom, L"R2", L"R2");
    CObj& math = school.Add(kKindSubject, L"M", L"Math");
    CObj& art = school.Add(kKindSubject, L"A", L"Art");
    CObj& group = school.Add(kKindGroup, L"G", L"G");
    // The students are created as CObjHuman because several tests set their gender.
    CObjHuman& anna = school.Add<CObjHuman>(kKindStudent, L"S1", L"Anna");
    CObjHuman& ben = school.Add<CObjHuman>(kKindStudent, L"S2", L"Ben");
    CObj& term1 = school.Add(kKindTerm, L"Y1", L"Y1");
    CObj& term2 = school.Add(kKindTerm, L"Y2", L"Y2");
    CObjActivity& activity = NewActivity(L"A1");
};

TEST_F(ActivityFilters, DepartmentsComeFromTheActivityOrElseItsFirstNamedKind)
{
    teacher1.m_departments.Add(CDataObjStr(L"North"));
    room1.m_departments.Add(CDataObjStr(L"South"));
    EXPECT_FALSE(activity.IsOutsideDepartment(L"South")) << "nothing named";
    // The rooms are applied before the teachers, so the answer below shows that the order of the
    // kinds decides, not the order of the calls.
    activity.ApplyRefs(kKindRoom, List({&room1}));
    activity.ApplyRefs(kKindTeacher, List({&teacher1}));
    EXPECT_TRUE(activity.IsOutsideDepartment(L"South")) << "the teachers are outside, though the rooms are in";
    EXPECT_TRUE(activity.CheckOutsideDepartment(L"South"));
    activity.m_departments.Add(CDataObjStr(L"South"));
    EXPECT_FALSE(activity.IsOutsideDepartment(L"South")) << "its own departments decide";
}

TEST_F(ActivityFilters, IsInMatchesFixedListsAndTheActivityItself)
{
    // A plain list without flags is fixed. One common object is enough for a match: room2 in the
    // asked list is not a room of the activity, room1 is.
    activity.ApplyRefs(kKindRoom, List({&room1}));
    EXPECT_TRUE(activity.IsIn(List({&room2, &room1})));
    EXPECT_TRUE(activity.IsIn(CDataObjs(activity.m_selfRef)));
    EXPECT_FALSE(activity.IsIn(List({&teacher1}))) << "an open (empty) teacher list";
    // The same room, now only as a choice, so nothing but the flag can change the answer.
    activity.ApplyRefs(kKindRoom, List({&room1}, kChoice));
    EXPECT_FALSE(activity.IsIn(List({&room1}))) << "a choice leaves the list open";
}

TEST_F(ActivityFilters, CanUseAnswersByTheListsMode)
{
    // The answer is a set of bits. 2 stands for an object that may be used, and 0x10 is added by a
    // choice list that is also open. A listed room then gives 0x12, an unlisted one 0x10, and an
    // object missing from a fixed list 0.
    EXPECT_EQ(activity.CanUse(room1.m_selfRef), 2) << "no rooms: any";
    activity.ApplyRefs(kKindRoom, List({&room1}, kChoice | kOpen));
    EXPECT_EQ(activity.CanUse(room1.m_selfRef), 0x12);
    EXPECT_EQ(activity.CanUse(room2.m_selfRef), 0x10);
    activity.ApplyRefs(kKindTeacher, List({&teacher1}));
    EXPECT_EQ(activity.CanUse(teacher2.m_selfRef), 0);
    EXPECT_EQ(activity.CanUseAll(CDataObjs()), 0);
    // The answers 0x12 and 0x10 combine to 0x12, but a single 0, as for teacher2 below, makes the
    // whole answer 0. An empty list gives 0 as well.
    EXPECT_EQ(activity.CanUseAll(List({&room1, &room2})), 0x12);
    EXPECT_EQ(activity.CanUseAll(List({&room1, &teacher2})), 0);
}

TEST_F(ActivityFilters, ChoiceFlagsOfAnAncestorOfAChoice)
{
    CObj& building = school.Add(kKindRoom, L"B", L"B");
    // The activity names room1 and never the building, so the flags can only be found by going
    // from the choice up to its parent.
    room1.SetParent(building.m_selfRef, false);
    activity.ApplyRefs(kKindRoom, List({&room1}));
    EXPECT_EQ(activity.GetChoiceFlags(building.m_selfRef), 0) << "not a choice list";
    activity.ApplyRefs(kKindRoom, List({&room1}, kChoice));
    EXPECT_EQ(activity.GetChoiceFlags(building.m_selfRef), kChoice);
    EXPECT_EQ(activity.GetChoiceFlags(room2.m_selfRef), 0);
    EXPECT_EQ(activity.GetChoiceFlags(CDataObj()), 0);
}

TEST_F(ActivityFilters, PersonsOutsideGroupsThatListTheirKind)
{
    CObj& parent = school.Add(kKindGroup, L"P", L"P");
    group.SetParent(parent.m_selfRef, false);
    activity.ApplyRefs(kKindGroup, List({&group}));
    // Both students name the group in their own lists. This does not make them members here: what
    // counts is whether the groups list the students.
    Set(anna, kKindGroup, List({&group}));
    Set(ben, kKindGroup, List({&group}));
    // Starts as true so that the first call has to write false.
    bool listing = true;
    EXPECT_FALSE(activity.IsOutsideGroups(anna.m_selfRef, &listing)) << "no group lists students";
    EXPECT_FALSE(listing);
    // The list sits on the parent, not on the activity's own group. Once it exists, a student
    // missing from it is outside, which is why Ben's answer changes though nothing about him did.
    Set(parent, kKindStudent, List({&anna}));
    EXPECT_FALSE(activity.IsOutsideGroups(anna.m_selfRef, &listing)) << "listed by the parent group";
    EXPECT_TRUE(listing);
    EXPECT_TRUE(activity.IsOutsideGroups(ben.m_selfRef, &listing));
}

TEST_F(ActivityFilters, CollectRelatedFindsOwnObjectsAncestorsAndCountingGroups)
{
    CObj& subjects = school.Add(kKindSubject, L"AllSubjects", L"All");
    math.SetParent(subjects.m_selfRef, false);
    activity.ApplyRefs(kKindSubject, List({&math}));
    activity.ApplyRefs(kKindGroup, List({&group}));
    EXPECT_TRUE(activity.CollectRelated(List({&subjects}), false, nullptr)) << "an ancestor of its subject";
    EXPECT_FALSE(activity.CollectRelated(List({&art}), false, nullptr));

    // Anna leads to the group through her own list, but the group is related to her only after it
    // is set to count its students.
    Set(anna, kKindGroup, List({&group}));
    EXPECT_FALSE(activity.CollectRelated(List({&anna}), false, nullptr)) << "the group does not count its students";
    school.SetGroupCountsMembers(group, kKindStudent);
    EXPECT_TRUE(activity.CollectRelated(List({&anna}), false, nullptr));
    CDataObjs found;
    // The results follow the order of the request: the group found for Anna, then Math, then its
    // parent subject. The second math adds nothing. Names joins the names without a separator.
    EXPECT_TRUE(activity.CollectRelated(List({&anna, &math, &subjects, &math}), false, &found));
    EXPECT_EQ(Names(found), L"GMathAll") << "the group for the student, each found once";
}

// A room, a teacher and a student that the activity's students or subjects exclude.
TEST_F(ActivityFilters, CapacityAndMaximumCountGroupMembersAndUnnamedStudents)
{
    // Twenty students with distinct ids and empty names, to be listed by the group rather than by
    // the activity.
    CDataObjs named;
    for (int i = 0; i < 20; ++i) {
        CString id;
        id.Format(L"N%d", i);
        CObj& student = school.Add(kKindStudent, static_cast<LPCTSTR>(id), L"");
        named.Add(student.m_selfRef);
    }
    Set(group, kKindStudent, named);
    school.m_unnamedStudents[&group] = 2;
    school.SetGroupCountsMembers(group, kKindStudent);
    activity.ApplyRefs(kKindGroup, List({&group}));
    activity.ApplyRefs(kKindStudent, List({&anna}));
    activity.m_manualStudents = 2;
    // 20 listed and 2 unnamed students of the group, Anna, and 2 entered by hand make 25. The
    // limits below are chosen around this number, so the test stops here if it differs.
    ASSERT_EQ(activity.CollectPersons(kKindStudent, nullptr), 25);

    struct Case {
        CObj* obj;
        int limit;
        bool incompatible;
    };
    // A limit refuses only when it is below 25: 20 and 24 are too small, 25 just fits. A limit of
    // 0 means no limit, not room for nobody.
    for (const Case& c : {Case{&room1, 20, true}, Case{&room1, 25, false}, Case{&room1, 0, false},
                          Case{&teacher1, 24, true}, Case{&teacher1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.obj->m_kind << " " << c.limit);
        school.m_studentLimits[c.obj] = c.limit;
        // Both start as true, so the call must clear them: too many students is neither a matter
        // of sub-objects nor a mismatch.
        bool sub = true;
        bool mismatch = true;
        EXPECT_EQ(activity.IsIncompatible(c.obj->m_selfRef, nullptr, &sub, &mismatch), c.incompatible);
        EXPECT_FALSE(sub);
        EXPECT_FALSE(mismatch);
    }
}

TEST_F(ActivityFilters, RestrictionsOfSubjectsRoomsAndTeachers)
{
    activity.ApplyRefs(kKindSubject, List({&math}));
    activity.ApplyRefs(kKindTeacher, List({&teacher1}));
    bool sub = false;
    bool mismatch = false;
    EXPECT_FALSE(activity.IsIncompatible(art.m_selfRef, nullptr, &sub, &mismatch)) << "nothing restricted";
    // The restriction belongs to the object asked about. Art accepts only teacher2 while the
    // activity has teacher1, so Art does not fit and the reason is a mismatch.
    Allow(art, kKindTeacher, List({&teacher2}));
    EXPECT_TRUE(activity.IsIncompatible(art.m_selfRef, nullptr, &sub, &mismatch));
    EXPECT_TRUE(mismatch);

    Allow(room1, kKindSubject, List({&art}));
    EXPECT_TRUE(activity.IsIncompatible(room1.m_selfRef, nullptr, &sub, &mismatch));
    EXPECT_TRUE(mismatch);
    Allow(room1, kKindSubject, List({&math}));
    EXPECT_FALSE(activity.IsIncompatible(room1.m_selfRef, nullptr, &sub, &mismatch));
    // Room1 still accepts Math, but now has a room below it. That alone makes it incompatible,
    // reported through sub while mismatch stays false.
    room2.SetParent(room1.m_selfRef, false);
    EXPECT_TRUE(activity.IsIncompatible(room1.m_selfRef, nullptr, &sub, &mismatch));
    EXPECT_TRUE(sub);
    EXPECT_FALSE(mismatch);

    Allow(teacher2, kKindSubject, List({&art}));
    // Callers that do not need the reasons may pass null for them.
    EXPECT_TRUE(activity.IsIncompatible(teacher2.m_selfRef, nullptr, nullptr, nullptr));
    // Teacher2 still accepts only Art. Being named in the activity's choice list outweighs that
    // restriction.
    activity.ApplyRefs(kKindTeacher, List({&teacher2}, kChoice));
    EXPECT_FALSE(activity.IsIncompatible(teacher2.m_selfRef, nullptr, nullptr, nullptr)) << "a listed choice";
}

TEST_F(ActivityFilters, AStudentTakesASubjectOnceInATerm)
{
    // A second activity in which Anna already has Math in term 1. The activity under test has the
    // same subject but does not name her.
    CObjActivity& taken = NewActivity(L"Taken");
    taken.m_occurrence.m_terms = List({&term1});
    taken.ApplyRefs(kKindSubject, List({&math}));
    taken.ApplyRefs(kKindStudent, List({&anna}));
    activity.ApplyRefs(kKindSubject, List({&math}));
    struct Case {
        const char* name;
        CDataObjs terms;
    };
    // An activity without a term clashes as well, as if it took place in term 1 too.
    for (const Case& c : {Case{"term 1", List({&term1})}, Case{"no term", CDataObjs()}}) {
        SCOPED_TRACE(c.name);
        activity.m_occurrence.m_terms = c.terms;
        EXPECT_TRUE(activity.IsIncompatible(anna.m_selfRef, nullptr, nullptr, nullptr));
    }
    activity.m_occurrence.m_terms = List({&term2});
    EXPECT_FALSE(activity.IsIncompatible(anna.m_selfRef, nullptr, nullptr, nullptr));
    EXPECT_FALSE(activity.IsIncompatible(ben.m_selfRef, nullptr, nullptr, nullptr));
    // Back to the clashing term, so that only the change mark explains the different answer below.
    activity.m_occurrence.m_terms = List({&term1});
    activity.m_isChange = true;
    EXPECT_FALSE(activity.IsIncompatible(anna.m_selfRef, nullptr, nullptr, nullptr)) << "a daily change";
    activity.m_isChange = false;
    // A student with a subject list of his own is refused for subjects not on it. Anna and Ben had
    // no such list until here.
    Set(ben, kKindSubject, List({&art}));
    EXPECT_TRUE(activity.IsIncompatible(ben.m_selfRef, nullptr, nullptr, nullptr)) << "Ben takes only Art";
}

TEST_F(ActivityFilters, TheStudentTestKeepsTheStudentRulesAndTellsWhomTheActivityNames)
{
    activity.ApplyRefs(kKindSubject, List({&math}));
    activity.ApplyRefs(kKindStudent, List({&anna}));
    activity.m_occurrence.m_terms = List({&term1});
    bool named = false;
    // The activity itself gives Anna Math in term 1, yet this does not count as having taken the
    // subject already; only another activity does, as Ben's case shows further down.
    EXPECT_TRUE(activity.TestStudent(anna.m_selfRef, &named));
    EXPECT_TRUE(named);
    // The student list does not bar others: Ben passes though only Anna is on it. The second
    // answer tells the two cases apart.
    EXPECT_TRUE(activity.TestStudent(ben.m_selfRef, &named));
    EXPECT_FALSE(named) << "admitted, not named";
    CObjActivity& taken = NewActivity(L"Taken");
    taken.m_occurrence.m_terms = List({&term1});
    taken.ApplyRefs(kKindSubject, List({&math}));
    taken.ApplyRefs(kKindStudent, List({&ben}));
    EXPECT_FALSE(activity.TestStudent(ben.m_selfRef, nullptr)) << "Ben takes Math in the term already";
    EXPECT_FALSE(activity.TestStudent(teacher1.m_selfRef, nullptr)) << "no student";
}

TEST_F(ActivityFilters, TheStudentTestAdmitsByGenderAndTheStudentRules)
{
    // The maxima below show the meaning: 1 is counted as male and 2 as female.
    anna.m_gender = 2;
    ben.m_gender = 1;
    activity.ApplyRefs(kKindStudent, List({&anna}));
    // Starts as true, so that the refused subject must also reset it.
    bool named = true;
    EXPECT_FALSE(activity.TestStudent(math.m_selfRef, &named)) << "not a student";
    EXPECT_FALSE(named);
    EXPECT_TRUE(activity.TestStudent(anna.m_selfRef, &named));
    EXPECT_TRUE(named);
    EXPECT_TRUE(activity.TestStudent(ben.m_selfRef, &named));
    EXPECT_FALSE(named);

    // A maximum of 0 for a gender admits none of it; -1 leaves it free.
    activity.m_maxStudentsMale = 0;
    EXPECT_FALSE(activity.TestStudent(ben.m_selfRef, nullptr));
    EXPECT_TRUE(activity.TestStudent(anna.m_selfRef, nullptr));
    // The male maximum is lifted before the female one is set, so that one rule at a time decides.
    activity.m_maxStudentsMale = -1;
    activity.m_maxStudentsFemale = 0;
    EXPECT_FALSE(activity.TestStudent(anna.m_selfRef, &named));
    EXPECT_TRUE(named) << "the second answer does not depend on the first";
    activity.m_maxStudentsFemale = -1;

    // Ben takes only Art: the enrolment rule of the student's restrictions.
    activity.ApplyRefs(kKindSubject, List({&math}));
    Set(ben, kKindSubject, List({&art}));
    EXPECT_FALSE(activity.TestStudent(ben.m_selfRef, nullptr));
    // The next line also gives Ben a subject list that fits, which leaves the deletion as the only
    // ground for refusing him.
    ben.m_deleted = true;
    Set(ben, kKindSubject, List({&math}));
    EXPECT_FALSE(activity.TestStudent(ben.m_selfRef, nullptr)) << "deleted";

    activity.m_maxStudents = 20;
    activity.m_maxStudentsMale = 12;
    // The quota holds the maxima as they are set, including -1 for a gender without a limit.
    const CObjActivity::CStudentQuota quota = activity.GetStudentQuota();
    EXPECT_EQ(quota.total, 20);
    EXPECT_EQ(quota.male, 12);
    EXPECT_EQ(quota.female, -1);
}

// The count alone must agree with the merged list: each person once, however many lists name them,
// and deleted ones left out.
TEST_F(ActivityFilters, PersonsCountedOnceAcrossCountingGroupsAndTheActivitysList)
{
    CObjHuman& carl = school.Add<CObjHuman>(kKindStudent, L"S3", L"Carl");
    CObjHuman& dan = school.Add<CObjHuman>(kKindStudent, L"S4", L"Dan");
    CObj& other = school.Add(kKindGroup, L"G2", L"G2");
    // Carl is listed three times, by both groups and by the activity, and Dan only by the first
    // group.
    Set(group, kKindStudent, List({&carl, &dan}));
    Set(other, kKindStudent, List({&ben, &carl}));
    school.SetGroupCountsMembers(group, kKindStudent);
    school.SetGroupCountsMembers(other, kKindStudent);
    activity.ApplyRefs(kKindGroup, List({&group, &other}));
    activity.ApplyRefs(kKindStudent, List({&anna, &carl}));
    dan.m_deleted = true;
    CDataObjs persons;
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr, nullptr, &persons), 3);
    // The groups come first in their order, then the activity's own students, and Carl keeps his
    // first place. Dan stays in this list though he is deleted, but is not counted: four names, 3
    // persons.
    EXPECT_EQ(Names(persons), L"CarlDanBenAnna");
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr), 3);

    // Counting groups that list nobody leave the activity's own list as it stands.
    Set(group, kKindStudent, CDataObjs());
    Set(other, kKindStudent, CDataObjs());
    // Anna and the deleted Dan remain, which gives 1. Skipping the merge must not bring Dan into
    // the count.
    activity.ApplyRefs(kKindStudent, List({&anna, &dan}));
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr, nullptr, &persons), 1);
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr), 1);
}

TEST_F(ActivityFilters, PersonsByGenderAreNamedOnes)
{
    anna.m_gender = 2;
    ben.m_gender = 1;
    CObjHuman& carl = school.Add<CObjHuman>(kKindStudent, L"S3", L"Carl");
    carl.m_gender = 1;
    Set(group, kKindStudent, List({&carl}));
    school.SetGroupCountsMembers(group, kKindStudent);
    school.m_unnamedStudents[&group] = 4;
    activity.ApplyRefs(kKindGroup, List({&group}));
    activity.ApplyRefs(kKindStudent, List({&anna, &ben}));
    activity.m_manualStudents = 3;
    // Gender 0 counts everybody: the named Carl, Anna and Ben, 4 unnamed ones of the group and 3
    // entered by hand. The 7 without a name have no gender, so asking for 1 or 2 finds only 2 and
    // 1.
    EXPECT_EQ(activity.CountPersons(kKindStudent, 0, nullptr), 10);
    EXPECT_EQ(activity.CountPersons(kKindStudent, 1, nullptr), 2);
    EXPECT_EQ(activity.CountPersons(kKindStudent, 2, nullptr), 1);
    EXPECT_EQ(activity.CountPersons(kKindRoom, 1, nullptr), 0);
    // The call adds to this value instead of overwriting it: 1 + 4 + 3 gives 8.
    int extra = 1;
    CDataObjs persons;
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr, &extra, &persons), 10);
    EXPECT_EQ(extra, 8);
    EXPECT_EQ(Names(persons), L"CarlAnnaBen");
    CObjProperty shown;
    // The total comes first, then males and females in brackets. The brackets disappear when no
    // named person has a gender.
    EXPECT_EQ(activity.GetPropertyValue(shown, 289).ToText(0), L"10 (2/1)");
    for (CObjHuman* student : {&anna, &ben, &carl})
        student->m_gender = 0;
    EXPECT_EQ(activity.GetPropertyValue(shown, 289).ToText(0), L"10");

    CObj& other = school.Add(kKindGroup, L"G2", L"G2");
    // The quantity of each entry is the limit for that group: 5 for the other group, 7 for the
    // fixture's.
    activity.m_maxStudentsPerGroup = CDataObjs(CDataObj(&other, 5));
    activity.m_maxStudentsPerGroup.Add(CDataObj(&group, 7));
    CDataObjs limits;
    activity.SelectGroupLimits(limits, nullptr);
    EXPECT_EQ(limits.GetCount(), 0) << "no named student of the activity is in a group";
    const CDataObjs carlOnly = List({&carl});
    // With a list of persons given, these are looked up instead of the activity's own students.
    // Carl belongs to the first group, so only its entry with 7 is taken over.
    activity.SelectGroupLimits(limits, &carlOnly);
    ASSERT_EQ(limits.GetCount(), 1);
    EXPECT_EQ(limits.GetPtrAt(0)->m_pObj, &group);
    EXPECT_EQ(limits.GetPtrAt(0)->m_qty, 7);
}

TEST_F(ActivityFilters, CandidateSubjectsOfFixedAndChoiceTeachers)
{
    // Without a teacher there is nothing to derive subjects from, and the answer is false.
    EXPECT_FALSE(activity.CollectCandidateSubjects(*std::make_unique<CDataObjs>(), nullptr));
    CObj& music = school.Add(kKindSubject, L"Mu", L"Music");
    Set(teacher1, kKindSubject, List({&math, &art}));
    Set(teacher2, kKindSubject, List({&art, &music}));
    // Fixed teachers all take part, so a subject must suit each of them: Math and Art against Art
    // and Music leaves Art.
    activity.ApplyRefs(kKindTeacher, List({&teacher1, &teacher2}));
    CDataObjs out;
    EXPECT_TRUE(activity.CollectCandidateSubjects(out, nullptr));
    EXPECT_EQ(Names(out), L"Art");
    // With a choice one suitable teacher is enough, so the lists are united and Art appears once.
    activity.ApplyRefs(kKindTeacher, List({&teacher1, &teacher2}, kChoice));
    out.RemoveAll(true);
    EXPECT_TRUE(activity.CollectCandidateSubjects(out, nullptr));
    EXPECT_EQ(Names(out), L"MathArtMusic");
}

TEST_F(ActivityFilters, CandidateTeachersFallBackOnUnboundOnes)
{
    activity.ApplyRefs(kKindSubject, List({&math}));
    activity.ApplyRefs(kKindGroup, List({&group}));
    CObj& teacher3 = school.Add(kKindTeacher, L"T3", L"T3");
    Set(math, kKindTeacher, List({&teacher1, &teacher3}));
    Set(group, kKindTeacher, List({&teacher2}));
    // This binds T3 to a group, which keeps him out of the fallback.
    Set(teacher3, kKindGroup, List({&group}));
    CDataObjs out;
    // Math lists T1 and T3, the group lists T2, so no teacher is on both lists. The fallback then
    // offers those who are not bound otherwise.
    EXPECT_TRUE(activity.CollectCandidateTeachers(out, nullptr));
    EXPECT_EQ(Names(out), L"T2T1") << "the group's teacher bound to no subject, then the subject's bound to no group";
    // T1 is now on both lists, and this common teacher alone is offered: T2 no longer appears.
    Set(group, kKindTeacher, List({&teacher2, &teacher1}));
    out.RemoveAll(true);
    EXPECT_TRUE(activity.CollectCandidateTeachers(out, nullptr));
    EXPECT_EQ(Names(out), L"T1");
}

TEST_F(ActivityFilters, CandidateRoomsAndStudentsAndTheRuleKinds)
{
    CObj& projector = school.Add(kKindEquipment, L"Q", L"Q");
    Set(projector, kKindRoom, List({&room1, &room2}));
    Set(math, kKindRoom, List({&room2}));
    activity.ApplyRefs(kKindEquipment, List({&projector}));
    activity.ApplyRefs(kKindSubject, List({&math}));
    // Starts with Anna to show that candidates are appended and that a kind without a rule leaves
    // the list untouched. This is also why the tests empty the list between calls.
    CDataObjs out(anna.m_selfRef);
    EXPECT_FALSE(activity.GetRefsByRule(kKindGroup, out, nullptr));
    EXPECT_FALSE(activity.GetRefsByRule(kKindEquipment, out, nullptr));
    EXPECT_EQ(Names(out), L"Anna");
    // The projector works in R1 and R2, Math in R2, so only R2 satisfies both.
    EXPECT_TRUE(activity.GetRefsByRule(kKindRoom, out, nullptr));
    EXPECT_EQ(Names(out), L"AnnaR2");
    // R2 takes 1 student and the activity has 2. The answer stays true because a rule did apply,
    // though the limit removes its only result.
    school.m_studentLimits[&room2] = 1;
    activity.m_manualStudents = 2;
    out.RemoveAll(true);
    EXPECT_TRUE(activity.CollectCandidateRooms(out, nullptr)) << "found, though too small";
    EXPECT_TRUE(out.IsEmpty());

    Set(math, kKindStudent, List({&anna, &ben}));
    Set(group, kKindStudent, List({&ben}));
    // The subject lists Anna and Ben, the group only Ben, so Ben is the common one.
    activity.ApplyRefs(kKindGroup, List({&group}));
    out.RemoveAll(true);
    EXPECT_TRUE(activity.CollectCandidateStudents(out, nullptr));
    EXPECT_EQ(Names(out), L"Ben");

    activity.ApplyRefs(kKindRoom, List({&room1}, kChoice));
    out.RemoveAll(true);
    EXPECT_TRUE(activity.CopyRefsIfFlagged(kKindRoom, out, nullptr));
    EXPECT_EQ(Names(out), L"R1") << "the choice list itself";
    // Objects that are not activities are skipped: Anna contributes nothing, so a list of her
    // alone gives false.
    EXPECT_TRUE(AnyActivityRefsByRule(List({&anna, &activity}), kKindStudent, out));
    EXPECT_FALSE(AnyActivityRefsByRule(List({&anna}), kKindStudent, out));
    for (const int kind : {0, 2, 4, 5})
        EXPECT_TRUE(IsRuleKind(kind)) << kind;
    for (const int kind : {1, 3, 6, 7})
        EXPECT_FALSE(IsRuleKind(kind)) << kind;
}

TEST_F(ActivityFilters, ACellStandsInForOpenLists)
{
    CObjActivity& placed = NewActivity(L"Placed");
    placed.ApplyRefs(kKindSubject, List({&art}));
    TestCell cell(placed);
    Set(art, kKindRoom, List({&room1}));
    CDataObjs out;
    // The activity names nothing that leads to rooms. Only with the cell does Art, the subject of
    // the placed activity, supply its room R1.
    EXPECT_FALSE(activity.CollectCandidateRooms(out, nullptr));
    EXPECT_TRUE(activity.CollectCandidateRooms(out, &cell));
    EXPECT_EQ(Names(out), L"R1");
}

// Scheduled status through the schedules: the activity plans two periods in term 1.
class ActivityListFilter : public ActivityFilters {
protected:
    ActivityListFilter()
    {
        activity.m_occurrence.m_terms = List({&term1});
        school.Collection(kKindActivity).m_nQtySum = 2;
    }
    // The activity answers its own planned quantity for its terms.
    void Plan(int periods)
    {
        activity.m_inMinutes = false;
        activity.m_quantity = periods;
    }
    // Writes the figure for the activity in term 1, with the cells as the middle part of the
    // quantity.
    void ScheduleCells(int cells) { schedules.SetFigure(schedules.Stats(activity, term1), 1, CObjQuantity(0, cells, 0)); }
    // Asks for term 1 with no weeks and no pane window, so the status is worked out without a
    // message to another thread.
    bool Passes(int flags, CDataArrayMapped<int, CDataObjs>* kindMap = nullptr)
    {
        return activity.PassesFilter(flags, kindMap, terms, CDataObjs(), false, nullptr, 12);
    }

    const CDataObjs terms = List({&term1});
};

TEST_F(ActivityListFilter, StatusCriteria)
{
    struct Case {
        const char* name;
        int planned;
        int cells;  // -1: no schedule data
        int flags;
        bool passes;
    };
    // Bit 0x1 asks for complete activities, 0x2 for incomplete ones and 0x4 for a missing choice;
    // 0x78 contains none of them, so the status does not matter. With 2 periods planned, 1 cell is
    // incomplete and 2 are complete. With nothing planned, no cell counts as incomplete but a
    // single one as complete.
    for (const Case& c : {
             Case{"all criteria", 2, 1, 0xFF, true},
             Case{"no status asked", 2, 1, 0x78, true},
             Case{"complete", 2, 2, 0x1, true},
             Case{"half asked as complete", 2, 1, 0x1, false},
             Case{"half", 2, 1, 0x2, true},
             Case{"nothing planned nor scheduled", 0, 0, 0x2, true},
             Case{"nothing planned, one cell", 0, 1, 0x1, true},
             Case{"nothing planned, one cell, as incomplete", 0, 1, 0x2, false},
             Case{"no kind map for a missing choice", 2, 2, 0x4, false},
         }) {
        SCOPED_TRACE(c.name);
        // A new set of schedules for each case, so that no figure of the previous case remains.
        TestSchedules fresh;
        Plan(c.planned);
        if (c.cells >= 0)
            fresh.SetFigure(fresh.Stats(activity, term1), 1, CObjQuantity(0, c.cells, 0));
        EXPECT_EQ(Passes(c.flags), c.passes);
    }
}

TEST_F(ActivityListFilter, MissingChoiceOfAUsedKind)
{
    // Gives the activities a property that refers to rooms, the kind whose choice is tested.
    school.Collection(kKindActivity).m_infos.Add(std::make_unique<CObjPropertyInfo>(78, kKindActivity, L"rooms", 0, L"r", kKindRoom, 0, nullptr, L"", false));
    CDataObjChoices choices;
    activity.ApplyRefs(kKindRoom, List({&room1, &room2}, kChoice));
    // The map holds the objects chosen so far by kind. It has no room yet while the activity
    // offers two, so the choice is missing.
    EXPECT_TRUE(Passes(0x4, &choices)) << "no room chosen";
    choices.Lookup(kKindRoom)->Add(room1.m_selfRef);
    EXPECT_FALSE(Passes(0x4, &choices));
    // Makes the choice missing again, so that only the unused kind can explain the refusal.
    choices.Lookup(kKindRoom)->RemoveAll(true);
    school.m_unusedKinds.insert(kKindRoom);
    EXPECT_FALSE(Passes(0x4, &choices)) << "rooms are switched off";
}

TEST_F(ActivityListFilter, TermsOccurrenceAndCollection)
{
    const CDataObjs otherTerm = List({&term2});
    // Bit 0x80 lifts the test of the terms: 0x7F refuses an activity of term 1 when term 2 is
    // asked for, 0xFF accepts it. An empty list of terms does not restrict either.
    EXPECT_FALSE(activity.PassesFilter(0x7F, nullptr, otherTerm, CDataObjs(), false, nullptr, 12));
    EXPECT_TRUE(activity.PassesFilter(0xFF, nullptr, otherTerm, CDataObjs(), false, nullptr, 12));
    EXPECT_TRUE(activity.PassesFilter(0x7F, nullptr, CDataObjs(), CDataObjs(), false, nullptr, 12));

    CObj& week1 = school.Add(kKindWeek, L"W1", L"W1");
    CObj& week2 = school.Add(kKindWeek, L"W2", L"W2");
    // Weeks of the activity's term, so that only the weeks decide.
    week1.SetParent(term1.m_selfRef, false);
    week2.SetParent(term1.m_selfRef, false);
    activity.m_occurrence.m_weeks = List({&week1});
    struct Case {
        int flags;
        CObj* week;
        bool passes;
    };
    // Bit 0x08 asks for activities that take place in the given week, 0x10 for those that do not.
    // The activity has week 1 only, so 0x88 accepts week 1 and 0x90 week 2. With both bits, 0x98,
    // the week no longer matters.
    for (const Case& c : {Case{0x88, &week1, true}, Case{0x88, &week2, false}, Case{0x90, &week1, false},
                          Case{0x90, &week2, true}, Case{0x98, &week2, true}}) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << (c.week == &week1 ? 1 : 2));
        EXPECT_EQ(activity.PassesFilter(c.flags, nullptr, terms, List({c.week}), false, nullptr, 12), c.passes);
    }
    // Bit 0x20 admits this activity, while 0x40 without it does not.
    EXPECT_TRUE(Passes(0xA0)) << "curricular";
    EXPECT_FALSE(Passes(0xC0));

    // A change is refused even with every flag set, so no choice of criteria brings it into the
    // list.
    activity.m_isChange = true;
    EXPECT_FALSE(Passes(0xFF));
    activity.m_isChange = false;
    school.AddCollection(std::make_unique<CObjs>(&school, kKindChangeActivities, L"change-activities", L"a"));
    // Only the pointer to the collection is exchanged. An activity of another collection, or of
    // none, is refused under all criteria.
    activity.m_pObjs = school.GetObjs(kKindChangeActivities);
    EXPECT_FALSE(Passes(0xFF));
    activity.m_pObjs = nullptr;
    EXPECT_FALSE(Passes(0xFF));
    activity.m_pObjs = &school.Collection(kKindActivity);
}

// The pane's window computes the scheduled quantity on its own thread while the worker waits.
class PaneWindow {
public:
    // The worker must pass the same number to PassesFilter, since the window procedure uses it to
    // recognize the request.
    static constexpr int kCode = 12;

    PaneWindow()
    {
        // The static makes the registration run once, because registering the same class name a
        // second time would fail. Each PaneWindow then creates its own window of that class.
        static const ATOM registered = [] {
            WNDCLASS description;
            description.lpfnWndProc = &Procedure;
            description.lpszClassName = L"VantorTestActivitiesPane";
            return RegisterClass(&description);
        }();
        EXPECT_NE(registered, 0);
        // A window belongs to the thread that creates it, and messages sent to it from other
        // threads are handled there. Creating it in the test is what puts the calculation on the
        // test's thread.
        m_window = CreateWindowEx(0, L"VantorTestActivitiesPane", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    ~PaneWindow() { DestroyWindow(m_window); }
    // A copy would destroy the same window a second time.
    PaneWindow(const PaneWindow&) = delete;
    PaneWindow& operator=(const PaneWindow&) = delete;

    HWND Handle() const { return m_window; }
    // The thread that last served a request, or 0 if none did since the test reset it. It is
    // written and read on the window's own thread, so it needs no lock.
    static inline DWORD s_servedOn = 0;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Everything else, including the messages sent while the window is being created, must get
        // the default handling.
        if (message != WM_APP_THREAD_CALL || wParam != kCode)
            return DefWindowProc(window, message, wParam, lParam);
        s_servedOn = GetCurrentThreadId();
        auto& data = *reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
        // The slots hold addresses of the caller's variables. The activity and the percent are
        // themselves pointers there and need one more dereference than the two lists.
        CObjActivity& activity = **static_cast<CObjActivity**>(data.m_slots[0]);
        const CDataObjs& terms = *static_cast<CDataObjs*>(data.m_slots[1]);
        const CDataObjs& days = *static_cast<CDataObjs*>(data.m_slots[2]);
        int* percent = *static_cast<int**>(data.m_slots[3]);
        // The figures go straight into the caller's result, which stays valid because the worker
        // waits for the window's answer.
        activity.GetScheduledQuantity(*static_cast<CObjQuantity*>(data.m_result), terms, days, nullptr, nullptr,
                                      percent, nullptr, -1);
        return 0;
    }

    HWND m_window = nullptr;
};

// Shared between the test and the worker by address. The activity and the terms are only borrowed,
// and the job must exist until done is signalled.
struct FilterJob {
    CObjActivity* activity;
    const CDataObjs* terms;
    HWND pane;
    int flags;
    bool passed = false;
    HANDLE done = nullptr;
};

int RunFilterJob(LPVOID parameter)
{
    auto& job = *static_cast<FilterJob*>(parameter);
    job.passed = job.activity->PassesFilter(job.flags, nullptr, *job.terms, CDataObjs(), true, job.pane, PaneWindow::kCode);
    // Comes after the result is stored: once the event is set, the test reads passed and may let
    // the job go out of scope.
    SetEvent(job.done);
    return 0;
}

TEST_F(ActivityListFilter, AWorkerAsksThePaneForTheStatusWhileThePaneWaits)
{
    Plan(2);
    // 2 cells for 2 planned periods make the activity complete, so 0x1 passes and 0x2 does not.
    ScheduleCells(2);
    PaneWindow pane;
    ASSERT_NE(pane.Handle(), nullptr);
    for (const auto& [flags, passes] : {std::pair{0x1, true}, std::pair{0x2, false}}) {
        SCOPED_TRACE(flags);
        // Cleared for each round, so that the thread found afterwards comes from this round's
        // request.
        PaneWindow::s_servedOn = 0;
        FilterJob job{&activity, &terms, pane.Handle(), flags};
        // Created unsignalled and with manual reset, so it stays set once the worker has finished.
        job.done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        CUtilWorkingThread* worker = StartWorkingThread(&RunFilterJob, "filter", &job, 0, CREATE_SUSPENDED);
        ASSERT_NE(worker, nullptr);
        worker->ResumeThread();
        // A plain wait would leave both threads stuck: the worker waits for the window's answer,
        // and the window can only answer while this thread serves sent messages.
        EXPECT_EQ(WaitServingSentMessages(job.done), WAIT_OBJECT_0);
        EXPECT_EQ(job.passed, passes);
        // Shows that the quantity was worked out on the pane's thread and not on the worker.
        EXPECT_EQ(PaneWindow::s_servedOn, GetCurrentThreadId());
        CloseHandle(job.done);
    }
}

}  // namespace
