/*
 * Checks the collection of changes days and the collection of changes weeks nested in it as
 * m_weeks: their schemas, modified marks, saving, loading and bold tree rows. The fixture puts one
 * week and one day of that week into them. Saving and loading go through the days collection,
 * which handles the weeks along with its own objects: a save clears both marks and writes neither
 * part, and a load leaves both collections empty.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjDay.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjWeek.h"
#include "model/collections/ObjsChangesDays.h"
#include "model/dates/WeekdayChoices.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The keys and XML attributes of the schema, in order.
CString RowTexts(const CObjs& objs)
{
    CString rows;
    for (int i = 0; i < objs.m_infos.GetCount(); ++i) {
        const CObjPropertyInfo* row = objs.m_infos.GetAt(i);
        // A row without an attribute still shows its key, so the weekday row reads "weekday= " in
        // the expected text.
        rows += row->m_strId + L"=" + row->m_strAttr + L" ";
    }
    return rows;
}

class ChangesCalendar : public testing::Test {
protected:
    ChangesCalendar()
    {
        // The week comes first because the day is constructed with the week's m_selfRef.
        auto& week = Take(changes.m_weeks, new CObjChangesWeek(), L"CW1");
        Take(changes, new CObjChangesDay(week.m_selfRef), L"CD1").m_date = COleDateTime(2024, 1, 8, 0, 0, 0);
    }

    template <class Obj>
    static Obj& Take(CObjs& objs, Obj* obj, const wchar_t* id)
    {
        // The id is set before Add, so the object already has it when it enters the collection.
        // Returning the concrete type lets the caller go on to set fields such as m_date.
        obj->m_strId = id;
        objs.Add(obj, false, nullptr, false);
        return *obj;
    }

    test::TestInstitution school;
    CObjsChangesDays& changes = school.AddCollection(std::make_unique<CObjsChangesDays>(&school));
};

TEST_F(ChangesCalendar, CollectionsHaveTheTagsAndRowsOfTheirKinds)
{
    EXPECT_EQ(changes.m_nItemKind, kKindChangesDay);
    EXPECT_EQ(changes.m_strTag, CString(L"dates"));
    EXPECT_EQ(changes.m_strItemTag, CString(L"date"));
    EXPECT_EQ(RowTexts(changes), CString(L"id=i del=x name=N short=k weekdate=weekdate date=date weekday= "));
    EXPECT_EQ(changes.m_weeks.m_nItemKind, kKindChangesWeek);
    EXPECT_EQ(changes.m_weeks.m_strTag, CString(L"weekdates"));
    EXPECT_EQ(changes.m_weeks.m_strItemTag, CString(L"weekdate"));
    EXPECT_EQ(RowTexts(changes.m_weeks), CString(L"id=i del=x name=N short=k start-date=H end-date=J "));

    const CObjPropertyInfo* week = changes.m_infos.FindByKey(L"weekdate");
    EXPECT_EQ(week->GetPropertyId(), 40);
    EXPECT_EQ(week->m_nRefKind, kKindChangesWeek);
    // The weekday row has no attribute. Its choices are compared by address, so it has to use the
    // shared table itself and not an equal copy.
    const CObjPropertyInfo* weekday = changes.m_infos.FindByKey(L"weekday");
    EXPECT_EQ(weekday->GetPropertyId(), 185);
    EXPECT_EQ(weekday->m_pChoices, &g_WeekdayChoices);
    EXPECT_EQ(changes.m_infos.FindByKey(L"name")->m_defaultWidth.Format(), CString(L"50%"));
    EXPECT_EQ(changes.m_weeks.m_infos.FindByKey(L"name")->m_defaultWidth.Format(), CString(L"100%"));
}

TEST_F(ChangesCalendar, AddingChangesDaysAndWeeksMarksNothingChanged)
{
    // The fixture's constructor has already added a week and a day, so there is nothing left to do
    // here but look at the marks.
    EXPECT_FALSE(changes.IsModified());
    EXPECT_FALSE(changes.m_weeks.IsModified());
}

TEST_F(ChangesCalendar, SavingWritesNothingAndClearsTheModifiedMarks)
{
    // Both marks are set so that the one SaveXml call on the days has to clear the mark of the
    // weeks as well.
    changes.SetModified(true);
    changes.m_weeks.SetModified(true);
    CDataContainerFile container;
    changes.SaveXml(container);
    EXPECT_FALSE(changes.IsModified());
    EXPECT_FALSE(changes.m_weeks.IsModified());
    EXPECT_FALSE(container.ReadXml(L"dates").GetRootElement().has_name());
    EXPECT_FALSE(container.ReadXml(L"weekdates").GetRootElement().has_name());
    // The day is still in memory, so saving drops the marks but not the objects.
    EXPECT_EQ(changes.m_list.GetCount(), 1);
}

TEST_F(ChangesCalendar, LoadingADocumentEmptiesBoth)
{
    CDataMemoryXml stored;
    // The part does hold a date element, yet the count expected after the load is 0: the fixture's
    // objects go and none is made from the XML.
    stored.CreateRoot(L"dates").append_child(CDataXml::node_element).set_name(L"date");
    CDataContainerFile container;
    container.WriteXml(stored, CString());
    changes.SetModified(true);
    changes.m_weeks.SetModified(true);

    changes.LoadXml(container);
    EXPECT_EQ(changes.m_list.GetCount(), 0);
    EXPECT_EQ(changes.m_weeks.m_list.GetCount(), 0);
    EXPECT_FALSE(changes.IsModified());
    EXPECT_FALSE(changes.m_weeks.IsModified());
}

TEST_F(ChangesCalendar, RowsOfChangesWeeksAreBold)
{
    CObj* week = changes.m_weeks.m_list.GetHead();
    CObj* day = changes.m_list.GetHead();
    // The casts give both pointers one type, which the braced list needs.
    for (CObjs* objs : {static_cast<CObjs*>(&changes), static_cast<CObjs*>(&changes.m_weeks)}) {
        CDataTree& tree = objs->m_tree;
        tree.AddColumn(246, L"Name");
        CDataTreeNode* weekRow = tree.InsertItem(L"Week", TVI_ROOT, TVI_LAST, week, false);
        CDataTreeNode* dayRow = tree.InsertItem(L"Day", weekRow, TVI_LAST, day, false);
        // Both trees get the same week and day, so the bold type is shown to depend on the object
        // of the row and not on the collection that updates it.
        objs->UpdateItem(&tree, weekRow);
        objs->UpdateItem(&tree, dayRow);
        EXPECT_TRUE(weekRow->GetItem().IsCellBold(0)) << objs->m_nItemKind;
        EXPECT_FALSE(dayRow->GetItem().IsCellBold(0)) << objs->m_nItemKind;
        // The rows refer to the fixture's week and day, so the tree is emptied before the next
        // pass.
        tree.ClearAll(true);
    }
}

}  // namespace
