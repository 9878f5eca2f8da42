/*
 * Exercises schedule cells in memory, alone and linked into chains: comparing, ordering, merging,
 * choosing objects, holding extension data and answering queries. Many tests build a table of
 * cells from the fixture's activities and days and loop over it, with the row's text shown when a
 * check fails. What a cell answers depends partly on its activity, so tests about choices first
 * apply lists with the right flags to the activity and only then edit the cell. Optional data sits
 * in an extension that comes and goes with its content, so the tests fetch its pointer anew after
 * an edit.
 */
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellEx.h"
#include "tests/model/TestTypeLists.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::Ids;

// The helpers take their cell by value and return the changed copy, so they can be nested inside a
// table row and one base cell can serve many rows unchanged.
class SchedCells : public testing::Test, protected test::TestCells {
protected:
    CSchedCell Noted(CSchedCell cell, const wchar_t* note)
    {
        cell.SetText(note);
        return cell;
    }
    CSchedCell Colored(CSchedCell cell, int color)
    {
        cell.SetColor(color);
        return cell;
    }
    CSchedCell Flagged(CSchedCell cell, BYTE flags)
    {
        // The flags are added to those already set, so a blocked cell stays blocked when it is
        // also made a display copy.
        cell.m_flags |= flags;
        return cell;
    }
    CSchedCell Choosing(CSchedCell cell, int kind, const CDataObjs& list)
    {
        cell.SetChoices(kind, list);
        return cell;
    }
    CSchedCell Marked(CSchedCell cell, int bit)
    {
        cell.SetChangeMark(bit);
        return cell;
    }
    CSchedCell Removing(CSchedCell cell, CObj& obj)
    {
        // The list is filed under the object's own kind, so a teacher passed here lands in the
        // teachers' slot.
        cell.SetRemovedObjects(obj.m_kind, CDataObjs(obj.m_selfRef));
        return cell;
    }
    CSchedCell WithValue(CSchedCell cell, const wchar_t* text)
    {
        cell.SetUserProperty(TextProperty(kRoomNoteProp, text));
        return cell;
    }
};

