/*
 * Checks how conflict records are compared, how their codes are put together from a kind and an
 * object kind, and how a fresh list of records is merged into a stored one. The fixture makes the
 * records and holds a reference to each until its destructor, so a record that a list has dropped
 * can still be compared by address. The merge tests fill a stored and a fresh list, merge them,
 * and then look at the stored list, the removal count and the maps of new and transient records.
 * In the map of new records, 0 marks one that a stored record covers and 1 marks one that none
 * covers.
 */
#include "foundation/data/ObjKinds.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Records of T1 on D1; the list's tests keep the records they make alive with a reference of their
// own, so that they can tell which ones the list kept.
class SchedConflictRecords : public testing::Test, protected test::TestCells {
protected:
    ~SchedConflictRecords() override
    {
        // Record adds no reference, so this Release matches the one a new record starts with. It
        // runs after the test body, when the lists local to the test are gone.
        for (CSchedConflict* record : held)
            record->Release();
    }

    // Start and end are minutes of the day, so 540 to 600 is 9:00 to 10:00. An unset day stands
    // for D1, because a default argument cannot name a non-static member. The time and the single
    // cell get the same span, so two calls with equal arguments give two records that compare as
    // the same.
    CSchedConflict* Record(int start, int end, int code = MakeConflictCode(CONFLICT_DOUBLE_BOOKED, kKindTeacher),
                           const CDataObj& day = CDataObj())
    {
        auto* record = new CSchedConflict();
        record->m_obj = t1.m_selfRef;
        record->m_time = CSchedTime(day.IsSet() ? day : d1, start, end);
        record->m_nCode = code;
        record->m_cells = Chain({Cell(&a1, d1, start, end)});
        // From here on the fixture owns the record. A Release written in a test must match an
        // AddRef made by Listed.
        held.push_back(record);
        return record;
    }

    // A list holds a reference of its own, beside the test's.
    static void Listed(CSchedObjectListConflicts& list, CSchedConflict* record)
    {
        // Without this the list and the fixture would share one reference, and the fixture's
        // Release could reach a record that is already deleted.
        record->AddRef();
        list.AddTail(record);
    }

    static std::vector<CSchedConflict*> Records(const CSchedObjectListConflicts& list)
    {
        std::vector<CSchedConflict*> records;
        // GetNext returns the record at the position and moves the position on, so the loop has no
        // step of its own. An empty list starts at null and gives an empty vector.
        for (POSITION position = list.GetHeadPosition(); position != nullptr;)
            records.push_back(list.GetNext(position));
        return records;
    }

    std::vector<CSchedConflict*> held;
};

