/*
 * Checks two maps keyed by object: one holds a quantity record per object, the other a reference
 * list per object. Each test starts with its own world of two teachers and three groups, whose
 * identifiers appear in the map texts. The list map is filled with FromText and judged by what
 * GetText writes, so most of its checks rest on that text form. The quantity map is filled through
 * GetOrCreate and read back with Lookup, which gives null for an absent key.
 */
#include "foundation/data/DataObjsMap.h"
#include "foundation/data/DataObjsMapObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/quantities/ObjQuantity.h"
#include "tests/foundation/data/TestObjWorld.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

class PerObjectMap : public testing::Test {
protected:
    test::TestObjWorld world;
    CObj& t1 = world.Add(kKindTeacher, L"T1", L"Alice");
    CObj& t2 = world.Add(kKindTeacher, L"T2", L"Bob");
    CObj& g1 = world.Add(kKindGroup, L"G1");
    CObj& g2 = world.Add(kKindGroup, L"G2");
    CObj& g3 = world.Add(kKindGroup, L"G3");
};

struct MapTextCase {
    const wchar_t* text;
    int kind;
    const wchar_t* stored;
};

class PerObjectListText : public PerObjectMap, public testing::WithParamInterface<MapTextCase> {};

TEST_P(PerObjectListText, ReadsKeysAndTheirLists)
{
    const MapTextCase& c = GetParam();
    CDataObjsMapObjs map;
    map.FromText(c.text, c.kind);
    EXPECT_EQ(map.GetText(), CString(c.stored));
    // The written text must be a fixed point: T1,T2[G1] is stored as T1[],T2[G1], and reading that
    // again must not alter it further.
    CDataObjsMapObjs again;
    again.FromText(map.GetText(), c.kind);
    EXPECT_EQ(again.GetText(), map.GetText());
}

INSTANTIATE_TEST_SUITE_P(Table, PerObjectListText, testing::Values(
    MapTextCase{L"T1[G1,G2],T2[G3]", -1, L"T1[G1,G2],T2[G3]"},
    MapTextCase{L"T1,T2[G1]", -1, L"T1[],T2[G1]"},
    MapTextCase{L"X9[G1],T2[G3]", -1, L"T2[G3]"},  // an unknown key drops its list
    MapTextCase{L"T1[G1;G2],T2[_*]", -1, L"T1[G1;G2],T2[_*]"},  // each list keeps its tag
    MapTextCase{L"T1[G1:2|4,T2]", kKindGroup, L"T1[G1:2|4]"},  // the lists take the kind filter
    MapTextCase{L"T1[G1,,G2,...]", -1, L"T1[G1,,G2,...]"},
    MapTextCase{L"T1[G1", -1, L"T1[G1]"},  // an unclosed list runs to the end
    MapTextCase{L"T1[G1],T1[G2]", -1, L"T1[G2]"},
    MapTextCase{L"", -1, L""}));

TEST_F(PerObjectMap, QuantitiesAddAndSubtractPerObject)
{
    CDataObjsMap<CObjQuantity> planned;
    *planned.GetOrCreate(t1.m_selfRef) = CObjQuantity(90);
    // The T1 key carries quantity 3 and a flag here, yet it has to meet the entry made from the
    // plain reference: 90 + 30 = 120 minutes.
    CDataObjsMap<CObjQuantity> more;
    *more.GetOrCreate(CDataObj(&t1, 3, OBJREF_ASSISTANT)) = CObjQuantity(30, 1, 720, -1);
    *more.GetOrCreate(t2.m_selfRef) = CObjQuantity(0, 2);
    planned.AddMap(more);
    ASSERT_EQ(planned.GetCount(), 2);
    EXPECT_EQ(planned.Lookup(t1.m_selfRef)->m_minutes, 120);
    EXPECT_EQ(planned.Lookup(t1.m_selfRef)->m_countFraction, 720);
    EXPECT_EQ(planned.Lookup(t1.m_selfRef)->m_extra, -1);
    EXPECT_EQ(planned.GetAt(0).m_qty, 0);  // keys carry the object alone
    planned.SubtractMap(more);
    EXPECT_EQ(planned.Lookup(t1.m_selfRef)->m_minutes, 90);
    EXPECT_EQ(planned.Lookup(t1.m_selfRef)->m_extra, 0);
    EXPECT_TRUE(planned.Lookup(t2.m_selfRef)->IsZero());  // a subtracted entry stays, at zero

    // Removal goes by object too, so the quantity 5 in this key does not matter.
    planned.RemoveKey(CDataObj(&t2, 5, 0));
    EXPECT_EQ(planned.Lookup(t2.m_selfRef), nullptr);
    // T1 is already a key, so the count stays at 1.
    planned.AddKey(t1.m_selfRef);
    EXPECT_EQ(planned.GetCount(), 1);
}

