/*
 * Runs the colour dialog modally and operates it from inside with clicks, keys and typed text.
 * DoModal does not return until the dialog ends, so each test hands Run an action that works on
 * the open window and closes it with Return or Escape. Results are then read from the CColorDialog
 * object, while the text of the dialog's fields is captured within the action. The fixture marks
 * the session as driven; without that mark the dialog cancels itself.
 */
#include "platform/mfc/dialogs/ColorDialog.h"

#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ui::test::SetDriven(true); }
    void TearDown() override { ui::test::SetDriven(false); }

    // DoModal's answer with the action run on the open dialog, which has to end it.
    INT_PTR Run(CColorDialog& dialog, std::function<void(HWND)> action)
    {
        // The dialog is captured by reference, which is sound because Run returns only after
        // DoModal has.
        return OpenDialogScript::Run(m_run.MainFrame().GetSafeHwnd(), std::move(action), [&] { return dialog.DoModal(); });
    }

    TestApplication m_run;
};

void ClickItem(HWND dialog, int id)
{
    // Window rectangles are in screen coordinates, which is also what Click takes, so no
    // conversion is needed.
    RECT item{};
    GetWindowRect(GetDlgItem(dialog, id), &item);
    Click(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

TEST_F(ColorDialogTest, OkWithoutAChangeGivesTheInitialColour)
{
    CColorDialog dialog(RGB(12, 200, 99), CC_FULLOPEN | CC_ANYCOLOR);
    wchar_t green[8] = {};
    EXPECT_EQ(Run(dialog, [&](HWND open) {
        // Read before Return is sent, as the field exists only while the dialog is open.
        GetDlgItemTextW(open, kColorGreenId, green, 8);
        Tap(open, VK_RETURN);
    }), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(12, 200, 99));
    EXPECT_STREQ(green, L"200");
}

TEST_F(ColorDialogTest, AClickedBasicColourIsTheAnswerAndCancelKeepsTheInitialOne)
{
    CColorDialog picked(RGB(255, 255, 255));
    EXPECT_EQ(Run(picked, [](HWND open) {
        // Ids of the basic colours run on from the first one, so the offset is the index given to
        // BasicColor; index 16 is pure red.
        ClickItem(open, kColorBasicFirstId + 16);
        Tap(open, VK_RETURN);
    }), IDOK);
    EXPECT_EQ(picked.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(BasicColor(16), RGB(255, 0, 0));

    CColorDialog cancelled(RGB(1, 2, 3));
    EXPECT_EQ(Run(cancelled, [](HWND open) {
        // A different colour is picked first, so that the unchanged answer proves Escape discards
        // the choice.
        ClickItem(open, kColorBasicFirstId + 5);
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

TEST_F(ColorDialogTest, ACustomColourTypedInOneDialogIsOfferedByTheNext)
{
    CColorDialog first(0, CC_FULLOPEN);
    Run(first, [](HWND open) {
        SetDlgItemTextW(open, kColorRedId, L"17");
        // Blue is limited to 255 and green keeps the 0 of the initial colour, giving RGB(17, 0,
        // 255).
        SetDlgItemTextW(open, kColorBlueId, L"300");
        SendMessage(open, WM_COMMAND, MAKEWPARAM(kColorAddCustomId, BN_CLICKED),
            reinterpret_cast<LPARAM>(GetDlgItem(open, kColorAddCustomId)));
        Tap(open, VK_RETURN);
    });
    EXPECT_EQ(first.GetColor(), RGB(17, 0, 255)) << "a channel past 255 is 255";

    CColorDialog next;
    EXPECT_EQ(Run(next, [](HWND open) {
        // The custom colour was added through another dialog object, so it has to be kept outside
        // that object to appear in this one's first slot.
        ClickItem(open, kColorCustomFirstId);
        Tap(open, VK_RETURN);
    }), IDOK);
    EXPECT_EQ(next.GetColor(), RGB(17, 0, 255));
    EXPECT_EQ(next.m_cc.lpCustColors[0], RGB(17, 0, 255));
}

std::wstring EditText(HWND dialog, int id)
{
    // Room for seven characters and the terminator; the zeroed buffer gives an empty string if
    // nothing is written.
    wchar_t text[8] = {};
    GetDlgItemTextW(dialog, id, text, 8);
    return text;
}

TEST_F(ColorDialogTest, HueSaturationAndLuminanceFollowTheColourAndChooseItWhenTyped)
{
    CColorDialog dialog(RGB(255, 0, 0), CC_FULLOPEN);
    std::wstring hue, saturation, luminance, green;
    EXPECT_EQ(Run(dialog, [&](HWND open) {
        hue = EditText(open, kColorHueId);
        saturation = EditText(open, kColorSaturationId);
        luminance = EditText(open, kColorLuminanceId);
        // The scale runs to 240, so 80 is a third of the colour circle, or 120 degrees: green.
        // Saturation 240 and luminance 120 stay as they were for red, which makes it the pure
        // RGB(0, 255, 0).
        SetDlgItemTextW(open, kColorHueId, L"80");
        // Typing the hue must update the other fields at once, before the dialog is closed.
        green = EditText(open, kColorGreenId);
        Tap(open, VK_RETURN);
    }), IDOK);
    EXPECT_EQ(hue + L" " + saturation + L" " + luminance, L"0 240 120");
    EXPECT_EQ(green, L"255");
    EXPECT_EQ(dialog.GetColor(), RGB(0, 255, 0));
}

TEST_F(ColorDialogTest, AClickInTheFieldPicksHueAndSaturationAndOneOnTheBarTheLuminance)
{
    // Pure blue has the same luminance as pure red, 120, and the field leaves luminance alone, so
    // its red corner gives exactly RGB(255, 0, 0).
    CColorDialog field(RGB(0, 0, 255), CC_FULLOPEN);
    std::wstring afterField, afterBar;
    EXPECT_EQ(Run(field, [&](HWND open) {
        RECT area{};
        GetWindowRect(GetDlgItem(open, kColorFieldId), &area);
        // The top left corner is red at full saturation.
        Click(POINT{area.left, area.top});
        Tap(open, VK_RETURN);
    }), IDOK);
    EXPECT_EQ(field.GetColor(), RGB(255, 0, 0));

    CColorDialog bar(RGB(255, 0, 0), CC_FULLOPEN);
    EXPECT_EQ(Run(bar, [&](HWND open) {
        RECT area{};
        GetWindowRect(GetDlgItem(open, kColorLuminanceBarId), &area);
        // The bottom edge of a rectangle lies just outside it, so the last row of the bar is one
        // pixel higher. There the luminance is 0, which is black for any hue.
        Click(POINT{(area.left + area.right) / 2, area.bottom - 1});
        Tap(open, VK_RETURN);
    }), IDOK);
    EXPECT_EQ(bar.GetColor(), RGB(0, 0, 0)) << "the bottom of the bar is black";
}

TEST_F(ColorDialogTest, WithNoOneToAnswerTheDialogIsCancelledAtOnce)
{
    // Undoes the mark set by SetUp. DoModal is then called directly, because no action could run
    // on a dialog that never waits.
    ui::test::SetDriven(false);
    CColorDialog dialog(RGB(255, 255, 255));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), RGB(255, 255, 255));
}

}  // namespace
