/*
 * A real institution with its collections is built, persons, groups, subjects, rooms and terms are
 * added, and the tests compare what the institution, an activity and the persons' trees answer.
 * Links are set from one side, such as a teacher's SetSubjects or a subject's SetTeachers, and
 * read back from the other, so the tests rest on both sides being kept in step. The trees are
 * filled by RefillExtraTrees and compared as the indented rows of test::Outline; later edits are
 * expected to move those rows without another refill. The object models, the lookup of the
 * institution and its collections are shared state that the fixture installs before a test and
 * takes down after it.
 */
#include "foundation/data/DataObjModel.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "model/ObjSemester.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/adapters/ObjReferenceModel.h"
#include "model/adapters/ObjTreeModel.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsTeachers.h"
#include "model/institution/ObjSchool.h"
#include "tests/model/TestTrees.h"
#include "tests/model/TestTypeLists.h"
#include "tests/model/institution/TestArrangementCases.h"
#include "tests/model/institution/TestSchool.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// An institution of real teachers, groups and students, asked by an activity what it asks of the
// objects it names: their lists, limits, enrolments and count modes.
class SchoolPersons : public testing::Test {
protected:
    // The models and the lookup are in place before the collections are created and the activity
    // is added, so code reached from those calls already finds the institution.
    SchoolPersons()
    {
        SetDataObjModel(&references);
        SetDataTreeObjModel(&treeModel);
        // The lookup's lambda captures nothing and so reaches the fixture's institution through
        // this static pointer, which is set first.
        s_school = &school;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_school; });
        school.CreateCollections();
        school.GetObjs(kKindActivity)->Add(&activity, false, nullptr, false);
    }
    // The activity is a member of the fixture, not a heap object, so it is taken out of the
    // collection's list and its back pointer is cleared before DeleteCollections runs. Without
    // this the collection would still hold an object that the fixture destroys itself. The lookup
    // is gone by the time the collections are deleted, while the object models stay until
    // afterwards.
    ~SchoolPersons() override
    {
        school.GetObjs(kKindActivity)->m_list.RemoveAll();
        activity.m_pObjs = nullptr;
        SetInstitutionLookup(nullptr);
        s_school = nullptr;
        school.DeleteCollections();
        SetDataTreeObjModel(nullptr);
        SetDataObjModel(nullptr);
    }

    // Creates an object on the heap and hands it to the collection of the kind its constructor
    // gave it. The tests do not delete it; the returned reference is good for as long as the
    // collection keeps the object.
    template <class Obj>
    Obj& Add(const wchar_t* id)
    {
        auto* obj = new Obj();
        // Identifier and name are filled in before the object is added, because adding is the step
        // that registers them with the institution. The same text serves for both, so rows in the
        // trees can be recognised by the identifier.
        obj->m_strId = id;
        obj->m_strName = id;
        school.GetObjs(obj->m_kind)->Add(obj, false, nullptr, false);
        return *obj;
    }
    // Builds the list from the objects' own references and marks it with kListFixed, the form in
    // which the tests hand lists to the setters and to ApplyRefs. It also works for math and art,
    // which belong to no collection.
    static CDataObjs ListOf(std::initializer_list<CObj*> objs)
    {
        CDataObjs list;
        for (CObj* obj : objs)
            list.Add(obj->m_selfRef);
        list.SetFlags(CObjActivity::kListFixed);
        return list;
    }

    // Static because the lookup is a plain function without a fixture to refer to; it is null
    // between tests.
    static inline CObjSchool* s_school = nullptr;
    CObjReferenceModel references;
    CObjTreeModel treeModel;
    // Members are destroyed in reverse order, so the activity and the two subjects go before the
    // institution, and the institution before the models declared above it.
    CObjSchool school{false, L""};
    CObj math{kKindSubject};
    CObj art{kKindSubject};
    CObjActivity activity{CDataObj()};
};

