#include "tests/views/TestSampleWeek.h"

#include "controls/CtrlButton.h"
#include "controls/calendar/CtrlCalendar.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/drop/CtrlDropCtrl.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "schedule/cells/SchedCell.h"
#include "tests/support/ui/InputScript.h"

namespace test {
namespace {

constexpr UINT kTeachersButton = 20404;
constexpr UINT kTeachersDrop = 20414;
constexpr UINT kGroupsDrop = 20411;
constexpr UINT kTermsDrop = 29512;
constexpr UINT kDaysDrop = 20999;
constexpr UINT kOnlyScheduledDaysButton = 33593;
constexpr UINT kSelectedDaysButton = 33601;

class VantorViewCaptionsTest : public SampleWeekTest {
protected:
    void TearDown() override
    {
        MoveTo(CPoint(0, 0));
        PumpUntilIdle();
    }

    // Alt with the arrow key to the main window, as the user types it.
    void TypeAltArrow(WPARAM arrow)
    {
        const HWND top = m_frame->GetSafeHwnd();
        Key(top, {VK_MENU, true});
        Tap(top, arrow);
        Key(top, {VK_MENU, false});
        PumpThroughThread();
        DrainMessages();
        PumpUntilIdle();
    }
    bool IsDropShown(UINT id) const
    {
        CCtrlDrop* const drop = m_view->m_caption.GetDrop(id);
        return drop != nullptr && drop->GetField().IsWindowVisible();
    }
    // Every lesson the grid shows involves the objects; false for an empty grid.
    bool GridShowsOnly(const CDataObjs& objects, int kind) const
    {
        CSchedBrowse* const browse = m_view->GetTabBrowse(0);
        int shown = 0;
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*browse, row, col);
                for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
                    if (lesson->IsBlocked())
                        continue;
                    if (!lesson->GetObjects(kind).Intersects(objects))
                        return false;
                    ++shown;
                }
            }
        }
        return shown > 0;
    }
};

TEST_F(VantorViewCaptionsTest, TheTeachersButtonAndATeacherCheckedInItsDropDownShowThatTeachersWeek)
{
    const CDataObjs teachers = Teachers();
    ASSERT_GE(teachers.GetCount(), 3);
    ClickCaptionButton(kTeachersButton);
    EXPECT_EQ(m_browse->m_viewKind & 0xFFFF, kKindTeacher);
    EXPECT_TRUE(IsDropShown(kTeachersDrop));
    EXPECT_FALSE(IsDropShown(kGroupsDrop));
    EXPECT_EQ(m_view->m_caption.GetButton(kTeachersButton)->GetCheck(), 1);

    CDataObjs chosen;
    chosen.Add(teachers.GetAt(1));
    ChooseInDrop(kTeachersDrop, chosen);
    EXPECT_TRUE(m_browse->m_objects == chosen);
    m_grid->UpdateWindow();
    PumpUntilIdle();
    EXPECT_TRUE(GridShowsOnly(chosen, kKindTeacher));
    const CString name = chosen.GetAt(0).GetTextFor(kPropName);
    EXPECT_NE(m_view->m_browseTabs.GetTabLabel(0).Find(name), -1);
    EXPECT_NE(m_view->m_caption.GetDrop(kTeachersDrop)->GetDropTree()->GetChoicesText().Find(name), -1);
}

TEST_F(VantorViewCaptionsTest, AltDownAndAltUpStepToTheNextAndThePreviousTeacher)
{
    const CDataObjs teachers = Teachers();
    ASSERT_GE(teachers.GetCount(), 3);
    ClickCaptionButton(kTeachersButton);
    ChooseInDrop(kTeachersDrop, CDataObjs(teachers.GetAt(1)));
    TypeAltArrow(VK_DOWN);
    EXPECT_TRUE(m_browse->m_objects == teachers.GetAt(2));
    EXPECT_TRUE(GridShowsOnly(CDataObjs(teachers.GetAt(2)), kKindTeacher));
    TypeAltArrow(VK_UP);
    TypeAltArrow(VK_UP);
    EXPECT_TRUE(m_browse->m_objects == teachers.GetAt(0));
    EXPECT_TRUE(GridShowsOnly(CDataObjs(teachers.GetAt(0)), kKindTeacher));
}

