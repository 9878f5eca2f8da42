/*
 * Checks what the quantity columns show for teachers, students, subjects, activities and sets. A
 * test builds objects in the fixture's timetable, has FormatObjectQuantities fill in text, number
 * and percentage, and compares the three as one Shown. Show passes a filter along, whereas
 * ShowOverTheView passes none, so that the function falls back on the lookup registered by the
 * fixture. That lookup reads the static s_browseFilter, which the constructor resets and single
 * tests fill. The last tests go through the collections' computed columns and through several
 * threads at once.
 */
#include "quantities/ObjectQuantities.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/DataObjStr.h"
#include "foundation/data/DataObjsMapObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/collections/ObjsStudents.h"
#include "model/seams/ObjQuantityView.h"
#include "quantities/QuantityBrowseFilter.h"
#include "tests/document/TestDocTimetable.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

// What a column shows: its text, value and percentage.
struct Shown {
    CString text;
    int value = 0;
    int percent = 0;
    // The comparison covers the three members together, so an expectation fails when the text is
    // right but the number or the percentage is not.
    bool operator==(const Shown&) const = default;
};

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// Shown; without it a failure would print raw bytes.
void PrintTo(const Shown& shown, std::ostream* out)
{
    PrintTo(shown.text, out);
    *out << " " << shown.value << " " << shown.percent << "%";
}

constexpr int kPerTerm = 2;

class ObjectQuantitiesTest : public DocTimetableTest {
protected:
    ObjectQuantitiesTest()
    {
        // The filter is static and would otherwise carry over from the test before. It is static
        // so that the lookup needs no capture, and as the lambda reads it on each call, a test can
        // assign a new filter without registering again.
        s_browseFilter = std::nullopt;
        SetQuantityBrowseFilterLookup([] { return s_browseFilter; });
        selection.m_terms.Add(term->m_selfRef);
        selection.m_days = browse.m_filter.m_days;
    }
    ~ObjectQuantitiesTest() override { SetQuantityBrowseFilterLookup(nullptr); }

    // Over the selection, or without a filter over the stand-in view's browse.
    Shown Show(CObj* obj, int propId, bool plainText = true, const CSchedFilter* filter = nullptr,
               CObjProperty* value = nullptr)
    {
        // The days handed over come from the same filter as the terms, so the two cannot disagree.
        // Tests that pass no filter count over the fixture's selection: its one term and the days
        // of the browse.
        const CSchedFilter& over = filter != nullptr ? *filter : selection;
        CDataObjStr result;
        int percent = 0;
        FormatObjectQuantities(result, obj, propId, plainText, &over, &over.m_days, countingMode, kPropName, 1, &percent,
                               value);
        return {result.m_strText, result.m_number, percent};
    }
    Shown ShowOverTheView(CObj* obj, int propId)
    {
        CDataObjStr result;
        int percent = 0;
        FormatObjectQuantities(result, obj, propId, true, nullptr, nullptr, countingMode, kPropName, 1, &percent,
                               nullptr);
        return {result.m_strText, result.m_number, percent};
    }

    template <class Obj>
    Obj& Add(int kind, const wchar_t* id, int gender = -1)
    {
        Obj& obj = AddObject<Obj>(kind, id);
        // The branch is resolved at compile time because just the human kinds have a gender; an
        // ordinary if would not compile for a subject.
        if constexpr (std::is_base_of_v<CObjHuman, Obj>)
            obj.m_gender = gender;
        return obj;
    }
    static CDataObjs Refs(std::initializer_list<CObj*> objects, WORD flags = 0)
    {
        CDataObjs refs;
        for (CObj* obj : objects)
            refs.Add(obj->m_selfRef);
        // The flags belong to the list, not to its entries: with kListChoice the whole list counts
        // as a choice from which lessons take some.
        if (flags != 0)
            refs.SetFlags(flags);
        return refs;
    }
    CObjActivity& AddWithStudents(const wchar_t* id, const CDataObjs& students)
    {
        CObjActivity& activity = AddActivity(id);
        activity.ApplyRefs(kKindStudent, students);
        return activity;
    }

