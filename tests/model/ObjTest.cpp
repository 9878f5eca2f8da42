/*
 * Tests the base object by itself: its defaults, its deletion, the cached lists of its ancestors
 * and descendants, the decision whether it is large, and its comparison. The fixture installs a
 * reference model around each test and owns the objects, so references between them hold until the
 * test ends. Parents and children are linked by writing both lists directly. The cached answers
 * are therefore renewed only when a test asks for a rebuild or clears the valid flag.
 */
#include "foundation/data/DataObjModel.h"
#include "model/Obj.h"
#include "model/adapters/ObjReferenceModel.h"
#include "tests/model/TestSchedules.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

class BaseObject : public testing::Test {
protected:
    BaseObject() { SetDataObjModel(&model); }
    // The body of a destructor runs before the members are destroyed, so the remaining objects go
    // after the model has been unset.
    ~BaseObject() override { SetDataObjModel(nullptr); }

    // The returned reference stays good while the vector grows, because the vector moves only the
    // pointers and not the objects.
    CObj& Add(const wchar_t* name, int order = 0)
    {
        objects.push_back(std::make_unique<CObj>(1));
        objects.back()->m_strName = name;
        objects.back()->m_order = order;
        return *objects.back();
    }

    // Both directions are needed: the ancestor lists follow m_parents and the descendant lists
    // follow m_children.
    static void Link(CObj& child, CObj& parent)
    {
        child.m_parents.Add(parent.m_selfRef);
        parent.m_children.Add(child.m_selfRef);
    }

    // Joins the names without a separator, so with one-letter names the string shows the order and
    // any repetition of the entries.
    static CString Names(const CDataObjs& list)
    {
        CString names;
        for (int i = 0; i < list.GetCount(); ++i)
            names += list.GetAt(i).m_pObj->m_strName;
        return names;
    }

    CObjReferenceModel model;
    std::vector<std::unique_ptr<CObj>> objects;
};

TEST_F(BaseObject, NewObjectRefersToItself)
{
    CObj obj(5);
    EXPECT_EQ(obj.m_kind, 5);
    EXPECT_EQ(obj.m_selfRef.m_pObj, &obj);
    EXPECT_EQ(obj.m_selfRef.m_qty, 0);
    EXPECT_EQ(obj.m_selfRef.m_flags, 0);
    EXPECT_EQ(obj.m_largeState, CObj::kLargeUnknown);
    EXPECT_EQ(obj.m_pObjs, nullptr);
    EXPECT_TRUE(obj.GetParent().IsNull());
    EXPECT_FALSE(obj.IsPerson());
    EXPECT_FALSE(obj.IsOutsideDepartment(L"A"));
    EXPECT_TRUE(obj.IsActive());
}

TEST_F(BaseObject, NewObjectHasNoColourNoPlaceAndTheDefaultsOfEveryKind)
{
    CObj obj(0);
    EXPECT_EQ(obj.m_color, 0xFFFFFF);
    EXPECT_EQ(obj.m_checkConflicts, 1);
    EXPECT_EQ(obj.m_order, 0);
    EXPECT_EQ(obj.m_changeCount, 0);
    EXPECT_TRUE(obj.IsPersistent());
    EXPECT_TRUE(obj.HasContent());
    EXPECT_TRUE(obj.AcceptsReference(CDataObj()));
    EXPECT_TRUE(obj.GetEmail().IsEmpty());
    struct Case {
        int color;
        bool has;
    };
    // White, which is also the default, counts as no colour, and so do 0 and -1.
    for (const Case& c : {Case{0xFFFFFF, false}, Case{0, false}, Case{-1, false}, Case{0x0000FF, true}}) {
        obj.m_color = c.color;
        EXPECT_EQ(obj.HasColor(), c.has) << c.color;
    }
}

