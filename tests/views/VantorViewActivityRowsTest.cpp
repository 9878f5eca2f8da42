// The activities list kept in step with the activities and sets of the sample as the document tells the
// view of their changes: added rows placed after their predecessors, cells and rows written again, rows
// hidden while deleted or outside the department, the list's redraw held meanwhile.
#include "tests/views/TestTimetableWindow.h"

#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "tests/views/TestListSidePane.h"
#include "views/VantorViewBars.h"

#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

// The list with rows for some objects, the columns it shows and what it was asked, objects by their ids.
class CRowsActivitiesList : public CVantorActivitiesList {
public:
    // Keyed by the objects' addresses and owning none of them. Taking an entry out makes its
    // object one that has no row yet, which is how the tests bring about an insertion.
    std::set<const CObj*> rows;
    std::set<int> columns;
    std::vector<std::string> calls;
    std::vector<bool> redraws;
    bool redrawOn = true;

    // Null reads as "top", so an insertion without a row to go below is recorded as "insert X
    // below top".
    static std::string Id(const CObj* object) { return object != nullptr ? std::string(CStringA(object->m_strId)) : "top"; }

    void SetFrozen(bool) override {}
    void Refresh() override {}
    // Kept twice on purpose: redrawOn is the present state that IsRedrawOn gives back to the view,
    // redraws the history, which tells "held and given back" (false, true) from "not touched"
    // (empty).
    void SetRedraw(bool redraw) override
    {
        redrawOn = redraw;
        redraws.push_back(redraw);
    }
    bool IsRedrawOn() const override { return redrawOn; }
    bool HasRow(const CObj& object) const override { return rows.contains(&object); }
    bool ShowsColumn(int column) const override { return columns.contains(column); }
    int FindPropertyColumn(int, int) const override { return -1; }
    bool HasKindRows(int) const override { return false; }
    void MarkKindRows(int) override {}
    void MarkRow(const CObj&) override {}
    void RefreshRow(const CObj& object) override { calls.push_back("row " + Id(&object)); }
    void RefreshCell(const CObj& object, int column) override
    {
        calls.push_back("cell " + Id(&object) + " " + std::to_string(column));
    }
    void RefreshProperty(const CObj&, int) override {}
    void Resort() override {}
    // The object joins rows as well as being recorded, so a second message about it finds HasRow
    // true. Sending kPropDeleted twice for an added activity therefore gives "insert" and "show"
    // the first time and "show" alone the second.
    void InsertRow(CObj& object, const CObj* below) override
    {
        rows.insert(&object);
        calls.push_back("insert " + Id(&object) + " below " + Id(below));
    }
    void ShowRow(const CObj& object, bool show) override { calls.push_back((show ? "show " : "hide ") + Id(&object)); }
};

class VantorViewActivityRowsTest : public TimetableWindowTest {
protected:
    // Chooses from the sample the objects the tests work on: a set, its first two activities, and
    // an activity that belongs to no set. An assertion stops here when the sample lacks one, and
    // the pointers not reached stay null.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(VANTOR_SAMPLE));
        CObjs* const sets = m_view->GetDoc()->GetSchool()->GetObjs(kKindSet);
        ASSERT_NE(sets, nullptr);
        // Ends at the first match through the condition on m_set. GetNext moves the position on
        // before the cast is looked at, so an object of another type is simply passed over.
        for (POSITION at = sets->m_list.GetHeadPosition(); at != nullptr && m_set == nullptr;) {
            auto* const set = dynamic_cast<CObjSet*>(sets->m_list.GetNext(at));
            if (set != nullptr && !set->IsDeleted() && Members(*set).size() >= 2)
                m_set = set;
        }
        ASSERT_NE(m_set, nullptr) << "the sample has a set of two activities";
        m_first = Members(*m_set)[0];
        m_second = Members(*m_set)[1];
        CObjs* const activities = m_view->GetDoc()->GetSchool()->GetObjs(kKindActivity);
        for (POSITION at = activities->m_list.GetHeadPosition(); at != nullptr && m_single == nullptr;) {
            auto* const activity = dynamic_cast<CObjActivity*>(activities->m_list.GetNext(at));
            // Without a parent the activity lies outside m_set. It can therefore stand for a
            // predecessor from elsewhere, and its own messages ask for no set's row.
            if (activity != nullptr && !activity->IsDeleted() && activity->GetParent().m_pObj == nullptr)
                m_single = activity;
        }
        ASSERT_NE(m_single, nullptr);
        // The pane is built on the fixture's own list, so what the view asks of the side pane can
        // be read from m_list.
        m_view->m_pObjectsBar = std::make_unique<TestListSidePane>(m_list);
        // All four begin with a row. A test that wants one inserted takes it out first, through
        // Added.
        m_list.rows = {m_set, m_first, m_second, m_single};
    }
    void TearDown() override
    {
        // Added leaves undo marks on the sample's objects, and they are cleared here. The null
        // check is for a SetUp that stopped early, since TearDown runs after a failed SetUp as
        // well.
        for (CObj* const object : std::initializer_list<CObj*>{m_set, m_first, m_second, m_single}) {
            if (object != nullptr) {
                object->m_undoAdded = false;
                object->m_pUndoAfterObj = nullptr;
            }
        }
        // Dropped while m_list is still alive: the fixture's members go only after TearDown.
        m_view->m_pObjectsBar.reset();
    }

    // Keeps the order of the set's children, so [0] comes before [1] in the set; a child that is
    // null or no activity is left out.
    static std::vector<CObjActivity*> Members(const CObjSet& set)
    {
        std::vector<CObjActivity*> members;
        for (int index = 0; index < set.m_children.GetCount(); ++index) {
            if (auto* const activity = dynamic_cast<CObjActivity*>(set.m_children.GetAt(index).m_pObj))
                members.push_back(activity);
        }
        return members;
    }
    // Plays the document's part: hands the view one change of one property and returns what the
    // list was asked because of it. The records of an earlier call are cleared first, so each
    // result stands for one message.
    std::vector<std::string> Send(int operation, CObj* object, int propId)
    {
        m_list.calls.clear();
        m_list.redraws.clear();
        CUtilWorkingThreadMessageData data(false, 0);
        // The slots hold the addresses of the arguments, not their values. That is sound because
        // SendMessage returns only when the view has handled the message, while object and propId
        // still exist.
        data.m_slots[0] = &object;
        data.m_slots[1] = &propId;
        m_view->SendMessage(WM_APP_THREAD_CALL, static_cast<WPARAM>(operation), reinterpret_cast<LPARAM>(&data));
        return m_list.calls;
    }
    static std::string Id(const CObj* object) { return CRowsActivitiesList::Id(object); }
    // The added object without a row of its own yet, added after the other.
    void Added(CObj& object, CObj* after)
    {
        // With the entry gone HasRow answers false. An insertion needs this together with
        // m_undoAdded; either alone gives none, as the end of the first test shows.
        m_list.rows.erase(&object);
        object.m_undoAdded = true;
        object.m_pUndoAfterObj = after;
    }

    CRowsActivitiesList m_list;
    CObjSet* m_set = nullptr;
    CObjActivity* m_first = nullptr;
    CObjActivity* m_second = nullptr;
    CObjActivity* m_single = nullptr;
};

