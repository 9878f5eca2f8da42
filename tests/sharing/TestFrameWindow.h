#pragma once
// The frame's stand-in for the sharing client's tests: a window whose posted messages the test takes.

#include "document/VantorFrameMessages.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

class FrameWindow {
public:
    FrameWindow()
    {
        static const ATOM registered = [] {
            WNDCLASS description;
            description.lpfnWndProc = &DefWindowProc;
            description.lpszClassName = L"VantorTestSharingFrame";
            return RegisterClass(&description);
        }();
        EXPECT_NE(registered, 0);
        m_window = CreateWindowEx(0, L"VantorTestSharingFrame", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    ~FrameWindow()
    {
        Take(WM_APP_SERVER_STATUS_TEXT);
        DestroyWindow(m_window);
    }
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    HWND Handle() const { return m_window; }
    // The posted messages of the number that are waiting now; status texts are freed.
    std::vector<MSG> Take(UINT number)
    {
        std::vector<MSG> taken;
        MSG message;
        while (PeekMessage(&message, m_window, number, number, PM_REMOVE)) {
            if (number == WM_APP_SERVER_STATUS_TEXT)
                delete reinterpret_cast<CString*>(message.wParam);
            taken.push_back(message);
        }
        return taken;
    }

private:
    HWND m_window = nullptr;
};

}  // namespace test
