/*
 * Checks what the conflict store does with new conflicts: it sorts them into numbered sections,
 * writes one message text, shows that through an installed window and acts on the answer and the
 * checked cells. The fixture collects conflict records in a list and calls Show; a recording
 * window keeps text and display data, sends prepared check marks back through the draw callback
 * and returns a set answer. Show gives 0 without the user's consent, 1 when nothing is removed and
 * 2 when checked cells leave the schedules. Window, journal and colour view install themselves
 * globally while they live.
 */
#include "foundation/color/DataColor.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjRoom.h"
#include "model/ObjWeek.h"
#include "model/SchedDay.h"
#include "model/seams/ObjUndoJournal.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/conflicts/ListConflictsData.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"
#include "schedule/seams/SchedCellColorView.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestConflictRecords.h"
#include "tests/schedule/TestEnglishPhrases.h"
#include "tests/schedule/TestSchedDocument.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using test::ChainText;
using test::List;

// Passes the arguments on to a printf-style Format, so their number and types have to match the
// specifiers: strings for %s, integers for %d.
template <class... Args>
CString Filled(const wchar_t* format, const Args&... args)
{
    CString text;
    text.Format(format, args...);
    return text;
}

// The message window: it keeps what it was shown, has the user check the marks it was told to, and
// gives the answer it was told to; meanwhile it keeps what the display data of each section held.
class RecordingMessageWindow final : public CSchedMessageWindow {
public:
    struct Seen {
        int colorCount;
        bool fixated[2];
        bool blocked[2];
    };

    // The window is reached through one global pointer, so two of these cannot be in use at once,
    // and a copy would clear the pointer while the first still lived.
    RecordingMessageWindow() { SetSchedMessageWindow(this); }
    ~RecordingMessageWindow() { SetSchedMessageWindow(nullptr); }
    RecordingMessageWindow(const RecordingMessageWindow&) = delete;
    RecordingMessageWindow& operator=(const RecordingMessageWindow&) = delete;

    // Texts pile up over calls, while caption, Enter answer and display data are those of the
    // latest message. The display data is copied into plain values during the call, so tests can
    // look at it after Show has returned.
    int Show(const CSchedMessageParams& params) override
    {
        m_texts.push_back(params.m_text);
        m_caption = params.m_caption;
        m_enterAnswer = params.m_enterAnswer;
        const auto& map = *static_cast<const CListConflictsDataMap*>(params.m_drawData);
        m_seen.clear();
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            UINT section = 0;
            CListConflictsData* data = nullptr;
            map.GetNextAssoc(pos, section, data);
            m_seen[section] = {data->GetColorCount(), {data->GetMark(0).m_fixated, data->GetMark(1).m_fixated},
                               {data->GetMark(0).m_blocked, data->GetMark(1).m_blocked}};
        }
        // Check marks reach the caller through its own draw callback, before the answer is
        // returned; numbers that belong to no section are sent too.
        for (const auto& [number, elements] : m_elements)
            params.m_drawItem(nullptr, params.m_anchor, number, elements, params.m_drawData);
        return m_answer;
    }

    // The user checks the section's marks that are true.
    void Check(int number, std::vector<bool> checks)
    {
        // The first flag says that the element is a check mark, the second that it is checked.
        // Elements are appended, so a test that shows several messages clears m_elements in
        // between.
        for (const bool checked : checks)
            m_elements[number].push_back({true, checked});
    }

    int m_answer = CSchedConflictMessage::kContinueAnswer;
    std::map<int, std::vector<CSchedMessageElement>> m_elements;  // by the section's number field
    std::vector<CString> m_texts;
    CString m_caption;
    int m_enterAnswer = 0;
    std::map<UINT, Seen> m_seen;
};

// A journal that keeps the slots it is told of while its thread's recording is not suspended.
class SuspendedJournal final : public CObjUndoJournal {
public:
    SuspendedJournal()
    {
        // The lookup lambda captures nothing and finds the journal through the static pointer,
        // which is therefore set first and, in the destructor, cleared last.
        s_current = this;
        SetUndoLookup([]() -> CObjUndoJournal* { return s_current; });
    }
    ~SuspendedJournal()
    {
        SetUndoLookup(nullptr);
        s_current = nullptr;
    }
    SuspendedJournal(const SuspendedJournal&) = delete;
    SuspendedJournal& operator=(const SuspendedJournal&) = delete;

