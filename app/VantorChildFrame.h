#pragma once
// The child frame that holds a document's view inside its main frame.

#include "platform/mfc/MDIChildWnd.h"

class CVantorChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CVantorChildFrame)

protected:
    CVantorChildFrame() = default;
};
