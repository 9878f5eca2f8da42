/*
 * Tests how conflicts are rechecked, stored and reported for cells placed in the document's
 * schedules. A pass runs from BeginRecalc through the marks to RecheckPending; Recheck asks for
 * the teacher's day in one call, while Found calls CheckObject directly and reads its answer
 * without the store. Stored lists are reached through a handle for the object and then by day, or
 * by the empty reference for totals. What the views received is read after Finish. The clock and
 * the message window are replaced by objects that install themselves and are taken out again by
 * their destructors.
 */
#include "foundation/data/ObjKinds.h"
#include "model/SchedDay.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "foundation/threads/UtilProgress.h"
#include "platform/ui/messages/MessageClock.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "tests/foundation/threads/TestProgressWindows.h"
#include "tests/schedule/TestConflictChecks.h"
#include "tests/schedule/TestConflictViews.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::ChainText;
using test::Ids;
using test::List;

// The teacher T in the activities A1 and A2, whose cells on D1 are placed in the document's schedules;
// one view takes the recalculations.
class SchedConflictsRecheck : public testing::Test, protected test::TestConflictChecks {
protected:
    SchedConflictsRecheck()
    {
        Name(a1, {&teacher});
        Name(a2, {&teacher});
        document.m_views = views.Windows();
        first.m_pLinkedRef = &firstRecord;
    }

    void Place(CObjActivity& activity, int start, int end) { schedules.AddCell(Cell(&activity, d1, start, end)); }
    void Recheck() { conflicts.RecheckObjectsOnDays(CDataObjs(teacher.m_selfRef), CDataObjs(d1), CONFLICT_CHECK_DAYS, false); }
    // Null where nothing is stored. The handle ends with this call, so the pointer is meant for
    // the thread that does the rechecks, while no other thread changes the store.
    CSchedObjectListConflicts* Stored()
    {
        CSchedConflicts::CObjectConflictsHandle entry = conflicts.GetObjectConflicts(teacher.m_selfRef, false);
        return entry ? entry->GetList(d1, false) : nullptr;
    }
    // The object's records on the day range as CheckObject finds them; the teacher's by default.
    std::string Found(const CSchedConflictCheck& given = {}) { return FoundOn(teacher, given); }
    std::string FoundOn(CObj& obj, const CSchedConflictCheck& given = {})
    {
        list.RemoveAll(true);
        // Works on a copy, so the caller's check keeps its own list and flags. Flags of 0 are
        // taken as a check by days.
        CSchedConflictCheck check = given;
        check.list = &list;
        if (check.flags == 0)
            check.flags = CONFLICT_CHECK_DAYS;
        const bool found = conflicts.CheckObject(obj.m_selfRef, CSchedTime(d1, -1, -1), check);
        EXPECT_EQ(found, !list.IsEmpty()) << "the answer and the records agree";
        return Records(list);
    }

    test::TestConflictViews views{1};
    CSchedDay firstRecord{d1};
};

// A recheck merges what it finds into the stored list: unchanged records keep their identity and
// nothing is reported; the views hear of new, covered and removed ones.
TEST_F(SchedConflictsRecheck, RecordsFoundAgainKeepTheirIdentity)
{
    Place(a1, 480, 540);
    Place(a2, 500, 560);
    Recheck();
    ASSERT_NE(Stored(), nullptr);
    EXPECT_EQ(Records(*Stored()), "801 500-540 0");
    // Kept to compare addresses: a recheck that dropped the record and made an equal one would
    // still pass the comparison of texts.
    const CSchedConflict* first = Stored()->GetHead();

    Recheck();
    EXPECT_EQ(Records(*Stored()), "801 500-540 0");
    EXPECT_EQ(Stored()->GetHead(), first);

    schedules.RemoveCell(Cell(&a2, d1, 500, 560));
    // The overlap shrinks from 500-540 to 500-520. The views hear of this as one record removed
    // and one new, and the new one counts as covered because it lies within the old time.
    Place(a2, 500, 520);
    Recheck();
    EXPECT_EQ(Records(*Stored()), "801 500-520 0");

    schedules.RemoveCell(Cell(&a2, d1, 500, 520));
    Recheck();
    // The list itself stays in the store, only without records.
    EXPECT_TRUE(Stored()->IsEmpty());
    EXPECT_EQ(conflicts.GetCurrent(), nullptr);

    // Of the four rechecks the first, third and fourth changed something, and their messages are
    // examined in that order.
    views.Finish();
    const auto& received = views.ReceivedBy(0);
    ASSERT_EQ(received.size(), 3u) << "the recheck that found the same records tells nobody";
    EXPECT_EQ(received[0].newConflicts, 1);
    EXPECT_EQ(received[0].covered, 0);
    EXPECT_EQ(received[1].newConflicts, 1);
    EXPECT_EQ(received[1].covered, 1) << "within the span of the record it replaced";
    EXPECT_EQ(received[1].removed, 1);
    EXPECT_EQ(received[2].newConflicts, 0);
    EXPECT_EQ(received[2].removed, 1);
}

