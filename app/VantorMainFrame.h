#pragma once
// The main frame of a document window: a multi-document frame that belongs to one application thread.
// Its non-client area is the skinned frame's; around its client area stand the caption strip with the
// menu buttons, four command toolbars docked at the sides and hidden until a view shows one, and the
// status bar; its client is the MDI client with the start area. It answers what the controls and the
// document ask of their thread's main window.

#include "app/VantorFrameSender.h"
#include "app/VantorMDIClient.h"
#include "app/VantorSettingsTree.h"
#include "app/VantorViewManager.h"
#include "controls/CtrlButton.h"
#include "controls/menu/CtrlMenu.h"
#include "controls/status/CtrlStatusBar.h"
#include "controls/CtrlToolBar.h"
#include "controls/SkinFrame.h"
#include "controls/status/StatusBarFrame.h"
#include "controls/status/StatusHintFrame.h"
#include "controls/ThreadMainWindow.h"
#include "controls/ToolBarFrame.h"
#include "document/VantorAppThread.h"
#include "foundation/files/UtilRecentList.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/frames/MDIFrameWnd.h"
#include "platform/ui/messages/Hooks.h"

#include <array>
#include <memory>
#include <optional>

class CCmdUI;
class CCtrlStatic;
class CDataContainerFile;
class CDataFont;
class CException;
class CMenu;
class CMDIChildWnd;
class CVantorFrameView;
class CVantorLoadingWindow;
class CVantorRemoteConnection;
class CVantorUIThread;
class CView;

// The menu and accelerators of the main frames and of the process's hidden window.
inline constexpr UINT kMainFrameResource = 128;

// The frame's bars and the caption strip's menu buttons.
inline constexpr UINT ID_CAPTION_STRIP = 20735;
inline constexpr UINT ID_EDIT_TOOLBAR = 20947;
inline constexpr UINT ID_DATABASE_TOOLBAR = 29498;
inline constexpr UINT ID_REPORTS_TOOLBAR = 20761;
inline constexpr UINT ID_CONSTRAINTS_TOOLBAR = 20769;
inline constexpr UINT ID_MENU_FILE = 3961;
inline constexpr UINT ID_MENU_EDIT = 3962;
inline constexpr UINT ID_MENU_VIEW = 3963;
inline constexpr UINT ID_MENU_TOOLS = 3964;
inline constexpr UINT ID_MENU_HELP = 3965;
inline constexpr UINT ID_MENU_START = 3960;
// Alt+F and Alt+H.
inline constexpr UINT ID_MENU_FILE_KEY = 33588;
inline constexpr UINT ID_MENU_HELP_KEY = 33591;
// The menus of the popups besides the main one: the special pastes and the tutorial topics.
inline constexpr UINT kPasteSpecialMenu = 33999;
inline constexpr UINT kTutorialTopicsMenu = 20961;
// The Open Sample File menu's commands: the first opens the first sample listed.
inline constexpr UINT ID_SAMPLE_FILE_FIRST = 500;
inline constexpr UINT ID_SAMPLE_FILE_LAST = 600;
// The status bar's connection indicator and date pane.
inline constexpr UINT ID_INDICATOR_CONNECTION = 20142;
inline constexpr UINT ID_INDICATOR_DATE = 20126;
// SetStatusPane's id that only repaints the bar.
inline constexpr int kStatusRepaintOnly = 32000;
// The caption strip's command buttons, served by the view, the version and the institution's name.
inline constexpr UINT ID_TELEGRAM = 33997;
inline constexpr UINT ID_EMAIL = 33996;
inline constexpr UINT ID_WEBSITE = 34001;
inline constexpr UINT ID_PRINT_EXPORT = 33781;
inline constexpr UINT ID_NOTIFICATIONS = 5593;
inline constexpr UINT ID_VERSION = 1765;
inline constexpr UINT ID_INSTITUTION_NAME = 3369;
// The list of the connection indicator's images.
inline constexpr UINT kIndicatorImages = 20703;
// The commands that show the database dialog and the timetable.
inline constexpr UINT ID_DATABASE = 3900;
inline constexpr UINT ID_SCHEDULE = 3902;
// Help's guide, web and mail commands; Terms of Use does nothing.
inline constexpr UINT ID_USER_GUIDE = 3915;
inline constexpr UINT ID_ONLINE_GUIDE = 5211;
inline constexpr UINT ID_HELP_INDEX = 57670;
inline constexpr UINT ID_SEND_EMAIL = 5534;
inline constexpr UINT ID_MAIL_TO_PHRASE = 3955;
inline constexpr UINT ID_SUPPORT_FORUM = 3956;
inline constexpr UINT ID_WEB_LOGIN = 3957;
inline constexpr UINT ID_TERMS_OF_USE = 6428;
// A command that is always enabled.
inline constexpr UINT ID_ALWAYS_ENABLED = 20131;
// The File commands.
inline constexpr UINT ID_FILE_NEW_COMMAND = 3906;
inline constexpr UINT ID_FILE_UPLOAD = 5205;
inline constexpr UINT ID_FILE_DOWNLOAD = 5499;
inline constexpr UINT ID_FILE_DUPLICATE = 3909;
inline constexpr UINT ID_FILE_SAVE_AS_COMMAND = 5846;
inline constexpr UINT ID_FILE_SAVE_COMMAND = 3908;
inline constexpr UINT ID_FILE_CLOSE_COMMAND = 3910;
inline constexpr UINT ID_FILE_OPEN_COMMAND = 3907;
inline constexpr UINT ID_FILE_NEW_KEY = 33584;
inline constexpr UINT ID_FILE_OPEN_KEY = 33583;
inline constexpr UINT ID_DISCONNECT = 5441;
inline constexpr UINT ID_SHARING = 6601;
inline constexpr UINT ID_EXIT = 3904;
// The Recent Schedule Files menu's items; the framework's first four recent-file commands open the
// start area's first four files.
inline constexpr UINT ID_SCHEDULE_FILE_FIRST = 57620;
inline constexpr UINT ID_SCHEDULE_FILE_LAST = 57627;
// The minute timer of the date pane.
inline constexpr UINT_PTR kDateTimer = 3002;
inline constexpr UINT kDateTimerPeriod = 60000;