    void RecordObject(CObj&, int) override {}
    bool HasOpenStep() override { return true; }
    void RecordActivity(CObjActivity&, int, const CDataObjs&) override {}
    // Counts depth, so a caller that resumes for its own work must suspend again to leave the
    // number as it found it.
    void SuspendRecording() override { ++m_suspended; }
    void ResumeRecording() override { --m_suspended; }
    bool IsRecordingSuspended() const override { return m_suspended > 0; }
    void RecordSlot(CSchedule&, const CSchedSlot&) override
    {
        if (m_suspended == 0)
            ++m_recorded;
    }
    // One range counts as one slot here, so m_recorded says whether something was recorded, not
    // how much.
    void RecordRangeSlots(CSchedule& schedule, const CSchedTime& time) override
    {
        RecordSlot(schedule, time.GetFirstSlot());
    }

    int m_suspended = 0;
    int m_recorded = 0;

private:
    static inline SuspendedJournal* s_current = nullptr;
};

// The colour of a cell is its activity's own.
class ActivityColorView final : public CSchedCellColorView {
public:
    ActivityColorView() { SetCellColorView(this); }
    ~ActivityColorView() { SetCellColorView(nullptr); }
    ActivityColorView(const ActivityColorView&) = delete;
    ActivityColorView& operator=(const ActivityColorView&) = delete;

    CDataColor GetCellColor(const CSchedCell& cell) override
    {
        // Reads the colour through the activity pointer, so a cell handed to this view has to
        // carry an activity; the list-data test gives its blocked cell one for that reason.
        return CDataColor(static_cast<COLORREF>(cell.m_activity.m_pObj->m_color));
    }
};

constexpr RECT kNewConflictsAnchor{10, 20, 30, 40};
// Sets the lowest 23 bits. The 0x10000000 that one test adds lies outside them and is passed
// beside the kinds.
constexpr int kAllConflictKinds = 0x7FFFFF;

// A1 of Alice in the Hall and A2 of Bob in the Lab on Monday (D1), in the document's own schedules;
// the conflicts to show are further records of the caller's.
class SchedNewConflicts : public testing::Test, protected test::TestCells, protected test::TestConflictRecords {
protected:
    // Gives the records the names that the expected texts spell out, and links D1 to a schedule
    // day called Monday, which is how the times come to read Monday.
    SchedNewConflicts()
    {
        document.m_main = &schedules;
        monday.m_strName = L"Monday";
        first.m_pLinkedRef = &monday;
        t1.m_strName = L"Alice";
        t2.m_strName = L"Bob";
        r1.m_strName = L"Hall";
        r2.m_strName = L"Lab";
        q1.m_strName = L"Projector";
        u1.m_strName = L"Maths";
        u2.m_strName = L"Art";
        s1.m_strName = L"Sam";
        a1.ApplyRefs(kKindTeacher, List({&t1}));
        a1.ApplyRefs(kKindRoom, List({&r1}));
        a2.ApplyRefs(kKindTeacher, List({&t2}));
        a2.ApplyRefs(kKindRoom, List({&r2}));
    }

    // The writing direction is a global that one test switches, so it is put back here even when
    // that test stops early.
    ~SchedNewConflicts() override { g_bRightToLeft = false; }

    // An unset day stands for D1. The rooms come from the activity's references, so these have to
    // be applied before the call.
    CSchedCell Lesson(CObjActivity& activity, int start, int end, const CDataObj& day = CDataObj())
    {
        CSchedCell cell = Cell(&activity, day.IsSet() ? day : d1, start, end);
        cell.SetChoices(kKindRoom, activity.GetRefs(kKindRoom));
        return cell;
    }

    // A further record of the caller's, with these cells.
    CSchedConflict& Further(int kind, const CDataObj& obj, const CSchedTime& time, const std::vector<CSchedCell>& cells)
    {
        CSchedConflict& record = Record(kind, obj, time);
        record.m_cells = Chain(cells, false, false);
        // The list's entry is counted with a reference of its own. The record is returned so that
        // a test can set its values after filing it; they are read when Show runs.
        record.AddRef();
        further.AddTail(&record);
        return record;
    }

    int Show(int kinds = kAllConflictKinds) { return store.ShowNewConflicts(kNewConflictsAnchor, kinds, &further); }

    CString Shown() const { return window.m_texts.empty() ? CString() : window.m_texts.back(); }

    // Expected texts take cell descriptions and explanations from the program itself, so the tests
    // pin the layout, titles and numbers and not those wordings.
    static CString Text(const CSchedCell& cell) { return cell.GetDescription(false, kPropName, false); }
    static CString Explanation(UINT phrase) { return GetPhrase(phrase); }

    // The warning with both answers, or with Cancel alone.
    static CString Head(bool mayContinue)
    {
        // The number after each answer is the value the window returns for it: 1 for Continue, 2
        // for Cancel. Cancel keeps its 2 when it stands alone.
        const wchar_t* warning = L"The following conflicts were found in the affected cells.";
        return mayContinue ? Filled(L"|{[%s]}+{%s}+{%s}@{}+{[%s]>%s \u00BB}+{%d}+{[%s]>%s}+{%d}", L"", L"Warning",
                                    warning, L"", L"Continue", 1, L"", L"Cancel", 2)
                           : Filled(L"|{[%s]}+{%s}+{%s}@{}+{[%s]>%s}+{%d}", L"", L"Warning", warning, L"", L"Cancel", 2);
    }

