/*
 * Looks up the host's progress windows once, at construction, and hands them to the delayed
 * progress.
 */
#include "views/panes/properties/VantorPropertyEditProgress.h"

#include "views/panes/properties/VantorPropertyEditHost.h"

// m_progress reads m_windows, so m_windows must stay declared before it.
CVantorPropertyEditProgress::CVantorPropertyEditProgress(CVantorPropertyEditHost* host, const CString& text)
    : m_windows(FindWindows(host)), m_text(text), m_progress(m_windows.found, m_windows.bar, m_windows.text)
{
}

CVantorPropertyEditProgress::CWindows CVantorPropertyEditProgress::FindWindows(CVantorPropertyEditHost* host)
{
    CWindows windows;
    windows.found = host != nullptr && host->GetProgressWindows(windows.bar, windows.text);
    return windows;
}
