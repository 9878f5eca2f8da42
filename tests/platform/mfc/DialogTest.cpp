#include "platform/mfc/Dialog.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/Activation.h"
#include "platform/ui/DialogItems.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/FocusAndCapture.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/WindowGeometry.h"
#include "platform/ui/WindowLifetime.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTree.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"
#include "platform/win/Wait.h"
#include "tests/platform/ui/DialogFixtures.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace dialog_test {

// The framework's calls, which the log shows among the windows' messages.
enum Call : UINT {
    kDoModal = WM_APP + 1,
    kPreInitDialog,
    kOnInitDialog,
    kExchangeLoad,
    kExchangeSave,
    kOnOK,
    kOnCancel,
    kEndModalLoop,
};

// Sent by the tests' workers: the dialog answers it with its answer.
constexpr UINT kAskDialog = WM_APP + 20;

// Notes its calls and some of its messages in the dialog log; its script runs at each WM_KICKIDLE.
class CLoggedDialog : public CDialog {
public:
    using Script = std::function<void(CLoggedDialog& dialog, LONG idleCount)>;

    CLoggedDialog(UINT templateId, CWnd* parent, Script script = {}, LRESULT answer = 0)
        : CDialog(templateId, parent)
        , m_script(std::move(script))
        , m_answer(answer)
    {
    }

    INT_PTR DoModal() override
    {
        Note(kDoModal);
        return CDialog::DoModal();
    }
    void EndModalLoop(int result) override
    {
        Note(kEndModalLoop, static_cast<WPARAM>(result));
        CDialog::EndModalLoop(result);
    }

    bool attachedAtInit = false;
    HWND focusAtCancel = nullptr;
    // The controls' ids, which outlive the controls.
    std::map<HWND, int> controlIds;

protected:
    void PreInitDialog() override
    {
        for (const HWND control : DialogControls(m_hWnd))
            controlIds[control] = ::GetDlgCtrlID(control);
        Note(kPreInitDialog);
    }
    BOOL OnInitDialog() override
    {
        attachedAtInit = FromHandlePermanent(m_hWnd) == this;
        Note(kOnInitDialog);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* exchange) override
    {
        Note(exchange->m_bSaveAndValidate ? kExchangeSave : kExchangeLoad);
    }
    void OnOK() override
    {
        Note(kOnOK);
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        Note(kOnCancel);
        focusAtCancel = ::GetFocus();
        CDialog::OnCancel();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW || message == WM_DESTROY || message == WM_KICKIDLE || message == WM_PAINT)
            Note(message, wParam, lParam);
        if (message == kAskDialog)
            return m_answer;
        if (message == WM_KICKIDLE && m_script)
            m_script(*this, static_cast<LONG>(lParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    void Note(UINT call, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        DialogLog().push_back(DialogLogEntry{m_hWnd, call, wParam, lParam});
    }

    Script m_script;
    LRESULT m_answer;
};

// A visible window whose enabling the log shows.
class CLoggedOwner : public CWnd {
public:
    BOOL Make(int x = 400, int y = 300)
    {
        return CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, x, y, 300, 200, nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENABLE)
            DialogLog().push_back(DialogLogEntry{m_hWnd, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void Press(HWND window, WPARAM key)
{
    Key(window, {key, true});
    Key(window, {key, false});
}

// Takes every message waiting through the calling thread's pre-translation, as its loop does.
void PumpThroughThread()
{
    MSG waiting;
    while (PeekMessage(&waiting, nullptr, 0, 0, PM_NOREMOVE))
        AfxPumpMessage(&waiting);
}

int TopLevelWindows()
{
    int count = 0;
    EnumChildWindows(nullptr, [](HWND, LPARAM counted) { return ++*reinterpret_cast<int*>(counted), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

POINT CentreOnScreen(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    return POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

class MfcDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterResourceFixtures();
        DialogLog().clear();
        ASSERT_TRUE(owner.Make());
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        PumpUntilIdle();
    }

    CLoggedOwner owner;
};

}  // namespace dialog_test

using dialog_test::CLoggedDialog;
using dialog_test::MfcDialogTest;

TEST_F(MfcDialogTest, AModalDialogRunsItsSequenceAndEndsByItsKeys)
{
    using namespace dialog_test;
    using Step = std::pair<std::string, UINT>;
    const struct {
        WPARAM key;
        INT_PTR result;
        std::vector<Step> ending;
    } endings[] = {
        {VK_RETURN, IDOK, {{"dialog", kOnOK}, {"dialog", kExchangeSave}, {"dialog", kEndModalLoop}}},
        {VK_ESCAPE, IDCANCEL, {{"dialog", kOnCancel}, {"dialog", kEndModalLoop}}},
    };
    for (const auto& each : endings) {
        SCOPED_TRACE(testing::Message() << "key " << each.key);
        DialogLog().clear();
        bool pressed = false;
        CLoggedDialog dialog(20926, &owner, [&](CLoggedDialog& shown, LONG) {
            if (!std::exchange(pressed, true))
                Press(shown.m_hWnd, each.key);
        });
        EXPECT_EQ(dialog.DoModal(), each.result);
        EXPECT_TRUE(dialog.attachedAtInit) << "OnInitDialog runs as a member of the attached object";
        EXPECT_EQ(dialog.m_hWnd, nullptr);

        const auto called = std::ranges::find_if(DialogLog(), [](const DialogLogEntry& entry) {
            return entry.message == kPreInitDialog;
        });
        ASSERT_NE(called, DialogLog().end());
        const HWND made = called->window;
        // Each window's part: the owner's enabling, the dialog's calls and messages (only its
        // first kick), the fonts of its controls by id.
        std::vector<Step> seen;
        bool kicked = false;
        for (const DialogLogEntry& entry : DialogLog()) {
            if (entry.window == owner.m_hWnd)
                seen.emplace_back(entry.wParam ? "owner enabled" : "owner disabled", entry.message);
            else if (entry.message >= kDoModal && entry.message <= kEndModalLoop)
                seen.emplace_back("dialog", entry.message);
            else if (entry.message == WM_SETFONT)
                seen.emplace_back(std::to_string(dialog.controlIds[entry.window]), WM_SETFONT);
            else if (entry.window == made && (entry.message == WM_SHOWWINDOW || entry.message == WM_DESTROY))
                seen.emplace_back("dialog", entry.message);
            else if (entry.window == made && entry.message == WM_KICKIDLE && !std::exchange(kicked, true))
                seen.emplace_back("dialog", entry.message);
        }
        std::vector<Step> expected{
            {"dialog", kDoModal},
            {"owner disabled", WM_ENABLE},
            {"5001", WM_SETFONT},
            {"5002", WM_SETFONT},
            {"1", WM_SETFONT},
            {"2", WM_SETFONT},
            {"dialog", kPreInitDialog},
            {"dialog", kOnInitDialog},
            {"dialog", kExchangeLoad},
            {"dialog", WM_KICKIDLE},
            {"dialog", WM_SHOWWINDOW},
        };
        expected.insert(expected.end(), each.ending.begin(), each.ending.end());
        expected.insert(expected.end(), {{"owner enabled", WM_ENABLE}, {"dialog", WM_DESTROY}});
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(GetActiveWindow(), owner.m_hWnd) << "the owner is active again";
        EXPECT_TRUE(owner.IsWindowEnabled());
        EXPECT_FALSE(IsWindow(made));
    }
}
