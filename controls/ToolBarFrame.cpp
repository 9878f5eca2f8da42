/*
 * Cross-casts the calling thread's main window object, looked up in the permanent handle map only.
 */
#include "controls/ToolBarFrame.h"

#include "document/VantorAppThread.h"
#include "platform/mfc/Wnd.h"

CToolBarFrame* GetThreadToolBarFrame()
{
    const HWND main = GetThreadMainWnd();
    return main ? dynamic_cast<CToolBarFrame*>(CWnd::FromHandlePermanent(main)) : nullptr;
}
