#pragma once
// For the tests of the check-list combo box: a parent that notes the combo's notifications with
// whether its list was open then, before the framework reflects them; a combo that counts the
// items it draws and notes the animation switch when it gets the focus; and a fixture with a
// list-only combo of 200 x 200 at (20, 20) of a popup parent at the origin.

#include "controls/combo/CtrlCombo.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemParameters.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/support/ui/InputScript.h"

#include <map>
#include <optional>
#include <memory>
#include <vector>

namespace test {

struct ComboNotice {
    int code;
    bool dropped;
};

class ComboParent : public CWnd {
public:
    std::vector<ComboNotice> notices;

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const ComboNotice& notice : notices)
            codes.push_back(notice.code);
        return codes;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam != 0) {
            const auto combo = reinterpret_cast<HWND>(lParam);
            notices.push_back({HIWORD(wParam), ::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0});
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TestCombo : public CCtrlCombo {
public:
    std::map<int, int> draws;
    BOOL animatedAtFocus = TRUE;

    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        if ((item->itemState & ODS_COMBOBOXEDIT) == 0)
            ++draws[static_cast<int>(item->itemID)];
        CCtrlCombo::DrawItem(item);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFOCUS)
            ::SystemParametersInfo(SPI_GETCOMBOBOXANIMATION, 0, &animatedAtFocus, 0);
        return CCtrlCombo::WindowProc(message, wParam, lParam);
    }
};

class ComboTest : public BaseWindowsTest {
public:
    static constexpr UINT kComboId = 12;
    static constexpr POINT kAway{390, 290};

protected:
    void SetUp() override
    {
        BaseWindowsTest::SetUp();
        DeleteAllImageLists();
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        MoveTo(kAway);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_combo.reset();
        m_parent.DestroyWindow();
        DeleteAllImageLists();
        BaseWindowsTest::TearDown();
    }
    TestCombo& Make(DWORD style = CBS_DROPDOWNLIST, RECT rect = RECT{20, 20, 220, 220})
    {
        m_combo = std::make_unique<TestCombo>();
        m_combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, rect, &m_parent, kComboId);
        PumpUntilIdle();
        return *m_combo;
    }
    void Open()
    {
        m_combo->ShowDropDown(TRUE);
        PumpUntilIdle();
        m_combo->draws.clear();
    }
    HWND List() const
    {
        COMBOBOXINFO info;
        ::SendMessage(m_combo->m_hWnd, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
        return info.hwndList;
    }
    bool Dropped() const { return m_combo->GetDroppedState() != FALSE; }
    // In the list's client coordinates.
    RECT ItemRect(int item) const
    {
        RECT rect{};
        ::SendMessage(List(), LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // On the screen: x pixels in from the item's left edge and y down from its top, at its middle
    // without y; a negative y counts up from its bottom.
    POINT ItemPoint(int item, int x, std::optional<int> y = std::nullopt) const
    {
        const RECT rect = ItemRect(item);
        const LONG down = !y ? (rect.bottom - rect.top) / 2 : *y < 0 ? rect.bottom - rect.top + *y : *y;
        POINT point{rect.left + x, rect.top + down};
        ::ClientToScreen(List(), &point);
        return point;
    }
    void ClickItem(int item, int x)
    {
        Click(ItemPoint(item, x));
        PumpUntilIdle();
    }
    std::vector<int> States() const
    {
        std::vector<int> states;
        // -1 for a string without a record.
        for (int item = 0; item < m_combo->GetCount(); ++item)
            states.push_back(m_combo->GetItem(item) ? m_combo->GetItem(item)->state : -1);
        return states;
    }

    CGrfxServices m_services;  // theme slots in their colours
    ComboParent m_parent;
    std::unique_ptr<TestCombo> m_combo;
};

}  // namespace test
