/*
 * Tests the behaviour that object collections share, mostly on a collection of teachers: adding,
 * numbering, finding, removing and collecting objects, and the property rows and settings that
 * describe them. The Collection fixture adds objects through the collection, and the tests then
 * look at the result from several sides, such as the institution's id and name indexes, the undo
 * records and the modified flag. Later tests leave the fixture and cover the cell rows, the XML
 * written and read for one object, and the storage text of single property values.
 */
#include "foundation/data/DataTreeT.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "model/ObjsObjsLists.h"
#include "model/collections/ObjsCells.h"
#include "model/collections/ObjsHumans.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A collection of teachers whose objects it owns, as the institution's collections own theirs.
class Collection : public testing::Test {
protected:
    // The collection takes over the new object. An order of 0 means that none was chosen, in which
    // case the collection assigns one while adding.
    CObj& Add(const wchar_t* id, const wchar_t* name, int order = 0)
    {
        auto* obj = new CObj(kKindTeacher);
        obj->m_strId = id;
        obj->m_strName = name;
        obj->m_order = order;
        teachers.Add(obj, false, nullptr, false);
        return *obj;
    }

    // Goes through property 2 instead of the member, so whatever the object does on a change of
    // that property happens here too.
    static void SetDeleted(CObj& obj) { obj.SetPropertyValue(CObjProperty(2, CObjPropertyValue(true))); }

    // Declared before teachers, which is a reference into a collection that this institution owns.
    test::TestInstitution school;
    CObjsHumans& teachers = school.AddCollection(std::make_unique<CObjsHumans>(&school, kKindTeacher, L"T", L"t"));
};

TEST_F(Collection, StartsWithItsTreeTheTwoCommonRowsAndNoChange)
{
    EXPECT_EQ(teachers.m_trees.GetCount(), 1);
    // The collection's built-in tree is registered in its own list of trees from the start.
    EXPECT_EQ(teachers.m_trees.GetAt(0), &teachers.m_tree);
    ASSERT_EQ(teachers.m_infos.GetCount(), 2);
    EXPECT_EQ(teachers.m_infos.GetAt(0)->GetPropertyId(), 252);
    EXPECT_EQ(teachers.m_infos.GetAt(1)->GetPropertyId(), 2);
    EXPECT_FALSE(teachers.IsModified());
    EXPECT_EQ(teachers.GetChangeCount(), 0);
    // The id is formed from the T passed to the constructor.
    EXPECT_EQ(teachers.m_strId, L"objslist-T");
    // Collections hang below the institution's lists object, which itself has no parent; the chain
    // ends there.
    EXPECT_EQ(teachers.m_pObjs, &school.Lists());
    EXPECT_EQ(school.Lists().m_pObjs, nullptr);
}

TEST_F(Collection, CountsEveryChangeItIsMarkedWith)
{
    // Two of the three calls pass true, hence the count of 2. Clearing the flag neither counts as
    // a change nor resets the count.
    teachers.SetModified(true);
    teachers.SetModified(true);
    teachers.SetModified(false);
    EXPECT_EQ(teachers.GetChangeCount(), 2);
    EXPECT_FALSE(teachers.IsModified());
}

TEST_F(Collection, NumbersObjectsThatHaveNoOrderYet)
{
    Add(L"T1", L"Ada");
    EXPECT_EQ(Add(L"T2", L"Bea").m_order, 1);  // its place, counting itself
    EXPECT_EQ(Add(L"T3", L"Cy", 12).m_order, 12);
    EXPECT_TRUE(teachers.IsModified());
    // Adding also enters the object in the institution's indexes, by id and by name.
    EXPECT_EQ(school.FindObject(L"T2", kKindTeacher)->m_strName, L"Bea");
    EXPECT_EQ(school.FindByName(kKindTeacher, L"Cy").size(), 1u);
}

