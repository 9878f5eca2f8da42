/*
 * Exercises the ordered reference list, whose elements pair an object with a quantity and flags,
 * and whose tag records the separator and special marks. Most tests parse a short text into a
 * list, run one operation and compare the text written afterwards, so reading and writing are
 * pinned down first by tables. The shared fixture supplies a world of named teachers, a room and a
 * group, and derived fixtures add table parameters or a group hierarchy. Bulk operations are
 * checked against the same work done one reference at a time.
 */
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjProperty.h"
#include "tests/foundation/data/TestObjWorld.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

// An object whose departments decide alone whether it lies outside one.
class DepartmentObj : public CObj {
public:
    using CObj::CObj;
    // An object without departments counts as outside none, so it gives false for any name.
    bool CheckOutsideDepartment(const CString& department) override
    {
        return !m_departments.IsEmpty() && m_departments.Find(CDataObjStr(department)) < 0;
    }
};

// A group that counts its children as its student members.
class GroupObj : public CObj {
public:
    using CObj::CObj;
    void GetMembers(CDataObjs& out, int kind) override
    {
        // Kind -1 asks for all kinds. The assignment replaces what the caller had in the list, so
        // a request for another kind leaves it empty.
        out = kind == kKindStudent || kind == -1 ? m_children : CDataObjs();
    }
};

class ReferenceList : public testing::Test {
protected:
    // An identifier that matches no object in the world is dropped, so objects have to be added
    // before the text naming them is parsed.
    CDataObjs Parse(const wchar_t* text, int kind = -1) const { return CDataObjs(CString(text), kind); }

    // The position in the result equals the number in the identifier: students[5] is S5. The
    // long-list tests depend on this.
    std::vector<CObj*> AddStudents(int count)
    {
        std::vector<CObj*> students;
        for (int i = 0; i < count; ++i) {
            CString id;
            id.Format(L"S%d", i);
            students.push_back(&world.Add(kKindStudent, id));
        }
        return students;
    }

    // Element by element, quantities and flags included.
    static void ExpectSameElements(const CDataObjs& list, const CDataObjs& expected)
    {
        // Stops before the loop could index past the end of the shorter list. It leaves only this
        // helper; the calling test goes on.
        ASSERT_EQ(list.GetCount(), expected.GetCount());
        for (int i = 0; i < list.GetCount(); ++i) {
            EXPECT_EQ(list.GetPtrAt(i)->m_pObj, expected.GetPtrAt(i)->m_pObj) << i;
            EXPECT_EQ(list.GetPtrAt(i)->m_qty, expected.GetPtrAt(i)->m_qty) << i;
            EXPECT_EQ(list.GetPtrAt(i)->m_flags, expected.GetPtrAt(i)->m_flags) << i;
        }
    }

    // Must stay ahead of the references below: members are initialized in declaration order, and
    // their initializers already call Add on the world.
    test::TestObjWorld world;
    CObj& t1 = world.Add(kKindTeacher, L"T1", L"Alice");
    CObj& t2 = world.Add(kKindTeacher, L"T2", L"Bob");
    CObj& t3 = world.Add(kKindTeacher, L"T3", L"Carol");
    CObj& t4 = world.Add(kKindTeacher, L"T4", L"Dan");
    CObj& r3 = world.Add(kKindRoom, L"R3", L"Room 3");
    CObj& g1 = world.Add(kKindGroup, L"G1", L"Class 1");
};

// The tag is a set of bits: a semicolon gives 2 and the cut mark adds 0x10, so a cut semicolon
// list expects 0x12.
struct StoredListCase {
    const wchar_t* text;
    int count;
    WORD tag;
};

class ReferenceListStoredForm : public ReferenceList, public testing::WithParamInterface<StoredListCase> {};

TEST_P(ReferenceListStoredForm, ReadsBackToTheSameElementsAndTag)
{
    const StoredListCase& c = GetParam();
    const CDataObjs list = Parse(c.text);
    EXPECT_EQ(list.GetCount(), c.count);
    EXPECT_EQ(list.GetFlags(), c.tag);
    EXPECT_EQ(list.GetText(), CString(c.text));
    // Equality covers the tag as well as the elements, so a text that lost its separator would
    // fail here even with the same objects.
    const CDataObjs again = Parse(list.GetText());
    EXPECT_TRUE(again == list) << testing::PrintToString(again.GetText());
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceListStoredForm, testing::Values(
    StoredListCase{L"", 0, 1},
    StoredListCase{L"T1,T2", 2, 1},
    StoredListCase{L"T1;T2", 2, 2},
    StoredListCase{L"T1*", 1, 8},  // the marker keeps the tag of a single element
    StoredListCase{L"T1*T2", 2, 8},
    StoredListCase{L"T1;", 1, 2},
    StoredListCase{L"R3:2|1", 1, 1},
    StoredListCase{L"T1:3;T2|4", 2, 2},
    StoredListCase{L"_@", 0, 0x80},
    StoredListCase{L"_;", 0, 2},
    StoredListCase{L"_*", 0, 8},
    StoredListCase{L"T1,,T2,...", 2, 0x11},  // a marker after each element, then the cut mark
    StoredListCase{L"T1;...", 1, 0x12},
    StoredListCase{L"...", 0, 0x11},
    StoredListCase{L"T1@T2", 2, 0x80},  // "All" with elements keeps a separator
    StoredListCase{L"T1@", 1, 0x80},
    StoredListCase{L"T1)T2", 2, 0x100},
    StoredListCase{L"T1[", 1, 0x1000}));

// Here the text read and the text written may differ; the written one is the form that the list
// settles on.
struct NormalCase {
    const wchar_t* text;
    const wchar_t* stored;
    WORD tag;
};

class ReferenceListReading : public ReferenceList, public testing::WithParamInterface<NormalCase> {};