// Covers lets the other record have a narrower span and fewer cells, while object, second object,
// code and both values must match. Sameness needs equal spans and cells as well. The text counts
// in neither.
TEST_F(SchedConflictRecords, SameAndCoveringRecords)
{
    using Change = std::function<void(CSchedConflict&)>;
    // The base runs from 540 to 600 with one A1 cell. A start of 560 leaves 560 to 600, which lies
    // inside: covered, but not the same. An end of 700 sticks out, so it is neither. A chain with
    // a second cell is not covered, since the base lacks that cell.
    const struct {
        const char* what;
        Change change;
        bool same;
        bool covers;  // the unchanged record covers the changed one
    } cases[] = {
        {"unchanged", [](CSchedConflict&) {}, true, true},
        {"a span within", [](CSchedConflict& r) { r.m_time.m_start = 560; }, false, true},
        {"a span reaching out", [](CSchedConflict& r) { r.m_time.m_end = 700; }, false, false},
        {"another day", [this](CSchedConflict& r) { r.m_time.m_obj = d2; }, false, false},
        {"another object", [this](CSchedConflict& r) { r.m_obj = t2.m_selfRef; }, false, false},
        {"another second object", [this](CSchedConflict& r) { r.m_objOther = t2.m_selfRef; }, false, false},
        {"another code", [](CSchedConflict& r) { r.m_nCode |= CONFLICT_MARK_FIXATED << 8; }, false, false},
        {"another value", [](CSchedConflict& r) { r.m_nValue = 3; }, false, false},
        {"another second value", [](CSchedConflict& r) { r.m_pValue2 = 4; }, false, false},
        {"fewer cells", [](CSchedConflict& r) { r.m_cells.Release(); }, false, true},
        {"other cells", [this](CSchedConflict& r) { r.m_cells = Chain({Cell(&a2, d1, 540, 600)}); }, false, false},
        {"more cells",
         [this](CSchedConflict& r) { r.m_cells = Chain({Cell(&a1, d1, 540, 600), Cell(&a2, d1, 540, 600)}); }, false,
         false},
        {"a text", [](CSchedConflict& r) { r.m_strText = L"seen"; }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records are made anew for each case, so a change cannot carry over into the next
        // one.
        CSchedConflict& base = *Record(540, 600);
        CSchedConflict& other = *Record(540, 600);
        c.change(other);
        EXPECT_EQ(base.IsSameConflict(other), c.same);
        EXPECT_EQ(base.Covers(other), c.covers);
    }
}

TEST_F(SchedConflictRecords, AnEmptyChainCoversOnlyAnEmptyOne)
{
    CSchedConflict& empty = *Record(540, 600);
    empty.m_cells.Release();
    CSchedConflict& full = *Record(540, 600);
    // Covering works one way here: the spans are equal, but a record without cells does not
    // account for a cell of the other.
    EXPECT_FALSE(empty.Covers(full));
    EXPECT_TRUE(full.Covers(empty));
    CSchedConflict& alsoEmpty = *Record(540, 600);
    alsoEmpty.m_cells.Release();
    EXPECT_TRUE(empty.IsSameConflict(alsoEmpty));
}

TEST_F(SchedConflictRecords, KindFieldsAndCodes)
{
    // The object kind takes the low byte and the conflict kind the bits above it: 0x8 shifted by
    // eight bits is 0x800, and the teacher's 0x1 makes 0x801.
    EXPECT_EQ(MakeConflictCode(CONFLICT_DOUBLE_BOOKED, kKindTeacher), 0x801);
    EXPECT_EQ(MakeConflictCode(CONFLICT_SAME_ACTIVITY, kKindActivity), 0x400040);
    // A set gives the same low byte, 0x40, as an activity does.
    EXPECT_EQ(MakeConflictCode(CONFLICT_OVER_BOOKED, kKindSet), 0x140);
    EXPECT_EQ(MakeConflictCode(CONFLICT_MISSING_RESOURCE, kKindActivity), 0x4000040);
    // Without its low byte 0x10, the code 0x1000010 leaves the kind 0x10000.
    CSchedConflict& record = *Record(540, 600, 0x1000010);
    EXPECT_EQ(record.GetKind(), CONFLICT_NOT_ENROLLED);
    // A kind of 0 counts as not stored too. Markers do not matter: Double Booked with the main
    // pass marker is stored like the plain kind.
    for (const int kind : {CONFLICT_OVER_BOOKED, CONFLICT_SAME_ACTIVITY, CONFLICT_UNAVAILABLE_EX, 0})
        EXPECT_FALSE(IsStoredConflictCode(MakeConflictCode(kind, kKindActivity))) << kind;
    for (const int kind : {CONFLICT_UNAVAILABLE, CONFLICT_DOUBLE_BOOKED, CONFLICT_BREAK_TOO_SHORT, CONFLICT_TOO_MANY,
                           CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_MAIN_PASS})
        EXPECT_TRUE(IsStoredConflictCode(MakeConflictCode(kind, kKindRoom))) << kind;
}

TEST_F(SchedConflictRecords, KindNames)
{
    EXPECT_EQ(ConflictKindPhrase(CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_FIXATED), kConflictDoubleBookedPhrase);
    EXPECT_EQ(ConflictKindPhrase(CONFLICT_SAME_ACTIVITY), kConflictDoubleBookedPhrase);
    EXPECT_EQ(ConflictKindPhrase(CONFLICT_UNAVAILABLE_EX), kConflictUnavailablePhrase);
    // Two kinds at once, neither of them Double Booked, have no common name, which is reported as
    // phrase 0.
    EXPECT_EQ(ConflictKindPhrase(CONFLICT_MAY_NOT_OVERLAP | CONFLICT_UNACCOMMODATING), 0u);
    EXPECT_EQ(ConflictKindPhrase(CONFLICT_MAY_NOT_OVERLAP), kConflictMayNotOverlapPhrase);
}

// A recheck's fresh list merged into the stored one: records found again keep their identity.
TEST_F(SchedConflictRecords, MergeKeepsWhatIsFoundAgain)
{
    CSchedObjectListConflicts stored;
    CSchedConflict* kept = Record(540, 600);
    CSchedConflict* gone = Record(700, 760);
    Listed(stored, kept);
    Listed(stored, gone);
    CSchedObjectListConflicts fresh;
    CSchedConflict* again = Record(540, 600);
    CSchedConflict* within = Record(550, 590);
    CSchedConflict* elsewhere = Record(800, 860);
    for (CSchedConflict* record : {within, again, elsewhere})
        Listed(fresh, record);
    CSchedConflictMarks newMap;
    CSchedConflictMarks transient;
    int removed = 0;
    // The fresh 540 to 600 record is matched with the stored one and dropped, and the stored 700
    // to 760 record goes because nothing fresh matches it. The other two are appended in their
    // fresh order, which gives three records and one removal.
    stored.Merge(fresh, newMap, transient, &removed);

    EXPECT_EQ(Records(stored), (std::vector<CSchedConflict*>{kept, within, elsewhere}));
    EXPECT_TRUE(fresh.IsEmpty());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(newMap.GetCount(), 2);
    EXPECT_EQ(newMap.Find(within), 0);  // covered by the stored record
    EXPECT_EQ(newMap.Find(elsewhere), 1);
    EXPECT_TRUE(transient.IsEmpty());
    stored.RemoveAll(true);
}

// Whether a fresh record is new must not depend on where it stands beside the stored one found again;
// only the first same record is taken for the stored one, a second is covered by it.
TEST_F(SchedConflictRecords, MergeFindsCoveredRecordsInAnyOrder)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> fresh;  // the first same one goes, the rest join the stored list
    } cases[] = {
        {"found again, then one within", {{540, 600}, {550, 590}}},
        {"one within, then found again", {{550, 590}, {540, 600}}},
        {"found again twice", {{540, 600}, {540, 600}}},
    };
    for (const auto& c : cases) {
        CSchedObjectListConflicts stored;
        CSchedConflict* kept = Record(540, 600);
        Listed(stored, kept);
        CSchedObjectListConflicts fresh;
        std::vector<CSchedConflict*> expected{kept};
        bool sameSeen = false;
        for (const auto& [start, end] : c.fresh) {
            CSchedConflict* record = Record(start, end);
            Listed(fresh, record);
            // Repeats the rule under test: the first 540 to 600 record is taken for the stored
            // one, so only later ones are expected in the list.
            if (start == 540 && end == 600 && !sameSeen)
                sameSeen = true;
            else
                expected.push_back(record);
        }
        CSchedConflictMarks newMap;
        CSchedConflictMarks transient;
        int removed = 0;
        stored.Merge(fresh, newMap, transient, &removed);

        EXPECT_EQ(Records(stored), expected) << c.what;
        EXPECT_EQ(removed, 0) << c.what;
        ASSERT_EQ(newMap.GetCount(), 1) << c.what;
        EXPECT_EQ(newMap.Find(expected.back()), 0) << "covered, so not new: " << c.what;
        stored.RemoveAll(true);
    }
}