    static inline std::optional<CSchedFilter> s_browseFilter;
    CSchedFilter selection;
    // The activities' columns count per term, as the collections ask them to.
    int countingMode = -1;
};

// Anna elects eight subjects and is listed in the activities of the first six, which gives 6 of 8
// and 75 percent. Ben elects nothing, so there is no target to measure against and his activities
// are counted instead.
TEST_F(ObjectQuantitiesTest, EnrolmentsShowTheEnrolledOfTheRequiredElseTheActivities)
{
    CObjStudent& anna = Add<CObjStudent>(kKindStudent, L"Anna");
    CDataObjs subjects;
    for (int i = 0; i < 8; ++i) {
        const CString id = CString(L"Sub") + static_cast<wchar_t>(L'1' + i);
        CObj& subject = Add<CObjSubject>(kKindSubject, id);
        subjects.Add(subject.m_selfRef);
        CObjActivity& lesson = AddActivity(CString(L"A") + id, {&subject});
        if (i < 6)
            lesson.AddRefs(kKindStudent, CDataObjs(anna.m_selfRef));
    }
    anna.SetSubjects(subjects, true);

    int required = 0;
    int enrolled = 0;
    m_document->CountStudentEnrolments(anna, selection, required, enrolled);
    EXPECT_EQ(required, 8);
    EXPECT_EQ(enrolled, 6);
    m_document->CountStudentEnrolments(*teacher, selection, required, enrolled);
    EXPECT_EQ(required, 0) << "a teacher elects nothing";
    EXPECT_EQ(enrolled, 0);

    // Listed in three activities as one of them and in two as a choice.
    CObjStudent& ben = Add<CObjStudent>(kKindStudent, L"Ben");
    for (const wchar_t* id : {L"F1", L"F2", L"F3"})
        AddWithStudents(id, Refs({&ben}));
    for (const wchar_t* id : {L"C1", L"C2"})
        AddWithStudents(id, Refs({&ben}, CObjActivity::kListChoice));

    // The number packs both counts: the required in the upper 16 bits and the enrolled in the
    // lower, here 8 * 65536 + 6 = 524294. When the text is not plain, the percentage follows after
    // a line break.
    EXPECT_EQ(Show(&anna, kPropStudentEnrolled), (Shown{L"6/8", 8 * 65536 + 6, 75}));
    EXPECT_EQ(Show(&anna, kPropStudentEnrolled, false), (Shown{L"6/8\n75", 8 * 65536 + 6, 75}));
    // Three plain listings and two choices give 5, so a choice counts like a firm listing here.
    // Without a requirement the number is the bare count, and the percentage becomes a marker
    // value.
    EXPECT_EQ(Show(&ben, kPropStudentEnrolled), (Shown{L"5", 5, kQuantityNothingRequired}));

    // Starts with another property and an old text, so the checks show that both the id and the
    // value are replaced. HasValue is asserted first because the pointer is dereferenced after it.
    CObjProperty value(kPropName, CObjPropertyValue(L"old"));
    Show(&anna, kPropStudentEnrolled, true, nullptr, &value);
    EXPECT_EQ(value.GetPropertyId(), kPropStudentEnrolled);
    ASSERT_TRUE(value.HasValue());
    EXPECT_EQ(*static_cast<const CString*>(value.GetValuePtr()), L"6/8") << "the text goes into the value";
}

