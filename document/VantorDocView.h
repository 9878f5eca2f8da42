#pragma once
// The framework's document of a timetable window, which the document template names: it holds
// nothing, as the timetable itself is the thread's CVantorDoc, whose modified state it reports.

#include "platform/mfc/Document.h"

class CVantorDocView : public CDocument {
    DECLARE_DYNCREATE(CVantorDocView)

public:
    // Modified when its own flag is set or the timetable of the calling thread is.
    BOOL IsModified() override;

protected:
    CVantorDocView() = default;
};
