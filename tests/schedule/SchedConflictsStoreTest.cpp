/*
 * Exercises a store of schedule conflicts: what a recalculation collects, how two of them merge,
 * and what rechecking does to stamps, deferred days and views. BeginRecalc opens a recalculation,
 * the marking calls add objects, days and terms to it, and RecheckPending works it off and closes
 * it. Marks made while none is open add no pending work. RecalculateAll drops the stored conflicts
 * and moves the generation on, so days and terms stamped earlier count as unchecked again. The
 * store, the schedules and the document are tied together, and the fixture keeps the document's
 * generation level with the store's.
 */
#include "foundation/data/ObjKinds.h"
#include "model/ObjGroup.h"
#include "schedule/SchedSchedules.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestConflictViews.h"
#include "tests/schedule/TestSchedDocument.h"
#include "tests/support/CountingNew.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using test::List;

// The store over the document's main schedules; the document's generation follows the store's, as
// the document's does.
class SchedConflictsStore : public testing::Test, protected test::TestCells {
protected:
    // The schedules are built from the document, so they can be set as its main ones only once
    // both exist.
    SchedConflictsStore() { document.m_main = &schedules; }

    void RecalculateAll()
    {
        store.RecalculateAll();
        // Tests should call this helper and not the store directly, or the document would stay at
        // the earlier generation.
        document.m_generation = store.GetGeneration();
    }
    // Returns null both when no recalculation is open and when the object has no entry. The false
    // argument keeps the lookup from creating an entry, which would make the tests for absence
    // worthless.
    CSchedConflictsRecalcData::CObjectEntry* Pending(CObj& obj)
    {
        return store.GetCurrent() != nullptr ? store.GetCurrent()->GetEntry(obj.m_selfRef, false) : nullptr;
    }
    // A stored record of T1 on the day.
    CSchedConflict* StoreRecord(const CDataObj& day)
    {
        // The record is put in directly, without a check, and no cells need to back it. The true
        // arguments create the object's conflicts and the list of the day if they are not there
        // yet.
        return &CSchedConflicts::AppendConflict(*store.GetObjectConflicts(t1.m_selfRef, true)->GetList(day, true),
                                                t1.m_selfRef, CSchedTime(day, 540, 600),
                                                MakeConflictCode(CONFLICT_DOUBLE_BOOKED, kKindTeacher));
    }

    // The order of these three matters: members are built from top to bottom and destroyed in
    // reverse, and the schedules and the store both take the document by reference, the store the
    // schedules as well.
    test::TestSchedDocument document;
    CSchedSchedules schedules{document, true, nullptr};
    CSchedConflicts store{document, schedules};
    CObjGroup& group = school.AddOfClass<CObjGroup>(L"GA");
    CObjGroup& subGroup = school.AddOfClass<CObjGroup>(L"GB");
};

TEST_F(SchedConflictsStore, MarkingWhileIdleDoesNothing)
{
    // BeginRecalc has not been called. Marking must not open a recalculation by itself, so there
    // is still no current one afterwards.
    store.MarkObject(t1.m_selfRef, d1, false, CONFLICT_CHECK_DAYS, false);
    store.MarkObjectDays(t1.m_selfRef, CDataObjs(d1), true, CONFLICT_CHECK_DAYS, false);
    EXPECT_EQ(store.GetCurrent(), nullptr);
}

