/*
 * Checks who answers when a child control reports to its parent: the control's own reflected
 * handler comes first, then the parent's message map, then the default handling. The tests send
 * the parent the messages a control would send, using bare child windows in place of real buttons,
 * tabs or pickers. Handlers append a line to a log, so a test can compare who ran and in which
 * order, as well as the value returned. Later tests cover windows that override the notification
 * hook to pass reports on, and handlers that decline a notification in favour of the base class's
 * entry.
 */
#include "platform/mfc/DC.h"
#include "platform/mfc/Wnd.h"

#include "platform/gdi/SystemColors.h"

#include "platform/ui/Notifications.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/UpDown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace reflection_test {

using Log = std::vector<std::string>;

// The parent's range entries run from the first id to the second, so kReflecting must stay the
// lower one.
constexpr UINT kReflecting = 50;
constexpr UINT kPlain = 51;

// Makes a marker handle from a number. It is only compared as a message result and is no real
// brush to paint with or delete.
HBRUSH Brush(std::uintptr_t value)
{
    return reinterpret_cast<HBRUSH>(value);
}

// Handles what it reports of itself.
class CReflectingControl : public CWnd {
public:
    // The handlers use this without a check, so it must be set before a reflected message can
    // arrive.
    Log* log = nullptr;

    // A null brush means that the control declines, and the parent is asked next. Only edit
    // colours are answered here, so a static colour request passes through both windows.
    HBRUSH CtlColor(CDC*, UINT ctlColor)
    {
        log->push_back("control colour " + std::to_string(ctlColor));
        return ctlColor == CTLCOLOR_EDIT ? Brush(0x70) : nullptr;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) { log->push_back("control draw " + std::to_string(item->itemID)); }
    // The height is written into the sender's own record, where the test reads it back.
    void MeasureItem(LPMEASUREITEMSTRUCT item)
    {
        log->push_back("control measure");
        item->itemHeight = 17;
    }

protected:
    void OnClicked() { log->push_back("control clicked"); }
    void OnDropDown() { log->push_back("control drop-down"); }
    // The answer 5 differs from the parent's 6, so the result alone shows which window replied.
    void OnTabChanged(NMHDR* header, LRESULT* result)
    {
        log->push_back("control tab " + std::to_string(header->idFrom));
        *result = 5;
    }
    void OnDeltaPos(NMHDR* header, LRESULT* result)
    {
        // The cast works because NMUPDOWN begins with its NMHDR, and the notification code selects
        // this handler only for that record.
        const auto* const change = reinterpret_cast<const NMUPDOWN*>(header);
        log->push_back("control delta " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta));
        *result = 1;
    }
    // Leaves the result alone, so the sender sees the 0 it starts with.
    void OnCloseUp(NMHDR*, LRESULT*) { log->push_back("control close-up"); }

    DECLARE_MESSAGE_MAP()
};

// Handlers for these entries count as having taken the message, which keeps the parent's entries
// for the same report from running. The colour entry is the exception, since its handler can
// decline by returning null.
BEGIN_MESSAGE_MAP(CReflectingControl, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectingControl::OnClicked)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, &CReflectingControl::OnDropDown)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CReflectingControl::OnTabChanged)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CReflectingControl::OnDeltaPos)
    ON_NOTIFY_REFLECT(DTN_CLOSEUP, &CReflectingControl::OnCloseUp)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
public:
    Log* log = nullptr;

protected:
    void OnClicked() { log->push_back("parent clicked"); }
    void OnDropDown() { log->push_back("parent drop-down"); }
    // One handler serves both ids and gets the id as its first argument. The code is logged as a
    // signed number because notification codes are negative values kept in an unsigned field.
    void OnNotification(UINT id, NMHDR* header, LRESULT* result)
    {
        log->push_back("parent notify " + std::to_string(id) + " " + std::to_string(static_cast<int>(header->code)));
        *result = 6;
    }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT ctlColor)
    {
        log->push_back("parent colour " + std::to_string(ctlColor));
        return Brush(0x60);
    }
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item)
    {
        log->push_back("parent draw " + std::to_string(id) + " " + std::to_string(item->itemID));
    }
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT) { log->push_back("parent measure " + std::to_string(id)); }

    DECLARE_MESSAGE_MAP()
};