TEST_F(ObjectQuantitiesTest, AnActivitysStudentsCountAgainstItsMaximumElseAgainstAllOfThem)
{
    CDataObjs students;
    for (int i = 0; i < 12; ++i) {
        const CString id = CString(L"S") + static_cast<wchar_t>(L'A' + i);
        // The first five get gender 1 and the other seven gender 2, which is where the (5|7) in
        // the text comes from. Against a maximum of 20, twelve students are 60 percent.
        students.Add(Add<CObjStudent>(kKindStudent, id, i < 5 ? 1 : 2).m_selfRef);
    }
    CObjActivity& course = AddWithStudents(L"Course", students);
    course.m_maxStudents = 20;
    EXPECT_EQ(Show(&course, kPropActivityStudentsTotal), (Shown{L"12 (5|7)", 0, 60}));
    EXPECT_EQ(Show(&course, kPropActivityStudentsTotal, false), (Shown{L"12 (5|7)\n60", 0, 60}));
    // A maximum of 0 means that none is set, so the marker takes the place of a percentage and
    // nothing is divided by zero.
    course.m_maxStudents = 0;
    EXPECT_EQ(Show(&course, kPropActivityStudentsTotal), (Shown{L"12 (5|7)", 0, kQuantityNothingRequired}));

    // A choice of three of which the lessons took two.
    countingMode = kPerTerm;
    CObj& ann = Add<CObjStudent>(kKindStudent, L"Ann");
    CObj& bob = Add<CObjStudent>(kKindStudent, L"Bob");
    CObj& cid = Add<CObjStudent>(kKindStudent, L"Cid");
    const CDataObjs choice = Refs({&ann, &bob, &cid}, CObjActivity::kListChoice);
    CObjActivity& elective = AddWithStudents(L"Elective", choice);
    CSchedCell lesson = Cell(elective, At(0, 480, 525));
    // The lesson names two of the three in the choice. The count then follows the lessons, not the
    // plan, and kQuantityPartCounted tells that part of the choice is left out. These students
    // keep the default gender of -1, and the expected text has no split in brackets.
    lesson.SetChoices(kKindStudent, Refs({&ann, &bob}));
    Place(lesson);
    EXPECT_EQ(Show(&elective, kPropActivityStudentsTotal), (Shown{L"2", 0, kQuantityPartCounted}));
    EXPECT_EQ(Show(&AddWithStudents(L"Unscheduled", choice), kPropActivityStudentsTotal),
              (Shown{L"3", 0, kQuantityNothingRequired}))
        << "nothing scheduled: the plan";
}

TEST_F(ObjectQuantitiesTest, ColumnsWithNothingForTheRowAreEmpty)
{
    CObjStudent& student = Add<CObjStudent>(kKindStudent, L"Stu");
    CObjActivity& activity = AddActivity(L"A", {teacher});
    // Pairs objects with columns that do not apply to them. The expected marker is
    // kQuantityNoPercent, which is distinct from kQuantityNothingRequired: the column has no
    // quantity at all, rather than one without a target.
    const struct Case {
        const char* what;
        CObj* obj;
        int propId;
    } cases[] = {
        {"a teacher's students", teacher, kPropSubjectStudents},
        {"a teacher's subjects", teacher, kPropStudentSubjects},
        {"a teacher's enrolments", teacher, kPropStudentEnrolled},
        {"a student's activity students", &student, kPropActivityStudentsTotal},
        {"a student's teachers column", &student, kPropActivityTeachers},
        {"an activity's quantity text", &activity, kPropQuantityText},
        {"a teacher's name", teacher, kPropName},
        {"no object", nullptr, kPropScheduled},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(c.obj, c.propId), (Shown{L"", 0, kQuantityNoPercent})) << c.what;
        // With no percentage to append, the text stays empty in this form too, without a stray
        // line break.
        EXPECT_EQ(Show(c.obj, c.propId, false), (Shown{L"", 0, kQuantityNoPercent})) << c.what;
    }
}