TEST_F(SchedConflictsStore, WhatIsMarkedIsPending)
{
    store.BeginRecalc(L"check", false);
    store.MarkObject(t1.m_selfRef, d1, false, CONFLICT_CHECK_OBJECTS, false);
    // With true for every day, the flags go to the all-days flags of the entry and D2 is not kept.
    // T1 above is marked for D1 alone.
    store.MarkObject(t2.m_selfRef, d2, true, CONFLICT_CHECK_TOTALS, false);
    CSchedConflictsRecalcData& recalc = *store.GetCurrent();
    // The recalculation's own flags are the union of what its marks asked for.
    EXPECT_EQ(recalc.m_checkFlags, CONFLICT_CHECK_OBJECTS | CONFLICT_CHECK_TOTALS);
    EXPECT_EQ(recalc.m_title, CString(L"check"));
    const CDataObj none;
    const CDataObj wk = week.m_selfRef;
    // Each row asks whether an object is marked for a day, a period or both. A day may be passed
    // as the period, and passing neither asks whether the object is pending at all. T2 is marked
    // on every day, so it matches a day and a week that were not named when marking.
    const struct {
        const char* what;
        CObj* obj;
        CDataObj day;
        CDataObj period;
        bool marked;
    } cases[] = {
        {"the day marked", &t1, d1, none, true},
        {"another day", &t1, d2, none, false},
        {"no day and no period", &t1, none, none, true},
        {"the day as the period", &t1, none, d1, true},
        {"another day as the period", &t1, none, d2, false},
        {"a week not marked", &t1, none, wk, false},
        {"marked on every day", &t2, d1, wk, true},
        {"not pending", &g1, none, none, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recalc.IsMarked(c.obj->m_selfRef, c.day, c.period), c.marked) << c.what;
    EXPECT_EQ(Pending(t2)->m_allDaysFlags, CONFLICT_CHECK_TOTALS);
    EXPECT_EQ(Pending(t2)->m_dayFlags, 0);
    EXPECT_EQ(Pending(t2)->m_days.GetCount(), 0);
}

TEST_F(SchedConflictsStore, MarkingReachesMembersAncestorsAndDescendants)
{
    group.m_students = List({&s1});
    group.m_teachers = List({&t1});
    // GA is the parent of GB, so the links can be followed downwards from GA and upwards from GB.
    subGroup.AddParent(group.m_selfRef);
    store.BeginRecalc(L"", false);

    store.MarkGroupMembers(t2.m_selfRef, d1, false, CONFLICT_CHECK_DAYS, false);  // not a group
    EXPECT_TRUE(store.GetCurrent()->m_pending.empty());
    store.MarkGroupMembers(group.m_selfRef, d1, false, CONFLICT_CHECK_DAYS, false);
    EXPECT_NE(Pending(s1), nullptr);
    EXPECT_NE(Pending(t1), nullptr);
    // Only the members are marked, not the group they were reached from.
    EXPECT_EQ(Pending(group), nullptr);

    store.MarkDescendants(group.m_selfRef, CDataObjs(d2), false, CONFLICT_CHECK_DAYS, false);
    ASSERT_NE(Pending(subGroup), nullptr);
    EXPECT_EQ(test::Ids(Pending(subGroup)->m_days), "D2");
    // The starting group is left out on the way down as well.
    EXPECT_EQ(Pending(group), nullptr);
    // This call comes last because it marks GA from below, and the two checks above need GA to be
    // without an entry.
    store.MarkLinkedObjects(subGroup.m_selfRef, d2, false, CONFLICT_CHECK_DAYS, false);
    EXPECT_NE(Pending(group), nullptr);
}

TEST_F(SchedConflictsStore, RecalculationsMergePendingWorkButNotResults)
{
    CSchedConflictsRecalcData mine;
    // The first call creates the entry and the next one finds it again. T1 stands in both
    // recalculations with different flags and days, so the merge has to join two entries; T2 is
    // only in the other one and has to be taken over whole.
    mine.GetEntry(t1.m_selfRef, true)->m_dayFlags = CONFLICT_CHECK_OBJECTS;
    mine.GetEntry(t1.m_selfRef, false)->m_days.Add(d1);
    mine.m_checkFlags = CONFLICT_CHECK_OBJECTS;
    CSchedConflictsRecalcData theirs;
    CSchedConflictsRecalcData::CObjectEntry& t1Entry = *theirs.GetEntry(t1.m_selfRef, true);
    t1Entry.m_allDaysFlags = CONFLICT_CHECK_PERIODS;
    t1Entry.m_days.Add(d2);
    t1Entry.m_terms.Add(term.m_selfRef);
    theirs.GetEntry(t2.m_selfRef, true)->m_weeks.Add(week.m_selfRef);
    theirs.m_checkFlags = CONFLICT_CHECK_PERIODS;
    // A count other than zero shows whether results are carried over: neither the merge nor the
    // copy below may take the 3.
    theirs.m_removedCount = 3;
    mine.Merge(theirs);
    EXPECT_EQ(mine.m_checkFlags, CONFLICT_CHECK_OBJECTS | CONFLICT_CHECK_PERIODS);
    const CSchedConflictsRecalcData::CObjectEntry& merged = *mine.GetEntry(t1.m_selfRef, false);
    // Day flags and all-days flags are joined separately, so a check asked for certain days does
    // not spread to every day.
    EXPECT_EQ(merged.m_dayFlags, CONFLICT_CHECK_OBJECTS);
    EXPECT_EQ(merged.m_allDaysFlags, CONFLICT_CHECK_PERIODS);
    EXPECT_EQ(test::Ids(merged.m_days), "D1 D2");
    EXPECT_EQ(test::Ids(merged.m_terms), "Y1");
    EXPECT_TRUE(mine.IsMarked(t2.m_selfRef, CDataObj(), week.m_selfRef));
    EXPECT_EQ(mine.m_removedCount, 0);

    const CSchedConflictsRecalcData copy(theirs);
    EXPECT_EQ(copy.m_pending.size(), 2u);
    EXPECT_EQ(copy.m_checkFlags, CONFLICT_CHECK_PERIODS);
    EXPECT_EQ(copy.m_removedCount, 0);
}

// The transient records are the recalculation's own: clearing it lets go of them.
TEST_F(SchedConflictsStore, ARecalculationReleasesItsTransientRecords)
{
    const long before = test::LiveBlocks();
    {
        CSchedConflictsRecalcData recalc;
        CSchedObjectListConflicts stored;
        CSchedObjectListConflicts fresh;
        auto* same = new CSchedConflict();
        same->m_nCode = MakeConflictCode(CONFLICT_SAME_ACTIVITY, kKindTeacher);
        same->m_cells = Chain({Cell(&a1, d1, 480, 540)});
        // The list takes over the record made with new; nothing here deletes it, and the block
        // count at the end shows that it is released.
        fresh.AddTail(same);
        // A record of the same activity is not stored. It passes from the fresh list to the
        // transient records, so the stored list stays empty while the recalculation still reports
        // a change.
        stored.Merge(fresh, recalc.m_newConflicts, recalc.m_transient, &recalc.m_removedCount);
        EXPECT_TRUE(stored.IsEmpty());
        EXPECT_TRUE(recalc.HasChanges());
        recalc.Clear();
        EXPECT_FALSE(recalc.HasChanges());
        EXPECT_TRUE(recalc.m_transient.IsEmpty());
    }
    EXPECT_EQ(test::LiveBlocks(), before);
}

TEST_F(SchedConflictsStore, ObjectConflictsOnlyWhereAsked)
{
    // Without an object nothing is returned, even when creation is asked for.
    EXPECT_FALSE(store.GetObjectConflicts(CDataObj(), true));
    EXPECT_FALSE(store.GetObjectConflicts(t1.m_selfRef, false));
    CSchedObjectConflicts* made = store.GetObjectConflicts(t1.m_selfRef, true).Get();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->m_obj.IsSame(t1.m_selfRef));
    EXPECT_EQ(store.GetObjectConflicts(t1.m_selfRef, false).Get(), made);
    // Creating the conflicts of T1 also leaves an object for T1 in the schedules, found here
    // without asking to create it.
    EXPECT_NE(schedules.GetSchedObject(t1.m_selfRef, false), nullptr);
    EXPECT_EQ(made->GetList(d1, false), nullptr);
    // An empty day has a list of its own. Creating it does not make one for D1, as the last check
    // shows.
    CSchedObjectListConflicts* list = made->GetList(CDataObj(), true);
    EXPECT_NE(list, nullptr);
    EXPECT_EQ(made->GetList(CDataObj(), false), list);
    EXPECT_EQ(made->GetList(d1, false), nullptr);
}