    std::string Filed(CObj& obj)
    {
        // Reads D1 from 0 to 1440 out of the store's schedules, so partly removed cells show with
        // the times they have left.
        return ChainText(
            schedules.GetSchedule(obj.m_selfRef, true)->GetCells(CSchedTime(d1, 0, 1440), false, true, false));
    }

    test::TestEnglishPhrases english;
    // The order counts: schedules is built from document and store from both, and members go in
    // reverse, so what refers to another is destroyed before it.
    CSchedDay monday{d1};
    test::TestSchedDocument document;
    CSchedSchedules schedules{document, true, nullptr};
    CSchedConflicts store{document, schedules};
    RecordingMessageWindow window;
    CSchedObjectListConflicts further;
    CObjActivity& a3 = school.AddActivity(L"A3");
    CObjActivity& a4 = school.AddActivity(L"A4");
};

TEST_F(SchedNewConflicts, EachFormOfSectionAsWrittenOut)
{
    a1.m_strName = L"A1";
    CSchedCell fixated = Lesson(a1, 600, 645);
    fixated.m_flags = CSchedCell::kFixated;
    const CSchedCell first = Lesson(a1, 480, 540);
    const CSchedCell second = Lesson(a2, 510, 570);
    CObjPlannedWeek& nextWeek = calendar.AddWeek(term, L"W9");
    nextWeek.m_strName = L"W9";
    CSchedLessonArray lessons;
    CSchedLesson p3;
    p3.m_strName = L"P3";
    p3.m_start = 600;
    p3.m_end = 645;
    lessons.AddLesson(p3);
    // Gives the Hall lessons of its own: 600-645 matches P3, and the text for the Hall names the
    // lesson where others print the time.
    document.m_lessons[&r1] = &lessons;

    using Make = std::function<void()>;
    // Make files the record and section builds the expected text after it, because the text
    // depends on what make has just changed, such as rooms or limits. Changes stay in place for
    // later cases; the list does not, so each case is section 1 with the number 1001.
    const struct {
        const char* what;
        Make make;
        std::function<CString()> section;
    } cases[] = {
        {"two cells, the earlier first",
         [&] { Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 510, 540), {second, first}); },
         [&] {
             // The cells were handed over with the later one in front; the text starts with the
             // one at 480. The heading time is the overlap, 510-540.
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s:\n%s%s\n%s%s}", L"", L"Double Booked", L"Alice",
                           Explanation(5361), 1001, L"Monday, 8:30-9:00", L"~1", Text(first), L"~1", Text(second));
         }},
        {"one fixated cell, timed by the object's lessons",
         [&] {
             Further(CONFLICT_UNACCOMMODATING, r1.m_selfRef, CSchedTime(d1, 600, 645), {fixated}).m_objOther =
                 q1.m_selfRef;
         },
         [&] {
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s:\n%s%s}", L"", L"Unaccommodating Location for Projector",
                           L"Hall", Explanation(5438), 1001, L"Monday, P3", L"~3", Text(fixated));
         }},
        {"a missing resource in a cell",
         [&] {
             a3.ApplyRefs(kKindRoom, List({&r1, &r2}));
             CSchedCell open = Lesson(a3, 480, 540);
             open.SetChoices(kKindRoom, CDataObjs());
             Further(CONFLICT_MISSING_RESOURCE, a3.m_selfRef, CSchedTime(d1, 480, 540), {open}).m_nValue = kKindRoom;
         },
         [&] {
             // Built anew, since the first cell was local to make. Emptying its rooms leaves the
             // activity's two, Hall and Lab, as possible choices, and no mark stands in front of
             // the cell.
             CSchedCell open = Lesson(a3, 480, 540);
             open.SetChoices(kKindRoom, CDataObjs());
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s:\n%s%s}", L"", L"Missing Resource (Location)",
                           L"Location", Explanation(5368), 1001, L"Monday, 8:00-9:00", Text(open),
                           L"\nPossible choices: Hall, Lab.");
         }},
        {"a missing resource without a cell",
         [&] { Further(CONFLICT_MISSING_RESOURCE, a1.m_selfRef, CSchedTime(), {}).m_nValue = kKindTeacher; },
         [&] {
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s: %s}", L"", L"Missing Resource (Supervisor)",
                           L"Supervisor", Explanation(5368), 1001, L"Activity", a1.Describe(false, -1, kPropName));
         }},
        {"too many participants in a cell",
         [&] {
             CSchedConflict& record = Further(CONFLICT_TOO_MANY, a1.m_selfRef, CSchedTime(d1, 480, 540), {first});
             // The limit is in the high word and the number in the low word: 22 - 20 gives the 2
             // in the title. In the next case 21 - 20 gives 1 and the singular.
             record.m_nValue = 20 << 16 | 22;
             record.m_pValue2 = reinterpret_cast<INT_PTR>(&s1);
         },
         [&] {
             return Filled(L"|{[%s]}+{%s\n%s}+{%s\n%s%s: %d.\n%s: %d.}|{%d}+{}+{%s:\n%s%s}", L"",
                           L"Too Many Participants (Sam) ([plus]2 Participants)", L"A1", Explanation(5775),
                           L"Max. Participants", L" (Sam)", 20, L"No. of Participants", 22, 1001, L"Monday, 8:00-9:00",
                           L"~1", Text(first));
         }},
        {"too many participants of the activity",
         [&] { Further(CONFLICT_TOO_MANY, a1.m_selfRef, CSchedTime(), {}).m_nValue = 20 << 16 | 21; },
         [&] {
             // Without a cell the limit and the number form the section's body; with one they
             // stand beside the explanation.
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s%s: %d.\n%s: %d.}", L"",
                           L"Too Many Participants ([plus]1 Participant)", L"A1", Explanation(5775), 1001,
                           L"Max. Participants", L"", 20, L"No. of Participants", 21);
         }},
        {"a room's capacity",
         [&] {
             static_cast<CObjRoom&>(r1).m_maxStudents = 20;
             CSchedConflict& record =
                 Further(CONFLICT_CAPACITY_EXCEEDED, r1.m_selfRef, CSchedTime(d1, 480, 540), {first});
             // Packed the other way round than Too Many: the excess 2 is in the low word and the
             // 22 scheduled in the high word, and 22 - 2 gives the maximum of 20.
             record.m_nValue = 2 | 22 << 16;
             record.m_pValue2 = 4;
         },
         [&] {
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s:\n%s: %d\n%s: %d}", L"",
                           L"Capacity Exceeded ([plus]2 Participants)", L"Hall", Explanation(5363), 1001,
                           L"Monday, 8:00-9:00", L"Max. Participants", 20, L"Scheduled", 22);
         }},
        {"a room's capacity shared with another room: the limit the check added up",
         [&] {
             static_cast<CObjRoom&>(r1).m_maxStudents = 12;
             CSchedConflict& record =
                 Further(CONFLICT_CAPACITY_EXCEEDED, r1.m_selfRef, CSchedTime(d1, 480, 540), {first});
             // 23 - 3 = 20 is printed although the room's own limit is 12, so the text must take
             // the limit from the record and not from the room.
             record.m_nValue = 3 | 23 << 16;
             record.m_pValue2 = 4;
         },
         [&] {
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s:\n%s: %d\n%s: %d}", L"",
                           L"Capacity Exceeded ([plus]3 Participants)", L"Hall", Explanation(5363), 1001,
                           L"Monday, 8:00-9:00", L"Max. Participants", 20, L"Scheduled", 23);
         }},
        {"subjects that may not overlap",
         [&] {
             // The extra mark bit does not change the title or the form. Two cells are attached,
             // yet the body names the two subjects, taken from m_objOther and m_pValue2.
             CSchedConflict& record = Further(CONFLICT_MAY_NOT_OVERLAP | CONFLICT_MARK_FIXATED, s1.m_selfRef,
                                              CSchedTime(d1, 510, 540), {first, second});
             record.m_objOther = u1.m_selfRef;
             record.m_pValue2 = reinterpret_cast<INT_PTR>(&u2);
         },
         [&] {
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s:\n%s: %s}", L"", L"May Not Overlap", L"Sam",
                           Explanation(6283), 1001, L"Monday, 8:30-9:00", L"May Not Overlap", L"Maths, Art");
         }},
        {"an activity over booked in a week",
         [&] {
             a1.m_inMinutes = false;
             a1.m_quantity = 3;
             CSchedConflict& record = Further(CONFLICT_OVER_BOOKED, a1.m_selfRef, CSchedTime(), {});
             record.m_objOther = nextWeek.m_selfRef;
             record.m_nValue = 4;
         },
         [&] {
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s: %s\n%s: %s\n%s: %s}", L"", L"Over Booked",
                           a1.Describe(false, -1, kPropName), Explanation(5360), 1001, L"Quantity",
                           a1.GetQuantityText(), L"Scheduled", L"4", L"Week", L"W9");
         }},
        {"another kind of an activity without cells",
         [&] { Further(CONFLICT_UNAVAILABLE, a1.m_selfRef, CSchedTime(), {}); },
         [&] {
             return Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s}", L"", L"Unavailable", a1.Describe(false, -1, kPropName),
                           Explanation(5362), 1001, L"Activity");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(Show(), 1);
        EXPECT_EQ(Shown(), Head(true) + c.section());
        EXPECT_EQ(window.m_caption, CString(L"Conflict (1)"));
        further.RemoveAll(true);
    }
}

