#pragma once
// The progress of a run of an edit over a selection, on the main frame's progress bar: it shows only
// once the run has lasted half a second, with the objects still to do as its steps, and closes with
// the run.

#include "foundation/threads/UtilProgressDelayed.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"

class CVantorPropertyEditHost;

class CVantorPropertyEditProgress {
public:
    // Without a host or its main frame there is nothing to show.
    CVantorPropertyEditProgress(CVantorPropertyEditHost* host, const CString& text);

    // At each object, with the objects still to do counting the current one.
    void Step(int remaining) { m_progress.Step(remaining, m_text); }

private:
    struct CWindows {
        bool found = false;
        HWND bar = nullptr;
        HWND text = nullptr;
    };
    static CWindows FindWindows(CVantorPropertyEditHost* host);

    CWindows m_windows;
    CString m_text;
    CUtilProgressDelayed m_progress;
};