// With options 0 the activity, the fixing, the choices, the texts and the user values must agree.
// Change marks and removed objects count only when their option asks for them, and a blocked cell
// is compared by its object and texts instead of an activity.
TEST_F(SchedCells, EqualityFollowsTheOptions)
{
    // Only the online state keeps A1 and A2 apart when they are compared by objects: that row is
    // unequal until kIgnoreOnline is added.
    a2.m_online = true;
    const CSchedCell lesson = Cell(&a1, d1, 480, 540);
    const CSchedCell blocked = Blocked(t1, d1, 480, 540, L"away");
    // The mask 0x3ff sets the ten lowest option bits together, which shows that these options do
    // not make a blocked cell equal to a lesson. The display copy row takes kCovering out of the
    // mask again. Ignoring texts also ignores the colour, as the blocked rows show.
    const struct {
        const char* what;
        CSchedCell left;
        CSchedCell right;
        int options;
        bool equal;
    } cases[] = {
        {"blocked for one object with one note, whatever the times", blocked, Blocked(t1, d2, 600, 700, L"away"), 0, true},
        {"blocked with other notes", blocked, Blocked(t1, d1, 480, 540, L"ill"), 0, false},
        {"blocked with other colours", blocked, Colored(blocked, 0xff), 0, false},
        {"blocked with other colours, texts aside", blocked, Colored(blocked, 0xff), CSchedCell::kIgnoreTexts, true},
        {"blocked for other objects", blocked, Blocked(t2, d1, 480, 540, L"away"), 0, false},
        {"blocked for other objects, those aside", blocked, Blocked(t2, d1, 480, 540, L"away"), CSchedCell::kIgnoreBlockedFor,
         true},
        {"a lesson and a blocked cell", Blocked(t1, d1, 480, 540), Noted(Flagged(lesson, CSchedCell::kBlocked), L""), 0x3ff,
         false},
        {"a display copy and its cell", lesson, Flagged(lesson, CSchedCell::kDisplayCopy), 0x3ff & ~CSchedCell::kCovering,
         false},
        {"a blocked display copy and its cell", blocked, Flagged(blocked, CSchedCell::kDisplayCopy), CSchedCell::kIgnoreTexts,
         false},
        {"fixated and not", lesson, Flagged(lesson, CSchedCell::kFixated), 0, false},
        {"fixated and not, fixing aside", lesson, Flagged(lesson, CSchedCell::kFixated), CSchedCell::kIgnoreFixated, true},
        {"the times take no part", lesson, Cell(&a1, d2, 600, 700), 0, true},
        {"other activities", lesson, Cell(&a2, d1, 480, 540), 0, false},
        {"other activities offline and online, by objects", lesson, Cell(&a2, d1, 480, 540), CSchedCell::kByObjects, false},
        {"by objects, online aside", lesson, Cell(&a2, d1, 480, 540), CSchedCell::kByObjects | CSchedCell::kIgnoreOnline,
         true},
        {"other chosen rooms", Choosing(lesson, kKindRoom, CDataObjs(Ref(r1))), Choosing(lesson, kKindRoom, CDataObjs(Ref(r2))),
         0, false},
        {"other chosen rooms, choices aside", Choosing(lesson, kKindRoom, CDataObjs(Ref(r1))),
         Choosing(lesson, kKindRoom, CDataObjs(Ref(r2))), CSchedCell::kIgnoreChoices, true},
        {"a chosen room against none", Choosing(lesson, kKindRoom, CDataObjs(Ref(r1))), lesson, 0, false},
        {"no chosen room against a chosen one", lesson, Choosing(lesson, kKindRoom, CDataObjs(Ref(r1))), 0, false},
        {"rooms held in the other's rooms", Choosing(lesson, kKindRoom, test::List({&r1}, 1)),
         Choosing(lesson, kKindRoom, test::List({&r1, &r2}, 1)), CSchedCell::kByContainedObjects | CSchedCell::kIgnoreOnline,
         true},
        {"rooms not held in the other's rooms", Choosing(lesson, kKindRoom, test::List({&r1, &r2}, 1)),
         Choosing(lesson, kKindRoom, test::List({&r1}, 1)), CSchedCell::kByContainedObjects | CSchedCell::kIgnoreOnline, false},
        {"other notes", lesson, Noted(lesson, L"bring books"), 0, false},
        {"other notes, texts aside", lesson, Noted(lesson, L"bring books"), CSchedCell::kIgnoreTexts, true},
        {"other user values", WithValue(lesson, L"dark"), WithValue(lesson, L"light"), 0, false},
        {"an empty user value against none", WithValue(lesson, L""), lesson, 0, true},
        {"other change marks", lesson, Marked(lesson, 41), 0, true},
        {"other change marks, compared", lesson, Marked(lesson, 41), CSchedCell::kWithChangeMarks, false},
        {"other removed objects", lesson, Removing(lesson, t1), 0, true},
        {"other removed objects, compared", lesson, Removing(lesson, t1), CSchedCell::kWithRemovedObjects, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left.IsEqual(c.right, c.options), c.equal) << c.what;
        // R1 is held in R1 R2 but not the other way round, so swapping the sides of those rows
        // would reverse their result.
        if ((c.options & CSchedCell::kByContainedObjects) == 0) {  // the only one-sided comparison
            EXPECT_EQ(c.right.IsEqual(c.left, c.options), c.equal) << c.what << ", the other way";
        }
    }
}

// The first difference decides, in the order day, quantity, start, activity. A2 at 900 on the
// first day therefore comes before A1 at 480 on the second, although both its start and its
// activity are the later ones.
TEST_F(SchedCells, OrderComparesTimeObjectQuantityStartAndActivityButNotTheEnd)
{
    CSchedCell twice = Cell(&a1, d1, 480, 540);
    // The quantity outranks the start: this cell begins at 480 and still sorts behind one that
    // begins at 900 on the same day with the fixture's quantity.
    twice.m_time.m_obj.m_qty = 2;
    const struct {
        const char* what;
        CSchedCell earlier;
        CSchedCell later;
    } cases[] = {
        {"by day before start", Cell(&a2, d1, 900, 960), Cell(&a1, d2, 480, 540)},
        {"by the day reference's quantity", Cell(&a2, d1, 900, 960), twice},
        {"by start", Cell(&a2, d1, 480, 540), Cell(&a1, d1, 540, 600)},
        {"by activity", Cell(&a1, d1, 480, 540), Cell(&a2, d1, 480, 500)},
        {"a blocked cell before a lesson", Blocked(t1, d1, 480, 540), Cell(&a1, d1, 480, 540)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.earlier.IsBefore(c.later)) << c.what;
        EXPECT_FALSE(c.later.IsBefore(c.earlier)) << c.what;
    }
    // Cells that differ only in their end are equivalent to the order, so code that sorts with it
    // cannot rely on the shorter or the longer one coming first.
    const CSchedCell shorter = Cell(&a1, d1, 480, 500);
    const CSchedCell longer = Cell(&a1, d1, 480, 600);
    EXPECT_FALSE(shorter.IsBefore(longer));
    EXPECT_FALSE(longer.IsBefore(shorter));
}

