#include "app/VantorMainFrame.h"

#include "app/VantorFilePassword.h"
#include "app/VantorFrameDialogs.h"
#include "app/VantorFrameView.h"
#include "app/VantorUIThread.h"
#include "controls/paint/BaseBrushes.h"
#include "controls/ControlMessages.h"
#include "controls/fields/CtrlStatic.h"
#include "controls/PopupTransition.h"
#include "controls/bars/DockBarInsert.h"
#include "controls/bars/VantorDockBar.h"
#include "controls/message/IntelliHelpPages.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/VantorFrameMessages.h"
#include "foundation/files/UtilPath.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxSetRedraw.h"
#include "model/seams/ObjAppThread.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ComboBox.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr int kInitialWidth = 927;
constexpr int kInitialHeight = 674;
constexpr int kCaptionStripButtonSize = 24;
// The caption strip's menus and its caption buttons side by side, with room for the title.
constexpr SIZE kMinTrackSize{640, 480};
// About a caption's height: each frame's title stays in sight above the next.
constexpr int kCascadeStep = 30;
constexpr int kToolBarButtonSize = 18;
constexpr UINT kProductNamePhrase = 128;
constexpr UINT kOfflinePhrase = 5502;
constexpr UINT kToolBarTitlePhrase = 2513;
constexpr UINT kReportsTitlePhrase = 3422;
constexpr UINT kConstraintsTitlePhrase = 3423;
// Answered with 0 and nothing done.
constexpr UINT kAnsweredWithZero = 0x68A;

constexpr std::array<UINT, 4> kMenuButtons{ID_MENU_FILE, ID_MENU_EDIT, ID_MENU_VIEW, ID_MENU_HELP};
constexpr std::array<UINT, 3> kDisabledMenuButtons{ID_MENU_EDIT, ID_MENU_VIEW, ID_MENU_TOOLS};
constexpr std::array<UINT, 3> kIndicators{0, ID_INDICATOR_CONNECTION, ID_INDICATOR_DATE};

// A button's command and the phrase that describes it in its tip; command 0 is a separator, tip 0
// no tip.
struct ToolButton {
    UINT command;
    UINT tip;
};
constexpr ToolButton kSeparator{0, 0};
constexpr UINT kMoveLeft = 5772;
constexpr UINT kMoveRight = 5773;

constexpr std::array kEditButtons{ToolButton{3922, 5621}, ToolButton{3923, 5622}, kSeparator,
    ToolButton{3924, 5623}, ToolButton{3925, 5624}, ToolButton{3926, 5625}, ToolButton{3927, 5626}, kSeparator,
    ToolButton{3928, 5627}, ToolButton{3929, 5628}, kSeparator, ToolButton{5382, 5629}, ToolButton{5383, 5630},
    kSeparator, ToolButton{3974, 5631}, kSeparator};
constexpr std::array kDatabaseButtons{ToolButton{5316, 5639}, ToolButton{3673, 5640}, ToolButton{3674, 5641},
    kSeparator, ToolButton{6339, 6467}, ToolButton{3688, 5642}, ToolButton{3687, 5643}, kSeparator,
    ToolButton{3717, 5645}, ToolButton{3361, 5933}, ToolButton{3360, 5646}, ToolButton{6230, 6231},
    ToolButton{5589, 5936}, kSeparator, ToolButton{5214, 5644}, ToolButton{5573, 5649}};
constexpr std::array kReportsButtons{ToolButton{3939, 5723}, ToolButton{kMoveLeft, 6272},
    ToolButton{kMoveRight, 6273}, ToolButton{3936, 5720}};
constexpr std::array kConstraintsButtons{ToolButton{3922, 0}, ToolButton{3923, 0}, kSeparator, ToolButton{3919, 0},
    ToolButton{3920, 0}, ToolButton{3921, 0}};

// The sides in the order in which a bar's alignment finds its dock bar.
struct DockSide {
    DWORD align;
    UINT id;
};
constexpr std::array<DockSide, 4> kDockSides{{
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
}};

void AddButtons(CCtrlToolBar& bar, std::span<const ToolButton> buttons)
{
    for (const ToolButton& button : buttons) {
        if (button.command == 0) {
            bar.AddSeparator();
            continue;
        }
        const CDataStringID tip = button.tip == 0 ? CDataStringID()
                                                   : CDataStringID(static_cast<int>(button.tip), L"\r",
                                                         static_cast<int>(button.command));
        bar.AddButton(button.command, false, 0, tip);
    }
}