// The entries cover the reflecting control as well as the plain one. If a report went on to the
// parent after the control had taken it, an extra line would appear in the log.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(kReflecting, &CParentWnd::OnClicked)
    ON_BN_CLICKED(kPlain, &CParentWnd::OnClicked)
    ON_CONTROL(CBN_DROPDOWN, kReflecting, &CParentWnd::OnDropDown)
    ON_CONTROL(CBN_DROPDOWN, kPlain, &CParentWnd::OnDropDown)
    ON_NOTIFY_RANGE(TCN_SELCHANGE, kReflecting, kPlain, &CParentWnd::OnNotification)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, kReflecting, kPlain, &CParentWnd::OnNotification)
    ON_NOTIFY_RANGE(DTN_CLOSEUP, kReflecting, kPlain, &CParentWnd::OnNotification)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

HMENU ControlId(UINT id)
{
    // For a child window, the menu argument of the create call carries the control id. Widening to
    // UINT_PTR first gives the integer the size of a pointer.
    return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
}

class Reflection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log is attached before the windows exist, so messages sent during creation already
        // find it.
        m_parent.log = m_reflecting.log = &m_log;
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(m_reflecting.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, m_parent.m_hWnd,
            ControlId(kReflecting)));
        ASSERT_TRUE(m_plain.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, m_parent.m_hWnd, ControlId(kPlain)));
    }
    // Colour requests hand the handlers a temporary CDC around the raw handle. Dropping the map
    // keeps a wrapper for a made-up handle from lasting into the next test.
    void TearDown() override { CDC::DeleteTempMap(); }

    // Any id other than kReflecting gives the plain control.
    HWND Control(UINT id) const { return id == kReflecting ? m_reflecting.m_hWnd : m_plain.m_hWnd; }
    LPARAM ControlParameter(UINT id) const { return reinterpret_cast<LPARAM>(Control(id)); }

    // Declared before the windows, so it is destroyed after them and their pointers to it stay
    // valid until they are gone.
    Log m_log;
    CParentWnd m_parent;
    CReflectingControl m_reflecting;
    CWnd m_plain;
};