TEST_P(ReferenceListReading, WritesTheNormalForm)
{
    const NormalCase& c = GetParam();
    const CDataObjs list = Parse(c.text);
    EXPECT_EQ(list.GetText(), CString(c.stored));
    EXPECT_EQ(list.GetFlags(), c.tag);
}

INSTANTIATE_TEST_SUITE_P(Table, ReferenceListReading, testing::Values(
    NormalCase{L"R3|1:2", L"R3:2|1", 1},
    NormalCase{L"T1, T2", L"T1,T2", 1},
    NormalCase{L"T1,  T2", L"T1", 1},  // the second part starts with a blank: no such identifier
    NormalCase{L"T1,T1", L"T1", 1},
    NormalCase{L"T1:2,T1", L"T1:3", 1},  // repeated objects merge
    NormalCase{L"T1;T2,T3", L"T1;T2;T3", 2},
    NormalCase{L"_", L"", 1},
    NormalCase{L"X9,T1", L"T1", 1},
    NormalCase{L"T1/T2", L"T1,T2", 1},
    // One reference alone, read without splitting it, reads as the splitter reads it.
    NormalCase{L"T1", L"T1", 1},
    NormalCase{L"X9", L"", 1},
    NormalCase{L" T1", L"", 1},
    NormalCase{L"\"T1\"", L"T1", 1},
    NormalCase{L"T1\"", L"", 1},
    NormalCase{L"T1...", L"T1,...", 0x11},
    NormalCase{L"_...", L"...", 0x11}));

TEST_F(ReferenceList, KindFilterDropsOtherKinds)
{
    // The filter acts while reading, so the room does not even leave a gap between the teachers.
    EXPECT_EQ(Parse(L"T1,R3,T2", kKindTeacher).GetText(), CString(L"T1,T2"));
    EXPECT_EQ(Parse(L"T1,R3,T2", kKindRoom).GetText(), CString(L"R3"));
}

TEST_F(ReferenceList, ListWithoutSeparatorTagKeepsItsElementsApart)
{
    CDataObjs list;
    list.AddValues(t1.m_selfRef, t2.m_selfRef);
    // A tag of 0 names no separator. The comma has to step in, or the text would run together as
    // T1T2 and not read back as two elements.
    list.SetFlags(0);
    EXPECT_EQ(list.GetText(), CString(L"T1,T2"));
    EXPECT_EQ(list.GetTextFor(246), CString(L"Alice, Bob"));
    EXPECT_EQ(Parse(list.GetText()).GetCount(), 2);
    // The tag for "All" has its own separator when stored, but shown texts are still parted by
    // commas.
    list.SetFlags(CDataObjs::kTagAll);
    EXPECT_EQ(list.GetTextFor(246), CString(L"Alice, Bob"));
}

enum class Op { Add, AddMax, Remove };

// The first quantity and flags describe the T1 element already in the list and are ignored when it
// is not present. The ref pair is what the operation receives, and kept tells whether T1 is in the
// list afterwards.
struct QuantityCase {
    Op op;
    bool present;
    short qty;
    short flags;
    short refQty;
    short refFlags;
    bool kept;
    short resultQty;
    short resultFlags;
};

class ReferenceListQuantities : public ReferenceList, public testing::WithParamInterface<QuantityCase> {};

TEST_P(ReferenceListQuantities, MergeAndCountDown)
{
    const QuantityCase& c = GetParam();
    // T2 stays in the list throughout, so a count of 1 shows that T1 alone is gone and not its
    // neighbour.
    CDataObjs list(t2.m_selfRef);
    if (c.present)
        list.AddUnchecked(CDataObj(&t1, c.qty, c.flags));
    const CDataObj ref(&t1, c.refQty, c.refFlags);
    switch (c.op) {
    case Op::Add:
        list.Add(ref);
        break;
    case Op::AddMax:
        list.AddMax(ref);
        break;
    case Op::Remove:
        list.Remove(ref);
        break;
    }
    const CDataObj* element = list.Lookup(ref);
    // Ends the test on a mismatch; the null check further down then handles only the rows that
    // expect no element.
    ASSERT_EQ(element != nullptr, c.kept);
    EXPECT_EQ(list.GetCount(), c.kept ? 2 : 1);
    if (element != nullptr) {
        EXPECT_EQ(element->m_qty, c.resultQty);
        EXPECT_EQ(element->m_flags, c.resultFlags);
    }
}

// In a merge, an element without quantity counts as one as soon as the other side has a positive
// one: 0 and 2 give 3, but 0 and 0 stay 0. AddMax takes the larger quantity and joins the flags,
// so 1 and 2 become 3. Remove drops the element once nothing is left, as for 2 less 5.
INSTANTIATE_TEST_SUITE_P(Table, ReferenceListQuantities, testing::Values(
    QuantityCase{Op::Add, false, 0, 0, 2, 4, true, 2, 4},
    QuantityCase{Op::Add, true, 0, 0, 0, 0, true, 0, 0},  // both without quantity: nothing changes
    QuantityCase{Op::Add, true, 0, 0, 2, 0, true, 3, 0},
    QuantityCase{Op::Add, true, 2, 0, 0, 0, true, 3, 0},
    QuantityCase{Op::Add, true, 2, 0, 3, 0, true, 5, 0},
    QuantityCase{Op::Add, true, -1, 0, 0, 0, true, -1, 0},
    QuantityCase{Op::Add, true, 32767, 0, 1, 0, true, 32767, 0},  // at the limit, not wrapped
    QuantityCase{Op::Add, true, 0, OBJREF_ASSISTANT, 0, OBJREF_OBSERVER, true, 0, OBJREF_ROLES},
    QuantityCase{Op::AddMax, true, 2, 0, 5, 0, true, 5, 0},
    QuantityCase{Op::AddMax, true, 5, 1, 2, 2, true, 5, 3},
    QuantityCase{Op::AddMax, true, 0, 0, -3, 0, true, 0, 0},
    QuantityCase{Op::AddMax, false, 0, 0, 2, 0, true, 2, 0},
    QuantityCase{Op::Remove, true, 3, 4, 1, 0, true, 2, 4},
    QuantityCase{Op::Remove, true, 3, 0, 0, 0, true, 2, 0},  // no quantity takes away one
    QuantityCase{Op::Remove, true, 0, 0, 1, 0, false, 0, 0},
    QuantityCase{Op::Remove, true, 0, 0, 0, 0, false, 0, 0},
    QuantityCase{Op::Remove, true, 1, 0, 0, 0, false, 0, 0},
    QuantityCase{Op::Remove, true, 2, 0, 5, 0, false, 0, 0},
    QuantityCase{Op::Remove, false, 0, 0, 1, 0, false, 0, 0}));

