/*
 * Runs the message box for real, with scripted steps in place of a user, and checks what it shows
 * and which result it gives. Show opens a box for a style, has ReadBox copy its looks into a
 * ShownBox while the windows exist, and then lets a step end it, so the checks work on the copy.
 * The size tests take their base from TemplateSize, which opens a plain dialog on the same
 * template. The last test goes through ShowMessageDlg instead and answers by a window hook, since
 * it has no script to step through.
 */
#include "views/dialogs/VantorDlgMessage.h"

#include "controls/SkinFrame.h"
#include "foundation/data/UtilMessageDlg.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ScopedValue.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/dialogs/VantorDialogServices.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {
namespace {

using ScriptedMessage = ScriptedDialog<CVantorDlgMessage>;

// Plain values that outlive the box's windows. The icon starts at -1 because 0 is an index that
// the tests expect, so an unread icon cannot pass for it.
struct ShownBox {
    int icon = -1;
    std::vector<std::wstring> buttons;  // left to right
    std::vector<int> controls;          // left to right
    bool logo = false;
    CRect iconRect;
    CRect textRect;
    CRect window;
    CRect client;
};

ShownBox ReadBox(ScriptedMessage& box)
{
    ShownBox shown;
    shown.icon = box.m_iconLabel.GetImage().GetIndex();
    // Pairs of left edge and button index. Sorting compares the edge first, so buttons 0 and 1 at
    // edges 200 and 100 come out as (100, 1), (200, 0) and button 1 is read first. The order in
    // m_buttons thus has no say in what counts as left to right.
    std::vector<std::pair<int, size_t>> visible;
    for (size_t at = 0; at < box.m_buttons.size(); ++at) {
        // Looks at the button's own style bit. IsWindowVisible would also depend on whether the
        // parent window is visible.
        if ((box.m_buttons[at].GetStyle() & WS_VISIBLE) != 0)
            visible.emplace_back(box.RectOf(box.m_buttons[at]).left, at);
    }
    std::ranges::sort(visible);
    for (const auto& [left, at] : visible) {
        CString text;
        box.m_buttons[at].GetWindowText(text);
        shown.buttons.emplace_back(static_cast<LPCTSTR>(text));
        // kButtonIds runs parallel to m_buttons, so the index of a button also finds its command
        // number.
        shown.controls.push_back(CVantorDlgMessage::kButtonIds[at]);
    }
    shown.logo = box.skin.ButtonState(SKIN_LOGO) != SKIN_HIDDEN;
    shown.iconRect = box.RectOf(box.m_iconLabel);
    shown.textRect = box.RectOf(box.m_textLabel);
    box.GetWindowRect(&shown.window);
    box.GetClientRect(&shown.client);
    return shown;
}

class VantorDlgMessageTest : public DialogsTest {
protected:
    // The box shown, then ended by the step.
    ShownBox Show(UINT style, const ScriptedMessage::Step& end, INT_PTR& result, const CString& text = L"Go on?")
    {
        ShownBox shown;
        ScriptedMessage box(text, CDataStringID(L"Question"), style, CString());
        // The box is read before the end step runs, because that step may close the windows that
        // ReadBox asks.
        result = box.Run({[&](ScriptedMessage& open) {
            shown = ReadBox(open);
            end(open);
        }});
        return shown;
    }
    static ScriptedMessage::Step Press(int control)
    {
        // Posted rather than sent: the command waits in the queue until the step has returned. The
        // control is captured by value because the step outlives this call.
        return [control](ScriptedMessage& box) { box.PostMessage(WM_COMMAND, static_cast<WPARAM>(control), 0); };
    }
    static ScriptedMessage::Step Key(WPARAM key)
    {
        return [key](ScriptedMessage& box) { Tap(box.m_hWnd, key); };
    }
    // The size of the template's window and of its text label, as a plain dialog makes them.
    static void TemplateSize(CRect& window, CRect& label)
    {
        CBaseDialog probe;
        // A fatal assertion returns from the function it stands in, which must then be void; the
        // two sizes therefore leave through references.
        ASSERT_TRUE(probe.Create(CVantorDlgMessage::kTemplate, nullptr));
        // Both rectangles are in screen coordinates, so callers use their widths and heights and
        // not their positions.
        probe.GetWindowRect(&window);
        probe.GetDlgItem(CVantorDlgMessage::kTextId)->GetWindowRect(&label);
        probe.DestroyWindow();
    }
};

TEST_F(VantorDlgMessageTest, EachStyleShowsItsIconAndButtonsAndAnswersWithTheirResults)
{
    // Buttons and results are listed for left to right, index by index. 0x134 is 0x34 plus
    // MB_DEFBUTTON2 (0x100): the same Yes and No with 6 and 7, but Enter now answers 7 instead of
    // 6.
    const struct {
        UINT style;
        int icon;
        std::vector<std::wstring> buttons;
        std::vector<int> results;  // of the buttons, left to right
        int enter;                 // 0: Enter ends nothing
        bool logo;
    } cases[] = {
        {0x30, 0, {L"OK"}, {1}, 1, false},
        {0x34, 0, {L"Yes", L"No"}, {6, 7}, 6, false},
        {0x134, 0, {L"Yes", L"No"}, {6, 7}, 7, false},
        {0x124, 0, {L"Yes", L"No"}, {6, 7}, 7, false},
        {0x37, 0, {L"Retry", L"Save As", L"Cancel"}, {4, kAnswerSaveAs, 2}, 4, false},
        {0x38, 0, {L"OK", L"Restore..."}, {1, kAnswerRestore}, 1, false},
        {0x40, 1, {L"OK"}, {1}, 1, false},
        {0xE1, 13, {L"OK", L"Cancel"}, {1, 2}, 1, false},
        {0x52, 3, {L"Cancel", L"Retry", L"Ignore"}, {3, 4, 5}, 3, false},
        {0x10000030, 0, {L"OK"}, {1}, 1, true},
        {0x36, 0, {}, {}, 0, false},
        {0xAF, 9, {}, {}, 0, false},
    };
    for (const bool rightToLeft : {false, true}) {
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << "style 0x" << c.style << (rightToLeft ? ", right to left" : ""));
            INT_PTR result = 0;
            // This first showing serves two ends: it gives the looks to compare, and it proves
            // that Escape answers IDCANCEL for each style, even for 0x30 with its single OK.
            const ShownBox shown = Show(c.style, Key(VK_ESCAPE), result);
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(shown.icon, c.icon);
            EXPECT_EQ(shown.logo, c.logo);
            std::vector<std::wstring> expected = c.buttons;
            if (rightToLeft)
                std::ranges::reverse(expected);
            // Fatal, since the loop below uses the position of a shown button as an index into the
            // results.
            ASSERT_EQ(shown.buttons, expected);
            for (size_t at = 0; at < shown.controls.size(); ++at) {
                // An answer ends the box, so each button gets a new one. The looks it returns were
                // checked above and are dropped.
                Show(c.style, Press(shown.controls[at]), result);
                // A mirrored button keeps its own result. For 0x37 right to left the first button
                // is Cancel, and at 0 reads results[3 - 1 - 0], which is 2.
                EXPECT_EQ(result, c.results[rightToLeft ? c.results.size() - 1 - at : at]) << "button " << at;
            }
            if (c.enter != 0) {
                Show(c.style, Key(VK_RETURN), result);
                EXPECT_EQ(result, c.enter) << "Enter";
            }
        }
    }
}

