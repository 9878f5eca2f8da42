/*
 * Tests the up-down control beside an edit, its buddy, inside a host window that records what the
 * control tells its parent. Input goes in as scripted keys and clicks; each step first asks the
 * host through UDN_DELTAPOS, and a step that is let through shows up in the buddy's text and as a
 * WM_VSCROLL. The fixture keeps a copy of every such question and lets a test choose the answer.
 * Time passes only when the manual clock is advanced, and messages have to be pumped before a
 * result is read.
 */
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/UpDown.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr RECT kEditRect{20, 20, 120, 44};
// The height matters only without a buddy; beside one, the control takes the buddy's height and
// keeps the width of 16.
constexpr RECT kUpDownRect{0, 0, 16, 10};
constexpr UINT_PTR kUpDownId = 20488;

// The caption strip's and the tree's spin button beside its edit.
constexpr DWORD kBuddyStyles = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT;

void PressKey(HWND topLevel, WPARAM key)
{
    Key(topLevel, {key, true});
    Key(topLevel, {key, false});
    PumpUntilIdle();
}

RECT PlaceInParent(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    // A RECT is mapped as two points, from screen coordinates (the null window) to those of the
    // parent, so results compare directly with the rectangles the controls were created with.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int Position32(HWND upDown)
{
    return static_cast<int>(SendMessage(upDown, UDM_GETPOS32, 0, 0));
}

// The parent's side of the program's spin buttons, which keep the buddy's text themselves: the
// value is read from the buddy, the control told its low 16 bits, and the buddy given the value
// moved by the step within the range; the control then steps too.
LRESULT WriteBuddyItself(LPARAM lParam)
{
    const auto* const change = reinterpret_cast<const NMUPDOWN*>(lParam);
    const HWND upDown = change->hdr.hwndFrom;
    const auto buddy = reinterpret_cast<HWND>(SendMessage(upDown, UDM_GETBUDDY, 0, 0));
    // Zero lets the step go on, so a control without a buddy still steps by itself.
    if (!buddy)
        return 0;
    const long long value = std::stoll(WindowTextOf(buddy));
    // UDM_SETPOS carries a 16-bit position: 70000 is told as 70000 - 65536 = 4464. The full value
    // therefore has to come from the buddy's text and not from the control.
    SendMessage(upDown, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(value & 0xFFFF), 0));
    int minimum = 0;
    int maximum = 0;
    SendMessage(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
    // At 99999 with a step of 1, the sum 100000 is cut back to the maximum 99999. This order of
    // min and max expects a range whose minimum is not above its maximum.
    const long long moved = std::max<long long>(minimum, std::min<long long>(maximum, value + change->iDelta));
    SetWindowText(buddy, std::to_wstring(moved).c_str());
    return 0;
}

class UpDownTest : public testing::Test {
protected:
    // Builds the edit first, because the control can only be attached to a window that exists. The
    // range is set explicitly since a new up-down runs from 100 down to 0, which would turn the
    // direction of the arrows round.
    HWND AddBuddyPair(DWORD styles, const wchar_t* text = L"0")
    {
        edit = host.Add(kEditClassName, ES_NUMBER, text, kEditRect, 200, WS_EX_CLIENTEDGE);
        upDown = host.Add(kUpDownClassName, styles, L"", kUpDownRect, kUpDownId);
        SendMessage(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
        SendMessage(upDown, UDM_SETRANGE32, 0, 99999);
        PumpUntilIdle();
        return upDown;
    }
    POINT UpperHalf() const { return ScreenPoint(upDown, POINT{4, 3}); }
    // Measured from the client height and not fixed, because attaching to a buddy changes the
    // height from 10 to 24.
    POINT LowerHalf() const
    {
        RECT client{};
        GetClientRect(upDown, &client);
        return ScreenPoint(upDown, POINT{4, client.bottom - 3});
    }
    int Scrolls() const { return static_cast<int>(host.Seen({WM_VSCROLL}).size()); }

    ManualClock clock;
    // What the host answers UDN_DELTAPOS with; nothing lets the default answer.
    std::function<std::optional<LRESULT>(LPARAM)> deltaAnswer;
    std::vector<NMUPDOWN> deltas;
    // Declared after the clock, the answer and the recorded deltas: its callback uses the last
    // two, so they have to exist before the host does and outlast it when members are destroyed in
    // reverse order.
    ControlHost host{RECT{16000, 16000, 16300, 16150}, 0,
        [this](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // The message is checked before lParam is read as a notification header, since other
            // messages put other things there.
            if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != UDN_DELTAPOS)
                return std::nullopt;
            // Copied, because the tests look at the values long after the notification has been
            // handled.
            deltas.push_back(*reinterpret_cast<const NMUPDOWN*>(lParam));
            return deltaAnswer ? deltaAnswer(lParam) : std::nullopt;
        }};
    HWND edit = nullptr;
    HWND upDown = nullptr;
};

}  // namespace

