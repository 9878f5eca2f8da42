#pragma once
// A headless window standing in for a side-pane list: it answers the WM_APP_THREAD_CALL operations
// of the list's jobs on the test's thread through the test's handler and notes each code it got.
// The test serves the jobs' calls while it waits for them.

#include "foundation/threads/ListThreads.h"
#include "foundation/threads/UtilWaitable.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace test {

// The value that an operation's argument slot (from 0) points at.
template <class Value>
Value& Argument(CUtilWorkingThreadMessageData& data, int index)
{
    return *static_cast<Value*>(data.m_slots[static_cast<std::size_t>(index)]);
}

// The rows first to last of a list's operation 0, hidden unless their flag is 0.
inline void RecordRowVisibility(CUtilWorkingThreadMessageData& data, std::map<int, bool>& hidden)
{
    const int first = Argument<int>(data, 0);
    const int* flags = static_cast<const int*>(data.m_slots[2]);
    for (int row = first; row <= Argument<int>(data, 1); ++row)
        hidden[row] = flags[row - first] != 0;
}

// Rows 1 to the count as 1 hidden, 0 shown, ? where operation 0 said nothing.
inline CString HiddenText(const std::map<int, bool>& hidden, int rows)
{
    CString text;
    for (int row = 1; row <= rows; ++row) {
        const auto found = hidden.find(row);
        text += found == hidden.end() ? L'?' : found->second ? L'1' : L'0';
    }
    return text;
}

class TestPaneListWindow {
public:
    using Handler = std::function<void(int code, CUtilWorkingThreadMessageData& data)>;

    explicit TestPaneListWindow(Handler handler) : m_handler(std::move(handler))
    {
        static const ATOM registered = [] {
            WNDCLASS description{};
            description.lpfnWndProc = &Procedure;
            description.lpszClassName = L"VantorTestPaneList";
            return RegisterClass(&description);
        }();
        EXPECT_NE(registered, 0);
        m_window = CreateWindowEx(0, L"VantorTestPaneList", L"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    }
    ~TestPaneListWindow()
    {
        Close();
        CloseHandle(m_never);
    }
    TestPaneListWindow(const TestPaneListWindow&) = delete;
    TestPaneListWindow& operator=(const TestPaneListWindow&) = delete;

    HWND Handle() const { return m_window; }
    void Close()
    {
        if (m_window != nullptr)
            DestroyWindow(m_window);
        m_window = nullptr;
    }

    int Count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }

    // Serves the jobs' calls until the condition holds; false after ten seconds.
    template <class Condition>
    bool ServeUntil(Condition condition)
    {
        for (int i = 0; i < 2000 && !condition(); ++i)
            WaitServingSentMessages(m_never, 5);
        return condition();
    }
    // Until every job of the queue has ended, without stopping them.
    bool ServeUntilDone(CListThreads& queue)
    {
        return ServeUntil([&queue] {
            const CUtilThreadSafeLock guard(queue);
            return queue.IsEmpty();
        });
    }

    std::vector<int> codes;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TestPaneListWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
        if (message != WM_APP_THREAD_CALL || self == nullptr)
            return DefWindowProc(window, message, wParam, lParam);
        self->codes.push_back(static_cast<int>(wParam));
        self->m_handler(static_cast<int>(wParam), *reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam));
        return 0;
    }

    Handler m_handler;
    HWND m_window = nullptr;
    HANDLE m_never = nullptr;
};

}  // namespace test