void SetClassBackground(const CWnd& window, HBRUSH brush)
{
    if (window.m_hWnd != nullptr)
        SetClassLongPtr(window.m_hWnd, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_APP_UPDATE_CAPTION, &CVantorMainFrame::OnUpdateCaption)
    ON_MESSAGE(kAnsweredWithZero, &CVantorMainFrame::OnAnswerZero)
    ON_MESSAGE(WM_APP_TOOLBAR_DISABLED_CLICK, &CVantorMainFrame::OnToolBarDisabledClick)
    ON_MESSAGE(WM_APP_SHOW_HELP_MESSAGE, &CVantorMainFrame::OnShowHelpMessage)
    ON_MESSAGE(WM_APP_HELP_START, &CVantorMainFrame::OnHelpStart)
    ON_COMMAND(ID_HELP_VIEWER_CLOSE, &CVantorMainFrame::OnCloseHelpViewer)
    ON_COMMAND(ID_STARTUP_HELP_TOGGLE, &CVantorMainFrame::OnToggleStartupHelp)
    ON_UPDATE_COMMAND_UI(ID_STARTUP_HELP_TOGGLE, &CVantorMainFrame::OnUpdateToggleStartupHelp)
    ON_MESSAGE(WM_APP_INSTITUTION_CHANGED, &CVantorMainFrame::OnInstitutionChanged)
    ON_MESSAGE(WM_APP_RECALC_FRAME_LAYOUT, &CVantorMainFrame::OnRecalcFrameLayout)
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP_SERVER_STATUS_TEXT, &CVantorMainFrame::OnServerStatusText)
    ON_MESSAGE(WM_APP_SERVER_STATUS_CHANGED, &CVantorMainFrame::OnServerStatusChanged)
    ON_NOTIFY(TREEN_BEGINEDIT, CVantorSettingsTree::kId, &CVantorMainFrame::OnSettingsEditLimits)
    ON_COMMAND(ID_DATABASE, &CVantorMainFrame::OnDatabase)
    ON_COMMAND(ID_SCHEDULE, &CVantorMainFrame::OnSchedule)
    ON_MESSAGE(WM_APP_REMOTE_CHANGE_APPLIED, &CVantorMainFrame::OnRemoteChangeApplied)
    ON_MESSAGE(WM_APP_OPEN_DATABASE_AT, &CVantorMainFrame::OnOpenDatabaseAt)
    ON_WM_DROPFILES()
    ON_MESSAGE(WM_APP_OPEN_DROPPED_FILE, &CVantorMainFrame::OnOpenDroppedFile)
    ON_MESSAGE(WM_APP_IMPORT_DROPPED_FILE, &CVantorMainFrame::OnImportDroppedFile)
    ON_UPDATE_COMMAND_UI_RANGE(3900, 3903, &CVantorMainFrame::OnUpdateDocumentCommand)
    ON_UPDATE_COMMAND_UI(3911, &CVantorMainFrame::OnUpdateDocumentCommand)
    ON_UPDATE_COMMAND_UI(3913, &CVantorMainFrame::OnUpdateDocumentCommand)
    ON_UPDATE_COMMAND_UI(3914, &CVantorMainFrame::OnUpdateViewCommand)
    ON_UPDATE_COMMAND_UI_RANGE(3967, 3969, &CVantorMainFrame::OnUpdateViewCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MENU_EDIT, ID_MENU_TOOLS, &CVantorMainFrame::OnUpdateMenuButtonCommand)
    ON_WM_INITMENUPOPUP()
    ON_COMMAND(ID_MENU_START, &CVantorMainFrame::OnStartMenu)
    ON_COMMAND(ID_MENU_FILE, &CVantorMainFrame::OnFileMenu)
    ON_COMMAND(ID_MENU_FILE_KEY, &CVantorMainFrame::OnFileMenu)
    ON_COMMAND(ID_MENU_HELP, &CVantorMainFrame::OnHelpMenu)
    ON_COMMAND(ID_MENU_HELP_KEY, &CVantorMainFrame::OnHelpMenu)
    ON_COMMAND_RANGE(ID_SAMPLE_FILE_FIRST, ID_SAMPLE_FILE_LAST, &CVantorMainFrame::OnSampleFile)
    ON_MESSAGE(WM_APP_CAPTION_MENU, &CVantorMainFrame::OnCaptionMenu)
    ON_COMMAND(ID_USER_GUIDE, &CVantorMainFrame::OnOnlineGuide)
    ON_COMMAND(ID_ONLINE_GUIDE, &CVantorMainFrame::OnOnlineGuide)
    ON_COMMAND(ID_HELP_INDEX, &CVantorMainFrame::OnOnlineGuide)
    ON_COMMAND(ID_SEND_EMAIL, &CVantorMainFrame::OnSendEmail)
    ON_COMMAND(ID_MAIL_TO_PHRASE, &CVantorMainFrame::OnMailToPhrase)
    ON_COMMAND(ID_SUPPORT_FORUM, &CVantorMainFrame::OnSupportForum)
    ON_COMMAND(ID_WEB_LOGIN, &CVantorMainFrame::OnWebLogin)
    ON_COMMAND(ID_TERMS_OF_USE, &CVantorMainFrame::OnTermsOfUse)
    ON_UPDATE_COMMAND_UI(ID_ALWAYS_ENABLED, &CVantorMainFrame::OnUpdateAlwaysEnabled)
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CVantorMainFrame::OnMessageCommand)
    ON_MESSAGE(WM_APP_THREAD_CALL, &CVantorMainFrame::OnThreadCall)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CVantorMainFrame::OnLanguageChanged)
    ON_MESSAGE(WM_APP_LABEL_CLICKED, &CVantorMainFrame::OnLabelClicked)
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_WM_MOUSEWHEEL()
    ON_WM_WINDOWPOSCHANGING()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CVantorMainFrame::OnToolTipText)
    ON_COMMAND(kConnectCommand, &CVantorMainFrame::OnConnect)
    ON_COMMAND(kDisconnectCommand, &CVantorMainFrame::OnDisconnect)
    ON_COMMAND(kRestoreCommand, &CVantorMainFrame::OnRestore)
    ON_UPDATE_COMMAND_UI(kRestoreCommand, &CVantorMainFrame::OnUpdateRestore)
    ON_MESSAGE(WM_APP_SHARING_FILE_LIST, &CVantorMainFrame::OnSharingFileList)
    ON_MESSAGE(WM_APP_SHARING_CONNECTION_LOST, &CVantorMainFrame::OnSharingConnectionLost)
    ON_MESSAGE(WM_APP_SHARING_REQUEST_FAILED, &CVantorMainFrame::OnSharingRequestFailed)
    ON_MESSAGE(WM_APP_SHARING_NOTICE, &CVantorMainFrame::OnSharingNotice)
    ON_MESSAGE(WM_APP_SHARING_ANNOUNCEMENTS, &CVantorMainFrame::OnSharingAnnouncements)
    ON_MESSAGE(WM_APP_FRAME_LAYOUT_FLAG, &CVantorMainFrame::OnFrameLayoutFlag)
    ON_MESSAGE(WM_APP_REDRAW_START_AREA, &CVantorMainFrame::OnSetExitCode)
    ON_COMMAND(kImportCommand, &CVantorMainFrame::OnImport)
    ON_COMMAND(kImportKeyCommand, &CVantorMainFrame::OnImport)
    ON_COMMAND(CVantorSettingsTree::kId, &CVantorMainFrame::OnConfiguration)
    ON_CONTROL(CBN_SELCHANGE, CVantorSettingsTree::kId, &CVantorMainFrame::OnConfigurationChanged)
    ON_CONTROL(CBN_CLOSEUP, CVantorSettingsTree::kId, &CVantorMainFrame::OnConfigurationCloseUp)
    // File commands.
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW_COMMAND, &CVantorMainFrame::OnUpdateNew)
    ON_UPDATE_COMMAND_UI(ID_FILE_UPLOAD, &CVantorMainFrame::OnUpdateUpload)
    ON_UPDATE_COMMAND_UI(ID_FILE_DOWNLOAD, &CVantorMainFrame::OnUpdateDownload)
    ON_UPDATE_COMMAND_UI(ID_FILE_DUPLICATE, &CVantorMainFrame::OnUpdateDuplicate)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS_COMMAND, &CVantorMainFrame::OnUpdateDuplicate)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_COMMAND, &CVantorMainFrame::OnUpdateSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE_COMMAND, &CVantorMainFrame::OnUpdateClose)
    ON_UPDATE_COMMAND_UI(ID_DISCONNECT, &CVantorMainFrame::OnUpdateDisconnect)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SCHEDULE_FILE_FIRST, ID_SCHEDULE_FILE_LAST, &CVantorMainFrame::OnUpdateRecentScheduleFiles)
    ON_COMMAND(ID_FILE_MRU_FILE1, &CVantorMainFrame::OnOpenListedFile1)
    ON_COMMAND(ID_FILE_MRU_FILE1 + 1, &CVantorMainFrame::OnOpenListedFile2)
    ON_COMMAND(ID_FILE_MRU_FILE1 + 2, &CVantorMainFrame::OnOpenListedFile3)
    ON_COMMAND(ID_FILE_MRU_FILE1 + 3, &CVantorMainFrame::OnOpenListedFile4)
    ON_COMMAND(ID_SHARING, &CVantorMainFrame::OnSharing)
    ON_COMMAND(ID_EXIT, &CVantorMainFrame::OnExit)
    ON_WM_CLOSE()
    ON_COMMAND(ID_FILE_DOWNLOAD, &CVantorMainFrame::OnFileDownload)
    ON_MESSAGE(WM_APP_SHARING_FILE_RECEIVED, &CVantorMainFrame::OnSharingFileReceived)
    ON_MESSAGE(WM_APP_SHARING_REQUEST_DONE, &CVantorMainFrame::OnSharingRequestDone)
    ON_COMMAND(ID_FILE_NEW_COMMAND, &CVantorMainFrame::OnFileNew)
    ON_COMMAND(ID_FILE_NEW_KEY, &CVantorMainFrame::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN_COMMAND, &CVantorMainFrame::OnFileOpen)
    ON_COMMAND(ID_FILE_OPEN_KEY, &CVantorMainFrame::OnFileOpen)
    ON_COMMAND(ID_FILE_UPLOAD, &CVantorMainFrame::OnFileUpload)
    ON_COMMAND(ID_FILE_SAVE_AS_COMMAND, &CVantorMainFrame::OnFileSaveAs)
    ON_COMMAND(ID_FILE_DUPLICATE, &CVantorMainFrame::OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE_COMMAND, &CVantorMainFrame::OnFileClose)
    ON_COMMAND(ID_SKIN_NEW_WINDOW, &CVantorMainFrame::OnFileNewWindow)
    ON_COMMAND(kSaveBackupSettingsCommand, &CVantorMainFrame::OnSaveBackupSettings)
    ON_NOTIFY(TREEN_LINKCLICK, CVantorSettingsTree::kId, &CVantorMainFrame::OnSettingsItemClicked)
