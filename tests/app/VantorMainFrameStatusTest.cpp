/*
 * Drives a real main frame and reads back its pane texts, the connection label and the notice
 * bubbles that hang from buttons, panes and windows. The fixture registers its own thread object
 * in place of the base fixture's, so a test can switch the sharing connection with a flag and then
 * have the frame look again. Timed behaviour runs on a ManualClock moved on by WaitOnClock, so the
 * sum of the waits decides what is up at each check. Bubbles are found through ShownTip, so a test
 * that shows several hides the last one before the next.
 */
#include "app/VantorMainFrame.h"

#include "app/VantorPlainView.h"
#include "controls/fields/CtrlStatic.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorFrameMessages.h"
#include "foundation/files/UtilFolder.h"
#include "graphics/GrfxImageLists.h"
#include "model/dates/DateTexts.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/app/TestMainFrame.h"
#include "tests/app/TestShownTip.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace test {
namespace {

// A window's thread whose sharing connection can be made and dropped.
class ConnectableThread final : public CVantorUIThread {
public:
    // Asked anew on each call, so flipping m_connected between two updates is enough to make or
    // drop the connection. The pointer is to a member and stays valid as long as the thread
    // object; callers don't own it.
    CVantorThreadConnection* GetConnection() override { return m_connected ? &m_connection : nullptr; }

    // Changing this tells the frame nothing. A test follows it with a layout message or
    // UpdateConnectionIndicator before it looks at the label.
    bool m_connected = false;

private:
    class Connection final : public CVantorThreadConnection {
    public:
        int GetUserPermission() const override { return 0; }
        CString GetDepartments() const override { return CString(); }
        // Connected, yet without a session: code under test gets a connection object here but has
        // to cope with a null client.
        CVantorRemoteConnection* GetSharingClient() override { return nullptr; }
    };
    Connection m_connection;
};

// Set-up and teardown mirror each other: this thread is registered over the base fixture's for the
// length of a test, and the base's is registered again at the end, before the base class is torn
// down.
class StatusBarTest : public MainFrameTest {
protected:
    StatusBarTest()
    {
        // The thread object is never started, so nothing else fills in its id. It takes the id of
        // the thread running the test, where the frames' messages are served.
        m_thread.m_nThreadID = GetCurrentThreadId();
        // MFC deletes an auto-delete thread object by itself, which must not happen to one that is
        // a member of the fixture.
        m_thread.m_bAutoDelete = FALSE;
        m_thread.RegisterThread();
    }
    ~StatusBarTest() override
    {
        // The frames were built on m_thread, and members go before the base class's destructor
        // runs. Leaving this to the base would let frames outlive their thread object.
        DestroyFrames();
        m_thread.UnregisterThread();
        m_owner.m_thread.RegisterThread();
    }

    // The fixed size gives the panes and the caption strip the same room in each test, and the
    // drain serves what creation and showing posted, so the checks start from a settled frame.
    CVantorMainFrame& ShownFrame()
    {
        CVantorMainFrame& frame = BuildFrame(m_thread);
        frame.SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
        frame.ShowWindow(SW_SHOW);
        DrainMessages();
        return frame;
    }
    static CString PaneText(CVantorMainFrame& frame, int pane) { return frame.GetStatusBar().GetPaneText(pane); }


