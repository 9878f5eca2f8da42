/*
 * Drives button windows with scripted mouse and key input and with sent messages, and checks what
 * they tell their parent, what state they report and how they ask to be drawn. Each test builds
 * its own ControlHost, adds buttons to it, plays a gesture and pumps until idle before it looks.
 * The host's counts add up until Clear, so an expectation depends on where the last Clear stands.
 * Sent messages are answered before the call returns and need no pumping.
 */
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// 100 wide and 30 high, so the centre is at (50, 15) of the client area, and the point (150, 15)
// that the tests use as outside lies 50 pixels past the right edge.
constexpr RECT kButtonRect{20, 20, 120, 50};

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
}

LRESULT CheckOf(HWND button)
{
    return SendMessage(button, BM_GETCHECK, 0, 0);
}

// The keys are given to the top-level window, so the button meant must hold the focus beforehand.
// Both halves of the stroke are handled by the time this returns.
void PressSpace(HWND topLevel)
{
    Key(topLevel, {static_cast<WPARAM>(VK_SPACE), true, false, L' '});
    Key(topLevel, {static_cast<WPARAM>(VK_SPACE), false});
    PumpUntilIdle();
}

}  // namespace

TEST(Button, APressAndReleaseInsideClicksOnceAndAReleaseOutsideNever)
{
    ControlHost host;
    const HWND button = host.Add(kButtonClassName, BS_PUSHBUTTON, L"OK", kButtonRect);
    Click(ScreenCentre(button));
    PumpUntilIdle();
    EXPECT_EQ(host.Count(BN_CLICKED), 1);
    EXPECT_EQ(GetFocus(), button) << "a press focuses the button";

    // Forgets the first click, so the counts below belong to the next gestures alone: 0 after the
    // release outside, then 1 after the one that came back.
    host.Clear();
    Press(ScreenCentre(button));
    PumpUntilIdle();
    EXPECT_EQ(GetCapture(), button) << "held between the press and the release";
    EXPECT_NE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    const POINT outside = ScreenPoint(button, POINT{150, 15});
    MoveTo(outside);
    PumpUntilIdle();
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "let go while the mouse is outside";
    Release(outside);
    PumpUntilIdle();
    EXPECT_EQ(host.Count(BN_CLICKED), 0);
    EXPECT_EQ(GetCapture(), nullptr);

    // Out and back in before the release still clicks.
    Press(ScreenCentre(button));
    MoveTo(outside);
    MoveTo(ScreenCentre(button));
    Release(ScreenCentre(button));
    PumpUntilIdle();
    EXPECT_EQ(host.Count(BN_CLICKED), 1);
}

TEST(Button, AButtonThatHoldsTheCaptureAlreadyIsNotClickedFromOutside)
{
    ControlHost host;
    const HWND button = host.Add(kButtonClassName, BS_PUSHBUTTON, L"Hover", kButtonRect);
    // As a button that follows the mouse over it does, without a press.
    SetCapture(button);
    const POINT outside = ScreenPoint(button, POINT{150, 15});
    // With the capture held, the press at x 150 goes to the button although it lies outside its
    // 100 pixels, so the position has to decide and not the mere arrival of a press.
    Click(outside);
    PumpUntilIdle();
    EXPECT_EQ(host.Count(BN_CLICKED), 0);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    SetCapture(button);
    Click(ScreenCentre(button));
    PumpUntilIdle();
    EXPECT_EQ(host.Count(BN_CLICKED), 1);
    EXPECT_EQ(GetCapture(), nullptr) << "the release lets go of the capture";
}

TEST(Button, SpaceAndBmClickClickTheFocusedButton)
{
    ControlHost host;
    const HWND button = host.Add(kButtonClassName, BS_AUTOCHECKBOX, L"Check", kButtonRect);
    SetFocus(button);
    PumpUntilIdle();
    PressSpace(host.Window());
    EXPECT_EQ(host.Count(BN_CLICKED), 1);
    EXPECT_EQ(CheckOf(button), BST_CHECKED);
    SendMessage(button, BM_CLICK, 0, 0);
    EXPECT_EQ(host.Count(BN_CLICKED), 2);
    EXPECT_EQ(CheckOf(button), BST_UNCHECKED);
    // Compared whole rather than by a mask: the focus bit alone means that neither pushed nor
    // checked is left after the two clicks.
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_FOCUS));
}

