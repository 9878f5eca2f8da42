/*
 * Creates windows through CWnd and checks the members that read or change their state: style bits,
 * related windows, text, placement and scroll bars. One test watches the style and frame messages
 * through a derived class, while the others use plain CWnd objects. Each test builds its own
 * windows on the stack, so none depends on another. Inside a test the order counts, because later
 * expectations build on what earlier calls left behind.
 */
#include "platform/mfc/Wnd.h"

#include "platform/ui/display/Monitors.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"

#include <gtest/gtest.h>

#include <vector>

namespace wnd_members_test {

// Keeps what its style changes came with.
class CStyleWatchWnd : public CWnd {
public:
    std::vector<DWORD> changing;
    int frameCalculations = 0;

protected:
    // The first parameter, which tells the ordinary style from the extended one, is ignored, so
    // both kinds of change land in the same list.
    void OnStyleChanging(int, STYLESTRUCT* styles) { changing.push_back(styles->styleNew); }
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
    {
        // Counting comes first and the base class still does the calculation, so watching does not
        // alter the frame.
        ++frameCalculations;
        CWnd::OnNcCalcSize(calcValidRects, params);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStyleWatchWnd, CWnd)
    ON_WM_STYLECHANGING()
    ON_WM_NCCALCSIZE()
END_MESSAGE_MAP()

TEST(WndMembers, AStyleChangesOnlyWhenItsBitsDoAndTheFrameFollowsOnRequest)
{
    CStyleWatchWnd window;
    ASSERT_TRUE(window.CreateEx(WS_EX_CLIENTEDGE, nullptr, L"", WS_BORDER, 0, 0, 50, 50, nullptr, nullptr));
    // Creation may calculate the frame too, so the count starts again from here.
    window.frameCalculations = 0;
    // WS_CAPTION includes the bit of WS_BORDER. With that bit masked out, what remains is not set
    // in this window, so there is nothing to remove and no message is sent.
    EXPECT_FALSE(window.ModifyStyle(WS_CAPTION & ~WS_BORDER, 0)) << "none of the bits is set";
    EXPECT_TRUE(window.changing.empty());
    EXPECT_TRUE(window.ModifyStyleEx(WS_EX_CLIENTEDGE, WS_EX_TOOLWINDOW, SWP_FRAMECHANGED));
    // The extended style was WS_EX_CLIENTEDGE alone. Taking that out and adding WS_EX_TOOLWINDOW
    // leaves exactly this one value, sent once.
    EXPECT_EQ(window.changing, std::vector<DWORD>{WS_EX_TOOLWINDOW});
    EXPECT_EQ(window.GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW), WS_EX_TOOLWINDOW);
    EXPECT_EQ(window.frameCalculations, 1);
    EXPECT_TRUE(window.ModifyStyle(WS_BORDER, WS_CLIPCHILDREN));
    EXPECT_EQ(window.GetStyle() & (WS_BORDER | WS_CLIPCHILDREN), WS_CLIPCHILDREN);
    EXPECT_EQ(window.frameCalculations, 1) << "without flags the frame is left";
}

TEST(WndMembers, TheWindowsAroundComeAsTheirObjects)
{
    CWnd frame;
    CWnd pane;
    CWnd control;
    CWnd owner;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(pane.Create(nullptr, L"", 0, CRect(0, 0, 50, 50), &frame, 10));
    ASSERT_TRUE(control.Create(nullptr, L"", 0, CRect(0, 0, 5, 5), &pane, 11));
    EXPECT_EQ(control.GetParent(), &pane);
    EXPECT_EQ(control.GetTopLevelParent(), &frame);
    EXPECT_EQ(frame.GetTopLevelParent(), &frame);
    EXPECT_EQ(pane.GetDlgItem(11), &control);
    EXPECT_EQ(pane.GetWindow(GW_CHILD), &control);
    EXPECT_TRUE(frame.IsChild(&control));
    EXPECT_FALSE(control.IsChild(&frame));

    EXPECT_EQ(control.GetOwner(), &pane) << "the parent until an owner is set";
    control.SetOwner(&owner);
    EXPECT_EQ(control.GetOwner(), &owner);

    EXPECT_EQ(control.SetDlgCtrlID(12), 11);
    EXPECT_EQ(control.GetDlgCtrlID(), 12);
    // The lookup goes by the current id, so after the change to 12 nothing answers to 11.
    EXPECT_EQ(pane.GetDlgItem(11), nullptr);
}

TEST(WndMembers, TheTextComesIntoAString)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Timetable", 0, 0, 0, 10, 10, nullptr, nullptr));
    CString text;
    window.GetWindowText(text);
    EXPECT_EQ(text, L"Timetable");
    window.SetWindowText(L"");
    window.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(WndMembers, CentringStaysInsideTheParentOrTheWorkArea)
{
    CWnd parent;
    CWnd child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", 0, 100, 100, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"", 0, CRect(0, 0, 40, 20), &parent, 1));
    child.CenterWindow();
    CRect rect;
    child.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    // The child is centred in the parent's client area: (200 - 40) / 2 = 80 and (100 - 20) / 2 =
    // 40, with the size of 40 by 20 kept.
    EXPECT_EQ(rect, CRect(80, 40, 120, 60));

    CWnd owner;
    CWnd popup;
    const CRect work = NearestWorkArea(CRect(0, 0, 1, 1));
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_VISIBLE, work.left, work.top, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(popup.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 300, 200, owner.m_hWnd, nullptr));
    popup.CenterWindow();
    popup.GetWindowRect(rect);
    // The owner's centre is 50, 50 from the corner of the work area. A popup of 300 by 200 centred
    // there would start at -100, -50, so it is moved to the corner without being shrunk.
    EXPECT_EQ(rect.TopLeft(), work.TopLeft()) << "pushed back inside the work area";
    EXPECT_EQ(rect.Size(), CSize(300, 200));
}