    ConnectableThread m_thread;
};

// A pair of markers turns into one space and a marker left over vanishes. The pairs go first: in
// "[br][br][br]x" the first two give the space and the third is dropped, leaving " x". Both the
// status text and the hint follow this.
TEST_F(StatusBarTest, StatusTextsLoseTheirBreakMarkersAndSetOnlyTheirPanes)
{
    CVantorMainFrame& frame = ShownFrame();
    const struct {
        const wchar_t* text;
        const wchar_t* shown;
    } texts[] = {{L"a[br][br]b", L"a b"}, {L"a[br]b", L"ab"}, {L"[br][br][br]x", L" x"}, {L"plain", L"plain"}};
    for (const auto& t : texts) {
        frame.ShowStatusText(t.text, CGrfxImage());
        EXPECT_EQ(PaneText(frame, 0), t.shown) << static_cast<const char*>(CStringA(t.text));
        frame.SetStatusHint(t.text, CGrfxImage());
        EXPECT_EQ(PaneText(frame, 0), t.shown);
    }
    frame.SetStatusHint(L"", CGrfxImage());
    EXPECT_EQ(PaneText(frame, 0), L"");

    // Read before the pane is overwritten below, as it is the text expected back after the
    // refresh.
    const CString date = PaneText(frame, frame.GetDatePane());
    EXPECT_FALSE(date.IsEmpty());
    frame.SetStatusPane(0, L"message", false);
    EXPECT_EQ(PaneText(frame, 0), L"message");
    frame.SetStatusPane(0, L"faded", true);
    EXPECT_EQ(PaneText(frame, 0), L"faded");
    // The date pane can be named in two ways with different effects: its command id stores the
    // given text, while its index drops the text and puts the current date back.
    frame.SetStatusPane(ID_INDICATOR_DATE, L"by its id", false);
    EXPECT_EQ(PaneText(frame, frame.GetDatePane()), L"by its id");
    frame.SetStatusPane(frame.GetDatePane(), L"ignored", false);
    EXPECT_EQ(PaneText(frame, frame.GetDatePane()), date) << "the date pane's index refreshes the date";
    // None of these values may write to a pane. The loop looks at the first three panes after each
    // call, so a text landing in a neighbouring pane is caught as well.
    for (const int other : {20144, 20145, kStatusRepaintOnly, static_cast<int>(ID_INDICATOR_CONNECTION)}) {
        frame.SetStatusPane(other, L"none", false);
        for (int pane = 0; pane < 3; ++pane)
            EXPECT_NE(PaneText(frame, pane), L"none") << other;
    }
}

// The frame object is constructed but its window is not created, so each call has to manage
// without a status bar or caption strip. The ids cover a plain index, a command id, the repaint
// value and whatever GetDatePane gives at this stage. The wait leaves time for a bubble that would
// come up late.
TEST_F(StatusBarTest, BeforeTheFrameHasItsWindowsTheStatusAndNoticeOperationsDoNothing)
{
    ManualClock clock;
    CVantorMainFrame frame(m_thread);
    frame.ShowStatusText(L"text", CGrfxImage());
    frame.SetStatusHint(L"hint", CGrfxImage());
    for (const int id : {0, static_cast<int>(ID_INDICATOR_DATE), kStatusRepaintOnly, frame.GetDatePane()})
        frame.SetStatusPane(id, L"text", true);
    frame.UpdateConnectionIndicator();
    frame.ShowImportResult(3);
    frame.ShowFileButtonNotice(L"notice", 1000);
    frame.LayoutCaptionStrip();
    WaitOnClock(clock, 100);
    EXPECT_EQ(ShownTip(), nullptr);
    EXPECT_TRUE(CRect(frame.GetSaveButtonRect()).IsRectEmpty());
}

TEST_F(StatusBarTest, TheDatePaneChangesWithinAMinuteAfterMidnight)
{
    const auto at = [](WORD day, WORD hour, WORD minute) {
        SYSTEMTIME time{};
        time.wYear = 2026;
        time.wMonth = 3;
        time.wDay = day;
        time.wHour = hour;
        time.wMinute = minute;
        return time;
    };
    // Made before the frame, whose date pane is filled while it is being built. It is held by
    // pointer so that it can be ended in the middle of the test, before the next clock takes over.
    auto evening = std::make_unique<ManualClock>(at(9, 23, 59));
    CVantorMainFrame& frame = ShownFrame();
    const CString monday = FormatDate(COleDateTime(2026, 3, 9, 0, 0, 0), false, true, false, nullptr);
    EXPECT_EQ(PaneText(frame, frame.GetDatePane()), monday);
    EXPECT_NE(monday.Find(L"Monday"), -1) << "in words, with the weekday";
    evening.reset();

    ManualClock morning(at(10, 0, 0));
    // The two waits straddle one timer period: 100 ms short of it the old date still stands
    // although the day has changed, and 100 ms past it the timer has run and the new date is in.
    WaitOnClock(morning, kDateTimerPeriod - 100);
    EXPECT_EQ(PaneText(frame, frame.GetDatePane()), monday);
    WaitOnClock(morning, 200);
    EXPECT_EQ(PaneText(frame, frame.GetDatePane()),
        FormatDate(COleDateTime(2026, 3, 10, 0, 0, 0), false, true, false, nullptr));
}

TEST_F(StatusBarTest, TheIndicatorShowsTheConnectionOrTheLocalFileAndKeepsItsStateForASample)
{
    CVantorMainFrame& frame = ShownFrame();
    CCtrlStatic& label = frame.GetIndicatorLabel();
    // Reads the label's own style bit, which does not depend on whether its parents are visible.
    const auto shown = [&label] { return (label.GetStyle() & WS_VISIBLE) != 0; };
    EXPECT_EQ(label.GetParent(), &frame.GetStatusBar());
    EXPECT_FALSE(shown()) << "the bare start area";
    EXPECT_EQ(label.GetImage().GetImageList(), FindImageList(kIndicatorImages));

    m_thread.m_connected = true;
    // The third flag counts only while the second is set: with both the image is 3, with the
    // second alone 4, and the third alone gives 0, the same as none. The last row leaves image 0
    // behind, which the sample check further down relies on.
    const struct {
        bool second;
        bool third;
        int image;
    } activities[] = {{false, false, 0}, {true, true, 3}, {true, false, 4}, {false, true, 0}};
    for (const auto& a : activities) {
        frame.SetConnectionActivity(1, a.second);
        frame.SetConnectionActivity(2, a.third);
        // Sent rather than posted, so the layout is done before the checks below.
        EXPECT_EQ(frame.SendMessage(WM_APP_RECALC_FRAME_LAYOUT), 0);
        EXPECT_TRUE(shown());
        EXPECT_EQ(label.GetImage().GetIndex(), a.image) << a.second << a.third;
        EXPECT_EQ(label.GetImageTint(), GetThemeColor(THEME_TEXT_SOFT));
    }
    const CRect pane = frame.GetStatusBar().GetPaneRect(frame.GetStatusBar().CommandToIndex(ID_INDICATOR_CONNECTION));
    CRect place;
    label.GetWindowRect(&place);
    frame.GetStatusBar().ScreenToClient(&place);
    // Both rectangles are in the status bar's client coordinates by now. With a pane from 100 to
    // 140 across and 2 to 22 down, the integer divisions give left 227 / 2 = 113 and top 23 / 2 -
    // 7 = 4, so the 16-pixel label sits one pixel right of the middle and level with it.
    EXPECT_EQ(place, CRect(CPoint((pane.left + pane.right - 13) / 2, (pane.top + pane.bottom - 1) / 2 - 7),
                         CSize(16, 16)));
    EXPECT_GE(pane.Width(), 16) << "the pane makes room for the label";

    // A document's view, offline: a sample keeps the last state, a local file shows red.
    m_thread.m_connected = false;
    auto* view = static_cast<CVantorPlainView*>(RUNTIME_CLASS(CVantorPlainView)->CreateObject());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &frame, 1));
    frame.GetCurrentFile().SetPath(GetModuleFolder() + L"Sample\\High School\\Week.plorx8");
    frame.UpdateConnectionIndicator();
    EXPECT_TRUE(shown());
    // Still the image of the last activity row: the sample's path sets none of its own.
    EXPECT_EQ(label.GetImage().GetIndex(), 0);
    frame.GetCurrentFile().SetPath(L"C:\\Timetables\\Week.plorx8");
    frame.UpdateConnectionIndicator();
    EXPECT_TRUE(shown());
    EXPECT_EQ(label.GetImage().GetIndex(), 2);
    EXPECT_EQ(label.GetImageTint(), RGB(255, 0, 0));
    frame.GetCurrentFile().SetPath(GetModuleFolder() + L"Sample\\High School\\Week.plorx8");
    frame.UpdateConnectionIndicator();
    // The same sample path as before now shows 2, left by the local file, where it showed 0
    // earlier. This tells keeping the state apart from setting a fixed image.
    EXPECT_EQ(label.GetImage().GetIndex(), 2);

    // With neither a view nor a connection there is nothing to indicate, and the label hides
    // again.
    view->DestroyWindow();
    frame.UpdateConnectionIndicator();
    EXPECT_FALSE(shown());

    frame.ShowDocumentButtons();
    EXPECT_FALSE(shown()) << "showing a document starts with no activity";
    EXPECT_TRUE(CRect(frame.GetSaveButtonRect()).IsRectEmpty()) << "no view";
}