// Every view gets the reset on its own thread and releases it; nothing is left of it afterwards.
TEST_F(SchedConflictsStore, RecalculateAllResetsAndTellsEveryView)
{
    test::TestConflictViews views(2);
    document.m_views = views.Windows();
    StoreRecord(d1);
    store.BeginRecalc(L"", false);
    // The count is taken while a record is stored and a recalculation is open. Both go during the
    // reset, so the count afterwards may be lower but not higher.
    const long before = test::LiveBlocks();
    RecalculateAll();
    EXPECT_EQ(store.GetGeneration(), 1);
    EXPECT_EQ(store.GetCurrent(), nullptr);
    EXPECT_FALSE(store.GetObjectConflicts(t1.m_selfRef, false));
    // The views take their messages on their own threads, so what they received and the count of
    // blocks are looked at only after this call.
    views.Finish();
    for (int view = 0; view < 2; ++view) {
        ASSERT_EQ(views.ReceivedBy(view).size(), 1u) << view;
        EXPECT_TRUE(views.ReceivedBy(view)[0].reset);
    }
    EXPECT_LE(test::LiveBlocks(), before);
}

TEST_F(SchedConflictsStore, TermsNeedARecheckUntilStamped)
{
    const CDataObjs terms(term.m_selfRef);
    // Before the first RecalculateAll nothing is out of date, so the term needs no recheck.
    EXPECT_FALSE(store.NeedsTermRecheck(terms, false, true, -1));
    RecalculateAll();
    EXPECT_TRUE(store.NeedsTermRecheck(terms, false, true, -1));
    EXPECT_TRUE(store.NeedsTermRecheck(terms, false, false, kKindTeacher));
    EXPECT_FALSE(store.NeedsTermRecheck(terms, false, false, -1)) << "no kind asked";

    // No recalculation is open, yet the stamp is still set. It covers teachers alone, so rooms and
    // the question about every kind remain open.
    store.MarkTermRecheck(terms, false, false, kKindTeacher, CONFLICT_CHECK_DAYS);
    EXPECT_FALSE(store.NeedsTermRecheck(terms, false, false, kKindTeacher));
    EXPECT_TRUE(store.NeedsTermRecheck(terms, false, false, kKindRoom));
    EXPECT_TRUE(store.NeedsTermRecheck(terms, false, true, -1));

    store.MarkTermRecheck(terms, false, true, -1, CONFLICT_CHECK_DAYS);
    EXPECT_FALSE(store.NeedsTermRecheck(terms, false, true, -1));
    EXPECT_FALSE(store.NeedsTermRecheck(terms, false, false, kKindRoom)) << "checked with every kind";
    EXPECT_TRUE(store.NeedsTermRecheck(terms, true, true, -1)) << "the daily changes keep their own stamps";
    // The generation moves on and the stamp set above no longer counts.
    RecalculateAll();
    EXPECT_TRUE(store.NeedsTermRecheck(terms, false, true, -1));
}

