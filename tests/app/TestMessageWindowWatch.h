#pragma once
// For the shell's tests: the modal message windows a frame shows, noted as they come up and then
// closed, so that a test goes on past them.

#include "controls/message/IntelliHelpDlg.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/ui/UiTestSupport.h"

#include <vector>

namespace test {

struct ShownMessageWindow {
    CString title;
    UINT animation = 0;
    std::vector<int> durations;
    int width = 0;
    int height = 0;
    RECT anchor{};
    int side = 0;
};

class MessageWindowWatch {
public:
    MessageWindowWatch()
        : m_script([this](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != kLook)
                return std::nullopt;
            Look(window);
            return 0;
        })
    {
        m_window = m_script.Create();
    }
    ~MessageWindowWatch() { DestroyWindow(m_window); }
    MessageWindowWatch(const MessageWindowWatch&) = delete;
    MessageWindowWatch& operator=(const MessageWindowWatch&) = delete;

    // The next message window that comes up within the next messages is noted and closed.
    void Arm()
    {
        m_looks = 0;
        PostMessage(m_window, kLook, 0, 0);
    }

    std::vector<ShownMessageWindow> m_shown;

private:
    static constexpr UINT kLook = WM_APP + 77;
    static constexpr int kMostLooks = 200;

    static CIntelliHelpDlg* FindShown()
    {
        CIntelliHelpDlg* found = nullptr;
        ::EnumChildWindows(
            nullptr,
            [](HWND window, LPARAM value) -> BOOL {
                auto* const dialog = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(window));
                if (dialog == nullptr)
                    return TRUE;
                *reinterpret_cast<CIntelliHelpDlg**>(value) = dialog;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    void Look(HWND window)
    {
        CIntelliHelpDlg* const dialog = FindShown();
        if (dialog == nullptr) {
            if (++m_looks < kMostLooks)
                PostMessage(window, kLook, 0, 0);
            return;
        }
        CString title;
        dialog->GetWindowText(title);
        m_shown.push_back({title, dialog->animationBitmap, dialog->frameDurations, dialog->width, dialog->height,
            dialog->anchorRect, dialog->preferredSide});
        dialog->EndDialog(IDCANCEL);
    }

    ScriptedWindow m_script;
    HWND m_window = nullptr;
    int m_looks = 0;
};

}  // namespace test
