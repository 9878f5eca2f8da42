/*
 * Checks references to objects, each a pointer with a quantity and a word of flag bits, stored as
 * text such as "T1:2|4". Reading such a text looks its identifier up in the fixture's test world,
 * which also records what was looked up and prefetched. The tests go from the stored form to the
 * texts shown, then to sameness and ordering, and last to ancestors, days and periods. Sameness
 * takes flags and quantity into account, whereas the orderings ignore the quantity.
 */
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjReading.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "tests/foundation/data/TestObjWorld.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class ObjectReference : public testing::Test {
protected:
    // Comes before the objects, because members are initialised in this order and Add needs the
    // world.
    test::TestObjWorld world;
    CObj& alice = world.Add(kKindTeacher, L"T1", L"Alice");
    CObj& bob = world.Add(kKindTeacher, L"T2", L"Bob");
    CObj& room = world.Add(kKindRoom, L"R3", L"Room 3");
};

struct StoredCase {
    short qty;
    short flags;
    const wchar_t* text;
};

// ObjectReference is already a testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second test base.
class ReferenceStoredForm : public ObjectReference, public testing::WithParamInterface<StoredCase> {};

TEST_P(ReferenceStoredForm, WritesAndReadsBack)
{
    const StoredCase& c = GetParam();
    const CDataObj ref(&alice, c.qty, c.flags);
    EXPECT_EQ(ref.GetText(), CString(c.text));
    const CDataObj read(ref.GetText(), -1);
    // IsSame takes a quantity of 0 as 1. The row with quantity 1 depends on that: it is written as
    // "T1" and read back with 0.
    EXPECT_TRUE(read.IsSame(ref));
}

// The quantity follows a colon and the flags follow a bar, both in decimal. Flags of 0 write
// nothing, and the 12 of both roles is 4 + 8.
INSTANTIATE_TEST_SUITE_P(Table, ReferenceStoredForm, testing::Values(
    StoredCase{0, 0, L"T1"},
    StoredCase{1, 0, L"T1"},  // a quantity of 1 is not written
    StoredCase{2, 0, L"T1:2"},
    StoredCase{0, OBJREF_ASSISTANT, L"T1|4"},
    StoredCase{2, OBJREF_START_ROOM, L"T1:2|1"},
    StoredCase{3, OBJREF_ROLES, L"T1:3|12"},
    StoredCase{0, -1, L"T1|-1"},  // all sixteen bits, written as the signed word
    StoredCase{32767, 0, L"T1:32767"}));

struct ReadCase {
    const wchar_t* text;
    int kind;
    const wchar_t* id;  // null: no object
    short qty;
    short flags;
};

class ReferenceReading : public ObjectReference, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReferenceReading, FindsTheObjectAndReadsBothParts)
{
    const ReadCase& c = GetParam();
    const CDataObj ref(CString(c.text), c.kind);
    if (c.id == nullptr) {
        EXPECT_TRUE(ref.IsNull());
    } else {
        ASSERT_TRUE(ref.IsSet()) << "no object for " << testing::PrintToString(CString(c.text));
        EXPECT_EQ(ref.m_pObj->m_strId, CString(c.id));
    }
    EXPECT_EQ(ref.m_qty, c.qty);
    EXPECT_EQ(ref.m_flags, c.flags);
}

// The characters of an attribute are read where they lie, with the same result as a string of them.
TEST_P(ReferenceReading, ReadsCharactersAsItReadsAString)
{
    const ReadCase& c = GetParam();
    const CDataObj fromString(CString(c.text), c.kind);
    // Starts with no object and zero parts, because a part absent from the text keeps what the
    // reference held.
    CDataObj fromCharacters;
    fromCharacters.FromText(c.text, c.kind);
    EXPECT_EQ(fromCharacters.m_pObj, fromString.m_pObj);
    EXPECT_EQ(fromCharacters.m_qty, fromString.m_qty);
    EXPECT_EQ(fromCharacters.m_flags, fromString.m_flags);
}