TEST_F(SchedConflictsStore, TermRecheckMarksObjectsOfTheKinds)
{
    // The test institution leaves its collections' lists to the tests, and owns the objects itself.
    struct Listed {
        // The lists are filled here and emptied in the destructor, so they are clear again even
        // when a failed ASSERT leaves the test early.
        explicit Listed(test::TestInstitution& school) : school(school)
        {
            for (CObj* obj : school.Objects())
                school.Collection(obj->m_kind).m_list.AddTail(obj);
        }
        ~Listed()
        {
            for (CObj* obj : school.Objects())
                school.Collection(obj->m_kind).m_list.RemoveAll();
        }
        test::TestInstitution& school;
    } listed(school);
    const CDataObjs terms(term.m_selfRef);
    // T1 and R1 get a schedule and T2 does not. Checks of days pass over objects without one, and
    // R1 shows that a schedule is not enough when the kind is not asked for.
    schedules.GetSchedule(t1.m_selfRef, true);
    schedules.GetSchedule(r1.m_selfRef, true);
    store.BeginRecalc(L"", false);
    store.MarkTermRecheck(terms, false, false, kKindTeacher, CONFLICT_CHECK_DAYS);
    ASSERT_NE(Pending(t1), nullptr);
    EXPECT_EQ(test::Ids(Pending(t1)->m_days), "D1 D2");
    EXPECT_EQ(Pending(t2), nullptr) << "without a schedule";
    EXPECT_EQ(Pending(r1), nullptr) << "of another kind";

    store.BeginRecalc(L"", false);
    store.MarkTermRecheck(terms, false, false, kKindTeacher, CONFLICT_CHECK_TOTALS);
    EXPECT_NE(Pending(t1), nullptr);
    EXPECT_NE(Pending(t2), nullptr) << "the totals need no cells";
    EXPECT_EQ(Pending(r1), nullptr);

    store.BeginRecalc(L"", false);
    store.MarkTermRecheck(terms, false, true, -1, CONFLICT_CHECK_TOTALS);
    // The elements of a braced list in a range-based for must share one type, hence the cast of
    // A1. With every kind asked for, activities are marked too.
    for (CObj* obj : {&t1, &t2, &g1, &r1, &q1, &s1, &u1, static_cast<CObj*>(&a1)})
        EXPECT_NE(Pending(*obj), nullptr) << test::ObjectId(obj->m_selfRef);
}

TEST_F(SchedConflictsStore, RecheckPendingWithoutARecalculation)
{
    test::TestConflictViews views(1);
    document.m_views = views.Windows();
    // With nothing open the call still returns 1, and no message goes to the view.
    EXPECT_EQ(store.RecheckPending(CONFLICT_ALL_KINDS, RECT{}, true, nullptr), 1);
    views.Finish();
    EXPECT_TRUE(views.ReceivedBy(0).empty());
}