// A set without buttons takes neither Enter nor a command of a button it does not show.
TEST_F(VantorDlgMessageTest, ABoxWithoutButtonsEndsOnlyByEscapeOrItsCloseButton)
{
    for (const UINT style : {0x36u, 0x3Fu}) {
        // Set only by the second step, so it stays false if Enter or the posted command has
        // already ended the box.
        bool stillOpen = false;
        ScriptedMessage box(L"Wait.", CDataStringID(L"Question"), style, CString());
        const INT_PTR result = box.Run({
            [](ScriptedMessage& open) {
                Tap(open.m_hWnd, VK_RETURN);
                open.PostMessage(WM_COMMAND, 21418, 0);
            },
            [&](ScriptedMessage& open) {
                stillOpen = open.IsWindowVisible() != FALSE;
                open.PostMessage(WM_CLOSE, 0, 0);
            },
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(result, IDCANCEL);
    }
}

TEST_F(VantorDlgMessageTest, TheTextGrowsTheBoxByItsExtraHeightButNeverByLessThanTheLeast)
{
    CRect window;
    CRect label;
    TemplateSize(window, label);
    INT_PTR result = 0;
    const ShownBox oneLine = Show(0x40, Key(VK_ESCAPE), result, L"Saved.");
    // This check and the one for ten lines fix the growth at the larger of two values: the
    // measured text height minus the label's, and UiHelpMarginExtra. One line falls under the
    // second.
    EXPECT_EQ(oneLine.window.Height(), window.Height() + UiHelpMarginExtra);
    EXPECT_EQ(oneLine.window.Width(), window.Width() + UiMessageExtraWidth);

    const CString tenLines = L"1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
    // Measured with the program's own font and function, so the expected height follows the fonts
    // of the machine instead of a fixed number.
    const int measured = CalcTextSize(GetUIFont(false)->GetFontForDC(nullptr), tenLines, window.Width() - 110, nullptr).cy;
    // Makes sure that ten lines really exceed the least growth; otherwise the checks below would
    // only repeat the case of one line.
    ASSERT_GT(measured - label.Height(), UiHelpMarginExtra);
    const ShownBox tall = Show(0x40, Key(VK_ESCAPE), result, tenLines);
    EXPECT_EQ(tall.window.Height(), window.Height() + measured - label.Height());
    EXPECT_EQ(tall.textRect.Height(), measured);
    // The icon label is stretched to the height of the text along with it.
    EXPECT_EQ(tall.iconRect.Height(), measured);
}

TEST_F(VantorDlgMessageTest, ALargerFontWidensTheBoxByTwiceItsPercentAboveAHundred)
{
    CRect window;
    CRect label;
    TemplateSize(window, label);
    ShownBox wide;
    {
        // Must be set before InitUiMetrics, which works the percentage into the metrics that the
        // box is laid out with.
        const ScopedValue<int> size(g_nFontSizePercent, 120);
        InitUiMetrics();
        INT_PTR result = 0;
        wide = Show(0x40, Key(VK_ESCAPE), result);
    }
    // Once the scope above has ended, the metrics are worked out again, so that those for 120
    // percent do not reach later tests.
    InitUiMetrics();
    // 120 is 20 above a hundred, and twice 20 is 40.
    EXPECT_EQ(wide.window.Width(), window.Width() + 40);
    EXPECT_EQ(wide.textRect.right, wide.client.Width() - 15);
}

TEST_F(VantorDlgMessageTest, RightToLeftTheIconStandsRightOfTheText)
{
    for (const bool rightToLeft : {false, true}) {
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        INT_PTR result = 0;
        const ShownBox shown = Show(0x34, Key(VK_ESCAPE), result);
        const int width = shown.client.Width();
        // The icon is 80 wide and 15 from its edge, hence 95 from the right. In a client area 400
        // wide it spans 15 to 95 with text from 100 to 385; right to left it spans 305 to 385 with
        // text from 15 to 285. The gap between them is 5 in one case and 20 in the other, so the
        // layouts are not exact mirror images.
        EXPECT_EQ(shown.iconRect.left, rightToLeft ? width - 95 : 15);
        EXPECT_EQ(shown.iconRect.Width(), 80);
        EXPECT_EQ(shown.textRect.left, rightToLeft ? 15 : 100);
        EXPECT_EQ(shown.textRect.right, rightToLeft ? width - 115 : width - 15);
        EXPECT_EQ(shown.iconRect.top, 8);
    }
}

TEST_F(VantorDlgMessageTest, TheOptionIsShownAndReadBackEvenWhenCancelled)
{
    ScriptedMessage box(L"Delete it?", CDataStringID(L"Question"), MB_OKCANCEL, L"Do not ask again");
    bool shown = false;
    CString text;
    const INT_PTR result = box.Run({[&](ScriptedMessage& open) {
        shown = (open.m_optionCheck.GetStyle() & WS_VISIBLE) != 0;
        open.m_optionCheck.GetWindowText(text);
        open.m_optionCheck.SetCheck(BST_CHECKED);
        open.PostMessage(WM_COMMAND, 21417, 0);
    }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, L"Do not ask again");
    // Read after Run has returned, so the dialog has to carry the check mark over into its member
    // before it ends, on cancel as well.
    EXPECT_EQ(box.optionChecked, TRUE);
}

// A hook procedure gets no context of its own, so the handle has to travel through a global. The
// test clears it before it sets the hook.
HWND g_firstTopLevel = nullptr;

// Notes the first window created without WS_CHILD and posts it a command. The window is still
// being created at this point, so the command has to wait in the queue for its message loop. Later
// windows are passed by, as the handle is no longer null.
LRESULT NoteFirstTopLevel(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_firstTopLevel == nullptr
        && (reinterpret_cast<CBT_CREATEWND*>(lParam)->lpcs->style & WS_CHILD) == 0) {
        g_firstTopLevel = reinterpret_cast<HWND>(wParam);
        ::PostMessage(g_firstTopLevel, WM_COMMAND, 21417, 0);
    }
    // The first argument of CallNextHookEx is ignored by Windows, so null will do.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The program's questions go to the box once its dialogs are installed, and to the layer's again after.
TEST_F(VantorDlgMessageTest, ShowMessageDlgAsksInTheBoxWhileTheDialogsAreInstalled)
{
    InstallVantorDialogs();
    g_firstTopLevel = nullptr;
    // Set right before the question and limited to this thread, so that the first top-level window
    // noted is one the question opens.
    const HHOOK hook = SetWindowsHookExW(WH_CBT, &NoteFirstTopLevel, nullptr, GetCurrentThreadId());
    const int answer = ShowMessageDlg(L"Restart the server?", CDataStringID(L"Server"), MB_YESNO | 0x90);
    // Hook and dialogs are both taken back before the checks, because the fatal one would
    // otherwise leave them in place for later tests.
    UnhookWindowsHookEx(hook);
    RemoveVantorDialogs();
    // The same command gives IDCANCEL in a box with OK and Cancel, as the test of the option
    // shows; with Yes and No it comes out as IDNO.
    EXPECT_EQ(answer, IDNO);
    ASSERT_NE(g_firstTopLevel, nullptr);
    // The layer's box answers its default button at once when no one is there to answer.
    EXPECT_EQ(ShowMessageDlg(L"Restart the server?", CDataStringID(L"Server"), MB_YESNO), IDYES);
}

}  // namespace
}  // namespace test
