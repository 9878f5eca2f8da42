/*
 * Drives a progress bar inside a real top-level parent window. One test sends range, position and
 * step calls and reads the answers back; the other lets the bar paint and watches which colours it
 * requests. The fixture creates the parent before each test, then destroys it and pumps the queue,
 * so pending messages are handled before the next test starts.
 */
#include "platform/mfc/controls/ProgressCtrl.h"

#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Progress.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace progress_test {

// Answers its controls' colour requests, as a status bar's frame does with the framework's default.
class CColourParent : public CWnd {
public:
    // One entry per colour request, in order of arrival; a test clears it to forget what creation
    // caused.
    std::vector<UINT> asked;

protected:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
    {
        asked.push_back(ctlColor);
        return CWnd::OnCtlColor(dc, control, ctlColor);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class MfcProgressTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_VISIBLE, 19000, 19000, 300, 120, nullptr, nullptr));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        PumpUntilIdle();
    }

    CColourParent parent;
};

}  // namespace progress_test

using progress_test::MfcProgressTest;

TEST_F(MfcProgressTest, TheMembersSendTheBarsMessages)
{
    CProgressCtrl bar;
    // The status bar's: hidden at first, smooth.
    ASSERT_TRUE(bar.Create(PBS_SMOOTH, RECT{10, 10, 210, 26}, &parent, 401));
    EXPECT_FALSE(bar.Create(0, RECT{0, 0, 10, 10}, &parent, 402)) << "one window per object";
    EXPECT_TRUE(bar.IsKindOf(RUNTIME_CLASS(CProgressCtrl)));
    bar.SetRange(0, 100);
    int lower = -1;
    int upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);
    bar.SetRange32(5, 500);
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 5);
    EXPECT_EQ(upper, 500);
    // SetPos returns the previous position. That is 5, not 0, because raising the lower limit to 5
    // pulled the position up with it.
    EXPECT_EQ(bar.SetPos(400), 5);
    EXPECT_EQ(bar.GetPos(), 400);
    // SetStep returns the old step, 10 by default. StepIt also returns the position before it
    // moves: 400, then 400 + 50 = 450.
    EXPECT_EQ(bar.SetStep(50), 10);
    EXPECT_EQ(bar.StepIt(), 400);
    EXPECT_EQ(bar.GetPos(), 450);
    bar.DestroyWindow();
}

TEST_F(MfcProgressTest, ABarAsksItsParentForItsColours)
{
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE, RECT{10, 10, 210, 26}, &parent, 401));
    parent.asked.clear();
    // The list was emptied after creation, so the one expected entry comes from this repaint,
    // which happens during the pump.
    bar.Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(parent.asked, (std::vector<UINT>{CTLCOLOR_STATIC}));
    bar.DestroyWindow();
}