TEST_F(ReferenceList, RemovingSeveralMarksAndCompactsInOrder)
{
    CDataObjs list;
    list.AddValues(t1.m_selfRef, CDataObj(&t2, 3, 0), t3.m_selfRef, t4.m_selfRef, r3.m_selfRef);
    CDataObjs removed;
    removed.AddValues(t4.m_selfRef, t2.m_selfRef, t1.m_selfRef, g1.m_selfRef);
    // T1 and T4 have no quantity and go, T2 falls from 3 to 2, and G1 is not in the list and
    // changes nothing. The survivors keep their order.
    list.RemoveArray(removed);
    EXPECT_EQ(list.GetText(), CString(L"T2:2,T3,R3"));
    // Taking 2 from 2 leaves nothing, so T2 goes as well.
    list.RemoveArray(CDataObjs(CDataObj(&t2, 2, 0)));
    EXPECT_EQ(list.GetText(), CString(L"T3,R3"));
}

TEST_F(ReferenceList, LongListsMergeRepeatsIntoTheFirstElementInOrder)
{
    // S0 to S119 start in the list, S120 to S239 come in as new objects. With the doubled S5 at
    // index 120, the result has 120 + 1 + 120 = 241 elements.
    const std::vector<CObj*> students = AddStudents(240);
    CDataObjs list;
    for (int i = 0; i < 120; ++i)
        list.AddUnchecked(CDataObj(students[i], static_cast<short>(i % 3), static_cast<short>(i % 2)));
    list.AddUnchecked(CDataObj(students[5], 7, 0));  // a second element of one object: merges go to the first
    // A plain array matches whole references, so it holds one object several times.
    CDataArrMap<CDataObj> added;
    for (int i = 239; i >= 60; --i)
        added.AddUnchecked(CDataObj(students[i], static_cast<short>(i % 4), i % 5 == 0 ? OBJREF_ASSISTANT : 0));
    for (int i = 5; i < 200; i += 3)
        added.AddUnchecked(CDataObj(students[i], 2, OBJREF_OBSERVER));
    // The empty reference must add nothing, or the count would be 242.
    added.AddUnchecked(CDataObj());

    // Copied before the bulk call changes the list, so both ways start from the same elements.
    CDataObjs oneByOne = list;
    for (int i = 0; i < added.GetCount(); ++i)
        oneByOne.Add(*added.GetPtrAt(i));
    list.AddArray(added);

    ASSERT_EQ(list.GetCount(), 241);
    ExpectSameElements(list, oneByOne);
    // The added array runs downwards from S239, so S239 takes the first free index, 121, and S120
    // the last, 240.
    EXPECT_EQ(list.GetPtrAt(121)->m_pObj, students[239]) << "new objects follow in the order first met";
    EXPECT_EQ(list.GetPtrAt(240)->m_pObj, students[120]);
    EXPECT_EQ(list.GetPtrAt(5)->m_qty, 4) << "S5: 2 and 2 more";
    EXPECT_EQ(list.GetPtrAt(5)->m_flags, 1 | OBJREF_OBSERVER);
    // The second S5 element keeps its 7: the 2 more went to index 5.
    EXPECT_EQ(list.GetPtrAt(120)->m_qty, 7);
    // S65 starts with 65 % 3 = 2, gains 65 % 4 = 1 in the downward run and 2 in the last run,
    // which makes 5.
    EXPECT_EQ(list.GetPtrAt(65)->m_qty, 2 + 1 + 2) << "S65 met twice more";
}

TEST_F(ReferenceList, RangesGatherAsAddOfEachReferenceInTurn)
{
    const std::vector<CObj*> students = AddStudents(150);
    // Later ranges repeat objects of earlier ones; a short gathering scans, a longer one indexes.
    for (const int length : {4, 30, 150}) {
        std::vector<CDataObj> first;
        std::vector<CDataObj> second;
        for (int i = 0; i < length; ++i) {
            first.emplace_back(students[i], static_cast<short>(i % 3), static_cast<short>(i % 2));
            // 7 shares no factor with 4, 30 or 150, so the second range names each student once
            // but in another order. For length 4 that is S0, S3, S2, S1.
            second.emplace_back(students[(i * 7) % length], 2, i % 5 == 0 ? OBJREF_OBSERVER : 0);
        }
        second.emplace_back();
        const CDataObj single(students[length - 1], 0, OBJREF_ASSISTANT);
        // The target is not empty, so the ranges also have to merge with what is there: S1 goes
        // from 5 to 6 with the first range and to 8 with the second.
        CDataObjs list(CDataObj(students[1], 5, 0));
        CDataObjs oneByOne = list;
        // The spans only view the vectors, so neither vector may grow after this point.
        const std::span<const CDataObj> ranges[] = {first, {&single, 1}, second};
        for (const std::span<const CDataObj> range : ranges) {
            for (const CDataObj& ref : range)
                oneByOne.Add(ref);
        }
        list.AddRanges(ranges);

        // Names the length in a failure message, since the checks are the same for each round.
        SCOPED_TRACE(length);
        ExpectSameElements(list, oneByOne);
    }
}

