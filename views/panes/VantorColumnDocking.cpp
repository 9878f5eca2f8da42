/*
 * Creates a bar in the thread's main frame, then styles, sizes and docks it, with g_bRightToLeft
 * choosing the side.
 */
#include "views/panes/VantorColumnDocking.h"

#include "app/VantorMainFrame.h"
#include "controls/bars/CtrlBarBase.h"
#include "document/VantorAppThread.h"
#include "platform/mfc/DockBar.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr int kDockedWidth = 290;
constexpr CSize kDefaultSize{200, 100};

}  // namespace

bool DockInColumn(CCtrlBarBase& bar, LPCTSTR title, UINT id)
{
    // FromHandle gives null or a plain temporary CWnd when there is no frame object; the cast
    // makes both null, so Create is not reached.
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandle(GetThreadMainWnd()));
    if (frame == nullptr || !bar.Create(title, frame, kDefaultSize, id, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return false;
    const DWORD side = g_bRightToLeft ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    bar.SetBarStyle((bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | side | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    // A frame 900 pixels tall, borders included, gives 290 by 450.
    bar.m_sizeVert = CSize(kDockedWidth, frameRect.Height() / 2);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockBar(&bar, g_bRightToLeft ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_RIGHT, FALSE);
    return true;
}
