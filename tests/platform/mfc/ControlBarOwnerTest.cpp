/*
 * Plays the part of a bar's child controls by sending their messages to the bar, and checks who
 * answers: the control that reflects the message, the bar's own map, or the bar's owner. The
 * handlers write to one shared log, so comparing the whole log catches a message answered twice as
 * well as one lost. The fixture builds a frame, a bar and four children before the test starts.
 * The test then runs one table of messages in three places, in a fixed order, because each place
 * builds on the state the one before has left.
 */
#include "platform/mfc/controls/Button.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "tests/platform/mfc/ControlBarTestBars.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace control_bar_owner_test {

using Log = std::vector<std::string>;

constexpr UINT kBarId = 0xE820;
constexpr UINT kButton = 61;
constexpr UINT kPlain = 62;
constexpr UINT kReflecting = 63;
constexpr UINT kTakenByBar = 64;
constexpr UINT kMenuCommand = 7410;

// A child window's id travels in the menu parameter of CreateEx. It is widened to UINT_PTR first,
// so that the cast to a handle starts from an integer of pointer size.
HMENU ControlId(UINT id)
{
    return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
}

// Notes, under its name, what reaches it of the bar's controls; a frame deletes itself with its window.
class CReportsFrame : public CFrameWnd {
public:
    // The log is held by reference and has to outlive the frame; the name tells two frames apart
    // in the same log.
    CReportsFrame(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

protected:
    void Note(const std::string& what) { m_log.push_back(m_name + " " + what); }
    void OnClicked() { Note("clicked"); }
    void OnMenuCommand() { Note("menu command"); }
    // The result 6 differs from the 5 of CReflectingChild, so the value SendMessage returns also
    // shows who answered.
    void OnTabChanged(NMHDR* header, LRESULT* result)
    {
        Note("tab " + std::to_string(header->idFrom));
        *result = 6;
    }
    // FALSE tells the routing that the question is still open, so it may go on to further
    // handlers. A frame reached by two routes would therefore note "tip" twice.
    BOOL OnTipText(UINT, NMHDR*, LRESULT*)
    {
        Note("tip");
        return FALSE;
    }
    void OnDrawItem(int id, LPDRAWITEMSTRUCT) { Note("draw " + std::to_string(id)); }
    // The height is written into the sender's own structure, where the test reads it back.
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
    {
        Note("measure " + std::to_string(id));
        item->itemHeight = 19;
    }

    DECLARE_MESSAGE_MAP()

private:
    std::string m_name;
    Log& m_log;
};

// The clicks of kReflecting and kTakenByBar have entries here too, although the control and the
// bar are expected to take them. If one slipped through, the log would show "clicked" from the
// frame instead of nothing at all.
BEGIN_MESSAGE_MAP(CReportsFrame, CFrameWnd)
    ON_BN_CLICKED(kButton, &CReportsFrame::OnClicked)
    ON_BN_CLICKED(kReflecting, &CReportsFrame::OnClicked)
    ON_BN_CLICKED(kTakenByBar, &CReportsFrame::OnClicked)
    ON_COMMAND(kMenuCommand, &CReportsFrame::OnMenuCommand)
    ON_NOTIFY(TCN_SELCHANGE, kPlain, &CReportsFrame::OnTabChanged)
    ON_NOTIFY(TCN_SELCHANGE, kReflecting, &CReportsFrame::OnTabChanged)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CReportsFrame::OnTipText)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

// Handles its own click and tab change.
class CReflectingChild : public CWnd {
public:
    // Has to be set before a message arrives, since the handlers use it without a check.
    Log* log = nullptr;

protected:
    void OnClicked() { log->push_back("control clicked"); }
    void OnTabChanged(NMHDR*, LRESULT* result)
    {
        log->push_back("control tab");
        *result = 5;
    }

    DECLARE_MESSAGE_MAP()
};

// A reflected handler that returns nothing counts as having handled the message, so it ends here
// and neither the bar nor the owner sees it.
BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingChild::OnClicked)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CReflectingChild::OnTabChanged)
END_MESSAGE_MAP()

// Takes one control's click itself.
class CReportsBar : public CSizedBar {
public:
    CReportsBar() : CSizedBar(CSize(200, 30)) {}

    Log* log = nullptr;

protected:
    void OnTaken() { log->push_back("bar clicked"); }

    DECLARE_MESSAGE_MAP()
};

// The frame's map has an entry for the same id, so this one shows that the bar's map is searched
// before the owner's.
BEGIN_MESSAGE_MAP(CReportsBar, CSizedBar)
    ON_BN_CLICKED(kTakenByBar, &CReportsBar::OnTaken)
END_MESSAGE_MAP()