TEST_F(Collection, AnObjectAddedAfterARowFollowsTheRowsObjectAndAtTheTopTheInstitution)
{
    CObj& ada = Add(L"T1", L"Ada", 7);
    CDataTreeNode* adaRow = teachers.m_tree.InsertObjectItem(&ada, nullptr, TVI_LAST, false);
    school.m_institutionObject.m_order = 4;
    // Undo records are taken by this local journal, which therefore has to exist before the adds
    // that pass true as their last argument.
    test::TestUndoJournal undo;
    const struct {
        const wchar_t* id;
        CDataTreeNode* after;
        int order;
        CObj* previous;
    } cases[] = {
        {L"T2", adaRow, 8, &ada},
        {L"T3", teachers.m_tree.GetRoot(), 5, &school.m_institutionObject},
    };
    // The new order is that of the predecessor plus one: 7 gives 8 after Ada's row, and the
    // institution's 4 gives 5 at the root. The predecessor and the tree are remembered on the
    // object for undo.
    for (const auto& c : cases) {
        auto* obj = new CObj(kKindTeacher);
        obj->m_strId = c.id;
        teachers.Add(obj, false, c.after, true);
        EXPECT_EQ(obj->m_order, c.order) << c.id;
        EXPECT_EQ(obj->m_pUndoAfterObj, c.previous) << c.id;
        EXPECT_EQ(obj->m_pUndoTree, &teachers.m_tree) << c.id;
    }
}

TEST_F(Collection, KeepsDeletedObjectsOutOfTheNameIndex)
{
    auto* obj = new CObj(kKindTeacher);
    obj->m_strId = L"T9";
    obj->m_strName = L"Gone";
    // Set on the member directly, before the object belongs to a collection, as it would be for an
    // object that arrives deleted.
    obj->m_deleted = true;
    teachers.Add(obj, false, nullptr, false);
    EXPECT_TRUE(school.FindByName(kKindTeacher, L"Gone").empty());
    // Deletion hides the object from searches by name, while its id still resolves, so references
    // to it can be followed.
    EXPECT_EQ(school.FindObject(L"T9", kKindTeacher), obj);

    auto* dropped = new CObj(kKindTeacher);
    dropped->m_strId = L"T10";
    dropped->m_deleted = true;
    // With this switch on, a deleted object does not even enter the id index. The test asks for
    // the id and does not touch the pointer again after Add.
    school.m_droppingDeleted = true;
    teachers.Add(dropped, false, nullptr, false);
    EXPECT_EQ(school.FindObject(L"T10", kKindTeacher), nullptr);
}

TEST_F(Collection, ANewObjectAppearsThroughTheDeletedProperty)
{
    test::TestUndoJournal undo;
    // The active department filter is given to new objects as their department; without it the new
    // teacher would not match the filter in use.
    school.m_departmentFilter.FromText(L"Science", 0, 0, false, false);
    auto* obj = new CObj(kKindTeacher);
    obj->m_strId = L"T1";
    teachers.Add(obj, false, nullptr, true);
    EXPECT_FALSE(obj->IsDeleted());
    EXPECT_TRUE(obj->m_undoAdded);
    // The appearance is recorded as one change of property 2, the deleted property, so undoing can
    // hide the object again.
    EXPECT_EQ(undo.CountRecords(*obj, 2), 1);
    EXPECT_EQ(obj->m_departments.Format(g_DefaultTextFormat), L"Science");
    EXPECT_EQ(obj->m_color, CObj::kNoColor);  // no neighbour with a colour
}

TEST_F(Collection, FindsObjectsWithoutChildrenUnlessParentsAreAsked)
{
    CObj& deleted = Add(L"T1", L"Ada");
    CObj& parent = Add(L"T2", L"Bea");
    CObj& child = Add(L"T3", L"Cy");
    SetDeleted(deleted);
    child.AddParent(parent.m_selfRef);
    // The index counts matching objects, not places in the list. Ada is deleted and Bea has a
    // child, so 0 is already Cy. When parents are asked for, Bea takes 0 and Cy moves to 1.
    EXPECT_EQ(teachers.FindObj(0, false, nullptr, false), &child);
    EXPECT_EQ(teachers.FindObj(0, false, nullptr, true), &parent);
    EXPECT_EQ(teachers.FindObj(1, false, nullptr, true), &child);
    // With a parent given, the search is limited to what lies below it.
    EXPECT_EQ(teachers.FindObj(0, false, &parent, true), &child);
    // An index past the last match and a negative one both give null instead of failing.
    EXPECT_EQ(teachers.FindObj(2, false, nullptr, true), nullptr);
    EXPECT_EQ(teachers.FindObj(-1, false, nullptr, true), nullptr);
    EXPECT_EQ(teachers.FindFirstObj(true, nullptr, true), nullptr);  // nothing shown in the tree
}