TEST_F(UpDownTest, ItTakesItsPlaceAgainstTheBuddy)
{
    for (const DWORD align : {UDS_ALIGNRIGHT, UDS_ALIGNLEFT}) {
        AddBuddyPair(UDS_SETBUDDYINT | align);
        const RECT buddy = PlaceInParent(edit);
        const RECT own = PlaceInParent(upDown);
        // The edit gives up the 16 pixels that the control takes: 100 - 16 = 84. On the right the
        // control covers 104 to 120, on the left 20 to 36.
        EXPECT_EQ(buddy.right - buddy.left, 84) << align << ": narrower by the up-down's width";
        EXPECT_EQ(own.top, kEditRect.top) << align;
        EXPECT_EQ(own.bottom, kEditRect.bottom) << align << ": as high as the buddy";
        if (align == UDS_ALIGNRIGHT) {
            EXPECT_EQ(own, (RECT{104, 20, 120, 44}));
        } else {
            EXPECT_EQ(own, (RECT{20, 20, 36, 44}));
            EXPECT_EQ(buddy.left, 36);
        }
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(upDown, UDM_GETBUDDY, 0, 0)), edit);
        // Both windows go, so the next alignment starts from an edit of full width again.
        DestroyWindow(upDown);
        DestroyWindow(edit);
    }
}

TEST_F(UpDownTest, KeysAndClicksStepTheBuddysNumberWithinTheRange)
{
    AddBuddyPair(kBuddyStyles);
    SetFocus(edit);
    PressKey(host.Window(), VK_UP);
    EXPECT_EQ(WindowTextOf(edit), L"1");
    PressKey(host.Window(), VK_UP);
    PressKey(host.Window(), VK_DOWN);
    EXPECT_EQ(WindowTextOf(edit), L"1");
    Click(UpperHalf());
    PumpUntilIdle();
    EXPECT_EQ(WindowTextOf(edit), L"2");
    // From 2 the three clicks give 1, 0 and 0; the last one finds the minimum.
    Click(LowerHalf());
    Click(LowerHalf());
    Click(LowerHalf());
    PumpUntilIdle();
    EXPECT_EQ(WindowTextOf(edit), L"0") << "the minimum holds";
    // Three keys, one upper click and three lower clicks. The click that could not go below 0 is
    // asked about and scrolled like the others.
    ASSERT_EQ(deltas.size(), 7u);
    EXPECT_EQ(deltas[0].iPos, 0);
    EXPECT_EQ(deltas[0].iDelta, 1);
    EXPECT_EQ(deltas[0].hdr.idFrom, kUpDownId);
    EXPECT_EQ(deltas.back().iDelta, -1);
    const auto scrolls = host.Seen({WM_VSCROLL});
    EXPECT_EQ(scrolls.size(), 7u) << "each step is told as a scroll too";

    // A number typed into the buddy is where the next step starts.
    SetWindowText(edit, L"99998");
    // The first key takes 99998 to 99999 and the second has no room left.
    PressKey(host.Window(), VK_UP);
    PressKey(host.Window(), VK_UP);
    EXPECT_EQ(WindowTextOf(edit), L"99999") << "the maximum holds";
    EXPECT_EQ(Position32(upDown), 99999);
}

