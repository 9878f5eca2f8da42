/*
 * Checks which rows calendar objects get in the trees of their collections, and that those rows go
 * away with their objects. The fixture for planned terms, weeks and days sets up the columns first
 * and then lets Add make the rows, while the fixture for changes weeks and days gets no rows until
 * a test calls FillOwnKindLevel. Trees are compared as the text rows that Outline returns,
 * indented by two spaces per level.
 */
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"
#include "model/collections/ObjsChangesDays.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestTrees.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::Outline;
using Rows = std::vector<std::wstring>;

// Into the collection and its trees, named after its identifier.
template <class Obj>
Obj& Show(CObjs& objs, Obj* obj, const wchar_t* id)
{
    // The identifier and name are set before Add, because Add is what makes the rows and the tests
    // expect this text in them.
    obj->m_strId = id;
    obj->m_strName = id;
    objs.Add(obj, true, nullptr, false);
    return *obj;
}

class PlannedCalendarTrees : public testing::Test {
protected:
    PlannedCalendarTrees()
    {
        for (CObjs* objs : {&terms, &weeks, &days}) {
            test::AddSchemaRow(*objs, kPropName, L"Name", -1, L"100%");
            objs->InitColumns(&objs->m_tree);
        }
    }

    // The school must stay first: the references below are taken from it, and the constructor body
    // already uses them.
    test::TestInstitution school;
    CObjs& terms = school.Collection(kKindTerm);
    CObjs& weeks = school.Collection(kKindWeek);
    CObjs& days = school.Collection(kKindDay);
};

TEST_F(PlannedCalendarTrees, GenericWeeksAndDaysAreShownAndDatedOnesNever)
{
    CObjSemester& term = Show(terms, new CObjSemester(), L"Y1");
    Show(weeks, new CObjPlannedWeek(term.m_selfRef), L"WA");
    // The flag is set before Show, since Add decides about the row. Both weeks have the same
    // parent, so only the flag can explain the missing row.
    auto* dated = new CObjPlannedWeek(term.m_selfRef);
    dated->m_isDated = true;
    Show(weeks, dated, L"W2024");
    // Relies on WA being the head of the week list; the days made below hang from it and are
    // expected under it.
    CObjPlannedWeek& generic = *static_cast<CObjPlannedWeek*>(weeks.m_list.GetHead());
    CObjPlannedDay& monday = Show(days, new CObjPlannedDay(generic.m_selfRef), L"Mo");
    auto* datedDay = new CObjPlannedDay(generic.m_selfRef);
    datedDay->m_date = COleDateTime(2024, 1, 8, 0, 0, 0);
    Show(days, datedDay, L"D20240108");

    EXPECT_EQ(Outline(days.m_tree), (Rows{L"Y1", L"  WA", L"    Mo"}));
    EXPECT_EQ(Outline(weeks.m_tree), (Rows{L"Y1", L"  WA"}));
    EXPECT_TRUE(dated->m_treeNodes.IsEmpty());
    EXPECT_TRUE(datedDay->m_treeNodes.IsEmpty());
    EXPECT_EQ(monday.m_treeNodes.GetCount(), 1);
}

// The daily changes: a week with two days, one of them deleted, and a second week without days.
class ChangesCalendarTrees : public testing::Test {
protected:
    ChangesCalendarTrees()
    {
        for (CObjs* objs : {static_cast<CObjs*>(&changes), static_cast<CObjs*>(&changes.m_weeks)})
            objs->InitColumns(&objs->m_tree);
        CObjChangesWeek& first = Show(changes.m_weeks, new CObjChangesWeek(), L"CW1");
        Show(changes.m_weeks, new CObjChangesWeek(), L"CW2");
        Show(changes, new CObjChangesDay(first.m_selfRef), L"CD1");
        // CD2 is marked deleted after it was added; a fill still shows it, as a hidden row.
        Show(changes, new CObjChangesDay(first.m_selfRef), L"CD2")
            .SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    }

    static CDataArrMap<int> Kinds(const std::vector<int>& kinds)
    {
        CDataArrMap<int> set;
        for (int kind : kinds)
            set.Add(kind);
        return set;
    }

    test::TestInstitution school;
    CObjsChangesDays& changes = school.AddCollection(std::make_unique<CObjsChangesDays>(&school));
};

TEST_F(ChangesCalendarTrees, ChangesWeeksAndDaysEnterNoTreeByThemselves)
{
    EXPECT_TRUE(Outline(changes.m_tree).empty());
    EXPECT_TRUE(Outline(changes.m_weeks.m_tree).empty());
}

TEST_F(ChangesCalendarTrees, TheDaysCollectionFillsWeeksWithTheKindsItIsGiven)
{
    struct Case {
        const char* name;
        std::vector<int> allowed;
        Rows rows;
    };
    const Case cases[] = {
        {"days below weeks", {kKindChangesWeek, kKindChangesDay}, {L"CW1", L"  CD1", L"  CD2 (hidden)", L"CW2"}},
        {"weeks alone", {kKindChangesWeek}, {L"CW1", L"CW2"}},
    };
    for (const Case& c : cases) {
        const CDataArrMap<int> allowed = Kinds(c.allowed);
        // Both cases fill the same tree: after the four rows of the first, the second expects just
        // CW1 and CW2, so a fill has to replace the earlier rows.
        changes.FillOwnKindLevel(&changes.m_tree, nullptr, nullptr, &allowed);
        EXPECT_EQ(Outline(changes.m_tree), c.rows) << c.name;
        EXPECT_TRUE(changes.m_tree.GetRoot()->GetFirstChild()->GetItem().IsCellBold(0)) << c.name;
    }
}

TEST_F(ChangesCalendarTrees, TheWeeksCollectionFillsWeeksAloneWhateverItIsGiven)
{
    const CDataArrMap<int> days = Kinds({kKindChangesWeek, kKindChangesDay});
    // The cast gives both list elements one pointer type, without which the loop would not
    // compile.
    for (const CDataArrMap<int>* allowed : {&days, static_cast<const CDataArrMap<int>*>(nullptr)}) {
        changes.m_weeks.FillOwnKindLevel(&changes.m_weeks.m_tree, nullptr, nullptr, allowed);
        EXPECT_EQ(Outline(changes.m_weeks.m_tree), (Rows{L"CW1", L"CW2"}));
    }
}

TEST_F(ChangesCalendarTrees, NoRowOutlivesItsObjectWhenTheCollectionGoes)
{
    // A tree that outlives the collections, showing weeks and days as the days collection's own does.
    CDataTree beside{nullptr, 0};
    changes.InitColumns(&beside);
    changes.m_trees.Add(&beside);
    const CDataArrMap<int> both = Kinds({kKindChangesWeek, kKindChangesDay});
    changes.FillOwnKindLevel(&changes.m_tree, nullptr, nullptr, &both);
    changes.FillOwnKindLevel(&beside, nullptr, nullptr, &both);
    changes.m_weeks.FillOwnKindLevel(&changes.m_weeks.m_tree, nullptr, nullptr, nullptr);
    // Without rows here, the empty outline at the end would prove nothing.
    ASSERT_EQ(Outline(beside).size(), 4U);

    // The second collection of this class takes the place of the first, which goes together with
    // its weeks. The reference `changes` must not be used from here on, so only the outside tree
    // is read.
    school.AddCollection(std::make_unique<CObjsChangesDays>(&school));
    EXPECT_TRUE(Outline(beside).empty());
}

}  // namespace
