/*
 * Checks what setting a property does beyond storing the value: it keeps the name and identifier
 * indexes, the tree nodes, the links between parents and children, the change counts and the
 * journal in step. The fixture holds an institution and a journal, and its helpers pass values
 * through SetPropertyValue, so a test sees the same side effects as other callers. Tests then
 * compare the object's members, lookups in the institution and the number of records. Several also
 * call Undo, which must bring back both the values and what was derived from them.
 */
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PropertyAccess : public testing::Test {
protected:
    // Properties are given as numbers here. As the tests show, 246 writes m_strName, 252 m_strId
    // and 2 the deleted mark, while 40 holds the parents and 41 the children.
    static void Set(CObj& obj, int propId, const CObjPropertyValue& value)
    {
        obj.SetPropertyValue(CObjProperty(propId, value));
    }
    // The list is built from self references in the order given, which lets a test pass objects
    // unsorted and check the order in which they are stored.
    static void SetList(CObj& obj, int propId, std::initializer_list<CObj*> objs)
    {
        CDataObjs list;
        for (CObj* listed : objs)
            list.Add(listed->m_selfRef);
        Set(obj, propId, CObjPropertyValue(list));
    }
    static CString Text(CObj& obj, int propId)
    {
        CString text;
        obj.GetPropertyText(text, propId);
        return text;
    }
    // Asks the institution's name index, not the objects, so a stale or missing entry shows up
    // even when m_strName is right.
    std::vector<CObj*> Named(int kind, const wchar_t* name) const { return school.FindByName(kind, name); }

    test::TestInstitution school;
    test::TestUndoJournal journal;
};

using Objects = std::vector<CObj*>;

TEST_F(PropertyAccess, RenameDeleteAndRestoreKeepTheNameIndex)
{
    CObj& ann = school.Add(kKindTeacher, L"T1", L"Ann");
    // A second name is indexed beside the first, so both must lead to the same object.
    Set(ann, 250, CObjPropertyValue(L"AN"));
    EXPECT_EQ(Named(kKindTeacher, L"Ann"), Objects{&ann});
    EXPECT_EQ(Named(kKindTeacher, L"AN"), Objects{&ann});

    Set(ann, 246, CObjPropertyValue(L"Bea"));
    EXPECT_TRUE(Named(kKindTeacher, L"Ann").empty());
    EXPECT_EQ(Named(kKindTeacher, L"Bea"), Objects{&ann});

    // Deletion takes the object out of the index under both names, yet the object keeps the names,
    // which restoring needs.
    Set(ann, 2, CObjPropertyValue(true));
    EXPECT_TRUE(ann.IsDeleted());
    EXPECT_TRUE(Named(kKindTeacher, L"Bea").empty());
    EXPECT_TRUE(Named(kKindTeacher, L"AN").empty());

    // A deleted object stays out of the index under its new name, and enters it when restored.
    Set(ann, 246, CObjPropertyValue(L"Cid"));
    EXPECT_TRUE(Named(kKindTeacher, L"Cid").empty());
    Set(ann, 2, CObjPropertyValue(false));
    EXPECT_EQ(Named(kKindTeacher, L"Cid"), Objects{&ann});
    EXPECT_EQ(Named(kKindTeacher, L"AN"), Objects{&ann});

    // Two renames and two changes of the deleted mark are counted; adding the object with its
    // first name left no record for 246.
    EXPECT_EQ(journal.CountRecords(ann, 246), 2);
    EXPECT_EQ(journal.CountRecords(ann, 2), 2);
    // One call takes back all the edits of this test, not just the last. The second name was set
    // after the object was added, so it goes too.
    journal.Undo();
    EXPECT_EQ(ann.m_strName, CString(L"Ann"));
    EXPECT_FALSE(ann.IsDeleted());
    EXPECT_EQ(Named(kKindTeacher, L"Ann"), Objects{&ann});
    EXPECT_TRUE(Named(kKindTeacher, L"AN").empty());
}

