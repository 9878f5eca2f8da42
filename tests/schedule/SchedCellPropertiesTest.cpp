/*
 * Checks the texts, uniformity answers and settable values that a cell gives for property ids,
 * alone and along the chain it heads. A cell reaches its neighbours through m_next, so the tests
 * hold cells in a vector and link them in place. Data from outside the cell, such as counted
 * numbers, lesson times and the period filler, comes from a test document that a test fills before
 * it asks. A derived fixture adds the lesson times for the period properties.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/dates/TimeOfDayText.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestEnglishPhrases.h"
#include "tests/schedule/TestPeriodFiller.h"
#include "tests/schedule/TestScheduleSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::Ids;
using test::List;

class SchedCellProperties : public testing::Test, protected test::TestCells {
protected:
    SchedCellProperties()
    {
        // The time texts below, such as 8:00 and 11:00, depend on this clock.
        SetClockSetting(kClock24Hours);
        // The names differ from the ids, so a text of Anna instead of T1 shows that the name was
        // read.
        t1.m_strName = L"Anna";
        t2.m_strName = L"Ben";
        r1.m_strName = L"Lab";
        u1.m_strName = L"Math";
        a1.ApplyRefs(kKindTeacher, List({&t1}));
        a1.ApplyRefs(kKindSubject, List({&u1}));
        a1.ApplyRefs(kKindRoom, List({&r1}));
        a2.ApplyRefs(kKindTeacher, List({&t1, &t2}, CObjActivity::kListChoice));
    }

    static std::string Text(const CString& text) { return WideToUtf8(static_cast<LPCTSTR>(text)); }
    // The cells as one chain, which the test's cells own.
    static CSchedCell& Linked(std::vector<CSchedCell>& cells)
    {
        // The links point into the vector's own storage, so the vector must not grow or be
        // replaced while the chain is in use. It needs at least one cell, since front() of an
        // empty vector is undefined.
        for (size_t i = 0; i + 1 < cells.size(); ++i)
            cells[i].m_next = &cells[i + 1];
        return cells.front();
    }

    test::TestEnglishPhrases phrases;
    test::TestScheduleSet schedules;
    test::TestSchedDocument document{&schedules};
};

TEST_F(SchedCellProperties, TextsAndUniformityOverAChain)
{
    // Start minutes map to counted numbers: the cell at 480 reads 3 and the one at 600 reads 5.
    // The third cell gets 4 set directly, and the chain's text spans them as 3-5.
    document.m_counted = {{480, 3}, {600, 5}, {700, 0}};
    CSchedCell noted = Cell(&a1, d1, 600, 660);
    noted.SetText(L"bring books");
    std::vector<CSchedCell> cells{Cell(&a1, d1, 480, 540), noted, Cell(&a1, d1, 480, 600)};
    cells[2].SetSequenceNumber(4);
    const CSchedCell& first = Linked(cells);

    // The latest end comes from the middle cell, 660 or 11:00, not from the last one, which ends
    // at 600. The length is asked without the chain and so covers the first cell alone, 540 - 480
    // = 60.
    const struct {
        const char* what;
        int rowType;
        int propId;
        bool wholeChain;
        const char* text;
    } texts[] = {
        {"sequence numbers over the chain", kKindCell, kPropCellSeqNum, true, "3-5"},
        {"one sequence number", kKindCell, kPropCellSeqNum, false, "3"},
        {"the earliest start", kKindCell, kPropCellStartTime, true, "8:00"},
        {"the latest end", kKindCell, kPropCellEndTime, true, "11:00"},
        {"the notes", kKindCell, kPropCellNote, true, "bring books"},
        {"the teachers' names", kKindTeacher, kPropName, true, "Anna"},
        {"the subjects' names", kKindSubject, kPropName, false, "Math"},
        {"the length in minutes", kKindCell, kPropCellUnits, false, "60"},
    };
    for (const auto& c : texts) {
        CSchedCell::TextQuery query;
        query.wholeChain = c.wholeChain;
        // Form 2 asks for minutes; form 0 goes by the activity's counting unit.
        query.lengthForm = c.propId == kPropCellUnits ? 2 : 0;
        EXPECT_EQ(Text(first.GetPropertyText(c.rowType, c.propId, query)), c.text) << c.what;
    }

    // The second cell's note and later start are enough to break uniformity, while the day and the
    // teacher agree on all three cells.
    const struct {
        const char* what;
        int rowType;
        int propId;
        bool uniform;
    } uniform[] = {
        {"starts", kKindCell, kPropCellStartTime, false},
        {"notes", kKindCell, kPropCellNote, false},
        {"days", kKindCell, kPropCellDays, true},
        {"teachers", kKindTeacher, kPropName, true},
        {"sequence numbers", kKindCell, kPropCellSeqNum, false},
    };
    for (const auto& c : uniform)
        EXPECT_EQ(first.IsPropertyUniform(c.rowType, c.propId, nullptr, false), c.uniform) << c.what;
}

TEST_F(SchedCellProperties, SetRowsCompareTheValuesOfTheActivitiesSets)
{
    CObjSet& z1 = school.AddSet(L"Z1");
    CObjSet& z2 = school.AddSet(L"Z2");
    CObjActivity& inZ1 = school.AddActivity(L"A3", &z1);
    CObjActivity& alsoInZ1 = school.AddActivity(L"A4", &z1);
    CObjActivity& inZ2 = school.AddActivity(L"A5", &z2);
    const struct {
        const char* what;
        CObjActivity* other;
        bool uniform;
    } cases[] = {
        {"one set", &alsoInZ1, true},
        {"another set", &inZ2, false},
        {"no set", &a1, false},
    };
    for (const auto& c : cases) {
        // The varied cell sits between two cells of Z1, so comparing just the ends of the chain
        // would miss it. An activity without a set counts as a different value and is not passed
        // over.
        std::vector<CSchedCell> cells{Cell(&inZ1, d1, 480, 540), Cell(c.other, d1, 540, 600),
                                      Cell(&alsoInZ1, d1, 600, 660)};
        EXPECT_EQ(Linked(cells).IsPropertyUniform(kKindSet, kPropName, nullptr, false), c.uniform) << c.what;
    }
}

// P3 10:00-10:45, P4 10:50-11:35, P5 11:40-12:25, as a1's and t1's lesson times; a2 has others.
class SchedCellPeriods : public SchedCellProperties {
protected:
    SchedCellPeriods()
    {
        for (CObjLesson* added : {&p4, &p5})
            periods.Add(added, true, nullptr, false);
        p4.m_strId = p4.m_strName = L"P4";
        p5.m_strId = p5.m_strName = L"P5";
        // Both arrays get identical rows, 600-645, 650-695 and 700-745, with five-minute breaks
        // between. Because the arrays are separate, a test can tell equal minutes from shared
        // lesson times.
        for (CSchedLessonArray* array : {&mine, &others}) {
            for (const auto& [lesson, start] : {std::pair{&period, 600}, std::pair{&p4, 650}, std::pair{&p5, 700}}) {
                CSchedLesson row;
                row.m_period = lesson->m_selfRef;
                row.m_start = start;
                row.m_end = start + 45;
                array->AddLesson(row);
            }
        }
        // T2 has no entry, which gives the cases of an object without lesson times.
        document.m_lessons = {{&a1, &mine}, {&t1, &mine}, {&a2, &others}};
    }

    CObjLesson& p4 = *new CObjLesson(CDataObj());
    CObjLesson& p5 = *new CObjLesson(CDataObj());
    CSchedLessonArray mine;
    CSchedLessonArray others;
};

TEST_F(SchedCellPeriods, TheLessonsARangeOverlaps)
{
    // Touching a lesson in part is enough: 620-690 cuts into 600-645 and 650-695 and gives P3 and
    // P4, while 646-649 lies wholly in the break and gives nothing.
    const struct {
        const char* what;
        CSchedCell cell;
        const char* periods;
    } cases[] = {
        {"an activity's cell over two lessons", Cell(&a1, d1, 620, 690), "P3 P4"},
        {"the break between two", Cell(&a1, d1, 646, 649), ""},
        {"a blocked cell, by its object's lessons", Blocked(t1, d1, 700, 745), "P5"},
        {"an object without lesson times", Blocked(t2, d1, 600, 745), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ids(c.cell.GetObjects(kKindPeriod)), c.periods) << c.what;
        int count = -1;
        c.cell.GetObjects(kKindPeriod, &count, nullptr, nullptr);
        EXPECT_EQ(count, c.cell.GetObjects(kKindPeriod).GetCount()) << c.what;
    }

    // The first cell alone lies in P4, but the chain runs from 600, the second cell's start, to
    // 745, the third one's end, and so from P3 to P5.
    std::vector<CSchedCell> chain{Cell(&a1, d1, 660, 690), Cell(&a1, d1, 600, 640), Cell(&a1, d1, 720, 745)};
    const CSchedCell& first = Linked(chain);
    CSchedCell::TextQuery query;
    EXPECT_EQ(Text(first.GetPropertyText(kKindCell, kPropCellPeriods, query)), "P4");
    query.wholeChain = true;
    EXPECT_EQ(Text(first.GetPropertyText(kKindCell, kPropCellPeriods, query)), "P3-P5") << "the chain's whole span";
    EXPECT_EQ(Text(Cell(&a1, d1, 646, 649).GetPropertyText(kKindCell, kPropCellPeriods, query)), "");
}

TEST_F(SchedCellPeriods, ChainsOnTheSameLessonsOfTheSameTimes)
{
    // The first cell must begin and end on lesson bounds, as 650-745 does from P4's start to P5's
    // end; 610-640 lies inside P3 and yields no text. A1 and A2 at 600-645 have the same minutes
    // but different arrays, so they are not uniform, and the text names P3 once.
    const struct {
        const char* what;
        std::vector<CSchedCell> cells;
        bool uniform;
        const char* text;
    } cases[] = {
        {"one lesson twice", {Cell(&a1, d1, 600, 645), Cell(&a1, d1, 600, 645)}, true, "P3"},
        {"a blocked cell on the same lesson times", {Cell(&a1, d1, 650, 745), Blocked(t1, d1, 650, 745)}, true,
         "P4, P5"},
        {"the next lesson", {Cell(&a1, d1, 600, 645), Cell(&a1, d1, 650, 695)}, false, "P3, P4"},
        {"the same times of other lessons", {Cell(&a1, d1, 600, 645), Cell(&a2, d1, 600, 645)}, false, "P3"},
        {"a first cell within its lesson", {Cell(&a1, d1, 610, 640), Cell(&a1, d1, 610, 640)}, false, ""},
        {"a first cell without lesson times", {Blocked(t2, d1, 600, 645), Cell(&a1, d1, 600, 645)}, false, ""},
    };
    // Copied by value because linking writes m_next into the cells and the table is const; the
    // links then point into this copy.
    for (auto c : cases) {
        const CSchedCell& first = Linked(c.cells);
        EXPECT_EQ(first.IsPropertyUniform(kKindCell, kPropCellPeriods, nullptr, false), c.uniform) << c.what;
        CString text;
        EXPECT_EQ(first.IsPropertyUniform(kKindCell, kPropCellPeriods, &text, false), c.uniform) << c.what;
        EXPECT_EQ(Text(text), c.text) << c.what;
    }
}

TEST_F(SchedCellProperties, TheActivitysCountingUnitZeroShowsTheFillersPeriods)
{
    ASSERT_EQ(a1.GetQuantityUnit(), 0);
    // The cells last 90 and 180 minutes, which the minutes form adds up to 300 over the chain. The
    // filler's count stays with the first cell even when wholeChain is set.
    std::vector<CSchedCell> cells{Cell(&a1, d1, 480, 570), Cell(&a1, d1, 600, 780)};
    const CSchedCell& first = Linked(cells);
    CSchedCell::TextQuery query;
    EXPECT_EQ(Text(first.GetPropertyText(kKindCell, kPropCellUnits, query)), "") << "no filler, no count";

    test::TestPeriodFiller filler{period};
    document.m_filler = &filler;
    query.wholeChain = true;
    EXPECT_EQ(Text(first.GetPropertyText(kKindCell, kPropCellUnits, query)), "2") << "the first cell's count alone";
    EXPECT_EQ(filler.m_first, &first);
    query.lengthForm = 2;
    EXPECT_EQ(Text(first.GetPropertyText(kKindCell, kPropCellUnits, query)), "300");
    EXPECT_EQ(filler.m_calls, 1) << "other forms leave the statistics alone";
}

TEST_F(SchedCellProperties, CasesOfSingleValues)
{
    std::vector<CSchedCell> hours{Cell(&a1, d1, 480, 540), Cell(&a1, d1, 480, 600)};
    const CSchedCell& sameStart = Linked(hours);
    EXPECT_TRUE(sameStart.IsPropertyUniform(kKindCell, kPropCellStartTime, nullptr, false));
    EXPECT_FALSE(sameStart.IsPropertyUniform(kKindCell, kPropCellEndTime, nullptr, false));

    // A cell without a number gives an empty text instead of a 0.
    std::vector<CSchedCell> unnumbered{Cell(&a1, d1, 700, 760)};
    CSchedCell::TextQuery chain;
    chain.wholeChain = true;
    EXPECT_EQ(Text(unnumbered.front().GetPropertyText(kKindCell, kPropCellSeqNum, chain)), "");

    // The lesson between the two blocked cells is passed over when colors are compared. The text
    // is the color as a decimal number, 65280 for 0x00FF00.
    std::vector<CSchedCell> blocked{Blocked(t1, d1, 480, 540), Cell(&a1, d1, 480, 540), Blocked(t2, d1, 600, 660)};
    blocked[0].SetColor(0x00FF00);
    blocked[2].SetColor(0x00FF00);
    const CSchedCell& colored = Linked(blocked);
    CString color;
    EXPECT_TRUE(colored.IsPropertyUniform(kKindCell, kPropCellBlockColor, &color, false));
    EXPECT_EQ(Text(color), std::to_string(0x00FF00));
    blocked[2].SetColor(0x0000FF);
    EXPECT_FALSE(colored.IsPropertyUniform(kKindCell, kPropCellBlockColor, nullptr, false));

    const CSchedCell lesson = Cell(&a1, d1, 480, 540);
    // A blocked cell's own text takes the place of the standard phrase. For a lesson the parts run
    // subject, teacher, room. The first argument puts day and time in front, and the last one adds
    // Online for an online activity, so the final call omits it although a1.m_online is still set.
    EXPECT_EQ(Text(Blocked(t1, d1, 480, 540).GetDescription(false, kPropName, false)), "Blocked Cell, Anna");
    EXPECT_EQ(Text(Blocked(t1, d1, 480, 540, L"away").GetDescription(false, kPropName, false)), "away, Anna");
    EXPECT_EQ(Text(lesson.GetDescription(false, kPropName, false)), "Math, Anna, Lab");
    a1.m_online = true;
    EXPECT_EQ(Text(lesson.GetDescription(false, kPropName, true)), "Math, Anna, Lab, Online");
    EXPECT_EQ(Text(lesson.GetDescription(true, kPropName, false)),
              Text(lesson.m_time.FormatWithDay(false)) + ": Math, Anna, Lab");

    CObjProperty value;
    // For these two properties the value lists the cell's own objects of the asked kind, T1 and
    // R1; a plain name gives no value.
    EXPECT_EQ(Ids(lesson.GetObjectsProperty(value, kKindTeacher, kPropStartRoom).GetRefs()), "T1");
    EXPECT_EQ(Ids(lesson.GetObjectsProperty(value, kKindRoom, kPropActivityTeachers).GetRefs()), "R1");
    EXPECT_FALSE(lesson.GetObjectsProperty(value, kKindRoom, kPropName).HasValue());

    // An excluded object is left out of both the text and the count. The query holds pointers, so
    // the list and the counter must outlive it.
    CDataObjs excluded = List({&t1});
    CSchedCell::TextQuery own;
    own.exclude = &excluded;
    int count = -1;
    own.count = &count;
    EXPECT_EQ(Text(lesson.GetPropertyText(kKindTeacher, kPropName, own)), "") << "an object's own timetable";
    EXPECT_EQ(count, 0);
    own.exclude = nullptr;
    EXPECT_EQ(Text(lesson.GetPropertyText(kKindTeacher, kPropName, own)), "Anna");
    EXPECT_EQ(count, 1);
}

TEST_F(SchedCellProperties, ChosenObjectsAreSetByRole)
{
    CObj& t0 = school.Add(kKindTeacher, L"T0");
    CObj& t3 = school.Add(kKindTeacher, L"T3");
    CSchedCell cell = Cell(&a2, d1, 480, 540);
    CDataObjs chosen = List({&t0});
    chosen.AddWithFlags(Ref(t3), OBJREF_ASSISTANT);
    cell.SetChoices(kKindTeacher, chosen);

    // Setting one role replaces the holders of that role alone: T3 goes, T1 and T2 come in as
    // assistants, and T0 stays a main teacher with flags 0. Setting T4 below swaps out T0 in the
    // same way and leaves the assistants.
    cell.SetPropertyValue(CObjProperty(kPropChosenAssistants, CObjPropertyValue(List({&t1, &t2}))));
    const CDataObjs teachers = cell.GetChoices(kKindTeacher);
    ASSERT_EQ(Ids(teachers), "T0 T1 T2");
    for (int i = 0; i < teachers.GetCount(); ++i)
        EXPECT_EQ(teachers.GetPtrAt(i)->m_flags, teachers.GetPtrAt(i)->m_pObj == &t0 ? 0 : OBJREF_ASSISTANT);

    CObjProperty value;
    EXPECT_EQ(Ids(cell.GetPropertyValue(value, kPropChosenAssistants).GetRefs()), "T1 T2");
    EXPECT_EQ(Ids(cell.GetPropertyValue(value, kPropChosenMainTeachers).GetRefs()), "T0");
    CObj& t4 = school.Add(kKindTeacher, L"T4");
    cell.SetPropertyValue(CObjProperty(kPropChosenMainTeachers, CObjPropertyValue(List({&t4}))));
    EXPECT_EQ(Ids(cell.GetPropertyValue(value, kPropChosenMainTeachers).GetRefs()), "T4");
    EXPECT_EQ(Ids(cell.GetPropertyValue(value, kPropChosenAssistants).GetRefs()), "T1 T2");

    CSchedCell rooms = Cell(&a2, d1, 480, 540);
    // R1 holds both roles at first. Moving the start to R2 leaves R1 with the end role, and
    // clearing the end with an empty reference then takes R1 out of the choices.
    rooms.SetPropertyValue(CObjProperty(kPropCellStartRoom, CObjPropertyValue(Ref(r1))));
    rooms.SetPropertyValue(CObjProperty(kPropCellEndRoom, CObjPropertyValue(Ref(r1))));
    rooms.SetPropertyValue(CObjProperty(kPropCellStartRoom, CObjPropertyValue(Ref(r2))));
    EXPECT_EQ(test::ObjectId(rooms.GetPropertyValue(value, kPropCellStartRoom).GetRefs().GetAt(0)), "R2");
    EXPECT_EQ(test::ObjectId(rooms.GetPropertyValue(value, kPropCellEndRoom).GetRefs().GetAt(0)), "R1");
    rooms.SetPropertyValue(CObjProperty(kPropCellEndRoom, CObjPropertyValue(CDataObj())));
    EXPECT_EQ(Ids(rooms.GetChoices(kKindRoom)), "R2") << "a room left without a role goes";

    rooms.SetPropertyValue(CObjProperty(kPropCellNote, CObjPropertyValue(L"quiet")));
    // The property id of a kind's choices is the kind number added to kPropCellChoicesFirst.
    rooms.SetPropertyValue(CObjProperty(kPropCellChoicesFirst + kKindSubject, CObjPropertyValue(List({&u2}))));
    rooms.SetPropertyValue(CObjProperty(kPropCellManualSeqNum, CObjPropertyValue(7)));
    EXPECT_EQ(Text(rooms.GetText()), "quiet");
    EXPECT_EQ(Ids(rooms.GetChoices(kKindSubject)), "U2");
    EXPECT_EQ(rooms.GetSequenceNumber(), 0) << "the manual number is not set through the properties";
}

}  // namespace