TEST_F(Collection, RemovingAParentFreesItsChildren)
{
    CObj& parent = Add(L"T1", L"Ada");
    CObj& child = Add(L"T2", L"Bea");
    CObj& other = Add(L"T3", L"Cy");
    // The child gets two parents, by both ways of adding them, so that removing one can be told
    // from clearing the list.
    child.AddParents(CDataObjs(parent.m_selfRef));
    child.AddParent(other.m_selfRef);
    // Adding had marked the collection, so the flag is cleared first to show that Remove sets it.
    teachers.SetModified(false);
    teachers.Remove(&parent, true);
    EXPECT_EQ(test::Names(*child.GetParents()), L"Cy");
    EXPECT_EQ(school.FindObject(L"T1", kKindTeacher), nullptr);
    EXPECT_TRUE(school.FindByName(kKindTeacher, L"Ada").empty());
    EXPECT_EQ(teachers.m_list.GetCount(), 2);
    EXPECT_TRUE(teachers.IsModified());
}

TEST_F(Collection, RemovesTheDeletedAndEmptiesWhole)
{
    SetDeleted(Add(L"T1", L"Ada"));
    Add(L"T2", L"Bea");
    SetDeleted(Add(L"T3", L"Cy"));
    // Ada and Cy lie on both sides of Bea, so the removal has to continue correctly after taking
    // out an element.
    teachers.RemoveDeleted(true);
    CArray<CObj*> all;
    teachers.GetObjArray(all);
    ASSERT_EQ(all.GetSize(), 1);
    EXPECT_EQ(all[0]->m_strName, L"Bea");
    teachers.RemoveAll();
    EXPECT_EQ(teachers.m_list.GetCount(), 0);
    // RemoveAll leaves the collection unmodified, unlike Remove, which marks it.
    EXPECT_FALSE(teachers.IsModified());
}

TEST_F(Collection, CollectsByLevelAndDepartment)
{
    CObj& top = Add(L"T1", L"Ada");
    CObj& middle = Add(L"T2", L"Bea");
    CObj& bottom = Add(L"T3", L"Cy");
    CObj& away = Add(L"T4", L"Dee");
    CObj& free = Add(L"T5", L"Eve");
    SetDeleted(Add(L"T6", L"Fay"));
    // Builds a chain of three levels, Ada over Bea over Cy. Dee, Eve and the deleted Fay stand
    // alone.
    middle.AddParent(top.m_selfRef);
    bottom.AddParent(middle.m_selfRef);
    away.m_departments.FromText(L"Arts", 0, 0, false, false);
    school.m_departmentFilter.FromText(L"Science", 0, 0, false, false);
    free.m_departments.FromText(L"Science", 0, 0, false, false);

    struct Case {
        bool skipWithChildren, skipWithParents, skipBelowSecond, onlyWithParents, onlyInDepartments;
        const wchar_t* names;
    };
    // Each case after the first sets one switch. Skipping objects with children drops Ada and Bea,
    // skipping those with parents drops Bea and Cy, and skipping below the second level drops Cy
    // alone. The department switch drops Dee, who is in Arts, but keeps Ada, Bea and Cy, who have
    // no department.
    const Case cases[] = {
        {false, false, false, false, false, L"AdaBeaCyDeeEve"},
        {true, false, false, false, false, L"CyDeeEve"},
        {false, true, false, false, false, L"AdaDeeEve"},
        {false, false, true, false, false, L"AdaBeaDeeEve"},
        {false, false, false, true, false, L"BeaCy"},
        {false, false, false, false, true, L"AdaBeaCyEve"},
    };
    for (const Case& c : cases) {
        // The list starts with Dee in it, and the cases without Dee show that CollectRefs replaces
        // the old content instead of adding to it.
        CDataObjs out(away.m_selfRef);
        teachers.CollectRefs(out, c.skipWithChildren, c.skipWithParents, c.skipBelowSecond, c.onlyWithParents, true,
                             c.onlyInDepartments);
        EXPECT_EQ(test::Names(out), c.names);
    }
    // The same four as in the last case above; Fay is deleted and does not count.
    EXPECT_EQ(teachers.CountInDepartments(), 4);
    CDataObjs all;
    teachers.GetAllRefs(all);
    EXPECT_EQ(test::Names(all), L"AdaBeaCyDeeEve");
}

