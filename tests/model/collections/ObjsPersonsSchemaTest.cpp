/*
 * Checks the property rows that the groups, students and teachers collections set up for
 * themselves, and the modes a new group receives. One test flattens each schema into a string of
 * keys to pin the order of its rows, another looks up chosen rows by property id and compares
 * their attributes and flags. The last runs InitNewObject with several mode settings and sets the
 * result against a group that was merely constructed.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsGroups.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The rows' keys in schema order; a row without a key as its property id.
std::wstring Keys(const CObjs& objs)
{
    std::wstring keys;
    for (int i = 0; i < objs.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& row = *objs.m_infos.GetAt(i);
        // A row without a key appears as a number, which is how 125 gets into the groups' list
        // below.
        const std::wstring key = row.m_strId.IsEmpty() ? std::to_wstring(row.GetPropertyId()) : static_cast<LPCTSTR>(row.m_strId);
        // The comma goes in front of each key but the first, so the result has none at its end.
        keys += (keys.empty() ? L"" : L",") + key;
    }
    return keys;
}

// The collections hold no persons here. The rows looked at are there as soon as the collections
// have been added to the institution.
class PersonsSchemas : public testing::Test {
protected:
    test::TestInstitution school;
    CObjsGroups& groups = school.AddCollection(std::make_unique<CObjsGroups>(&school));
    CObjsStudents& students = school.AddCollection(std::make_unique<CObjsStudents>(&school));
    CObjsTeachers& teachers = school.AddCollection(std::make_unique<CObjsTeachers>(&school));
};

// Whole strings are compared, so a row that is added, dropped, renamed or moved fails the test. A
// deliberate change to a schema has to be repeated here at the same place in the list.
TEST_F(PersonsSchemas, RowsComeInTheirOrder)
{
    EXPECT_EQ(Keys(teachers), L"id,del,name,short,phone,email,gender,birthdate,age,color,groups,subjects,employer,jobcode,"
                              L"plannedqty,remplannedqty,quantity,scheduled,unscheduled,maxstudents,units,"
                              L"quantityperemployer,activities,conf,note,department");
    EXPECT_EQ(Keys(groups), L"id,del,name,short,grade,section,phone,email,color,parents,students,num-students-manual,"
                            L"num-students-total,maxstudents,maxstudents-male,maxstudents-female,125,teachers,"
                            L"students-any,teachers-any,plannedqty,remplannedqty,quantity,scheduled,unscheduled,"
                            L"activities,conf,confwith,nonconfwith,note,department,telegram-channel");
    EXPECT_EQ(Keys(students), L"id,del,name,short,phone,email,gender,birthdate,age,color,online,groups,plannedqty,"
                              L"remplannedqty,quantity,scheduled,unscheduled,subjectsenrolled,subjects,subjectspersem,"
                              L"activities,conf,note,department,semesters");
}

TEST_F(PersonsSchemas, RowsAreSetAsTheirKindsWantThem)
{
    // One row of a schema with the settings expected of it. The field unlisted is compared with
    // m_bExcluded; the others match row members of nearly the same name. The refKind is the kind
    // of object a row's value refers to, or -1 for rows that refer to none.
    struct Case {
        CObjs* objs;
        int propId;
        const wchar_t* attr;
        int refKind;
        bool enabled;
        bool unlisted;
        bool hidden;
        bool readOnly;
        bool zeroIsInfinite;
        bool zeroIsEmpty;
        bool negativeIsInfinite;
    };
    // The limits differ in what stands for no limit. For the students of a teacher or a group it
    // is zero, while the limit for females uses a negative number, which leaves 0 free as a real
    // limit. A teacher's units of zero are shown as empty instead.
    const Case cases[] = {
        {&teachers, kPropTeacherGroups, L"G", kKindGroup, false, false, false, false, false, false, false},
        {&teachers, kPropTeacherMaxStudents, L"ms", -1, false, false, false, false, true, false, false},
        {&teachers, kPropTeacherUnits, L"un", -1, false, false, false, false, false, true, false},
        {&teachers, kPropTeacherJobCode, L"jc", -1, true, true, false, false, false, false, false},
        {&groups, kPropGroupStudents, L"", kKindStudent, true, false, false, false, false, false, false},
        {&groups, kPropGroupStudentsTotal, L"", -1, false, false, false, true, false, false, false},
        {&groups, kPropGroupStudentLimit, L"ms", -1, false, false, false, false, true, false, false},
        {&groups, kPropGroupFemaleLimit, L"msf", -1, true, true, false, false, false, false, true},
        {&groups, kPropGroupMaxStudents, L"", kKindGroup, true, true, true, false, false, false, false},
        {&groups, kPropCheckConflicts, L"f", -1, true, false, false, false, false, false, false},
        {&groups, kPropTelegramChannel, L"Tc", -1, false, false, false, false, false, false, false},
        {&students, kPropStudentEnrolled, L"", -1, false, false, false, true, false, false, false},
        {&students, kPropStudentTermSubjects, L"Uy", kKindSubject, true, true, false, false, false, false, false},
        {&students, kPropStudentTerms, L"", kKindTerm, true, true, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The kind and the property id go into each failure message, since the expectations below
        // are the same lines for every case.
        SCOPED_TRACE(testing::Message() << c.objs->m_nItemKind << " " << c.propId);
        const CObjPropertyInfo* row = c.objs->m_infos.Find(c.propId);
        // Stops the test before a missing row is dereferenced. The cases after it are then not run
        // either.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->m_strAttr, c.attr);
        EXPECT_EQ(row->m_nRefKind, c.refKind);
        EXPECT_EQ(row->m_bEnabled, c.enabled);
        EXPECT_EQ(row->m_bExcluded, c.unlisted);
        EXPECT_EQ(row->m_bHidden, c.hidden);
        EXPECT_EQ(row->m_bReadOnly, c.readOnly);
        EXPECT_EQ(row->m_bZeroIsInfinite, c.zeroIsInfinite);
        EXPECT_EQ(row->m_bZeroIsEmpty, c.zeroIsEmpty);
        EXPECT_EQ(row->m_bNegativeIsInfinite, c.negativeIsInfinite);
    }
    EXPECT_TRUE(teachers.m_infos.Find(kPropTeacherEmployers)->m_bExtra) << "the employer is the user's";
    EXPECT_EQ(groups.m_nOverlapMode, CObjs::kOverlapPerObject);
    EXPECT_EQ(students.m_infos.Find(kPropStudentEnrolled)->m_bComputed, true) << "sorted without undo";
}

// A group the user makes takes the collection's participation modes, else students in all and
// teachers in some activities.
TEST_F(PersonsSchemas, NewGroupsTakeTheCollectionsModes)
{
    // The two modes set on the collection, and the flags expected on the new group's student and
    // teacher lists.
    struct Case {
        int studentsMode;
        int teachersMode;
        WORD studentsTag;
        WORD teachersTag;
    };
    // A setting of 0 gives the defaults, 1 for students and 2 for teachers. The values 2 and 1 are
    // taken over as they are. The 7 is no mode, so the students fall back to 1, while the
    // teachers' 2 beside it is kept.
    for (const Case& c : {Case{0, 0, 1, 2}, Case{2, 1, 2, 1}, Case{7, 2, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.studentsMode << " " << c.teachersMode);
        groups.m_studentsMode = c.studentsMode;
        groups.m_teachersMode = c.teachersMode;
        CObjGroup group;
        // The group is a local that is never added to the collection; InitNewObject just prepares
        // it.
        groups.InitNewObject(&group);
        EXPECT_EQ(group.m_students.GetFlags(), c.studentsTag);
        EXPECT_EQ(group.m_teachers.GetFlags(), c.teachersTag);
    }
    // Without InitNewObject both lists start in kModeAll, so the teachers' different default comes
    // from the collection and not from the constructor.
    CObjGroup group;
    EXPECT_EQ(group.m_students.GetFlags(), CObjGroup::kModeAll) << "as constructed";
    EXPECT_EQ(group.m_teachers.GetFlags(), CObjGroup::kModeAll);
    // A negative number, in line with the limit for females above, whose row treats negatives as
    // infinite.
    EXPECT_EQ(group.m_maxMale, -1);
    group.SetPropertyValue(CObjProperty(kPropTelegramChannel, CObjPropertyValue(L"@class7")));
    EXPECT_EQ(group.GetTelegramChannel(), L"@class7");
}

}  // namespace
