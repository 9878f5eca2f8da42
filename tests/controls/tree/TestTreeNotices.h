#pragma once
// For the tests of what a tree tells its parent: a window that keeps a copy of every tree notice it
// receives and may change the record before it returns, as a parent may, the right button presses
// passed to it, and a fixture whose trees are its children.

#include "controls/tree/CtrlTreeNotify.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/tree/TestTreeWindow.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace test {

class TestTreeNotices : public CWnd {
public:
    struct Told {
        WPARAM id;
        CCtrlTreeNotify record;  // as the tree filled it, before the answer
    };

    std::vector<Told> told;
    std::vector<LPARAM> rightPresses;
    // Runs on each notice; what it leaves in the record is the parent's answer.
    std::function<void(CCtrlTreeNotify&)> answer;
    LRESULT result = 0;

    int Count(UINT code) const
    {
        return static_cast<int>(std::count_if(told.begin(), told.end(),
            [code](const Told& notice) { return notice.record.header.code == code; }));
    }
    const CCtrlTreeNotify* Last(UINT code) const
    {
        for (auto notice = told.rbegin(); notice != told.rend(); ++notice)
            if (notice->record.header.code == code)
                return &notice->record;
        return nullptr;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RBUTTONDOWN) {
            rightPresses.push_back(lParam);
            return 0;
        }
        if (message != WM_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        auto* const record = reinterpret_cast<CCtrlTreeNotify*>(lParam);
        const UINT code = record->header.code;
        if (code != TVN_SELCHANGEDW && (code < kTreeNotifyFirst || code > kTreeNotifyLast))
            return CWnd::WindowProc(message, wParam, lParam);
        told.push_back({wParam, *record});
        if (answer)
            answer(*record);
        return result;
    }
};

// Trees made under the noting window.
class TreeNoticesTest : public TreeWindowTest {
protected:
    void SetUp() override
    {
        TreeWindowTest::SetUp();
        m_notices.CreateEx(0, nullptr, L"Notices", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    }
    void TearDown() override
    {
        m_notices.DestroyWindow();
        TreeWindowTest::TearDown();
    }
    void MakeNoted(CCtrlTree& tree, UINT id = 100)
    {
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_notices, id));
    }
    // Rows of 20 pixels, above a line of text, showing the model.
    void MakeNotedShowing(CCtrlTree& tree, CDataTree& model)
    {
        tree.m_nMinRowHeight = 20;
        tree.UpdateRowHeight();
        MakeNoted(tree);
        tree.SetDataTree(&model, true, true, true);
    }

    TestTreeNotices m_notices;
};

}  // namespace test
