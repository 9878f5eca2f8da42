/*
 * Clicks, link clicks and tip commands are sent to the property pane of a sample school, and the
 * tests read back what follows: the balloon's text and buttons, the sort order, the quantity's
 * time range and the undo count. A test first fills the pane with Show, then notifies it through
 * Click or ClickScheduleByPattern, and ShownTip pumps messages until a balloon stands. The open
 * tip is found through a static accessor, so HideTip has to come between two clicks whose balloons
 * are compared. The pattern tests add a schema with the date and time properties enabled and fill
 * an activity's filter before the click.
 */
#include "tests/views/panes/properties/TestPropertyRows.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/institution/ObjSchool.h"
#include "views/panes/properties/VantorRowExplanations.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace test {
namespace {

namespace explain = row_explanations;

class SampleRowClicksTest : public SamplePropertyRowsTest {
protected:
    // The balloon goes before the base fixture is torn down. Since the current tip is looked up
    // statically, one left open could be read by the next test as its own.
    void TearDown() override
    {
        HideTip();
        SamplePropertyRowsTest::TearDown();
    }
    void Click(HTREEITEM row, int column) const
    {
        CCtrlTreeNotify clicked;
        clicked.item = row;
        clicked.column = column;
        Notify(TREEN_ITEMCLICK, clicked);
    }
    // The balloon shown, waited for past its show delay; empty when none came.
    static CString ShownTip()
    {
        // Up to 50 rounds of 10 ms give a delayed balloon about half a second. Messages are
        // drained in each round because sleeping alone would let no timer or posted message on
        // this thread run. A tip that is already open ends the loop at once.
        for (int wait = 0; wait < 50 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            DrainMessages();
        }
        // FromHandlePermanent yields null for a handle without a permanent CWnd, and the cast
        // keeps that null, so a missing tip ends as the empty string.
        const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
        return tip != nullptr ? tip->Text() : CString();
    }
    // The codes of the collection's top-level rows, in the tree's order.
    static std::vector<CString> Codes(CObjs& collection)
    {
        // Nodes without an object are skipped, so the list can be shorter than the tree's top
        // level.
        std::vector<CString> codes;
        for (const CDataTreeNode* node = collection.m_tree.GetRoot()->GetFirstChild(); node != nullptr;
             node = node->GetNext())
            if (CObj* const object = node->GetItem().GetItemObject())
                codes.push_back(object->GetShortNameRef());
        return codes;
    }
};

TEST_F(SampleRowClicksTest, AScheduledValueIsExplainedForLongerAsItGrows)
{
    struct Case {
        int propId;
        const wchar_t* value;
        int code;
        const wchar_t* body;
        int milliseconds;
    };
    // 100 letters and a comma make 101 characters, for which 55 * 101 + 2000 = 7555 ms are
    // expected. The 12 characters of "Smith, Jones" would give 2660 ms by the same sum, yet that
    // case expects 6000.
    const CString longList = CString(L'x', 100) + L",";
    const std::vector<Case> cases{
        {kPropStartTime, L"8:00", 0,
         L"The earliest time at which the activity is actually scheduled is: 8:00.", 6000},
        {kPropActivityTeachers, L"Smith, Jones", 0,
         L"The activity is actually scheduled with these resources:\nSmith, Jones", 6000},
        {kPropActivityTeachers, longList, 0, nullptr, 55 * 101 + 2000},
        {kPropActivityTeachers, L"", explain::kCellsWithoutResource,
         L"Some cells are scheduled without any resource of this type.", 6000},
        {kPropActivityTeachers, L"Smith", explain::kNoExplanation, nullptr, 0},
        {kPropActivityTeachers, L"", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.propId);
        // The caption goes in with its count, "Teachers (2)", and the expected title has
        // "(Scheduled)" in the count's place.
        const explain::CBalloon balloon = explain::ScheduledWith(L"Teachers (2)", c.propId, c.value, c.code);
        EXPECT_EQ(balloon.milliseconds, c.milliseconds);
        // A duration of 0 stands for no balloon, so its text has to be empty. A null body with a
        // duration, as for the long list, leaves the text uncompared.
        if (c.milliseconds == 0) {
            EXPECT_TRUE(balloon.text.IsEmpty());
        } else if (c.body != nullptr) {
            EXPECT_EQ(balloon.text, CString(L"Teachers (Scheduled)\r") + c.body);
        }
    }
}

TEST_F(SampleRowClicksTest, SortByCodeSortsTheCollectionInOneUndoableStep)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    CObjs& teachers = *School().GetObjs(kKindTeacher);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    // Counted after Show, so that the difference below belongs to the sort command alone.
    const int undos = journal.GetUndoCount();
    Pane().SendMessage(WM_APP_TIP_COMMAND, 1773, 0);
    DrainMessages();
    EXPECT_EQ(teachers.m_nSortBy, CObjs::kSortByShortName);
    EXPECT_EQ(journal.GetUndoCount(), undos + 1);
    const std::vector<CString> codes = Codes(teachers);
    // Fewer than two codes would count as sorted in any case and prove nothing.
    ASSERT_GE(codes.size(), 2U);
    // The comparison ignores case and is strict, so equal codes may stand side by side.
    EXPECT_TRUE(std::ranges::is_sorted(codes, [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; }));