// A reference to be read soon readies the look-up of the very characters that its reading looks up.
TEST_P(ReferenceReading, PrefetchesTheIdentifierThatItsReadingLooksUp)
{
    const ReadCase& c = GetParam();
    const CDataObjReading reading;
    reading.Prefetch(c.text);
    CDataObj ref;
    ref.FromText(c.text, c.kind, reading);
    EXPECT_EQ(world.prefetched, world.lookedUp);
    // One identifier is expected for the empty text and for ":2" as well, where it has no
    // characters.
    EXPECT_EQ(world.prefetched.size(), 1U);
}

// Too large values are treated in two ways. The quantity 70000 is held at 32767, where cutting it
// to sixteen bits would give 4464. The flags 65540 = 65536 + 4 do lose their high bits and become
// 4. A part without digits, as in "R3:" or "R3:abc", reads as 0.
INSTANTIATE_TEST_SUITE_P(Table, ReferenceReading, testing::Values(
    ReadCase{L"R3:2|1", -1, L"R3", 2, 1},
    ReadCase{L"R3|1:2", -1, L"R3", 2, 1},  // either order
    ReadCase{L"R3:", -1, L"R3", 0, 0},
    ReadCase{L"R3|", -1, L"R3", 0, 0},
    ReadCase{L"R3:abc", -1, L"R3", 0, 0},
    ReadCase{L"R3:-2", -1, L"R3", -2, 0},
    // A quantity past the 16 bits stays at the limit instead of wrapping to another number.
    ReadCase{L"R3:70000", -1, L"R3", 32767, 0},
    ReadCase{L"R3:-70000", -1, L"R3", -32768, 0},
    ReadCase{L"R3:99999999999999999999", -1, L"R3", 32767, 0},
    ReadCase{L"R3|65540", -1, L"R3", 0, 4},  // flags are a word of bits: the low sixteen
    ReadCase{L"X9:2|4", -1, nullptr, 2, 4},  // unknown: empty, with what was read
    ReadCase{L"T1", kKindRoom, nullptr, 0, 0},  // of another kind
    ReadCase{L"T1", kKindTeacher, L"T1", 0, 0},
    ReadCase{L":2", -1, nullptr, 2, 0},
    ReadCase{L"", -1, nullptr, 0, 0}));

TEST_F(ObjectReference, AbsentPartsKeepWhatWasThere)
{
    CDataObj ref(&bob, 5, 2);
    // The text has neither colon nor bar, so the object alone is replaced. Code that reads into a
    // used reference must reset quantity and flags itself if the old ones are not wanted.
    ref.FromText(L"R3", -1);
    EXPECT_EQ(ref.m_pObj, &room);
    EXPECT_EQ(ref.m_qty, 5);
    EXPECT_EQ(ref.m_flags, 2);
}

TEST_F(ObjectReference, NoCharactersReadAsTheEmptyText)
{
    CDataObj ref(&bob, 5, 2);
    // A null pointer clears the object, as "" does, and leaves quantity and flags as they were.
    ref.FromText(static_cast<LPCTSTR>(nullptr), -1);
    EXPECT_TRUE(ref.IsNull());
    EXPECT_EQ(ref.m_qty, 5);
    EXPECT_EQ(ref.m_flags, 2);
}

struct RefFormatCase {
    short qty;
    short flags;
    CObjTextFormat format;
    const wchar_t* text;
};

class ReferenceFormatting : public ObjectReference, public testing::WithParamInterface<RefFormatCase> {};

TEST_P(ReferenceFormatting, ShowsThePropertyQuantityAndRoles)
{
    const RefFormatCase& c = GetParam();
    // The rows choose among these by property id: 250 shows the short name, 256 the note and 120
    // the text set through the world.
    alice.m_strShortName = L"Al";
    alice.m_strNote = L"part time";
    world.SetText(alice, 120, L"24");
    EXPECT_EQ(CDataObj(&alice, c.qty, c.flags).Format(c.format), CString(c.text));
}