TEST(Button, AnOwnerDrawnButtonIsDrawnSelectedWhilePressed)
{
    // Declared before the host, so it is destroyed after it. The handler writes to it by
    // reference, and the host still pumps messages in its destructor.
    std::vector<DRAWITEMSTRUCT> drawn;
    ControlHost host(RECT{16000, 16000, 16300, 16150}, 0, [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_DRAWITEM)
            return std::nullopt;
        // The structure is copied because the pointer in lParam holds only while the message is
        // handled.
        drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    });
    const HWND button = host.Add(kButtonClassName, BS_OWNERDRAW, L"", kButtonRect, 77);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn.back().CtlID, 77u);
    EXPECT_EQ(drawn.back().itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn.back().hwndItem, button);
    EXPECT_EQ(drawn.back().rcItem, (RECT{0, 0, 100, 30}));
    EXPECT_EQ(drawn.back().itemState, 0u);

    drawn.clear();
    Press(ScreenCentre(button));
    PumpUntilIdle();
    // The press also moves the focus, which can ask for a drawing of its own, so the selected one
    // is searched for. It must show the focus too, so the focus has to come first.
    const auto selected = std::ranges::find_if(drawn, [](const DRAWITEMSTRUCT& each) { return each.itemAction == ODA_SELECT; });
    ASSERT_NE(selected, drawn.end());
    EXPECT_EQ(selected->itemState & (ODS_SELECTED | ODS_FOCUS), ODS_SELECTED | ODS_FOCUS);
    drawn.clear();
    Release(ScreenCentre(button));
    PumpUntilIdle();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().itemAction, ODA_SELECT);
    EXPECT_EQ(drawn.back().itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(host.Count(BN_CLICKED), 1);

    EnableWindow(button, FALSE);
    drawn.clear();
    InvalidateRect(button, nullptr, TRUE);
    PumpUntilIdle();
    ASSERT_FALSE(drawn.empty());
    EXPECT_NE(drawn.back().itemState & ODS_DISABLED, 0u);
}

TEST(Button, AutomaticRadioButtonsOfAGroupLeaveExactlyOneChecked)
{
    ControlHost host;
    std::vector<HWND> group;
    for (int index = 0; index < 3; ++index) {
        // Tops of 10, 35 and 60 with a height of 20 leave 5 pixels between the buttons. Only the
        // first has WS_GROUP: a group runs from there to the next control that has it, which is
        // nextGroup.
        const LONG top = 10 + index * 25;
        group.push_back(host.Add(kButtonClassName, BS_AUTORADIOBUTTON | (index == 0 ? WS_GROUP : 0), L"Choice",
            RECT{10, top, 110, top + 20}, static_cast<UINT_PTR>(100 + index)));
    }
    const HWND nextGroup = host.Add(kButtonClassName, BS_AUTORADIOBUTTON | WS_GROUP, L"Other", RECT{150, 10, 250, 30}, 200);
    SendMessage(nextGroup, BM_SETCHECK, BST_CHECKED, 0);
    // Forward, back, on, and once more on the button already checked. The last changes no check
    // but still notifies, hence the 4 clicks at the end.
    for (const int pick : {1, 0, 2, 2}) {
        Click(ScreenCentre(group[static_cast<std::size_t>(pick)]));
        PumpUntilIdle();
        for (std::size_t index = 0; index < group.size(); ++index)
            EXPECT_EQ(CheckOf(group[index]), static_cast<int>(index) == pick ? BST_CHECKED : BST_UNCHECKED) << pick;
        EXPECT_EQ(CheckOf(nextGroup), BST_CHECKED) << "another group keeps its choice";
    }
    EXPECT_EQ(host.Count(BN_CLICKED), 4);
}