TEST_F(ObjectQuantitiesTest, PerTermEnrolmentListsTheTermsOfTheFilter)
{
    CObjSemester& spring = Take(Calendar().m_terms, new CObjSemester(), L"Y2");
    CObj& ann = Add<CObjStudent>(kKindStudent, L"Ann");
    CObj& bob = Add<CObjStudent>(kKindStudent, L"Bob");
    auto& math = Add<CObjSubject>(kKindSubject, L"Math");
    auto& art = Add<CObjSubject>(kKindSubject, L"Art");
    auto& physics = Add<CObjSubject>(kKindSubject, L"Physics");
    math.SetStudents(Refs({&bob}), true);
    CDataObjsMapObjs perTerm;
    *perTerm.GetOrCreate(term->m_selfRef) = Refs({&ann});
    *perTerm.GetOrCreate(spring.m_selfRef) = Refs({&ann, &bob});
    // Math now has two lists: Bob in general, and per term Ann in the first and Ann with Bob in
    // the second. The cases below tell from the names which list was read.
    math.SetStudentsPerTerm(perTerm, true);
    auto& cid = Add<CObjStudent>(kKindStudent, L"Cid");
    CDataObjsMapObjs cidTerms;
    *cidTerms.GetOrCreate(term->m_selfRef) = Refs({&physics});
    cid.SetSubjectsPerTerm(cidTerms, true);
    auto& dan = Add<CObjStudent>(kKindStudent, L"Dan");
    dan.SetSubjects(Refs({&art}), true);
    CDataObjsMapObjs danTerms;
    *danTerms.GetOrCreate(term->m_selfRef) = Refs({&physics});
    dan.SetSubjectsPerTerm(danTerms, true);

    // The cast relies on the collection for kKindStudent being a CObjsStudents.
    auto& students = static_cast<CObjsStudents&>(*School().GetObjs(kKindStudent));
    const struct Case {
        bool perTerm;
        std::vector<CObj*> terms;
        CObj* obj;
        int propId;
        Shown shown;
    } cases[] = {
        {false, {term}, &math, kPropSubjectStudents, {L"Bob", 1, -1}},
        {true, {term}, &math, kPropSubjectStudents, {L"Ann", 1, -1}},
        {true, {term, &spring}, &math, kPropSubjectStudents, {L"Ann, Bob", 2, -1}},
        {true, {}, &math, kPropSubjectStudents, {L"", 0, -1}},
        {true, {term}, &cid, kPropStudentSubjects, {L"Physics", 1, -1}},
        {true, {}, &dan, kPropStudentSubjects, {L"Art", 1, -1}},
        {true, {term}, &dan, kPropStudentSubjects, {L"Physics, Art", 2, -1}},
        {false, {term}, &dan, kPropStudentSubjects, {L"Art", 1, -1}},
        {true, {term, &spring}, &ann, kPropStudentTerms, {L"Y, Y2", 0, -1}},
    };
    for (const Case& c : cases) {
        // The switch sits on the collection and so applies to all students at once; each case sets
        // it anew and does not depend on the one before.
        students.m_subjectsPerTerm = c.perTerm;
        CSchedFilter filter = selection;
        // A copy of the selection, so its days remain. Its terms are cleared before those of the
        // case go in, which makes a filter without terms possible.
        filter.m_terms.RemoveAll(true);
        for (CObj* t : c.terms)
            filter.m_terms.Add(t->m_selfRef);
        EXPECT_EQ(Show(c.obj, c.propId, true, &filter), c.shown)
            << testing::PrintToString(c.obj->m_strId) << " " << c.propId << " over " << c.terms.size() << " terms, per term "
            << c.perTerm;
    }
}

TEST_F(ObjectQuantitiesTest, PlannedAndUnassignedQuantitiesAgainstTheMaximum)
{
    teacher->m_strMaxPlannedQty = L"6";
    CObjActivity& lesson = AddLesson(L"A", false, 0);
    lesson.SetQuantityText(L"4", false);
    // Percentages are cut off, not rounded: 4 of 6 is 66.7 and shows as 66. The unassigned
    // quantity is the rest, 6 - 4 = 2, but keeps the percentage of the planned part.
    EXPECT_EQ(Show(teacher, kPropTotalPlannedQty), (Shown{L"4", 4, 66}));
    EXPECT_EQ(Show(teacher, kPropUnassignedQty), (Shown{L"2", 2, 66}));
    EXPECT_EQ(Show(teacher, kPropTotalPlannedQty, false), (Shown{L"4\n66", 4, 66}));

    // Two placed lessons out of a planned quantity of 4 give 2 scheduled and leave 2 unscheduled.
    for (int day = 0; day < 2; ++day)
        Place(Cell(lesson, At(day, 480, 525)));
    const Shown scheduled = Show(teacher, kPropScheduled);
    EXPECT_EQ(scheduled.text, L"2");
    EXPECT_EQ(scheduled.value, 2);
    const Shown unscheduled = Show(teacher, kPropUnscheduled);
    EXPECT_EQ(unscheduled.text, L"2");
}