// Every day asked: of the document's days, those whose schedule was read and that lie in a term, for
// each of the objects alike. A1 and A2 overlap on D1, D2 (unread) and D3 (in no week, so in no term).
TEST_F(SchedConflictsRecheck, EveryDayLeavesOutUnreadDaysAndDaysOutsideTerms)
{
    CObjTeacher& otherTeacher = school.AddOfClass<CObjTeacher>(L"T2x");
    Name(a1, {&teacher, &otherTeacher});
    Name(a2, {&teacher, &otherTeacher});
    CObjPlannedDay& third = test::TestCalendar::Take(calendar.days, new CObjPlannedDay(CDataObj()), L"D3");
    CSchedDay secondRecord{d2};
    CSchedDay thirdRecord{third.m_selfRef};
    // D2 and D3 get a day record and a place among the document's days just as D1 does, so neither
    // can be left out merely for lacking them.
    second.m_pLinkedRef = &secondRecord;
    third.m_pLinkedRef = &thirdRecord;
    document.m_days = {&firstRecord, &secondRecord, &thirdRecord};
    for (const CDataObj& day : {d1, d2, third.m_selfRef}) {
        schedules.AddCell(Cell(&a1, day, 480, 540));
        schedules.AddCell(Cell(&a2, day, 500, 560));
    }
    // The cells of D2 are already in the schedules, so this flag alone makes the day count as
    // unread.
    second.m_schedLoaded = false;
    conflicts.BeginRecalc(L"", false);
    for (const CObj* obj : {static_cast<CObj*>(&teacher), static_cast<CObj*>(&otherTeacher)})
        conflicts.MarkObjectDays(obj->m_selfRef, CDataObjs(), true, CONFLICT_CHECK_DAYS, false);
    conflicts.RecheckPending(0, RECT{}, false, nullptr);
    for (const CObj* obj : {static_cast<CObj*>(&teacher), static_cast<CObj*>(&otherTeacher)}) {
        SCOPED_TRACE(test::ObjectId(obj->m_selfRef));
        CSchedConflicts::CObjectConflictsHandle entry = conflicts.GetObjectConflicts(obj->m_selfRef, false);
        ASSERT_TRUE(entry);
        ASSERT_NE(entry->GetList(d1, false), nullptr);
        EXPECT_EQ(Records(*entry->GetList(d1, false)), "801 500-540 0");
        EXPECT_EQ(entry->GetList(d2, false), nullptr) << "unread";
        EXPECT_EQ(entry->GetList(third.m_selfRef, false), nullptr) << "in no term";
    }
}

TEST_F(SchedConflictsRecheck, WhatCheckObjectReads)
{
    // Each setting below is changed alone and put back before the next. The record found again at
    // the end shows that the empty answers came from the settings and not from lost cells.
    Place(a1, 480, 540);
    Place(a2, 500, 560);
    EXPECT_EQ(Found(), "801 500-540 0");
    EXPECT_EQ(Found({.flags = CONFLICT_CHECK_ACTIVITIES}), "") << "pairs are per-object checks";

    // The second cell starts at 500, exactly where this range ends, so the first cell is left
    // without a partner.
    document.m_dayRange = CSchedTime(CDataObj(), 0, 500);
    EXPECT_EQ(Found(), "") << "the second cell lies past the document's day";
    document.m_dayRange = CSchedTime(CDataObj(), 0, 1440);

    SwitchOff(kConflictDoubleBookedPhrase);
    EXPECT_EQ(Found(), "");
    document.m_conflictSwitches.clear();

    school.m_unusedKinds.insert(kKindTeacher);
    EXPECT_EQ(Found(), "") << "a kind the institution does not use";
    school.m_unusedKinds.clear();

    teacher.m_deleted = true;
    EXPECT_EQ(Found(), "");
    teacher.m_deleted = false;
    EXPECT_EQ(Found(), "801 500-540 0");
}