TEST_F(Reflection, AControlsReportReachesItsOwnHandlerFirstAndOtherwiseItsParent)
{
    // A made-up handle that only travels in wParam; the handlers here never draw with it.
    const HDC dc = reinterpret_cast<HDC>(std::uintptr_t{0x99});
    for (const UINT id : {kReflecting, kPlain}) {
        const bool reflecting = id == kReflecting;
        NMHDR tabs{Control(id), id, TCN_SELCHANGE};
        NMUPDOWN spin{{Control(id), id, UDN_DELTAPOS}, 4, -1};
        NMHDR picker{Control(id), id, DTN_CLOSEUP};
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_BUTTON;
        draw.CtlID = id;
        draw.itemID = 3;
        draw.hwndItem = Control(id);
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_BUTTON;
        measure.CtlID = id;
        const std::string parentNotify = "parent notify " + std::to_string(id) + " ";
        // For each message, the expected log lines and answer. Handled commands return 1 from
        // either window, notifications return what the handler stored, and colour requests return
        // the brush. The logged colour number is the message's distance from the first colour
        // message, so an edit is 1 and a static 6. The static case logs control and then parent,
        // and returns the parent's 0x60, because the control declined. Drawing and measuring
        // return TRUE when reflected and 0 when the parent handles them.
        const struct {
            const char* name;
            UINT message;
            WPARAM wParam;
            LPARAM lParam;
            Log log;
            LRESULT result;
        } cases[] = {
            {"BN_CLICKED", WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), ControlParameter(id),
                {reflecting ? "control clicked" : "parent clicked"}, 1},
            {"CBN_DROPDOWN", WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_DROPDOWN), ControlParameter(id),
                {reflecting ? "control drop-down" : "parent drop-down"}, 1},
            {"TCN_SELCHANGE", WM_NOTIFY, id, reinterpret_cast<LPARAM>(&tabs),
                {reflecting ? "control tab 50" : parentNotify + "-551"}, reflecting ? 5 : 6},
            {"UDN_DELTAPOS", WM_NOTIFY, id, reinterpret_cast<LPARAM>(&spin),
                {reflecting ? "control delta 4 -1" : parentNotify + "-722"}, reflecting ? 1 : 6},
            {"DTN_CLOSEUP", WM_NOTIFY, id, reinterpret_cast<LPARAM>(&picker),
                {reflecting ? "control close-up" : parentNotify + "-753"}, reflecting ? 0 : 6},
            {"an edit's colour", WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), ControlParameter(id),
                reflecting ? Log{"control colour 1"} : Log{"parent colour 1"}, reflecting ? 0x70 : 0x60},
            {"a colour the control leaves to its parent", WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                ControlParameter(id), reflecting ? Log{"control colour 6", "parent colour 6"} : Log{"parent colour 6"},
                0x60},
            {"WM_DRAWITEM", WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&draw),
                {reflecting ? "control draw 3" : "parent draw " + std::to_string(id) + " 3"}, reflecting ? TRUE : 0},
            {"WM_MEASUREITEM", WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure),
                {reflecting ? "control measure" : "parent measure " + std::to_string(id)}, reflecting ? TRUE : 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reflecting ? " of a reflecting control" : " of a plain control"));
            // The log is shared by all cases, so lines of the previous one must go first.
            m_log.clear();
            EXPECT_EQ(m_parent.SendMessage(c.message, c.wParam, c.lParam), c.result);
            EXPECT_EQ(m_log, c.log);
        }
        // Read after the loop because the last case fills it: 17 from the control, while the
        // parent's handler leaves the height at 0.
        EXPECT_EQ(measure.itemHeight, reflecting ? 17u : 0u);
    }
}

TEST_F(Reflection, AMenusItemsAreDrawnByTheOwnerItself)
{
    // The handle is deliberately that of the reflecting control. Routing by handle alone would log
    // "control draw 3910"; the ODT_MENU type has to be looked at first. The parent then gets id 0
    // from wParam.
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_MENU;
    draw.itemID = 3910;
    draw.hwndItem = m_reflecting.m_hWnd;  // a menu's handle in the same field is no control
    m_parent.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(m_log, Log{"parent draw 0 3910"});
}

// Takes its scroll requests itself, as a scroll bar control class does.
class CScrollingControl : public CWnd {
public:
    int scrolled = 0;

protected:
    // Called on the child with the message its parent received. TRUE ends the routing there; other
    // messages must go to the base class, or the reflected map entries would no longer run.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        if (message != WM_HSCROLL)
            return CWnd::OnChildNotify(message, wParam, lParam, result);
        // The low word is the scroll request, here 3. The result is not written, so the sender
        // gets 0.
        scrolled = LOWORD(wParam);
        return TRUE;
    }
};

TEST(ReflectionDefaults, WhatNeitherTheControlNorItsParentTakesGetsTheDefaultAnswer)
{
    Log log;
    // A bare CWnd has no map entries for these messages, so what the control declines falls
    // through to the default handling.
    CWnd parent;
    CReflectingControl control;
    CScrollingControl bar;
    control.log = &log;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(control.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, ControlId(kReflecting)));
    ASSERT_TRUE(bar.CreateEx(0, nullptr, L"", WS_CHILD, 0, 10, 100, 10, parent.m_hWnd, ControlId(kPlain)));
    // A real device context this time, because the request gets as far as the default handling,
    // which may set colours on it.
    CWindowDC dc(&parent);
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                  reinterpret_cast<LPARAM>(control.m_hWnd)),
        reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
    // The control was asked first and returned null, so the button-face brush is the fallback and
    // not its answer.
    EXPECT_EQ(log, Log{"control colour 6"});
    EXPECT_EQ(parent.SendMessage(WM_HSCROLL, MAKEWPARAM(3, 0), reinterpret_cast<LPARAM>(bar.m_hWnd)), 0);
    EXPECT_EQ(bar.scrolled, 3);
}

