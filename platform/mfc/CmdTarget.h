#pragma once
// The framework's base of everything that takes commands: windows and threads. A command goes to
// the handler of the object's message map for its id and notification code; classes that pass
// commands on to other targets override OnCmdMsg. The same routing answers the requests for a
// command's state (CN_UPDATE_COMMAND_UI) and carries the controls' WM_NOTIFY (CN_NOTIFY).

#include "platform/mfc/MessageMap.h"
#include "platform/mfc/runtime/Object.h"

// Filled instead of calling the handler, when the caller only asks whether there is one.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // TRUE when a handler took the command. With handlerInfo the handler is only found, not run.
    // extra is the CCmdUI of an update, whose handler may ask with ContinueRouting that the
    // request go on to the next target (FALSE here then), or the AFX_NOTIFY of a notification.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

    // The application's wait cursor around long work (CWinApp::DoWaitCursor): begin and end
    // nest; a restore shows it again after something else set the cursor.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    CCmdTarget() = default;

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};