TEST_F(SchedConflictsRecheck, ActivityChecksByTheirFlag)
{
    Name(a1, {&teacher}, CObjActivity::kListChoice);
    Place(a1, 480, 540);
    list.RemoveAll(true);
    CSchedConflictCheck check;
    check.list = &list;
    // Object and day are the same in both calls, and only the flag differs: the open choice
    // belongs to the activity checks, so the object checks must not report it.
    check.flags = CONFLICT_CHECK_OBJECTS;
    EXPECT_FALSE(conflicts.CheckObject(a1.m_selfRef, CSchedTime(d1, -1, -1), check));
    check.flags = CONFLICT_CHECK_ACTIVITIES;
    EXPECT_TRUE(conflicts.CheckObject(a1.m_selfRef, CSchedTime(d1, -1, -1), check));
    EXPECT_EQ(Records(list), "4000040 480-540 0") << "no teacher chosen in the cell";
}

// The totals of a subject belong to no day: they are stored under the empty reference.
TEST_F(SchedConflictsRecheck, TotalsAreStoredWithoutATime)
{
    // Three students against a limit of 2 give the expected value 2 * 65536 + 3 = 131075.
    for (const wchar_t* id : {L"S1x", L"S2x", L"S3x"})
        subject.m_students.Add(school.AddOfClass<CObjStudent>(id).m_selfRef);
    subject.m_maxStudents = 2;
    conflicts.BeginRecalc(L"", false);
    conflicts.MarkObjectDays(subject.m_selfRef, CDataObjs(), true, CONFLICT_CHECK_TOTALS, false);
    conflicts.RecheckPending(0, RECT{}, true, nullptr);
    CSchedConflicts::CObjectConflictsHandle entry = conflicts.GetObjectConflicts(subject.m_selfRef, false);
    ASSERT_TRUE(entry);
    ASSERT_NE(entry->GetList(CDataObj(), false), nullptr);
    EXPECT_EQ(Records(*entry->GetList(CDataObj(), false)), "800020 -1--1 131075");
    EXPECT_EQ(entry->GetList(d1, false), nullptr);
    views.Finish();
    ASSERT_EQ(views.ReceivedBy(0).size(), 1u);
    EXPECT_EQ(views.ReceivedBy(0)[0].newConflicts, 1);
}

TEST_F(SchedConflictsRecheck, TriedAndExtraCellsCountAsPlaced)
{
    Place(a1, 480, 540);
    // A2 has no placed cell at this point, so the overlap 520-540 can come only from the tried
    // one.
    const CSchedCell tried = Cell(&a2, d1, 520, 600);
    EXPECT_EQ(Found({.cell = &tried}), "801 520-540 0");

    // A2's placed cell at 700-760 overlaps nothing. The cell in the extra chain is read beside the
    // placed ones and meets A1 from 510 to 540.
    Place(a2, 700, 760);
    const CSchedCellPtr moved = Chain({Cell(&a2, d1, 510, 560)});
    list.RemoveAll(true);
    CSchedConflictCheck check;
    check.list = &list;
    check.flags = CONFLICT_CHECK_DAYS;
    EXPECT_TRUE(conflicts.CheckObject(teacher.m_selfRef, CSchedTime(d1, -1, -1), check, &moved));
    EXPECT_EQ(Records(list), "801 510-540 0");
}

TEST_F(SchedConflictsRecheck, AGroupReadsItsSubGroupsAndItsParentsBlocks)
{
    CObjGroup& subGroup = school.AddOfClass<CObjGroup>(L"H");
    subGroup.AddParent(group.m_selfRef);
    // The lesson belongs to the sub-group H, while the block below is set on its parent G.
    // Checking G has to read down to the lesson, and checking H has to read up to the block; both
    // find 500-520.
    Name(a1, {&subGroup});
    Place(a1, 480, 540);
    schedules.SetBlocked(true, group.m_selfRef, CSchedTime(d1, 500, 520), L"", -1, false);
    for (CObj* obj : {static_cast<CObj*>(&group), static_cast<CObj*>(&subGroup)}) {
        list.RemoveAll(true);
        CSchedConflictCheck check;
        check.list = &list;
        check.flags = CONFLICT_CHECK_DAYS;
        EXPECT_TRUE(conflicts.CheckObject(obj->m_selfRef, CSchedTime(d1, -1, -1), check)) << test::ObjectId(obj->m_selfRef);
        EXPECT_EQ(Records(list), "202 500-520 0") << test::ObjectId(obj->m_selfRef);
    }
}

