#pragma once
// The main frame's MDI client: the frame's client window taken over, with the start area that shows
// while no document is, the recent files that opening a document updates, and the recent servers.
// The start area's two windows are shown, hidden and re-parented by the frame as documents come and
// go.

#include "foundation/files/UtilRecentList.h"
#include "platform/mfc/Wnd.h"

class CVantorMainFrame;

class CVantorMDIClient : public CWnd {
public:
    // RefreshStartArea's flag: lay out and redraw the start area.
    static constexpr int kRedrawStartArea = 8;
    static constexpr UINT kStartAreaId = 100;
    static constexpr UINT kStartPageId = 101;
    // Across the top of the start page.
    static constexpr int kStartPageTop = 41;
    static constexpr int kStartAreaWidth = 250;

    CVantorMDIClient();

    // Takes over the frame's client window and makes the start area in it; false when it cannot.
    bool Create(CVantorMainFrame& frame);
    void RefreshStartArea(int flags);

    CUtilRecentList& GetRecentFiles() { return m_recentFiles; }
    CUtilRecentList& GetRecentServers() { return m_recentServers; }
    // The screen rectangle of the start area's link of the id; empty when there is none, as there is
    // none while the start area has no panes.
    RECT GetLinkScreenRect(int) const { return RECT{}; }
    CWnd& GetStartArea() { return m_startArea; }
    CWnd& GetStartPage() { return m_startPage; }
    // The folder of the server's file list shown now.
    CString m_strServerFolder;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    // The client takes over the frame's window; it is never made on its own.
    using CWnd::Create;

    void RecalcLayout();

    CVantorMainFrame* m_pFrame = nullptr;
    CUtilRecentList m_recentFiles;
    CUtilRecentList m_recentServers;
    CWnd m_startArea;
    CWnd m_startPage;
};