TEST_F(VantorViewActivityRowsTest, AnAddedActivityGoesAfterItsPredecessorInItsSetElseAfterItsSetElseAtTheTop)
{
    using Calls = std::vector<std::string>;
    // Both activities are in m_set, so the new row goes right below its predecessor's. The set's
    // own row is written again before the new one is shown; the vectors are compared element by
    // element, so this order is checked too.
    const Calls inSet = {"insert " + Id(m_second) + " below " + Id(m_first), "row " + Id(m_set), "show " + Id(m_second)};
    Added(*m_second, m_first);
    EXPECT_EQ(Send(kOpActivityChanged, m_second, kPropDeleted), inSet);
    // m_single has no set, so it cannot say where in m_set the row belongs, and the row falls back
    // to the place below the set's own.
    const Calls afterSet = {"insert " + Id(m_second) + " below " + Id(m_set), "row " + Id(m_set), "show " + Id(m_second)};
    Added(*m_second, m_single);
    EXPECT_EQ(Send(kOpActivityChanged, m_second, kPropDeleted), afterSet)
        << "the predecessor lies outside the set";
    // An activity without a set goes below its predecessor even though that one is in a set, and
    // there is no "row" call because no set has to be rewritten.
    const Calls afterPredecessor = {"insert " + Id(m_single) + " below " + Id(m_first), "show " + Id(m_single)};
    Added(*m_single, m_first);
    EXPECT_EQ(Send(kOpActivityChanged, m_single, kPropDeleted), afterPredecessor);
    const Calls atTop = {"insert " + Id(m_single) + " below top", "show " + Id(m_single)};
    Added(*m_single, nullptr);
    EXPECT_EQ(Send(kOpActivityChanged, m_single, kPropDeleted), atTop);

    // A row that is there, or an activity that was not added, gets no second row.
    EXPECT_EQ(Send(kOpActivityChanged, m_single, kPropDeleted), Calls{"show " + Id(m_single)});
    // Neither added nor in the list: the view does not even ask to show it.
    m_single->m_undoAdded = false;
    m_list.rows.erase(m_single);
    EXPECT_TRUE(Send(kOpActivityChanged, m_single, kPropDeleted).empty());
}

TEST_F(VantorViewActivityRowsTest, DeletingAnActivityHidesItsRowAndItsUndoShowsItAgain)
{
    CSchedUndo& undo = m_view->GetDoc()->GetUndo();
    // This test changes the object inside a real undo step instead of using Send, so the
    // document's own notice has to reach the view. The step must be open before the property is
    // set, or UndoLastStep would have nothing to take back.
    ASSERT_TRUE(undo.BeginStep(nullptr, L"Delete", 0, RECT{}));
    m_list.calls.clear();
    m_first->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    undo.EndStep();
    // Searched for rather than compared as a whole, because the document may report more than this
    // one change.
    EXPECT_NE(std::ranges::find(m_list.calls, "hide " + Id(m_first)), m_list.calls.end());
    EXPECT_NE(std::ranges::find(m_list.calls, "row " + Id(m_set)), m_list.calls.end()) << "its set's row too";
    m_list.calls.clear();
    // The row was hidden, not removed, so undoing the deletion is expected to show it and not to
    // insert it anew.
    undo.UndoLastStep();
    EXPECT_FALSE(m_first->IsDeleted());
    EXPECT_NE(std::ranges::find(m_list.calls, "show " + Id(m_first)), m_list.calls.end());
}

