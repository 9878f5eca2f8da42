#pragma once
// The main frame's part in a sender's run, for the tests that run one without the shell's frame: the
// slot it keeps, the run's end answered as the frame answers it, and the questions it is asked.

#include "app/VantorFrameSender.h"
#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpParams.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowStyles.h"

#include <memory>
#include <vector>

namespace test {

// The main frame's part in a run: the slot it keeps and the questions it is asked.
class RecordingMainWindow final : public CWnd {
public:
    RecordingMainWindow() { CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    ~RecordingMainWindow() override { DestroyWindow(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_THREAD_CALL) {
            const auto& record = *reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
            auto* const caller = static_cast<CVantorFrameSender*>(record.m_slots[1]);
            if (wParam == CVantorFrameSender::kSenderStartedOperation) {
                sender = caller;
            } else {
                sender = nullptr;
                caller->OnRunEnded();
            }
            ++calls;
            return 0;
        }
        if (message == WM_APP_SHOW_HELP_MESSAGE) {
            const std::unique_ptr<CIntelliHelpParams> request(reinterpret_cast<CIntelliHelpParams*>(wParam));
            questions.push_back(request->title.GetText());
            return answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    CVantorFrameSender* sender = nullptr;
    int calls = 0;
    int answer = 1;
    std::vector<CString> questions;
};

}  // namespace test