TEST_F(ObjectQuantitiesTest, ResourceAndTimeColumnsOfActivitiesAndSets)
{
    CObjTeacher& second = Add<CObjTeacher>(kKindTeacher, L"T2");
    CObjActivity& lesson = AddActivity(L"A", {teacher, &second});
    EXPECT_EQ(Show(&lesson, kPropActivityTeachers).text, L"T, T2");
    EXPECT_EQ(Show(&lesson, kPropMainTeachers).text, L"T, T2") << "neither is an assistant";
    EXPECT_EQ(Show(&lesson, kPropAssistants).text, L"");

    // A set has no teachers of its own here; the column gathers those of its activities. T is
    // absent because his activity lies outside the set.
    CObjSet& set = AddSet(L"Set");
    AddActivity(L"B", {&second}, &set);
    EXPECT_EQ(Show(&set, kPropActivityTeachers).text, L"T2");

    // Planned for one day, scheduled on two.
    countingMode = kPerTerm;
    CObjActivity& unscheduled = AddActivity(L"U", {teacher});
    for (CObjActivity* activity : {&lesson, &unscheduled})
        activity->m_occurrence.m_days.Add(days[1]->m_selfRef);
    Place(Cell(lesson, At(1, 480, 525)));
    Place(Cell(lesson, At(3, 480, 525)));
    // Once lessons exist, the column lists the days they fall on and the number is their count.
    // Without any it shows the planned day with the number 0. The slot for the percentage carries
    // a state instead: whether the schedule differs from the plan.
    EXPECT_EQ(Show(&lesson, kPropDays), (Shown{L"D2, D4", 2, CObjActivity::kScheduledDiffers}));
    EXPECT_EQ(Show(&unscheduled, kPropDays), (Shown{L"D2", 0, CObjActivity::kScheduledAsPlanned}));
}

TEST_F(ObjectQuantitiesTest, WithoutAFilterTheViewsBrowseIsCountedIn)
{
    teacher->m_strMaxPlannedQty = L"6";
    AddLesson(L"A", false, 0).SetQuantityText(L"3", false);
    EXPECT_EQ(ShowOverTheView(teacher, kPropTotalPlannedQty), (Shown{L"", 0, kQuantityNoPercent})) << "no view";

    s_browseFilter = selection;
    // 3 planned of at most 6 is 50 percent.
    EXPECT_EQ(ShowOverTheView(teacher, kPropTotalPlannedQty), (Shown{L"3", 3, 50}));
    CSchedFilter otherTerm;
    // This filter holds the new term alone, and the lesson is planned for the first one.
    otherTerm.m_terms.Add(Take(Calendar().m_terms, new CObjSemester(), L"Y2").m_selfRef);
    s_browseFilter = otherTerm;
    EXPECT_EQ(ShowOverTheView(teacher, kPropTotalPlannedQty).text, L"") << "nothing planned in the other term";

    // Without a lookup the result is the same as with a lookup that finds no view: empty text and
    // no percentage, not an error.
    SetQuantityBrowseFilterLookup(nullptr);
    EXPECT_FALSE(GetQuantityBrowseFilter().has_value());
    EXPECT_EQ(ShowOverTheView(teacher, kPropTotalPlannedQty), (Shown{L"", 0, kQuantityNoPercent})) << "no lookup";
    EXPECT_EQ(Show(teacher, kPropTotalPlannedQty).text, L"3") << "a filter of the caller's own needs no view";
}