END_MESSAGE_MAP()

CVantorMainFrame::CVantorMainFrame(CVantorUIThread& thread)
    : m_thread(thread), m_skin(this), m_pIndicatorLabel(std::make_unique<CCtrlStatic>())
{
}

CVantorMainFrame::~CVantorMainFrame()
{
    if (m_hMessageHook != nullptr)
        UnhookWindowsHookEx(m_hMessageHook);
    if (m_hKeyboardHook != nullptr)
        UnhookWindowsHookEx(m_hKeyboardHook);
    m_pIndicatorLabel.reset();
    CloseHelpViewerWindow();
    m_thread.ReleaseClient();
    m_thread.FrameGone(*this);
}

BOOL CVantorMainFrame::PreCreateWindow(CREATESTRUCT& creation)
{
    // This system is never Wine, whose frames would take a popup style.
    creation.style = WS_OVERLAPPEDWINDOW;
    creation.style &= ~static_cast<LONG>(FWS_ADDTOTITLE | WS_CLIPSIBLINGS);
    creation.cx = kInitialWidth;
    creation.cy = kInitialHeight;
    return CMDIFrameWnd::PreCreateWindow(creation);
}

int CVantorMainFrame::OnCreate(CREATESTRUCT* creation)
{
    if (CMDIFrameWnd::OnCreate(creation) == -1)
        return -1;
    return BuildFrame();
}