TEST_F(Collection, BuildsTheReferenceTreeDownToTheKeptObjects)
{
    CObj& top = Add(L"T1", L"Ada");
    CObj& kept = Add(L"T2", L"Bea");
    CObj& other = Add(L"T3", L"Cy");
    Add(L"T4", L"Dee");
    kept.AddParent(top.m_selfRef);
    other.AddParent(top.m_selfRef);
    // Writes the tree in depth-first order with one dot per level, so a child of a top-level row
    // appears as .Bea and the nesting can be compared as plain text.
    const auto outline = [](const CDataTreeT<CDataObj>& tree) {
        CString text;
        for (const auto* node = tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNextNode(nullptr, true, false))
            text += CString(L'.', node->GetLevel()) + node->GetItem().m_pObj->m_strName + L" ";
        return text;
    };
    CDataTreeT<CDataObj> full;
    teachers.BuildRefTree(full, nullptr, nullptr, nullptr);
    EXPECT_EQ(outline(full), L"Ada .Bea .Cy Dee ");
    CDataTreeT<CDataObj> pruned;
    const CDataObjs keep(kept.m_selfRef);
    // Ada is not in the keep list but stays, because the path to Bea runs through her. Cy, a
    // sibling of Bea, and Dee lead to nothing kept and are left out.
    teachers.BuildRefTree(pruned, &keep, nullptr, nullptr);
    EXPECT_EQ(outline(pruned), L"Ada .Bea ");
}

TEST_F(Collection, FindsTheEnabledRowThatNamesAKind)
{
    teachers.AddActivitiesProperty();
    // The row exists at this point but is still disabled, and that is enough for it not to be
    // found.
    EXPECT_EQ(teachers.FindInfoForKind(kKindActivity), nullptr);
    teachers.m_infos.Find(42)->m_bEnabled = true;
    EXPECT_EQ(teachers.FindInfoForKind(kKindActivity), teachers.m_infos.Find(42));
    // Exclusion outweighs enabling: the row is still enabled here and yet no longer found.
    teachers.m_infos.Find(42)->m_bExcluded = true;
    EXPECT_EQ(teachers.FindInfoForKind(kKindActivity), nullptr);
}

TEST_F(Collection, OverlapModeFollowsTheEnabledOverlapRow)
{
    teachers.UpdateOverlapMode();
    EXPECT_EQ(teachers.m_nOverlapMode, CObjs::kOverlapAll);
    teachers.AddOverlapProperty();
    // Adding the row changes nothing while it is disabled. The mode is stored by
    // UpdateOverlapMode, so the test calls it after each change before it looks.
    teachers.UpdateOverlapMode();
    EXPECT_EQ(teachers.m_nOverlapMode, CObjs::kOverlapAll);
    EXPECT_EQ(teachers.m_infos.Find(174)->m_pChoices, &school.Lists().m_overlapChoices);
    teachers.m_infos.Find(174)->m_bEnabled = true;
    teachers.UpdateOverlapMode();
    EXPECT_EQ(teachers.m_nOverlapMode, CObjs::kOverlapPerObject);
}

TEST_F(Collection, ResourceRowsComeDisabledWithTheirFlags)
{
    teachers.AddQuantityProperties();
    teachers.AddNoteProperty();
    teachers.AddDepartmentProperty();
    teachers.AddPersonProperties();
    CString ids;
    for (int i = 0; i < teachers.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo& row = *teachers.m_infos.GetAt(i);
        ids.AppendFormat(L"%d ", row.GetPropertyId());
        // The first two rows are the common ones that each collection has; the rows after them
        // come from the calls above and must start disabled.
        if (i >= 2) {
            EXPECT_FALSE(row.m_bEnabled) << row.GetPropertyId();
        }
    }
    // The ids come out in the order of the calls, so swapping two calls would change the order of
    // the rows.
    EXPECT_EQ(ids, L"252 2 270 271 267 268 269 256 257 154 225 149 ");
    EXPECT_TRUE(teachers.m_infos.Find(270)->m_bZeroIsInfinite);
    for (const int computed : {271, 267, 268, 269}) {
        const CObjPropertyInfo& row = *teachers.m_infos.Find(computed);
        // These values are worked out and not entered, so the rows must be both computed and
        // read-only. Of the four, 267 alone has column style 0.
        EXPECT_TRUE(row.m_bComputed && row.m_bReadOnly) << computed;
        EXPECT_EQ(row.m_defaultWidth.m_nWidth, 50) << computed;
        EXPECT_EQ(row.m_nColumnStyle, computed == 267 ? 0 : 2) << computed;
    }
    EXPECT_EQ(teachers.m_infos.Find(257)->m_nRefFlags, 1024);
    EXPECT_EQ(teachers.m_infos.Find(257)->m_pChoices, school.GetDepartmentChoices());
    // The rows were added to the teachers alone; the group collection has not gained one.
    EXPECT_EQ(school.Collection(kKindGroup).m_infos.Find(154), nullptr);
}

