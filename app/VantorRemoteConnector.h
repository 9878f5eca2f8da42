#pragma once
// The sharing layer's part in connecting a window to a sharing server: the connect dialog, which
// connects and signs in through the window's thread, and a connection made anew with the login an
// earlier one used. The sharing layer installs its connector as the program starts; until one is
// installed no window can connect.

#include "document/VantorRemoteConnection.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CVantorMainFrame;
class CVantorUIThread;
class CWnd;

class CVantorRemoteConnector {
public:
    // Modal, for the frame: the recent server to preset (-1 none), the text (empty: the dialog's
    // own), the value and the flag. True when the user confirmed; the thread's connection has then
    // been tried.
    virtual bool RunConnectDialog(CVantorMainFrame& frame, int serverChoice, const CString& text, int value,
                                  bool flag) = 0;
    // The thread's connection replaced by a new one with the login, signed in, the text waiting at
    // the anchor meanwhile; true when connected and signed in.
    virtual bool Connect(CVantorUIThread& thread, const CVantorServerLogin& login, const CString& text,
                         const RECT& anchor, CWnd& owner) = 0;

protected:
    ~CVantorRemoteConnector() = default;
};

// Null removes it.
void SetRemoteConnector(CVantorRemoteConnector* connector);
// Null while none is installed.
CVantorRemoteConnector* GetRemoteConnector();