// The low word of the message's LPARAM picks the place and the high word the time in milliseconds.
// A time of 0 at the File button gives 4,000 ms, and a place the frame does not know shows no
// bubble.
TEST_F(StatusBarTest, AServerTextShowsWhereItsLowWordSaysForItsTimeAndIsDeletedInEveryCase)
{
    ManualClock clock;
    CVantorMainFrame& frame = ShownFrame();
    const struct {
        const char* name;
        WORD place;
        WORD time;
        bool shown;
        DWORD lasts;
    } cases[] = {
        {"at the File button, for 4,000 ms", 0, 0, true, 4000},
        {"at the connection pane, for its time", 1, 1500, true, 1500},
        {"nowhere", 7, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's bubble and gives it time to go. The assertion after it makes
        // sure that a tip found later belongs to this row.
        HideTip();
        WaitOnClock(clock, 1000);
        ASSERT_EQ(ShownTip(), nullptr);
        // The string's ownership goes with the message. Nothing here keeps the pointer or deletes
        // it, in the row that shows nothing either.
        frame.PostMessage(WM_APP_SERVER_STATUS_TEXT, reinterpret_cast<WPARAM>(new CString(L"Server says")),
            MAKELPARAM(c.place, c.time));
        WaitOnClock(clock, 100);
        CCtrlTip* tip = ShownTip();
        ASSERT_EQ(tip != nullptr, c.shown);
        // Leaving here also keeps the last row from the subtraction below, where 0 - 300 would
        // wrap round in an unsigned DWORD.
        if (!c.shown)
            continue;
        EXPECT_NE(tip->Text().Find(L"Server says"), -1);
        // Together with the 100 ms already waited this stops 200 ms before the end: 1,300 of
        // 1,500, or 3,800 of 4,000. The next wait goes well past it.
        WaitOnClock(clock, c.lasts - 300);
        EXPECT_NE(ShownTip(), nullptr) << "still up shortly before its time";
        WaitOnClock(clock, 1500);
        EXPECT_EQ(ShownTip(), nullptr) << "gone after it";
    }
}

TEST_F(StatusBarTest, AnImportsResultNamesItsCountAndTheRestoreNoteAtTheConnectionPane)
{
    ManualClock clock;
    CVantorMainFrame& frame = ShownFrame();
    frame.ShowImportResult(12);
    WaitOnClock(clock, 100);
    CCtrlTip* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->Text().Find(L"Imported 12 items."), -1) << static_cast<const char*>(CStringA(tip->Text()));
    EXPECT_NE(tip->Text().Find(L"can be restored to its previous state"), -1);
    CRect pane = frame.GetStatusBar().GetPaneRect(frame.GetStatusBar().CommandToIndex(ID_INDICATOR_CONNECTION));
    // Pane rectangles are relative to the status bar, but the bubble's window rectangle is in
    // screen coordinates, so the pane is converted before the two are compared.
    frame.GetStatusBar().ClientToScreen(&pane);
    CRect bubble;
    tip->GetWindowRect(&bubble);
    EXPECT_EQ(tip->ActualPointerSide(), CCtrlTip::kAbove);
    EXPECT_LT(bubble.top, pane.top) << "above the connection pane";
    EXPECT_LT(bubble.left, pane.CenterPoint().x);
    EXPECT_GT(bubble.right, pane.CenterPoint().x);
    // The bubble is up at 6,800 ms and gone at 8,300 ms, counting the first 100, so its time may
    // lie anywhere between the two.
    WaitOnClock(clock, 6700);
    EXPECT_NE(ShownTip(), nullptr);
    WaitOnClock(clock, 1500);
    EXPECT_EQ(ShownTip(), nullptr);
}

