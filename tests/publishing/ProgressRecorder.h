#pragma once
// For the senders' tests: the texts a run's progress window is given, noted as they arrive, since the
// window keeps only the last and shows it in no way a test can read.

#include "controls/ControlMessages.h"
#include "platform/ui/windows/WindowProcedure.h"

#include <vector>

namespace test {

class ProgressRecorder {
public:
    ProgressRecorder(HWND window, std::vector<CString>& texts)
    {
        if (const auto before = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC)); before != &Record)
            s_before = before;
        s_texts = &texts;
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Record));
    }
    // The window may stay open with the run's last text; it no longer notes.
    ~ProgressRecorder() { s_texts = nullptr; }

private:
    static LRESULT Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_APP_HELP_SET_TEXT && wParam != 0 && s_texts != nullptr)
            s_texts->push_back(*reinterpret_cast<const CString*>(wParam));
        return CallWindowProc(s_before, window, message, wParam, lParam);
    }

    static inline WNDPROC s_before = nullptr;
    static inline std::vector<CString>* s_texts = nullptr;
};

}  // namespace test
