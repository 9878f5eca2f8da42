#pragma once
// Bars of a fixed size for the layout tests, counting their idle updates and seeing the pending
// delayed show as their layout is asked for.

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"

#include <vector>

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

    CSize CalcDynamicLayout(int length, DWORD mode) override
    {
        modes.push_back(mode);
        return CControlBar::CalcDynamicLayout(length, mode);
    }

    void OnUpdateCmdUI(CFrameWnd* target, BOOL) override
    {
        ++updates;
        lastTarget = target;
    }

    int updates = 0;
    CFrameWnd* lastTarget = nullptr;
    UINT pendingSeen = 0;
    // The modes that the layouts asked the dynamic size with.
    std::vector<DWORD> modes;

private:
    using CWnd::Create;
    CSize m_size;
};