// Hands each notification of its child on to its own parent, as the id of itself, before its own
// handling: a notification passed on this way reaches the sender's own handler once, not again.
class CPassingOnWnd : public CWnd {
protected:
    // The own parent hears of the notification before the sender does. Only wParam is replaced by
    // this window's id; the header still names the original sender, so the grandparent's routing
    // could find that control again.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        GetParent()->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), lParam);
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

TEST_F(Reflection, ANotificationPassedOnReachesTheGrandparentAsItsChildsAndTheSenderOnce)
{
    // The middle window uses kPlain, 51, which lies in the range of the fixture parent's entries,
    // while 374 does not. The parent's log line therefore proves that the id was replaced on the
    // way up.
    CPassingOnWnd middle;
    CReflectingControl inner;
    inner.log = &m_log;
    ASSERT_TRUE(middle.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 50, 50, m_parent.m_hWnd, ControlId(kPlain)));
    ASSERT_TRUE(inner.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, middle.m_hWnd, ControlId(374)));
    NMHDR tabs{inner.m_hWnd, 374, TCN_SELCHANGE};
    // The 5 comes from the inner control's handler, run by the default handling. The grandparent's
    // 6 is dropped, because the pass-on ignores what SendMessage returns.
    EXPECT_EQ(middle.SendMessage(WM_NOTIFY, 374, reinterpret_cast<LPARAM>(&tabs)), 5);
    EXPECT_EQ(m_log, (Log{"parent notify 51 -551", "control tab 374"}));
}

// Turns a picker's change into a command to its owner and hands one code on unchanged, then the
// default handling, which runs its own map's entries.
class CStripWnd : public CWnd {
public:
    CWnd* owner = nullptr;
    Log* log = nullptr;

protected:
    // The owner is told before the base class runs this window's own entries, and the log order in
    // the test depends on that.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const NMHDR* const header = reinterpret_cast<const NMHDR*>(lParam);
        // A high word of 0 and no control handle make this look like a menu command, which is what
        // an ON_COMMAND entry matches. The id must fit in 16 bits; 20999 does.
        if (header->code == DTN_DATETIMECHANGE)
            owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(header->idFrom), 0), 0);
        else if (header->code == 1682)
            owner->SendMessage(WM_NOTIFY, wParam, lParam);
        // The return value is ignored and the result is overwritten with 0, so the sender gets the
        // same answer whether or not an entry ran.
        CWnd::OnNotify(wParam, lParam, result);
        *result = 0;
        return TRUE;
    }
    void OnOwnChange(NMHDR*, LRESULT*) { log->push_back("strip change"); }

    DECLARE_MESSAGE_MAP()
};

// Reached only through the CWnd::OnNotify call in the override; without that call this entry would
// never run.
BEGIN_MESSAGE_MAP(CStripWnd, CWnd)
    ON_NOTIFY(DTN_DATETIMECHANGE, 20999, &CStripWnd::OnOwnChange)
END_MESSAGE_MAP()

