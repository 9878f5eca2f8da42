#include "document/VantorDocView.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"

IMPLEMENT_DYNCREATE(CVantorDocView, CDocument)

BOOL CVantorDocView::IsModified()
{
    // A thread's windows all show its one timetable, and only that thread asks them.
    const CVantorDoc* const timetable = GetCurrentDoc();
    return CDocument::IsModified() || (timetable != nullptr && timetable->IsModified(CVantorDoc::kAllParts) != 0);
}
