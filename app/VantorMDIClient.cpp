/*
 * Runs the main frame's MDI client window and the start area it shows while no file is open: a
 * pane of recent servers, files and samples, a pane of server announcements, and a prompt strip.
 * The lists are turned into markup text whose links carry numeric ids; a click or menu request
 * comes back as a message with that id, which is decoded into a list position or an action and
 * mostly handed to the frame. Ids and handlers therefore depend on the same ranges and on the
 * lists as last built. Create must succeed before the panes can show anything.
 */
#include "app/VantorMDIClient.h"

#include "app/VantorMainFrame.h"
#include "app/VantorUIThread.h"
#include "app/VantorViewManager.h"
#include "controls/menu/ContextMenu.h"
#include "controls/ControlMessages.h"
#include "controls/CtrlButton.h"
#include "controls/ShellHelpers.h"
#include "controls/SkinFrame.h"
#include "controls/message/IntelliHelpSection.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "graphics/theme/FontSizeOption.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorAppThread.h"
#include "document/VantorFileDesc.h"
#include "document/VantorRemoteConnection.h"
#include "document/VantorSharingClient.h"
#include "foundation/files/UtilCloudFolders.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxTextSize.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/View.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/windows/MdiClient.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <utility>

namespace {

// This is one of the strips that LoadOtherIconStrips loads, so that must have run before
// CreatePane looks the list up.
constexpr UINT kImageListId = 20710;
constexpr int kMarkupImageSizeClass = 2;
constexpr int kFilesPaneMargin = 2;
constexpr int kAnnouncementsPaneMargin = 6;
constexpr int kNormalImageSize = 32;
constexpr int kLargeImageSize = 48;
constexpr int kCrowdedImageSize = 24;
constexpr int kCrowdedItemCount = 4;
constexpr int kSideWidthExtra = 120;
constexpr int kEdgeStripWidth = 3;
// Indexes run from 0 to 899. Added to kFirstFileLink they must not pass kLastFileLink, 999,
// because ids from 1000 on are read as samples.
constexpr int kMaxServerFiles = 900;
// Both ends of the range are usable ids, hence the plus one.
constexpr int kFolderLinkCount = CVantorMDIClient::kLastFolderLink - CVantorMDIClient::kFirstFolderLink + 1;
constexpr UINT kWindowMenuMoreItem = 0xFF09;

constexpr UINT kPromptStripId = 21377;
constexpr UINT kPromptElement = 5212;
constexpr COLORREF kPromptFace = RGB(255, 255, 255);

// The links, and the permission bits that open the server's actions.
constexpr int kConnectLink = 10;
constexpr int kDisconnectLink = 11;
constexpr int kLastServerLink = 99;
constexpr int kLastFileLink = 999;
constexpr int kFirstSampleLink = 1000;
constexpr int kLastSampleLink = 1100;
constexpr int kBackLink = 1502;
constexpr int kUsersLink = 1513;
constexpr int kAnnouncementsLink = 1514;
// Menu ids start well above 0, because TrackPopupMenu answers 0 when the user picks nothing.
constexpr int kFirstSampleMenuItem = 500;
// The permissions are bits of one number and are tested with masks, so a user can hold both: 1 + 4
// = 5.
constexpr int kPermissionModify = 1;
constexpr int kPermissionAdminister = 4;

// Menu 280's items, the phrases of their texts.
constexpr UINT kFileMenu = 280;
constexpr UINT kSampleMenu = 283;
constexpr UINT kServerMenu = 290;
constexpr UINT kShowFolderItem = 6634;
constexpr UINT kDownloadItem = 5499;
constexpr UINT kDuplicateItem = 3909;
constexpr UINT kRenameItem = 5470;
constexpr UINT kRestoreItem = 3912;
constexpr UINT kDeleteItem = 3257;
constexpr UINT kRemoveItem = 3674;
constexpr UINT kRestartServerItem = 6107;
constexpr UINT kUpdateServerItem = 6109;

// Phrases.
constexpr UINT kRecentFilesPhrase = 2895;
constexpr UINT kRecentServersPhrase = 5462;
constexpr UINT kSampleFilesPhrase = 5213;
constexpr UINT kServerSectionImage = 5334;
constexpr UINT kConnectPhrase = 5440;
constexpr UINT kFolderPhrase = 5204;
constexpr UINT kBackPhrase = 2889;
constexpr UINT kSharedPhrase = 6628;
constexpr UINT kViewOnlyPhrase = 5451;
constexpr UINT kCloudFilePhrase = 6397;
constexpr UINT kFilePhrase = 3436;
constexpr UINT kServerFilesPhrase = 5783;
constexpr UINT kNoSharedFilesPhrase = 5445;
constexpr UINT kNewPhrase = 3906;
constexpr UINT kUploadPhrase = 5205;
constexpr UINT kDisconnectPhrase = 5441;
constexpr UINT kAdministratePhrase = 5463;
constexpr UINT kAnnouncementsPhrase = 6561;
constexpr UINT kUsersPhrase = 5447;
constexpr UINT kTipImagePhrase = 5246;
constexpr UINT kSampleTipPhrase = 6095;
constexpr UINT kOpenPromptPhrase = 5212;
constexpr UINT kConnectPromptPhrase = 5461;

// The frame's commands that links run.
constexpr UINT kCloseCommand = 3910;
constexpr UINT kNewCommand = 3906;
constexpr UINT kOpenCommand = 3907;
constexpr UINT kUploadCommand = 5205;

// Link captions name their image by key text, as in {[key]caption}+{id}, while section headings
// take the number from MdiImageIndex, as in @{number}+{title}. The two are not interchangeable in
// the formats below.
CString MdiImageKey(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupImageSizeClass).GetKeyText();
}

int MdiImageIndex(UINT phrase)
{
    return GetPhraseImage(phrase, kMarkupImageSizeClass).GetIndex();
}

// Backslashes trimmed, then up to and including the last one; empty at the top.
CString MdiParentFolder(CString folder)
{
    // "Shared\Plans\" is trimmed to "Shared\Plans" and gives "Shared\"; that in turn has no
    // backslash left after trimming and gives the empty string, the top.
    folder.Trim(L'\\');
    const int last = folder.ReverseFind(L'\\');
    return last < 0 ? CString() : folder.Left(last + 1);
}