// The expected 25 is the group's 20 students and its 2 manual ones, Anna, who is named directly,
// and the activity's own 2 manual students: 20 + 2 + 1 + 2.
TEST_F(SchoolPersons, CapacityCountsTheGroupsStudentsAndTheTeachersMaximumLimitsIt)
{
    auto& group = Add<CObjGroup>(L"G");
    auto& anna = Add<CObjStudent>(L"S1");
    auto& teacher = Add<CObjTeacher>(L"T1");
    for (int i = 0; i < 20; ++i) {
        CString id;
        id.Format(L"N%d", i);
        // The membership is set on the student alone; the group's count depends on the student
        // being entered in the group's list as well.
        Add<CObjStudent>(id).SetGroups(ListOf({&group}), true);
    }
    group.SetPropertyValue(CObjProperty(kPropGroupManualStudents, CObjPropertyValue(2)));
    activity.ApplyRefs(kKindGroup, ListOf({&group}));
    activity.ApplyRefs(kKindStudent, ListOf({&anna}));
    activity.m_manualStudents = 2;
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr), 25);

    // The limit is inclusive: 24 is below the 25 students and makes the teacher incompatible,
    // while 25 still fits. A limit of 0 means no limit, not a teacher who admits nobody.
    for (const auto& [limit, incompatible] : {std::pair{24, true}, std::pair{25, false}, std::pair{0, false}}) {
        SCOPED_TRACE(limit);
        teacher.SetPropertyValue(CObjProperty(kPropTeacherMaxStudents, CObjPropertyValue(limit)));
        EXPECT_EQ(activity.IsIncompatible(teacher.m_selfRef, nullptr, nullptr, nullptr), incompatible);
    }

    // Once the group stands for any students, neither its 20 members nor its 2 manual students
    // count. Anna and the activity's 2 manual students remain, which makes 3.
    group.SetPropertyValue(CObjProperty(kPropStudentsAny, CObjPropertyValue(true)));
    EXPECT_EQ(activity.CollectPersons(kKindStudent, nullptr), 3) << "the group counts its students no more";
}

// Two separate checks are covered. IsIncompatible compares the student's subjects with the
// activity's, and IsOutsideGroups compares the student's groups with the activity's groups and
// their parents, also reporting through its second argument whether those groups list students.
TEST_F(SchoolPersons, AStudentOutsideTheSubjectsItTakesAndOutsideTheListingGroups)
{
    auto& group = Add<CObjGroup>(L"G");
    auto& parent = Add<CObjGroup>(L"P");
    group.SetParent(parent.m_selfRef, false);
    auto& anna = Add<CObjStudent>(L"S1");
    auto& ben = Add<CObjStudent>(L"S2");
    activity.ApplyRefs(kKindGroup, ListOf({&group}));
    activity.ApplyRefs(kKindSubject, ListOf({&math}));
    // An empty subject list means that nothing was chosen yet, so it excludes no activity. Only a
    // list that has subjects, but not the activity's, makes a student incompatible.
    EXPECT_FALSE(activity.IsIncompatible(anna.m_selfRef, nullptr, nullptr, nullptr)) << "no subjects chosen";
    ben.SetSubjects(ListOf({&art}), true);
    EXPECT_TRUE(activity.IsIncompatible(ben.m_selfRef, nullptr, nullptr, nullptr)) << "Ben takes only Art";

    // Starts as true so that the false expected below must have been written by the call.
    bool listing = true;
    EXPECT_FALSE(activity.IsOutsideGroups(anna.m_selfRef, &listing)) << "no group lists students";
    EXPECT_FALSE(listing);
    // The activity names the child group G, yet Anna is entered in its parent P, and as an
    // elective group. Both steps have to be followed for her to count as inside.
    anna.SetElectiveGroups(ListOf({&parent}), true);
    EXPECT_FALSE(activity.IsOutsideGroups(anna.m_selfRef, &listing)) << "listed by the parent group";
    EXPECT_TRUE(listing);
    // A student without any group is not reported as outside, even though the activity's groups do
    // list students by now.
    EXPECT_FALSE(activity.IsOutsideGroups(ben.m_selfRef, &listing)) << "Ben is in no group";
    // Group O is unrelated to G and P. Belonging to some group, but to none that the activity
    // reaches, is what makes Ben an outsider.
    ben.SetGroups(ListOf({&Add<CObjGroup>(L"O")}), true);
    EXPECT_TRUE(activity.IsOutsideGroups(ben.m_selfRef, &listing));
}

