/*
 * Finds the main window's permanent object and cross-casts it to CThreadMainWindow, or gives null.
 */
#include "controls/ThreadMainWindow.h"

#include "document/VantorAppThread.h"
#include "platform/mfc/Wnd.h"

CThreadMainWindow* GetThreadMainWindow()
{
    const HWND main = GetThreadMainWnd();
    return main ? dynamic_cast<CThreadMainWindow*>(CWnd::FromHandlePermanent(main)) : nullptr;
}