// The first id selects the property to show; the second is handed on to the value of that
// property, as the row with "24[250]" makes visible.
CObjTextFormat Shown(int propId)
{
    return CObjTextFormat().SetPropIds(propId, 246);
}

// The quantity follows the text after a colon unless the flags of the format are 0. Roles appear
// as words behind the names 246, 250 and 251, while 252 gives the stored form with the number 12.
// A property without a text, here 121, shows as empty.
INSTANTIATE_TEST_SUITE_P(Table, ReferenceFormatting, testing::Values(
    RefFormatCase{0, 0, Shown(246), L"Alice"},
    RefFormatCase{2, 0, Shown(246), L"Alice:2"},
    RefFormatCase{2, 0, Shown(246).SetFlags(0), L"Alice"},
    RefFormatCase{0, OBJREF_ASSISTANT, Shown(246), L"Alice (Assistant)"},
    RefFormatCase{0, OBJREF_OBSERVER, Shown(250), L"Al (Observer)"},
    RefFormatCase{2, OBJREF_ROLES, Shown(251), L"Al:2 (Assistant/Observer)"},
    RefFormatCase{0, OBJREF_START_ROOM, Shown(246), L"Alice"},  // other bits show no word
    RefFormatCase{0, OBJREF_ROLES, Shown(252), L"T1|12"},
    RefFormatCase{0, OBJREF_ROLES, Shown(256), L"part time"},  // roles only with names
    RefFormatCase{3, 0, Shown(118), L"1:3"},
    RefFormatCase{0, 0, Shown(120).SetPropIds(120, 250), L"24[250]"},  // the nested id is what the value shows
    RefFormatCase{0, 0, Shown(121), L""}));

TEST_F(ObjectReference, NamesFallBackAlongTheirProperties)
{
    CObj& nameless = world.Add(kKindTeacher, L"T7");
    EXPECT_EQ(nameless.m_selfRef.GetTextFor(246), CString());
    nameless.m_strShortName = L"N";
    EXPECT_EQ(nameless.m_selfRef.GetTextFor(246), CString(L"N"));
    EXPECT_EQ(nameless.m_selfRef.GetTextFor(250), CString(L"N"));
    // A text set for property 246 goes before the short name, which had stood in for the missing
    // name until now.
    world.SetText(nameless, 246, L"From property");
    EXPECT_EQ(nameless.m_selfRef.GetTextFor(246), CString(L"From property"));

    CObj& unshort = world.Add(kKindTeacher, L"T8", L"Named");
    EXPECT_EQ(unshort.m_selfRef.GetTextFor(250), CString());  // as stored
    // 251 takes the short name and falls back to the name, whereas 250 stays empty when there is
    // no short name. A text set for 250 then serves 251 too.
    EXPECT_EQ(unshort.m_selfRef.GetTextFor(251), CString(L"Named"));
    world.SetText(unshort, 250, L"Sh");
    EXPECT_EQ(unshort.m_selfRef.GetTextFor(251), CString(L"Sh"));
}

TEST_F(ObjectReference, DeletedObjectsKeepOnlyTheirIdentifier)
{
    bob.m_deleted = true;
    const CDataObj ref(&bob, 2, OBJREF_ASSISTANT);
    // After deletion 246 gives nothing, but 258 still shows the name with its quantity. The stored
    // form keeps identifier, quantity and flags, so a deleted object can still be written.
    EXPECT_EQ(ref.GetTextFor(246), CString());
    EXPECT_EQ(ref.GetTextFor(258), CString(L"Bob:2"));
    EXPECT_EQ(ref.GetText(), CString(L"T2:2|4"));
    EXPECT_TRUE(ref.IsDeleted());
}