// The students of a group are kept in name order, with numbers compared by value, so the order of
// joining must not show in the list. The same 21 students join a new group in four different
// orders, and the result has to be the same each time.
TEST_F(SchoolPersons, AGroupListsItsStudentsInOrderWhateverOrderTheyJoinIn)
{
    // More students than a short list's sort takes, one name twice: the two go in the order of adding.
    std::vector<CObjStudent*> students;
    for (const wchar_t* id : {L"N12", L"N3", L"N20", L"N7", L"N1", L"N15", L"N9", L"N18", L"N4", L"N11", L"N7",
                              L"N2", L"N16", L"N5", L"N19", L"N10", L"N13", L"N6", L"N17", L"N8", L"N14"})
        students.push_back(&Add<CObjStudent>(id));
    // Skips the leading letter and reads the rest as a decimal number, so N3 sorts before N12;
    // comparing the names as plain text would put N12 first.
    const auto number = [](const CObjStudent* student) {
        return std::wcstol(static_cast<const wchar_t*>(student->m_strName) + 1, nullptr, 10);
    };
    std::vector<CObjStudent*> expected = students;
    // A stable sort keeps the two students named N7 in the order they were added, positions 3 and
    // 10, which is the order the group is expected to give them too.
    std::ranges::stable_sort(expected, {}, number);
    const int count = static_cast<int>(students.size());
    // With 21 students, the strides 1, 20, 5 and 8 share no factor with the count, so i * stride %
    // count visits each student exactly once. Stride 20 gives 0, 20, 19 and so on, which is
    // joining backwards, and there the N7 at position 10 joins before the one at position 3. A
    // stride such as 7 would reach only three students.
    for (const int stride : {1, count - 1, 5, 8}) {
        SCOPED_TRACE(stride);
        // A new group for each stride begins with an empty list, so the order left by the previous
        // round cannot help this one.
        auto& group = Add<CObjGroup>(L"G");
        for (int i = 0; i < count; ++i)
            students[i * stride % count]->SetGroups(ListOf({&group}), true);
        std::vector<CObjStudent*> members;
        for (int i = 0; i < group.m_students.GetCount(); ++i)
            members.push_back(static_cast<CObjStudent*>(group.m_students.GetPtrAt(i)->m_pObj));
        EXPECT_EQ(members, expected);
    }
}

// The institution picks the answer by the object's class and the kind asked for. Where addresses
// are compared, the object's own list must come back and not a copy with equal contents.
TEST_F(SchoolPersons, TheInstitutionAnswersFromTheObjects)
{
    auto& group = Add<CObjGroup>(L"G");
    auto& anna = Add<CObjStudent>(L"S1");
    auto& teacher = Add<CObjTeacher>(L"T1");
    anna.SetGroups(ListOf({&group}), true);
    teacher.SetGroups(ListOf({&group}), true);
    teacher.SetSubjects(ListOf({&math}), true);
    group.SetPropertyValue(CObjProperty(kPropTeachersAny, CObjPropertyValue(true)));
    // The modes told apart here are 1 for a group that counts its listed persons, 2 for one set to
    // any persons of that kind, and 0 for an object that is not a group. Only the teachers were
    // set to any, so the students' mode of the same group stays 1.
    EXPECT_EQ(school.GetGroupCountMode(group, kKindStudent), 1);
    EXPECT_EQ(school.GetGroupCountMode(group, kKindTeacher), 2);
    EXPECT_EQ(school.GetGroupCountMode(anna, kKindStudent), 0) << "not a group";
    EXPECT_EQ(&school.GetObjList(group, kKindStudent), &group.m_students);
    EXPECT_EQ(&school.GetObjList(group, kKindTeacher), &group.m_teachers);
    EXPECT_EQ(&school.GetObjList(teacher, kKindSubject), &teacher.m_subjects);
    EXPECT_EQ(&school.GetObjList(teacher, kKindGroup), &teacher.m_groups);
    // For a student the answer is the combined list of GetAllGroups, not just the groups that were
    // set by SetGroups.
    EXPECT_EQ(&school.GetObjList(anna, kKindGroup), &anna.GetAllGroups());
    // A kind the object keeps no list for gives an empty list instead of failing.
    EXPECT_TRUE(school.GetObjList(group, kKindRoom).IsEmpty());
    // The teacher does have a subject, so this list is not the one GetObjList gives; here empty
    // stands for no restriction.
    EXPECT_TRUE(school.GetAllowedObjs(teacher, kKindSubject).IsEmpty()) << "admits any";
    EXPECT_EQ(school.GetSubjectGroupLinks(group), &group.m_subjectLinks);
    EXPECT_EQ(school.GetSubjectGroupLinks(teacher), nullptr);
    EXPECT_EQ(school.GetUnnamedStudents(anna), 0);
    EXPECT_EQ(school.GetStudentLimit(group), 0);
}