TEST(Button, TheTypeDecidesTheCheckThatIsKeptAndTheDialogCode)
{
    ControlHost host;
    // Each row is a type, the check sent, the check then reported and the dialog code. A plain
    // check box has no third state, so BST_INDETERMINATE is kept as BST_CHECKED, and so is the 7
    // given to the automatic radio button.
    const struct {
        DWORD type;
        WPARAM set;
        LRESULT kept;
        LRESULT dialogCode;
    } cases[] = {
        {BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, BST_CHECKED, BST_UNCHECKED, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, BST_INDETERMINATE, BST_CHECKED, DLGC_BUTTON},
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED, DLGC_BUTTON},
        {BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, 7, BST_CHECKED, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, BST_CHECKED, BST_UNCHECKED, DLGC_STATIC},
        {BS_OWNERDRAW, BST_CHECKED, BST_UNCHECKED, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        // A radio button with the owner-draw bits OR-ed in is of no type the layer knows.
        {BS_RADIOBUTTON | BS_OWNERDRAW, BST_INDETERMINATE, BST_INDETERMINATE, DLGC_BUTTON},
    };
    for (const auto& each : cases) {
        const HWND button = host.Add(kButtonClassName, each.type, L"Button", kButtonRect);
        SendMessage(button, BM_SETCHECK, each.set, 0);
        EXPECT_EQ(CheckOf(button), each.kept) << each.type;
        EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), each.dialogCode) << each.type;
        // A click checks none of them but the automatic ones.
        SendMessage(button, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessage(button, BM_CLICK, 0, 0);
        // Types are numbers, not flags, so they are compared whole: BS_OWNERDRAW is 11 and
        // contains both bits of BS_AUTOCHECKBOX, which is 3, and a bit test would take it for
        // automatic.
        const bool automatic = each.type == BS_AUTOCHECKBOX || each.type == BS_AUTORADIOBUTTON;
        EXPECT_EQ(CheckOf(button), automatic ? BST_CHECKED : BST_UNCHECKED) << each.type;
        DestroyWindow(button);
    }
}

TEST(Button, ATypeChangedAfterCreationTakesEffect)
{
    ControlHost host;
    const HWND button = host.Add(kButtonClassName, BS_PUSHBUTTON, L"Button", kButtonRect);
    // The old type is cleared first, as OR-ing a new one over it could give a third type.
    SetWindowLongPtr(button, GWL_STYLE, static_cast<LONG_PTR>((StyleOf(button) & ~BS_TYPEMASK) | BS_AUTOCHECKBOX));
    SendMessage(button, BM_CLICK, 0, 0);
    EXPECT_EQ(CheckOf(button), BST_CHECKED);
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(StyleOf(button) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_NE(StyleOf(button) & WS_VISIBLE, 0u) << "only the type bits change";
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST(Button, ADoubleClickIsToldOnlyWithBsNotify)
{
    ControlHost host;
    for (const DWORD notify : {DWORD{0}, BS_NOTIFY}) {
        host.Clear();
        const HWND button = host.Add(kButtonClassName, BS_PUSHBUTTON | notify, L"Twice", kButtonRect);
        DoubleClick(ScreenCentre(button));
        PumpUntilIdle();
        EXPECT_EQ(host.Count(BN_DOUBLECLICKED), notify ? 1 : 0) << notify;
        EXPECT_EQ(host.Count(BN_CLICKED), 2) << notify << ": the second press is a press too";
        // Only the first of the two presses finds the button without the focus, so the gain is
        // told once.
        EXPECT_EQ(host.Count(BN_SETFOCUS), notify ? 1 : 0) << notify;
        DestroyWindow(button);
        PumpUntilIdle();
    }
}

TEST(Button, ImagesAreKeptByKind)
{
    ControlHost host;
    const HWND button = host.Add(kButtonClassName, BS_PUSHBUTTON, L"", kButtonRect);
    // The handles are plain numbers with no bitmap or cursor behind them; the test only compares
    // them.
    const auto image = [](std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); };
    EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image(0x10))), 0);
    EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0), 0x10);
    // One image is held at a time, whatever its kind: setting a cursor hands back the bitmap 0x10
    // it replaces.
    EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(image(0x20))), 0x10);
    EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "a cursor is no bitmap";
    EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_CURSOR, 0), 0x20);
    EXPECT_EQ(SendMessage(button, BM_SETIMAGE, IMAGE_CURSOR, 0), 0x20) << "taken away again";
    EXPECT_EQ(SendMessage(button, BM_GETIMAGE, IMAGE_CURSOR, 0), 0);
}

TEST(Button, AGroupBoxLetsClicksThroughToItsParent)
{
    ControlHost host;
    const HWND group = host.Add(kButtonClassName, BS_GROUPBOX, L"Group", RECT{10, 10, 200, 120});
    host.Clear();
    Click(ScreenPoint(group, POINT{50, 60}));
    PumpUntilIdle();
    EXPECT_EQ(host.Seen({WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(host.Count(BN_CLICKED), 0);
}