// One lesson for the three classes of a year is filed with each class, so the year reads it three
// times: it is still one lesson there, and lessons that truly clash are found once.
TEST_F(SchedConflictsRecheck, ALessonOfSeveralClassesIsOneLessonOnTheirYear)
{
    CObjGroup& year = group;
    std::vector<CObj*> classes;
    for (const wchar_t* name : {L"H1", L"H2", L"H3"}) {
        CObjGroup& oneClass = school.AddOfClass<CObjGroup>(name);
        oneClass.AddParent(year.m_selfRef);
        classes.push_back(&oneClass);
    }
    CObj& firstClass = *classes.front();
    CObjActivity& together = school.AddActivity(L"B1");
    Name(together, {classes[0], classes[1], classes[2]});
    CObjActivity& ofTheYear = school.AddActivity(L"B2");
    Name(ofTheYear, {&year});
    Place(together, 480, 540);
    // Shows why the check must recognise copies: the query returns the one lesson three times, and
    // pairing the copies would make it clash with itself.
    CSchedCellQuery query;
    query.withDescendants = true;
    EXPECT_EQ(schedules.GetCells(year.m_selfRef, CSchedTime(d1, 0, 1440), query).GetCount(false), 3)
        << "the year's query keeps a copy for each class";
    EXPECT_EQ(FoundOn(year), "");
    EXPECT_EQ(FoundOn(firstClass), "");

    CSchedCell again = Cell(&together, d1, 500, 560);
    again.SetText(L"again");
    // The lesson placed twice is a conflict for the year and for the class, with the code for one
    // activity over itself. The year's own lesson does not name the class, so there the year alone
    // has a conflict.
    const struct {
        const char* what;
        CSchedCell clash;
        const char* onTheYear;
        const char* onAClass;
    } cases[] = {
        {"the lesson placed again over part of its time", again, "400002 500-540 0", "400002 500-540 0"},
        {"a lesson of the year itself", Cell(&ofTheYear, d1, 500, 560), "802 500-540 0", ""},
    };
    for (const auto& c : cases) {
        schedules.AddCell(c.clash);
        EXPECT_EQ(FoundOn(year), c.onTheYear) << c.what;
        EXPECT_EQ(FoundOn(firstClass), c.onAClass) << c.what;
        // Leaves the common lesson alone in the schedules for the next case.
        schedules.RemoveCell(c.clash);
    }
}

TEST_F(SchedConflictsRecheck, CellsThatConflictWithAChain)
{
    Place(a1, 480, 540);
    Place(a2, 700, 760);
    // This chain is not placed. It meets A1's cell at 520-540 through the teacher that both
    // activities have, while A2's own cell at 700-760 is out of reach.
    const CSchedCellPtr tried = Chain({Cell(&a2, d1, 520, 600)});
    const CSchedCellPtr found = conflicts.GetConflictingCells(tried.GetFirst(), CONFLICT_DOUBLE_BOOKED);
    EXPECT_NE(ChainText(found).find("A1 D1"), std::string::npos) << ChainText(found);
    EXPECT_EQ(ChainText(tried), "A2 D1 520-600") << "the chain stays as it was";
    EXPECT_TRUE(conflicts.GetConflictingCells(tried.GetFirst(), CONFLICT_UNAVAILABLE).IsEmpty());
}

TEST_F(SchedConflictsRecheck, TheObjectsACellTouches)
{
    // Lets the group count through its students. A2 names no student itself, so S can be among the
    // touched objects only by way of the group's list.
    school.SetGroupCountsMembers(group, kKindStudent);
    group.m_students = List({&student});
    Name(a2, {&teacher, &group, &room, &equipment, &subject});
    group.m_mayNotOverlap = List({&otherSubject});
    const CSchedCell cell = Cell(&a2, d1, 480, 540);
    CDataObjs touched;
    CDataObjs noOverlap;
    conflicts.CollectCellObjects(cell, touched, &noOverlap, false, false);
    EXPECT_EQ(Ids(touched), "A2 T G S U");
    EXPECT_EQ(Ids(noOverlap), "U9");
    touched.RemoveAll(true);
    // With the first flag true the room and the equipment are added to the same objects as before.
    // The null shows that the second collection can be left out.
    conflicts.CollectCellObjects(cell, touched, nullptr, true, false);
    EXPECT_EQ(Ids(touched), "A2 T G S U R Q");
}

}  // namespace