TEST_F(ReferenceList, EqualityComparesTagsAndElements)
{
    const CDataObjs commas = Parse(L"T1,T2");
    const CDataObjs semicolons = Parse(L"T2;T1");
    // The tags 1 and 2 alone make the lists unequal. The order of the elements does not count, as
    // the comparison with T2,T1 shows.
    EXPECT_FALSE(commas == semicolons);
    EXPECT_TRUE(commas.HasEqualElements(semicolons));
    EXPECT_TRUE(commas == Parse(L"T2,T1"));
    EXPECT_FALSE(commas.HasEqualElements(Parse(L"T1:2,T2")));  // equal elements count quantities
    EXPECT_TRUE(commas.HasSameElements(Parse(L"T1:2,T2")));  // matches are by object
    // A list of one element equals a single reference here although the quantities are 0 and 1.
    EXPECT_TRUE(Parse(L"T1") == CDataObj(&t1, 1, 0));
}

TEST_F(ReferenceList, QuantitiesOfTheList)
{
    CDataObjs list = Parse(L"T1:3,T2,R3:-2");
    EXPECT_EQ(list.GetQuantityOf(t1.m_selfRef), 3);
    // An absent object gives 0, the same as an element without quantity, so this value cannot tell
    // the two apart.
    EXPECT_EQ(list.GetQuantityOf(g1.m_selfRef), 0);
    // An element with a quantity below 1 still counts as one: 3 for T1, 1 for T2 and 1 for R3 with
    // its -2.
    EXPECT_EQ(list.TotalQuantity(), 5);
    list.SetQuantityOf(CDataObj(&t2, 4, 0), true);
    list.SetQuantityOf(CDataObj(&g1, 2, 0), true);
    // With true, a quantity of 0 takes the element out, while an object not yet in the list is
    // appended, as G1 was.
    list.SetQuantityOf(CDataObj(&t1, 0, 0), true);
    EXPECT_EQ(list.GetText(), CString(L"T2:4,R3,G1:2"));  // a quantity below 2 is not written
    // With false, the element stays at quantity 0, which is why T2 is still there when all
    // quantities are set to 2.
    list.SetQuantityOf(CDataObj(&t2, 0, 0), false);
    EXPECT_EQ(list.GetQuantityOf(t2.m_selfRef), 0);
    list.SetAllQuantities(2);
    EXPECT_EQ(list.GetText(), CString(L"T2:2,R3:2,G1:2"));
}

TEST_F(ReferenceList, FlagSelections)
{
    CDataObjs list;
    list.AddValues(t1.m_selfRef, CDataObj(&t2, 0, OBJREF_ASSISTANT), CDataObj(&t3, 0, OBJREF_ROLES),
                   CDataObj(&t4, 0, OBJREF_OBSERVER | OBJREF_START_ROOM));
    EXPECT_TRUE(list.HasAnyFlags());
    // A mask of 0 selects the elements that have no flags at all, not every element.
    EXPECT_EQ(list.SelectFlags(0).GetText(), CString(L"T1"));
    // All bits of the mask must be set: T2 with 4 and T4 with 9 each have only one of the two
    // roles in 12.
    EXPECT_EQ(list.SelectFlags(OBJREF_ROLES).GetText(), CString(L"T3|12"));
    EXPECT_EQ(list.SelectWithoutFlags(OBJREF_OBSERVER).GetText(), CString(L"T1,T2|4"));
    EXPECT_EQ(list.CountFlags(0), 1);
    EXPECT_EQ(list.CountFlags(OBJREF_ASSISTANT), 2);
    // Here one bit of the mask is enough to leave an element out, so only T1 counts. This is not
    // the complement of SelectFlags with the same mask.
    EXPECT_EQ(list.CountWithoutFlags(OBJREF_ROLES), 1);
    EXPECT_EQ(list.FindFlags(0), 0);
    EXPECT_EQ(list.FindFlags(OBJREF_OBSERVER), 2);
    EXPECT_EQ(list.FindFlagsPtr(OBJREF_START_ROOM)->m_pObj, &t4);
    EXPECT_EQ(list.FindFlagsPtr(OBJREF_END_ROOM), nullptr);

    CDataObjs cleared = list;
    // T2 and T3 have no flags left once the roles are cleared and are dropped, while T4 goes from
    // 9 to 1 and stays.
    cleared.ClearFlag(OBJREF_ROLES, true);  // main teachers stay, so does what keeps another flag
    EXPECT_EQ(cleared.GetText(), CString(L"T1,T4|1"));
    CDataObjs kept = list;
    // Elements with the flag keep their other flags too, so T4 remains at 9.
    kept.KeepFlags(OBJREF_OBSERVER);
    EXPECT_EQ(kept.GetText(), CString(L"T3|12,T4|9"));

    CDataObjs added = Parse(L"T1|8");
    added.AddWithFlags(CDataObj(&t1, 0, 0), OBJREF_ASSISTANT);
    // The flags passed in take the place of those in the array: T2 arrives with 1 and ends with 2.
    // Merging into an element already there joins them instead, as 8 and 4 made 12 for T1.
    added.AddArrayWithFlags(Parse(L"T2|1,T3"), OBJREF_END_ROOM);
    EXPECT_EQ(added.GetText(), CString(L"T1|12,T2|2,T3|2"));
}