TEST_F(SchoolPersons, AnObjectOfAKindButNotItsClassListsNothing)
{
    // The kind alone must not be trusted to tell the class: such an object answers as any other.
    for (const int kind : {kKindRoom, kKindEquipment, kKindSubject, kKindTeacher, kKindStudent, kKindGroup}) {
        // A plain CObj carries the kind but none of the members of the derived class. A cast
        // decided by the kind alone would read past the end of this object.
        CObj standIn(kind);
        // The kind -1 names no list, so its answer is the fallback. Having the same address for
        // each listed kind shows that no member list was reached.
        for (const int listed : {kKindSubject, kKindRoom, kKindStudent, kKindTeacher, kKindGroup})
            EXPECT_EQ(&school.GetObjList(standIn, listed), &school.GetObjList(standIn, -1))
                << "kind " << kind << " listing " << listed;
    }
}

// The match rests on the short name and ignores case: ABC and abc belong together although the
// identifiers T1 and S1 differ. It has to hold when asked from either person.
TEST_F(SchoolPersons, ATeacherAndAStudentOfOneShortNameBelongToEachOther)
{
    // Used in place of the fixture's Add because the short name has to be set before the person
    // enters the collection, and the name stays empty so that it cannot be what matches.
    const auto addNamed = [this](CObj* person, const wchar_t* id, const wchar_t* shortName) {
        person->m_strId = id;
        person->m_strShortName = shortName;
        school.GetObjs(person->m_kind)->Add(person, false, nullptr, false);
        return person;
    };
    CObj* teacher = addNamed(new CObjTeacher(), L"T1", L"ABC");
    CObj* same = addNamed(new CObjStudent(), L"S1", L"abc");
    CObj* other = addNamed(new CObjStudent(), L"S2", L"XYZ");

    EXPECT_TRUE(teacher->BelongsTo(same->m_selfRef));
    EXPECT_TRUE(same->BelongsTo(teacher->m_selfRef));
    EXPECT_FALSE(teacher->BelongsTo(other->m_selfRef));
    EXPECT_FALSE(other->BelongsTo(teacher->m_selfRef));
}

