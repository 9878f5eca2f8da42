#pragma once
// The progress of a run of an edit over a selection: a frame on the main frame's progress bar opens
// only once the run has lasted 500 ms, with the objects still to do as its steps, and then steps
// once per object; it closes with the run.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CVantorPropertyEditHost;

class CVantorPropertyEditProgress {
public:
    // Notes the start of the run.
    CVantorPropertyEditProgress(CVantorPropertyEditHost* host, const CString& text);
    ~CVantorPropertyEditProgress();
    CVantorPropertyEditProgress(const CVantorPropertyEditProgress&) = delete;
    CVantorPropertyEditProgress& operator=(const CVantorPropertyEditProgress&) = delete;

    // At each object, with the objects still to do counting the current one.
    void Step(int remaining);

private:
    static constexpr DWORD kDelay = 500;

    CVantorPropertyEditHost* m_host;
    CString m_text;
    DWORD m_start;
    bool m_open = false;
};
