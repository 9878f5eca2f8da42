/*
 * Checks the data of a person: defaults, contact properties, the age derived from the birth date,
 * and the activities gathered from the person's own list and from member groups. The age cases
 * call UpdateAge with a fixed day, so their results do not depend on when they run.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjHuman.h"
#include "model/ObjProperty.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

using test::Day;
using test::Names;

// A student who belongs to the groups the test gives.
class Student : public CObjHuman {
public:
    explicit Student(int kind) : CObjHuman(kind) {}

    // Replaces the membership lookup with a list that the test fills itself, so no groups have to
    // be searched for the student.
    void GetMemberGroups(CDataObjs& out) override { out = m_groups; }

    CDataObjs m_groups;
};

TEST(Person, StartsWithoutGenderBirthDateOrAge)
{
    CObjHuman person(kKindStudent);
    EXPECT_TRUE(person.IsPerson());
    EXPECT_EQ(person.m_gender, -1);
    EXPECT_EQ(person.m_birthDate.GetStatus(), COleDateTime::invalid);
    EXPECT_TRUE(person.m_age.IsZero());
    person.SetPropertyValue(CObjProperty(253, CObjPropertyValue(L"ann@example.org")));
    person.SetPropertyValue(CObjProperty(254, CObjPropertyValue(L"555")));
    person.SetPropertyValue(CObjProperty(154, CObjPropertyValue(1)));
    EXPECT_EQ(person.GetEmail(), CString(L"ann@example.org"));
    EXPECT_EQ(person.GetPhone(), CString(L"555"));
    EXPECT_EQ(person.m_gender, 1);
}

TEST(Person, AgeInWholeYears)
{
    struct Case {
        COleDateTime born;
        COleDateTime today;
        int age;  // 0: no age
    };
    // The years are subtracted, less one if this year's birthday is still to come: 2024 - 2000 is
    // 24, but on 14 May only 23. Someone born on 29 February turns a year older on 1 March in a
    // common year.
    const Case cases[] = {
        {Day(2000, 5, 15), Day(2024, 5, 14), 23},
        {Day(2000, 5, 15), Day(2024, 5, 15), 24},
        {Day(2000, 5, 15), Day(2024, 4, 30), 23},
        {Day(2000, 5, 15), Day(2001, 5, 14), 0},  // within the first year
        {Day(2000, 5, 15), Day(1999, 1, 1), 0},   // not born yet
        {Day(2000, 2, 29), Day(2001, 2, 28), 0},
        {Day(2000, 2, 29), Day(2001, 3, 1), 1},
    };
    for (const Case& c : cases) {
        CObjHuman person(kKindStudent);
        // A wrong age is planted first, so the rows without an age show that it is cleared and not
        // merely left alone.
        person.m_age = CDataDecimal(99);
        person.m_birthDate = c.born;
        person.UpdateAge(c.today);
        EXPECT_EQ(person.m_age, c.age > 0 ? CDataDecimal(c.age) : CDataDecimal()) << c.age;
    }
}

TEST(Person, ANewBirthDateSetsTheAgeAndClearingItKeepsIt)
{
    CObjHuman person(kKindStudent);
    person.m_age = CDataDecimal(5);
    CObjPropertyValue future;
    // A date far in the future is a birth still to come on whatever day this runs, so the age
    // drops to zero.
    future.m_date = Day(9000, 1, 1);
    person.SetPropertyValue(CObjProperty(225, future));
    EXPECT_TRUE(person.m_age.IsZero());

    person.m_birthDate = Day(2000, 5, 15);
    person.UpdateAge(Day(2024, 5, 15));
    // An empty value clears the birth date but does not recompute the age, so the 24 worked out
    // before remains.
    person.SetPropertyValue(CObjProperty(225, CObjPropertyValue()));
    EXPECT_EQ(person.m_birthDate.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(person.m_age, CDataDecimal(24));
}

TEST(Person, ActivitiesOfTheGroupsThatCountTheirStudents)
{
    test::TestInstitution school;
    Student& student = school.Add<Student>(kKindStudent, L"S1", L"Sam");
    CObj& counting = school.Add(kKindGroup, L"G1", L"G1");
    CObj& other = school.Add(kKindGroup, L"G2", L"G2");
    CObj& own = school.Add(6, L"A1", L"Own");
    CObj& shared = school.Add(6, L"A2", L"Shared");
    CObj& group = school.Add(6, L"A3", L"Group");
    CObj& elsewhere = school.Add(6, L"A4", L"Elsewhere");
    student.m_activities.AddValues(own.m_selfRef, shared.m_selfRef);
    counting.m_activities.AddValues(shared.m_selfRef, group.m_selfRef);
    other.m_activities.Add(elsewhere.m_selfRef);
    student.m_groups.AddValues(counting.m_selfRef, other.m_selfRef);

    const auto activities = [&student] {
        CObjProperty value;
        return Names(student.GetPropertyValue(value, 42).GetRefs());
    };
    // Neither group counts its students yet, so only the student's own activities are given.
    EXPECT_EQ(activities(), CString(L"OwnShared"));
    school.SetGroupCountsMembers(counting, kKindStudent);
    school.SetGroupCountsMembers(other, 0);  // it counts its teachers only
    // A2 belongs to both the student and the group but appears once, and A3 is added after the
    // student's own activities.
    EXPECT_EQ(activities(), CString(L"OwnSharedGroup"));
    counting.m_deleted = true;
    other.m_deleted = true;
    EXPECT_EQ(activities(), CString(L"OwnShared"));  // no live group: the person's own
}

}  // namespace