TEST_F(PropertyAccess, DeletingHidesTheTreeNodesAndRestoringShowsThem)
{
    CObj& ann = school.Add(kKindTeacher, L"T1", L"Ann");
    CDataTree tree(nullptr, 0);
    CDataTreeNode* node = tree.InsertItem(L"Ann", nullptr, nullptr, nullptr, false);
    // The object has to know its node: deletion reaches the tree through m_treeNodes and hides the
    // node instead of removing it, so that restoring can show it again.
    ann.m_treeNodes.Add(node);
    Set(ann, 2, CObjPropertyValue(true));
    EXPECT_FALSE(node->IsVisible());
    Set(ann, 2, CObjPropertyValue(false));
    EXPECT_TRUE(node->IsVisible());
}

TEST_F(PropertyAccess, AnIdentifierMovesInTheIdentifierIndex)
{
    CObj& ann = school.Add(kKindTeacher, L"T1", L"Ann");
    Set(ann, 252, CObjPropertyValue(L"T9"));
    EXPECT_EQ(ann.m_strId, CString(L"T9"));
    EXPECT_EQ(school.FindObject(L"T9", kKindTeacher), &ann);
    // The old identifier must be gone from the index, or a lookup of T1 would still lead to an
    // object now called T9.
    EXPECT_EQ(school.FindObject(L"T1", -1), nullptr);
}

TEST_F(PropertyAccess, AnObjectOutsideACollectionStoresWithoutIndexOrJournal)
{
    CObj loose(kKindTeacher);
    Set(loose, 246, CObjPropertyValue(L"Ann"));
    Set(loose, 252, CObjPropertyValue(L"T5"));
    Set(loose, 2, CObjPropertyValue(true));
    EXPECT_EQ(loose.m_strName, CString(L"Ann"));
    EXPECT_EQ(loose.m_strId, CString(L"T5"));
    EXPECT_TRUE(loose.m_deleted);
    // The changes are stored and counted, one for each of the three properties; what is left out
    // is the work done through a collection.
    EXPECT_EQ(loose.m_changeCount, 3);
    EXPECT_TRUE(journal.m_records.empty());
    EXPECT_TRUE(Named(kKindTeacher, L"Ann").empty());
}

TEST_F(PropertyAccess, WhatIsEqualOrCannotBeSetChangesNothing)
{
    CObj& ann = school.Add(kKindTeacher, L"T1", L"Ann");
    CObj& activity = school.Add(6, L"A1");
    // The activity is added to the member directly, so the counts and the journal are still
    // untouched when the cases begin.
    ann.m_activities.Add(activity.m_selfRef);
    // Adding objects may change the count of the collection, so the test compares with this value
    // instead of with 0.
    const int collectionChanges = ann.m_pObjs->GetChangeCount();
    CDataObjs none;

    struct Case {
        const char* what;
        CObjProperty value;
    };
    // The object is not reset between cases, so its change count must still be 0 after the last
    // one. The cases cover an equal value, two properties that cannot be set from here, and one
    // without a member to store it.
    const Case cases[] = {
        {"the same name", CObjProperty(246, CObjPropertyValue(L"Ann"))},
        {"the activities", CObjProperty(42, CObjPropertyValue(none))},
        {"the activities' texts", CObjProperty(260, CObjPropertyValue(L"A1"))},
        {"a property the object has no member for", CObjProperty(120, CObjPropertyValue(4))},
    };
    for (const Case& c : cases) {
        ann.SetPropertyValue(c.value);
        EXPECT_EQ(ann.m_changeCount, 0) << c.what;
    }
    // The second case passed an empty list; had it been stored, the activity would be lost.
    EXPECT_EQ(ann.m_activities.GetCount(), 1);
    EXPECT_TRUE(journal.m_records.empty());
    EXPECT_EQ(ann.m_pObjs->GetChangeCount(), collectionChanges);
}