TEST_F(ObjectQuantitiesTest, TheCollectionsComputedColumnsShowTheTextsOnceInstalled)
{
    teacher->m_strMaxPlannedQty = L"6";
    AddLesson(L"A", false, 0).SetQuantityText(L"4", false);
    // GetComputedText takes no filter, so the texts depend on the lookup, and the filter must be
    // set before the columns are read.
    s_browseFilter = selection;
    CObjs& teachers = *School().GetObjs(kKindTeacher);
    CDataObjStr text;
    teachers.GetComputedText(text, teacher, kPropTotalPlannedQty, false);
    EXPECT_EQ(text.m_strText, L"") << "nothing installed";

    InstallObjectQuantities();
    // The last argument asks for plain text: with false the percentage follows behind the line
    // break, with true, as below for the unassigned quantity, just the 2 appears.
    teachers.GetComputedText(text, teacher, kPropTotalPlannedQty, false);
    EXPECT_EQ(text.m_strText, L"4\n66");
    EXPECT_EQ(text.m_number, 4);
    teachers.GetComputedText(text, teacher, kPropUnassignedQty, true);
    EXPECT_EQ(text.m_strText, L"2");
    EXPECT_FALSE(teachers.DrawComputedCell(teacher, kPropTotalPlannedQty, L"4\n66", nullptr, RECT{}, 0))
        << "the tree draws the bar";
    // The installed view is global and would otherwise still be there for the tests that run
    // afterwards.
    RemoveObjectQuantities();
    EXPECT_EQ(GetCurrentQuantityView(), nullptr);
}

TEST_F(ObjectQuantitiesTest, WorkerThreadsReadTheSameTextsAsTheWindowsThread)
{
    teacher->m_strMaxPlannedQty = L"6";
    CObjActivity& lesson = AddLesson(L"A", false, 0);
    lesson.SetQuantityText(L"4", false);
    CObjStudent& student = Add<CObjStudent>(kKindStudent, L"Stu", 1);
    lesson.AddRefs(kKindStudent, CDataObjs(student.m_selfRef));
    auto& subject = Add<CObjSubject>(kKindSubject, L"Math");
    student.SetSubjects(Refs({&subject}), true);
    lesson.AddRefs(kKindSubject, CDataObjs(subject.m_selfRef));
    for (int day = 0; day < 3; ++day)
        Place(Cell(lesson, At(day, 480, 525)));
    // Set before the threads start and left alone until they have ended: the lookup reads this
    // static without a lock.
    s_browseFilter = selection;

    const struct Column {
        CObj* obj;
        int propId;
    } columns[] = {
        {teacher, kPropTotalPlannedQty}, {teacher, kPropScheduled},  {teacher, kPropUnscheduled},
        {teacher, kPropUnassignedQty},   {&lesson, kPropActivityTeachers}, {&lesson, kPropDays},
        {&lesson, kPropActivityStudentsTotal}, {&student, kPropStudentEnrolled}, {&subject, kPropSubjectStudents},
    };
    const auto readAll = [&] {
        std::vector<Shown> shown;
        for (const Column& column : columns)
            shown.push_back(ShowOverTheView(column.obj, column.propId));
        return shown;
    };
    // Read once first, as the view fills its cells before its refresh jobs run: the schedules build
    // their caches of statistics on the first read, without a lock of their own.
    const std::vector<Shown> expected = readAll();
    // Makes sure that the comparison means something; if the columns were all empty, the threads
    // would agree trivially.
    ASSERT_EQ(expected[0].text, L"4");

    std::vector<std::vector<Shown>> read(4);
    {
        // Held by this thread while the workers take read locks of their own. That works because
        // readers share the lock; if it were exclusive, the workers would wait for this thread and
        // the join for the workers.
        CUtilThreadSafeLockRead reading(m_document);
        std::vector<std::thread> workers;
        for (std::vector<Shown>& mine : read) {
            // The reference names an element of the outer vector, not a loop copy. The vector has
            // its final size already, so the elements do not move, and each worker writes to its
            // own.
            workers.emplace_back([&] {
                // Registered before the lock is taken, and by the reverse order of destruction
                // removed after it is released, so the thread is known for as long as it reads.
                const CVantorAppThreadAddRemoveToMap registered(&m_thread);
                CUtilThreadSafeLockRead workerReading(m_document);
                for (int round = 0; round < 20; ++round)
                    mine = readAll();
            });
        }
        for (int round = 0; round < 20; ++round)
            EXPECT_EQ(readAll(), expected);
        // A std::thread destroyed while still joinable ends the program, and the results may be
        // read below just because the workers have finished.
        for (std::thread& worker : workers)
            worker.join();
    }
    // Workers store their texts and leave the comparison to this thread; what is compared is the
    // last of their 20 rounds.
    for (const std::vector<Shown>& mine : read)
        EXPECT_EQ(mine, expected);
}

}  // namespace
}  // namespace test
