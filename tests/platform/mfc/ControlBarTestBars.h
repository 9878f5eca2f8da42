#pragma once
// Bars of a fixed size for the layout tests, counting their idle updates and seeing the pending
// delayed show as their layout is asked for.

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"

class CSizedBar : public CControlBar {
public:
    explicit CSizedBar(CSize size) : m_size(size) {}

    BOOL Create(CWnd* parent, DWORD barStyle, UINT id, DWORD windowStyle = WS_CHILD | WS_VISIBLE)
    {
        return CreateBar(parent, barStyle | windowStyle, id);
    }

    // Stretched along its side the bar is as long as the side, whatever its own length.
    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override
    {
        pendingSeen |= m_nStateFlags;
        return Stretched(m_size, stretch, horz);
    }

    void OnUpdateCmdUI(CFrameWnd* target, BOOL) override
    {
        ++updates;
        lastTarget = target;
    }

    int updates = 0;
    CFrameWnd* lastTarget = nullptr;
    UINT pendingSeen = 0;

private:
    CSize m_size;
};
