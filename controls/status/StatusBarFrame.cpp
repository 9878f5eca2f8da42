/*
 * Cross-casts the thread's main window object to the interface, making no temporary wrapper for
 * it.
 */
#include "controls/status/StatusBarFrame.h"

#include "document/VantorAppThread.h"
#include "platform/mfc/Wnd.h"

CStatusBarFrame* GetThreadStatusBarFrame()
{
    const HWND main = GetThreadMainWnd();
    return main ? dynamic_cast<CStatusBarFrame*>(CWnd::FromHandlePermanent(main)) : nullptr;
}