TEST_F(Collection, ListSettingsAreRecordedAndMarkTheSchema)
{
    test::TestUndoJournal undo;
    teachers.SetPropertyValue(CObjProperty(155, CObjPropertyValue(CObjs::kSortByShortName)));
    EXPECT_EQ(teachers.m_nSortBy, CObjs::kSortByShortName);
    EXPECT_TRUE(teachers.m_bSchemaChanged);
    EXPECT_EQ(undo.CountRecords(teachers, 155), 1);
    // Reset so that the second call can be judged by itself. Setting the value that is already
    // there must neither mark the schema nor add a second undo record.
    teachers.m_bSchemaChanged = false;
    teachers.SetPropertyValue(CObjProperty(155, CObjPropertyValue(CObjs::kSortByShortName)));
    EXPECT_FALSE(teachers.m_bSchemaChanged);
    EXPECT_EQ(undo.CountRecords(teachers, 155), 1);
    // The lists object records its own settings as well, under itself and not under one of its
    // collections.
    school.Lists().SetPropertyValue(CObjProperty(158, CObjPropertyValue(1)));
    EXPECT_EQ(undo.CountRecords(school.Lists(), 158), 1);
}

TEST_F(Collection, SavedListSettingsHoldNoObjectsAndOfferTheirValuesInOrder)
{
    CObjsObjsLists& lists = school.Lists();
    EXPECT_EQ(lists.FindObj(0, false, nullptr, true), nullptr);
    CDataObjs refs;
    lists.CollectRefs(refs, false, false, false, false, true, false);
    EXPECT_TRUE(refs.IsEmpty());
    // Returns the data numbers of the top-level rows in display order and checks the style of each
    // on the way.
    const auto values = [](CDataTree& tree) {
        std::vector<DWORD> data;
        for (const CDataTreeNode* node = tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
            data.push_back(node->GetItem().GetData());
            EXPECT_EQ(node->GetItem().GetStyle(), 0x400u);
        }
        return data;
    };
    // The display order is not numeric: the entry with data 4, the 45 minutes, stands between 1
    // and 2. The number is what identifies a choice, so its place may differ.
    EXPECT_EQ(values(lists.m_timeQtySumChoices), (std::vector<DWORD>{0, 1, 4, 2}));
    EXPECT_EQ(lists.m_timeQtySumChoices.FindItemByData(4, nullptr, false)->GetItem().GetText(), L"45 Minutes");
    EXPECT_EQ(values(lists.m_perCellChoices), (std::vector<DWORD>{0, 2, 1}));
    EXPECT_EQ(lists.m_perCellChoices.FindItemByData(2, nullptr, false)->GetItem().GetText(), L"Yes; Only One");
    EXPECT_EQ(lists.m_perCellChoices.GetColumn(0)->title, L"Please choose:");
    EXPECT_EQ(values(lists.m_qtySumChoices), (std::vector<DWORD>{2, 0, 1}));
    EXPECT_EQ(lists.m_infos.GetCount(), 19);
    EXPECT_EQ(lists.m_infos.Find(181)->m_pChoices, school.GetSetTypeChoices());
    EXPECT_EQ(lists.m_infos.Find(165)->m_strAttr, L"isteacherspercell");
}