TEST_F(BaseObject, PerTermQuantitiesHaveAnEntryForNoTerm)
{
    CObj obj(0);
    CObj term(22);
    // The null reference is a key like any other: with the entry for the term there are two
    // entries, and the 2 added under null is not mixed with the term's 3.
    for (CDataObjsMap<CObjQuantity>& quantities : obj.m_termQuantities) {
        ASSERT_NE(quantities.GetOrCreate(CDataObj()), nullptr);
        *quantities.GetOrCreate(CDataObj()) += CObjQuantity(0, 2);
        *quantities.GetOrCreate(term.m_selfRef) += CObjQuantity(0, 3);
        EXPECT_EQ(quantities.GetCount(), 2);
        EXPECT_EQ(quantities.Lookup(CDataObj())->m_count, 2);
    }
}

TEST_F(BaseObject, OnlyTheKindsThatCollectionsOwnAreDeleted)
{
    // DeleteObj hands back a pointer it did not delete and returns null otherwise. The unique_ptr
    // still owns these objects, so a deletion inside the call would free them twice.
    for (const int kind : {8, 19, 20, 39}) {
        auto kept = std::make_unique<CObj>(kind);
        EXPECT_EQ(CObj::DeleteObj(kept.get()), kept.get()) << kind;
    }
    EXPECT_EQ(CObj::DeleteObj(new CObj(30)), nullptr);
    EXPECT_EQ(CObj::DeleteObj(nullptr), nullptr);
}

TEST_F(BaseObject, CachesAreBreadthFirstAndHoldEachObjectOnce)
{
    // A below B and C, both below D; D below E.
    CObj& a = Add(L"A");
    CObj& b = Add(L"B");
    CObj& c = Add(L"C");
    CObj& d = Add(L"D");
    CObj& e = Add(L"E");
    Link(a, b);
    Link(a, c);
    Link(b, d);
    Link(c, d);
    Link(d, e);
    // From A the walk takes the parents B and C, then D, which both lead to but which enters once,
    // then E.
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BCDE"));
    EXPECT_EQ(Names(*e.GetCachedDescendants(false)), CString(L"DBCA"));
    EXPECT_TRUE(e.GetCachedLinks(false)->IsEmpty());

    // A cache stays until it is invalidated or a rebuild is asked for.
    CObj& f = Add(L"F");
    // The new link changes only the lists of E and F; the cache of A, two levels further down, is
    // not told of it.
    Link(e, f);
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BCDE"));
    EXPECT_EQ(Names(*a.GetCachedLinks(true)), CString(L"BCDEF"));
    a.m_ancestorsValid = false;
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BCDEF"));
}

TEST_F(BaseObject, CachesEndOnACycle)
{
    CObj& a = Add(L"A");
    CObj& b = Add(L"B");
    Link(a, b);
    Link(b, a);
    // The starting object is not left out: A leads to B and B back to A, which is entered once,
    // and the walk ends because nothing new follows.
    EXPECT_EQ(Names(*a.GetCachedLinks(false)), CString(L"BA"));
    EXPECT_EQ(Names(*a.GetCachedDescendants(false)), CString(L"BA"));
}