TEST_F(StatusBarTest, AButtonsNoticeHangsFromItsButtonAndAMissingButtonGetsNone)
{
    ManualClock clock;
    CVantorMainFrame& frame = ShownFrame();
    CCtrlToolBar& strip = frame.GetCaptionStrip();
    frame.ShowToolbarButtonNotice(strip, 1, L"Nowhere.", 3000, 0, L"Open", 33000, 1);
    WaitOnClock(clock, 100);
    EXPECT_EQ(ShownTip(), nullptr) << "a command the strip has no button for";

    // A bubble hung by hand from the whole button serves as the measure for the frame's own
    // notice. The text and side are the same, so the tops can be compared.
    const CRect file = strip.GetButtonScreenRect(ID_MENU_FILE);
    ShowTip(L"Saved.", &file, 3000, CCtrlTip::kBelow, 0, strip.m_hWnd);
    WaitOnClock(clock, 100);
    ASSERT_NE(ShownTip(), nullptr);
    CRect atWholeButton;
    ShownTip()->GetWindowRect(&atWholeButton);
    HideTip();
    WaitOnClock(clock, 1000);

    frame.ShowToolbarButtonNotice(strip, ID_MENU_FILE, L"Saved.", 3000, 0, L"Open", 33000, 1);
    WaitOnClock(clock, 100);
    CCtrlTip* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->ActualPointerSide(), CCtrlTip::kBelow);
    ASSERT_EQ(tip->Buttons().size(), 1u);
    CString caption;
    tip->Buttons()[0].window->GetWindowText(caption);
    EXPECT_EQ(caption, L"Open");
    CRect bubble;
    tip->GetWindowRect(&bubble);
    // Shrinking the rectangle by 2 lifts its bottom edge: a button ending at 30 counts as ending
    // at 28, and a bubble hanging below it starts 2 higher. Only the tops are compared, since the
    // second bubble also holds a button and may differ in size.
    EXPECT_EQ(bubble.top, atWholeButton.top - 2) << "from the button's rectangle shrunk by 2";
}