TEST_F(UpDownTest, AHeldPressRepeatsOnTheClock)
{
    AddBuddyPair(kBuddyStyles);
    Press(UpperHalf());
    PumpUntilIdle();
    // The capture keeps the pointer's messages coming to the control while the button is down,
    // wherever the pointer goes.
    EXPECT_EQ(GetCapture(), upDown);
    EXPECT_EQ(WindowTextOf(edit), L"1");
    // One millisecond short of the first repeat; the single millisecond after it must bring
    // exactly one step.
    clock.Advance(kUpDownFirstRepeat - 1);
    PumpUntilIdle();
    EXPECT_EQ(WindowTextOf(edit), L"1");
    clock.Advance(1);
    PumpUntilIdle();
    EXPECT_EQ(WindowTextOf(edit), L"2");
    for (const wchar_t* expected : {L"3", L"4", L"5"}) {
        clock.Advance(kUpDownRepeat);
        PumpUntilIdle();
        EXPECT_EQ(WindowTextOf(edit), expected);
    }
    // Away from the pressed half the repeats wait; back over it they go on.
    MoveTo(LowerHalf());
    PumpUntilIdle();
    clock.Advance(kUpDownRepeat);
    PumpUntilIdle();
    EXPECT_EQ(WindowTextOf(edit), L"5");
    MoveTo(UpperHalf());
    clock.Advance(kUpDownRepeat);
    PumpUntilIdle();
    EXPECT_EQ(WindowTextOf(edit), L"6");
    Release(UpperHalf());
    PumpUntilIdle();
    // The longer first delay passes with the button up, so a timer left running would show here.
    clock.Advance(kUpDownFirstRepeat);
    PumpUntilIdle();
    EXPECT_EQ(WindowTextOf(edit), L"6");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(UpDownTest, ANonZeroAnswerToTheDeltaVetoesTheStep)
{
    AddBuddyPair(kBuddyStyles, L"7");
    deltaAnswer = [](LPARAM) { return LRESULT{1}; };
    SetFocus(edit);
    PressKey(host.Window(), VK_UP);
    Click(UpperHalf());
    PumpUntilIdle();
    // One question for the key and one for the click: the veto stops the change of text and the
    // scroll, not the asking.
    EXPECT_EQ(deltas.size(), 2u);
    EXPECT_EQ(WindowTextOf(edit), L"7");
    EXPECT_EQ(Scrolls(), 0);
}

TEST_F(UpDownTest, AParentThatWritesTheBuddyStepsValuesBeyondSixteenBits)
{
    // Without UDS_SETBUDDYINT the control leaves the buddy's text alone, so every number seen here
    // was written by the host's answer.
    AddBuddyPair(UDS_ARROWKEYS | UDS_ALIGNRIGHT, L"70000");
    deltaAnswer = WriteBuddyItself;
    SetFocus(edit);
    PressKey(host.Window(), VK_UP);
    EXPECT_EQ(WindowTextOf(edit), L"70001");
    PressKey(host.Window(), VK_DOWN);
    PressKey(host.Window(), VK_DOWN);
    EXPECT_EQ(WindowTextOf(edit), L"69999");
    SetWindowText(edit, L"99999");
    Click(UpperHalf());
    PumpUntilIdle();
    EXPECT_EQ(WindowTextOf(edit), L"99999");
    // Only the range is checked: the control was told the low 16 bits and then stepped on its own,
    // so its position need not match the buddy's number.
    const int position = Position32(upDown);
    EXPECT_TRUE(position >= 0 && position <= 99999) << position;
}

TEST_F(UpDownTest, ABuddyAttachedPerCellFollows)
{
    AddBuddyPair(kBuddyStyles, L"5");
    const HWND other = host.Add(kEditClassName, ES_NUMBER, L"50", RECT{20, 60, 120, 84}, 201);
    // UDM_SETBUDDY answers with the buddy held before, which is how the first edit comes back
    // here.
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0)), edit);
    // For the arrow keys the control puts its own procedure in front of the buddy's. Leaving it
    // there after letting go would have the old edit still step the control.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(edit, GWLP_WNDPROC)), &EditWindowProc)
        << "the buddy let go has its own procedure back";
    SetFocus(edit);
    PressKey(host.Window(), VK_UP);
    EXPECT_EQ(WindowTextOf(edit), L"5");
    SetFocus(other);
    PressKey(host.Window(), VK_UP);
    EXPECT_EQ(WindowTextOf(other), L"51");
    EXPECT_EQ(PlaceInParent(upDown).top, 60) << "it moved beside the new buddy";

    // A null buddy detaches without attaching another; the focused edit then keeps its text when
    // Up is pressed.
    SendMessage(upDown, UDM_SETBUDDY, 0, 0);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(other, GWLP_WNDPROC)), &EditWindowProc);
    PressKey(host.Window(), VK_UP);
    EXPECT_EQ(WindowTextOf(other), L"51");

    // Attached again, and the up-down destroyed first: the buddy is let go.
    SendMessage(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0);
    DestroyWindow(upDown);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(other, GWLP_WNDPROC)), &EditWindowProc);
    PressKey(host.Window(), VK_UP);
    EXPECT_EQ(WindowTextOf(other), L"51");
}