namespace {

// A clock that moves on by the step each time it is read, as a long pass would see it.
class SchedConflictsSteppingClock final : public MessageClock {
public:
    // The clock is installed by its address, which is why copying is ruled out and why the object
    // has to live for the whole pass.
    explicit SchedConflictsSteppingClock(DWORD step) : m_step(step) { MessageClock::Use(this); }
    ~SchedConflictsSteppingClock() override { MessageClock::Use(nullptr); }
    SchedConflictsSteppingClock(const SchedConflictsSteppingClock&) = delete;
    SchedConflictsSteppingClock& operator=(const SchedConflictsSteppingClock&) = delete;

    DWORD Now() const override { return m_now += m_step; }

private:
    DWORD m_step;
    // Now is const and yet moves the time on, hence mutable. As an atomic it gives each reader its
    // own step, even from several threads.
    mutable std::atomic<DWORD> m_now = 1000;
};

class SchedConflictsRecheckProgress : public SchedConflictsRecheck {
protected:
    SchedConflictsRecheckProgress()
    {
        // Window, bar and text are all provided, so it is left to the clock, or to a progress
        // already running, whether a pass shows anything.
        document.m_hasMainWindow = true;
        document.m_progressBar = progress.Bar();
        document.m_progressText = progress.Text();
    }
    // Each object's recheck seems to take the clock's step.
    void RecheckThree()
    {
        conflicts.BeginRecalc(L"Checking", false);
        for (CObj* obj : {static_cast<CObj*>(&teacher), static_cast<CObj*>(&room), static_cast<CObj*>(&student)})
            conflicts.MarkObject(obj->m_selfRef, d1, false, CONFLICT_CHECK_DAYS, false);
        conflicts.RecheckPending(0, RECT{}, false, nullptr);
    }

    TestProgressWindows progress;
};

TEST_F(SchedConflictsRecheckProgress, AQuickPassShowsNoProgress)
{
    // At 100 for each read the time stands at 200 after the first object and 300 after the second,
    // where the next test has 500 and 750, so the pass ends before half a second has gone by.
    SchedConflictsSteppingClock clock(100);
    RecheckThree();
    EXPECT_TRUE(progress.ranges.empty());
    EXPECT_FALSE(IsProgressActive());
}

TEST_F(SchedConflictsRecheckProgress, ALongPassShowsItsProgressOnceItPassedHalfASecond)
{
    SchedConflictsSteppingClock clock(250);  // 500 after the first object, 750 after the second
    RecheckThree();
    // A single range means that the progress was begun once in the pass and not again for each
    // object.
    EXPECT_EQ(progress.ranges, (std::vector<int>{100}));
    EXPECT_FALSE(progress.texts.empty());
    EXPECT_EQ(progress.Position(), 100) << "the steps of the objects left filled the bar";
    EXPECT_FALSE(IsProgressActive());
}

TEST_F(SchedConflictsRecheckProgress, NotWithinAnotherProgress)
{
    // Steps of a whole second would bring up the progress by time alone, so it is the outer one
    // that has to prevent it.
    SchedConflictsSteppingClock clock(1000);
    BeginProgress(progress.Bar(), progress.Text(), 100, L"outer");
    // Counted after the outer progress has begun, so that its own range is not taken for one set
    // by the pass.
    const std::size_t rangesBefore = progress.ranges.size();
    RecheckThree();
    EXPECT_EQ(progress.ranges.size(), rangesBefore);
    EXPECT_TRUE(IsProgressActive());
    EndProgress();
}

}  // namespace

namespace {

// Readers on another thread go through the locked handle while the writer marks, rechecks and resets.
TEST_F(SchedConflictsRecheck, ThreadReadersHoldTheStoreWhileTheWriterRechecks)
{
    Place(a1, 480, 540);
    Place(a2, 500, 560);
    Recheck();
    std::atomic<bool> done = false;
    std::atomic<int> reads = 0;
    std::thread reader([&] {
        while (!done) {
            // The entry can be missing after a reset, so the handle is tested first. It is held to
            // the end of the block, which keeps the list and the position valid while the records
            // are walked.
            if (CSchedConflicts::CObjectConflictsHandle entry = conflicts.GetObjectConflicts(teacher.m_selfRef, false)) {
                if (const CSchedObjectListConflicts* stored = entry->GetList(d1, false)) {
                    for (POSITION position = stored->GetHeadPosition(); position != nullptr;)
                        EXPECT_EQ(stored->GetNext(position)->m_nCode, 0x801);
                }
                ++reads;
            }
        }
    });
    // Waits for a first successful read, so that the rounds below do run beside the reader.
    while (reads == 0)
        std::this_thread::yield();
    for (int round = 0; round < 200; ++round) {
        // Resets the store in rounds 9, 19 and so on up to 199, which makes 20 times. Recheck
        // follows in the same round, so the store is filled again after the last reset, before the
        // final comparison.
        if (round % 10 == 9)
            conflicts.RecalculateAll();
        Recheck();
    }
    done = true;
    reader.join();
    EXPECT_EQ(Records(*Stored()), "801 500-540 0");
}

}  // namespace