TEST_F(ReferenceList, KindSelections)
{
    // A deleted object is still found by its identifier, so T2 is in the parsed list and each
    // selection has to decide about it.
    t2.m_deleted = true;
    CDataObjs list = Parse(L"T1,R3,T2,G1,T3");
    EXPECT_EQ(list.SelectKind(kKindTeacher, false).GetText(), CString(L"T1,T3"));
    EXPECT_EQ(list.SelectKind(kKindTeacher, true).GetText(), CString(L"T1,T2,T3"));
    EXPECT_EQ(list.FirstOfKind(kKindRoom, false).m_pObj, &r3);
    EXPECT_TRUE(list.FirstOfKind(kKindStudent, true).IsNull());
    // Only live objects count: T1 and T3, not the deleted T2.
    EXPECT_EQ(list.CountKind(kKindTeacher), 2);

    CDataArrMap<int> kinds(0, -1);
    list.CollectKinds(kinds);
    EXPECT_EQ(kinds.GetCount(), 3);
    CDataArrMap<int> rooms(0, -1);
    rooms.Add(kKindRoom);
    CDataObjs onlyRooms = list;
    // Works on the list itself, unlike SelectKind, which returns a new one; hence the copy.
    onlyRooms.SelectKinds(rooms);
    EXPECT_EQ(onlyRooms.GetText(), CString(L"R3"));

    // T1 and T3 go, and the replacement is appended at the end and not put in their place.
    list.ReplaceKind(kKindTeacher, Parse(L"T4"));  // the deleted teacher stays
    EXPECT_EQ(list.GetText(), CString(L"R3,T2,G1,T4"));
    list.RemoveKind(kKindGroup);
    EXPECT_EQ(list.GetText(), CString(L"R3,T2,T4"));
}

TEST_F(ReferenceList, LiveAndDeletedElements)
{
    t1.m_deleted = true;
    CDataObjs list = Parse(L"T1;T2,T3");
    EXPECT_TRUE(list.HasDeleted());
    EXPECT_TRUE(list.HasLiveObj());
    EXPECT_EQ(list.CountLive(), 2);
    EXPECT_EQ(list.FirstLive().m_pObj, &t2);
    const CDataObjs live = list.SelectLive();
    EXPECT_EQ(live.GetText(), CString(L"T2,T3"));
    // The selection has the plain comma tag and does not take over the semicolon of its source.
    EXPECT_EQ(live.GetFlags(), 1);
    // The result tells whether anything was removed, so a second call gives false.
    EXPECT_TRUE(list.RemoveDeleted());
    EXPECT_FALSE(list.RemoveDeleted());
    EXPECT_FALSE(list.HasDeleted());
    // An empty list passes this check just as a list of deleted objects does.
    EXPECT_TRUE(CDataObjs().HasNoLiveObj());
    EXPECT_TRUE(Parse(L"T1").HasNoLiveObj());
}

TEST_F(ReferenceList, PhysicalCountLeavesOutOnlineStudentsAndVirtualRooms)
{
    CObj& online = world.Add(kKindStudent, L"S1");
    CObj& present = world.Add(kKindStudent, L"S2");
    CObj& virtualRoom = world.Add(kKindRoom, L"R9");
    world.SetInt(online, 19, 1);
    world.SetInt(virtualRoom, 164, 1);
    world.SetInt(r3, 164, 2);  // outdoors is still a place
    // S1 and R9 drop out, which leaves S2, R3 and T1.
    EXPECT_EQ(Parse(L"S1,S2,R9,R3,T1").CountPhysical(), 3);
    EXPECT_EQ(present.m_kind, kKindStudent);
}

TEST_F(ReferenceList, LargeObjects)
{
    CDataObjs activities;
    for (int i = 0; i < 2501; ++i)
        activities.AddUnchecked(CDataObj(&world.Add(6, L"")));
    t1.m_activities = activities;
    EXPECT_TRUE(Parse(L"T1").AllLarge());
    // Every element must be large, and T2 has no activities. The empty list gives false, not the
    // true that an "all" check might suggest.
    EXPECT_FALSE(Parse(L"T1,T2").AllLarge());
    EXPECT_FALSE(CDataObjs().AllLarge());
}

TEST_F(ReferenceList, DepartmentSelections)
{
    auto& science = world.Add<DepartmentObj>(kKindTeacher, L"D1", L"Sci");
    auto& arts = world.Add<DepartmentObj>(kKindTeacher, L"D2", L"Art");
    auto& both = world.Add<DepartmentObj>(kKindTeacher, L"D3", L"Both");
    science.m_departments.FromText(L"Science", 0, 0, false, false);
    arts.m_departments.FromText(L"Arts", 0, 0, false, false);
    both.m_departments.FromText(L"Arts, Science", 0, 0, false, false);
    CDataObjs list = Parse(L"D1,D2,D3,T1");  // T1 has no departments

    // T1 is not selected, since it lists no department, yet RemoveOutsideDepartment keeps it,
    // since it is not outside one either. The two calls are therefore not interchangeable.
    EXPECT_EQ(list.SelectInDepartment(L"Science").GetText(), CString(L"D1,D3"));
    EXPECT_TRUE(list.AnyOutsideDepartment(L"Science"));
    EXPECT_FALSE(list.AllOutsideDepartment(L"Science"));
    EXPECT_TRUE(Parse(L"D2").AllOutsideDepartment(L"Science"));
    EXPECT_TRUE(Parse(L"D2").AllCheckOutsideDepartment(L"Science"));
    // Both "all" checks give false for an empty list, so a caller cannot read false as proof that
    // an element lies inside.
    EXPECT_FALSE(CDataObjs().AllOutsideDepartment(L"Science"));
    EXPECT_FALSE(CDataObjs().AllCheckOutsideDepartment(L"Science"));
    // Each name appears once, in the order first met: Science from D1, Arts from D2, and nothing
    // new from D3.
    EXPECT_EQ(list.CollectDepartments().Format(g_DefaultTextFormat), CString(L"Science, Arts"));
    EXPECT_TRUE(list.RemoveOutsideDepartment(L"Science"));
    EXPECT_EQ(list.GetText(), CString(L"D1,D3,T1"));
    EXPECT_FALSE(list.RemoveOutsideDepartment(L"Science"));
}