TEST_F(SchedNewConflicts, BreakTooShortShowsTheWayFromRoomToRoom)
{
    a4.m_online = true;
    const struct {
        CObjActivity& next;
        bool rightToLeft;
        const wchar_t* title;
        const wchar_t* way;
    } cases[] = {
        {a2, false, L"Break Too Short (-0:10)", L"\nHall \u2192 Lab"},
        {a2, true, L"Break Too Short (0:10-)", L"\nHall \u2190 Lab"},
        // A side without rooms says whether its activity is online.
        {a4, false, L"Break Too Short (-0:10)", L"\nHall \u2192 Online"},
        {a3, false, L"Break Too Short (-0:10)", L"\nHall \u2192 Not online"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(CString(c.way)));
        g_bRightToLeft = c.rightToLeft;
        const CSchedCell from = Lesson(a1, 480, 540);
        const CSchedCell to = Lesson(c.next, 545, 600);
        // The low word holds the 15 minutes needed for the way, the high word the 5 minutes
        // between 540 and 545; the title shows what is missing, 15 - 5 = 10. From right to left
        // the minus sign follows the time and the arrow turns.
        Further(CONFLICT_BREAK_TOO_SHORT, t1.m_selfRef, CSchedTime(d1, 545, 555), {from, to}).m_nValue = 15 | 5 << 16;
        EXPECT_EQ(Show(), 1);
        EXPECT_EQ(Shown(),
                  Head(true)
                      + Filled(L"|{[%s]}+{%s\n%s%s}+{%s}|{%d}+{}+{%s:\n%s%s\n%s%s\n%s: %s\n%s: %s}", L"", c.title,
                               L"Alice", c.way, Explanation(5365), 1001, L"Monday, 9:05-9:15", L"~1", Text(from), L"~1",
                               Text(to), L"Distance", L"0:15", L"Time Gap", L"0:05"));
        further.RemoveAll(true);
    }
}

