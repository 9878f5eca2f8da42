#include "tests/views/panes/properties/TestPropertyRows.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "views/panes/properties/VantorRowExplanations.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace test {
namespace {

namespace explain = row_explanations;

class SampleRowClicksTest : public SamplePropertyRowsTest {
protected:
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
        for (int wait = 0; wait < 50 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            DrainMessages();
        }
        const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
        return tip != nullptr ? tip->Text() : CString();
    }
    // The codes of the collection's top-level rows, in the tree's order.
    static std::vector<CString> Codes(CObjs& collection)
    {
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
        const explain::CBalloon balloon = explain::ScheduledWith(L"Teachers (2)", c.propId, c.value, c.code);
        EXPECT_EQ(balloon.milliseconds, c.milliseconds);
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
    const int undos = journal.GetUndoCount();
    Pane().SendMessage(WM_APP_TIP_COMMAND, 1773, 0);
    DrainMessages();
    EXPECT_EQ(teachers.m_nSortBy, CObjs::kSortByShortName);
    EXPECT_EQ(journal.GetUndoCount(), undos + 1);
    const std::vector<CString> codes = Codes(teachers);
    ASSERT_GE(codes.size(), 2U);
    EXPECT_TRUE(std::ranges::is_sorted(codes, [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; }));

    journal.UndoLastStep();
    DrainMessages();
    EXPECT_EQ(teachers.m_nSortBy, CObjs::kSortByName);
}

TEST_F(SampleRowClicksTest, AValueOfAnotherDepartmentExplainsWhyItCannotBeEdited)
{
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    School().SetCurrentDepartment(L"North");
    teacher->m_departments.Add(CDataObjStr(L"South"));
    Show(3, CDataObjs(teacher->m_selfRef));
    ASSERT_FALSE(Tree().m_bEditable);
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
    activities.m_nQtySum = 0;
    Click(scheduled, 0);
    const CString text = ShownTip();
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

}  // namespace
}  // namespace test
