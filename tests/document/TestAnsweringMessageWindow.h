#pragma once

#include "platform/ui/messages/MessagePump.h"
#include "schedule/seams/SchedMessageWindow.h"

#include <functional>
#include <vector>

namespace test {

// The new-conflicts message, answered as the test says; it keeps where each message was shown, and
// what.
class AnsweringMessageWindow final : public CSchedMessageWindow {
public:
    explicit AnsweringMessageWindow(int answer) : m_answer(answer) { SetSchedMessageWindow(this); }
    ~AnsweringMessageWindow() { SetSchedMessageWindow(nullptr); }
    AnsweringMessageWindow(const AnsweringMessageWindow&) = delete;
    AnsweringMessageWindow& operator=(const AnsweringMessageWindow&) = delete;

    int Show(const CSchedMessageParams& params) override
    {
        anchors.push_back(params.m_anchor);
        shown.push_back(params);
        if (whileShown)
            whileShown();
        return m_answer;
    }
    void ShowModeless(const CSchedMessageParams& params) override { modeless.push_back(params); }

    // A whileShown that serves the thread's queue, as the window's own loop would.
    static void ServeQueue()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    std::vector<RECT> anchors;
    std::vector<CSchedMessageParams> shown;
    // Runs while a modal message is shown, as the window's own message loop would.
    std::function<void()> whileShown;
    // The messages left open, in order.
    std::vector<CSchedMessageParams> modeless;

private:
    int m_answer;
};

}  // namespace test