TEST_F(ObjectReference, EmptyReferenceAnswersFixedValues)
{
    const CDataObj empty;
    for (int propId : {118, 246, 250, 251, 252, 256, 120})
        EXPECT_EQ(empty.GetTextFor(propId), CString()) << propId;
    EXPECT_EQ(empty.GetKind(), -1);
    EXPECT_FALSE(empty.IsDeleted());
    EXPECT_FALSE(empty.IsPerson());
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsOutsideDepartment(L"A"));
    // Parents and children come as pointers, which are null without an object and need a check.
    // The roots and activities below are lists that can be used directly and are merely empty.
    EXPECT_EQ(empty.GetParents(), nullptr);
    EXPECT_EQ(empty.GetChildren(), nullptr);
    EXPECT_TRUE(empty.GetParent().IsNull());
    EXPECT_TRUE(empty.GetRoots().IsEmpty());
    EXPECT_TRUE(empty.GetActivities().IsEmpty());
}

TEST_F(ObjectReference, SameMeansObjectFlagsAndQuantityWithZeroAsOne)
{
    struct Case {
        CDataObj a;
        CDataObj b;
        bool same;
    };
    // Quantities below 1 count as 1, so 0 matches both 1 and -3, while 2 and 3 differ. Flags must
    // agree exactly: 4 and 8 do not match. Two empty references are the same.
    const Case cases[] = {
        {CDataObj(&alice, 0, 0), CDataObj(&alice, 1, 0), true},
        {CDataObj(&alice, -3, 0), CDataObj(&alice, 0, 0), true},
        {CDataObj(&alice, 2, 0), CDataObj(&alice, 3, 0), false},
        {CDataObj(&alice, 0, 4), CDataObj(&alice, 0, 8), false},
        {CDataObj(&alice), CDataObj(&bob), false},
        {CDataObj(), CDataObj(), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsSame(c.b), c.same) << testing::PrintToString(c.a.GetText()) << " " << testing::PrintToString(c.b.GetText());
        // The answer must not depend on which side is asked.
        EXPECT_EQ(c.b.IsSame(c.a), c.same);
    }
}

TEST_F(ObjectReference, RolesSortBeforeNames)
{
    // Whatever their names: main teachers, then start room, end room, assistant and observer.
    CObj& zed = world.Add(kKindTeacher, L"T9", L"Zed");
    std::vector<CDataObj> refs = {
        CDataObj(&alice, 0, OBJREF_OBSERVER), CDataObj(&bob, 0, OBJREF_ASSISTANT), CDataObj(&alice, 0, OBJREF_END_ROOM),
        CDataObj(&bob, 0, OBJREF_START_ROOM), CDataObj(&zed, 0, 0),
    };
    // Compare answers whether the left side goes first, so it serves as the less-than of the sort.
    // Zed has no flags and leads although the name comes last; the others follow by their lowest
    // set bit.
    std::sort(refs.begin(), refs.end(), [](const CDataObj& a, const CDataObj& b) { return a.Compare(b); });
    const short expected[] = {0, OBJREF_START_ROOM, OBJREF_END_ROOM, OBJREF_ASSISTANT, OBJREF_OBSERVER};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(refs[i].m_flags, expected[i]) << i;

    // On an equal lowest bit the higher second bit comes first, and a second bit before none.
    EXPECT_LT(CDataObj(&alice, 0, 0x9).CompareRoles(CDataObj(&alice, 0, 0x5)), 0);
    // 0x5 has bits 0 and 2, and 0x1 has bit 0 alone, so 0x5 goes first. In the check above, 0x9
    // and 0x5 share bit 0, and bit 3 goes before bit 2.
    EXPECT_LT(CDataObj(&alice, 0, 0x5).CompareRoles(CDataObj(&alice, 0, 0x1)), 0);
}