TEST_F(VantorViewCaptionsTest, OnlyScheduledDaysShowsTheScheduledDaysAndChoosingDaysSwitchesBackToSelectedDays)
{
    ClickCaptionButton(kOnlyScheduledDaysButton);
    EXPECT_EQ(m_browse->m_filter.m_days.GetFlags(), CVantorView::kOnlyScheduledDays);
    EXPECT_EQ(m_view->m_caption.GetButton(kOnlyScheduledDaysButton)->GetCheck(), 1);
    EXPECT_EQ(m_view->m_caption.GetButton(kSelectedDaysButton)->GetCheck(), 0);
    // The grid takes the days on which the object is scheduled.
    m_grid->UpdateWindow();
    PumpUntilIdle();
    EXPECT_TRUE(GridShowsOnly(m_browse->m_objects, m_browse->m_objectKind));

    const CDataObjs termDays = m_view->GetDaysOfTerms(m_browse->m_filter.m_terms);
    ASSERT_GE(termDays.GetCount(), 2);
    const CDataObjs chosen(termDays.GetAt(1));
    ChooseInDrop(kDaysDrop, chosen);
    EXPECT_EQ(m_browse->m_filter.m_days.GetFlags(), CVantorView::kSelectedDays);
    EXPECT_TRUE(m_browse->m_filter.m_days.HasSameElements(chosen) && chosen.HasSameElements(m_browse->m_filter.m_days));
    EXPECT_EQ(m_view->m_caption.GetButton(kSelectedDaysButton)->GetCheck(), 1);
    EXPECT_EQ(m_view->m_caption.GetButton(kOnlyScheduledDaysButton)->GetCheck(), 0);
}

TEST_F(VantorViewCaptionsTest, SelectedDaysWithNothingChosenShowsTheDaysOfTheTabsTerms)
{
    ClickCaptionButton(kOnlyScheduledDaysButton);
    auto* const list = dynamic_cast<CCtrlTree*>(m_view->m_caption.GetDropPageWnd(kDaysDrop));
    ASSERT_NE(list, nullptr);
    list->SetCheck(TVI_ROOT, false, 0, true);
    ClickCaptionButton(kSelectedDaysButton);
    const CDataObjs expected = m_view->GetDaysOfTerms(m_browse->m_filter.m_terms);
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_EQ(m_browse->m_filter.m_days.GetFlags(), CVantorView::kSelectedDays);
    EXPECT_TRUE(m_browse->m_filter.m_days.HasSameElements(expected) && expected.HasSameElements(m_browse->m_filter.m_days));
}

TEST_F(VantorViewCaptionsTest, TheTermsDropDownShowsTheTabsTermAndItsDaysAreCheckedInTheDaysList)
{
    CDataObjs terms;
    m_view->GetSelectedObjects(terms);
    EXPECT_TRUE(terms.HasSameElements(m_browse->m_filter.m_terms) && m_browse->m_filter.m_terms.HasSameElements(terms));
    CDataObjs days;
    m_view->GetSelectedDays(days);
    EXPECT_TRUE(days.HasSameElements(m_browse->m_filter.m_days) && m_browse->m_filter.m_days.HasSameElements(days));
    EXPECT_FALSE(days.IsEmpty());
}

TEST_F(VantorViewCaptionsTest, TheActivitiesDropDownNeverOpensAndBothCaptionCalendarsAreLimitedTo365Days)
{
    ClickCaptionButton(33592);
    CCtrlDrop* const activities = m_view->m_caption.GetDrop(33604);
    ASSERT_NE(activities, nullptr);
    activities->ShowDropDown(true, 0, 0, 0, 0, false);
    PumpUntilIdle();
    EXPECT_FALSE(activities->IsDropped());
    for (auto [caption, id] : {std::pair{&m_view->m_caption, 20998u}, std::pair{&m_view->m_reportCaption, 21852u}}) {
        auto* const calendar = dynamic_cast<CCtrlCalendar*>(caption->GetDropPageWnd(id));
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetMaxSelCount(), 365);
    }
}

}  // namespace
}  // namespace test
