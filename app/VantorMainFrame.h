#pragma once
// The main frame of a document window: a multi-document frame that belongs to one application thread.

#include "platform/mfc/MDIFrameWnd.h"

class CVantorUIThread;

// The menu and accelerators of the main frames and of the process's hidden window.
inline constexpr UINT kMainFrameResource = 128;

class CVantorMainFrame : public CMDIFrameWnd {
public:
    explicit CVantorMainFrame(CVantorUIThread& thread) : m_thread(thread) {}

    CVantorUIThread& GetThread() const { return m_thread; }

private:
    CVantorUIThread& m_thread;
};
