/*
 * Fills the trees that show teachers and students under their groups or subjects, then changes
 * memberships and checks that the rows follow. RefillExtraTrees builds the trees once; the later
 * setters are expected to move the rows without another refill. Outline turns a tree into lines
 * indented by two blanks per level, and the tests address these by index. Each group or subject
 * has a header row with a count directly below it, and its persons stand one level under that
 * header.
 */
#include "foundation/data/DataTree.h"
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
#include "tests/model/TestTrees.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::List;
using test::Outline;
using PersonTreeRows = std::vector<std::wstring>;

// Groups Alpha (with the sub-group Alpha 1) and Beta, teachers and students, and the trees of the
// teachers and students by groups.
class PersonsTrees : public testing::Test {
protected:
    // The initialisers build on each other: collections need the institution, and persons need
    // their collection. Moving a member up past one it uses would break the fixture.
    test::TestInstitution school;
    CObjsGroups& groups = school.AddCollection(std::make_unique<CObjsGroups>(&school));
    CObjsStudents& students = school.AddCollection(std::make_unique<CObjsStudents>(&school));
    CObjsTeachers& teachers = school.AddCollection(std::make_unique<CObjsTeachers>(&school));
    CObjGroup& alpha = test::AddPerson<CObjGroup>(groups, L"A", L"Alpha");
    CObjGroup& beta = test::AddPerson<CObjGroup>(groups, L"B", L"Beta");
    CObjTeacher& tom = test::AddPerson<CObjTeacher>(teachers, L"T1", L"Tom");
    CObjTeacher& una = test::AddPerson<CObjTeacher>(teachers, L"T2", L"Una");
    CObjStudent& anna = test::AddPerson<CObjStudent>(students, L"S1", L"Anna");
};

TEST_F(PersonsTrees, ByGroupsTreesFillAndFollowMembershipChanges)
{
    // Made in this test and not in the fixture, because the other tests count the rows of two
    // groups.
    CObjGroup& sub = test::AddPerson<CObjGroup>(groups, L"A1", L"Alpha 1");
    sub.SetParent(alpha.m_selfRef, true);
    tom.SetGroups(List({&alpha}), true);
    una.SetGroups(List({&beta}), true);
    // Anna belongs to Beta by her elective alone, so her row shows that the tree takes in
    // electives as well as ordinary groups.
    anna.SetElectiveGroups(List({&beta}), true);
    teachers.RefillExtraTrees();
    students.RefillExtraTrees();
    const PersonTreeRows filled = Outline(teachers.m_byGroups);
    // Three groups with a header each make six rows, and Tom and Una bring them to eight.
    ASSERT_EQ(filled.size(), 8u);
    EXPECT_EQ(filled[0], L"Alpha");
    EXPECT_EQ(filled[2], L"    Tom");
    EXPECT_EQ(filled[3], L"  Alpha 1");
    EXPECT_EQ(filled[5], L"Beta");
    EXPECT_EQ(filled[7], L"    Una");
    // Rows 1, 4 and 6 are the headers. Their wording is left open; they are checked for
    // indentation and, further on, for the count.
    for (const std::size_t header : {1u, 4u, 6u})
        EXPECT_EQ(filled[header].rfind(L"  ", 0), 0u) << "a header under each group";
    EXPECT_NE(filled[1].find(L"1"), std::wstring::npos) << "counts its teacher: " << filled[1];
    EXPECT_NE(filled[4].find(L"0"), std::wstring::npos) << filled[4];
    const PersonTreeRows byGroups = Outline(students.m_byGroups);
    // The same six rows of groups and headers, with Anna as the last one under Beta.
    ASSERT_EQ(byGroups.size(), 7u);
    EXPECT_EQ(byGroups[6], L"    Anna") << "the elective";

    // Tom leaves Alpha for two groups and so has two rows, which makes nine. He stands deeper
    // under Alpha 1 than under Beta because Alpha 1 is itself one level down.
    tom.SetPropertyValue(CObjProperty(kPropTeacherGroups, CObjPropertyValue(List({&beta, &sub}))));
    const PersonTreeRows moved = Outline(teachers.m_byGroups);
    ASSERT_EQ(moved.size(), 9u);
    EXPECT_EQ(moved[2], L"  Alpha 1");
    EXPECT_EQ(moved[4], L"      Tom");
    EXPECT_EQ(moved[5], L"Beta");
    EXPECT_EQ(moved[7], L"    Tom");
    EXPECT_EQ(moved[8], L"    Una");
    EXPECT_NE(moved[6].find(L"2"), std::wstring::npos) << "Beta's header counts two: " << moved[6];

    // The elective is taken away and an ordinary group given, so the number of rows stays at seven
    // while Anna moves from the end to row 2.
    anna.SetElectiveGroups(CDataObjs(), true);
    anna.SetGroups(List({&alpha}), true);
    const PersonTreeRows enrolled = Outline(students.m_byGroups);
    ASSERT_EQ(enrolled.size(), 7u);
    EXPECT_EQ(enrolled[2], L"    Anna");
}