TEST_F(SchedNewConflicts, AnItemWithoutAFormTakesItsNumberAndShowsNothing)
{
    const CSchedCell lesson = Lesson(a1, 480, 540);
    Further(CONFLICT_NOT_ENROLLED, s1.m_selfRef, CSchedTime(), {}).m_objOther = u1.m_selfRef;
    Further(CONFLICT_MISSING_RESOURCE, a1.m_selfRef, CSchedTime(d1, 480, 540), {lesson}).m_nValue = kKindGroup;
    EXPECT_EQ(Show(), 1);
    const CString section = Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s:\n%s%s}", L"", L"Missing Resource (Group)",
                                   L"Group", Explanation(5368), 1002, L"Monday, 8:00-9:00", Text(lesson), L"");
    EXPECT_EQ(Shown(), Head(true) + section) << "Not Enrolled sorts first and is section 1";
    EXPECT_EQ(window.m_caption, CString(L"Conflicts (2)"));
    ASSERT_EQ(window.m_seen.size(), 2U) << "both have display data";
    // Display data is keyed by the section's plain number, from 1, while the text and the check
    // marks use that number plus 1000.
    EXPECT_EQ(window.m_seen.begin()->first, 1U);
}

TEST_F(SchedNewConflicts, ABlockingKindOffersOnlyCancel)
{
    // The value 2 makes the kind a blocking one. In such a message an ordinary cell has the mark
    // ~4 where a message with Continue has ~1; a fixated cell keeps ~3.
    document.m_conflictSwitches[kConflictDoubleBookedPhrase] = 2;
    CSchedCell fixated = Lesson(a2, 510, 570);
    fixated.m_flags = CSchedCell::kFixated;
    const CSchedCell lesson = Lesson(a1, 480, 540);
    Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 510, 540), {lesson, fixated});
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(Shown(), Head(false)
                           + Filled(L"|{[%s]}+{%s\n%s}+{%s}|{%d}+{}+{%s:\n%s%s\n%s%s}", L"", L"Double Booked", L"Alice",
                                    Explanation(5361), 1001, L"Monday, 8:30-9:00", L"~4", Text(lesson), L"~3",
                                    Text(fixated)));

    // A kind the message does not show blocks all the same; its items come first here.
    const CSchedCell other = Lesson(a1, 600, 660);
    Further(CONFLICT_UNACCOMMODATING, r1.m_selfRef, CSchedTime(d1, 600, 660), {other}).m_objOther = q1.m_selfRef;
    // The double booking filed above is still in the list, which is what blocks here; the caption
    // counts the sections shown, so it says 1.
    EXPECT_EQ(Show(CONFLICT_UNACCOMMODATING), 1);
    EXPECT_TRUE(Shown().Find(L"~4") > 0);
    EXPECT_EQ(Shown().Left(Head(false).GetLength()), Head(false));
    EXPECT_EQ(Shown().Find(L"Double Booked"), -1);
    EXPECT_EQ(window.m_caption, CString(L"Conflict (1)"));
    EXPECT_EQ(window.m_enterAnswer, CSchedConflictMessage::kCancelAnswer) << "Enter cancels where nothing else is offered";
    further.RemoveAll(true);

    // On a changes day the institution's switch does not block.
    CObjChangesDay changesDay{CDataObj()};
    const CSchedCell changed = Lesson(a1, 480, 540, changesDay.m_selfRef);
    // The switch is still at 2; the changes day of the conflict is what brings Continue back.
    Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(changesDay.m_selfRef, 480, 540), {changed});
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(Shown().Left(Head(true).GetLength()), Head(true));
    EXPECT_TRUE(Shown().Find(L"~1") > 0);
}

