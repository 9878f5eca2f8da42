#pragma once

#include "schedule/SchedMessageWindow.h"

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

    int ShowIntelliHelp(const CIntelliHelpParams& params) override
    {
        anchors.push_back(params.m_anchor);
        shown.push_back(params);
        return m_answer;
    }

    std::vector<RECT> anchors;
    std::vector<CIntelliHelpParams> shown;

private:
    int m_answer;
};

}  // namespace test
