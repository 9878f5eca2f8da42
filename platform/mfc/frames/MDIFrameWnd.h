#pragma once
// The framework's multi-document frame: its pane is the multi-document client, whose children
// are the frames of its documents (CMDIChildWnd). Commands go to the active child frame first
// (its view, then the child frame), then to the frame's own routing.

#include "platform/mfc/FrameWnd.h"

class CMDIChildWnd;

// The control id of the client's first child.
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)

public:
    // Makes the client with the window menu (the frame's scroll styles move to the client); FALSE
    // when it cannot be made.
    virtual BOOL CreateClient(CREATESTRUCT* creation, CMenu* windowMenu);

    // The active child frame, with whether it is maximised; null when none is active.
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDIMaximize(CWnd* child);
    void MDINext();

    // The active child frame, or the frame itself when there is none.
    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // The active child's accelerators first, then the frame's own.
    BOOL PreTranslateMessage(MSG* message) override;

    HWND m_hWndMDIClient = nullptr;

protected:
    CMDIFrameWnd() = default;

    // The client, with the second popup from the end of the default menu as its window menu.
    BOOL OnCreateClient(CREATESTRUCT* creation, CCreateContext* context) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
