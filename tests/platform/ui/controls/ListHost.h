#pragma once
// Helpers of the list and combo box tests: a shown top-level window that owns the controls, answers
// their measuring with heights a test chooses, and writes down what they ask and tell of it.

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/WindowTypes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <functional>
#include <vector>

class ListHost {
public:
    // What the host heard, in order: a WM_COMMAND's code, or the message itself.
    struct Heard {
        UINT message;
        int code = 0;
    };

    explicit ListHost(RECT rect = RECT{200, 200, 600, 500});
    ~ListHost();
    ListHost(const ListHost&) = delete;
    ListHost& operator=(const ListHost&) = delete;

    HWND Window() const { return m_window; }
    // A child control of the class with the styles (WS_CHILD added) at the client rectangle.
    HWND Add(LPCWSTR className, DWORD style, RECT rect, UINT_PTR id = 100);
    // The height WM_MEASUREITEM answers for an item; unset, the offered one stays.
    void MeasureWith(std::function<int(const MEASUREITEMSTRUCT&)> height) { m_height = std::move(height); }

    const std::vector<MEASUREITEMSTRUCT>& Measured() const { return m_measured; }
    const std::vector<DRAWITEMSTRUCT>& Drawn() const { return m_drawn; }
    // The WM_COMMAND codes, in order.
    std::vector<int> Codes() const;
    const std::vector<Heard>& HeardInOrder() const { return m_heard; }
    void Clear();

private:
    std::function<int(const MEASUREITEMSTRUCT&)> m_height;
    std::vector<MEASUREITEMSTRUCT> m_measured;
    std::vector<DRAWITEMSTRUCT> m_drawn;
    std::vector<Heard> m_heard;
    ScriptedWindow m_script;
    HWND m_window = nullptr;
};