    journal.UndoLastStep();
    DrainMessages();
    EXPECT_EQ(teachers.m_nSortBy, CObjs::kSortByName);
}

TEST_F(SampleRowClicksTest, AValueOfAnotherDepartmentExplainsWhyItCannotBeEdited)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    // The school works in North while the teacher belongs to South. Both are set before Show, and
    // the assertion on m_bEditable confirms that the tree was made read-only before the click is
    // tried.
    School().SetCurrentDepartment(L"North");
    teacher->m_departments.Add(CDataObjStr(L"South"));
    Show(3, CDataObjs(teacher->m_selfRef));
    ASSERT_FALSE(Tree().m_bEditable);
    // Column 2 holds a row's value and column 0 its caption; the same row explains something else
    // when its caption is clicked.
    Click(Row(kPropName), 2);
    EXPECT_EQ(ShownTip(), L"The resource cannot be edited or deleted because it does not belong to this department.");
}

TEST_F(SampleRowClicksTest, ANameCaptionExplainsTheNameAndOffersToSortByIt)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    Show(3, CDataObjs(teacher->m_selfRef));
    Click(Row(kPropName), 0);
    EXPECT_EQ(ShownTip(), L"Name\rThis property defines the full name of a resource.");
    // ShownTip hands back the text alone, so the window is looked up again for its buttons.
    const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Buttons().size(), 1U);
}

TEST_F(SampleRowClicksTest, AScheduledQuantitysCaptionOffersTheOtherTimeRanges)
{
    CObj* const activity = First(kKindActivity);
    ASSERT_NE(activity, nullptr);
    Show(6, CDataObjs(activity->m_selfRef));
    const HTREEITEM scheduled = Row(kPropActivityScheduled);
    ASSERT_NE(scheduled, nullptr);
    CObjs& activities = *School().GetObjs(kKindActivity);
    // The range is set directly on the collection, which gives the test a known start whatever the
    // sample holds.
    activities.m_nQtySum = 0;
    Click(scheduled, 0);
    const CString text = ShownTip();
    // Find gives -1 for a missing text and 0 for one at the very start, so the range has to follow
    // some other words.
    EXPECT_GT(text.Find(L"(Per Week)"), 0) << "the current range is named";
    const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Buttons().size(), 2U);

    // Per Day, as its button sends it.
    const int undos = m_view->GetDoc()->GetUndo().GetUndoCount();
    Pane().SendMessage(WM_APP_TIP_COMMAND, 3615, 0);
    EXPECT_EQ(activities.m_nQtySum, 1);
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), undos + 1);
}

// The pattern rows of the activities' schema switched on, as a school that schedules by pattern has them.
class SamplePatternChecksTest : public SampleRowClicksTest {
protected:
    // The base set-up comes first because School() is used right after it. An id that the schema
    // lacks is passed over.
    void SetUp() override
    {
        SampleRowClicksTest::SetUp();
        CObjs& activities = *School().GetObjs(kKindActivity);
        for (const int propId : {kPropFromDate, kPropToDate, kPropPeriods, kPropStartTime, kPropEndTime, kPropTimes})
            if (CObjPropertyInfo* const info = activities.m_infos.Find(propId)) {
                info->m_bEnabled = true;
                info->m_bHidden = false;
            }
    }
    // The balloon that the link row's click brought; empty when the selection went on to be placed.
    CString ClickScheduleByPattern(const CDataObjs& selection) const
    {
        Show(6, selection);
        const HTREEITEM link = Row(CVantorBarMiniProperties::kScheduleByPatternCommand);
        // GoogleTest's ASSERT macros need a function returning void, hence the EXPECT followed by
        // an explicit return. An empty string from here could pass for an accepted pattern, but
        // the failure is already recorded.
        EXPECT_NE(link, nullptr);
        if (link == nullptr)
            return CString();
        CCtrlTreeNotify clicked;
        clicked.item = link;
        Notify(TREEN_LINKCLICK, clicked);
        return ShownTip();
    }
};