namespace {

// The message window answers as the test tells it and counts how often it was shown.
class SchedConflictsAnsweringWindow final : public CSchedMessageWindow {
public:
    // Answers in place of the message window for as long as it lives. The destructor clears the
    // installed window whichever it is, so one of these has to end before the next is made, as the
    // blocks in the test below ensure.
    explicit SchedConflictsAnsweringWindow(int answer) : m_answer(answer) { SetSchedMessageWindow(this); }
    ~SchedConflictsAnsweringWindow() { SetSchedMessageWindow(nullptr); }
    SchedConflictsAnsweringWindow(const SchedConflictsAnsweringWindow&) = delete;
    SchedConflictsAnsweringWindow& operator=(const SchedConflictsAnsweringWindow&) = delete;

    int Show(const CSchedMessageParams&) override
    {
        ++shown;
        return m_answer;
    }

    int shown = 0;

private:
    int m_answer;
};

// The pass ends with the message when asked for kinds and something new was found; a cancel keeps
// the views from hearing of it.
TEST_F(SchedConflictsRecheck, TheMessageAnswersForThePass)
{
    Place(a1, 480, 540);
    Place(a2, 500, 560);
    // Starts each pass from a reset, because the same overlap found again would not be new and
    // would bring up no message. The result is 0 after a cancel and 1 otherwise.
    const auto pass = [&](int kinds) {
        conflicts.RecalculateAll();
        document.m_generation = conflicts.GetGeneration();
        conflicts.BeginRecalc(L"", false);
        conflicts.MarkObject(teacher.m_selfRef, d1, false, CONFLICT_CHECK_DAYS, false);
        return conflicts.RecheckPending(kinds, RECT{}, true, nullptr);
    };
    {
        SchedConflictsAnsweringWindow window(CSchedConflictMessage::kCancelAnswer);
        EXPECT_EQ(pass(CONFLICT_ALL_KINDS), 0);
        EXPECT_EQ(window.shown, 1);
        EXPECT_EQ(pass(0), 1) << "no kinds, no message";
        EXPECT_EQ(window.shown, 1);
    }
    {
        SchedConflictsAnsweringWindow window(CSchedConflictMessage::kContinueAnswer);
        EXPECT_EQ(pass(CONFLICT_ALL_KINDS), 1);
        EXPECT_EQ(window.shown, 1);
    }
    EXPECT_EQ(conflicts.GetCurrent(), nullptr);
    views.Finish();
    const auto& received = views.ReceivedBy(0);
    // In order, the cancelled pass leaves its reset only, and the other two leave a reset and a
    // report of the new record each: 1 + 2 + 2 = 5.
    ASSERT_EQ(received.size(), 5u) << "three resets, the pass without a message and the one continued";
    EXPECT_EQ(received[1].newConflicts, 0) << "the cancelled pass told nobody; the next one came from the reset";
    EXPECT_TRUE(received[1].reset);
}

// Given objects, a planned day without any of their cells is not checked.
TEST_F(SchedConflictsRecheck, OnlyDaysWithTheObjectsCells)
{
    Place(a1, 480, 540);
    Place(a2, 500, 560);
    CSchedConflictCheck check;
    check.list = &list;
    check.flags = CONFLICT_CHECK_DAYS;
    // The teacher's overlap is there for both calls. A1 has a cell on D1, but the room has none,
    // since the activities here name only the teacher, so the second call passes over the day.
    const CDataObjs withCells(a1.m_selfRef);
    const CDataObjs without(room.m_selfRef);
    EXPECT_TRUE(conflicts.CheckObject(teacher.m_selfRef, CSchedTime(d1, -1, -1), check, nullptr, &withCells));
    EXPECT_FALSE(conflicts.CheckObject(teacher.m_selfRef, CSchedTime(d1, -1, -1), check, nullptr, &without));
}

}  // namespace