TEST_F(SchedConflictRecords, MergeOfExactlyTheStoredOnesReportsNothing)
{
    CSchedObjectListConflicts stored;
    CSchedConflict* first = Record(540, 600);
    CSchedConflict* second = Record(600, 660);
    Listed(stored, first);
    Listed(stored, second);
    CSchedObjectListConflicts fresh;
    // The fresh records come in reverse order, which must change neither the order of the stored
    // list nor which record objects it holds.
    Listed(fresh, Record(600, 660));
    Listed(fresh, Record(540, 600));
    CSchedConflictMarks newMap;
    CSchedConflictMarks transient;
    int removed = 0;
    stored.Merge(fresh, newMap, transient, &removed);
    EXPECT_EQ(Records(stored), (std::vector<CSchedConflict*>{first, second}));
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(newMap.IsEmpty());
    EXPECT_TRUE(transient.IsEmpty());
    stored.RemoveAll(true);
}

TEST_F(SchedConflictRecords, RecordsOfKindsNeverStoredStayTransient)
{
    CSchedObjectListConflicts stored;
    CSchedObjectListConflicts fresh;
    CSchedConflict* same = Record(540, 600, MakeConflictCode(CONFLICT_SAME_ACTIVITY, kKindActivity));
    CSchedConflict* over = Record(540, 600, MakeConflictCode(CONFLICT_OVER_BOOKED, kKindActivity));
    CSchedConflict* placed = Record(540, 600, MakeConflictCode(CONFLICT_UNAVAILABLE_EX, kKindActivity));
    CSchedConflict* unavailable = Record(540, 600, MakeConflictCode(CONFLICT_UNAVAILABLE, kKindActivity));
    for (CSchedConflict* record : {same, over, placed, unavailable})
        Listed(fresh, record);
    CSchedConflictMarks newMap;
    CSchedConflictMarks transient;
    // The removal count is optional; null is passed where the number is not wanted.
    stored.Merge(fresh, newMap, transient, nullptr);
    EXPECT_EQ(Records(stored), (std::vector<CSchedConflict*>{unavailable}));
    EXPECT_EQ(transient.GetCount(), 3);
    for (CSchedConflict* record : {same, over, placed}) {
        EXPECT_EQ(transient.Find(record), 1);
        EXPECT_EQ(newMap.Find(record), 1);
        // The reference taken by Listed went from the fresh list to the map, which does not give
        // it back by itself. Without this line the three records would leak.
        record->Release();  // the transient map's reference
    }
    stored.RemoveAll(true);
}

}  // namespace