TEST_F(BaseObject, CachesBuildOnSeveralThreadsAtOnce)
{
    CObj& top = Add(L"T");
    std::vector<CObj*> leaves;
    // Eight branches of one middle object and one leaf each give the top 16 descendants.
    for (int i = 0; i < 8; ++i) {
        CObj& middle = Add(L"M");
        Link(middle, top);
        leaves.push_back(&Add(L"L"));
        Link(*leaves.back(), middle);
    }
    // All links are made before the threads start, so the threads only read them. Each thread
    // rebuilds the list of its own leaf, while all eight rebuild the list of the same top object.
    std::vector<std::thread> threads;
    for (CObj* leaf : leaves) {
        threads.emplace_back([leaf, &top] {
            for (int i = 0; i < 200; ++i) {
                leaf->GetCachedLinks(true);
                top.GetCachedDescendants(true);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(top.GetCachedDescendants(false)->GetCount(), 16);
    for (CObj* leaf : leaves)
        EXPECT_EQ(Names(*leaf->GetCachedLinks(false)), CString(L"MT"));
}

TEST_F(BaseObject, LargeCountsTheActivitiesOfTheDescendantsToo)
{
    CObj& parent = Add(L"P");
    CObj& child = Add(L"C");
    Link(child, parent);
    CObj activity(6);
    // 1250 activities on each of the two objects make 2500 for the parent, exactly the limit.
    for (int i = 0; i < 1250; ++i) {
        objects.push_back(std::make_unique<CObj>(6));
        parent.m_activities.AddUnchecked(objects.back()->m_selfRef);
        objects.push_back(std::make_unique<CObj>(6));
        child.m_activities.AddUnchecked(objects.back()->m_selfRef);
    }
    EXPECT_FALSE(parent.IsLarge(false));  // 2500 is not more than 2500
    child.m_activities.Add(activity.m_selfRef);
    EXPECT_FALSE(parent.IsLarge(false));  // kept until asked again
    EXPECT_TRUE(parent.IsLarge(true));
    // A large object is not active. The child has 1251 activities of its own, stays below the
    // limit and remains active.
    EXPECT_FALSE(parent.IsActive());
    EXPECT_FALSE(child.IsLarge(false));
    EXPECT_TRUE(child.IsActive());
}

TEST_F(BaseObject, LargeStopsCountingPastSoManyScheduleCells)
{
    test::TestSchedules schedules;
    CObj& parent = Add(L"P");
    CObj& first = Add(L"A");
    CObj& second = Add(L"B");
    Link(first, parent);
    Link(second, parent);
    // The two children have 2600 activities together, enough to be large, but neither reaches the
    // limit of 2500 alone.
    for (CObj* child : {&first, &second}) {
        for (int i = 0; i < 1300; ++i) {
            objects.push_back(std::make_unique<CObj>(6));
            child->m_activities.AddUnchecked(objects.back()->m_selfRef);
        }
    }
    // Cells are summed along the walk, the parent's first, and a sum above 150000 ends it with the
    // answer not large. So 100000 + 50001 stops at the first child, while 100000 + 50000 lets the
    // walk go on to the second child and count all 2600 activities.
    const struct {
        const char* what;
        int parentCells;
        int firstCells;
        bool large;
    } cases[] = {
        {"both children's activities", 0, 0, true},
        {"the parent's cells stop the walk at once", 150001, 0, false},
        {"the first child's bring the sum above", 100000, 50001, false},
        {"150000 is not above", 100000, 50000, true},
    };
    for (const auto& c : cases) {
        schedules.SetScheduleCells(parent, c.parentCells);
        schedules.SetScheduleCells(first, c.firstCells);
        // The answer is kept between calls, so each case has to ask for a new count after changing
        // the cells.
        EXPECT_EQ(parent.IsLarge(true), c.large) << c.what;
    }
}

TEST_F(BaseObject, ComparesNamesNaturallyThenOrderNumbers)
{
    // Compared character by character, Room 10 would come first, and its order number 1 is lower
    // too; a negative result therefore shows that 9 and 10 are compared as numbers and that the
    // name goes before the order number.
    CObj& room9 = Add(L"Room 9", 5);
    CObj& room10 = Add(L"Room 10", 1);
    CObj& same = Add(L"room 9", 7);
    CObj& again = Add(L"Room 9", 5);
    EXPECT_LT(room9.CompareTo(&room10), 0);
    EXPECT_GT(room10.CompareTo(&room9), 0);
    EXPECT_LT(room9.CompareTo(&same), 0);  // equal names: by order number
    EXPECT_EQ(room9.CompareTo(&again), 0);
    // Its order number 0 is the lowest here and still does not bring it forward.
    CObj& unnamed = Add(L"", 0);
    EXPECT_GT(unnamed.CompareTo(&room9), 0);  // empty names last
}

}  // namespace