TEST_F(PerObjectMap, TheEmptyReferenceIsAKeyOnlyWithAnotherDefaultKey)
{
    CDataObjsMap<CObjQuantity> perTerm;
    // The empty reference equals the default key of the map, so no entry is made and the caller
    // gets null.
    EXPECT_EQ(perTerm.GetOrCreate(CDataObj()), nullptr);
    CDataObjMap<CObjQuantity> sentinel;
    sentinel.m_flags = -1;  // matches no object and not the empty reference
    perTerm.SetEmptyValue(sentinel);
    CObjQuantity* noTerm = perTerm.GetOrCreate(CDataObj());
    ASSERT_NE(noTerm, nullptr);
    noTerm->m_count = 4;
    EXPECT_EQ(perTerm.Lookup(CDataObj())->m_count, 4);
    EXPECT_EQ(perTerm.Lookup(t1.m_selfRef), nullptr);
}

TEST_F(PerObjectMap, ListsMergeAndCountDownPerObject)
{
    CDataObjsMapObjs map;
    map.FromText(L"T1[G1:2]", -1);
    CDataObjsMapObjs other;
    other.FromText(L"T1[G1,G2],T2[G3]", -1);
    map.AddMap(other);
    // A reference without quantity adds one to a counted one, so G1 goes from 2 to 3. G2 and the
    // whole T2 entry are new.
    EXPECT_EQ(map.GetText(), CString(L"T1[G1:3,G2],T2[G3]"));
    // G1 falls back from 3 to 2 and G2, having no quantity, leaves the list. T2 loses its last
    // element but remains as a key.
    map.SubtractMap(other);
    EXPECT_EQ(map.GetText(), CString(L"T1[G1:2],T2[]"));

    // SetEntries replaces instead of merging, so the count of 2 on G1 is gone.
    map.SetEntries(other);
    EXPECT_EQ(map.GetText(), CString(L"T1[G1,G2],T2[G3]"));
    EXPECT_EQ(map.KeysHolding(g1.m_selfRef).GetText(), CString(L"T1"));
    // The keys come in the order of the objects searched for: G3 leads to T2 before G2 leads to
    // T1.
    EXPECT_EQ(map.KeysHoldingAny(CDataObjs(L"G3,G2", -1)).GetText(), CString(L"T2,T1"));
    map.KeepOnlyKey(t2.m_selfRef);
    EXPECT_EQ(map.GetText(), CString(L"T2[G3]"));
    // T1 was dropped by the call before, so it comes back as a key with an empty list.
    map.KeepOnlyKey(t1.m_selfRef);
    EXPECT_EQ(map.GetText(), CString(L"T1[]"));
}

TEST_F(PerObjectMap, SortsByKeyThenEveryList)
{
    CDataObjsMapObjs map;
    map.FromText(L"T2[G3,G1],T1[G2,G1]", -1);
    map.Sort(true);
    EXPECT_EQ(map.GetText(), CString(L"T1[G1,G2],T2[G1,G3]"));
    map.Sort(false);
    EXPECT_EQ(map.GetText(), CString(L"T2[G3,G1],T1[G2,G1]"));
}

}  // namespace