TEST_F(PropertyAccess, ExtraPropertiesKeepTheirValues)
{
    CObj& ann = school.Add(kKindTeacher, L"T1", L"Ann");
    CObjProperty value;
    // Reading a property that was not set yet gives a result without a value, but with the number
    // asked for.
    EXPECT_FALSE(ann.GetPropertyValue(value, 300).HasValue());
    EXPECT_EQ(value.GetPropertyId(), 300);
    Set(ann, 300, CObjPropertyValue(L"tall"));
    EXPECT_EQ(Text(ann, 300), CString(L"tall"));
    EXPECT_EQ(journal.CountRecords(ann, 300), 1);
    // The record keeps the absence of a value as the earlier state, which differs from an empty
    // text.
    EXPECT_FALSE(journal.m_records[0].before.HasValue());
}

TEST_F(PropertyAccess, DepartmentsAreATextList)
{
    CObj& ann = school.Add(kKindTeacher, L"T1", L"Ann");
    // The text is split at the comma and the blank after it is dropped: the second entry is
    // "Arts", and reading joins the entries with a comma and a blank again.
    Set(ann, 257, CObjPropertyValue(L"Science, Arts"));
    ASSERT_EQ(ann.m_departments.GetCount(), 2);
    EXPECT_EQ(ann.m_departments.GetAt(1).m_strText, CString(L"Arts"));
    EXPECT_EQ(Text(ann, 257), CString(L"Science, Arts"));
    // The same text gives the same list, so the second call does not raise the change count.
    Set(ann, 257, CObjPropertyValue(L"Science, Arts"));
    EXPECT_EQ(ann.m_changeCount, 1);
}

TEST_F(PropertyAccess, TheMaximumQuantityIsNormalised)
{
    struct Case {
        bool countsInPeriods;
        const wchar_t* entered;
        const wchar_t* stored;
    };
    // When counting in periods, "-3" is raised to 0 and "2-4" is cut to its first number, 2, while
    // "1:30" stays a time. Otherwise a bare number is taken as hours, so "3" becomes "3:00".
    const Case cases[] = {
        {true, L"-3", L"0"}, {true, L"2-4", L"2"}, {true, L"7", L"7"}, {true, L"1:30", L"1:30"},
        {true, L"", L""}, {false, L"3", L"3:00"}, {false, L"2:05", L"2:05"},
    };
    for (const Case& c : cases) {
        school.m_countsInPeriods = c.countsInPeriods;
        CObj& obj = school.Add(kKindTeacher, L"");
        // The starting value differs from all the expected ones, so the case with an empty text
        // shows that it was really stored.
        obj.m_strMaxPlannedQty = L"9";
        Set(obj, 270, CObjPropertyValue(c.entered));
        EXPECT_EQ(obj.m_strMaxPlannedQty, CString(c.stored)) << c.entered;
    }
}

TEST_F(PropertyAccess, ParentsAreStoredInTheirOrder)
{
    CObj& child = school.Add(kKindGroup, L"G0", L"Child");
    CObj& a = school.Add(kKindGroup, L"G1", L"Room 10");
    CObj& b = school.Add(kKindGroup, L"G2", L"Room 9");
    CObj& c = school.Add(kKindGroup, L"G3", L"Room 11");
    // The parents are passed as 10, 11, 9 and stored as 9, 10, 11. The numbers inside the names
    // are compared by value; plain text order would put "Room 10" before "Room 9".
    SetList(child, 40, {&a, &c, &b});
    EXPECT_EQ(test::Names(child.m_parents), CString(L"Room 9Room 10Room 11"));
    // Setting the parents also enters the child in the list of each of them.
    for (CObj* parent : {&a, &b, &c})
        EXPECT_EQ(parent->m_children.Find(child.m_selfRef), 0);
}