TEST_F(ObjectReference, CompareOrdersByKindThenByName)
{
    CObj& room10 = world.Add(kKindRoom, L"R10", L"Room 10");
    EXPECT_TRUE(CDataObj().Compare(CDataObj(&alice)));  // empty first
    EXPECT_FALSE(CDataObj(&alice).Compare(CDataObj()));
    EXPECT_TRUE(CDataObj(&bob).Compare(CDataObj(&room)));  // teachers before rooms
    EXPECT_TRUE(CDataObj(&alice).Compare(CDataObj(&bob)));
    // The numbers inside names are compared by value; by plain characters "Room 10" would come
    // first, as "1" is below "3".
    EXPECT_TRUE(CDataObj(&room).Compare(CDataObj(&room10)));  // Room 3 before Room 10
    EXPECT_TRUE(CDataObj(&bob).IsGreater(CDataObj(&alice)));
    EXPECT_TRUE(CDataObj(&bob).IsGreaterOrSame(CDataObj(&bob, 1, 0)));
    // Quantities take no part.
    EXPECT_FALSE(CDataObj(&alice, 2, 0).Compare(CDataObj(&alice, 3, 0)));
    // False in both directions is how Compare expresses a tie.
    EXPECT_FALSE(CDataObj(&alice, 3, 0).Compare(CDataObj(&alice, 2, 0)));
}

TEST_F(ObjectReference, ThreeWayCompareIsZeroOnATieAndPutsEmptyLast)
{
    EXPECT_EQ(CDataObj(&alice, 2, 0).ThreeWayCompare(CDataObj(&alice, 3, 0)), 0);
    EXPECT_EQ(CDataObj(&alice, 3, 0).ThreeWayCompare(CDataObj(&alice, 2, 0)), 0);
    EXPECT_EQ(CDataObj(&alice).ThreeWayCompare(CDataObj(&alice, 1, 0)), 0);
    // Empty references go last here but first with Compare, so a list sorted by one is not in the
    // order of the other.
    EXPECT_EQ(CDataObj().ThreeWayCompare(CDataObj(&alice)), 1);
    EXPECT_EQ(CDataObj(&alice).ThreeWayCompare(CDataObj()), -1);
    EXPECT_EQ(CDataObj(&alice).ThreeWayCompare(CDataObj(&bob)), -1);
    EXPECT_EQ(CDataObj(&bob).ThreeWayCompare(CDataObj(&alice)), 1);
}

TEST_F(ObjectReference, ThreeWayCompareIsAStrictWeakOrder)
{
    // Objects with equal names and equal order numbers tie; roles, kinds and empties mix in.
    std::vector<CObj*> objects = {&alice, &bob, &room};
    objects.push_back(&world.Add(kKindTeacher, L"T4", L"Alice"));
    objects.push_back(&world.Add(kKindRoom, L"R10", L"Room 10"));
    objects.push_back(&world.Add(kKindRoom, L"R11", L"room 10"));
    // Index 4 is the "Room 10" added just before. With equal order numbers, these two rooms differ
    // by the case of their names and by their identifiers.
    objects.back()->m_order = objects[4]->m_order;
    // Lets empty references into the draw.
    objects.push_back(nullptr);
    const short flags[] = {0, 0, OBJREF_START_ROOM, OBJREF_END_ROOM, OBJREF_ASSISTANT, OBJREF_OBSERVER,
                           OBJREF_ROLES, 0x11, 0x10};
    const short quantities[] = {0, 1, 2, 3, -1};
    // The fixed seed keeps the draw the same from run to run, so that a failure can be repeated.
    std::mt19937 random(20240917);
    std::vector<CDataObj> refs;
    for (int i = 0; i < 60; ++i) {
        refs.emplace_back(objects[random() % objects.size()], quantities[random() % std::size(quantities)],
                          flags[random() % std::size(flags)]);
    }
    const auto cmp = [](const CDataObj& a, const CDataObj& b) { return a.ThreeWayCompare(b); };
    for (const CDataObj& a : refs) {
        ASSERT_EQ(cmp(a, a), 0);
        for (const CDataObj& b : refs) {
            // Compares the values and not just their signs, so swapping the sides must give the
            // exact negative, and 0 must stay 0.
            ASSERT_EQ(cmp(a, b), -cmp(b, a)) << "antisymmetry";
            // 60 references make 216,000 triples. Both rules below are what std::sort demands of
            // its comparison; if ties were not transitive, its behaviour would be undefined even
            // with a transitive order.
            for (const CDataObj& c : refs) {
                if (cmp(a, b) < 0 && cmp(b, c) < 0) {
                    ASSERT_LT(cmp(a, c), 0) << "order is transitive";
                }
                if (cmp(a, b) == 0 && cmp(b, c) == 0) {
                    ASSERT_EQ(cmp(a, c), 0) << "ties are transitive";
                }
            }
        }
    }
    std::sort(refs.begin(), refs.end(), [&cmp](const CDataObj& a, const CDataObj& b) { return cmp(a, b) < 0; });
    for (size_t i = 1; i < refs.size(); ++i)
        EXPECT_LE(cmp(refs[i - 1], refs[i]), 0);
    // Needs at least one null among the 60 draws from seven objects.
    EXPECT_TRUE(refs.back().IsNull());
}