std::unique_ptr<CDockBar> CVantorMainFrame::NewDockBar() const
{
    return std::make_unique<CVantorDockBar>();
}

int CVantorMainFrame::BuildFrame()
{
    InstallHooks();
    for (const int button : {SKIN_CONFIGURATION, SKIN_NEW_WINDOW, SKIN_MINIMIZE, SKIN_MAXIMIZE, SKIN_CLOSE, SKIN_LOGO})
        m_skin.ButtonState(button) = SKIN_NORMAL;
    m_skin.ButtonState(SKIN_CAPTION_MENU) = SKIN_HIDDEN;
    CreateCaptionStrip();
    m_settings.Create(m_wndCaptionStrip, *this);
    CreateCaptionButtons();
    m_settings.BuildRows();
    // Frames are built on their own threads, two at once at times: the brushes are made once.
    CreateBaseBrushes();
    for (const UINT command : kDisabledMenuButtons)
        m_wndCaptionStrip.EnableButton(command, false);
    CreateCommandToolBars();
    if (!CreateStatusBar()) {
        AfxMessageBox(L"Failed to create status bar");
        return -1;
    }
    SetBarStyles();
    DockBars();
    PrepareStatusIndicators();
    ResetSpareIndicators();
    if (CDC* const dc = GetDC()) {
        m_pUIFont = GetUIFont(true)->GetFontForDC(dc);
        ReleaseDC(dc);
    }
    m_mdiClient.Create(*this, m_wndViewManager, ID_OPEN_FILE_TABS);
    ShowControlBar(&m_wndViewManager, FALSE, FALSE);
    PaintBackgrounds();
    UpdateTitle();
    SetTimer(kDateTimer, kDateTimerPeriod, nullptr);
    return 0;
}