TEST_F(PropertyAccess, ChildrenSetAsAPropertyChangeBothSides)
{
    CObj& parent = school.Add(kKindGroup, L"P", L"P");
    CObj& a = school.Add(kKindGroup, L"A", L"A");
    CObj& b = school.Add(kKindGroup, L"B", L"B");
    CObj& c = school.Add(kKindGroup, L"C", L"C");
    CObj& other = school.Add(kKindGroup, L"O", L"O");
    // B starts with a parent of its own, to show that becoming a child of P adds a parent and does
    // not replace O.
    b.SetParent(other.m_selfRef, false);

    SetList(parent, 41, {&b, &a});
    EXPECT_EQ(test::Names(parent.m_children), CString(L"AB"));
    EXPECT_EQ(test::Names(a.m_parents), CString(L"P"));
    EXPECT_EQ(test::Names(b.m_parents), CString(L"OP"));

    // B stays, A leaves and C joins. A loses its only parent, and B must not be entered a second
    // time.
    SetList(parent, 41, {&b, &c});
    EXPECT_EQ(test::Names(parent.m_children), CString(L"BC"));
    EXPECT_TRUE(a.m_parents.IsEmpty());
    EXPECT_EQ(test::Names(c.m_parents), CString(L"P"));
    EXPECT_EQ(test::Names(*parent.GetCachedDescendants(false)), CString(L"BC"));

    // The parent's list and each child's are recorded once per change.
    EXPECT_EQ(journal.CountRecords(parent, 41), 2);
    // A was linked and then unlinked, which makes two records. B was linked to P once and kept by
    // the second list, and C was linked once. The earlier SetParent on B left no record, so Undo
    // goes back to O and not further.
    EXPECT_EQ(journal.CountRecords(a, 40), 2);
    EXPECT_EQ(journal.CountRecords(b, 40), 1);
    EXPECT_EQ(journal.CountRecords(c, 40), 1);
    journal.Undo();
    EXPECT_TRUE(parent.m_children.IsEmpty());
    EXPECT_EQ(test::Names(b.m_parents), CString(L"O"));
    EXPECT_TRUE(c.m_parents.IsEmpty());
}

TEST_F(PropertyAccess, DeletingAParentDeletesOnlyTheChildrenWithoutAnotherParent)
{
    // P and Q on top; C1 below P only, C2 below P and Q; G below C1 and C2; H below C1 only.
    CObj& p = school.Add(kKindGroup, L"P", L"P");
    CObj& q = school.Add(kKindGroup, L"Q", L"Q");
    CObj& c1 = school.Add(kKindGroup, L"C1", L"C1");
    CObj& c2 = school.Add(kKindGroup, L"C2", L"C2");
    CObj& g = school.Add(kKindGroup, L"G", L"G");
    CObj& h = school.Add(kKindGroup, L"H", L"H");
    c1.SetParent(p.m_selfRef, false);
    SetList(c2, 40, {&p, &q});
    SetList(g, 40, {&c1, &c2});
    h.SetParent(c1.m_selfRef, false);
    // Building the tree leaves records. Clearing them makes the count of five exact and makes Undo
    // stop at the finished tree.
    journal.m_records.clear();

    // The deletion goes down level by level. C1 has no parent but P and is deleted, then H for the
    // same reason below C1. C2 still has Q and G still has C2, so those two merely lose the
    // deleted parent.
    Set(p, 2, CObjPropertyValue(true));
    EXPECT_TRUE(c1.IsDeleted());
    EXPECT_TRUE(h.IsDeleted());
    EXPECT_FALSE(c2.IsDeleted());
    EXPECT_FALSE(g.IsDeleted());
    EXPECT_EQ(test::Names(c2.m_parents), CString(L"Q"));
    EXPECT_EQ(test::Names(g.m_parents), CString(L"C2"));
    EXPECT_EQ(test::Names(p.m_children), CString(L"C1"));  // a deleted child keeps its parent
    EXPECT_TRUE(Named(kKindGroup, L"C1").empty());
    EXPECT_TRUE(Named(kKindGroup, L"H").empty());

    struct Recorded {
        CObj* obj;
        int propId;
    };
    for (const Recorded& r : {Recorded{&p, 2}, Recorded{&c1, 2}, Recorded{&h, 2}, Recorded{&c2, 40}, Recorded{&g, 40}})
        EXPECT_EQ(journal.CountRecords(*r.obj, r.propId), 1) << static_cast<LPCTSTR>(r.obj->m_strName) << " " << r.propId;
    // No record of P's children is among the five, although C2 left that list; the change is
    // recorded on the child's side.
    EXPECT_EQ(journal.m_records.size(), 5u);

    journal.Undo();
    for (CObj* obj : {&p, &c1, &h})
        EXPECT_FALSE(obj->IsDeleted());
    EXPECT_EQ(test::Names(c2.m_parents), CString(L"PQ"));
    EXPECT_EQ(test::Names(g.m_parents), CString(L"C1C2"));
    // C2 is back among P's children without a record of that list, because restoring the parents
    // of C2 restores the other side as well.
    EXPECT_EQ(test::Names(p.m_children), CString(L"C1C2"));
    EXPECT_EQ(Named(kKindGroup, L"H"), Objects{&h});
}

