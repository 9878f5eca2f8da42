#pragma once
// A headless progress bar and text window of the calling thread that record what progress frames
// send them: the bar answers its position and keeps every range and position set, the text window
// keeps every text.

#include "foundation/threads/UtilProgress.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"

#include <vector>

class TestProgressWindows {
public:
    TestProgressWindows()
    {
        static const bool registered = [] {
            WNDCLASS description;
            description.lpfnWndProc = &Procedure;
            description.lpszClassName = L"VantorTestProgressWindow";
            return RegisterClass(&description) != 0;
        }();
        if (!registered)
            return;
        m_bar = CreateWindowEx(0, L"VantorTestProgressWindow", L"", 0, 0, 0, 100, 10, nullptr, nullptr, nullptr, nullptr);
        m_text = CreateWindowEx(0, L"VantorTestProgressWindow", L"", 0, 0, 0, 100, 10, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtr(m_bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtr(m_text, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TestProgressWindows()
    {
        DestroyWindow(m_bar);
        DestroyWindow(m_text);
    }
    TestProgressWindows(const TestProgressWindows&) = delete;
    TestProgressWindows& operator=(const TestProgressWindows&) = delete;

    HWND Bar() const { return m_bar; }
    HWND Text() const { return m_text; }
    bool IsBarVisible() const { return IsWindowVisible(m_bar) != FALSE; }
    int Position() const { return m_position; }

    std::vector<int> ranges;  // every range set, in order
    std::vector<int> positions;  // every position set, in order
    std::vector<CString> texts;  // every text set, in order

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TestProgressWindows*>(GetWindowLongPtr(window, GWLP_USERDATA));
        if (self != nullptr && window == self->m_bar) {
            switch (message) {
            case kProgressBarSetRange:
                self->ranges.push_back(HIWORD(static_cast<DWORD_PTR>(lParam)));
                return 0;
            case kProgressBarSetPosition:
                self->m_position = static_cast<int>(wParam);
                self->positions.push_back(self->m_position);
                return 0;
            case kProgressBarGetPosition:
                return self->m_position;
            default:
                break;
            }
        }
        if (self != nullptr && window == self->m_text && message == WM_SETTEXT)
            self->texts.emplace_back(reinterpret_cast<LPCTSTR>(lParam));
        return DefWindowProc(window, message, wParam, lParam);
    }

    HWND m_bar = nullptr;
    HWND m_text = nullptr;
    int m_position = 0;
};