class CVantorMainFrame : public CMDIFrameWnd,
                         public CThreadMainWindow,
                         public CStatusBarFrame,
                         public CToolBarFrame,
                         public CStatusHintFrame,
                         public CVantorThreadFrame {
public:
    explicit CVantorMainFrame(CVantorUIThread& thread);
    ~CVantorMainFrame() override;
    CVantorMainFrame(const CVantorMainFrame&) = delete;
    CVantorMainFrame& operator=(const CVantorMainFrame&) = delete;

    CVantorUIThread& GetThread() const { return m_thread; }

    BOOL PreCreateWindow(CREATESTRUCT& creation) override;

    // Into the dock bar of the id, for id 0 the first side's whose alignment is the bar's; a bar the
    // dock bar holds already stays where it is. A null bar or a missing dock bar raises the
    // invalid-argument exception.
    void DockBar(CControlBar* bar, UINT dockBarId, BOOL newRow);
    // The dock bar of the id holds the one bar and nothing else; nothing for id 0 or a missing one.
    void SetDockBarContent(UINT dockBarId, CControlBar* bar);

    void UpdateTitle();
    // Moves the frame down and right in steps while another shown main frame of the program has its
    // top left corner, so that a New Window never hides another one whole.
    void CascadeFromOtherFrames();
    // The current file's title, "(Offline)" added while not connected; empty without a file.
    void GetDisplayName(CString& name) const;

    // Null while no document is shown.
    CView* GetView() const { return m_pView; }
    CVantorFrameView* GetFrameView() const { return m_pFrameView; }
    CMDIChildWnd* GetChildFrame() const;
    // The view registers itself as it is made, and null as it goes.
    void SetView(CView* view);

    // Opening and showing documents. The received container is the sharing server's copy of the file,
    // null for a local file. OpenDocument opens the file into the thread's document, asking for its
    // password as long as the user gives a wrong one, and tells the user when it cannot: FALSE then,
    // the thread without a document. It does not show the document.
    BOOL OpenDocument(CVantorFileDesc desc, CDataContainerFile* received);
    // The thread leaves its document; the window shows the start area.
    void CloseDocument();
    // The document window closed, the file opened and shown in the page and mode the old window showed.
    void OpenFile(CVantorFileDesc desc, CDataContainerFile* received);
    // The thread's document in a child frame with its view; a window that shows it already only goes to
    // the page in the mode. A reshow rebuilds the window after a change from the server.
    void ShowDocument(int page, int mode, BOOL reshow);
    // TRUE when no child frame is left; the thread keeps its document.
    BOOL CloseDocumentWindow();
    // The message box of a file that could not be opened, with the reason when there is one.
    void ReportOpenFailure(const CString& path, const CException* reason);
    // The message box of a file that is not there, naming it in the system's form.
    void ReportMissingFile(const CString& path);
    void ShowLoadingOverlay(BOOL docInitialised);
    void HideLoadingOverlay();
    // As the child frame has closed: the bars, buttons and start area as they are without a document.
    void ReturnToStartState();

    CCtrlToolBar& GetCaptionStrip() { return m_wndCaptionStrip; }
    CCtrlToolBar& GetEditToolBar() { return m_wndEditBar; }
    CCtrlToolBar& GetDatabaseToolBar() { return m_wndDatabaseBar; }
    CCtrlToolBar& GetReportsToolBar() { return m_wndReportsBar; }
    CCtrlToolBar& GetConstraintsToolBar() { return m_wndConstraintsBar; }
    CCtrlStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CVantorMDIClient& GetMDIClient() { return m_mdiClient; }
    CSkinFrame& GetSkin() { return m_skin; }
    // The file shown; an empty path while none. Opening a document fills it.
    CUtilRecentFile& GetCurrentFile() { return m_currentFile; }
    bool IsDocumentShown() const { return m_bDocumentShown; }

    // What the skinned frame and the base dialogs ask.
    bool HoldsFile() const override { return !m_currentFile.m_path.IsEmpty(); }
    void GetCaptionTitle(CString& title) const override { GetDisplayName(title); }
    bool IsViewFullScreen() const override;
    CBaseDialogBase* GetModalDialogHead() const override { return m_pModalDialogHead; }
    void SetModalDialogHead(CBaseDialogBase* head) override { m_pModalDialogHead = head; }

    // What the status bar and the toolbars ask: no start panels yet.
    bool ShowsView() const override { return m_pView != nullptr; }
    bool IsLoadingWindowUp() const override { return m_pLoadingWindow != nullptr; }
    bool LoadingWindowCoversFrame() const override { return !m_bLoadingKeepsPicture; }
    CWnd* GetLeftSideWindow() const override { return nullptr; }
    CWnd* GetRightSideWindow() const override { return nullptr; }
    bool GetViewStripHeights(int*, int*) const override { return false; }
    bool GetStartPanels(CWnd**, CWnd**) const override { return false; }

    // The hooks of the frame's thread: the wheel re-addressed to the capture or the window under the
    // cursor in whole notches, the rest kept per window; while a popup menu is tracked, the click
    // outside it goes to no window and its release becomes a move; Alt, pressed or released, reaches
    // the view as a key-down unless an edit has the focus or a modal dialog is open. Without the
    // thread's main frame they answer 0 and call no further hook.
    static LRESULT MouseWheelHookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT AltKeyHookProc(int code, WPARAM key, LPARAM flags);

    // Popup position of the main menu under the caption button of the command, or at the screen point
    // unless both are -1, with the commands of the zero-terminated list taken out; the choice arrives
    // as a command.
    void TrackMainMenuPopup(UINT cmd, int position, int x, int y, const UINT* removeIds);

    // The tutorials' part of the frame: the topics of the Tutorials sub-menu, the start of a topic's
    // tutorial, and the topics of the caption button's popup, which false leaves untracked.
    void FillTutorialsMenu(CMenu& menu);
    void StartTutorial(UINT command);
    bool TutorialPopupMenuHook(CMenu& popup);

    // The caption strip: the buttons and the institution's name placed for the frame's width, the
    // strip redrawn once after.
    void LayoutCaptionStrip();
    // As a document is shown: the command buttons instead of the version, the strip laid out, the
    // indicator from a fresh activity.
    void ShowDocumentButtons();
    // Nine flashes, for a view with unread notifications.
    void FlashNotificationsButton();
    // As the document window closes: the version again instead of the command buttons and the name.
    void HideDocumentButtons();
    // Null for a command that no caption button has.
    CCtrlButton* GetCaptionButton(UINT command);
    CVantorSettingsTree& GetSettingsTree() { return m_settings; }

    // Status texts; nothing before the status bar exists. "[br][br]" becomes a blank, another "[br]"
    // goes.
    void ShowStatusText(const CString& text, const CGrfxImage& image);
    void SetStatusHint(const CString& text, const CGrfxImage& image) override { ShowStatusText(text, image); }
    // The date pane's index refreshes it, 32000 only repaints, indicator ids 0 and 20126 set their
    // pane's text, others none.
    void SetStatusPane(int id, const CString& text, bool fade);
    int GetDatePane() const { return m_nDatePane; }
    // The label over the connection pane: shown while connected or while a file that is not a sample
    // is shown, and hidden in the bare start area.
    void UpdateConnectionIndicator();
    CCtrlStatic& GetIndicatorLabel() { return *m_pIndicatorLabel; }
    // The three flags the connection's events set, which the indicator shows.
    void SetConnectionActivity(int flag, bool on) { m_connectionActivity.at(static_cast<size_t>(flag)) = on; }
    // In screen coordinates, shrunk by 2; empty without a view or a Save button.
    RECT GetSaveButtonRect();

    // Balloons at the elements of the frame.
    void ShowToolbarButtonNotice(CCtrlToolBar& toolbar, UINT commandId, const CString& text, int ms, UINT titlePhrase,
        const CString& buttonText, UINT buttonCommand, int style);
    void ShowFileButtonNotice(const CString& text, int ms);
    void ShowConnectionNotice(const CString& text, int ms);
    // At the middle of the window's bottom edge when below, else of its top edge; the style picks the
    // balloon's title and icon.
    void ShowWindowNotice(CWnd& window, const CString& text, bool below, int ms, UINT style);
    void ShowStartPageNotice(int item, const CString& text, int ms);
    void ShowImportResult(int count);

    // The status-bar prompt of a prompt phrase's text: its second ";" field, or the whole text when that
    // is empty, without a leading "|".
    static CString PromptText(const CString& phraseText);
    // A toolbar tip of a phrase's text: cut to the tip's 79 characters, then its second ";" field when
    // that is not empty.
    static CString ToolTipText(const CString& phraseText);
    void GetMessageString(UINT id, CString& message) const override;

    // The maker's pages and mail, handed to the desktop; the start area and the tutorial balloon call
    // the mail and forum ones too.
    void OnOnlineGuide();
    void OnSendEmail();
    void OnMailToPhrase();
    void OnSupportForum();
    void OnWebLogin();

    // What the document's save requests ask: the name and password of a copy on the server, and the
    // notices of the copy stored.
    bool AskFileName(CVantorFileDesc& desc, const CString& folder) override;
    void ShowCopyNameChanged(const CString& requested, const CString& given, const RECT& at) override;
    void ShowCopySaved(const CString& path, const RECT& at) override;

    // Connecting and disconnecting, the sharing client's reports, the server's administration and the
    // restore of backups.
    static constexpr UINT kConnectCommand = 5440;
    static constexpr UINT kDisconnectCommand = 5441;
    static constexpr UINT kRestoreCommand = 3912;
    void OnConnect();
    // True when the user confirmed the dialog; -1 presets no recent server.
    bool ShowConnectDialog(int serverChoice, const CString& text, int value, bool flag);
    void OnDisconnect();
    void EditServerUsers();
    void EditServerAnnouncements();
    void RestartServer();
    void UpdateServer();
    void OnRestore();
    // The start area's file entry of the index in the server's list.
    void RestoreListedFile(int index);
    void RestoreFromServer(const CString& name, const RECT& anchor);
    void ShowRestoredNotice(const CString& fileTitle);
    void RestoreFromLocalBackups(const CString& path, const RECT& anchor);
    // The two folders that the local restore looks in, in this order: process-wide, empty at start, an
    // empty one passed over.
    static void SetAutoBackupFolders(const CString& first, const CString& second);
    static std::array<CString, 2> GetAutoBackupFolders();
    // The most megabytes the backups of one file may take: process-wide, 100 at start.
    static void SetAutoBackupDiskLimit(int megabytes);
    static int GetAutoBackupDiskLimit();
    // Save and Backup Settings, and the settings tree's Automatic Backup entry (1026), whose values
    // go to the process-wide settings and to the profile's "Options".
    static constexpr UINT kSaveBackupSettingsCommand = 3913;
    static constexpr DWORD kAutoBackupEntry = 1026;
    void OnSaveBackupSettings();
    void OnSettingsItemClicked(NMHDR* notification, LRESULT* result);
    void EditAutoBackup();
    // The "Problem" window's text of a refused request: the server's reason shown as plain text.
    static CString RefusalMarkup(const CString& reason);
    // The File commands, connected to the sharing server or offline.
    void OnFileNew();
    void OnFileOpen();
    void OnFileUpload();
    void OnFileSaveAs();
    void OnFileClose() { CloseDocumentCommand(); }
    void OnFileNewWindow();
    // TRUE without a document; else whether the document window closed, the document then left.
    BOOL CloseDocumentCommand();
    // The upload dialog's filter, the other product's files first in the "hebrew" language.
    static CString GetUploadFilter();

protected:
    // The framework's creation, then the contents; -1 when the status bar cannot be made.
    int OnCreate(CREATESTRUCT* creation);
    // The bar and its indicators; false when either cannot be made.
    virtual bool CreateStatusBar();
    // The framework's docking makes the program's dock bars.
    std::unique_ptr<CDockBar> NewDockBar() const override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The accelerators' keys go to the focused edit, tree or tree drop-down, then the newest modal
    // dialog takes a command, and only then the framework routes it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The view, when the window shows a document, takes a command before the frame's routing.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL OnToolTipText(UINT, NMHDR* header, LRESULT* result);
    void OnTermsOfUse() {}
    void OnUpdateAlwaysEnabled(CCmdUI* command);
    // wParam the button or link of a balloon or message window.
    LRESULT OnMessageCommand(WPARAM command, LPARAM);
    // wParam the operation, lParam its record, deleted here when it owns its slots.
    LRESULT OnThreadCall(WPARAM operation, LPARAM record);
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
    // wParam the label's window.
    LRESULT OnLabelClicked(WPARAM label, LPARAM);
    void OnMeasureItem(int controlId, MEASUREITEMSTRUCT* item);
    void OnDrawItem(int controlId, DRAWITEMSTRUCT* item);
    BOOL OnMouseWheel(UINT, short, CPoint);
    // A maximised window reaches at most a frame's width past its monitor's work area.
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnUpdateDocumentCommand(CCmdUI* command);
    void OnUpdateViewCommand(CCmdUI* command);
    // The caption's Edit, View and Tools are buttons only.
    void OnUpdateMenuButtonCommand(CCmdUI* command);
    void OnInitMenuPopup(CMenu* popup, UINT position, BOOL systemMenu);
    void OnStartMenu();
    void OnFileMenu();
    void OnHelpMenu();
    void OnSampleFile(UINT command);
    // wParam the caption button's top and left, lParam its bottom and right, in screen coordinates.
    LRESULT OnCaptionMenu(WPARAM topLeft, LPARAM bottomRight);
    void OnSize(UINT type, int cx, int cy);
    // Never so small that the caption strip loses its menus or buttons.
    void OnGetMinMaxInfo(MINMAXINFO* limits);
    LRESULT OnUpdateCaption(WPARAM, LPARAM);
    LRESULT OnAnswerZero(WPARAM, LPARAM);
    LRESULT OnToolBarDisabledClick(WPARAM command, LPARAM bar);
    LRESULT OnShowHelpMessage(WPARAM request, LPARAM);
    LRESULT OnHelpStart(WPARAM state, LPARAM);
    void OnCloseHelpViewer();
    void OnToggleStartupHelp();
    void OnUpdateToggleStartupHelp(CCmdUI* command);
    LRESULT OnInstitutionChanged(WPARAM, LPARAM);
    LRESULT OnRecalcFrameLayout(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    // wParam the sender's CString, deleted here; lParam's low word where it shows, its high word how
    // long.
    LRESULT OnServerStatusText(WPARAM text, LPARAM placeAndTime);
    LRESULT OnServerStatusChanged(WPARAM, LPARAM);
    void OnSettingsEditLimits(NMHDR* notification, LRESULT* result);
    void OnDatabase();
    void OnSchedule();
    LRESULT OnRemoteChangeApplied(WPARAM event, LPARAM target);
    LRESULT OnOpenDatabaseAt(WPARAM pageAndMode, LPARAM);
    void OnDropFiles(HDROP drop);
    LRESULT OnOpenDroppedFile(WPARAM desc, LPARAM);
    LRESULT OnImportDroppedFile(WPARAM files, LPARAM);
    // The sharing client's reports. wParam of the lost connection its client; of a refusal the
    // reason, deleted here; of a notice whether its text is not empty, lParam its flag.
    LRESULT OnSharingFileList(WPARAM, LPARAM);
    LRESULT OnSharingConnectionLost(WPARAM client, LPARAM);
    LRESULT OnSharingRequestFailed(WPARAM reason, LPARAM);
    LRESULT OnSharingNotice(WPARAM present, LPARAM flag);
    LRESULT OnSharingAnnouncements(WPARAM, LPARAM);
    LRESULT OnFrameLayoutFlag(WPARAM flag, LPARAM);
    LRESULT OnSetExitCode(WPARAM flag, LPARAM);
    void OnUpdateRestore(CCmdUI* command);

    DECLARE_MESSAGE_MAP()

private:
    // The bars and the client area; -1, after the framework's message, without a status bar.
    int BuildFrame();
    void InstallHooks();
    // The Help popup's samples: a sub-menu for each folder of a pattern that holds files, with the
    // files of the pattern's extension.
    void FillSampleMenu(CMenu& menu);
    void CreateCaptionStrip();
    void CreateCommandToolBars();
    void SetBarStyles();
    void DockBars();
    void PaintBackgrounds();
    void CreateCaptionButtons();
    // The connection indicator's label and the date pane.
    void PrepareStatusIndicators();
    // "Name (Department)", the only department when none is chosen; empty without a document.
    CString GetInstitutionText() const;
    void ShowCommandButtons(bool shown);
    // The skinned frame's answer to a message it takes, or the frame's own handling.
    bool SkinMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void PlaceLoadingWindow();
    void FadeOutLoadingWindow();
    void ShowFirstNotices(bool reshow);

    // The "File" button's screen rectangle, where the connection's waits and notices point.
    RECT GetFileButtonAnchor() const;
    bool IsSignedIn() const;
    // The document closed for a connection's change; false when the user kept it.
    bool CloseForConnection();
    void RefreshConnectionState();
    void EditServerSettings(bool users);
    void AskServerCommand(UINT title, UINT text, int command);

    CVantorUIThread& m_thread;
    HHOOK m_hMessageHook = nullptr;
    HHOOK m_hKeyboardHook = nullptr;
    CSkinFrame m_skin;
    int m_nDatePane = -1;
    std::array<bool, 3> m_connectionActivity{};
    CUtilRecentFile m_currentFile;
    CVantorSettingsTree m_settings;
    CCtrlMenu m_menu;
    // The paths of the samples that the Help popup listed when it last opened, by command - 500.
    CStringArray m_samplePaths;
    // Telegram, Email, Website, Print/Export and Notifications.
    std::array<CCtrlButton, 5> m_commandButtons;
    CCtrlButton m_btnVersion;
    CCtrlButton m_btnInstitution;
    std::unique_ptr<CCtrlStatic> m_pIndicatorLabel;
    CDataFont* m_pUIFont = nullptr;
    CVantorMDIClient m_mdiClient;
    std::unique_ptr<CVantorLoadingWindow> m_pLoadingWindow;
    bool m_bLoadingKeepsPicture = false;
    bool m_bLoadingProgress = false;  // the loading progress frame and wait cursor are open
    CView* m_pView = nullptr;
    CVantorFrameView* m_pFrameView = nullptr;
    CBaseDialogBase* m_pModalDialogHead = nullptr;
    bool m_bDocumentShown = false;
    CCtrlToolBar m_wndCaptionStrip;
    CCtrlToolBar m_wndEditBar;
    CCtrlToolBar m_wndDatabaseBar;
    CCtrlToolBar m_wndReportsBar;
    CCtrlToolBar m_wndConstraintsBar;
    CCtrlStatusBar m_wndStatusBar;

    // The open-file tabs bar, which the MDI client makes and the child frames tell of their views.
public:
    CVantorViewManager& GetViewManager() { return m_wndViewManager; }

private:
    CVantorViewManager m_wndViewManager;
    // The frame's services (the spare indicators, the database dialog's keys, the preview's end, Import)
    // and the Configuration drop-down.
public:
    // Import, from the menu and from its key.
    static constexpr UINT kImportCommand = 3968;
    static constexpr UINT kImportKeyCommand = 33582;

    // The spare entries 3 and 4 of the status bar's indicators answer to no id; a bar without those
    // entries is left as it is.
    void ResetSpareIndicators();
    // The database dialog names its window while it is open, and null as it closes.
    void SetDatabaseDialog(CWnd* dialog) { m_pDatabaseDialog = dialog; }
    // As the print preview ends: the open database dialog takes the input again, and the four bars
    // show only with a document window.
    void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) override;
    // The balloon at the Configuration button that offers to restart now, its button answered as
    // WM_APP_TIP_COMMAND 6083.
    void ShowRestartTip();
    // The first run's balloon at the Configuration button; nothing on a later run.
    void ShowConfigurationTip();

protected:
    // While the database dialog is open, the keys that reach the frame are the dialog's.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnImport();
    // The settings tree's popup at the Configuration caption button.
    void OnConfiguration();
    // The caption, with the button, painted again.
    void OnConfigurationCloseUp();
    // Every setting the tree shows stored in the profile for the next start; the restart balloon unless
    // the popup is closing after the click that chose.
    void OnConfigurationChanged();

private:
    // In screen coordinates.
    RECT GetConfigurationButtonRect();

    CWnd* m_pDatabaseDialog = nullptr;
    // File commands: the notices of file operations, the operations that the start area asks for on
    // its listed files and recent servers, the file dialogs' filters, and the window's close.
public:
    // The start area's link of its first listed file; entry i has the link kFirstFileLink + i.
    static constexpr int kFirstFileLink = 100;
    // The screen rectangle of the start area's link, else of the File button.
    RECT GetStartAreaAnchor(int linkId) const;
    // The one form of the notices, modal; placement 0 is the message window's own choice. Every outside
    // text in the markup has been escaped.
    virtual void ShowFileNotice(const CString& title, const CString& markup, const RECT& anchor, int placement);
    void ShowRenamedNotice(const CString& requested, const CString& given, const RECT& anchor);
    void ShowSharedFileNotice(const CString& fileTitle);
    // Shown only for the refusal code -1.
    void ShowFileInUseNotice(const CString& title, int code, const CString& users, const RECT& anchor);
    void ShowSavedOnServerNotice(const CString& path, const RECT& anchor);
    // The filter text of the frame's file dialogs, with its default extension.
    static CString GetFileFilters(CString& defaultExtension);
    // Connected, entry index of the server's files, else of the recent files.
    void OpenListedFile(int index);
    // The server's file, asked for under its password; false when the user cancelled the question.
    bool OpenServerFile(CVantorFileDesc desc);
    // Connected only: the server's file saved where the user chooses.
    void DownloadListedFile(int index);
    void DuplicateListedFile(int index, const RECT& anchor) { CopyOrRenameListedFile(index, true, anchor); }
    void RenameListedFile(int index, const RECT& anchor) { CopyOrRenameListedFile(index, false, anchor); }
    void CopyOrRenameListedFile(int index, bool duplicate, const RECT& anchor);
    // Only the entry goes: the file stays on the disk.
    void DeleteListedFile(int index);
    void ForgetRecentServer(int index);
    // The sender of the slot sends now (null: none); the window does not close meanwhile.
    void SetSender(CVantorFrameSender::Slot slot, CVantorFrameSender* sender)
    {
        m_senders.at(static_cast<size_t>(slot)) = sender;
    }
    CVantorFrameSender* GetSender(CVantorFrameSender::Slot slot) const { return m_senders.at(static_cast<size_t>(slot)); }
    // From the start of a close until it stops or the window is gone.
    bool IsClosing() const { return m_bClosing; }

protected:
    void OnUpdateNew(CCmdUI* command);
    void OnUpdateUpload(CCmdUI* command);
    void OnUpdateDownload(CCmdUI* command);
    void OnUpdateDuplicate(CCmdUI* command);
    void OnUpdateSave(CCmdUI* command);
    void OnUpdateClose(CCmdUI* command);
    void OnUpdateDisconnect(CCmdUI* command);
    void OnUpdateRecentScheduleFiles(CCmdUI* command);
    void OnOpenListedFile1() { OpenListedFile(0); }
    void OnOpenListedFile2() { OpenListedFile(1); }
    void OnOpenListedFile3() { OpenListedFile(2); }
    void OnOpenListedFile4() { OpenListedFile(3); }
    void OnSharing();
    void OnExit();
    void OnClose();
    void OnFileDownload();
    // lParam 0: wParam the file's container, which the frame deletes; else the open's failure, wParam
    // the file's entry.
    LRESULT OnSharingFileReceived(WPARAM wParam, LPARAM lParam);
    // wParam the downloaded bytes' memory file, lParam the reply's path text; both deleted here.
    LRESULT OnSharingRequestDone(WPARAM wParam, LPARAM lParam);

private:
    // Whether the window is connected to the sharing server, and may change its files there.
    bool IsConnected() const { return GetSharingClient() != nullptr; }
    bool MayModify();
    // Null while the window is not connected.
    CVantorRemoteConnection* GetSharingClient() const;
    // A copy of the server's entry, none past its list.
    static std::optional<CVantorFileDesc> GetSharedFile(CVantorRemoteConnection& client, int index);
    void DownloadServerFile(const CString& name, const RECT& anchor);
    void CopyOrRenameServerFile(CVantorRemoteConnection& client, int index, bool duplicate);
    void DeleteServerFile(CVantorRemoteConnection& client, int index);
    // The notice of a file that the start area now lists first: the phrase's icon and text as its title,
    // the file's title and the text phrase, at the first file entry.
    void ShowFirstEntryNotice(UINT titlePhrase, const CString& fileTitle, UINT textPhrase);
    // The path the user chose for the download under way; empty while there is none.
    CString m_strDownloadTarget;
    std::array<CVantorFrameSender*, CVantorFrameSender::kSlotCount> m_senders{};
    bool m_bClosing = false;
    // The files being opened: their loading lets messages through, so a close asked meanwhile
    // waits until the last of them is shown.
    int m_nOpeningFiles = 0;
    bool m_bCloseWaiting = false;
};
