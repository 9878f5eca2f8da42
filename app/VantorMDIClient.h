#pragma once
// The main frame's MDI client: the frame's client window taken over, with the start area that shows
// while no document is, the recent files that opening a document updates, and the recent servers.
// The start area's two windows are shown, hidden and re-parented by the frame as documents come and
// go.

#include "foundation/files/UtilRecentList.h"
#include "platform/mfc/Wnd.h"

class CCmdUI;
class CVantorMainFrame;
class CVantorViewManager;

// The command that shows and hides the open-file tabs bar, and the bar's id.
inline constexpr UINT ID_OPEN_FILE_TABS = 20400;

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

    // Takes over the frame's client window, makes the frame's tabs bar with the id, and makes the
    // start area in the client; false when it cannot.
    bool Create(CVantorMainFrame& frame, CVantorViewManager& tabsBar, UINT tabsBarId);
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
    // Through the frame, at once; checked while the bar is visible.
    void OnTabsBar();
    void OnUpdateTabsBar(CCmdUI* command);

    DECLARE_MESSAGE_MAP()

private:
    // The client takes over the frame's window; it is never made on its own.
    using CWnd::Create;

    void RecalcLayout();

    CVantorMainFrame* m_pFrame = nullptr;
    CVantorViewManager* m_pTabsBar = nullptr;
    CUtilRecentList m_recentFiles;
    CUtilRecentList m_recentServers;
    CWnd m_startArea;
    CWnd m_startPage;
};
