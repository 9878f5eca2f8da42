/*
 * Runs a table of edits on the links between subjects and their teachers, students, rooms and
 * other subjects, and checks that both ends of each link agree. Every case builds a new world,
 * runs its set-up, empties the journal and then makes the edit. Afterwards the lists of the world
 * and the journal's records are each written out as text and compared with the expected text.
 * Because the lists of all these objects are in it, a change to an object that the edit should
 * leave alone fails the case too.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/collections/ObjsRooms.h"
#include "model/collections/ObjsStudents.h"
#include "model/collections/ObjsSubjects.h"
#include "model/collections/ObjsTeachers.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestPersons.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using test::List;
using test::Names;

// Subjects M, P and Q with the teacher T, the students S and R, the room X and the term W, and a
// journal that keeps what each change records.
struct SubjectLinksWorld {
    // Every non-empty list of every object, one object a line.
    std::wstring Lists() const
    {
        // An object without lists still gets a line with its name, so the expected texts have
        // seven lines in a fixed order: M, P, Q, T, S, R, X.
        std::wstring text;
        // Names are joined without a separator, so P and Q read as PQ. The one-letter names keep
        // that clear.
        const auto add = [&text](const wchar_t* key, const CDataObjs& list) {
            if (!list.IsEmpty())
                text += std::wstring(L" ") + key + L":" + static_cast<LPCTSTR>(Names(list));
        };
        // A term whose list has become empty is still written, as W[], so the text tells it apart
        // from a map with no entry for the term.
        const auto addTerms = [&text](const CDataObjsMapObjs& map) {
            if (const CString terms = map.GetText(); !terms.IsEmpty())
                text += std::wstring(L" terms:") + static_cast<LPCTSTR>(terms);
        };
        for (const CObjSubject* subject : {&m, &p, &q}) {
            text += static_cast<LPCTSTR>(subject->m_strName);
            add(L"students", subject->m_students);
            addTerms(subject->m_termStudents);
            add(L"teachers", subject->m_teachers);
            add(L"rooms", subject->m_rooms);
            add(L"confwith", subject->m_mayNotOverlap);
            text += L"\n";
        }
        text += static_cast<LPCTSTR>(t.m_strName);
        add(L"subjects", t.m_subjects);
        text += L"\n";
        for (const CObjStudent* student : {&s, &r}) {
            text += static_cast<LPCTSTR>(student->m_strName);
            add(L"subjects", student->m_subjects);
            addTerms(student->m_termSubjects);
            text += L"\n";
        }
        text += static_cast<LPCTSTR>(x.m_strName);
        add(L"subjects", x.m_subjects);
        return text + L"\n";
    }

    std::wstring Records() const
    {
        // Keeps the order of recording, so the cases check not only which objects were recorded
        // but also that the edited one came first.
        std::wstring text;
        for (const test::TestUndoJournal::Record& record : journal.m_records)
            text += std::wstring(text.empty() ? L"" : L" ") + static_cast<LPCTSTR>(record.obj->m_strName) + L":"
                + std::to_wstring(record.propId);
        return text;
    }

    // The lists per term with one entry: the term W with the objects.
    CDataObjsMapObjs InTermW(std::initializer_list<CObj*> objs) const
    {
        CDataObjsMapObjs map;
        *map.GetOrCreate(w.m_selfRef) = List(objs);
        return map;
    }

    // The order of the members matters: each collection needs the school, and each object needs
    // its collection, when it is initialized.
    test::TestInstitution school;
    CObjsSubjects& subjects = school.AddCollection(std::make_unique<CObjsSubjects>(&school));
    CObjsStudents& students = school.AddCollection(std::make_unique<CObjsStudents>(&school));
    CObjsTeachers& teachers = school.AddCollection(std::make_unique<CObjsTeachers>(&school));
    CObjsRooms& rooms = school.AddCollection(std::make_unique<CObjsRooms>(&school));
    CObjSubject& m = test::AddPerson<CObjSubject>(subjects, L"M");
    CObjSubject& p = test::AddPerson<CObjSubject>(subjects, L"P");
    CObjSubject& q = test::AddPerson<CObjSubject>(subjects, L"Q");
    CObjTeacher& t = test::AddPerson<CObjTeacher>(teachers, L"T");
    CObjStudent& s = test::AddPerson<CObjStudent>(students, L"S");
    CObjStudent& r = test::AddPerson<CObjStudent>(students, L"R");
    CObjRoom& x = test::AddPerson<CObjRoom>(rooms, L"X");
    CObj& w = school.Add(kKindTerm, L"W", L"W");
    // Comes last, so it starts once the objects exist and is destroyed before them, while its
    // records still point to them.
    test::TestUndoJournal journal;
};

// Goes through SetPropertyValue as an edit does. Writing the member directly would change one side
// of the link and record nothing.
void SetList(CObj& obj, int propId, const CDataObjs& list)
{
    obj.SetPropertyValue(CObjProperty(propId, CObjPropertyValue(list)));
}

void SetTermLists(CObj& obj, int propId, const CDataObjsMapObjs& map)
{
    // The map is placed in the value by hand, and the property is then set the same way as a plain
    // list.
    CObjPropertyValue value;
    value.m_refsMap = map;
    obj.SetPropertyValue(CObjProperty(propId, value));
}

// Each edit from either side shows on both sides and records each object it touches once.
TEST(SubjectLinks, EditsFromEitherSideKeepBothSidesAndRecordEachTouchedObjectOnce)
{
    using World = SubjectLinksWorld;
    // The steps are functions of the world because its objects do not exist yet when the table is
    // built; each case gets its own.
    struct SubjectLinkCase {
        const char* name;
        std::function<void(World&)> setUp;
        std::function<void(World&)> edit;
        const wchar_t* lists;
        const wchar_t* records;
    };
    // For cases that start from a world without links.
    const auto none = [](World&) {};
    // M:60 P:60 means that property 60 was recorded for M and then for P. Moving the relation from
    // P to Q touches three objects: M, the one left and the one joined. An object whose link stays
    // is not recorded: when X goes from M to M and P, there is P:74 but nothing for M. The two
    // ends of a link usually have different ids, such as 58 for a subject's teachers and 70 for a
    // teacher's subjects. Setting an equal list records nothing.
    const SubjectLinkCase cases[] = {
        {"a subject not to overlap another", none,
         [](World& w) { SetList(w.m, kPropSubjectMayNotOverlap, List({&w.p})); },
         L"M confwith:P\nP confwith:M\nQ\nT\nS\nR\nX\n", L"M:60 P:60"},
        {"the other subject moved from P to Q",
         [](World& w) { SetList(w.m, kPropSubjectMayNotOverlap, List({&w.p})); },
         [](World& w) { SetList(w.m, kPropSubjectMayNotOverlap, List({&w.q})); },
         L"M confwith:Q\nP\nQ confwith:M\nT\nS\nR\nX\n", L"M:60 P:60 Q:60"},
        {"the relation removed from the other side",
         [](World& w) { SetList(w.m, kPropSubjectMayNotOverlap, List({&w.p})); },
         [](World& w) { SetList(w.p, kPropSubjectMayNotOverlap, CDataObjs()); }, L"M\nP\nQ\nT\nS\nR\nX\n",
         L"P:60 M:60"},
        {"a subject against itself changes no other", none,
         [](World& w) { SetList(w.m, kPropSubjectMayNotOverlap, List({&w.m})); },
         L"M confwith:M\nP\nQ\nT\nS\nR\nX\n", L"M:60"},
        {"itself taken out again, another kept",
         [](World& w) { SetList(w.m, kPropSubjectMayNotOverlap, List({&w.m, &w.p})); },
         [](World& w) { SetList(w.m, kPropSubjectMayNotOverlap, List({&w.p})); },
         L"M confwith:P\nP confwith:M\nQ\nT\nS\nR\nX\n", L"M:60"},
        {"teachers from the subject's side", none, [](World& w) { SetList(w.m, kPropSubjectTeachers, List({&w.t})); },
         L"M teachers:T\nP\nQ\nT subjects:M\nS\nR\nX\n", L"M:58 T:70"},
        {"subjects from the teacher's side", [](World& w) { SetList(w.t, kPropTeacherSubjects, List({&w.m})); },
         [](World& w) { SetList(w.t, kPropTeacherSubjects, List({&w.p, &w.q})); },
         L"M\nP teachers:T\nQ teachers:T\nT subjects:PQ\nS\nR\nX\n", L"T:70 M:58 P:58 Q:58"},
        {"students from the subject's side", none,
         [](World& w) { SetList(w.m, kPropSubjectStudents, List({&w.s, &w.r})); },
         L"M students:RS\nP\nQ\nT\nS subjects:M\nR subjects:M\nX\n", L"M:57 S:67 R:67"},
        {"subjects from the student's side", [](World& w) { SetList(w.m, kPropSubjectStudents, List({&w.s, &w.r})); },
         [](World& w) { SetList(w.s, kPropStudentSubjects, List({&w.p})); },
         L"M students:R\nP students:S\nQ\nT\nS subjects:P\nR subjects:M\nX\n", L"S:67 M:57 P:57"},
        {"rooms from the subject's side", none, [](World& w) { SetList(w.m, kPropSubjectRooms, List({&w.x})); },
         L"M rooms:X\nP\nQ\nT\nS\nR\nX subjects:M\n", L"M:74 X:72"},
        {"subjects from the room's side", [](World& w) { SetList(w.x, kPropRoomSubjects, List({&w.m})); },
         [](World& w) { SetList(w.x, kPropRoomSubjects, List({&w.m, &w.p})); },
         L"M rooms:X\nP rooms:X\nQ\nT\nS\nR\nX subjects:MP\n", L"X:72 P:74"},
        {"students of a term from the subject's side", none,
         [](World& w) { SetTermLists(w.m, kPropSubjectTermStudents, w.InTermW({&w.s})); },
         L"M terms:W[S]\nP\nQ\nT\nS terms:W[M]\nR\nX\n", L"M:115 S:114"},
        {"subjects of a term from the student's side", none,
         [](World& w) { SetTermLists(w.s, kPropStudentTermSubjects, w.InTermW({&w.m, &w.p})); },
         L"M terms:W[S]\nP terms:W[S]\nQ\nT\nS terms:W[M,P]\nR\nX\n", L"S:114 M:115 P:115"},
        {"a subject leaving the student's term",
         [](World& w) { SetTermLists(w.s, kPropStudentTermSubjects, w.InTermW({&w.m, &w.p})); },
         [](World& w) { SetTermLists(w.s, kPropStudentTermSubjects, w.InTermW({&w.p})); },
         L"M terms:W[]\nP terms:W[S]\nQ\nT\nS terms:W[P]\nR\nX\n", L"S:114 M:115"},
        {"the same list again changes nothing", [](World& w) { SetList(w.m, kPropSubjectTeachers, List({&w.t})); },
         [](World& w) { SetList(w.t, kPropTeacherSubjects, w.t.m_subjects); }, L"M teachers:T\nP\nQ\nT subjects:M\nS\nR\nX\n",
         L""},
    };
    for (const SubjectLinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        c.setUp(world);
        // Drops what the set-up recorded, so that the records compared below belong to the edit
        // alone.
        world.journal.m_records.clear();
        c.edit(world);
        // Both texts are checked even if the first differs, so a failing case shows the links and
        // the records together.
        EXPECT_EQ(world.Lists(), c.lists);
        EXPECT_EQ(world.Records(), c.records);
    }
}

}  // namespace
