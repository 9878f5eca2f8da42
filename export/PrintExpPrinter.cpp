/*
 * Adjusts the print control's window right after its creation: it drops both borders, attaches the
 * scroll bars and sets the colour behind the pages.
 */
#include "export/PrintExpPrinter.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/ui/windows/WindowStyles.h"

BEGIN_MESSAGE_MAP(CPrintExpPrinter, CVSPrinter8)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CPrintExpPrinter::OnCreate(CREATESTRUCT* creation)
{
    if (CVSPrinter8::OnCreate(creation) == -1)
        return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    ModifyStyle(WS_BORDER, 0);
    m_scrollBars.Attach(this, CCtrlScrollBars::kBoth, false);
    SetBackColor(GetThemeColor(kBackgroundSlot));
    return 0;
}
