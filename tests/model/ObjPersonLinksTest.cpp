/*
 * Checks that the links between groups, teachers and students read the same from both ends
 * whichever end is edited, and that the journal records what an edit touched. PersonsWorld builds
 * an institution with seven persons and turns the whole state into one text, so an edit that also
 * changes the wrong person fails the comparison. Set and SetFlag send edits through
 * SetPropertyValue, which updates the partners and writes the records. The table tests build a new
 * world per case, and the first of them clears the journal between preparing and editing.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/collections/ObjsGroups.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestPersons.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::List;
using test::Names;

// An institution with the three collections of persons: groups A, B and C, teachers T and U, students
// S and R, and a journal that keeps what each change records.
struct PersonsWorld {
    // Every list of every person, one object a line: the lists by their properties' keys.
    std::wstring Lists() const
    {
        std::wstring text;
        // An empty list is left out together with its key, so an expected line holding nothing but
        // a name states that all lists of that person are empty.
        const auto add = [&text](const wchar_t* key, const CDataObjs& list) {
            if (!list.IsEmpty())
                text += std::wstring(L" ") + key + L":" + static_cast<LPCTSTR>(Names(list));
        };
        for (const CObjGroup* group : {&a, &b, &c}) {
            text += static_cast<LPCTSTR>(group->m_strName);
            add(L"students", group->m_students);
            add(L"teachers", group->m_teachers);
            add(L"confwith", group->m_mayNotOverlap);
            add(L"nonconfwith", group->m_mayOverlap);
            // The mode sits in the flags of the student list, not among its entries, so it has to
            // be printed apart from the names.
            if (group->m_students.GetFlags() != CObjGroup::kModeAll)
                text += L" students-any";
            text += L"\n";
        }
        for (const CObjTeacher* teacher : {&t, &u}) {
            text += static_cast<LPCTSTR>(teacher->m_strName);
            add(L"groups", teacher->m_groups);
            text += L"\n";
        }
        for (const CObjStudent* student : {&s, &r}) {
            text += static_cast<LPCTSTR>(student->m_strName);
            add(L"groups", student->m_groups);
            add(L"electives", student->m_electives);
            // The combined list names a group once even when both lists hold it: groups A with
            // electives A and B must give "all:AB".
            add(L"all", student->GetAllGroups());
            text += L"\n";
        }
        return text;
    }

    // The records of the journal as object and property, in call order.
    std::wstring Records() const
    {
        std::wstring text;
        // Repeated records are not folded, so an object recorded twice for one property appears
        // twice and fails the comparison. An empty journal gives an empty text, which the case
        // with an unchanged list expects.
        for (const test::TestUndoJournal::Record& record : journal.m_records)
            text += std::wstring(text.empty() ? L"" : L" ") + static_cast<LPCTSTR>(record.obj->m_strName) + L":"
                + std::to_wstring(record.propId);
        return text;
    }

    // The order of these members matters, because they are initialised from top to bottom: the
    // collections take the address of the school, and the persons are added to the collections.
    // The journal comes last, so it is created after the persons and destroyed before them.
    test::TestInstitution school;
    CObjsGroups& groups = school.AddCollection(std::make_unique<CObjsGroups>(&school));
    CObjsStudents& students = school.AddCollection(std::make_unique<CObjsStudents>(&school));
    CObjsTeachers& teachers = school.AddCollection(std::make_unique<CObjsTeachers>(&school));
    CObjGroup& a = test::AddPerson<CObjGroup>(groups, L"A");
    CObjGroup& b = test::AddPerson<CObjGroup>(groups, L"B");
    CObjGroup& c = test::AddPerson<CObjGroup>(groups, L"C");
    CObjTeacher& t = test::AddPerson<CObjTeacher>(teachers, L"T");
    CObjTeacher& u = test::AddPerson<CObjTeacher>(teachers, L"U");
    CObjStudent& s = test::AddPerson<CObjStudent>(students, L"S");
    CObjStudent& r = test::AddPerson<CObjStudent>(students, L"R");
    test::TestUndoJournal journal;
};

// Replaces the whole list of the property. An entry missing from the new list is a link to be
// removed, not one left as it was.
void Set(CObj& obj, int propId, const CDataObjs& list)
{
    obj.SetPropertyValue(CObjProperty(propId, CObjPropertyValue(list)));
}

CDataObjs WithStudent(const CObjGroup& group, CObjStudent& student)
{
    // The copy keeps the present members in the new value. A list with the new student alone would
    // take the others out of the group.
    CDataObjs students(group.m_students);
    students.Add(student.m_selfRef);
    return students;
}

// Used for the two "any" properties of a group, where true gives mode 2 and false mode 1 as long
// as the collection sets none.
void SetFlag(CObj& obj, int propId, bool on)
{
    obj.SetPropertyValue(CObjProperty(propId, CObjPropertyValue(on)));
}

// Each edit from one side shows on both sides and records each object it touches once, a mode change
// its mode before its list; partners that stay are not touched.
TEST(PersonLinks, EditsFromEitherSideKeepBothSidesAndRecordEachTouchedObjectOnce)
{
    // Preparation and edit are separate functions so that the journal can be cleared between them;
    // the expected records then cover the edit alone.
    struct Case {
        const char* name;
        std::function<void(PersonsWorld&)> setUp;
        std::function<void(PersonsWorld&)> edit;
        const wchar_t* lists;
        const wchar_t* records;
    };
    // The records give the edited object first, then the partners. Moving T from A to B gives T:69
    // for its own list, A:62 for the group it leaves and B:62 for the one it joins. Going from A
    // and B to B and C leaves B out, as it holds T before and after. With electives A and B for a
    // student already in A, A's list does not change either, so S:66 and B:61 are expected.
    const Case cases[] = {
        {"a teacher moved from A to B", [](PersonsWorld& w) { Set(w.t, kPropTeacherGroups, List({&w.a})); },
         [](PersonsWorld& w) { Set(w.t, kPropTeacherGroups, List({&w.b})); },
         L"A\nB teachers:T\nC\nT groups:B\nU\nS\nR\n", L"T:69 A:62 B:62"},
        {"a group in the old and the new list keeps the teacher once",
         [](PersonsWorld& w) { Set(w.t, kPropTeacherGroups, List({&w.a, &w.b})); },
         [](PersonsWorld& w) { Set(w.t, kPropTeacherGroups, List({&w.b, &w.c})); },
         L"A\nB teachers:T\nC teachers:T\nT groups:BC\nU\nS\nR\n", L"T:69 A:62 C:62"},
        {"teachers given from the group's side", [](PersonsWorld& w) { Set(w.t, kPropTeacherGroups, List({&w.b})); },
         [](PersonsWorld& w) { Set(w.a, kPropGroupTeachers, List({&w.t, &w.u}, CObjGroup::kModeAll)); },
         L"A teachers:TU\nB teachers:T\nC\nT groups:AB\nU groups:A\nS\nR\n", L"A:62 T:69 U:69"},
        {"students-any switched on",
         [](PersonsWorld& w) { Set(w.a, kPropGroupStudents, List({&w.s, &w.r}, CObjGroup::kModeAll)); },
         [](PersonsWorld& w) { SetFlag(w.a, kPropStudentsAny, true); },
         L"A students:RS students-any\nB\nC\nT\nU\nS groups:A all:A\nR groups:A all:A\n", L"A:17 A:61"},
        {"a student's groups from its side", [](PersonsWorld& w) { Set(w.s, kPropStudentGroups, List({&w.a})); },
         [](PersonsWorld& w) { Set(w.s, kPropStudentGroups, List({&w.b})); },
         L"A\nB students:S\nC\nT\nU\nS groups:B all:B\nR\n", L"S:65 A:61 B:61"},
        {"a group both of the groups and of the electives holds the student once",
         [](PersonsWorld& w) { Set(w.s, kPropStudentGroups, List({&w.a})); },
         [](PersonsWorld& w) { Set(w.s, kPropStudentElectives, List({&w.a, &w.b})); },
         L"A students:S\nB students:S\nC\nT\nU\nS groups:A electives:AB all:AB\nR\n", L"S:66 B:61"},
        {"electives emptied", [](PersonsWorld& w) {
             // Two separate links are needed here: emptying the electives must remove S from B and
             // leave its place in A alone.
             Set(w.s, kPropStudentGroups, List({&w.a}));
             Set(w.s, kPropStudentElectives, List({&w.b}));
         },
         [](PersonsWorld& w) { Set(w.s, kPropStudentElectives, CDataObjs()); },
         L"A students:S\nB\nC\nT\nU\nS groups:A all:A\nR\n", L"S:66 B:61"},
        {"an elective member stays elective as another student joins",
         [](PersonsWorld& w) { Set(w.s, kPropStudentElectives, List({&w.a})); },
         [](PersonsWorld& w) { Set(w.a, kPropGroupStudents, WithStudent(w.a, w.r)); },
         L"A students:RS\nB\nC\nT\nU\nS electives:A all:A\nR groups:A all:A\n", L"A:61 R:65"},
        {"a student leaving a group leaves its groups and its electives", [](PersonsWorld& w) {
             // A stands in both lists of S, so emptying A's students has to clean both, which
             // gives S:65 and S:66. The elective B is no concern of A and must survive.
             Set(w.s, kPropStudentGroups, List({&w.a}));
             Set(w.s, kPropStudentElectives, List({&w.a, &w.b}));
         },
         [](PersonsWorld& w) { Set(w.a, kPropGroupStudents, CDataObjs()); },
         L"A\nB students:S\nC\nT\nU\nS electives:B all:B\nR\n", L"A:61 S:65 S:66"},
        {"a relation is kept on both groups", [](PersonsWorld& w) { Set(w.a, kPropGroupMayNotOverlap, List({&w.c})); },
         [](PersonsWorld& w) { Set(w.a, kPropGroupMayNotOverlap, List({&w.b})); },
         L"A confwith:B\nB confwith:A\nC\nT\nU\nS\nR\n", L"A:63 C:63 B:63"},
        {"the same list again changes nothing", [](PersonsWorld& w) { Set(w.t, kPropTeacherGroups, List({&w.a})); },
         [](PersonsWorld& w) { Set(w.a, kPropGroupTeachers, w.a.m_teachers); }, L"A teachers:T\nB\nC\nT groups:A\nU\nS\nR\n",
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonsWorld world;
        c.setUp(world);
        // The preparation runs through the same setters and leaves records of its own, so they are
        // dropped before the edit.
        world.journal.m_records.clear();
        c.edit(world);
        EXPECT_EQ(world.Lists(), c.lists);
        EXPECT_EQ(world.Records(), c.records);

    }
}

// Whether a group counts its members: the collection's mode when it sets one, else the list's; the
// persons belong to the groups that count them, and are full members there.
TEST(PersonLinks, TheCollectionsModeOverridesTheGroupsOwn)
{
    // A collection mode of 0 leaves the choice to the group, so the flag decides between 1 and 2.
    // The third case sets the flag but expects 1, and the fourth clears it but expects 2, because
    // there the collection decides.
    struct Case {
        int collectionMode;
        bool someOfTheGroup;
        int mode;
    };
    for (const Case& c : {Case{0, false, 1}, Case{0, true, 2}, Case{1, true, 1}, Case{2, false, 2}}) {
        SCOPED_TRACE(testing::Message() << c.collectionMode << " " << c.someOfTheGroup);
        PersonsWorld world;
        Set(world.s, kPropStudentGroups, List({&world.a}));
        Set(world.t, kPropTeacherGroups, List({&world.a}));
        SetFlag(world.a, kPropStudentsAny, c.someOfTheGroup);
        SetFlag(world.a, kPropTeachersAny, c.someOfTheGroup);
        // The collection's mode is set after the group's, and the group still holds its own flag;
        // the count mode has to be worked out from both.
        world.groups.SetPropertyValue(CObjProperty(kPropStudentsMode, CObjPropertyValue(c.collectionMode)));
        world.groups.SetPropertyValue(CObjProperty(kPropTeachersMode, CObjPropertyValue(c.collectionMode)));
        EXPECT_EQ(world.a.GetCountMode(kKindStudent), c.mode);
        EXPECT_EQ(world.a.GetCountMode(kKindTeacher), c.mode);
        // Neither setting concerns rooms, so their mode stays 1 in all four cases.
        EXPECT_EQ(world.a.GetCountMode(kKindRoom), 1);
        EXPECT_EQ(world.s.BelongsTo(world.a.m_selfRef), c.mode == 1);
        EXPECT_EQ(world.t.BelongsTo(world.a.m_selfRef), c.mode == 1);
        CDataObjs members;
        // With -1 the members of both kinds are asked for. In mode 2 the group counts nobody, so
        // the result is empty although S and T are still linked to it.
        world.a.GetMembers(members, -1);
        EXPECT_EQ(Names(members), c.mode == 1 ? L"ST" : L"");
        // The list still holds S and T from the call before when mode is 1. Expecting T alone also
        // checks that GetMembers replaces the content instead of adding to it.
        world.a.GetMembers(members, kKindTeacher);
        EXPECT_EQ(Names(members), c.mode == 1 ? L"T" : L"");
        // Related whatever the modes: the group itself, a member, a listed ancestor.
        EXPECT_TRUE(world.a.IsRelatedTo(List({&world.r, &world.s})));
        EXPECT_TRUE(world.a.IsRelatedTo(List({&world.t})));
        // R, U and B have no link to A, so a list made of them must not match.
        EXPECT_FALSE(world.a.IsRelatedTo(List({&world.r, &world.u, &world.b})));
    }
}

TEST(PersonLinks, APersonOutsideAnyCollectionUpdatesItsGroupsAndRecordsNothingOfItself)
{
    PersonsWorld world;
    CObjTeacher outside;
    outside.m_strName = L"O";
    outside.SetPropertyValue(CObjProperty(kPropTeacherGroups, CObjPropertyValue(List({&world.a}))));
    EXPECT_EQ(Names(world.a.m_teachers), L"O");
    // The teacher's own change would read O:69. It is missing because O is in no collection, while
    // A is in one and is recorded as usual.
    EXPECT_EQ(world.Records(), L"A:62");
    CDataObjs groups;
    outside.GetMemberGroups(groups);
    EXPECT_EQ(Names(groups), L"A");
}

TEST(PersonLinks, AGroupCountsItsLiveStudentsAndUnnamedOnesAndEachGender)
{
    PersonsWorld world;
    world.s.m_gender = 1;
    world.r.m_gender = 2;
    Set(world.a, kPropGroupStudents, List({&world.s, &world.r}, CObjGroup::kModeAll));
    // The three students without names are a plain number beside the list, so the total is 2
    // listed plus 3, which is 5.
    world.a.SetPropertyValue(CObjProperty(kPropGroupManualStudents, CObjPropertyValue(3)));
    CObjProperty total;
    EXPECT_EQ(world.a.GetPropertyValue(total, kPropGroupStudentsTotal).ToText(0), L"5");
    // The unnamed students have no gender and stay out of this count: S alone has gender 1.
    EXPECT_EQ(world.a.CountStudents(1), 1);
    // The member is set directly, so no list is updated and R remains listed. The count for 0
    // drops to 1 live student plus 3 unnamed, which is 4, and gender 2 has nobody left.
    world.r.m_deleted = true;
    EXPECT_EQ(world.a.CountStudents(0), 4);
    EXPECT_EQ(world.a.CountStudents(2), 0);
    EXPECT_TRUE(world.a.IsMember(world.r.m_selfRef)) << "listed, though deleted";
    EXPECT_FALSE(world.a.IsMember(world.t.m_selfRef));
}

}  // namespace