TEST_F(StatusBarTest, TheStartPageNoticePointsFromTheFileButton)
{
    ManualClock clock;
    CVantorMainFrame& frame = ShownFrame();
    frame.ShowStartPageNotice(3, L"Received a file.", 3000);
    WaitOnClock(clock, 100);
    CCtrlTip* tip = ShownTip();
    ASSERT_NE(tip, nullptr);
    // The strip supplies only the place to point from; the bubble belongs to the frame itself.
    EXPECT_EQ(tip->GetOwner(), &frame);
    EXPECT_EQ(tip->ActualPointerSide(), CCtrlTip::kRightOf);
    CRect bubble;
    tip->GetWindowRect(&bubble);
    const CRect file = frame.GetCaptionStrip().GetButtonScreenRect(ID_MENU_FILE);
    EXPECT_GT(bubble.CenterPoint().x, file.right) << "right of the File button";
    EXPECT_LT(bubble.top, file.CenterPoint().y);
    EXPECT_GT(bubble.bottom, file.CenterPoint().y);
}

TEST_F(StatusBarTest, AWindowNoticePointsAtTheMiddleOfTheWindowsBottomOrTopEdge)
{
    ManualClock clock;
    CVantorMainFrame& frame = ShownFrame();
    // A window in the middle of the client, with room on both sides.
    CWnd window;
    ASSERT_TRUE(window.Create(AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, CRect(300, 200, 500, 300),
        &frame.GetMDIClient(), 1));
    CRect edges;
    window.GetWindowRect(&edges);
    // The same window serves both sides, so each pass starts by clearing the previous bubble. The
    // bubble has to span the window's middle, and its centre has to lie beyond the edge it points
    // at, which leaves the exact gap open.
    for (const bool below : {true, false}) {
        SCOPED_TRACE(below ? "below" : "above");
        HideTip();
        WaitOnClock(clock, 1000);
        frame.ShowWindowNotice(window, L"Look here.", below, 2000, 5593);
        WaitOnClock(clock, 100);
        CCtrlTip* tip = ShownTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->ActualPointerSide(), below ? CCtrlTip::kBelow : CCtrlTip::kAbove);
        CRect bubble;
        tip->GetWindowRect(&bubble);
        EXPECT_LT(bubble.left, edges.CenterPoint().x);
        EXPECT_GT(bubble.right, edges.CenterPoint().x);
        if (below) {
            EXPECT_GT(bubble.CenterPoint().y, edges.bottom);
        } else {
            EXPECT_LT(bubble.CenterPoint().y, edges.top);
        }
    }
}

}  // namespace
}  // namespace test