class COwnerWnd : public CWnd {
public:
    Log* log = nullptr;

protected:
    void OnDateCommand() { log->push_back("owner command"); }
    // The 9 stored here does not reach the picker's side, since the strip discards the owner's
    // answer.
    void OnPassedOn(NMHDR* header, LRESULT* result)
    {
        log->push_back("owner notify " + std::to_string(header->idFrom));
        *result = 9;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
    ON_COMMAND(20999, &COwnerWnd::OnDateCommand)
    ON_NOTIFY(1682, 20999, &COwnerWnd::OnPassedOn)
END_MESSAGE_MAP()

TEST(Notify, AnOverrideTurnsNotificationsIntoCommandsAndTheDefaultRunsTheMap)
{
    Log log;
    COwnerWnd owner;
    CStripWnd strip;
    CWnd picker;
    // Both windows write to one log, which makes their relative order visible.
    owner.log = strip.log = &log;
    strip.owner = &owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", 0, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(strip.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 90, 20, owner.m_hWnd, nullptr));
    ASSERT_TRUE(picker.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 20, 20, strip.m_hWnd, ControlId(20999)));
    // A date change logs the owner's command and then the strip's own entry. Code 1682 has no
    // entry in the strip, so only the owner logs it. The close-up code matches neither branch nor
    // entry and leaves the log empty.
    const struct {
        const char* name;
        UINT code;
        Log log;
    } cases[] = {
        {"a date change", DTN_DATETIMECHANGE, {"owner command", "strip change"}},
        {"the code passed on", 1682, {"owner notify 20999"}},
        {"another code", DTN_CLOSEUP, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        NMHDR header{picker.m_hWnd, 20999, c.code};
        EXPECT_EQ(strip.SendMessage(WM_NOTIFY, 20999, reinterpret_cast<LPARAM>(&header)), 0);
        EXPECT_EQ(log, c.log);
    }
}

// The derived class's handler takes only what it wants; the rest goes on to its base's entry.
class CBaseNotifyWnd : public CWnd {
public:
    // Shared with the derived class, so one list shows both handlers in the order they ran.
    Log log;

protected:
    void OnBaseTabs(NMHDR*, LRESULT* result)
    {
        log.push_back("base");
        *result = 2;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseNotifyWnd, CWnd)
    ON_NOTIFY(TCN_SELCHANGE, 60, &CBaseNotifyWnd::OnBaseTabs)
END_MESSAGE_MAP()

class CSelectiveNotifyWnd : public CBaseNotifyWnd {
public:
    bool takes = false;

protected:
    // The return value decides the routing: TRUE ends the search, FALSE lets it go on to the base
    // class's map. The handler has already logged and stored 1 by then, so a declined notification
    // leaves a trace, but the base's 2 overwrites the answer.
    BOOL OnTabs(UINT id, NMHDR*, LRESULT* result)
    {
        log.push_back("derived " + std::to_string(id));
        *result = 1;
        return takes;
    }

    DECLARE_MESSAGE_MAP()
};

// Naming CBaseNotifyWnd as the base links the two maps; with CWnd here, a declined notification
// would skip the base's entry.
BEGIN_MESSAGE_MAP(CSelectiveNotifyWnd, CBaseNotifyWnd)
    ON_NOTIFY_EX(TCN_SELCHANGE, 60, &CSelectiveNotifyWnd::OnTabs)
END_MESSAGE_MAP()

TEST(Notify, AnExtendedHandlerPassesOnWhatItDoesNotTake)
{
    CSelectiveNotifyWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", 0, 0, 0, 10, 10, nullptr, nullptr));
    // There is no sending window in the header, so no control can take the notification first and
    // it goes to the window's map.
    NMHDR header{nullptr, 60, TCN_SELCHANGE};
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes ? "taken" : "passed on");
        window.takes = takes;
        window.log.clear();
        EXPECT_EQ(window.SendMessage(WM_NOTIFY, 60, reinterpret_cast<LPARAM>(&header)), takes ? 1 : 2);
        EXPECT_EQ(window.log, takes ? Log{"derived 60"} : (Log{"derived 60", "base"}));
    }
    window.log.clear();
    // The code matches but the id does not, and an entry needs both, so neither handler runs.
    NMHDR other{nullptr, 61, TCN_SELCHANGE};
    EXPECT_EQ(window.SendMessage(WM_NOTIFY, 61, reinterpret_cast<LPARAM>(&other)), 0) << "no entry: the default";
    EXPECT_TRUE(window.log.empty());
}

}  // namespace reflection_test
