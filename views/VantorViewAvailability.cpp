// Which of the view's editing and page commands are enabled, by page, mode and the cell clipboard.
// The document has already refused what it refuses before these handlers are asked.

#include "views/VantorView.h"

#include "platform/mfc/CmdUI.h"

void CVantorView::OnUpdateWholeTimetable(CCmdUI* item)
{
    item->Enable(GetScheduleMode() == kModeInteractive);
}

bool CVantorView::IsCellEditingMode() const
{
    const int mode = GetScheduleMode();
    return mode == kModeInteractive || mode == kModeChanges;
}

void CVantorView::OnUpdateCellEditing(CCmdUI* item)
{
    item->Enable(IsCellEditingMode());
}

void CVantorView::OnUpdatePasteCells(CCmdUI* item)
{
    item->Enable(m_nClipKind != 0 && IsCellEditingMode());
}

void CVantorView::OnUpdateRestore(CCmdUI* item)
{
    item->Enable(GetScheduleMode() == kModeChanges);
}

void CVantorView::OnUpdateEitherPage(CCmdUI* item)
{
    const int page = GetViewPage();
    item->Enable(page == kPageTimetable || page == kPageReports);
}

void CVantorView::OnUpdateTimetablePage(CCmdUI* item)
{
    item->Enable(GetViewPage() == kPageTimetable);
}
