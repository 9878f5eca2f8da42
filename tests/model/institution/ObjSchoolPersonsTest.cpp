#include "foundation/data/DataObjModel.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjStudent.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/adapters/ObjReferenceModel.h"
#include "model/institution/ObjSchool.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// An institution of real teachers, groups and students, asked by an activity what it asks of the
// objects it names: their lists, limits, enrolments and count modes.
class SchoolPersons : public testing::Test {
protected:
    SchoolPersons()
    {
        SetDataObjModel(&references);
        s_school = &school;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_school; });
        school.CreateCollections();
        school.GetObjs(kKindActivity)->Add(&activity, false, nullptr, false);
    }
    ~SchoolPersons() override
    {
        school.GetObjs(kKindActivity)->m_list.RemoveAll();
        activity.m_pObjs = nullptr;
        SetInstitutionLookup(nullptr);
        s_school = nullptr;
        SetDataObjModel(nullptr);
    }

    template <class Obj>
    Obj& Add(const wchar_t* id)
    {
        auto* obj = new Obj();
        obj->m_strId = id;
        obj->m_strName = id;
        school.GetObjs(obj->m_kind)->Add(obj, false, nullptr, false);
        return *obj;
    }
    static CDataObjs ListOf(std::initializer_list<CObj*> objs)
    {
        CDataObjs list;
        for (CObj* obj : objs)
            list.Add(obj->m_selfRef);
        list.SetFlags(CObjActivity::kListFixed);
        return list;
    }

    static inline CObjSchool* s_school = nullptr;
    CObjReferenceModel references;
    CObjSchool school{false, L""};
    CObj math{kKindSubject};
    CObj art{kKindSubject};
    CObjActivity activity{CDataObj()};
};

TEST_F(SchoolPersons, CapacityCountsTheGroupsStudentsAndTheTeachersMaximumLimitsIt)
{
    auto& group = Add<CObjGroup>(L"G");
    auto& anna = Add<CObjStudent>(L"S1");
    auto& teacher = Add<CObjTeacher>(L"T1");
    for (int i = 0; i < 20; ++i) {
        CString id;
        id.Format(L"N%d", i);
        Add<CObjStudent>(id).SetGroups(ListOf({&group}), true);
    }
    group.SetPropertyValue(CObjProperty(kPropGroupManualStudents, CObjPropertyValue(2)));
    activity.ApplyRefs(kKindGroup, ListOf({&group}));
    activity.ApplyRefs(kKindStudent, ListOf({&anna}));
    activity.m_manualStudents = 2;
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr), 25);

    for (const auto& [limit, incompatible] : {std::pair{24, true}, std::pair{25, false}, std::pair{0, false}}) {
        SCOPED_TRACE(limit);
        teacher.SetPropertyValue(CObjProperty(kPropTeacherMaxStudents, CObjPropertyValue(limit)));
        EXPECT_EQ(activity.IsIncompatible(teacher.m_selfRef, nullptr, nullptr, nullptr), incompatible);
    }

    group.SetPropertyValue(CObjProperty(kPropStudentsAny, CObjPropertyValue(true)));
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr), 3) << "the group counts its students no more";
}

TEST_F(SchoolPersons, AStudentOutsideTheSubjectsItTakesAndOutsideTheListingGroups)
{
    auto& group = Add<CObjGroup>(L"G");
    auto& parent = Add<CObjGroup>(L"P");
    group.SetParent(parent.m_selfRef, false);
    auto& anna = Add<CObjStudent>(L"S1");
    auto& ben = Add<CObjStudent>(L"S2");
    activity.ApplyRefs(kKindGroup, ListOf({&group}));
    activity.ApplyRefs(kKindSubject, ListOf({&math}));
    EXPECT_FALSE(activity.IsIncompatible(anna.m_selfRef, nullptr, nullptr, nullptr)) << "no subjects chosen";
    ben.SetSubjects(ListOf({&art}), true);
    EXPECT_TRUE(activity.IsIncompatible(ben.m_selfRef, nullptr, nullptr, nullptr)) << "Ben takes only Art";

    bool listing = true;
    EXPECT_FALSE(activity.IsOutsideGroups(anna.m_selfRef, &listing)) << "no group lists students";
    EXPECT_FALSE(listing);
    anna.SetElectiveGroups(ListOf({&parent}), true);
    EXPECT_FALSE(activity.IsOutsideGroups(anna.m_selfRef, &listing)) << "listed by the parent group";
    EXPECT_TRUE(listing);
    EXPECT_FALSE(activity.IsOutsideGroups(ben.m_selfRef, &listing)) << "Ben is in no group";
    ben.SetGroups(ListOf({&Add<CObjGroup>(L"O")}), true);
    EXPECT_TRUE(activity.IsOutsideGroups(ben.m_selfRef, &listing));
}

TEST_F(SchoolPersons, TheInstitutionAnswersFromTheObjects)
{
    auto& group = Add<CObjGroup>(L"G");
    auto& anna = Add<CObjStudent>(L"S1");
    auto& teacher = Add<CObjTeacher>(L"T1");
    anna.SetGroups(ListOf({&group}), true);
    teacher.SetGroups(ListOf({&group}), true);
    teacher.SetSubjects(ListOf({&math}), true);
    group.SetPropertyValue(CObjProperty(kPropTeachersAny, CObjPropertyValue(true)));
    EXPECT_EQ(school.GetGroupCountMode(group, kKindStudent), 1);
    EXPECT_EQ(school.GetGroupCountMode(group, kKindTeacher), 2);
    EXPECT_EQ(school.GetGroupCountMode(anna, kKindStudent), 0) << "not a group";
    EXPECT_EQ(&school.GetObjList(group, kKindStudent), &group.m_students);
    EXPECT_EQ(&school.GetObjList(group, kKindTeacher), &group.m_teachers);
    EXPECT_EQ(&school.GetObjList(teacher, kKindSubject), &teacher.m_subjects);
    EXPECT_EQ(&school.GetObjList(teacher, kKindGroup), &teacher.m_groups);
    EXPECT_EQ(&school.GetObjList(anna, kKindGroup), &anna.GetAllGroups());
    EXPECT_TRUE(school.GetObjList(group, kKindRoom).IsEmpty());
    EXPECT_TRUE(school.GetAllowedObjs(teacher, kKindSubject).IsEmpty()) << "admits any";
    EXPECT_EQ(school.GetSubjectGroupLinks(group), &group.m_subjectLinks);
    EXPECT_EQ(school.GetSubjectGroupLinks(teacher), nullptr);
    EXPECT_EQ(school.GetUnnamedStudents(anna), 0);
    EXPECT_EQ(school.GetStudentLimit(group), 0);
}

}  // namespace