TEST_F(SamplePatternChecksTest, AnActivitysOwnPatternIsCheckedBeforeItIsPlaced)
{
    auto* const activity = dynamic_cast<CObjActivity*>(First(kKindActivity));
    ASSERT_NE(activity, nullptr);
    // The sample's time scale is the whole day, which a start cannot precede.
    const CSchedTime scale = m_view->GetDoc()->GetDayRange();
    const CDataObj period = School().GetObjs(kKindPeriod)->FindFirstObj(false, nullptr, true)->m_selfRef;
    struct Case {
        const char* name;
        std::function<void(CSchedFilter&)> set;
        const wchar_t* tip;
    };
    const CString enter = L"Please enter this value.";
    const CString outside = L"Warning\rThe time is outside the time scale.";
    const std::vector<Case> cases{
        {"end date before the start date",
         [](CSchedFilter& f) {
             f.m_periods = CDataObjs();
             f.m_fromDate = COleDateTime(2026, 3, 10, 0, 0, 0);
             f.m_toDate = COleDateTime(2026, 3, 1, 0, 0, 0);
         },
         L"Warning\rThe end date is before the start date."},
        {"no times at all", [](CSchedFilter&) {}, enter},
        {"an end after the time scale", [&](CSchedFilter& f) { f.m_start = scale.m_start; f.m_end = scale.m_end + 30; },
         outside},
        {"a start without an end", [&](CSchedFilter& f) { f.m_start = scale.m_start; }, enter},
        {"periods", [&](CSchedFilter& f) { f.m_periods = CDataObjs(period); }, L""},
        {"a start and an end on the scale",
         [&](CSchedFilter& f) {
             // Both ends lie exactly on the scale's bounds and are accepted, whereas an end 30
             // beyond m_end is refused.
             f.m_start = scale.m_start;
             f.m_end = scale.m_end;
         },
         L""},
    };
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int undos = journal.GetUndoCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, ShownTip would find the previous case's balloon and return it at once.
        HideTip();
        CSchedFilter& record = activity->GetOccurrenceFilter(kKindActivity);
        // The activity keeps its filter between the cases, so it is reset first. Otherwise the
        // case of a start without an end would inherit the end set by the case before it.
        record = CSchedFilter();
        c.set(record);
        EXPECT_EQ(ClickScheduleByPattern(CDataObjs(activity->m_selfRef)), CString(c.tip));
    }

    // A date in none of the terms names them.
    HideTip();
    CSchedFilter& record = activity->GetOccurrenceFilter(kKindActivity);
    record = CSchedFilter();
    // A period satisfies the check for missing times, as the "periods" case shows, so the date is
    // what remains to be refused.
    record.m_periods = CDataObjs(period);
    record.m_fromDate = COleDateTime(1990, 1, 8, 0, 0, 0);
    CDataObjs terms;
    School().GetObjs(kKindTerm)->GetAllRefs(terms);
    ASSERT_TRUE(terms.HasLiveObj());
    record.m_terms = terms;
    EXPECT_EQ(ClickScheduleByPattern(CDataObjs(activity->m_selfRef)),
              L"Warning\r" + terms.GetTextFor(kPropName) + L"\rThe date is outside the term.");
    // The count spans every click of this test, including the two whose patterns brought no
    // balloon.
    EXPECT_EQ(journal.GetUndoCount(), undos) << "a refused pattern places nothing";
}

TEST_F(SamplePatternChecksTest, TwoActivitiesGoToBePlacedUnchecked)
{
    CObjs& activities = *School().GetObjs(kKindActivity);
    CDataObjs both;
    for (int n = 0; n < 2; ++n) {
        auto* const activity = dynamic_cast<CObjActivity*>(activities.FindObj(n, false, nullptr, true));
        ASSERT_NE(activity, nullptr);
        CSchedFilter& record = activity->GetOccurrenceFilter(kKindActivity);
        record = CSchedFilter();
        // The end lies nine days before the start. For a single activity these dates bring a
        // warning, so the empty tip below shows that two selected activities skip that check.
        record.m_fromDate = COleDateTime(2026, 3, 10, 0, 0, 0);
        record.m_toDate = COleDateTime(2026, 3, 1, 0, 0, 0);
        both.Add(activity->m_selfRef);
    }
    EXPECT_EQ(ClickScheduleByPattern(both), CString());
}

}  // namespace
}  // namespace test
