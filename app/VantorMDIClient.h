#pragma once
// The main frame's MDI client: the frame's client window taken over, with the start area that shows
// while no document window covers it. The files pane lists the recent servers and files, or the
// connected server's folders and files with its actions, and the sample files; the announcements pane
// shows the server's announcements. Their links turn into the frame's file, connection and server
// operations.

#include "controls/caption/CtrlCaption.h"
#include "controls/message/IntelliHelpOwner.h"
#include "foundation/files/UtilRecentList.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <vector>

class CCmdUI;
class CIntelliHelpView;
class CVantorMainFrame;
class CVantorRemoteConnection;
class CVantorViewManager;
struct STYLESTRUCT;

// The command that shows and hides the open-file tabs bar, and the bar's id.
inline constexpr UINT ID_OPEN_FILE_TABS = 20400;

class CVantorMDIClient : public CWnd, public CIntelliHelpOwner {
public:
    // RefreshStartArea's flags: the files pane rebuilt, the announcements pane rebuilt.
    static constexpr int kRedrawStartArea = 8;
    static constexpr int kRedrawAnnouncements = 32;
    static constexpr UINT kStartAreaId = 100;
    static constexpr int kStartAreaWidth = 250;
    // The links of the files pane that stand for entries of a list.
    static constexpr int kFirstServerLink = 12;
    static constexpr int kFirstFileLink = 100;
    static constexpr int kFirstFolderLink = 1101;
    static constexpr int kLastFolderLink = 1501;

    CVantorMDIClient();
    ~CVantorMDIClient() override;

    // Takes over the frame's client window, makes the frame's tabs bar with the id, and makes the
    // start area's panes in the client; false when it cannot.
    bool Create(CVantorMainFrame& frame, CVantorViewManager& tabsBar, UINT tabsBarId);
    // With kRedrawStartArea the files pane is rebuilt, with kRedrawAnnouncements the announcements
    // pane; whatever the flags, everything is repainted and laid out.
    void RefreshStartArea(int flags);
    // The files pane's markup rebuilt from the lists and the connection.
    void RefreshStartArea();
    // The files pane's markup, empty while the frame shows a file; the pane's item-image size is set
    // for it.
    CString BuildStartAreaText();
    void RefreshAnnouncements();
    void RecalcLayout();

    bool IsInShareFolder(const CString& path) const;
    bool IsInCloudFolder(const CString& path) const;
    // The screen rectangle of the files pane's link of the id; empty when there is none.
    CRect GetLinkScreenRect(int id) const;

    CUtilRecentList& GetRecentFiles() { return m_recentFiles; }
    CUtilRecentList& GetRecentServers() { return m_recentServers; }
    // The files pane, which the frame hides in the document's view while one shows.
    CWnd& GetStartArea();
    // The start page is never made in this edition: the frame's moves of it pass over a window that
    // does not exist.
    CWnd& GetStartPage() { return m_startPage; }
    CIntelliHelpView& GetFilesPane() const { return *m_pFilesPane; }
    CIntelliHelpView& GetAnnouncementsPane() const { return *m_pAnnouncementsPane; }
    CCtrlCaption& GetPromptStrip() { return m_promptStrip; }
    // The server folder shown while connected: empty at the top, else ending with a backslash.
    const CString& GetCurrentFolder() const { return m_strServerFolder; }
    // Entered as its folder link is clicked; an empty text is the server's top.
    void SetCurrentFolder(const CString& folder) { m_strServerFolder = folder; }
    int GetSideWidth() const;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnNcPaint();
    void OnStyleChanging(int styleType, STYLESTRUCT* style);
    LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIRefreshMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDICreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpLayout(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnServerMenu(WPARAM wParam, LPARAM lParam);
    // Through the frame, at once; checked while the bar is visible.
    void OnTabsBar();
    void OnUpdateTabsBar(CCmdUI* command);
    // The frame draws the start area's menus and enables their items as they open: while the client
    // tracks one, every item it keeps is offered, though the frame has no command of that id. Other
    // menus and bars go on to the frame.
    void OnUpdateMenuItem(CCmdUI* command);

    DECLARE_MESSAGE_MAP()

private:
    // The client takes over the frame's window; it is never made on its own.
    using CWnd::Create;

    bool CreatePane(std::unique_ptr<CIntelliHelpView>& unmade, int margin);
    void CreatePromptStrip();
    // Null offline.
    CVantorRemoteConnection* GetSharingClient() const;
    bool MayModify() const;
    int GetPermission() const;

    CString BuildServersSection(int& listed);
    CString BuildFilesSection(CVantorRemoteConnection* client, int& listed);
    // One pass over the entries in the current folder: folders and files, joined with "+".
    void ListFolderEntries(const std::vector<CString>& paths, CString& folders, CString& files, int& listed);
    void ListRecentFiles(CString& files, int& listed);
    CString BuildServerPart(CVantorRemoteConnection& client) const;
    CString BuildSamplesSection(bool nothingElseListed) const;
    void PaintMiddleArea(CDC& dc);

    // Menu 280 or 290 at the cursor, without the items removed; the chosen item, 0 for none.
    UINT TrackMenu(UINT menu, const UINT* removed);
    void OpenSampleLink(int orientation, int pattern, int id);
    void EnterFolder(int id);
    void LeaveFolder();

    HMENU m_hWindowMenu = nullptr;
    CVantorMainFrame* m_pFrame = nullptr;
    // A pane is the client's until its window is made; from then on the window's end deletes it,
    // however the window tree goes.
    std::unique_ptr<CIntelliHelpView> m_unmadeFilesPane;
    std::unique_ptr<CIntelliHelpView> m_unmadeAnnouncementsPane;
    CIntelliHelpView* const m_pFilesPane;
    CIntelliHelpView* const m_pAnnouncementsPane;
    CCtrlCaption m_promptStrip;
    CUtilRecentList m_recentServers{L"Recent Servers", L"Server%d", 10};
    CUtilRecentList m_recentFiles{L"Recent Files", L"DataFile%d", 100};
    CString m_strServerFolder;
    CStringArray m_cloudFolders;
    CSize m_lastSize;
    CVantorViewManager* m_pTabsBar = nullptr;
    // From the last rebuild: the entry of the server's list that each folder link stands for.
    std::vector<int> m_folderEntries;
    bool m_bTrackingMenu = false;
    CWnd m_startPage;
};