TEST_F(SchoolPersons, TheInstitutionAnswersASubjectsListsTextsAndStudentsForTerms)
{
    auto& faculty = Add<CObjSubject>(L"F");
    auto& logic = Add<CObjSubject>(L"L");
    // Logic is a child of the faculty subject, which is what lets it take over the faculty's types
    // and levels further down.
    logic.SetParent(faculty.m_selfRef, false);
    auto& anna = Add<CObjStudent>(L"S1");
    auto& ben = Add<CObjStudent>(L"S2");
    auto& teacher = Add<CObjTeacher>(L"T1");
    auto& room = Add<CObjRoom>(L"R1");
    teacher.SetSubjects(ListOf({&logic}), true);
    room.SetSubjects(ListOf({&logic}), true);
    anna.SetSubjects(ListOf({&logic}), true);
    // The lists of the subject were not filled directly. The teacher, the room and the student
    // each named the subject, and the subject's own lists are expected to have followed.
    EXPECT_EQ(&school.GetObjList(logic, kKindTeacher), &logic.m_teachers);
    EXPECT_EQ(school.GetObjList(logic, kKindTeacher), CDataObjs(teacher.m_selfRef));
    EXPECT_EQ(school.GetObjList(logic, kKindRoom), CDataObjs(room.m_selfRef));
    EXPECT_EQ(school.GetObjList(logic, kKindStudent), CDataObjs(anna.m_selfRef));
    EXPECT_TRUE(school.GetObjList(logic, kKindGroup).IsEmpty());
    EXPECT_EQ(school.GetSubjectGroupLinks(logic), &logic.m_groupLinks);

    // A subject without texts of its own has its parents'; parents linked into a cycle end the walk.
    faculty.SetTypes(L"Lab");
    faculty.SetLevels(L"B1, B2");
    EXPECT_EQ(school.GetSubjectTypes(logic).Format(g_DefaultTextFormat), L"Lab");
    EXPECT_EQ(school.GetSubjectLevels(logic).Format(g_DefaultTextFormat), L"B1, B2");
    // A text of its own replaces the parent's; the two are not joined, so Lab no longer appears.
    logic.SetTypes(L"Talk");
    EXPECT_EQ(school.GetSubjectTypes(logic).Format(g_DefaultTextFormat), L"Talk");
    faculty.SetTypes(L"");
    logic.SetTypes(L"");
    // Logic already has the faculty as parent, and this makes logic a parent of the faculty in
    // turn. With both texts empty the walk goes from logic to the faculty and back to logic, where
    // it has to stop with an empty answer instead of running on.
    faculty.GetParents()->Add(logic.m_selfRef);
    EXPECT_TRUE(school.GetSubjectTypes(logic).IsEmpty());

    // Per term only while the students' collection reads subjects per term.
    CObj& term = Add<CObjSemester>(L"W");
    // Maps the term W to a list holding Ben, the form in which a subject states its students per
    // term.
    CDataObjsMapObjs inTerm;
    *inTerm.GetOrCreate(term.m_selfRef) = ListOf({&ben});
    ben.SetSubjectsPerTerm(CDataObjsMapObjs(), true);
    // Set on the subject, yet the last check below reads it from Ben, so the enrolment per term is
    // passed on to the student as well.
    logic.SetStudentsPerTerm(inTerm, true);
    // The students' collection does not read subjects per term yet, so Ben's enrolment in the term
    // is ignored and Anna, who takes logic in all terms, is the only one found.
    EXPECT_EQ(school.GetEnrolled(logic, CDataObjs(term.m_selfRef)), CDataObjs(anna.m_selfRef));
    *static_cast<bool*>(school.GetObjs(kKindStudent)->GetMemberPtr(kPropSubjectsPerTerm)) = true;
    // With the switch on, Ben comes first from the term's own list and Anna follows from the list
    // for all terms.
    EXPECT_EQ(school.GetEnrolled(logic, CDataObjs(term.m_selfRef)), ListOf({&ben, &anna}));
    // Without a term to ask about nobody is enrolled, not even Anna, who takes the subject in all
    // terms.
    EXPECT_TRUE(school.GetEnrolled(logic, CDataObjs()).IsEmpty());
    // The same question put to a student gives the subjects taken in the term.
    EXPECT_EQ(school.GetEnrolled(ben, CDataObjs(term.m_selfRef)), CDataObjs(logic.m_selfRef));
}

// The persons' trees by subjects take their headers' members from the subjects, and follow edits made
// on either side.
TEST_F(SchoolPersons, TheTreesBySubjectsFillFromTheSubjectsAndFollowEitherSide)
{
    auto& logic = Add<CObjSubject>(L"Logic");
    auto& tom = Add<CObjTeacher>(L"Tom");
    auto& una = Add<CObjTeacher>(L"Una");
    auto& anna = Add<CObjStudent>(L"Anna");
    tom.SetSubjects(ListOf({&logic}), true);
    // These casts are unchecked and rely on CreateCollections having made collections of exactly
    // these classes for the two kinds.
    auto& teachers = static_cast<CObjsTeachers&>(*school.GetObjs(kKindTeacher));
    auto& students = static_cast<CObjsStudents&>(*school.GetObjs(kKindStudent));
    // The links made so far are taken in by this fill; the edits further down are not followed by
    // a refill, so they have to reach the trees on their own.
    teachers.RefillExtraTrees();
    students.RefillExtraTrees();
    // The header counts the subject's teachers; its word is a phrase, which no vocabulary gives here.
    EXPECT_EQ(test::Outline(teachers.m_bySubjects), (std::vector<std::wstring>{L"Logic", L"   (1)", L"    Tom"}));

    // The new list replaces the old one, so Una takes the place of Tom and is not added beside
    // him.
    logic.SetTeachers(ListOf({&una}), true);
    logic.SetStudents(ListOf({&anna}), true);
    const std::vector<std::wstring> teacherRows = test::Outline(teachers.m_bySubjects);
    // Three rows mean the subject, its counting header and a single person, which shows that Tom's
    // row has gone. The check must stop the test, since the next line reads the third row.
    ASSERT_EQ(teacherRows.size(), 3u);
    EXPECT_EQ(teacherRows[2], L"    Una");
    const std::vector<std::wstring> studentRows = test::Outline(students.m_bySubjects);
    ASSERT_EQ(studentRows.size(), 3u);
    EXPECT_EQ(studentRows[2], L"    Anna");
}

}  // namespace