TEST_F(SchedNewConflicts, OverBookedOfADatedPeriodLetsTheUserGoOn)
{
    // The blocking switch holds for generic periods. A week flagged as dated, a day with a date or
    // the extra bit in kinds lets the user go on.
    document.m_conflictSwitches[kConflictOverBookedPhrase] = 2;
    CObjPlannedWeek& datedWeek = calendar.AddWeek(term, L"W9");
    datedWeek.m_isDated = true;
    const struct {
        const char* what;
        // Unset stands for datedDay, which is made below the table.
        CDataObj period;
        int kinds;
        bool mayContinue;
    } cases[] = {
        {"a generic week", week.m_selfRef, kAllConflictKinds, false},
        {"a dated week", datedWeek.m_selfRef, kAllConflictKinds, true},
        {"a dated day", CDataObj(), kAllConflictKinds, true},
        {"a generic day", d1, kAllConflictKinds, false},
        {"a generic week, asked from a caller that goes on", week.m_selfRef, kAllConflictKinds | 0x10000000, true},
    };
    CObjPlannedDay datedDay{week.m_selfRef};
    // The date is what sets this day apart from D1, whose over booking blocks.
    datedDay.m_date = COleDateTime(2024, 3, 5, 0, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSchedConflict& record = Further(CONFLICT_OVER_BOOKED, a1.m_selfRef, CSchedTime(), {});
        record.m_objOther = c.period.IsSet() ? c.period : datedDay.m_selfRef;
        EXPECT_EQ(Show(c.kinds), 1);
        EXPECT_EQ(Shown().Left(Head(c.mayContinue).GetLength()), Head(c.mayContinue));
        further.RemoveAll(true);
    }
}

TEST_F(SchedNewConflicts, AnswersAndTheCheckedCellsThatGo)
{
    const CSchedCell lesson = Lesson(a1, 480, 540);
    const CSchedCell overlapping = Lesson(a2, 510, 600);
    // A run with checks cuts cells, so every case starts from emptied schedules and both whole
    // cells.
    const auto place = [&] {
        schedules.ClearDays(true, true, true, nullptr);
        schedules.AddCell(lesson);
        schedules.AddCell(overlapping);
    };
    // A checked cell loses the conflict's time and no more: 510-540 taken from A1 leaves 480-510,
    // taken from A2 it leaves 540-600. Continue gives 2 when something was checked; the answers 2
    // and 0 both give 0 and leave checked cells alone.
    const struct {
        const char* what;
        int answer;
        std::vector<bool> checks;
        int result;
        std::string left;  // of T1 and T2 together
    } cases[] = {
        {"Continue with nothing checked", 1, {false, false}, 1, "A1 D1 480-540 | A2 D1 510-600"},
        {"Continue with the second checked", 1, {false, true}, 2, "A1 D1 480-540 | A2 D1 540-600"},
        {"Continue with the first checked", 1, {true, false}, 2, "A1 D1 480-510 | A2 D1 510-600"},
        {"Continue with both checked", 1, {true, true}, 2, "A1 D1 480-510 | A2 D1 540-600"},
        {"Cancel", 2, {true, true}, 0, "A1 D1 480-540 | A2 D1 510-600"},
        {"the window closed otherwise", 0, {false, true}, 0, "A1 D1 480-540 | A2 D1 510-600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place();
        Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 510, 540), {lesson, overlapping});
        window.m_answer = c.answer;
        window.m_elements.clear();
        window.Check(1001, c.checks);
        EXPECT_EQ(Show(), c.result);
        EXPECT_EQ(Filed(t1) + " | " + Filed(t2), c.left);
        EXPECT_EQ(window.m_enterAnswer, CSchedConflictMessage::kContinueAnswer) << "Enter goes on";
        further.RemoveAll(true);
    }

    // Each section's checked cells go.
    window.m_answer = 1;
    place();
    Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 510, 540), {lesson, overlapping});
    // The second section has its own time: A1 loses 510-540 through the first, A2 loses 580-600
    // through the second and keeps 510-580.
    Further(CONFLICT_DOUBLE_BOOKED, t2.m_selfRef, CSchedTime(d1, 580, 600), {overlapping});
    window.m_elements.clear();
    window.Check(1001, {true, false});
    window.Check(1002, {true});
    EXPECT_EQ(Show(), 2);
    EXPECT_EQ(Filed(t1) + " | " + Filed(t2), "A1 D1 480-510 | A2 D1 510-580");
    further.RemoveAll(true);

    // A cell that the schedules no longer hold where it conflicts is not removed again.
    place();
    // Takes 500-550 out of A2, so nothing of it is left in 510-540; the checked mark then removes
    // nothing and the result is 1, not 2.
    schedules.RemoveCell(Lesson(a2, 500, 550));
    Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 510, 540), {lesson, overlapping});
    window.m_elements.clear();
    window.Check(1001, {false, true});
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(Filed(t2), "A2 D1 550-600");
}