TEST(CellProperties, OfferTheCellRowsInOrderAndTheirNumbering)
{
    test::TestInstitution school;
    const CObjsCells cells(&school);
    CString rows;
    for (int i = 0; i < cells.m_infos.GetCount(); ++i)
        rows.AppendFormat(L"%d ", cells.m_infos.GetAt(i)->GetPropertyId());
    // The two common rows lead here too, and the cell's own rows follow them.
    EXPECT_EQ(rows, L"252 2 90 91 92 228 93 197 205 217 145 146 99 95 98 94 96 97 294 295 296 27 ");
    const CObjPropertyInfo& teachers = *cells.m_infos.Find(94);
    // Key and attribute of a reference row are both c- followed by the letter of the kind, as in
    // c-T for teachers.
    EXPECT_EQ(teachers.m_strId, L"c-T");
    EXPECT_EQ(teachers.m_strAttr, L"c-T");
    EXPECT_EQ(teachers.m_nRefKind, kKindTeacher);
    EXPECT_EQ(cells.m_infos.Find(99)->m_strAttr, L"c-U");
    // An empty attribute marks a row that is offered but has no place in the XML.
    EXPECT_EQ(cells.m_infos.Find(92)->m_strAttr, L"");
    for (const int disabled : {294, 296, 146})
        EXPECT_FALSE(cells.m_infos.IsEnabled(disabled)) << disabled;
    EXPECT_TRUE(cells.m_infos.IsEnabled(295));
    EXPECT_TRUE(cells.m_infos.Find(295)->m_bExtra);
    EXPECT_TRUE(cells.m_infos.Find(294)->m_bExtra);

    std::vector<DWORD> values;
    std::vector<bool> editable;
    for (const CDataTreeNode* node = cells.m_seqNumTree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        values.push_back(node->GetItem().GetData());
        BYTE kind = 0;
        // A row counts as editable only if its second cell reports an edit kind and that kind is
        // 1. The variable is reset for each row, so an answer cannot carry over from the previous
        // one.
        editable.push_back(node->GetItem().GetCellEditKind(1, kind) && kind == 1);
    }
    // Item data is unsigned, so the -1 entry has to be cast before comparing. The middle row alone
    // can be edited.
    EXPECT_EQ(values, (std::vector<DWORD>{0, 1, static_cast<DWORD>(-1)}));
    EXPECT_EQ(editable, (std::vector<bool>{false, true, false}));
}

// A teacher with a count of its own, of the range whose zero the schema decides to write or not.
class CountingTeacher final : public CObj {
public:
    CountingTeacher() : CObj(kKindTeacher) {}
    // Property values are reached through the address returned here. Number 125 leads to the
    // counter, and everything else must go on to CObj, or the id and the name would be lost.
    void* GetMemberPtr(int propId) override { return propId == 125 ? &m_count : CObj::GetMemberPtr(propId); }
    int m_count = 0;
};

// What an object element holds, by the row's flags and the value.
TEST(ObjectXml, WritesOneAttributePerRowWithAText)
{
    test::TestInstitution school;
    CObjs& teachers = school.Collection(kKindTeacher);
    // Uses one text as both key and attribute name. Attributes are written in the order of the
    // rows, so the order of these calls fixes the expected text.
    const auto row = [&](int propId, const wchar_t* attr) {
        return teachers.m_infos.Add(std::make_unique<CObjPropertyInfo>(propId, kKindTeacher, attr, 0, attr, -1, 0,
                                                                       nullptr, L"", false));
    };
    row(246, L"N");
    row(26, L"z");
    row(256, L"h");
    row(125, L"c");
    row(300, L"u");
    row(42, L"");  // stored nowhere
    // Not added to the collection: WriteXml finds the tag and the rows through the object's kind,
    // and a local object could not be handed over to an owner.
    CountingTeacher teacher;
    teacher.m_strId = L"T1";
    teacher.m_strName = L"Ada";

    CDataMemoryXml xml;
    CDataXml::xml_node element = xml.CreateRoot(L"any");
    teacher.WriteXml(element);
    // The note is empty, the counter is 0 and 300 yields no text, so none of them appears. A
    // missing colour does have a text and is written.
    EXPECT_EQ(test::XmlText(element), "<t i=\"T1\" N=\"Ada\" z=\"0xffffff\"/>\n");

    // The flag makes zero a meaningful value, so the same counter of 0 now appears as c="0".
    teachers.m_infos.Find(125)->m_bZeroIsInfinite = true;
    teacher.m_deleted = true;
    element = xml.CreateRoot(L"any");
    teacher.WriteXml(element);
    // The deletion mark follows the id directly, as its row is second among the common ones.
    // Reading depends on that position.
    EXPECT_EQ(test::XmlText(element), "<t i=\"T1\" x=\"1\" N=\"Ada\" z=\"0xffffff\" c=\"0\"/>\n");
}