// The students' tree by subjects and terms: below a subject's header, the students of all terms and
// those of each term in the terms' order, each row counting its students; edits on either side move
// the rows, and a row made on the way takes its place.
TEST_F(SchoolPersons, TheTreeBySubjectsAndTermsHoldsEachTermsStudentsAndFollowsEitherSide)
{
    auto& logic = Add<CObjSubject>(L"Logic");
    auto& winter = Add<CObjSemester>(L"Winter");
    auto& summer = Add<CObjSemester>(L"Summer");
    auto& anna = Add<CObjStudent>(L"Anna");
    auto& ben = Add<CObjStudent>(L"Ben");
    auto& cleo = Add<CObjStudent>(L"Cleo");
    // Builds a map in which each of the given terms leads to a list holding logic. With no terms
    // the map is empty, which is used below to clear the enrolments per term.
    const auto inTerms = [&logic](std::initializer_list<CObj*> terms) {
        CDataObjsMapObjs map;
        for (CObj* term : terms)
            *map.GetOrCreate(term->m_selfRef) = ListOf({&logic});
        return map;
    };
    // Ben, in the summer, is entered before Cleo, in the winter, while winter was added as a term
    // first. The rows are expected in the order of the terms, so Winter stands above Summer.
    ben.SetSubjectsPerTerm(inTerms({&summer}), true);
    cleo.SetSubjectsPerTerm(inTerms({&winter}), true);
    auto& students = static_cast<CObjsStudents&>(*school.GetObjs(kKindStudent));
    students.RefillExtraTrees();
    EXPECT_EQ(test::Outline(students.m_byTermSubjects),
              (std::vector<std::wstring>{L"Logic", L"  ", L"    Winter (1)", L"      Cleo", L"    Summer (1)", L"      Ben"}))
        << "no row for all terms without students of all terms";

    // No refill follows these edits. Anna needs a row for all terms that does not exist yet and
    // has to appear above the terms. Ben moves to the winter and is placed before Cleo, which
    // leaves Summer standing with a count of 0.
    anna.SetSubjects(ListOf({&logic}), true);
    ben.SetSubjectsPerTerm(inTerms({&winter}), true);
    EXPECT_EQ(test::Outline(students.m_byTermSubjects),
              (std::vector<std::wstring>{L"Logic", L"  ", L"     (1)", L"      Anna", L"    Winter (2)", L"      Ben",
                                         L"      Cleo", L"    Summer (0)"}));

    // Now the subject's side is edited: one call clears the students of all terms, the other those
    // per term. Anna's own list must be emptied too, and the rows stay with counts of 0 because
    // edits do not remove them.
    logic.SetStudents(CDataObjs(), true);
    logic.SetStudentsPerTerm(inTerms({}), true);
    EXPECT_TRUE(anna.m_subjects.IsEmpty());
    EXPECT_EQ(test::Outline(students.m_byTermSubjects),
              (std::vector<std::wstring>{L"Logic", L"  ", L"     (0)", L"    Winter (0)", L"    Summer (0)"}));

    // A subject that comes later shows with its header, and a refill drops the rows left empty.
    auto& art = Add<CObjSubject>(L"Art");
    // Art was created after the last refill, so it is put into the trees explicitly.
    art.InsertInTrees(nullptr, false, true);
    cleo.SetSubjectsPerTerm(inTerms({&summer}), true);
    students.RefillExtraTrees();
    // Cleo in the summer is the only enrolment left, so the row for all terms and the one for
    // Winter are gone, while Art keeps its header without any row below.
    EXPECT_EQ(test::Outline(students.m_byTermSubjects),
              (std::vector<std::wstring>{L"Logic", L"  ", L"    Summer (1)", L"      Cleo", L"Art", L"  "}));
}