class ControlBarOwnerTest : public testing::Test {
protected:
    // The order matters: the frame's window has to exist before docking is enabled and the bar is
    // created, and the bar's window before its children, which take it as parent.
    void SetUp() override
    {
        ASSERT_TRUE(m_frame->CreateEx(0, nullptr, L"", 0, 0, 0, 500, 300, nullptr, nullptr));
        m_frame->EnableDocking(CBRS_ALIGN_ANY);
        // The logs are connected before the windows exist, so that no handler can meet a null
        // pointer.
        m_bar.log = m_reflecting.log = &m_log;
        ASSERT_TRUE(m_bar.Create(m_frame, CBRS_ALIGN_TOP, kBarId));
        ASSERT_TRUE(m_button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &m_bar, kButton));
        ASSERT_TRUE(MakeChild(m_plain, kPlain));
        ASSERT_TRUE(MakeChild(m_reflecting, kReflecting));
        ASSERT_TRUE(MakeChild(m_takenByBar, kTakenByBar));
    }
    // The frames delete themselves with their windows, so nothing is deleted here. m_other is null
    // unless the test has come to its last place.
    void TearDown() override
    {
        if (m_other != nullptr)
            m_other->DestroyWindow();
        m_frame->DestroyWindow();
    }

    BOOL MakeChild(CWnd& child, UINT id)
    {
        return child.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, m_bar.m_hWnd, ControlId(id));
    }
    // An id other than kPlain and kReflecting gives the window of m_takenByBar.
    HWND Control(UINT id) const
    {
        return id == kPlain ? m_plain.m_hWnd : id == kReflecting ? m_reflecting.m_hWnd : m_takenByBar.m_hWnd;
    }
    LPARAM ControlParameter(UINT id) const { return reinterpret_cast<LPARAM>(Control(id)); }

    // Declared before the frame, whose initializer takes a reference to it.
    Log m_log;
    CReportsFrame* const m_frame = new CReportsFrame("frame", m_log);
    CReportsFrame* m_other = nullptr;
    CReportsBar m_bar;
    CButton m_button;
    CWnd m_plain;
    CReflectingChild m_reflecting;
    CWnd m_takenByBar;
};

TEST_F(ControlBarOwnerTest, WhatTheControlsAndTheBarLeaveReachesTheBarsOwner)
{
    enum class Place { kInTheFrame, kDocked, kOwnedByAnother };
    // Nothing is undone between the rounds: in the last one the bar is still docked and just its
    // owner changes.
    for (const Place place : {Place::kInTheFrame, Place::kDocked, Place::kOwnedByAnother}) {
        SCOPED_TRACE(place == Place::kInTheFrame ? "in the frame" : place == Place::kDocked ? "docked" : "another owner");
        if (place == Place::kDocked) {
            m_frame->DockControlBar(&m_bar, AFX_IDW_DOCKBAR_TOP);
            // Docking makes the dock bar the parent of the bar's window, so from here on parent
            // and frame differ and a message passed simply to the parent would end at the dock
            // bar.
            ASSERT_EQ(::GetParent(m_bar.m_hWnd), m_frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->m_hWnd);
        } else if (place == Place::kOwnedByAnother) {
            m_other = new CReportsFrame("owner", m_log);
            ASSERT_TRUE(m_other->CreateEx(0, nullptr, L"", 0, 0, 0, 300, 200, nullptr, nullptr));
            // This changes who is told, not where the bar's window sits; the log prefix turns from
            // "frame " to "owner ".
            m_bar.SetOwner(m_other);
        }
        const std::string owner = place == Place::kOwnedByAnother ? "owner " : "frame ";
        // The header names the sending window, by which the bar can find the control to reflect
        // to.
        NMHDR tab{Control(kPlain), kPlain, TCN_SELCHANGE};
        NMHDR reflectedTab{Control(kReflecting), kReflecting, TCN_SELCHANGE};
        NMTTDISPINFOW tip{};
        tip.hdr = NMHDR{Control(kPlain), kPlain, TTN_NEEDTEXTW};
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_BUTTON;
        draw.CtlID = kPlain;
        draw.hwndItem = Control(kPlain);
        // Made anew in each round with height 0, so the 19 found after the loop comes from this
        // round. The structure has no window member, so the control is known by its id alone.
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_BUTTON;
        measure.CtlID = kPlain;
        // A row holds the message, the exact log and the result wanted: 1 for a handled command,
        // the value the handler stored for a tab change, 0 for drawing, measuring and the tip left
        // open. A command with lParam 0 names no control and so counts as a menu's.
        const struct {
            const char* name;
            UINT message;
            WPARAM wParam;
            LPARAM lParam;
            Log log;
            LRESULT result;
        } cases[] = {
            {"a menu's command", WM_COMMAND, kMenuCommand, 0, {owner + "menu command"}, 1},
            {"a notification", WM_NOTIFY, kPlain, reinterpret_cast<LPARAM>(&tab),
                {owner + "tab " + std::to_string(kPlain)}, 6},
            {"an item to draw", WM_DRAWITEM, kPlain, reinterpret_cast<LPARAM>(&draw),
                {owner + "draw " + std::to_string(kPlain)}, 0},
            {"an item to measure", WM_MEASUREITEM, kPlain, reinterpret_cast<LPARAM>(&measure),
                {owner + "measure " + std::to_string(kPlain)}, 0},
            {"a click the control reflects", WM_COMMAND, MAKEWPARAM(kReflecting + 0, BN_CLICKED),
                ControlParameter(kReflecting), {"control clicked"}, 1},
            {"a notification the control reflects", WM_NOTIFY, kReflecting, reinterpret_cast<LPARAM>(&reflectedTab),
                {"control tab"}, 5},
            {"a click the bar takes", WM_COMMAND, MAKEWPARAM(kTakenByBar + 0, BN_CLICKED),
                ControlParameter(kTakenByBar), {"bar clicked"}, 1},
            // The frame knows the commands' texts: it is asked once, whatever the bar's place and owner.
            {"a tip's question", WM_NOTIFY, kPlain, reinterpret_cast<LPARAM>(&tip), {"frame tip"}, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            m_log.clear();
            EXPECT_EQ(m_bar.SendMessage(c.message, c.wParam, c.lParam), c.result);
            EXPECT_EQ(m_log, c.log);
        }
        EXPECT_EQ(measure.itemHeight, 19u);

        // The rows above are made up by hand; here the button itself sends the command to its
        // parent, the bar. Only the frames' map knows kButton, so the click has to travel on to
        // the owner.
        m_log.clear();
        m_button.SendMessage(BM_CLICK);
        EXPECT_EQ(m_log, Log{owner + "clicked"}) << "a real button's click";
    }
}

}  // namespace control_bar_owner_test