TEST(NthSetBit, CountsTheSetBitsFromBitZero)
{
    struct Case {
        short word;
        int n;
        int position;
    };
    // 0xC has bits 2 and 3, so its first set bit is at 2, its second at 3, and a third gives -1.
    // Counting starts at 1, which is why n = 0 finds nothing. The word is signed: -1 has sixteen
    // set bits, and asking for a 17th must not find one that widening to int would add.
    const Case cases[] = {
        {0, 1, -1}, {0x1, 1, 0}, {0x1, 2, -1}, {0xC, 1, 2}, {0xC, 2, 3}, {0xC, 3, -1},
        {static_cast<short>(0x8000), 1, 15}, {-1, 16, 15}, {-1, 17, -1}, {0x5, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NthSetBit(c.word, c.n), c.position) << c.word << " " << c.n;
}

TEST(StorableIdentifier, RefusesWhatTheStoredFormsWouldCut)
{
    for (const wchar_t* id : {L"T1", L"Room 3", L"month-1-2", L"a.b", L"_x", L"x..", L"Ünïcode"})
        EXPECT_TRUE(CDataObj::IsStorableId(id)) << testing::PrintToString(CString(id));
    // A colon or bar inside an identifier would be read as the start of quantity or flags, and
    // most of the other characters would cut or quote a list. The limits are narrow: a blank is
    // refused in front but allowed inside, "_" is refused but "_x" allowed, and three dots at the
    // end are refused where two are allowed.
    for (const wchar_t* id : {L"", L"_", L" T1", L"T:1", L"T|1", L"T,1", L"T;1", L"T/1", L"T*1", L"T@1", L"T(1)",
                              L"T[1]", L"T{1}", L"T\"1", L"T\n1", L"T\r1", L"T1..."})
        EXPECT_FALSE(CDataObj::IsStorableId(id)) << testing::PrintToString(CString(id));
}

TEST_F(ObjectReference, RootsAreTheTopLevelAncestors)
{
    // A below B and C, both below D.
    CObj& a = world.Add(1, L"GA");
    CObj& b = world.Add(1, L"GB");
    CObj& c = world.Add(1, L"GC");
    CObj& d = world.Add(1, L"GD");
    // Link takes the child first and the parent second.
    test::TestObjWorld::Link(a, b);
    test::TestObjWorld::Link(a, c);
    test::TestObjWorld::Link(b, d);
    test::TestObjWorld::Link(c, d);
    // GD is reached through both GB and GC and still appears once.
    EXPECT_EQ(a.m_selfRef.GetRoots().GetText(), CString(L"GD"));
    EXPECT_EQ(d.m_selfRef.GetRoots().GetText(), CString(L"GD"));  // no parents: itself
    // Of several parents, the one linked first is given.
    EXPECT_EQ(a.m_selfRef.GetParent().m_pObj, &b);

    // Damaged data with a cycle ends.
    test::TestObjWorld::Link(d, a);
    // With D below A, none of the four is without a parent, so there is no root to give; the walk
    // must stop at objects it has already met.
    EXPECT_TRUE(a.m_selfRef.GetRoots().IsEmpty());
}

TEST_F(ObjectReference, OnlyPlannedAndChangesDaysWithADateAreDatedDays)
{
    const COleDateTime date(2024, 3, 5, 0, 0, 0);
    // Braces are needed: with parentheses this line would declare a function.
    CObjPlannedDay dated{CDataObj()};
    dated.m_date = date;
    CObjChangesDay changes{CDataObj()};
    changes.m_date = date;
    const CObjPlannedDay generic{CDataObj()};
    struct Case {
        CDataObj ref;
        bool dated;
    };
    for (const Case& c : {Case{dated.m_selfRef, true}, Case{changes.m_selfRef, true}, Case{generic.m_selfRef, false},
                          Case{alice.m_selfRef, false}, Case{CDataObj(), false}}) {
        EXPECT_EQ(c.ref.IsDatedDay(), c.dated);
        const COleDateTime read = c.ref.GetDayDate();
        if (c.dated) {
            EXPECT_EQ(read, date);
        } else {
            // Without a date of its own, a reference answers a date marked invalid with the value
            // 0, so callers must check the status before using it.
            EXPECT_EQ(read.GetStatus(), COleDateTime::invalid);
            EXPECT_EQ(read.m_dt, 0);
        }
    }
}

TEST_F(ObjectReference, DatedPeriodsStandForCalendarDatesOfTheirOwn)
{
    CObjPlannedDay datedDay{CDataObj()};
    datedDay.m_date = COleDateTime(2024, 3, 5, 0, 0, 0);
    CObjChangesDay changesDay{CDataObj()};
    changesDay.m_date = COleDateTime(2024, 3, 6, 0, 0, 0);
    CObjPlannedDay genericDay{CDataObj()};
    CObjPlannedWeek datedWeek{CDataObj()};
    datedWeek.m_isDated = true;
    CObjPlannedWeek genericWeek{CDataObj()};
    // A generic week keeps the dates of its cycle and still stands for no calendar week.
    genericWeek.m_startDate = COleDateTime(2024, 3, 4, 0, 0, 0);
    // Counts as dated just as constructed, whereas the planned week and the semester need their
    // flags set.
    CObjChangesWeek changesWeek;
    CObjSemester datesTerm;
    datesTerm.m_isDatesTerm = true;
    CObjSemester term;
    struct DatedPeriodCase {
        CDataObj ref;
        bool dated;
    };
    for (const DatedPeriodCase& c : {DatedPeriodCase{datedDay.m_selfRef, true}, DatedPeriodCase{changesDay.m_selfRef, true},
                                     DatedPeriodCase{genericDay.m_selfRef, false}, DatedPeriodCase{datedWeek.m_selfRef, true},
                                     DatedPeriodCase{genericWeek.m_selfRef, false}, DatedPeriodCase{changesWeek.m_selfRef, true},
                                     DatedPeriodCase{datesTerm.m_selfRef, true}, DatedPeriodCase{term.m_selfRef, false},
                                     DatedPeriodCase{alice.m_selfRef, false}, DatedPeriodCase{CDataObj(), false}})
        EXPECT_EQ(c.ref.IsDatedPeriod(), c.dated) << c.ref.GetKind();
}

TEST_F(ObjectReference, DayOfDateComparesTheCalendarDayOnly)
{
    CObjPlannedDay day{CDataObj()};
    day.m_date = COleDateTime(2024, 3, 5, 0, 0, 0);
    // The last second of the day still matches, and midnight one second later does not.
    EXPECT_TRUE(day.m_selfRef.IsDayOfDate(COleDateTime(2024, 3, 5, 23, 59, 59)));
    EXPECT_FALSE(day.m_selfRef.IsDayOfDate(COleDateTime(2024, 3, 6, 0, 0, 0)));
    // Day and month agree here, so the year must be compared as well.
    EXPECT_FALSE(day.m_selfRef.IsDayOfDate(COleDateTime(2023, 3, 5, 0, 0, 0)));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(day.m_selfRef.IsDayOfDate(invalid));

    // Two invalid dates answer -1 for every field, and still do not match.
    const CObjPlannedDay generic{CDataObj()};
    EXPECT_FALSE(generic.m_selfRef.IsDayOfDate(invalid));
    EXPECT_FALSE(alice.m_selfRef.IsDayOfDate(day.m_date));
}

}  // namespace