void CVantorMainFrame::CreateCaptionStrip()
{
    m_wndCaptionStrip.Create(ID_CAPTION_STRIP, kCaptionStripButtonSize, CRect(), this, true);
    for (const UINT command : kMenuButtons)
        m_wndCaptionStrip.AddButton(command, true, 0, CDataStringID());
}

void CVantorMainFrame::CreateCommandToolBars()
{
    m_wndEditBar.Create(ID_EDIT_TOOLBAR, kToolBarButtonSize, CRect(), this, false);
    AddButtons(m_wndEditBar, kEditButtons);
    m_wndDatabaseBar.Create(ID_DATABASE_TOOLBAR, kToolBarButtonSize, CRect(), this, false);
    AddButtons(m_wndDatabaseBar, kDatabaseButtons);
    m_wndReportsBar.Create(ID_REPORTS_TOOLBAR, kToolBarButtonSize, CRect(), this, false);
    auto reports = kReportsButtons;
    // Right to left, the arrow that points the way the reading goes comes first.
    if (g_bRightToLeft)
        std::swap(reports[1], reports[2]);
    AddButtons(m_wndReportsBar, reports);
    m_wndConstraintsBar.Create(ID_CONSTRAINTS_TOOLBAR, kToolBarButtonSize, CRect(), this, false);
    AddButtons(m_wndConstraintsBar, kConstraintsButtons);
}

bool CVantorMainFrame::CreateStatusBar()
{
    return m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR) &&
           m_wndStatusBar.SetIndicators(kIndicators.data(), static_cast<int>(kIndicators.size()));
}

void CVantorMainFrame::SetBarStyles()
{
    const DWORD leading = g_bRightToLeft ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    const DWORD trailing = g_bRightToLeft ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
    m_wndCaptionStrip.SetBarStyle(m_wndCaptionStrip.GetBarStyle() | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_SIZE_FIXED);
    for (CCtrlToolBar* bar : {&m_wndEditBar, &m_wndReportsBar, &m_wndConstraintsBar})
        bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC | leading);
    m_wndDatabaseBar.SetBarStyle(m_wndDatabaseBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC | trailing);
}

void CVantorMainFrame::DockBars()
{
    m_wndCaptionStrip.EnableDocking(CBRS_ALIGN_TOP);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndCaptionStrip, AFX_IDW_DOCKBAR_TOP);
    ShowControlBar(&m_wndCaptionStrip, TRUE, FALSE);
    const UINT leading = g_bRightToLeft ? AFX_IDW_DOCKBAR_RIGHT : AFX_IDW_DOCKBAR_LEFT;
    const UINT trailing = g_bRightToLeft ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_RIGHT;
    const struct {
        CCtrlToolBar* bar;
        UINT title;
        UINT dockBar;
    } toolBars[] = {
        {&m_wndEditBar, kToolBarTitlePhrase, leading},
        {&m_wndDatabaseBar, kToolBarTitlePhrase, trailing},
        {&m_wndReportsBar, kReportsTitlePhrase, leading},
        {&m_wndConstraintsBar, kConstraintsTitlePhrase, leading},
    };
    for (const auto& toolBar : toolBars) {
        toolBar.bar->SetWindowText(GetPhrase(toolBar.title));
        toolBar.bar->EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(toolBar.bar, toolBar.dockBar);
    }
    // The view shows the one its page needs.
    for (const auto& toolBar : toolBars)
        ShowControlBar(toolBar.bar, FALSE, FALSE);
}

