#pragma once
// For the tests of the tab strip: its owner, a popup over the thread's main window that logs the
// strip's notices and button messages; a strip of 400 x 24 on it; the tips' English vocabulary and
// clock, left to right; the fade thread stepped by the test.

#include "controls/ControlMessages.h"
#include "controls/tabs/CtrlTabs.h"
#include "graphics/GrfxFadeThread.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tests/controls/TestTips.h"

#include <memory>
#include <ostream>
#include <vector>

namespace test {

struct TabNotice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    bool operator==(const TabNotice&) const = default;
};

inline void PrintTo(const TabNotice& notice, std::ostream* out)
{
    *out << "{" << notice.message << ", " << static_cast<INT_PTR>(notice.wParam) << ", " << notice.lParam << "}";
}

class TabOwner : public CWnd {
public:
    std::vector<TabNotice> told;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_APP_TAB_SELECTED && message <= WM_APP_TABS_BUTTON_LAST) {
            told.push_back({message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TabStripTest : public TipTest {
public:
    static constexpr RECT kStripRect{0, 0, 400, 24};

protected:
    void SetUp() override
    {
        TipTest::SetUp();
        m_owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, m_main.m_hWnd, nullptr);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_strip.reset();
        m_owner.DestroyWindow();
        TipTest::TearDown();
    }

public:
    // The options are set on the strip before its window is made.
    CCtrlTabs& MakeStrip(void (*options)(CCtrlTabs&) = nullptr, const RECT& rect = kStripRect)
    {
        m_strip = std::make_unique<CCtrlTabs>(TRUE);
        if (options != nullptr)
            options(*m_strip);
        EXPECT_TRUE(m_strip->Create(WS_CHILD | WS_VISIBLE, rect, &m_owner, 100));
        return *m_strip;
    }
    // Tabs "T0", "T1"... with their index + 1 as data.
    void AddTabs(int count)
    {
        for (int index = 0; index < count; ++index) {
            CString label;
            label.Format(L"T%d", index);
            m_strip->AddTab(CDataStringID(label), CGrfxImage(), nullptr, nullptr, Data(index), CDataStringID());
        }
    }
    static void* Data(int index) { return reinterpret_cast<void*>(static_cast<INT_PTR>(index + 1)); }
    LPARAM Handle() const { return reinterpret_cast<LPARAM>(m_strip->m_hWnd); }
    // The centre of the tab's far half, well inside its outline.
    CPoint InTab(int index) const
    {
        const CRect rect = m_strip->GetTabRect(index);
        return CPoint(rect.CenterPoint().x, rect.CenterPoint().y);
    }
    void ClickTab(int index, UINT flags = 0)
    {
        const CPoint point = InTab(index);
        m_strip->SendMessage(WM_LBUTTONDOWN, flags | MK_LBUTTON, MAKELPARAM(point.x, point.y));
        m_strip->SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
    }
    std::vector<bool> Selected() const
    {
        std::vector<bool> selected;
        for (int index = 0; index < m_strip->GetTabCount(); ++index)
            selected.push_back(m_strip->GetTab(index).m_bSelected != FALSE);
        return selected;
    }
    int Active() const
    {
        int index = -1;
        return m_strip->GetActiveTab(index) ? index : -1;
    }

    CGrfxFadeThread m_fades;
    ScopedValue<CGrfxFadeThread*> m_installed{g_pFadeThread, &m_fades};
    TabOwner m_owner;
    std::unique_ptr<CCtrlTabs> m_strip;
};

}  // namespace test