class ReferenceListRelations : public ReferenceList {
protected:
    // G1 above H1 and H2; H1 and H2 above K1; G2 unrelated.
    ReferenceListRelations()
    {
        // The child comes first and the parent second. The groups are declared below but already
        // exist here, because members are initialized before the constructor body runs.
        test::TestObjWorld::Link(h1, g1);
        test::TestObjWorld::Link(h2, g1);
        test::TestObjWorld::Link(k1, h1);
        test::TestObjWorld::Link(k1, h2);
    }

    CObj& h1 = world.Add(kKindGroup, L"H1");
    CObj& h2 = world.Add(kKindGroup, L"H2");
    CObj& k1 = world.Add(kKindGroup, L"K1");
    CObj& g2 = world.Add(kKindGroup, L"G2");
};

TEST_F(ReferenceListRelations, AncestorsParentsAndRoots)
{
    // The nearest level comes first, and G1 appears once although both H1 and H2 lead to it.
    EXPECT_EQ(Parse(L"K1").CollectAncestors().GetText(), CString(L"H1,H2,G1"));
    EXPECT_EQ(Parse(L"K1;G2").CollectAncestors().GetFlags(), 2);
    EXPECT_EQ(Parse(L"H1,H2").CollectParents(false).GetText(), CString(L"G1"));
    // With true the quantity tells how many elements share the parent: H1 and H2 make 2. G2 has no
    // parent and adds nothing.
    EXPECT_EQ(Parse(L"H1,H2,G2").CollectParents(true).GetText(), CString(L"G1:2"));
    // An object without parents is its own root, so G2 stays in the result.
    EXPECT_EQ(Parse(L"K1,G2").CollectRoots().GetText(), CString(L"G1,G2"));
    EXPECT_EQ(Parse(L"G1").CollectChildren().GetText(), CString(L"H1,H2"));
    EXPECT_EQ(Parse(L"G1,G2").CollectDescendants().GetText(), CString(L"H1,H2,K1"));
    EXPECT_TRUE(Parse(L"H1,H2").AllSameParents());
    EXPECT_FALSE(Parse(L"H1,K1").AllSameParents());
    EXPECT_TRUE(Parse(L"K1").AllSameParents());

    // Damaged data with a cycle still ends.
    test::TestObjWorld::Link(g1, k1);
    // G1 has just been given a parent, so its ancestors are marked as not valid before they are
    // asked for again.
    g1.m_ancestorsValid = false;
    // The walk goes from K1 to H1 and H2, to G1 and back to K1, which now counts among its own
    // ancestors. Each group is taken once, so it stops at four.
    EXPECT_EQ(Parse(L"K1").CollectAncestors().GetCount(), 4);
}

TEST_F(ReferenceListRelations, CoversThroughAncestors)
{
    const CDataObjs groups = Parse(L"G1");
    EXPECT_TRUE(groups.CoversObjs(Parse(L"H1"), true, false));
    EXPECT_TRUE(groups.CoversObjs(Parse(L"H1"), false, false));
    EXPECT_FALSE(groups.CoversObjs(Parse(L"G2"), true, false));
    EXPECT_FALSE(groups.CoversObjs(Parse(L"G2"), false, false));
    EXPECT_TRUE(groups.CoversObjs(Parse(L"G2,K1"), true, true));  // partial: the unrelated one is passed over
    EXPECT_FALSE(groups.CoversObjs(Parse(L"G2,K1"), true, false));
    EXPECT_FALSE(Parse(L"G1,G2").CoversObjs(Parse(L"H1"), false, false));  // G2 is not covered
    // With true it is enough that H1 finds G1 above it. With false, as in the check before, each
    // group of the list has to play a part as well.
    EXPECT_TRUE(Parse(L"G1,G2").CoversObjs(Parse(L"H1"), true, false));
    h1.m_deleted = true;
    EXPECT_FALSE(groups.CoversObjs(Parse(L"H1"), true, false));  // only live objects count
}

TEST_F(ReferenceListRelations, MembersGroupsAndActivities)
{
    auto& group = world.Add<GroupObj>(kKindGroup, L"GG");
    CObj& student = world.Add(kKindStudent, L"S1");
    test::TestObjWorld::Link(student, group);
    CObj& lesson = world.Add(6, L"A1");
    t1.m_activities = CDataObjs(lesson.m_selfRef);
    // G1 is a plain object and contributes no members; S1 comes from GG alone.
    EXPECT_EQ(Parse(L"GG,G1").CollectMembers(kKindStudent).GetText(), CString(L"S1"));
    EXPECT_TRUE(Parse(L"GG").CollectMembers(kKindTeacher).IsEmpty());
    EXPECT_TRUE(Parse(L"GG").CollectMemberGroups().IsEmpty());
    EXPECT_EQ(Parse(L"T1,T2").CollectActivities().GetText(), CString(L"A1"));
}

TEST_F(ReferenceListRelations, MatchesTheOtherListsObjectsAndTheirMembersOnceOrAll)
{
    auto& group = world.Add<GroupObj>(kKindGroup, L"GG");
    CObj& student = world.Add(kKindStudent, L"S1");
    test::TestObjWorld::Link(student, group);
    // The same pair of lists is matched twice: any is the result expected when one hit is enough,
    // all the result when every element of the first list must be matched.
    const struct {
        const wchar_t* list;
        const wchar_t* other;
        bool any;
        bool all;
    } cases[] = {
        {L"T1,T2", L"T1", true, false},
        {L"T1", L"T1,T2", true, true},
        {L"T2", L"T1", false, false},
        {L"S1", L"GG", true, true},
        {L"S1,T1", L"GG,T1", true, true},
        {L"", L"T1", false, true},
    };
    for (const auto& match : cases) {
        // The distance from the start of the table gives the row number for failure messages.
        SCOPED_TRACE(static_cast<int>(&match - cases));
        EXPECT_EQ(Parse(match.list).MatchObjects(Parse(match.other), true), match.any);
        // An empty list has no element that fails, so "all" holds for it while "any" does not.
        EXPECT_EQ(Parse(match.list).MatchObjects(Parse(match.other), false), match.all);
    }
}