TEST(WndMembers, TheScrollMembersWorkTheWindowsOwnBars)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 0, 200, 200, nullptr, nullptr));
    window.SetScrollRange(SB_VERT, 0, 99, FALSE);
    // The mask names the page alone, so the range of 0 to 99 set before stays.
    SCROLLINFO page{.fMask = SIF_PAGE, .nPage = 10};
    EXPECT_TRUE(window.SetScrollInfo(SB_VERT, &page, FALSE));
    // The last reachable position leaves a full page in view: 99 - 10 + 1 = 90.
    EXPECT_EQ(window.GetScrollLimit(SB_VERT), 90);
    SCROLLINFO backwards{.fMask = SIF_RANGE, .nMin = 9, .nMax = 1};
    EXPECT_FALSE(window.SetScrollInfo(SB_VERT, &backwards, FALSE)) << "refused";
    // The return value is the position before the call. The 95 asked for is cut to the limit of
    // 90, as the next line shows.
    EXPECT_EQ(window.SetScrollPos(SB_VERT, 95, FALSE), 0);
    EXPECT_EQ(window.GetScrollPos(SB_VERT), 90);
    SCROLLINFO info;
    ASSERT_TRUE(window.GetScrollInfo(SB_VERT, &info));
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, 10u);
    int minimum = -1;
    int maximum = -1;
    window.GetScrollRange(SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(maximum, 100) << "a new window's range";
    EXPECT_EQ(window.GetScrollLimit(SB_HORZ), 100) << "a page of 0 counts as 1";

    window.ShowScrollBar(SB_HORZ, FALSE);
    CRect client;
    window.GetClientRect(&client);
    // With the horizontal bar hidden the client area has the full height again, and just the
    // vertical bar still takes its width.
    EXPECT_EQ(client, CRect(0, 0, 200 - GetSystemMetrics(SM_CXVSCROLL), 200));
    EXPECT_TRUE(window.EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH));
    window.DestroyWindow();
}

}  // namespace wnd_members_test