// Meeting at one minute is enough: 480 to 540 merges with a start at 540, but not with one at 570.
// Unlike IsEqual with options 0, CanMerge with options 0 does compare change marks, so a merge
// cannot swallow a differing mark.
TEST_F(SchedCells, CellsMergeWhereTheirRangesMeetOnOneDayAndTheyAreEqualWithTheirMarks)
{
    const CSchedCell first = Cell(&a1, d1, 480, 540);
    const struct {
        const char* what;
        CSchedCell other;
        bool merges;
    } cases[] = {
        {"touching", Cell(&a1, d1, 540, 600), true},
        {"overlapping", Cell(&a1, d1, 500, 600), true},
        {"with a gap", Cell(&a1, d1, 570, 600), false},
        {"on another day", Cell(&a1, d2, 540, 600), false},
        {"of another activity", Cell(&a2, d1, 540, 600), false},
        {"with other change marks", Marked(Cell(&a1, d1, 540, 600), 46), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(first.CanMerge(c.other, 0), c.merges) << c.what;
        // The merged range is the union and not the sum: 480 to 540 with 500 to 600 gives 480 to
        // 600, the same as in the touching case.
        if (c.merges) {
            CSchedCell merged = first;
            merged.MergeTime(c.other);
            EXPECT_EQ(merged.m_time, CSchedTime(d1, 480, 600)) << c.what;
        }
    }
}

TEST_F(SchedCells, ChoicesKeepTheActivityOrderOfUpToTenOfferedObjects)
{
    // The order applied here, R1 R2 R3, is the one that chosen rooms are sorted into below.
    a1.ApplyRefs(kKindRoom, test::List({&r1, &r2, &r3}, CObjActivity::kListChoice));
    a1.ApplyRefs(kKindEquipment, test::List({&q1, &q2}, CObjActivity::kListChoice));
    CSchedCell cell = Cell(&a1, d1, 480, 540);

    cell.SetChoices(kKindRoom, CDataObjs());
    EXPECT_EQ(cell.GetChoicesRecord(), nullptr);  // nothing to store, no record

    // Passed as R3 R1, the rooms are stored as R1 R3, and the list comes back with the flags 1
    // instead of the 0x10 it was given.
    cell.SetChoices(kKindRoom, test::List({&r3, &r1}, 0x10));
    EXPECT_EQ(Ids(cell.GetChoices(kKindRoom)), "R1 R3");
    EXPECT_EQ(cell.GetChoices(kKindRoom).GetFlags(), 1);
    // Equipment keeps the order it was passed in, although the activity offers Q1 before Q2.
    cell.SetChoices(kKindEquipment, test::List({&q2, &q1}, 1));
    EXPECT_EQ(Ids(cell.GetChoices(kKindEquipment)), "Q2 Q1");

    CDataObjs withRole;
    // One reference with a role is enough to stop the sorting, so R3 stays in front of R1.
    withRole.Add(Ref(r3, OBJREF_START_ROOM));
    withRole.Add(Ref(r1));
    cell.SetChoices(kKindRoom, withRole);
    EXPECT_EQ(Ids(cell.GetChoices(kKindRoom)), "R3 R1");

    std::vector<CObj*> offered = {&r1, &r2, &r3};
    // Eight more rooms and the three from above make eleven, one too many for the sorting, so the
    // next choice keeps the order R3 R1.
    const wchar_t* const extra[] = {L"R4", L"R5", L"R6", L"R7", L"R8", L"R9", L"R10", L"R11"};
    for (const wchar_t* id : extra)
        offered.push_back(&school.Add(kKindRoom, id));
    CDataObjs eleven;
    for (CObj* room : offered)
        eleven.Add(room->m_selfRef);
    // The list was put together by hand, so it needs the flag that makes it a list to choose from,
    // like the first one.
    eleven.SetFlags(CObjActivity::kListChoice);
    a1.ApplyRefs(kKindRoom, eleven);
    cell.SetChoices(kKindRoom, test::List({&r3, &r1}, 1));
    EXPECT_EQ(Ids(cell.GetChoices(kKindRoom)), "R3 R1");

    // The same call left the cell without a record at the start of the test. Now that a record
    // exists it stays, so a record being present does not mean that something is chosen; HasChoice
    // tells that.
    cell.SetChoices(kKindRoom, CDataObjs());
    ASSERT_NE(cell.GetChoicesRecord(), nullptr);  // a record stores the empty list
    EXPECT_FALSE(cell.HasChoice(kKindRoom));
    // Passing -1 addresses all kinds, and with them the record itself goes.
    cell.ClearChoices(-1);
    EXPECT_EQ(cell.GetChoicesRecord(), nullptr);
}

TEST_F(SchedCells, ChoiceEditsChangeOnlyWhatTheyName)
{
    a1.ApplyRefs(kKindTeacher, test::List({&t1, &t2}, CObjActivity::kListChoice));
    CSchedCell cell = Cell(&a1, d1, 480, 540);
    // Replacing nothing by nothing must not leave an empty record behind.
    cell.ReplaceChoices(kKindTeacher, CDataObjs(), CDataObjs());
    EXPECT_EQ(cell.GetChoicesRecord(), nullptr);

    cell.SetChoices(kKindTeacher, CDataObjs(Ref(t1)));
    cell.ReplaceChoices(kKindTeacher, CDataObjs(Ref(t2)), CDataObjs(Ref(g1)));  // t2 is not chosen: nothing
    EXPECT_EQ(Ids(cell.GetChoices(kKindTeacher)), "T1");
    // T1 is chosen this time, so T2 takes its place.
    cell.ReplaceChoices(kKindTeacher, CDataObjs(Ref(t1)), CDataObjs(Ref(t2)));
    EXPECT_EQ(Ids(cell.GetChoices(kKindTeacher)), "T2");
    EXPECT_FALSE(cell.IsChoiceMissing(-1));

    // Called with true, the dropped list is kept in the extension as a saved choice. The cell then
    // counts as missing a teacher, because the activity still offers some to choose from.
    cell.DropChoices(kKindTeacher, true, nullptr);
    EXPECT_FALSE(cell.HasChoice(kKindTeacher));
    EXPECT_TRUE(cell.IsChoiceMissing(kKindTeacher));
    ASSERT_NE(cell.GetExtension(), nullptr);
    EXPECT_EQ(Ids(*cell.GetExtension()->m_savedChoices->Lookup(kKindTeacher)), "T2");

    // The open kind is filled with all that the activity offers, T1 and T2, and not with the saved
    // T2.
    cell.ChooseAllOpen();
    EXPECT_EQ(Ids(cell.GetChoices(kKindTeacher)), "T1 T2");
    // One shared object spares the whole list: T2 is not in the spare list and is kept along with
    // T1, which the intersection below confirms.
    const CDataObjs spare(Ref(t1));
    EXPECT_EQ(cell.DropChoices(-1, false, &spare), 6);  // shares T1 with the list to spare
    EXPECT_TRUE(cell.HasChoice(kKindTeacher));
    cell.IntersectChoices(kKindTeacher, CDataObjs(Ref(t2)));
    EXPECT_EQ(Ids(cell.GetChoices(kKindTeacher)), "T2");
}

TEST_F(SchedCells, TheExtensionLivesWhileItHoldsSomething)
{
    CSchedCell cell = Cell(&a1, d1, 480, 540);
    // Setting a value that means nothing on a cell without an extension must not create one.
    cell.SetSequenceNumber(0);
    cell.SetJoinedDays(0);
    cell.SetText(L"");
    EXPECT_EQ(cell.GetExtension(), nullptr);

    cell.SetText(L"bring books");
    ASSERT_NE(cell.GetExtension(), nullptr);
    // Clearing the last held value deletes the extension, so a pointer from GetExtension must not
    // be kept across such a setter.
    cell.SetText(L"");
    EXPECT_EQ(cell.GetExtension(), nullptr);

    cell.SetColor(0xff);
    cell.SetType(L"lab");
    cell.SetType(L"");
    EXPECT_NE(cell.GetExtension(), nullptr);  // the colour is still held
    // Here -1 stands for no colour. The 0 of black could not serve for that.
    cell.SetColor(-1);
    EXPECT_EQ(cell.GetExtension(), nullptr);

    // Only the text and colour setters let it go.
    cell.SetSequenceNumber(3);
    cell.SetSequenceNumber(0);
    cell.SetLink(L"");
    EXPECT_EQ(cell.GetExtension(), nullptr);
    // A change mark is content too, so emptying the text afterwards cannot release the extension.
    cell.SetChangeMark(2);
    cell.SetUserProperty(TextProperty(kRoomNoteProp, L""));
    cell.SetText(L"");
    EXPECT_NE(cell.GetExtension(), nullptr);

    CSchedCell copy = Cell(&a2, d2, 600, 660);
    copy.SetColor(0xff00);
    // The source has no extension, so the target must lose its own; otherwise the old colour
    // 0xff00 would show on the copied lesson.
    copy.CopyFrom(Cell(&a1, d1, 480, 540));
    EXPECT_EQ(copy.GetExtension(), nullptr);
    // Copying in the other direction must create an extension and bring the change mark along.
    copy.CopyFrom(cell);
    ASSERT_NE(copy.GetExtension(), nullptr);
    EXPECT_TRUE(copy.HasChangeMark(2));
}

TEST_F(SchedCells, AnAssignedExtensionOwnsCopiesOfTheRecordsOrDropsThem)
{
    CSchedCellEx full;
    full.m_note = L"note";
    full.m_color = 0xff;
    full.m_changeMarks = 1ULL << CSchedCellEx::kChangedLink;
    full.m_source = d2;
    full.m_userProperties.Set(TextProperty(kRoomNoteProp, L"east"));
    // The records are held by unique pointers and have to be created before Lookup can hand out a
    // slot to write to.
    full.m_savedChoices = std::make_unique<CDataObjChoices>(g_ChoiceSlots);
    *full.m_savedChoices->Lookup(kKindRoom) = CDataObjs(Ref(r1));
    full.m_removedObjects = std::make_unique<CDataObjChoices>(g_ChoiceSlots);
    *full.m_removedObjects->Lookup(kKindTeacher) = CDataObjs(Ref(t1));

    CSchedCellEx target;
    target = full;
    ASSERT_NE(target.m_savedChoices, nullptr);
    ASSERT_NE(target.m_removedObjects, nullptr);
    // Different addresses with the same content show a deep copy, so editing or deleting one
    // extension leaves the other's records intact.
    EXPECT_NE(target.m_savedChoices.get(), full.m_savedChoices.get());
    EXPECT_EQ(Ids(*target.m_savedChoices->Lookup(kKindRoom)), "R1");
    EXPECT_EQ(Ids(*target.m_removedObjects->Lookup(kKindTeacher)), "T1");
    EXPECT_EQ(target.m_note, CString(L"note"));
    EXPECT_EQ(target.m_color, 0xff);
    EXPECT_EQ(target.m_changeMarks, full.m_changeMarks);
    EXPECT_TRUE(target.m_source.IsSame(d2));
    EXPECT_EQ(target.m_userProperties.Get(kRoomNoteProp).Format(g_DefaultTextFormat), CString(L"east"));

    // An assignment that released its own records before copying would lose R1 here.
    const CSchedCellEx& itself = target;
    target = itself;
    EXPECT_EQ(Ids(*target.m_savedChoices->Lookup(kKindRoom)), "R1");
    // Null records in the source must clear those in the target and not merely be skipped, or the
    // old choices would survive.
    target = CSchedCellEx();
    EXPECT_EQ(target.m_savedChoices, nullptr);
    EXPECT_EQ(target.m_removedObjects, nullptr);
    EXPECT_TRUE(target.HoldsNothing());
}

TEST_F(SchedCells, TheLinkFallsBackToTheActivitysAndTheTypeDoesNot)
{
    a1.m_strLink = L"https://m/a1";
    CSchedCell cell = Cell(&a1, d1, 480, 540);
    EXPECT_EQ(cell.GetLink(), L"https://m/a1");
    EXPECT_TRUE(cell.GetType().IsEmpty());
    // The cell's own link wins over the activity's.
    cell.SetLink(L"https://m/own");
    EXPECT_EQ(cell.GetLink(), L"https://m/own");
    // A blocked cell has no activity to fall back to, so its link is empty.
    EXPECT_TRUE(Blocked(t1, d1, 480, 540).GetLink().IsEmpty());
}

TEST_F(SchedCells, AnOpenKindInvolvesOnlyTheChosenObjects)
{
    // T1 is offered, yet the cell chooses T2. As the list is open, the choice alone counts: T2 is
    // involved and T1 is not.
    a1.ApplyRefs(kKindTeacher, test::List({&t1}, CObjActivity::kListChoice | CObjActivity::kListOpen));
    a1.ApplyRefs(kKindGroup, test::List({&g1}));
    CSchedCell cell = Cell(&a1, d1, 480, 540);
    cell.SetChoices(kKindTeacher, CDataObjs(Ref(t2)));
    cell.SetChoices(kKindGroup, CDataObjs(Ref(g2)));  // the group list is fixed: its choices are not asked
    // The rows for the two teachers and the two groups mirror each other: the open list goes by
    // the cell's choice, the fixed one by the activity's own objects. A blocked cell involves the
    // object it is blocked for.
    const struct {
        const char* what;
        CSchedCell cell;
        CDataObj ref;
        bool involves;
    } cases[] = {
        {"the chosen teacher of an open list", cell, Ref(t2), true},
        {"the offered teacher of an open list", cell, Ref(t1), false},
        {"a fixed group", cell, Ref(g1), true},
        {"a group chosen against a fixed list", cell, Ref(g2), false},
        {"an open kind without choices", Cell(&a1, d1, 480, 540), Ref(r1), false},
        {"the activity", cell, Ref(a1), true},
        {"another activity", cell, Ref(a2), false},
        {"the day, which no list holds", cell, d1, false},
        {"a blocked cell's object", Blocked(t1, d1, 480, 540), Ref(t1), true},
        {"another object than a blocked cell's", Blocked(t1, d1, 480, 540), Ref(t2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cell.Involves(c.ref), c.involves) << c.what;
}

TEST_F(SchedCells, ChainsAreDeletedByTheirOwnerAndCopiesStandAlone)
{
    // The cells are created with new because the chain deletes them itself further down.
    auto* first = new CSchedCell(Cell(&a1, d1, 480, 540));
    first->m_next = new CSchedCell(Cell(&a2, d1, 540, 600));
    first->m_next->m_next = new CSchedCell(Blocked(t1, d1, 600, 660));
    EXPECT_EQ(first->CountFollowing(), 2);
    // With true the question runs over the cells that follow as well. The first cell is a lesson,
    // so only the blocked third one makes the answer true.
    EXPECT_TRUE(first->IsBlocked(true));
    EXPECT_FALSE(first->IsBlocked(false));
    // Without options the times take no part, so a cell on another day still finds the lesson of
    // A2.
    EXPECT_EQ(first->FindEqual(Cell(&a2, d2, 0, 1), 0), first->m_next);
    // With kCovering the found cell must contain the whole range sought: 500 to 560 starts before
    // the lesson at 540, while 550 to 560 lies within it.
    EXPECT_EQ(first->FindEqual(Cell(&a2, d1, 500, 560), CSchedCell::kCovering), nullptr);
    EXPECT_EQ(first->FindEqual(Cell(&a2, d1, 550, 560), CSchedCell::kCovering), first->m_next);
    EXPECT_FALSE(first->IsFixated(true));
    first->m_next->m_flags |= CSchedCell::kFixated;
    EXPECT_TRUE(first->IsFixated(true));
    EXPECT_FALSE(first->IsFixated(false));
    EXPECT_FALSE(first->m_next->m_next->IsFixated(true));  // only from the cell on

    // A copy does not take over the link to the next cell, so two cells never lay claim to the
    // same followers.
    const CSchedCell copy(*first);
    EXPECT_EQ(copy.m_next, nullptr);
    // A null source is allowed and gives an empty cell, with no activity and the unset start -1.
    const CSchedCell fromNull(static_cast<const CSchedCell*>(nullptr));
    EXPECT_TRUE(fromNull.m_activity.IsNull());
    EXPECT_EQ(fromNull.m_time.m_start, -1);

    // This removes the blocked third cell and leaves the second as the end of the chain.
    first->m_next->DeleteFollowing();
    EXPECT_EQ(first->CountFollowing(), 1);
    // The first cell is deleted along with the rest, so the pointer must not be used after this.
    first->DeleteChain();
}

TEST_F(SchedCells, ChainQueriesCollectAndSumFromTheirCellOn)
{
    CSchedCellPtr chain = Chain({Cell(&a1, d1, 480, 540), Blocked(t1, d1, 540, 600), Cell(&a2, d1, 600, 630),
                                 Cell(&a1, d1, 630, 700), Blocked(t1, d2, 480, 540)});
    const CSchedCell& first = *chain.GetFirst();
    // A1 occurs twice in the chain and is listed once, at its first place.
    EXPECT_EQ(Ids(first.GetChainActivities()), "A1 A2");
    EXPECT_EQ(Ids(first.GetBlockedForObjects(true)), "T1");
    // With false only the first cell is asked, and that one is a lesson.
    EXPECT_EQ(Ids(first.GetBlockedForObjects(false)), "");
    // The total of 280 minutes takes in blocked cells and the other day. The second count leaves
    // out the two blocked hours, which makes 160.
    int unblocked = 0;
    EXPECT_EQ(first.GetTotalLength(true, &unblocked), 60 + 60 + 30 + 70 + 60);
    EXPECT_EQ(unblocked, 60 + 30 + 70);
    EXPECT_EQ(first.GetTotalLength(false), 60);
    EXPECT_EQ(first.FindFollowingSame(a1.m_selfRef, CSchedTime(d1, 630, 700)), first.m_next->m_next->m_next);
    EXPECT_EQ(first.FindFollowingSame(a1.m_selfRef, first.m_time), nullptr);  // only behind it

    // Both cells have a counterpart in the long chain, whose times do not matter with options 0.
    // The reverse fails because A1 is missing here, and containment one way is not enough for
    // ChainsMatch.
    const CSchedCellPtr part = Chain({Cell(&a2, d2, 0, 10), Blocked(t1, d2, 0, 10)});
    EXPECT_TRUE(part.GetFirst()->ChainIsIn(&first, 0));
    EXPECT_FALSE(first.ChainIsIn(part.GetFirst(), 0));
    EXPECT_FALSE(first.ChainsMatch(part.GetFirst(), 0));
    EXPECT_TRUE(first.ChainsMatch(&first, 0));
    EXPECT_FALSE(first.ChainIsIn(nullptr, 0));
}

TEST_F(SchedCells, LikenessAsksForOneSetOrTheSameSubjectsAndOneTime)
{
    CObjSet& together = school.AddSet(L"Z1");
    CObjSet& inTurn = school.AddSet(L"Z2");
    // Activities of such a set follow one another, so two of them at one time are not alike,
    // although they share the set.
    inTurn.m_setType = CObjSet::SET_CONSECUTIVE;
    CObjActivity& first = school.AddActivity(L"A3", &together);
    CObjActivity& second = school.AddActivity(L"A4", &together);
    CObjActivity& standIn = school.AddActivity(L"A5");
    standIn.m_sourceActivity = first.m_selfRef;
    CObjActivity& early = school.AddActivity(L"A6", &inTurn);
    CObjActivity& late = school.AddActivity(L"A7", &inTurn);
    CObjActivity& choosing = school.AddActivity(L"A8", &together);
    // A8 is in the set as well, so the room that its cell leaves unchosen is what makes that row
    // fail.
    choosing.ApplyRefs(kKindRoom, test::List({&r1, &r2}, CObjActivity::kListChoice));
    const CSchedCell lesson = Cell(&first, d1, 480, 540);
    // The subject comes from the cell's choice, so the same activities can be compared with equal,
    // different or no subjects.
    const CSchedCell subject = Choosing(Cell(&a1, d1, 480, 540), kKindSubject, CDataObjs(Ref(u1)));
    const struct {
        const char* what;
        CSchedCell other;
        int options;
        bool setLike;
        bool subjectLike;
    } cases[] = {
        {"another activity of the set", Cell(&second, d1, 480, 540), 0, true, false},
        {"the same activity", lesson, 0, false, false},
        {"a stand-in for an activity of the set", Cell(&standIn, d1, 480, 540), 0, true, false},
        {"another time", Cell(&second, d1, 480, 600), 0, false, false},
        {"fixated", Flagged(Cell(&second, d1, 480, 540), CSchedCell::kFixated), 0, false, false},
        {"other change marks", Marked(Cell(&second, d1, 480, 540), 41), 0, true, false},
        {"other change marks, compared", Marked(Cell(&second, d1, 480, 540), 41), CSchedCell::kWithChangeMarks, false, false},
        {"a missing choice", Cell(&choosing, d1, 480, 540), 0, false, false},
        {"an activity without a set", Cell(&a2, d1, 480, 540), 0, false, false},
    };
    // These rows set no subjects, so IsSubjectLike is false throughout; its true case follows
    // after the loop.
    for (const auto& c : cases) {
        EXPECT_EQ(lesson.IsSetLike(c.other, c.options), c.setLike) << c.what;
        EXPECT_EQ(lesson.IsSubjectLike(c.other, c.options), c.subjectLike) << c.what;
    }
    EXPECT_FALSE(Cell(&early, d1, 480, 540).IsSetLike(Cell(&late, d1, 480, 540), 0));  // one after the other
    EXPECT_TRUE(subject.IsSubjectLike(Choosing(Cell(&a2, d1, 480, 540), kKindSubject, CDataObjs(Ref(u1))), 0));
    EXPECT_FALSE(subject.IsSubjectLike(Choosing(Cell(&a2, d1, 480, 540), kKindSubject, CDataObjs(Ref(u2))), 0));
    EXPECT_FALSE(Cell(&a1, d1, 480, 540).IsSubjectLike(Cell(&a2, d1, 480, 540), 0));  // no subjects at all
    CObjSet* shared = nullptr;
    // Sharing a set does not depend on the time, here another day, and the set found is handed
    // back through the pointer.
    EXPECT_TRUE(lesson.SharesSetWith(Cell(&second, d2, 0, 10), &shared));
    EXPECT_EQ(shared, &together);
}

TEST_F(SchedCells, DatedLikenessAsksForTwoActivitiesOneOfThemDated)
{
    const test::TestTypeLists types(L"Club", L"Break");
    CObjActivity& club = school.AddActivity(L"A3");
    // A3 counts as dated through this type, while A1, which is not given it, counts as plain.
    club.m_types = CDataObjStrs(CString(L"Club"));
    CObjActivity& choosing = school.AddActivity(L"A4");
    choosing.ApplyRefs(kKindRoom, test::List({&r1, &r2}, CObjActivity::kListChoice));
    const CSchedCell dated = Cell(&club, d1, 480, 540);
    // Either side may be the dated one, and a dated lesson is also like itself. Day, start and end
    // must agree, and marks or removed objects count only on request.
    const struct {
        const char* what;
        CSchedCell cell;
        CSchedCell other;
        int options;
        bool alike;
    } cases[] = {
        {"a dated and a plain lesson", dated, Cell(&a1, d1, 480, 540), 0, true},
        {"a plain and a dated lesson", Cell(&a1, d1, 480, 540), dated, 0, true},
        {"the dated lesson itself", dated, dated, 0, true},
        {"two plain lessons", Cell(&a1, d1, 480, 540), Cell(&a2, d1, 480, 540), 0, false},
        {"a blocked cell", dated, Blocked(t1, d1, 480, 540), 0, false},
        {"another end", dated, Cell(&a1, d1, 480, 600), 0, false},
        {"another day", dated, Cell(&a1, d2, 480, 540), 0, false},
        {"a display copy", dated, Flagged(Cell(&a1, d1, 480, 540), CSchedCell::kDisplayCopy), 0, false},
        {"other change marks", dated, Marked(Cell(&a1, d1, 480, 540), 41), 0, true},
        {"other change marks, compared", dated, Marked(Cell(&a1, d1, 480, 540), 41), CSchedCell::kWithChangeMarks, false},
        {"other removed objects, compared", dated, Removing(Cell(&a1, d1, 480, 540), r1), CSchedCell::kWithRemovedObjects,
         false},
        {"a missing choice", dated, Cell(&choosing, d1, 480, 540), 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cell.IsDatedLike(c.other, c.options), c.alike) << c.what;
    EXPECT_TRUE(dated.HasDatedActivity());
    EXPECT_FALSE(Cell(&a1, d1, 480, 540).HasDatedActivity());
    EXPECT_FALSE(Blocked(t1, d1, 480, 540).HasDatedActivity());
}

TEST_F(SchedCells, EquipmentCountsItsQuantityAtLeastOnce)
{
    CDataObjs equipment;
    equipment.Add(CDataObj(&q1, 3));
    // A listed quantity of 0 is counted as 1, so a result of 0 below can only mean that the
    // equipment is not in the lesson.
    equipment.Add(CDataObj(&q2, 0));
    equipment.SetFlags(CObjActivity::kListFixed);
    a1.ApplyRefs(kKindEquipment, equipment);
    const CSchedCell cell = Cell(&a1, d1, 480, 540);
    EXPECT_EQ(cell.GetEquipmentQuantity(Ref(q1)), 3);
    EXPECT_EQ(cell.GetEquipmentQuantity(Ref(q2)), 1);
    EXPECT_EQ(Cell(&a2, d1, 480, 540).GetEquipmentQuantity(Ref(q1)), 0);
    EXPECT_FALSE(cell.HasNoObjects(kKindEquipment));
    EXPECT_TRUE(cell.HasNoObjects(kKindRoom));
}

}  // namespace