TEST_F(ReferenceList, CompareListsPutsEmptyLastAndPrefixesFirst)
{
    EXPECT_GT(CDataObjs().CompareLists(Parse(L"T1")), 0);
    EXPECT_LT(Parse(L"T1").CompareLists(CDataObjs()), 0);
    EXPECT_EQ(CDataObjs().CompareLists(CDataObjs()), 0);
    EXPECT_LT(Parse(L"T1").CompareLists(Parse(L"T1,T2")), 0);
    // The first elements decide before the lengths are looked at: T2 against T1 already settles
    // it.
    EXPECT_GT(Parse(L"T2").CompareLists(Parse(L"T1,T2")), 0);
    // Only the objects are compared, so a result of 0 does not mean that the lists are equal in
    // their quantities.
    EXPECT_EQ(Parse(L"T1:2").CompareLists(Parse(L"T1:3")), 0);
}

TEST_F(ReferenceList, SortsByTheObjectsOrder)
{
    CDataObjs list = Parse(L"R3,T3,T1|4,T2");
    list.Sort(true);
    // T1 follows the teachers without flags, although its name and identifier would put it first;
    // the room comes after all teachers.
    EXPECT_EQ(list.GetText(), CString(L"T2,T3,T1|4,R3"));
    list.Sort(false);
    EXPECT_EQ(list.GetText(), CString(L"R3,T1|4,T3,T2"));
}

struct DisplayCase {
    const wchar_t* list;
    CObjTextFormat format;
    const wchar_t* text;
};

class ReferenceListDisplay : public ReferenceList, public testing::WithParamInterface<DisplayCase> {};

TEST_P(ReferenceListDisplay, ShowsTheTexts)
{
    const DisplayCase& c = GetParam();
    // T5 has the same name as T1, so rows naming both show that repeats are found by the shown
    // text and not by the object.
    world.Add(kKindTeacher, L"T5", L"Alice");  // a second Alice
    EXPECT_EQ(Parse(c.list).Format(c.format), CString(c.text));
}

// The default format shows names. Table rows start from a fresh one and chain their settings onto
// it.
CObjTextFormat NameFormat()
{
    return CObjTextFormat();
}

// Repeated texts are dropped before the limit applies, and they depend on the property shown: by
// identifier T1 and T5 both appear. A separator set in the format wins over the tag of the list,
// and an empty list shows a word for its tag.
INSTANTIATE_TEST_SUITE_P(Table, ReferenceListDisplay, testing::Values(
    DisplayCase{L"T1,T2", NameFormat(), L"Alice, Bob"},
    DisplayCase{L"T1;T2", NameFormat(), L"Alice; Bob"},
    DisplayCase{L"T1*T2", NameFormat(), L"Alice, Bob"},
    DisplayCase{L"T1:2,T2|4", NameFormat(), L"Alice:2, Bob (Assistant)"},
    DisplayCase{L"T1,T2,T3,T4", NameFormat().SetMaxCount(2), L"Alice, Bob and 2 more"},
    DisplayCase{L"T1,T2,T3", NameFormat().SetMaxCount(2), L"Alice, Bob, Carol"},  // the last one is shown instead
    DisplayCase{L"T1,T5,T2", NameFormat(), L"Alice, Bob"},  // one name shown once
    DisplayCase{L"T2,T1,T5", NameFormat(), L"Bob, Alice"},  // the last one too
    DisplayCase{L"T1,T5,T2,T3,T4", NameFormat().SetMaxCount(2), L"Alice, Bob and 2 more"},  // a repeat is not counted
    DisplayCase{L"T1,T5,T2", NameFormat().SetPropIds(252, 246), L"T1,T5,T2"},
    DisplayCase{L"T1,R3,T2", NameFormat().SetSeparator(L" / "), L"Alice / Room 3 / Bob"},
    DisplayCase{L"T1,R3,T2", NameFormat().SetPrefixSuffix(L"<", L">"), L"<Alice>,<Room 3>,<Bob>"},
    DisplayCase{L"T1;T2", NameFormat().SetPropIds(252, 246).SetSeparator(L" "), L"T1 T2"},
    DisplayCase{L"T1*", NameFormat().SetPropIds(252, 246).SetSeparator(L" "), L"T1"},  // no marker
    DisplayCase{L"T1,T2,R3", NameFormat().SetPropIds(118, 246), L"3"},
    DisplayCase{L"_*", NameFormat(), L"Only"},
    DisplayCase{L"_;", NameFormat(), L"Any"},
    DisplayCase{L"_@", NameFormat(), L"All"},
    DisplayCase{L"", NameFormat(), L""}));

TEST_F(ReferenceList, KindFilterShowsOneKind)
{
    CObjTextFormat format;
    format.m_kindFilter = kKindRoom;
    // The filter limits what is shown; the list itself still holds all three elements.
    EXPECT_EQ(Parse(L"T1,R3,T2").Format(format), CString(L"Room 3"));
}