// A subject's header in the tree by subjects and terms is hidden and shown with the subject.
TEST_F(SchoolPersons, TheHeaderOfASubjectByTermsIsHiddenWithIt)
{
    auto& logic = Add<CObjSubject>(L"Logic");
    auto& anna = Add<CObjStudent>(L"Anna");
    anna.SetSubjects(ListOf({&logic}), true);
    auto& students = static_cast<CObjsStudents&>(*school.GetObjs(kKindStudent));
    students.RefillExtraTrees();
    // Setting the property hides the subject but does not take it out of the tree, so the rows
    // keep their number.
    logic.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    const std::vector<std::wstring> hidden = test::Outline(students.m_byTermSubjects);
    // The four rows are the subject, its header, the row for all terms and Anna. The first two
    // must both carry the mark, because the header is a row of its own and does not get it from
    // the subject's row.
    ASSERT_EQ(hidden.size(), 4u);
    EXPECT_EQ(hidden[0], L"Logic (hidden)");
    EXPECT_EQ(hidden[1], L"   (hidden)");
    // Resetting the property has to bring back the same rows and counts without a refill.
    logic.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(false)));
    EXPECT_EQ(test::Outline(students.m_byTermSubjects),
              (std::vector<std::wstring>{L"Logic", L"  ", L"     (1)", L"      Anna"}));
}

// The groups' and subjects' trees due for a refresh take the persons' trees under them along, so a
// holder's new name reaches those rows without the persons' collections being asked.
TEST_F(SchoolPersons, RefreshingTheGroupsAndSubjectsTreesRefreshesThePersonsTreesUnderThem)
{
    auto& group = Add<CObjGroup>(L"Group");
    auto& logic = Add<CObjSubject>(L"Logic");
    auto& teachers = static_cast<CObjsTeachers&>(*school.GetObjs(kKindTeacher));
    auto& students = static_cast<CObjsStudents&>(*school.GetObjs(kKindStudent));
    // The trees are filled while the holders still have their old names, so the new ones can only
    // come from the flush below.
    teachers.RefillExtraTrees();
    students.RefillExtraTrees();
    // The names are written straight into the fields, without a setter that could tell a tree
    // about the change.
    group.m_strName = L"Renamed group";
    logic.m_strName = L"Renamed logic";
    // Only the collections of the holders are marked as due. The persons' trees lie under them and
    // have to be refreshed along with them.
    school.GetObjs(kKindGroup)->m_bTreesPending = true;
    school.GetObjs(kKindSubject)->m_bTreesPending = true;
    school.FlushTreeUpdates(true);
    // In each of these trees the first row is the holder's, so comparing that row is enough to see
    // whether the new name has arrived.
    for (const auto& [tree, holder] : {std::pair{&teachers.m_byGroups, L"Renamed group"},
                                       std::pair{&students.m_byGroups, L"Renamed group"},
                                       std::pair{&teachers.m_bySubjects, L"Renamed logic"},
                                       std::pair{&students.m_bySubjects, L"Renamed logic"},
                                       std::pair{&students.m_byTermSubjects, L"Renamed logic"}}) {
        const std::vector<std::wstring> rows = test::Outline(*tree);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], holder);
    }
    EXPECT_FALSE(teachers.m_bTreesPending) << "the persons' own trees were not due";
}

// The institution hears of new type lists after they changed: the planned quantities follow them, also
// for a new orientation and for a notice that names no phrase.
TEST_F(SchoolPersons, ANoticeOfNewTypeListsMakesThePlannedQuantitiesAgain)
{
    test::TestTypeLists typeLists(L"Club", L"Break");
    auto& logic = Add<CObjSubject>(L"Logic");
    auto& teacher = Add<CObjTeacher>(L"T1");
    // The type Break is on the second of the two lists, the types not for scheduling, so the
    // activity's quantity of 2 does not count at first.
    logic.SetTypes(L"Break");
    activity.m_quantity = 2;
    activity.m_inMinutes = false;
    activity.ApplyRefs(kKindSubject, ListOf({&logic}));
    activity.ApplyRefs(kKindTeacher, ListOf({&teacher}));
    // Asks the teacher for the planned quantity in one of its maps; the checks below expect maps 0
    // and 1 to agree.
    const auto planned = [&teacher](int map) {
        CObjQuantity quantity;
        teacher.GetObjQuantity(quantity, map, CDataObj());
        return quantity.m_count;
    };
    ASSERT_EQ(planned(1), 0) << "not for scheduling";
    const std::vector<UINT> typeList = {6566};
    const std::vector<UINT> orientation = {5295};
    // Each step changes the expected answer from the one before it: 0 at the start, then 2, 0, 2
    // and 0. A step whose notice had no effect would keep the old number and be seen. With Lab or
    // an empty text on the list, logic's type Break is open for scheduling and the 2 counts.
    const struct {
        const wchar_t* notForScheduling;
        const std::vector<UINT>* notice;
        int planned;
    } steps[] = {{L"Lab", &typeList, 2}, {L"Break", &orientation, 0}, {L"", nullptr, 2}, {L"Break", &typeList, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << static_cast<LPCTSTR>(CString(step.notForScheduling)));
        // The lists change before the notice is sent, because the quantities are made again from
        // whatever the lists hold at the moment of the notice.
        typeLists.SetLists(L"Club", step.notForScheduling);
        school.OnVocabularyChanged(step.notice);
        EXPECT_EQ(planned(0), step.planned);
        EXPECT_EQ(planned(1), step.planned);
    }
}

