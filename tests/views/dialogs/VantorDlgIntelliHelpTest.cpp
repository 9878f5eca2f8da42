// The message box with a markup body: shown only once the help view has laid its text out, then
// sized to it between a 6-pixel top margin and the button row and centred, later layouts changing
// nothing; the text and icon of the plain box hidden whatever the style says; the About box shown
// this way while the dialogs are installed.
#include "views/dialogs/VantorDlgIntelliHelp.h"

#include "app/VantorAboutBox.h"
#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpView.h"
#include "platform/ui/messages/Hooks.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/dialogs/VantorDialogServices.h"
#include "vocabulary/PhraseLookup.h"

namespace test {
namespace {

using ScriptedHelp = ScriptedDialog<CVantorDlgIntelliHelp>;

constexpr const wchar_t* kMarkup = L"|{}+{Version}+{1.2.3\nReleased in spring}|{}+{Notices}+{Some legal text.}";

class VantorDlgIntelliHelpTest : public DialogsTest {};

TEST_F(VantorDlgIntelliHelpTest, ItShowsOnceSizedToItsTextBetweenTheTopMarginAndTheButtonRow)
{
    // Warning icon bits in the style: the plain box's icon stays hidden all the same.
    ScriptedHelp box(L"About", kMarkup, 0x30, 100);
    CRect client;
    CRect view;
    CRect ok;
    int content = 0;
    bool shown = false;
    bool textShown = true;
    bool iconShown = true;
    const INT_PTR result = box.Run({[&](ScriptedHelp& open) {
        shown = open.IsShownForText() && open.IsWindowVisible();
        content = open.GetView()->GetContentHeight();
        open.GetClientRect(&client);
        view = open.RectOf(*open.GetView());
        ok = open.RectOf(open.m_buttons[0]);
        textShown = open.m_textLabel.IsWindowVisible() != FALSE;
        iconShown = open.m_iconLabel.IsWindowVisible() != FALSE;
        open.PostMessage(WM_COMMAND, static_cast<WPARAM>(CVantorDlgMessage::kButtonIds[0]), 0);
    }});
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(shown);
    ASSERT_GT(content, 0);
    EXPECT_EQ(client.Height(), content + UiHelpMargin + CVantorDlgIntelliHelp::kTopMargin);
    EXPECT_EQ(view, CRect(0, CVantorDlgIntelliHelp::kTopMargin, client.Width(), CVantorDlgIntelliHelp::kTopMargin + content));
    EXPECT_GE(ok.top, view.bottom) << "the OK button stands in the row below the text";
    EXPECT_FALSE(textShown);
    EXPECT_FALSE(iconShown);
}

TEST_F(VantorDlgIntelliHelpTest, ALaterLayoutOfTheViewLeavesTheShownBoxAsItIs)
{
    ScriptedHelp box(L"About", kMarkup, 0, 100);
    CRect before;
    CRect after;
    box.Run({[&](ScriptedHelp& open) {
                 open.GetWindowRect(&before);
                 open.GetView()->SetText(CString(kMarkup) + L"|{}+{More}+{A third section that makes the text taller.}");
                 open.SendMessage(WM_APP_HELP_LAYOUT, 0, 0);
             },
             [&](ScriptedHelp& open) {
                 open.GetWindowRect(&after);
                 open.EndDialog(IDOK);
             }});
    EXPECT_EQ(after, before);
}

HWND g_aboutBox = nullptr;
CString g_aboutCaption;
int g_aboutButtons = -1;
bool g_aboutIsHelpBox = false;

LRESULT NoteMadeBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_aboutBox == nullptr && (reinterpret_cast<CBT_CREATEWND*>(lParam)->lpcs->style & WS_CHILD) == 0) {
        g_aboutBox = reinterpret_cast<HWND>(wParam);
        ::PostMessage(g_aboutBox, WM_NULL, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// As the box's loop takes a message for it once it is shown: what it shows is read, and its OK pressed;
// until then it is asked again.
LRESULT AnswerShownBox(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG& message = *reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && g_aboutBox != nullptr && message.hwnd == g_aboutBox && g_aboutButtons < 0) {
        if (!::IsWindowVisible(g_aboutBox)) {
            ::PostMessage(g_aboutBox, WM_NULL, 0, 0);
        } else {
            g_aboutIsHelpBox = dynamic_cast<CVantorDlgIntelliHelp*>(CWnd::FromHandlePermanent(g_aboutBox)) != nullptr;
            CWnd::FromHandle(g_aboutBox)->GetWindowText(g_aboutCaption);
            g_aboutButtons = 0;
            for (const int id : CVantorDlgMessage::kButtonIds)
                g_aboutButtons += ::IsWindowVisible(::GetDlgItem(g_aboutBox, id)) ? 1 : 0;
            ::PostMessage(g_aboutBox, WM_COMMAND, static_cast<WPARAM>(CVantorDlgMessage::kButtonIds[0]), 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(VantorDlgIntelliHelpTest, TheAboutBoxIsTheProductsBoxWithOneOkButtonWhileTheDialogsAreInstalled)
{
    InstallVantorDialogs();
    const HHOOK made = SetWindowsHookExW(WH_CBT, &NoteMadeBox, nullptr, GetCurrentThreadId());
    const HHOOK taken = SetWindowsHookExW(WH_GETMESSAGE, &AnswerShownBox, nullptr, GetCurrentThreadId());
    ShowAboutBox();
    UnhookWindowsHookEx(taken);
    UnhookWindowsHookEx(made);
    RemoveVantorDialogs();
    EXPECT_TRUE(g_aboutIsHelpBox);
    EXPECT_EQ(g_aboutCaption, GetPhrase(128));
    EXPECT_EQ(g_aboutButtons, 1);
}

}  // namespace
}  // namespace test