TEST(ObjectXml, ReadsThePresentAttributesAndStopsAfterADroppedDeletion)
{
    test::TestInstitution school;
    CObjs& teachers = school.Collection(kKindTeacher);
    teachers.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(246, kKindTeacher, L"name", 0, L"N", -1, 0, nullptr, L"", false));
    teachers.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(256, kKindTeacher, L"note", 0, L"h", -1, 0, nullptr, L"", false));
    // Row order, not attribute order, drives the reading. An attribute without a row, such as q,
    // is passed over.
    const CDataMemoryXml xml = test::ParseXml("<t i=\"T1\" N=\"Ada\" h=\"\" q=\"ignored\"/>");
    CObj teacher(kKindTeacher);
    // Filled beforehand so that an empty attribute which overwrites can be told from one that is
    // skipped.
    teacher.m_strNote = L"kept?";
    teacher.ReadXml(xml.GetRootElement());
    EXPECT_EQ(teacher.m_strId, L"T1");
    EXPECT_EQ(teacher.m_strName, L"Ada");
    EXPECT_EQ(teacher.m_strNote, L"");  // present and empty

    school.m_droppingDeleted = true;
    const CDataMemoryXml deleted = test::ParseXml("<t i=\"T2\" x=\"1\" N=\"Bea\"/>");
    CObj gone(kKindTeacher);
    gone.ReadXml(deleted.GetRootElement());
    EXPECT_EQ(gone.m_strId, L"T2");
    EXPECT_TRUE(gone.IsDeleted());
    // The XML holds Bea, but reading ended at the deletion mark. The id was read because its row
    // comes before that mark.
    EXPECT_EQ(gone.m_strName, L"");
}

// Storage texts of every value type and what they read back as.
TEST(PropertyStorageText, RoundTripsEveryValueType)
{
    test::TestInstitution school;
    struct Case {
        int propId;
        const wchar_t* text;  // as read
        int options;
        const wchar_t* stored;  // as written back
    };
    // In #102030 red comes first, while the stored number keeps red in the lowest byte, which
    // gives 0x302010. For 117 a zero is written only if the options ask for it, and with
    // kTextFromZero the -1 and the empty text both come back empty. 24:00 stays as it is and does
    // not become 0:00. Dates put the day first, and 31/2/2024, which does not exist, reads as no
    // date.
    const Case cases[] = {
        {1, L"1", 0, L"1"},
        {1, L"7", 0, L"1"},
        {1, L"", 0, L"0"},
        {26, L"0xffffff", 0, L"0xffffff"},
        {26, L"#102030", 0, L"0x302010"},
        {117, L"0", 0, L""},
        {117, L"0", CObjProperty::kTextWriteZero, L"0"},
        {117, L"-3", 0, L"-3"},
        {117, L"", CObjProperty::kTextFromZero, L""},
        {117, L"0", CObjProperty::kTextFromZero | CObjProperty::kTextWriteZero, L"0"},
        {117, L"-1", CObjProperty::kTextFromZero | CObjProperty::kTextWriteZero, L""},
        {148, L"1.50", 0, L"1.5"},
        {155, L"0", 0, L"0"},
        {184, L"3, 1, 2", 0, L"3, 1, 2"},
        {191, L"8:30", 0, L"8:30"},
        {191, L"24:00", 0, L"24:00"},
        {191, L"'1:15", 0, L"'1:15"},
        {191, L"", 0, L""},
        {209, L"1:45", 0, L"1:45"},
        {219, L"5/3/2024", 0, L"5/3/2024"},
        {219, L"05/03/2024", 0, L"5/3/2024"},
        {219, L"31/2/2024", 0, L""},
        {219, L"", 0, L""},
        {230, L"any text", 0, L"any text"},
    };
    for (const Case& c : cases) {
        CObjProperty value(c.propId, nullptr);
        value.FromText(c.text, c.options);
        // Several cases share a property id, so the position in the table is printed as well to
        // tell which one failed.
        EXPECT_EQ(value.ToText(c.options), c.stored) << c.propId << " " << static_cast<int>(&c - cases);
    }
}

TEST(PropertyStorageText, ReferencesAreReadAmongTheirKind)
{
    test::TestInstitution school;
    school.Add(kKindTeacher, L"T1", L"Ada");
    school.Add(kKindGroup, L"G1", L"7a");
    CObjPropertyInfo row(76, kKindActivity, L"teachers", 0, L"t", kKindTeacher, 0, nullptr, L"", false);
    CObjProperty value(row);
    // T1 is kept. G1 exists but is a group, and T9 does not exist at all; both vanish without an
    // error, and the text written back is shorter than the one read.
    value.FromText(L"T1,G1,T9", 0);
    EXPECT_EQ(value.ToText(0), L"T1");
}

}  // namespace
