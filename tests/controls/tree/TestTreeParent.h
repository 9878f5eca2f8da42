#pragma once
// For the tests of the tree's child windows: the tree's part, a window that notes the messages of
// the kinds it is given that its children send it, with a copy of a notification's record (a header's
// whole, another's head).

#include "platform/mfc/Wnd.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace test {

class TestTreeParent : public CWnd {
public:
    struct Told {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        NMHEADERW header;  // of WM_NOTIFY: the head of any, the rest of a header's
    };

    TestTreeParent(std::initializer_list<UINT> noted) : m_noted(noted) {}

    std::vector<Told> told;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (std::find(m_noted.begin(), m_noted.end(), message) == m_noted.end())
            return CWnd::WindowProc(message, wParam, lParam);
        NMHEADERW header;
        if (message == WM_NOTIFY) {
            header.hdr = *reinterpret_cast<const NMHDR*>(lParam);
            if (header.hdr.code != TVN_SELCHANGEDW)
                header = *reinterpret_cast<const NMHEADERW*>(lParam);
        }
        told.push_back({message, wParam, lParam, header});
        return 0;
    }

private:
    const std::vector<UINT> m_noted;
};

}  // namespace test