TEST_F(ReferenceList, PropertyValuesOfTheElements)
{
    CObj& s1 = world.Add(kKindStudent, L"S1", L"Sam");
    CObj& s2 = world.Add(kKindStudent, L"S2", L"Sue");
    CObj& g2 = world.Add(kKindGroup, L"G2", L"Class 2");
    world.SetList(g1, 61, Parse(L"S1,S2"));
    world.SetList(g2, 61, Parse(L"S2"));
    world.SetInt(g2, 121, 5);
    // The 5 set on G2 counts in place of its one listed student, and T1 adds nothing: 2 + 5 = 7.
    EXPECT_EQ(Parse(L"G1,G2,T1").GetTextFor(120), CString(L"7"));  // two named and five counted

    // A reference-list property shows the objects of the values, by the nested property.
    world.SetList(t1, 76, Parse(L"S1;S2"));
    // The separator comes from the tag of the property value, which is a semicolon list.
    EXPECT_EQ(Parse(L"T1").Format(CObjTextFormat().SetPropIds(76, 246)), CString(L"Sam; Sue"));
    world.SetList(t2, 76, Parse(L"S2"));
    // With two elements the values are gathered into one list, so S2 appears once, and commas part
    // the texts.
    EXPECT_EQ(Parse(L"T1,T2").Format(CObjTextFormat().SetPropIds(76, 252)), CString(L"S1,S2"));

    // An integer property sums.
    world.SetInt(t1, 126, 10);
    world.SetInt(t2, 126, 15);
    EXPECT_EQ(Parse(L"T1,T2").GetTextFor(126), CString(L"25"));
    EXPECT_EQ(s1.m_kind + s2.m_kind, 2 * kKindStudent);
}

TEST_F(ReferenceList, SetsAValueOnEveryObject)
{
    r3.m_deleted = true;
    Parse(L"T1,R3,T2").SetPropertyAll(CObjProperty(kPropNote, CObjPropertyValue(L"away")));
    for (const CObj* obj : {&t1, &r3, &t2})  // the deleted one too
        EXPECT_EQ(obj->m_strNote, CString(L"away")) << WideToUtf8(static_cast<LPCTSTR>(obj->m_strId));
    EXPECT_EQ(t3.m_strNote, CString());
    // An empty list has nothing to set, and the call must simply return.
    CDataObjs().SetPropertyAll(CObjProperty(kPropNote, CObjPropertyValue(L"none")));
}

TEST_F(ReferenceList, FormatEachAppendsTheTexts)
{
    world.Add(kKindTeacher, L"T5", L"Alice");
    CDataObjStrs unique;
    // With true a text already collected is skipped, so the second Alice is left out; with false
    // all three are kept.
    Parse(L"T1,T5,T2").FormatEach(unique, 246, true);
    EXPECT_EQ(unique.GetCount(), 2);
    CDataObjStrs all;
    Parse(L"T1,T5,T2").FormatEach(all, 246, false);
    EXPECT_EQ(all.GetCount(), 3);
}

TEST_F(ReferenceList, ConversionsToFrameworkLists)
{
    const CDataObjs list = Parse(L"T1:2,R3");
    CList<CObj*, CObj*> pointers;
    pointers.AddTail(&g1);
    // With true the target is emptied first, so G1 is gone and T1 is at the head.
    list.ToPtrList(pointers, true);
    ASSERT_EQ(pointers.GetCount(), 2);
    EXPECT_EQ(pointers.GetHead(), &t1);
    CList<CDataObj> refs;
    list.ToList(refs, false);
    // With false the elements are appended, so two calls on a list of two give four. These entries
    // keep the quantity, which bare pointers cannot.
    list.ToList(refs, false);
    ASSERT_EQ(refs.GetCount(), 4);
    EXPECT_EQ(refs.GetHead().m_qty, 2);
    EXPECT_EQ(GetObjOf(list.GetAt(1)), &r3);
}

TEST_F(ReferenceList, TreeChoicesCarryQuantitiesAsCheckValues)
{
    CCtrlTreeChoices choices;
    choices.Add(CCtrlTreeChoice(&g1, 1));
    // With true the earlier choice for G1 is discarded and the semicolon tag is taken over. T1 has
    // no quantity and gets the check value 1.
    Parse(L"T2:3;T1").FillTreeChoices(choices, true);
    ASSERT_EQ(choices.GetCount(), 2);
    EXPECT_EQ(choices.GetFlags(), 2);
    EXPECT_EQ(choices.GetAt(0).object, &t2);
    EXPECT_EQ(choices.GetAt(0).value, 3);
    EXPECT_EQ(choices.GetAt(1).value, 1);
    Parse(L"R3").FillTreeChoices(choices, false);
    EXPECT_EQ(choices.GetCount(), 3);

    choices.Add(CCtrlTreeChoice(static_cast<CDataTreeNode*>(nullptr), 2));  // names nothing
    CDataObjs list = Parse(L"G1");
    // The old content, G1, is replaced. A check value of 1 turns back into no quantity, 3 is kept,
    // and the choice without an object is skipped.
    list.SetFromCountedList(choices, -1);
    EXPECT_EQ(list.GetText(), CString(L"T1,T2:3,R3"));  // sorted, a plain check without quantity
    choices.SetFlags(CDataObjs::kTagAny);
    list.SetFromCountedList(choices, kKindRoom);
    // The tag of the choices passes to the list, and the marker after a single element keeps it in
    // the text.
    EXPECT_EQ(list.GetText(), CString(L"R3;"));
}

TEST_F(ReferenceList, FormatWithBuildsTheDescriptor)
{
    const CDataObjs list = Parse(L"T1:2,T2,T3");
    // A count of -1 sets no limit, and with false the quantity of T1 is not shown.
    EXPECT_EQ(list.FormatWith(246, -1, L"+", 246, false, 0), CString(L"Alice+Bob+Carol"));
    // One of three names is shown and the other two are counted; with true the quantity follows
    // the name.
    EXPECT_EQ(list.FormatWith(246, 1, nullptr, 246, true, 0), CString(L"Alice:2 and 2 more"));
}

}  // namespace