void CVantorMainFrame::PaintBackgrounds()
{
    const HBRUSH brush = GetWindowBrush();
    for (const CWnd* window : std::initializer_list<const CWnd*>{this, &m_wndStatusBar, m_pIndicatorLabel.get(), &m_wndCaptionStrip})
        SetClassBackground(*window, brush);
}

void CVantorMainFrame::DockBar(CControlBar* bar, UINT dockBarId, BOOL newRow)
{
    if (bar == nullptr)
        AfxThrowInvalidArgException();
    if (dockBarId == 0) {
        const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        for (const DockSide& side : kDockSides)
            if (dockBarId == 0 && side.align == align)
                dockBarId = side.id;
    }
    auto* const dockBar = dynamic_cast<CDockBar*>(dockBarId != 0 ? GetControlBar(dockBarId) : nullptr);
    if (dockBar == nullptr)
        AfxThrowInvalidArgException();
    bar->m_pDockSite = this;
    DockBarInsert(dockBar, bar, newRow != FALSE);
}

void CVantorMainFrame::SetDockBarContent(UINT dockBarId, CControlBar* bar)
{
    auto* const dockBar = dynamic_cast<CDockBar*>(dockBarId != 0 ? GetControlBar(dockBarId) : nullptr);
    if (dockBar == nullptr)
        return;
    dockBar->m_arrBars.RemoveAll();
    dockBar->m_arrBars.Add(bar);
}

void CVantorMainFrame::UpdateTitle()
{
    CString title = GetPhrase(kProductNamePhrase);
    if (!m_currentFile.m_path.IsEmpty()) {
        CString name;
        GetDisplayName(name);
        title = name + L" - " + title;
    }
    SetTitle(title);
    SetWindowText(title);
}

void CVantorMainFrame::GetDisplayName(CString& name) const
{
    const CString& path = m_currentFile.m_path;
    name = GetPathFileTitle(path, g_programLanguage.GetOrientations().IsSampleFile(path));
    if (!name.IsEmpty() && m_thread.GetConnection() == nullptr)
        name += L" (" + GetPhrase(kOfflinePhrase) + L")";
}

void CVantorMainFrame::SetView(CView* view)
{
    // The start area's windows stand in the view while it shows, and come back before it goes.
    if (view == nullptr && m_pView != nullptr) {
        for (CWnd* window : {&m_mdiClient.GetStartArea(), &m_mdiClient.GetStartPage()})
            if (window->GetSafeHwnd() != nullptr && window->GetParent() == m_pView)
                window->SetParent(&m_mdiClient);
    }
    m_pView = view;
    m_pFrameView = dynamic_cast<CVantorFrameView*>(view);
}

bool CVantorMainFrame::IsViewFullScreen() const
{
    return m_pFrameView != nullptr && m_pFrameView->IsFullScreen();
}

CMDIChildWnd* CVantorMainFrame::GetChildFrame() const
{
    return m_pView != nullptr ? dynamic_cast<CMDIChildWnd*>(m_pView->GetParent()) : nullptr;
}

bool CVantorMainFrame::AskFileName(CVantorFileDesc& desc, const CString& folder)
{
    return ::AskFileName(desc, true, folder);
}

LRESULT CVantorMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // From its first message on, the frame is its thread's main window: what it builds asks for it.
    if (message == WM_NCCREATE)
        m_thread.SetMainFrame(this);
    LRESULT result = 0;
    if (SkinMessage(message, wParam, lParam, result))
        return result;
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

