/*
 * Reaches the hint interface through the main window's permanent CWnd; a handle without one gives
 * null.
 */
#include "controls/status/StatusHintFrame.h"

#include "document/VantorAppThread.h"
#include "platform/mfc/Wnd.h"

CStatusHintFrame* GetThreadStatusHintFrame()
{
    const HWND main = GetThreadMainWnd();
    return main ? dynamic_cast<CStatusHintFrame*>(CWnd::FromHandlePermanent(main)) : nullptr;
}