TEST_F(VantorViewActivityRowsTest, AnActivityOutsideTheCurrentDepartmentIsHiddenAndACellIsWrittenOnlyWhenShown)
{
    CObjSchool* const school = m_view->GetDoc()->GetSchool();
    m_single->m_departments.Add(CDataObjStr(L"Science"));
    // The activity is in Science, so with Humanities current its row is hidden; with Science
    // current the same message shows it.
    school->SetCurrentDepartment(L"Humanities");
    EXPECT_EQ(Send(kOpActivityChanged, m_single, kPropDepartments), std::vector<std::string>{"hide " + Id(m_single)});
    school->SetCurrentDepartment(L"Science");
    EXPECT_EQ(Send(kOpActivityChanged, m_single, kPropDepartments), std::vector<std::string>{"show " + Id(m_single)});
    // Both the current department and the activity's own are taken back, so the cell checks below
    // do not depend on departments.
    school->SetCurrentDepartment(CString());
    m_single->m_departments = CDataObjStrs();

    EXPECT_TRUE(Send(kOpActivityChanged, m_single, kPropNote).empty()) << "no column for it";
    // Columns go by property id, so the expected call carries kPropNote as its column number.
    m_list.columns = {kPropNote};
    EXPECT_EQ(Send(kOpActivityChanged, m_single, kPropNote),
              std::vector<std::string>{"cell " + Id(m_single) + " " + std::to_string(kPropNote)});
    // The row and the column are both still there, so the flag alone accounts for the empty
    // result.
    m_single->m_isChange = true;
    EXPECT_TRUE(Send(kOpActivityChanged, m_single, kPropNote).empty()) << "the daily changes' activities have no rows";
    m_single->m_isChange = false;
}

TEST_F(VantorViewActivityRowsTest, ASetsNameColourOrTypeRewritesItsRowAndItsActivitiesSetCellsWhenThatColumnShows)
{
    const std::vector<std::string> row = {"row " + Id(m_set)};
    for (const int propId : {kPropName, kPropColor, kPropSetType}) {
        SCOPED_TRACE(propId);
        m_list.columns.clear();
        EXPECT_EQ(Send(kOpSetChanged, m_set, propId), row);
        // kPropParents is the column in which an activity's row names its set, so a change of the
        // set's look reaches its activities there. Without that column the set's own row is all
        // there is to write.
        m_list.columns = {kPropParents};
        const std::string set = " " + std::to_string(kPropParents);
        EXPECT_EQ(Send(kOpSetChanged, m_set, propId),
                  (std::vector<std::string>{"row " + Id(m_set), "cell " + Id(m_first) + set, "cell " + Id(m_second) + set}));
    }
    m_list.columns = {kPropNote};
    EXPECT_TRUE(Send(kOpSetChanged, m_set, kPropNote).empty()) << "the row shows no other property of a set";

    // A set can be an added row as well. It is placed below its predecessor like an activity
    // without a set, and with no columns shown its activities' cells stay out of the expected
    // calls.
    Added(*m_set, m_single);
    m_list.columns.clear();
    EXPECT_EQ(Send(kOpSetChanged, m_set, kPropDeleted), (std::vector<std::string>{"insert " + Id(m_set) + " below " + Id(m_single),
                                                                                    "row " + Id(m_set), "show " + Id(m_set)}));
}

TEST_F(VantorViewActivityRowsTest, TheListsRedrawIsHeldWhileARowChangesAndGivenBackOnlyWhenItWasOn)
{
    Send(kOpSetChanged, m_set, kPropName);
    EXPECT_EQ(m_list.redraws, (std::vector<bool>{false, true}));
    // As if someone else were already holding the redraw. The set's change now writes a row and
    // cells, and none of it may turn drawing on again: a call with false is allowed, one with true
    // is not.
    m_list.redrawOn = false;
    m_list.columns = {kPropParents};
    Send(kOpSetChanged, m_set, kPropName);
    EXPECT_FALSE(m_list.redrawOn);
    EXPECT_EQ(std::ranges::count(m_list.redraws, true), 0);
}

TEST_F(VantorViewActivityRowsTest, WithoutASidePaneNothingIsAsked)
{
    // The view finds no pane and must pass over both messages; the list, still held by the
    // fixture, records nothing.
    m_view->m_pObjectsBar.reset();
    EXPECT_TRUE(Send(kOpSetChanged, m_set, kPropName).empty());
    EXPECT_TRUE(Send(kOpActivityChanged, m_single, kPropDeleted).empty());
}

}  // namespace
}  // namespace test
