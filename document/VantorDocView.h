#pragma once
// The framework's document of a timetable window, which the document template names: it holds
// nothing, as the timetable itself is the thread's CVantorDoc.

#include "platform/mfc/Document.h"

class CVantorDocView : public CDocument {
    DECLARE_DYNCREATE(CVantorDocView)

protected:
    CVantorDocView() = default;
};