TEST_F(SchedNewConflicts, TheRemovalsAreRecordedWhileRecordingIsSuspended)
{
    SuspendedJournal journal;
    // One level of suspension is open, so filing the two cells records nothing. Show has to lift
    // it for the removals, or they would be missing from the journal, and must leave the depth at
    // 1.
    journal.SuspendRecording();
    const CSchedCell lesson = Lesson(a1, 480, 540);
    const CSchedCell overlapping = Lesson(a2, 510, 600);
    schedules.AddCell(lesson);
    schedules.AddCell(overlapping);
    EXPECT_EQ(journal.m_recorded, 0);
    Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 510, 540), {lesson, overlapping});
    window.Check(1001, {false, true});
    EXPECT_EQ(Show(), 2);
    EXPECT_GT(journal.m_recorded, 0);
    EXPECT_EQ(journal.m_suspended, 1) << "suspended again";

    // A journal that records goes on recording.
    journal.ResumeRecording();
    journal.m_recorded = 0;
    Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 480, 510), {lesson});
    // The first record is still in the list, so two sections are shown. A1 is the first cell in
    // both, and it is still filed in full, so checking 1002 removes something whichever of the two
    // it is.
    window.m_elements.clear();
    window.Check(1002, {true});
    EXPECT_EQ(Show(), 2);
    EXPECT_GT(journal.m_recorded, 0);
    EXPECT_EQ(journal.m_suspended, 0);
}

TEST_F(SchedNewConflicts, AtMost999SectionsAreShown)
{
    const CSchedCell lesson = Lesson(a1, 480, 540);
    // 999 sections take the numbers 1001 to 1999. The two records beyond them are neither shown
    // nor given display data, and the caption counts 999.
    for (int i = 0; i < 1001; ++i)
        Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 480, 540), {lesson});
    window.Check(1999, {true});
    schedules.AddCell(lesson);
    EXPECT_EQ(Show(), 2) << "the last section's check reaches its cell";
    EXPECT_EQ(window.m_caption, CString(L"Conflicts (999)"));
    EXPECT_GT(Shown().Find(L"{1999}"), 0);
    EXPECT_EQ(Shown().Find(L"{2000}"), -1);
    EXPECT_EQ(window.m_seen.size(), 999U);
}

TEST_F(SchedNewConflicts, NoMessageWithoutASectionToShow)
{
    EXPECT_EQ(Show(), 1) << "nothing new";
    // A missing list is taken like an empty one.
    EXPECT_EQ(store.ShowNewConflicts(kNewConflictsAnchor, kAllConflictKinds, nullptr), 1);
    const CSchedCell lesson = Lesson(a1, 480, 540);
    Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 480, 540), {lesson});
    // Cancel would give 0, so a result of 1 shows that the window was not asked.
    window.m_answer = 2;
    EXPECT_EQ(Show(CONFLICT_TOO_MANY), 1) << "of kinds not shown";
    EXPECT_TRUE(window.m_texts.empty());

    SetSchedMessageWindow(nullptr);
    EXPECT_EQ(Show(), 0) << "a message no window can show is not agreed to";
    SetSchedMessageWindow(&window);
}