// An empty start matches nothing. Otherwise a share or cloud folder that is not set would claim
// every path.
bool MdiBeginsWithNoCase(const CString& text, const CString& start)
{
    return !start.IsEmpty() && text.GetLength() >= start.GetLength() &&
        text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

// Read under the list's lock, up to the pane's limit.
std::vector<CString> MdiServerPaths(CVantorRemoteConnection& client)
{
    // The paths are copied so that the markup can be built after the lock is released. Empty paths
    // are copied too: a path's position becomes its link id, and dropping one would shift all that
    // follow.
    CLockable<CArray<CVantorFileDesc>>& files = client.GetSharedFiles();
    CUtilThreadSafeLock lock(files);
    std::vector<CString> paths;
    for (INT_PTR index = 0; index < files.GetSize() && index < kMaxServerFiles; ++index)
        paths.push_back(files[index].m_strPath);
    return paths;
}

// The background and both button shades get the same colour, so neither shade stands out against
// the pane.
void MdiSetPaneColors(CIntelliHelpView& pane)
{
    const CDataColor frame(3, 0);
    pane.m_clrBackground = frame;
    pane.m_clrButtonLight = frame;
    pane.m_clrButtonDark = frame;
    pane.m_clrTree2 = CDataColor(8, 0);
    pane.m_clrLink = CDataColor(8, 0);
    pane.m_clrSeparator = CDataColor(RGB(241, 208, 177));
    pane.m_clrScrollThumb = CDataColor(GetThemeColor(9));
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorMDIClient, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_STYLECHANGING()
    ON_MESSAGE(WM_MDISETMENU, &CVantorMDIClient::OnMDISetMenu)
    ON_MESSAGE(WM_MDIREFRESHMENU, &CVantorMDIClient::OnMDIRefreshMenu)
    ON_MESSAGE(WM_MDICREATE, &CVantorMDIClient::OnMDICreate)
    ON_MESSAGE(WM_MDIDESTROY, &CVantorMDIClient::OnMDIDestroy)
    ON_MESSAGE(WM_APP_HELP_LAYOUT, &CVantorMDIClient::OnHelpLayout)
    ON_MESSAGE(WM_APP_HELP_ANSWER, &CVantorMDIClient::OnLinkClicked)
    ON_MESSAGE(WM_APP_START_FILE_MENU, &CVantorMDIClient::OnLinkMenu)
    ON_MESSAGE(WM_APP_START_SERVER_MENU, &CVantorMDIClient::OnServerMenu)
    ON_COMMAND(ID_OPEN_FILE_TABS, &CVantorMDIClient::OnTabsBar)
    ON_UPDATE_COMMAND_UI(ID_OPEN_FILE_TABS, &CVantorMDIClient::OnUpdateTabsBar)
    ON_UPDATE_COMMAND_UI(kShowFolderItem, &CVantorMDIClient::OnUpdateMenuItem)
    ON_UPDATE_COMMAND_UI(kDownloadItem, &CVantorMDIClient::OnUpdateMenuItem)
    ON_UPDATE_COMMAND_UI(kDuplicateItem, &CVantorMDIClient::OnUpdateMenuItem)
    ON_UPDATE_COMMAND_UI(kRenameItem, &CVantorMDIClient::OnUpdateMenuItem)
    ON_UPDATE_COMMAND_UI(kRestoreItem, &CVantorMDIClient::OnUpdateMenuItem)
    ON_UPDATE_COMMAND_UI(kDeleteItem, &CVantorMDIClient::OnUpdateMenuItem)
    ON_UPDATE_COMMAND_UI(kRemoveItem, &CVantorMDIClient::OnUpdateMenuItem)
    ON_UPDATE_COMMAND_UI(kRestartServerItem, &CVantorMDIClient::OnUpdateMenuItem)
    ON_UPDATE_COMMAND_UI(kUpdateServerItem, &CVantorMDIClient::OnUpdateMenuItem)
END_MESSAGE_MAP()

CVantorMDIClient::CVantorMDIClient()
    : m_unmadeFilesPane(std::make_unique<CIntelliHelpView>(0))
    , m_unmadeAnnouncementsPane(std::make_unique<CIntelliHelpView>(0))
    , m_pFilesPane(m_unmadeFilesPane.get())
    , m_pAnnouncementsPane(m_unmadeAnnouncementsPane.get())
{
    // The raw pointers serve the whole class from here on. They stay the same when CreatePane
    // later empties the unique pointers, so the colours set now carry over to the windows.
    MdiSetPaneColors(*m_pFilesPane);
    MdiSetPaneColors(*m_pAnnouncementsPane);
    // Each pane draws its line on the side that faces the middle area. Left to right, the files
    // pane sits at the left and uses its right line; right to left, the two panes change places.
    const CDataColor edge(4, 0);
    (g_bRightToLeft ? m_pFilesPane->m_clrLeftLine : m_pFilesPane->m_clrRightLine) = edge;
    (g_bRightToLeft ? m_pAnnouncementsPane->m_clrRightLine : m_pAnnouncementsPane->m_clrLeftLine) = edge;
}

// Deletes a pane only if its window was never made, since CreatePane empties the unique pointer
// once the window exists.
CVantorMDIClient::~CVantorMDIClient() = default;

// Returns false if the client window is missing, cannot be subclassed, or a pane cannot be made. A
// missing prompt strip is tolerated, which is why its window handle is tested wherever it is used
// later.
bool CVantorMDIClient::Create(CVantorMainFrame& frame, CVantorViewManager& tabsBar, UINT tabsBarId)
{
    const HWND client = frame.m_hWndMDIClient;
    if (client == nullptr)
        return false;
    ::SetWindowLongPtr(client, GWL_EXSTYLE, ::GetWindowLongPtr(client, GWL_EXSTYLE) & ~LONG_PTR{WS_EX_CLIENTEDGE});
    // From here on this class's handlers receive the window's messages, although the panes have no
    // windows yet; RecalcLayout has to cope with that.
    if (!SubclassWindow(client))
        return false;
    tabsBar.Create(&frame, tabsBarId);
    m_pTabsBar = &tabsBar;
    m_pFrame = &frame;
    SetWindowText(L"MDIClient");
    // SWP_FRAMECHANGED makes Windows work out the non-client area again, without which the removed
    // edge would keep its space.
    if ((GetExStyle() & WS_EX_CLIENTEDGE) != 0)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The window class has to exist before CreatePane, which creates its windows by that class
    // name.
    RegisterIntelliHelpClass();
    if (!CreatePane(m_unmadeFilesPane, kFilesPaneMargin) ||
        !CreatePane(m_unmadeAnnouncementsPane, kAnnouncementsPaneMargin))
        return false;
    CreatePromptStrip();
    // The cloud folders are read once, and before the first refresh, because ListRecentFiles
    // compares each path with them to choose its icon.
    GetCloudFolderCount(m_cloudFolders);
    RefreshStartArea(kRedrawStartArea | kRedrawAnnouncements);
    return true;
}

// On failure the unique pointer still owns the pane, so the raw member pointer stays valid until
// the client is destroyed. On success it is empty and the window's end decides the pane's life.
bool CVantorMDIClient::CreatePane(std::unique_ptr<CIntelliHelpView>& unmade, int margin)
{
    CIntelliHelpView& pane = *unmade;
    if (!pane.Create(kIntelliHelpClassName, L"", WS_CHILD, CRect(0, 0, 0, 0), this, kStartAreaId))
        return false;
    // The view deletes itself as its window goes: the client must not delete it again.
    static_cast<void>(unmade.release());
    pane.m_topMargin = margin;
    pane.m_sideMargin = margin;
    pane.m_sectionImages = FindImageList(kImageListId);
    pane.m_sectionPictureSize = IsFontSizeNormal() ? kNormalImageSize : kLargeImageSize;
    pane.m_linkPictureSize = pane.m_sectionPictureSize;
    // MFC normally sends this message when a frame sets up its views. The pane is created by hand,
    // so it has to be sent here.
    pane.SendMessage(WM_INITIALUPDATE);
    pane.m_host = m_hWnd;
    pane.m_owner = this;
    pane.ShowWindow(SW_SHOW);
    return true;
}

void CVantorMDIClient::CreatePromptStrip()
{
    if (!m_promptStrip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kPromptStripId))
        return;
    m_promptStrip.buttonFaceColor = kPromptFace;
    m_promptStrip.ownerWindow = m_hWnd;
    CRect element(7, 2, 39, 36);
    m_promptStrip.AddButton(&element, g_bRightToLeft, GetPhraseImage(kPromptElement, 2), kPromptElement, CString(),
        false);
    m_promptStrip.UpdateElementText(kPromptElement, GetPhrase(kConnectPromptPhrase), 0, CDataStringID());
    // The button is made 32 wide, for its picture, and then widened to 190 to make room for the
    // text. RecalcLayout later sets the width to that of the side pane.
    m_promptStrip.SetElementRect(kPromptElement, 7, 2, 197, 36);
    if (CCtrlButton* const button = m_promptStrip.GetButton(kPromptElement))
        button->noHoverEffects = true;
}

CWnd& CVantorMDIClient::GetStartArea()
{
    return *m_pFilesPane;
}

// Null covers three cases: no frame yet, no connection, and a connection without a sharing client.
// The callers treat them alike, as not being on a server.
CVantorRemoteConnection* CVantorMDIClient::GetSharingClient() const
{
    if (m_pFrame == nullptr)
        return nullptr;
    CVantorThreadConnection* const connection = m_pFrame->GetThread().GetConnection();
    return connection != nullptr ? connection->GetSharingClient() : nullptr;
}

// Without a sharing client the answer is 0, no bit set, so the permission checks fail by
// themselves when nothing is connected.
int CVantorMDIClient::GetPermission() const
{
    CVantorThreadConnection* const connection = m_pFrame != nullptr ? m_pFrame->GetThread().GetConnection() : nullptr;
    return connection != nullptr && connection->GetSharingClient() != nullptr ? connection->GetUserPermission() : 0;
}

// Either bit is enough: an administrator whose value is just 4 passes, since 4 & 5 is not 0.
bool CVantorMDIClient::MayModify() const
{
    return (GetPermission() & (kPermissionModify | kPermissionAdminister)) != 0;
}

// Rebuilds the parts chosen by the flag bits, then redraws. The layout comes last because the
// announcements pane has a width only while there is text, so new text can change the places of
// the panes. Before the window exists the call does nothing.
void CVantorMDIClient::RefreshStartArea(int flags)
{
    if (m_hWnd == nullptr)
        return;
    if ((flags & kRedrawStartArea) != 0) {
        RefreshStartArea();
        m_pFilesPane->Invalidate();
    }
    if ((flags & kRedrawAnnouncements) != 0) {
        RefreshAnnouncements();
        m_pAnnouncementsPane->Invalidate();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (m_promptStrip.m_hWnd != nullptr)
        m_promptStrip.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RecalcLayout();
}

// Only replaces the texts and does not lay out or force a repaint; the overload with flags does
// that. The prompt strip offers to open a file while connected and to connect otherwise.
void CVantorMDIClient::RefreshStartArea()
{
    if (m_pFrame == nullptr || m_pFilesPane->m_hWnd == nullptr)
        return;
    m_pFilesPane->SetText(BuildStartAreaText());
    if (m_promptStrip.m_hWnd != nullptr) {
        m_promptStrip.UpdateElementText(kPromptElement,
            GetPhrase(GetSharingClient() != nullptr ? kOpenPromptPhrase : kConnectPromptPhrase), 0, CDataStringID());
        m_promptStrip.SetButtonImage(kPromptElement, GetPhraseImage(kPromptElement, 2));
    }
}

// Reloads the recent files first, so the file links of the new text and m_recentFiles agree on
// positions. While the frame holds a file the text is empty.
CString CVantorMDIClient::BuildStartAreaText()
{
    m_recentFiles.LoadFromProfile();
    if (m_pFrame == nullptr || m_pFrame->HoldsFile())
        return CString();
    CVantorRemoteConnection* const client = GetSharingClient();
    // Set back on every build, since an earlier crowded list may have left the small size behind.
    m_pFilesPane->m_linkPictureSize = IsFontSizeNormal() ? kNormalImageSize : kLargeImageSize;
    int listed = 0;
    CString text;
    if (client == nullptr)
        text = BuildServersSection(listed);
    const int servers = listed;
    text += BuildFilesSection(client, listed);
    // The count runs on across servers and files: three servers and two files make 5, more than 4,
    // and so get 24 pixel pictures.
    if (listed > kCrowdedItemCount)
        m_pFilesPane->m_linkPictureSize = kCrowdedImageSize;
    if (client != nullptr)
        text += BuildServerPart(*client);
    else
        text += BuildSamplesSection(listed == 0 && servers == 0);
    return text;
}

CString CVantorMDIClient::BuildServersSection(int& listed)
{
    m_recentServers.LoadFromProfile();
    // This section is built only while disconnected, so clearing the folder here makes the next
    // connection start at the top of the server's files.
    m_strServerFolder.Empty();
    CString items;
    for (int j = 0; j < m_recentServers.GetSize(); ++j) {
        const CString& server = m_recentServers[j].m_path;
        if (server.IsEmpty())
            continue;
        CString item;
        // An entry is text in lines: of "A\nB\nC" the link shows C with A below it. The id is
        // built from j, the position in the list, so skipped empty entries do not shift it, while
        // listed decides which shown entry gets the ">" mark.
        item.Format(L"+{[%s]%s%s\n%s}+{%d}", static_cast<LPCTSTR>(MdiImageKey(kConnectPhrase)),
            listed == 0 ? L">" : L"", static_cast<LPCTSTR>(EscapeMarkup(GetTextField(server, L'\n', 2))),
            static_cast<LPCTSTR>(EscapeMarkup(GetTextField(server, L'\n', 0))), kFirstServerLink + j);
        items += item;
        ++listed;
    }
    CString section;
    if (listed > 0)
        section.Format(L"@{%d}+{%s}%s", MdiImageIndex(kServerSectionImage),
            static_cast<LPCTSTR>(GetPhrase(kRecentServersPhrase)), static_cast<LPCTSTR>(items));
    else
        section.Format(L"@{%d}+{%s}+{[%s]>%s...}+{%d}", MdiImageIndex(kServerSectionImage),
            static_cast<LPCTSTR>(GetPhrase(kRecentServersPhrase)), static_cast<LPCTSTR>(MdiImageKey(kConnectPhrase)),
            static_cast<LPCTSTR>(GetPhrase(kConnectPhrase)), kConnectLink);
    return section;
}

// Adds the entries it shows to the running count. Without a client, an empty list yields no
// section at all; with one, a section always comes back, saying that there are no shared files if
// need be.
CString CVantorMDIClient::BuildFilesSection(CVantorRemoteConnection* client, int& listed)
{
    CString folders;
    CString files;
    int shown = 0;
    if (client == nullptr) {
        ListRecentFiles(files, shown);
    } else {
        const std::vector<CString> paths = MdiServerPaths(*client);
        // The folder last entered may have lost its files since. The loop then climbs one level at
        // a time, from "A\B\" to "A\" to the top, until something is listed. It ends because each
        // parent is shorter, and the lists are emptied on each pass so that nothing is added
        // twice.
        for (;;) {
            folders.Empty();
            files.Empty();
            shown = 0;
            ListFolderEntries(paths, folders, files, shown);
            if (shown > 0 || m_strServerFolder.IsEmpty())
                break;
            m_strServerFolder = MdiParentFolder(m_strServerFolder);
        }
    }
    listed += shown;
    CString list = folders;
    if (!folders.IsEmpty() && !files.IsEmpty())
        list += L"+";
    list += files;
    if (client != nullptr && !m_strServerFolder.IsEmpty()) {
        CString label = GetPhrase(kBackPhrase);
        // The folder ends in a backslash, so the count is its depth. "Plans\Old\" has depth 2, and
        // field 0, "Plans", names the folder the link leads back to. At depth 1 the parent is the
        // top, which has no name, and the plain phrase is used.
        const int depth = static_cast<int>(std::count(static_cast<LPCTSTR>(m_strServerFolder),
            static_cast<LPCTSTR>(m_strServerFolder) + m_strServerFolder.GetLength(), L'\\'));
        if (depth >= 2)
            label = EscapeMarkup(GetTextField(m_strServerFolder, L'\\', depth - 2));
        CString back;
        back.Format(L"{[%s]%s}+{%d}", static_cast<LPCTSTR>(MdiImageKey(kBackPhrase)), static_cast<LPCTSTR>(label),
            kBackLink);
        list = back + (list.IsEmpty() ? CString() : L"+") + list;
    }
    CString section;
    if (shown > 0) {
        CString caption = GetPhrase(client != nullptr ? kServerFilesPhrase : kRecentFilesPhrase);
        if (client != nullptr && !m_strServerFolder.IsEmpty()) {
            CString name = m_strServerFolder;
            name.Trim(L'\\');
            // With "Plans\Old" the caption is "Old". Without a backslash ReverseFind gives -1, so
            // Mid starts at 0 and takes the whole name.
            caption = EscapeMarkup(name.Mid(name.ReverseFind(L'\\') + 1));
        }
        section.Format(L"@{%d}+{%s}+%s", MdiImageIndex(kRecentFilesPhrase), static_cast<LPCTSTR>(caption),
            static_cast<LPCTSTR>(list));
    } else if (client != nullptr) {
        section.Format(L"@{%d}+{%s}+{%s}+{0}", MdiImageIndex(kRecentFilesPhrase),
            static_cast<LPCTSTR>(GetPhrase(kRecentFilesPhrase)), static_cast<LPCTSTR>(GetPhrase(kNoSharedFilesPhrase)));
    }
    return section;
}

// Sorts the server's flat list of paths into the folders and files directly inside the current
// folder. Every file link and folder entry keeps the path's position m in the full list, since
// that is what the click handlers look up.
void CVantorMDIClient::ListFolderEntries(const std::vector<CString>& paths, CString& folders, CString& files,
    int& listed)
{
    m_folderEntries.clear();
    std::set<CString> seen;
    const CString& current = m_strServerFolder;
    for (int m = 0; m < static_cast<int>(paths.size()); ++m) {
        const CString& path = paths[static_cast<size_t>(m)];
        if (path.IsEmpty() || (!current.IsEmpty() && !MdiBeginsWithNoCase(path, current)))
            continue;
        const int lastSlash = path.ReverseFind(L'\\');
        // With the current folder "A\" and the path "A\B\C\f", the last backslash is at 5, so
        // Mid(2, 3) gives "B\C", which is cut to "B" below. For "A\f" the last backslash, at 1,
        // lies before the length 2, so the folder is empty and the path counts as a file here.
        CString folder = lastSlash >= current.GetLength() ? path.Mid(current.GetLength(), lastSlash - current.GetLength())
                                                          : CString();
        folder.Trim(L'\\');
        if (const int slash = folder.Find(L'\\'); slash >= 0)
            folder = folder.Left(slash);
        CString item;
        if (!folder.IsEmpty()) {
            // Many paths can lie in one folder. Only the first adds a link and counts as listed.
            if (!seen.insert(folder).second)
                continue;
            // Numbered in listing order, so that no folder takes the id of a fixed action.
            if (static_cast<int>(m_folderEntries.size()) < kFolderLinkCount) {
                item.Format(L"{[%s]>%s>}+{%d}", static_cast<LPCTSTR>(MdiImageKey(kFolderPhrase)),
                    static_cast<LPCTSTR>(EscapeMarkup(folder)), kFirstFolderLink + static_cast<int>(m_folderEntries.size()));
                // Stores the position of a path inside the folder rather than its name;
                // EnterFolder reads the name from that path again. The link id was formatted
                // before this, from the size the vector had then.
                m_folderEntries.push_back(m);
            } else {
                // Beyond the range of folder ids the name is still shown, but without an id.
                item.Format(L"{[%s]>%s>}", static_cast<LPCTSTR>(MdiImageKey(kFolderPhrase)),
                    static_cast<LPCTSTR>(EscapeMarkup(folder)));
            }
            folders += (folders.IsEmpty() ? L"" : L"+") + item;
        } else {
            const CString title = GetPathFileTitle(path, g_programLanguage.GetOrientations().IsSampleFile(path));
            item.Format(L"{[%s]%s\r%s}+{%d}", static_cast<LPCTSTR>(MdiImageKey(kFilePhrase)),
                static_cast<LPCTSTR>(EscapeMarkup(title)), static_cast<LPCTSTR>(EscapeMarkup(path)),
                kFirstFileLink + m);
            files += (files.IsEmpty() ? L"" : L"+") + item;
        }
        ++listed;
    }
}

// Lists the recent files that still exist. Skipped entries leave gaps in the ids instead of moving
// the later ones, so id minus kFirstFileLink is always a position in m_recentFiles.
void CVantorMDIClient::ListRecentFiles(CString& files, int& listed)
{
    for (int m = 0; m < m_recentFiles.GetSize(); ++m) {
        CUtilRecentFile& entry = m_recentFiles[m];
        if (entry.m_path.IsEmpty())
            continue;
        if (!FileExistsMinSize(entry.m_path, 0)) {
            // If "D:\a.old" is gone but "D:\a.plorx8" exists, the entry is switched to that path.
            // The change is made in m_recentFiles itself, so the link's menu works with the file
            // that was found.
            const CString sibling = ChangePathExtension(entry.m_path, L".plorx8");
            if (!FileExistsMinSize(sibling, 0))
                continue;
            entry.m_path = sibling;
        }
        const CString& path = entry.m_path;
        if (GetPathExtension(path).MakeLower() != L".plorx8")
            continue;
        const CString title = GetPathFileTitle(path, g_programLanguage.GetOrientations().IsSampleFile(path));
        const bool shared = IsInShareFolder(path);
        const bool cloud = IsInCloudFolder(path);
        CString note;
        // A shared file is noted as shared even if it is also marked view-only.
        if (shared)
            note = L" (" + GetPhrase(kSharedPhrase) + L")";
        else if (entry.m_mark)
            note = L" (" + GetPhrase(kViewOnlyPhrase) + L")";
        // With a note the second line shows the file's title and the note; otherwise it shows the
        // path.
        const CString second = note.IsEmpty() ? GetShownPath(path) : GetPathFileTitle(path) + note;
        CString item;
        // A share folder may lie inside a cloud folder. Shared then wins and the file keeps the
        // ordinary icon.
        item.Format(L"{[%s]%s%s\r%s}+{%d}", static_cast<LPCTSTR>(MdiImageKey(cloud && !shared ? kCloudFilePhrase : kFilePhrase)),
            listed == 0 ? L">" : L"", static_cast<LPCTSTR>(EscapeMarkup(title)), static_cast<LPCTSTR>(EscapeMarkup(second)),
            kFirstFileLink + m);
        files += (files.IsEmpty() ? L"" : L"+") + item;
        ++listed;
    }
}

// Without the modify or administer bit no heading is made, and the Disconnect link, which begins
// with "+", continues the files section before it. That works because BuildFilesSection returns a
// section for every client. The ids 1504 and 1506 must match the cases in OnLinkClicked.
CString CVantorMDIClient::BuildServerPart(CVantorRemoteConnection& client) const
{
    const int permission = GetPermission();
    CString part;
    if ((permission & (kPermissionModify | kPermissionAdminister)) != 0)
        part.Format(L"@{%d}+{%s}+{[%s]%s}+{%d}+{[%s]%s}+{%d}", MdiImageIndex(kServerSectionImage),
            static_cast<LPCTSTR>(EscapeMarkup(client.GetServerName())), static_cast<LPCTSTR>(MdiImageKey(kNewPhrase)),
            static_cast<LPCTSTR>(GetPhrase(kNewPhrase)), 1504, static_cast<LPCTSTR>(MdiImageKey(kUploadPhrase)),
            static_cast<LPCTSTR>(GetPhrase(kUploadPhrase)), 1506);
    CString disconnect;
    disconnect.Format(L"+{[%s]%s}+{%d}", static_cast<LPCTSTR>(MdiImageKey(kDisconnectPhrase)),
        static_cast<LPCTSTR>(GetPhrase(kDisconnectPhrase)), kDisconnectLink);
    part += disconnect;
    if ((permission & kPermissionAdminister) != 0) {
        // Each link carries the id of the dialog its caption names.
        CString administrate;
        administrate.Format(L"@{%d}+{%s}+{[%s]%s...}+{%d}+{[%s]%s...}+{%d}", MdiImageIndex(kAdministratePhrase),
            static_cast<LPCTSTR>(GetPhrase(kAdministratePhrase)), static_cast<LPCTSTR>(MdiImageKey(kAnnouncementsPhrase)),
            static_cast<LPCTSTR>(GetPhrase(kAnnouncementsPhrase)), kAnnouncementsLink,
            static_cast<LPCTSTR>(MdiImageKey(kUsersPhrase)), static_cast<LPCTSTR>(GetPhrase(kUsersPhrase)), kUsersLink);
        part += administrate;
    }
    return part;
}

CString CVantorMDIClient::BuildSamplesSection(bool nothingElseListed) const
{
    const CLangOrientations& orientations = g_programLanguage.GetOrientations();
    CString items;
    for (const CLangOrientations::SamplePattern& sample : orientations.GetSamplePatterns()) {
        // Packs two numbers into one id: pattern 2 of orientation 3 gives 131072 + 3 + 1000 =
        // 132075. OnLinkClicked takes 1003 from the low 16 bits and 2 from the rest. The
        // orientation may not pass 100, or the low part would leave the sample range.
        const int id = sample.index * 65536 + sample.orientation + kFirstSampleLink;
        const CString icon = orientations.GetAt(sample.orientation).icon.GetKeyText();
        CString item;
        if (sample.IsFolder()) {
            CStringArray found;
            FindFiles(sample.folder, found, false, nullptr, L"*");
            // A sample folder without files, like a sample file that is missing, is left out, and
            // if nothing remains the whole section is dropped.
            if (found.IsEmpty())
                continue;
            item.Format(L"{[%s]>%s>}+{%d}", static_cast<LPCTSTR>(icon),
                static_cast<LPCTSTR>(EscapeMarkup(sample.FolderName())), id);
        } else {
            if (!FileExistsMinSize(sample.path, 0))
                continue;
            item.Format(L"{[%s]%s}+{%d}", static_cast<LPCTSTR>(icon), static_cast<LPCTSTR>(EscapeMarkup(sample.title)),
                id);
        }
        items += (items.IsEmpty() ? L"" : L"+") + item;
    }
    if (items.IsEmpty())
        return CString();
    CString section;
    section.Format(L"@{%d}+{%s}+%s", MdiImageIndex(kSampleFilesPhrase), static_cast<LPCTSTR>(GetPhrase(kSampleFilesPhrase)),
        static_cast<LPCTSTR>(items));
    // The tip for newcomers appears only when no recent server or file was listed above.
    if (nothingElseListed) {
        CString tip;
        tip.Format(L"|{[%s]}+{}+{%s}", static_cast<LPCTSTR>(MdiImageKey(kTipImagePhrase)),
            static_cast<LPCTSTR>(GetPhrase(kSampleTipPhrase)));
        section += tip;
    }
    return section;
}

// Without a client the old text stays in the pane; RecalcLayout gives the pane no width then, so
// it does not show.
void CVantorMDIClient::RefreshAnnouncements()
{
    if (CVantorRemoteConnection* const client = GetSharingClient(); client != nullptr && m_pAnnouncementsPane->m_hWnd)
        m_pAnnouncementsPane->SetText(client->GetAnnouncements());
}

bool CVantorMDIClient::IsInShareFolder(const CString& path) const
{
    return MdiBeginsWithNoCase(path, GetShareFolder());
}

bool CVantorMDIClient::IsInCloudFolder(const CString& path) const
{
    for (int index = 0; index < m_cloudFolders.GetSize(); ++index)
        if (MdiBeginsWithNoCase(path, m_cloudFolders[index]))
            return true;
    return false;
}

// Gives an empty rectangle while the files pane has no window.
CRect CVantorMDIClient::GetLinkScreenRect(int id) const
{
    if (m_pFilesPane->m_hWnd == nullptr)
        return CRect(0, 0, 0, 0);
    return m_pFilesPane->GetLinkScreenRect(id);
}

// Measures all three headings, whichever of them are showing, so the width does not change between
// the connected and the disconnected page. The longest one plus 120 counts, but never less than
// kStartAreaWidth.
int CVantorMDIClient::GetSideWidth() const
{
    CFont* const font = GetUIFont(false)->GetFontForDC(nullptr);
    int widest = 0;
    for (const UINT phrase : {kRecentFilesPhrase, kRecentServersPhrase, kSampleFilesPhrase})
        widest = std::max(widest, static_cast<int>(CalcTextSize(font, GetPhrase(phrase), -1, nullptr).cx));
    return std::max(kStartAreaWidth, widest + kSideWidthExtra);
}

// Places the files pane on the leading side and the announcements on the other. In a client 1000
// wide with a side width of 240, left to right, the files take 0 to 240 and the announcements 760
// to 1000, or 1000 to 1000 when there are none.
void CVantorMDIClient::RecalcLayout()
{
    // A size message can arrive after subclassing but before the panes have windows.
    if (m_pFilesPane->m_hWnd == nullptr || m_pAnnouncementsPane->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int w = GetSideWidth();
    const CVantorRemoteConnection* const sharing = GetSharingClient();
    const int a = sharing != nullptr && !sharing->GetAnnouncements().IsEmpty() ? w : 0;
    const int h = client.Height();
    const CRect files = g_bRightToLeft ? CRect(client.right - w, 0, client.right, h) : CRect(0, 0, w, h);
    const CRect announcements = g_bRightToLeft ? CRect(0, 0, a, h) : CRect(client.right - a, 0, client.right, h);
    for (const auto& [pane, place] : {std::pair{m_pFilesPane, files}, std::pair{m_pAnnouncementsPane, announcements}}) {
        CRect now;
        pane->GetWindowRect(&now);
        ScreenToClient(&now);
        // The old place is invalidated before the move, so that the middle area is erased where
        // the pane stood. A pane already in place is only repainted.
        if (now != place) {
            InvalidateRect(&now);
            pane->MoveWindow(&place);
        }
        pane->Invalidate();
    }
    if (m_pFrame != nullptr) {
        m_pFrame->GetCaptionStrip().Invalidate();
        m_pFrame->GetStatusBar().Invalidate();
    }
    if (m_promptStrip.m_hWnd != nullptr) {
        m_promptStrip.SetElementRect(kPromptElement, 7, 2, w + 7, 36);
        m_promptStrip.ShowWindow(SW_HIDE);
        m_promptStrip.UpdateWindow();
    }
    UpdateWindow();
    m_pFilesPane->UpdateWindow();
}

// Fills only what the visible panes leave free. A hidden pane counts as width 0, so its place is
// filled as well.
void CVantorMDIClient::PaintMiddleArea(CDC& dc)
{
    CRect middle;
    GetClientRect(&middle);
    CRect files;
    CRect announcements;
    m_pFilesPane->GetClientRect(&files);
    m_pAnnouncementsPane->GetClientRect(&announcements);
    const int near = m_pFilesPane->IsWindowVisible() ? files.Width() : 0;
    const int far = m_pAnnouncementsPane->IsWindowVisible() ? announcements.Width() : 0;
    if (g_bRightToLeft) {
        middle.right -= near;
        middle.left += far;
    } else {
        middle.left += near;
        middle.right -= far;
    }
    dc.FillSolidRect(&middle, GetThemeColor(THEME_WINDOW));
}

BOOL CVantorMDIClient::OnEraseBkgnd(CDC* dc)
{
    PaintMiddleArea(*dc);
    // TRUE tells Windows that the background is done, so the MDI client's default brush does not
    // paint over it.
    return TRUE;
}

void CVantorMDIClient::OnSize(UINT type, int cx, int cy)
{
    // The default handling comes first, because the MDI client adjusts its child windows there.
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
    m_lastSize = CSize(cx, cy);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_ALLCHILDREN);
    CRect window;
    GetWindowRect(&window);
    // A window DC counts from the window's own corner, not from the screen's, so the rectangle is
    // moved to 0, 0. The strip is painted after the redraw above, which could otherwise cover it.
    window.OffsetRect(-window.left, -window.top);
    CWindowDC dc(this);
    const CRect strip = g_bRightToLeft ? CRect(0, 0, kEdgeStripWidth, window.bottom)
                                       : CRect(window.right - kEdgeStripWidth, 0, window.right, window.bottom);
    dc.FillSolidRect(&strip, GetThemeColor(THEME_WINDOW));
}

void CVantorMDIClient::OnPaint()
{
    // Nothing is drawn; the paint's erase fills the middle area that a closed or moved window
    // uncovered, which nothing else erases.
    CPaintDC dc(this);
}

// Leaving out the default handling keeps the MDI client's borders and scroll bars from being
// drawn.
void CVantorMDIClient::OnNcPaint() {}

void CVantorMDIClient::OnStyleChanging(int styleType, STYLESTRUCT* style)
{
    CWnd::OnStyleChanging(styleType, style);
    // Windows can ask for the sunken edge again while child windows are maximized or restored.
    // Clearing the bit in the proposed style stops it before it takes effect.
    if (styleType == GWL_EXSTYLE)
        style->styleNew &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

LRESULT CVantorMDIClient::OnMDISetMenu(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    // For this message lParam is the handle of the Window menu. It is kept before the refresh is
    // sent, because OnMDIRefreshMenu takes items out of that menu.
    m_hWindowMenu = reinterpret_cast<HMENU>(lParam);
    (void)wParam;
    SendMessage(WM_MDIREFRESHMENU);
    return result;
}

LRESULT CVantorMDIClient::OnMDIRefreshMenu(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The default handling above may have just added the item, so it is removed afterwards.
    // RemoveMenu fails once no such item is left, which ends the loop even if there were several.
    if (m_hWindowMenu != nullptr)
        while (::RemoveMenu(m_hWindowMenu, kWindowMenuMoreItem, MF_BYCOMMAND)) {
        }
    return result;
}

LRESULT CVantorMDIClient::OnMDICreate(WPARAM, LPARAM)
{
    // The child window is created here, and only then is the start area hidden; the result is the
    // child's handle, which the sender needs.
    const LRESULT result = Default();
    for (CWnd* window : {static_cast<CWnd*>(m_pFilesPane), static_cast<CWnd*>(m_pAnnouncementsPane),
             static_cast<CWnd*>(&m_promptStrip)})
        if (window->m_hWnd != nullptr)
            window->ShowWindow(SW_HIDE);
    return result;
}

LRESULT CVantorMDIClient::OnMDIDestroy(WPARAM, LPARAM)
{
    // The child frame takes its view off the tabs bar as it goes, so the last window is still counted.
    if (m_pTabsBar != nullptr && m_pTabsBar->GetViewCount() == 1) {
        // The start area is put back before Default destroys the child window. The files pane and
        // the prompt strip are made children of this window again first, whatever parent they have
        // by then.
        m_pFilesPane->SetParent(this);
        m_pFilesPane->ShowWindow(SW_SHOW);
        m_pAnnouncementsPane->ShowWindow(SW_SHOW);
        if (m_promptStrip.m_hWnd != nullptr) {
            m_promptStrip.SetParent(this);
            m_promptStrip.ShowWindow(SW_SHOW);
        }
    }
    return Default();
}

LRESULT CVantorMDIClient::OnHelpLayout(WPARAM, LPARAM)
{
    RecalcLayout();
    return 0;
}

LRESULT CVantorMDIClient::OnLinkClicked(WPARAM wParam, LPARAM)
{
    if (m_pFrame == nullptr)
        return 0;
    CVantorMainFrame& frame = *m_pFrame;
    const int id = static_cast<int>(wParam);
    // Only sample ids use the upper bits, so the other ranges are tested on the whole id. The
    // ranges come before the fixed actions in the switch, so a range that grew into 1502 to 1523
    // would take over their clicks.
    const int low = id & 0xFFFF;
    if (id == kConnectLink) {
        frame.OnConnect();
    } else if (id == kDisconnectLink) {
        frame.OnDisconnect();
    } else if (id >= kFirstServerLink && id <= kLastServerLink) {
        frame.ShowConnectDialog(id - kFirstServerLink, CString(), 0, true);
    } else if (id >= kFirstFileLink && id <= kLastFileLink) {
        frame.OpenListedFile(id - kFirstFileLink);
    } else if (low >= kFirstSampleLink && low <= kLastSampleLink) {
        OpenSampleLink(low - kFirstSampleLink, id >> 16, id);
    } else if (id >= kFirstFolderLink && id <= kLastFolderLink) {
        EnterFolder(id);
    } else if (id == kBackLink) {
        LeaveFolder();
    } else {
        switch (id) {
        case 1503: frame.SendMessage(WM_COMMAND, kCloseCommand); break;
        case 1504: frame.SendMessage(WM_COMMAND, kNewCommand); break;
        case 1505: frame.SendMessage(WM_COMMAND, kOpenCommand); break;
        case 1506: frame.SendMessage(WM_COMMAND, kUploadCommand); break;
        case 1509: frame.RestartServer(); break;
        case kUsersLink: frame.EditServerUsers(); break;
        case kAnnouncementsLink: frame.EditServerAnnouncements(); break;
        case 1515: frame.SendMessage(WM_COMMAND, ID_MAIL_TO_PHRASE); break;
        case 1516:
        case 1522:
        case 1523: frame.SendMessage(WM_COMMAND, ID_SUPPORT_FORUM); break;
        case 1517: ShellOpen(GetSkinLogoAddress(), SW_SHOWNORMAL); break;
        case 1518: frame.SendMessage(WM_COMMAND, ID_DATABASE); break;
        case 1519: frame.SendMessage(WM_COMMAND, ID_SCHEDULE); break;
        case 1520: RefreshStartArea(3); break;
        case 1521: RefreshStartArea(5); break;
        default: break;  // among them the server role's links
        }
    }
    return 0;
}

// A pattern without "*" names one file, which is opened at once. Otherwise the matching files are
// offered in a popup menu under the link.
void CVantorMDIClient::OpenSampleLink(int orientation, int pattern, int id)
{
    const std::optional<CLangOrientations::SamplePattern> sample =
        g_programLanguage.GetOrientations().GetSamplePattern(orientation, pattern);
    if (!sample)
        return;
    if (sample->pattern.Find(L'*') < 0) {
        m_pFrame->OpenFile(CVantorFileDesc(sample->path, CString(), -1), nullptr);
        return;
    }
    CStringArray found;
    FindFiles(sample->folder, found, false, nullptr, GetPathFileName(sample->path));
    CMenu menu;
    if (!menu.LoadMenu(kSampleMenu) || menu.GetSubMenu(0) == nullptr)
        return;
    CMenu& popup = *menu.GetSubMenu(0);
    // The menu resource brings a first item of its own, which has to go before the files are
    // added.
    popup.RemoveMenu(0, MF_BYPOSITION);
    // An item's id comes from the file's position in found, not in the menu: found[3] gets 503
    // even if found[2] was skipped. The choice can therefore be turned back by subtracting 500.
    for (int index = 0; index < found.GetSize(); ++index)
        if (GetPathExtension(found[index]) == sample->extension)
            popup.AppendMenu(MF_STRING, kFirstSampleMenuItem + index, GetPathFileTitle(found[index]));
    const CRect link = GetLinkScreenRect(id);
    const UINT align = g_bRightToLeft ? TPM_RIGHTALIGN : 0;
    const int chosen = popup.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | align,
        g_bRightToLeft ? link.right : link.left, link.bottom, this);
    const int index = chosen - kFirstSampleMenuItem;
    // 0 means the menu was closed without a choice.
    if (chosen != 0 && index >= 0 && index < found.GetSize())
        m_pFrame->OpenFile(CVantorFileDesc(found[index], CString(), -1), nullptr);
}

void CVantorMDIClient::EnterFolder(int id)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    const size_t link = static_cast<size_t>(id - kFirstFolderLink);
    if (client == nullptr || link >= m_folderEntries.size())
        return;
    // The server's list may have changed since the link was built, so the paths are read afresh
    // and the stored position is checked against the new size.
    const std::vector<CString> paths = MdiServerPaths(*client);
    const size_t entry = static_cast<size_t>(m_folderEntries[link]);
    if (entry >= paths.size())
        return;
    // In "A\", the entry "A\B\f" leaves "B\f", and "B\" is added, giving "A\B\". The folder thus
    // always keeps its closing backslash, which the length arithmetic in ListFolderEntries relies
    // on.
    const CString rest = paths[entry].Mid(m_strServerFolder.GetLength());
    const int slash = rest.Find(L'\\');
    if (slash < 0)
        return;
    m_strServerFolder += rest.Left(slash + 1);
    RefreshStartArea();
}

// At the top the parent is empty as well, so the folder stays where it is.
void CVantorMDIClient::LeaveFolder()
{
    m_strServerFolder = MdiParentFolder(m_strServerFolder);
    RefreshStartArea();
}

// All link kinds share one menu resource, from which the items that do not apply are taken out.
// Servers keep only Remove out of the items named here. Files on a server need the modify or
// administer permission for a menu at all, and Delete needs administer. A recent file marked
// view-only also loses Duplicate, Rename and Show folder.
LRESULT CVantorMDIClient::OnLinkMenu(WPARAM wParam, LPARAM)
{
    if (m_pFrame == nullptr)
        return 0;
    const int id = static_cast<int>(wParam);
    const CRect link = GetLinkScreenRect(id);
    std::vector<UINT> removed;
    if (id >= kFirstServerLink && id <= kLastServerLink) {
        removed = {kShowFolderItem, kDownloadItem, kDuplicateItem, kRenameItem, kRestoreItem, kDeleteItem};
    } else if (id >= kFirstFileLink && id <= kLastFileLink) {
        if (GetSharingClient() != nullptr) {
            if (!MayModify())
                return 0;
            removed = {kRemoveItem, kShowFolderItem};
            if ((GetPermission() & kPermissionAdminister) == 0)
                removed.push_back(kDeleteItem);
        } else {
            removed = {kDeleteItem, kDownloadItem, kRestoreItem};
            const int index = id - kFirstFileLink;
            if (index < m_recentFiles.GetSize() && m_recentFiles[index].m_mark)
                removed.insert(removed.end(), {kDuplicateItem, kRenameItem, kShowFolderItem});
        }
    } else {
        return 0;
    }
    // The list is passed as a bare pointer without a length, so this closing 0 marks its end.
    removed.push_back(0);
    const UINT choice = TrackMenu(kFileMenu, removed.data());
    // Other ids have already returned, so one below the file range can only be a server.
    if (id < kFirstFileLink) {
        if (choice == kRemoveItem)
            m_pFrame->ForgetRecentServer(id - kFirstServerLink);
        return 0;
    }
    const int index = id - kFirstFileLink;
    switch (choice) {
    case kDownloadItem: m_pFrame->DownloadListedFile(index); break;
    case kDuplicateItem: m_pFrame->DuplicateListedFile(index, link); break;
    case kRenameItem: m_pFrame->RenameListedFile(index, link); break;
    case kRestoreItem: m_pFrame->RestoreListedFile(index); break;
    // Delete is taken out for recent files and Remove for server files, so only one of the two can
    // be in the menu, and both lead to the same call.
    case kDeleteItem:
    case kRemoveItem: m_pFrame->DeleteListedFile(index); break;
    case kShowFolderItem:
        // The list may have been reloaded while the menu was open, so the position is checked
        // again.
        if (index < m_recentFiles.GetSize())
            ShowFileInExplorer(m_recentFiles[index].m_path, SW_SHOWNORMAL);
        break;
    default: break;
    }
    return 0;
}

LRESULT CVantorMDIClient::OnServerMenu(WPARAM wParam, LPARAM)
{
    CVantorRemoteConnection* const client = GetSharingClient();
    if (m_pFrame == nullptr || client == nullptr || !MayModify())
        return 0;
    // The pane may have been rebuilt since it posted: only a section it still holds is read.
    const CIntelliHelpView::CSection* section = nullptr;
    for (POSITION at = m_pFilesPane->GetSections().GetHeadPosition(); at != nullptr && section == nullptr;) {
        CIntelliHelpView::CSection* const own = m_pFilesPane->GetSections().GetNext(at);
        // wParam is compared only as a number until it matches a section of the pane; following it
        // earlier could reach one that has been deleted.
        if (reinterpret_cast<WPARAM>(own) == wParam)
            section = own;
    }
    // The server's own section is recognised by its title, which BuildServerPart sets to the
    // server's name; other sections open no menu.
    if (section == nullptr || section->GetTitle() != client->GetServerName())
        return 0;
    switch (TrackMenu(kServerMenu, nullptr)) {
    case kRestartServerItem: m_pFrame->RestartServer(); break;
    case kUpdateServerItem: m_pFrame->UpdateServer(); break;
    default: break;
    }
    return 0;
}

UINT CVantorMDIClient::TrackMenu(UINT menu, const UINT* removed)
{
    // The earlier value is put back instead of false, so a nested call does not end the outer
    // menu's state.
    const bool outer = std::exchange(m_bTrackingMenu, true);
    const UINT choice = TrackContextMenu(m_pFrame, menu, -1, -1, removed);
    m_bTrackingMenu = outer;
    return choice;
}

void CVantorMDIClient::OnUpdateMenuItem(CCmdUI* command)
{
    // Items are enabled only while this class tracks its menu. Outside that, routing goes on, so
    // that another handler for the same command id can decide.
    if (m_bTrackingMenu && command->m_pMenu != nullptr)
        command->Enable(TRUE);
    else
        command->ContinueRouting();
}

// Switches the bar to the opposite of its present state; FALSE makes the change at once instead of
// delaying it.
void CVantorMDIClient::OnTabsBar()
{
    if (m_pFrame != nullptr && m_pTabsBar != nullptr && m_pTabsBar->m_hWnd != nullptr)
        m_pFrame->ShowControlBar(m_pTabsBar, !m_pTabsBar->IsVisible(), FALSE);
}

void CVantorMDIClient::OnUpdateTabsBar(CCmdUI* command)
{
    // The check mark needs a bar that has a window, so the command shows unchecked before Create
    // has set one up.
    command->SetCheck(m_pTabsBar != nullptr && m_pTabsBar->m_hWnd != nullptr && m_pTabsBar->IsVisible());
}