TEST_F(UpDownTest, RangesAndPositions)
{
    upDown = host.Add(kUpDownClassName, 0, L"", kUpDownRect, kUpDownId);
    int minimum = 0;
    int maximum = 0;
    SendMessage(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
    EXPECT_EQ(minimum, 100) << "an up-down starts with a range that runs downwards";
    EXPECT_EQ(maximum, 0);

    // The 16-bit message packs the maximum in the low word and the minimum in the high word, the
    // reverse of UDM_SETRANGE32, which takes the minimum first. The casts keep -20 from spilling
    // its sign into the other half.
    SendMessage(upDown, UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(50), static_cast<WORD>(-20)));
    EXPECT_EQ(SendMessage(upDown, UDM_GETRANGE, 0, 0), MAKELONG(50, static_cast<WORD>(-20)));
    const struct {
        int set;
        int kept;
    } clamps[] = {{10, 10}, {51, 50}, {-21, -20}, {-20, -20}};
    for (const auto& each : clamps) {
        SendMessage(upDown, UDM_SETPOS32, 0, each.set);
        EXPECT_EQ(Position32(upDown), each.kept) << each.set;
    }
    // The answer is the position before the call, -20 from the last row of the table, as an
    // unsigned word. Reading it back as a SHORT restores the sign.
    EXPECT_EQ(SendMessage(upDown, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(-5), 0)), static_cast<WORD>(-20));
    EXPECT_EQ(static_cast<SHORT>(LOWORD(SendMessage(upDown, UDM_GETPOS, 0, 0))), -5);

    // A minimum above the maximum is kept, and the up arrow steps downwards.
    SendMessage(upDown, UDM_SETRANGE32, 90, 10);
    SendMessage(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
    EXPECT_EQ(minimum, 90);
    EXPECT_EQ(maximum, 10);
    // The position was -5, outside 10 to 90, and setting the range moved it to the nearer end.
    EXPECT_EQ(Position32(upDown), 10) << "kept within the range";
    SendMessage(upDown, UDM_SETPOS32, 0, 50);
    // With no buddy the control is still 10 high, so y 2 is in its upper half.
    Click(ScreenPoint(upDown, POINT{4, 2}));
    PumpUntilIdle();
    // The step goes from the minimum 90 towards the maximum 10, so up means 50 - 1 = 49 and the
    // delta reported is -1.
    EXPECT_EQ(Position32(upDown), 49);
    ASSERT_FALSE(deltas.empty());
    EXPECT_EQ(deltas.back().iDelta, -1);
}

TEST_F(UpDownTest, ABuddysTextIsReadWithinTheRange)
{
    AddBuddyPair(kBuddyStyles, L"123456");
    EXPECT_EQ(Position32(upDown), 99999) << "a number beyond the maximum is taken as the maximum";
    SetWindowText(edit, L"");
    BOOL failed = FALSE;
    // An empty text holds no number, so the control answers with the last position it knew, 99999,
    // and reports the failure through the pointer.
    EXPECT_EQ(SendMessage(upDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)), 99999);
    EXPECT_TRUE(failed);
    // The 16-bit message has no pointer for the failure and reports it in the high word.
    EXPECT_NE(HIWORD(static_cast<DWORD>(SendMessage(upDown, UDM_GETPOS, 0, 0))), 0);
    SendMessage(upDown, UDM_SETPOS32, 0, 250000);
    EXPECT_EQ(WindowTextOf(edit), L"99999") << "the buddy never shows a number out of the range";
}