// A control over the teachers, the students or the rooms shows the arrangement it switches to; a page the rooms do
// not offer changes nothing.
TEST_F(SchoolPersons, AControlShowsTheArrangementItSwitchesTo)
{
    test::TestTreeControls controls;
    int token = 0;
    // The control is just an address made from a local number. It serves to tell controls apart
    // and must not be read through.
    auto* control = reinterpret_cast<CCtrlTree*>(&token);
    auto& students = static_cast<CObjsStudents&>(*school.GetObjs(kKindStudent));
    for (const test::ArrangementCase& c : test::kArrangementCases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.page << " " << c.choice << " " << c.perTerm);
        CObjs& objs = *school.GetObjs(c.kind);
        // Set for each case, also those about teachers or rooms, so that no case depends on the
        // value the previous one left.
        students.m_subjectsPerTerm = c.perTerm;
        objs.OnDropStateChange(control, c.page, c.choice);
        // Stops the test when nothing was shown, since back() on an empty vector is undefined.
        ASSERT_FALSE(controls.m_shownModels.empty());
        // A negative number in a case means that the control is expected to be left without a
        // model.
        EXPECT_EQ(controls.m_shownModels.back(), c.shownTree < 0 ? nullptr : objs.m_trees.GetAt(c.shownTree));
        // Emptied after each case, so that the next one cannot pass on a model shown earlier, and
        // so that the check after the loop starts from nothing.
        controls.m_shownModels.clear();
    }
    school.GetObjs(kKindRoom)->OnDropStateChange(control, 2, 0);
    EXPECT_TRUE(controls.m_shownModels.empty());
}

// A drop-down offers an arrangement only where the institution uses its holders and the persons' list
// of them is enabled; the students' tree by subjects and terms goes with their tree by subjects.
TEST_F(SchoolPersons, ADropDownOffersTheArrangementsOfUsedHoldersWithEnabledLists)
{
    test::TestTreeControls controls;
    int token = 0;
    auto* control = reinterpret_cast<CCtrlTree*>(&token);
    for (const test::ArrangementOfferCase& c : test::ArrangementOfferCases()) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.listRow << " " << c.switchText << " " << c.rowEnabled);
        CObjs& objs = *school.GetObjs(c.kind);
        // All four rows are set anew in each case: the row the case names takes its rowEnabled and
        // the others are switched off. A collection has no property info for the rows of other
        // persons, hence the test for null.
        for (const int row : {kPropTeacherGroups, kPropTeacherSubjects, kPropStudentGroups, kPropStudentSubjects}) {
            if (CObjPropertyInfo* info = objs.m_infos.Find(row))
                info->m_bEnabled = row == c.listRow && c.rowEnabled;
        }
        // The institution's use of a kind of holder is switched by a text in its vocabulary, which
        // is reached through the property belonging to the phrase.
        school.m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(c.kindSwitch), CObjPropertyValue(c.switchText)));
        controls.m_hiddenChoices.clear();
        objs.OnDropSelect(control, nullptr);
        // The whole list of hidden choices is compared, so a choice hidden without need fails just
        // as one that is wrongly offered.
        EXPECT_EQ(controls.m_hiddenChoices, c.hidden);
    }
}
