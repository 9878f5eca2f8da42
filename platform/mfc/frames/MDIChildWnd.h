#pragma once
// The framework's child frame of a multi-document frame: a child of the frame's client, made
// through WM_MDICREATE, whose view becomes the frame's active view as it is activated. A document
// template's frames are of this class when its main window is a CMDIFrameWnd.

#include "platform/mfc/FrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    // Made inside the client of the parent, or of the application's main window when none is given,
    // which must be a CMDIFrameWnd. FALSE as LoadFrame's.
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* parent = nullptr, CCreateContext* context = nullptr) override;

    // Through the client (WM_MDIDESTROY), which activates the next child first.
    BOOL DestroyWindow() override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    void MDIDestroy();

    // Shown, activated, and maximised when the child active before was.
    void ActivateFrame(int showCommand = -1) override;
    // Its view and itself: the frame around routes on.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    // The multi-document frame's title, and its own with FWS_ADDTOTITLE: the document's title.
    void OnUpdateFrameTitle(BOOL addToTitle) override;

protected:
    CMDIChildWnd() = default;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The context comes inside the MDICREATESTRUCT.
    int OnCreate(CREATESTRUCT* creation);
    // The child activated makes its view the multi-document frame's active view.
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);

    DECLARE_MESSAGE_MAP()

private:
    CMDIFrameWnd* MDIFrameFor(CWnd* parent) const;
};