TEST_F(PersonsTrees, AGroupsHeaderIsHiddenAndShownWithTheGroup)
{
    una.SetGroups(List({&beta}), true);
    teachers.RefillExtraTrees();
    beta.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    const PersonTreeRows hidden = Outline(teachers.m_byGroups);
    // Deleting Beta removes no row: Alpha, Beta, their two headers and Una are still there, and
    // the marks are what changes.
    ASSERT_EQ(hidden.size(), 5u);
    EXPECT_EQ(hidden[2], L"Beta (hidden)");
    EXPECT_NE(hidden[3].find(L"(hidden)"), std::wstring::npos) << hidden[3];
    // Undoing the deletion has to clear the mark on the header too, not just on the group.
    beta.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(false)));
    const PersonTreeRows shown = Outline(teachers.m_byGroups);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[3].find(L"(hidden)"), std::wstring::npos) << shown[3];
}

// Until the subjects keep their students, the institution names them; a student's new subjects move
// its rows all the same.
TEST_F(PersonsTrees, BySubjectsTreeFillsFromTheInstitutionAndFollowsTheStudentsSubjects)
{
    CObjs& subjects = school.Collection(kKindSubject);
    test::AddSchemaRow(subjects, kPropName, L"Name", -1, L"100%");
    // Id and name are the same text here. The new object is handed to the collection as a raw
    // pointer and is not deleted by the test.
    const auto addSubject = [&subjects](const wchar_t* name) -> CObj& {
        auto* subject = new CObj(kKindSubject);
        subject->m_strId = name;
        subject->m_strName = name;
        subjects.Add(subject, false, nullptr, false);
        return *subject;
    };
    CObj& math = addSubject(L"Math");
    CObj& art = addSubject(L"Art");
    anna.SetSubjects(List({&math}), true);
    // The answer the institution gives when asked for the students of Math. It has to be in place
    // before the refill that reads it.
    school.m_lists[{&math, kKindStudent}] = List({&anna});
    students.RefillExtraTrees();
    const PersonTreeRows filled = Outline(students.m_bySubjects);
    ASSERT_EQ(filled.size(), 5u);
    EXPECT_EQ(filled[0], L"Math");
    EXPECT_EQ(filled[2], L"    Anna");
    EXPECT_EQ(filled[3], L"Art");

    // The institution's list still puts Anna under Math, so her row can only move because of the
    // change to her own subjects.
    anna.SetSubjects(List({&art}), true);
    const PersonTreeRows moved = Outline(students.m_bySubjects);
    ASSERT_EQ(moved.size(), 5u);
    EXPECT_EQ(moved[2], L"Art");
    EXPECT_EQ(moved[4], L"    Anna");
}

// The tree of a collection that shows persons nowhere else stays as it was.
TEST_F(PersonsTrees, ARefillWithoutTheHoldersCollectionLeavesAnEmptyTree)
{
    tom.SetGroups(List({&alpha}), true);
    teachers.RefillExtraTrees();
    EXPECT_TRUE(Outline(teachers.m_bySubjects).empty()) << "no subjects collection";
    EXPECT_FALSE(Outline(teachers.m_byGroups).empty());
    // Removing the teachers clears the rows of the groups and headers as well, not just Tom's.
    teachers.RemoveAll();
    EXPECT_TRUE(Outline(teachers.m_byGroups).empty());
}

}  // namespace