TEST_F(PropertyAccess, ADeletionIsCountedByEveryAncestor)
{
    CObj& top = school.Add(kKindGroup, L"T", L"T");
    CObj& middle = school.Add(kKindGroup, L"M", L"M");
    CObj& leaf = school.Add(kKindGroup, L"L", L"L");
    middle.SetParent(top.m_selfRef, false);
    leaf.SetParent(middle.m_selfRef, false);
    // The links made above may have raised the counts already, so the test compares against values
    // taken here.
    const int topChanges = top.m_changeCount;
    const int middleChanges = middle.m_changeCount;
    Set(leaf, 246, CObjPropertyValue(L"Leaf"));
    EXPECT_EQ(top.m_changeCount, topChanges);  // a change of a name is not counted above
    Set(leaf, 2, CObjPropertyValue(true));
    // Each level above the deleted object counts the deletion once, the direct parent as well as
    // the one above it.
    EXPECT_EQ(middle.m_changeCount, middleChanges + 1);
    EXPECT_EQ(top.m_changeCount, topChanges + 1);
}

TEST_F(PropertyAccess, PurgingTakesDeletedReferencesOut)
{
    CObjs& groups = school.Collection(kKindGroup);
    groups.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(41, kKindGroup, L"children", 0, L"", kKindGroup, 0, nullptr, L"", false));
    CObj& parent = school.Add(kKindGroup, L"P", L"P");
    CObj& kept = school.Add(kKindGroup, L"K", L"K");
    CObj& gone = school.Add(kKindGroup, L"D", L"D");
    SetList(parent, 41, {&kept, &gone});
    // Marking the object as deleted does not take it out of its parent's list; that is left to the
    // purge.
    Set(gone, 2, CObjPropertyValue(true));
    // The result tells whether something was removed. The parent of K is alive, so there is
    // nothing to do, while P still lists the deleted object.
    EXPECT_FALSE(kept.PurgeDeletedReferences());
    EXPECT_TRUE(parent.PurgeDeletedReferences());
    EXPECT_EQ(test::Names(parent.m_children), CString(L"K"));
    // The link is cut on both sides, although the purge was called on the parent.
    EXPECT_TRUE(gone.m_parents.IsEmpty());
    CObj loose(kKindGroup);
    // Without a collection the call returns false and removes nothing.
    EXPECT_FALSE(loose.PurgeDeletedReferences());
}

TEST_F(PropertyAccess, TextsOfValues)
{
    CObj& ann = school.Add(kKindTeacher, L"T1", L"Ann");
    EXPECT_EQ(Text(ann, 246), CString(L"Ann"));
    // This is the text for display; the storage text of a false value, used in other tests, is 0.
    EXPECT_EQ(Text(ann, 2), CString(L"No"));
    ann.SetColorFromIndex(true, 0);
    EXPECT_TRUE(ann.HasColor());
    EXPECT_EQ(journal.CountRecords(ann, 26), 1);
}

}  // namespace