TEST_F(SchedConflictsStore, ACheckedDayIsStampedWithTheGeneration)
{
    // The blocked time gives T1 something on D1 to be checked. D2 stays empty, and a day without a
    // record does not count as unchecked.
    schedules.SetBlocked(true, t1.m_selfRef, CSchedTime(d1, 480, 540), L"", -1, false);
    RecalculateAll();
    const CDataObjs teachers(t1.m_selfRef);
    EXPECT_TRUE(store.HasUncheckedDays(teachers, CDataObjs(d1)));
    EXPECT_FALSE(store.HasUncheckedDays(teachers, CDataObjs(d2))) << "no record of the day";
    store.RecheckObjectsOnDays(teachers, CDataObjs(d1), CONFLICT_CHECK_DAYS, false);
    EXPECT_FALSE(store.HasUncheckedDays(teachers, CDataObjs(d1)));
    // The recheck leaves no recalculation open behind it.
    EXPECT_EQ(store.GetCurrent(), nullptr);
    RecalculateAll();
    EXPECT_TRUE(store.HasUncheckedDays(teachers, CDataObjs(d1)));
}

// A main pass after a change only puts the days off and drops what was stored there; a later recheck
// of the deferred days brings them back.
TEST_F(SchedConflictsStore, AMainPassPutsDaysOff)
{
    test::TestConflictViews views(1);
    document.m_views = views.Windows();
    schedules.SetBlocked(true, t1.m_selfRef, CSchedTime(d1, 480, 540), L"", -1, false);
    RecalculateAll();
    // The record is stored after RecalculateAll, which would otherwise have dropped it before the
    // main pass could.
    StoreRecord(d1);
    store.BeginRecalc(L"", true);
    store.MarkObject(t1.m_selfRef, d1, false, CONFLICT_CHECK_DAYS, false);
    EXPECT_EQ(store.RecheckPending(0, RECT{}, true, nullptr), 1);
    EXPECT_EQ(store.GetCurrent(), nullptr);
    ASSERT_TRUE(store.HasDeferredDays());
    EXPECT_EQ(test::Ids(store.GetDeferredDays(t1.m_selfRef)), "D1");
    // The list of the day is still there; only its records are gone.
    EXPECT_TRUE(store.GetObjectConflicts(t1.m_selfRef, false)->GetList(d1, false)->IsEmpty());
    EXPECT_TRUE(store.HasUncheckedDays(CDataObjs(t1.m_selfRef), CDataObjs(d1)));

    store.RecheckDeferred(true, -1, CONFLICT_CHECK_DAYS, false);
    EXPECT_FALSE(store.HasDeferredDays());
    EXPECT_FALSE(store.HasUncheckedDays(CDataObjs(t1.m_selfRef), CDataObjs(d1)));
    views.Finish();
    ASSERT_EQ(views.ReceivedBy(0).size(), 2u);
    EXPECT_TRUE(views.ReceivedBy(0)[0].reset);
    // The first message comes from RecalculateAll and the second from the main pass that dropped
    // the record. The recheck of the deferred day sends no third one.
    EXPECT_TRUE(views.ReceivedBy(0)[1].dropped);
}

// A reader on another thread asks for the deferred days while the writer puts them off and brings them
// back: it sees the day deferred or not at all.
TEST_F(SchedConflictsStore, AThreadReadsTheDeferredDaysWhileTheWriterPutsThemOff)
{
    constexpr int kRounds = 100;
    schedules.SetBlocked(true, t1.m_selfRef, CSchedTime(d1, 480, 540), L"", -1, false);
    RecalculateAll();
    std::atomic<bool> writing = true;
    std::atomic<int> reads = 0;
    std::atomic<int> torn = 0;
    std::thread reader([&] {
        while (writing) {
            if (store.HasDeferredDays()) {
                // The writer may bring the day back between the two calls, so an empty answer is
                // valid too. Anything but nothing or D1 counts as torn.
                if (const std::string days = test::Ids(store.GetDeferredDays(t1.m_selfRef)); days != "" && days != "D1")
                    ++torn;
            }
            ++reads;
        }
    });
    // The loop runs for at least 100 rounds and goes on until the reader has made 100 reads, so a
    // reader that starts late still meets a working writer. It must not be left early, for
    // instance by an ASSERT, because destroying a thread that has not been joined ends the
    // program.
    for (int round = 0; round < kRounds || reads < kRounds; ++round) {
        store.BeginRecalc(L"", true);
        store.MarkObject(t1.m_selfRef, d1, false, CONFLICT_CHECK_DAYS, false);
        store.RecheckPending(0, RECT{}, true, nullptr);
        store.RecheckDeferred(true, -1, CONFLICT_CHECK_DAYS, false);
    }
    // The flag lets the reader leave its loop; without it the join would wait forever. The join
    // comes before the final checks, so no read is still running when they are made.
    writing = false;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_FALSE(store.HasDeferredDays());
}

}  // namespace