TEST_F(SchedNewConflicts, ListDataOfTheCellsOrOfTheObjects)
{
    ActivityColorView view;
    a1.m_color = 0x0000FF;
    a2.m_color = 0x00FF00;
    u1.m_color = 0x111111;
    u2.m_color = 0x222222;
    s1.m_color = CObj::kNoColor;
    CSchedCell fixated = Lesson(a1, 600, 660);
    fixated.m_flags = CSchedCell::kFixated;
    CSchedCell blocked = Blocked(t1, d1, 480, 540);
    blocked.m_activity = a2.m_selfRef;  // the view colours it by its activity

    // Writes display data as the number of colours and then, for each, its value in decimal, b for
    // blocked and f for fixated; a dash stands for a colour left unset. 0x00FF00 thus reads 65280.
    const auto fill = [this](CSchedConflict& record) {
        CListConflictsData data(record);
        store.FillConflictListData(record, data);
        std::string text = std::to_string(data.GetColorCount()) + ":";
        for (int i = 0; i < data.GetColorCount(); ++i) {
            const CListConflictsData::CMark& mark = data.GetMark(i);
            text += " " + (mark.m_color ? std::to_string(mark.m_color->GetRgb()) : std::string("-"))
                + (mark.m_blocked ? "b" : "") + (mark.m_fixated ? "f" : "");
        }
        return text;
    };
    t1.m_color = 0x444444;
    EXPECT_EQ(fill(Record(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef)), "1: 4473924") << "no cell: the object's own";
    {
        CSchedConflict& record = Record(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef);
        // Chained with the cell at 600 in front, yet the one at 480 comes out first.
        record.m_cells = Chain({fixated, blocked}, false, false);
        EXPECT_EQ(fill(record), "2: 65280b 255f") << "the earlier first";
        EXPECT_EQ(CListConflictsData(record).GetKind(), CONFLICT_DOUBLE_BOOKED);
    }
    {
        CSchedConflict& record = Record(CONFLICT_UNAVAILABLE, t1.m_selfRef);
        record.m_cells = Chain({blocked});
        EXPECT_EQ(fill(record), "1: 65280") << "one cell: its fixated mark alone";
        record.m_cells = Chain({fixated});
        EXPECT_EQ(fill(record), "1: 255f");
    }
    EXPECT_EQ(fill(Record(CONFLICT_OVER_BOOKED, a1.m_selfRef)), "1: 255") << "a cell of the activity";
    {
        CSchedConflict& record = Record(CONFLICT_MAY_NOT_OVERLAP, g1.m_selfRef);
        // The two colours belong to the subjects, 0x111111 and 0x222222, and not to the object of
        // the conflict.
        record.m_objOther = u1.m_selfRef;
        record.m_pValue2 = reinterpret_cast<INT_PTR>(&u2);
        EXPECT_EQ(fill(record), "2: 1118481 2236962");
    }
    {
        CSchedConflict& record = Record(CONFLICT_NOT_ENROLLED, s1.m_selfRef);
        record.m_objOther = u1.m_selfRef;
        EXPECT_EQ(fill(record), "1: 1118481") << "a student without a colour takes the subject's";
        // Zero counts as no colour, like kNoColor, so the subject's is still taken.
        s1.m_color = 0;
        EXPECT_EQ(fill(record), "1: 1118481");
        s1.m_color = 0x333333;
        EXPECT_EQ(fill(record), "1: 3355443");
    }
    SetCellColorView(nullptr);
    CSchedConflict& record = Record(CONFLICT_UNAVAILABLE, t1.m_selfRef);
    record.m_cells = Chain({blocked});
    EXPECT_EQ(fill(record), "1: -") << "without a view the cells' colours stay unset";
}

TEST_F(SchedNewConflicts, OnlyTheCheckMarksInFrontOfTheCellsReachThem)
{
    const CSchedCell lesson = Lesson(a1, 480, 540);
    const CSchedCell overlapping = Lesson(a2, 510, 600);
    schedules.AddCell(lesson);
    schedules.AddCell(overlapping);
    Further(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 510, 540), {lesson, overlapping});
    Further(CONFLICT_UNAVAILABLE, t2.m_selfRef, CSchedTime(d1, 580, 600), {overlapping});
    // Unavailable sorts first: its section's first element is no check mark and its second lies beyond
    // its one cell. Of the pair's section only the second cell is checked; a number that is no
    // section's is left alone.
    window.m_elements[1001] = {{false, true}, {true, true}};
    window.m_elements[1002] = {{true, false}, {true, true}};
    window.m_elements[7] = {{true, true}};
    // A2 keeps its last 20 minutes, 580-600, which shows that section 1001 removed nothing; it
    // loses 510-540 through the second element of 1002.
    EXPECT_EQ(Show(), 2);
    EXPECT_EQ(Filed(t1) + " | " + Filed(t2), "A1 D1 480-540 | A2 D1 540-600");
}

}  // namespace
