/*
 * Drives a date-time picker through its framework wrapper and checks both directions of traffic:
 * calls that become messages to the control, and notifications that return from it. Each test
 * creates its own picker as a child of a plain parent window made by the fixture. The fixture also
 * holds a manual clock set to a known moment, so "today" is the same on every run. The pickers are
 * destroyed inside the tests, before the fixture destroys the parent and drains the queue.
 */
#include "platform/mfc/controls/DateTimeCtrl.h"

#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/DateTimePick.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace date_time_ctrl_test {

SYSTEMTIME NoonOfTheTenthOfFebruary()
{
    SYSTEMTIME today;
    today.wYear = 2024;
    today.wMonth = 2;
    today.wDay = 10;
    today.wHour = 12;
    return today;
}

// Hears the picker's own notifications back, as the program's date-time control does.
class CClosingPicker : public CDateTimeCtrl {
public:
    // Filled by the two handlers in the order they run, so one comparison checks both which
    // notifications came and their order.
    std::vector<std::string> heard;

protected:
    void OnDropDown(NMHDR*, LRESULT*) { heard.emplace_back("drop-down"); }
    void OnCloseUp(NMHDR*, LRESULT*) { heard.emplace_back("close-up"); }

    DECLARE_MESSAGE_MAP()
};

// The picker notifies its parent, and reflection hands the notification back to this class, so the
// plain CWnd parent needs no map of its own.
BEGIN_MESSAGE_MAP(CClosingPicker, CDateTimeCtrl)
    ON_NOTIFY_REFLECT(DTN_DROPDOWN, &CClosingPicker::OnDropDown)
    ON_NOTIFY_REFLECT(DTN_CLOSEUP, &CClosingPicker::OnCloseUp)
END_MESSAGE_MAP()

class MfcDateTimeCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_VISIBLE, 200, 200, 300, 120, nullptr, nullptr));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        PumpUntilIdle();
    }

    ManualClock clock{NoonOfTheTenthOfFebruary()};
    CWnd parent;
};

}  // namespace date_time_ctrl_test

using date_time_ctrl_test::CClosingPicker;
using date_time_ctrl_test::MfcDateTimeCtrlTest;

TEST_F(MfcDateTimeCtrlTest, TheMembersSendThePickersMessages)
{
    CDateTimeCtrl picker;
    COleDateTime time;
    EXPECT_FALSE(picker.GetTime(time)) << "no window yet";
    ASSERT_TRUE(picker.Create(WS_VISIBLE | DTS_SHORTDATEFORMAT, RECT{10, 10, 130, 34}, &parent, 501));
    EXPECT_TRUE(picker.IsKindOf(RUNTIME_CLASS(CDateTimeCtrl)));
    ASSERT_TRUE(picker.GetTime(time));
    EXPECT_EQ(time, COleDateTime(2024, 2, 10, 12, 0, 0)) << "today by the clock";
    const COleDateTime first(2024, 1, 1, 0, 0, 0);
    const COleDateTime last(2024, 3, 31, 0, 0, 0);
    ASSERT_TRUE(picker.SetRange(&first, &last));
    COleDateTime readFirst;
    COleDateTime readLast;
    EXPECT_EQ(picker.GetRange(&readFirst, &readLast), static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(readLast, last);
    EXPECT_FALSE(picker.SetTime(COleDateTime(2024, 4, 1, 0, 0, 0))) << "outside the range";
    // The cast picks the SYSTEMTIME overload. A null time means "no date", which a picker made
    // without DTS_SHOWNONE refuses.
    EXPECT_FALSE(picker.SetTime(static_cast<LPSYSTEMTIME>(nullptr)));
    EXPECT_TRUE(picker.SetTime(COleDateTime(2024, 3, 5, 8, 30, 0)));
    SYSTEMTIME value;
    EXPECT_EQ(picker.GetTime(&value), GDT_VALID);
    EXPECT_EQ(value.wDay, 5);
    EXPECT_EQ(value.wHour, 8);
    // A null bound leaves that side open, so the flags read back drop from GDTR_MIN | GDTR_MAX to
    // GDTR_MAX alone.
    ASSERT_TRUE(picker.SetRange(nullptr, &last));
    EXPECT_EQ(picker.GetRange(&readFirst, nullptr), static_cast<DWORD>(GDTR_MAX));
    EXPECT_TRUE(picker.SetTime(COleDateTime(1999, 1, 1, 0, 0, 0))) << "the open side takes any date";
    picker.DestroyWindow();
}

TEST_F(MfcDateTimeCtrlTest, ThePickersNotificationsComeBackReflected)
{
    CClosingPicker picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE, RECT{10, 10, 130, 34}, &parent, 502));
    RECT client{};
    ::GetClientRect(picker.m_hWnd, &client);
    ::PostMessage(picker.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 5, client.top + 5));
    PumpUntilIdle();
    // The month calendar has a window just while it is dropped down, so a nonzero answer proves
    // the click opened it before Escape closes it.
    EXPECT_NE(::SendMessage(picker.m_hWnd, DTM_GETMONTHCAL, 0, 0), 0);
    ::SendMessage(picker.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpUntilIdle();
    EXPECT_EQ(picker.heard, (std::vector<std::string>{"drop-down", "close-up"}));
    picker.DestroyWindow();
}