bool CVantorMainFrame::SkinMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // While a drop-down popup takes the foreground and gives it back, the frame keeps its active look.
    switch (message) {
    case WM_NCACTIVATE:
        if (!g_bPopupTransition)
            SendMessage(WM_NCPAINT);
        result = TRUE;
        return true;
    case WM_ACTIVATE:
        if (g_bPopupTransition)
            return true;
        TrackSkinButtons(this, m_skin);
        SendMessage(WM_NCPAINT);
        return false;
    case WM_SETFOCUS:
        return g_bPopupTransition.load();
    case WM_SETTEXT:
        // The caption shows the display name, not the text.
        SendMessage(WM_NCPAINT);
        return false;
    default:
        return SkinWindowMessage(this, m_skin, message, wParam, lParam, result);
    }
}

void CVantorMainFrame::OnSize(UINT type, int cx, int cy)
{
    CGrfxSetRedraw guard(m_hWnd);
    if (m_pFrameView != nullptr && !m_pFrameView->IsFullScreen())
        m_pFrameView->OnFrameSize(type, cx, cy);
    CMDIFrameWnd::OnSize(type, cx, cy);
    if (m_wndStatusBar.m_hWnd == nullptr)
        return;
    SetStatusPane(m_nDatePane, CString(), false);
    SetStatusPane(kStatusRepaintOnly, CString(), false);
    LayoutCaptionStrip();
}

void CVantorMainFrame::OnGetMinMaxInfo(MINMAXINFO* limits)
{
    CMDIFrameWnd::OnGetMinMaxInfo(limits);
    limits->ptMinTrackSize.x = std::max(limits->ptMinTrackSize.x, kMinTrackSize.cx);
    limits->ptMinTrackSize.y = std::max(limits->ptMinTrackSize.y, kMinTrackSize.cy);
}

void CVantorMainFrame::CascadeFromOtherFrames()
{
    struct Search {
        HWND self;
        CString className;
        std::vector<POINT> corners;
    } search{m_hWnd, CString(), {}};
    std::array<wchar_t, 256> name{};
    ::GetClassNameW(m_hWnd, name.data(), static_cast<int>(name.size()));
    search.className = name.data();
    ::EnumChildWindows(
        nullptr,
        [](HWND window, LPARAM value) -> BOOL {
            auto& found = *reinterpret_cast<Search*>(value);
            std::array<wchar_t, 256> other{};
            ::GetClassNameW(window, other.data(), static_cast<int>(other.size()));
            if (window != found.self && ::IsWindowVisible(window) && found.className == other.data()) {
                RECT rect{};
                ::GetWindowRect(window, &rect);
                found.corners.push_back(POINT{rect.left, rect.top});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    CRect placed;
    GetWindowRect(&placed);
    const auto taken = [&search](const CPoint& corner) {
        return std::ranges::any_of(search.corners, [&corner](const POINT& other) { return other.x == corner.x && other.y == corner.y; });
    };
    CPoint corner = placed.TopLeft();
    // As many steps as there are frames: one more corner than frames is always free.
    for (size_t step = 0; step < search.corners.size() && taken(corner); ++step)
        corner.Offset(kCascadeStep, kCascadeStep);
    SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CVantorMainFrame::OnUpdateCaption(WPARAM, LPARAM)
{
    UpdateTitle();
    return 0;
}

LRESULT CVantorMainFrame::OnAnswerZero(WPARAM, LPARAM)
{
    return 0;
}

void CVantorMainFrame::OnSettingsEditLimits(NMHDR* notification, LRESULT* result)
{
    CVantorSettingsTree::AnswerEditLimits(*reinterpret_cast<CCtrlTreeNotify*>(notification));
    *result = 0;
}

LRESULT CVantorMainFrame::OnToolBarDisabledClick(WPARAM command, LPARAM bar)
{
    return m_pView != nullptr ? m_pView->SendMessage(WM_APP_TOOLBAR_DISABLED_CLICK, command, bar) : 0;
}

LRESULT CVantorMainFrame::OnShowHelpMessage(WPARAM request, LPARAM lParam)
{
    return ::OnShowHelpMessage(request, lParam);
}

LRESULT CVantorMainFrame::OnHelpStart(WPARAM state, LPARAM lParam)
{
    return OnHelpCheckChanged(state, lParam);
}

void CVantorMainFrame::OnCloseHelpViewer()
{
    ::OnCloseHelpViewer();
}

void CVantorMainFrame::OnToggleStartupHelp()
{
    ::OnToggleStartupHelp();
}

void CVantorMainFrame::OnUpdateToggleStartupHelp(CCmdUI* command)
{
    ::OnUpdateToggleStartupHelp(command);
}
