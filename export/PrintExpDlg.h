#pragma once
// The print/export dialog: a tab per print and export set of the document above the pages that edit
// the current set, the Settings page first, and an OK button that carries out the action of the set's
// target. The last tab adds a copy of the current set. Close stores the pages and ends the dialog; OK
// leaves it open. The headless export run makes it without a window and calls its actions directly.

#include "controls/sheet/CtrlBarSheetDlg.h"
#include "controls/tabs/CtrlTabs.h"
#include "export/PrintExpPrinter.h"
#include "export/run/PrintExpRunHost.h"
#include "platform/mfc/values/OleDateTime.h"
#include "sharing/vault/VantorVaultSettings.h"

#include <functional>
#include <memory>

class COptExport;
class COptExports;
class CDataMemoryFiles;
class CPrintExpOutboxSender;
class CVantorVaultExchange;
struct CPrintExpExportDefinition;
struct CIntelliHelpParams;
class COpts;
class COptPageContents;
class COptPageReportColumns;
class CPrintExpPreviewView;
class CPrintExpPreviewWaitThread;
class CPrintExpSendPage;
class CPrintExpSettingsView;
class CPrintExpTitlesView;

// What a check of the dialog points at: a settings item by its data word and the column of its row,
// with a balloon of the text ("\r" and "[br]" break lines) for the time in milliseconds under the
// title phrase (0 the balloon's own); reveal expands the item and scrolls it into view.
struct CPrintExpPointRequest {
    int item = 0;
    int column = 0;
    int timeout = 4000;
    CString text;
    bool reveal = true;
    bool balloon = true;
    UINT titlePhrase = 0;
};

class CPrintExpDlg : public CCtrlBarSheetDlg {
public:
    static constexpr UINT kTabsId = 105;
    static constexpr int kSideItemHeight = 48;

    // Which pages a set shows besides Settings and Preview.
    struct PageVisibility {
        bool contents = false;
        bool columns = false;
        bool titles = false;
        bool email = false;
        bool message = false;
        bool operator==(const PageVisibility&) const = default;
    };

    // startSetting: the index of the set whose tab opens, -1 for the first. The options are the
    // document's and must outlive the dialog.
    CPrintExpDlg(COpts& options, int startSetting, CWnd* parent);
    ~CPrintExpDlg() override;

    static PageVisibility GetPageVisibility(const COptExport& set);
    // The OK button's caption for the set on the day.
    static CString GetOkCaption(COptExport& set, const COleDateTime& today);
    // Whether the written files go to the set's cloud target afterwards.
    static bool UploadFollows(const COptExport& set);

    // The headless run's page, which stays its own; the dialog's window makes its own page.
    void SetSettingsPage(CPrintExpSettingsView* page) { m_settingsPage = page; }
    CPrintExpSettingsView* GetSettingsPage() const { return m_settingsPage; }
    // Null without the dialog's window.
    CPrintExpTitlesView* GetTitlesPage() const { return m_titlesPage; }
    // The pages of the set's own cell contents and report columns; null without the dialog's window.
    COptPageContents* GetContentsPage() const { return m_contentsPage; }
    COptPageReportColumns* GetColumnsPage() const { return m_columnsPage; }
    CCtrlTabs& GetTabs() { return m_tabs; }
    CVSPrinter8& GetPrintControl() { return m_printControl; }
    // From the start of an action to its end, OK and Close do nothing.
    bool IsRunInProgress() const { return m_running || m_wait != nullptr; }

    // Null stores every page; false when a page refused its values.
    bool ApplyPages(CCtrlBarSheetView* page);
    void UpdatePages();
    void UpdateOkButton();

    // The actions of OK, each inside the wait window whose Cancel stops the run at its next step.
    // Printing asks the print control to print the pages the run made, on a file printer into the file
    // the user chooses then, a queue that fails showing the printer problem; PDF has the Settings page
    // write them; the other targets end with their writer. True when the run succeeded, was not
    // cancelled and its output was written; nothing is printed or written after a Cancel.
    bool DoPrint();
    bool DoPdf(bool writerFlag);
    bool DoExport(bool writerFlag);
    // The run of an action, with the guard of OK and Close around it; pagesMade, when given, gets
    // whether it made pages.
    bool RunExport(bool writerFlag, bool* pagesMade = nullptr);
    // The wait window of a run, anchored at the screen rectangle; its cancel flag is cleared first, so
    // that no Cancel is lost. None without the dialog's window.
    void StartWait(bool preview, const CRect& anchor);
    void StopWait();
    // The Settings page shown and its item pointed at; true also when the item is not in the tree,
    // which then shows nothing.
    bool PointAtSetting(const CPrintExpPointRequest& request);

    // The sending actions (PrintExpDlgSend.cpp): the set's messages generated into the sender's
    // outbox, unless the user retries what an earlier run left, and the sender started. False when
    // nothing was started.
    bool DoEmail();
    bool DoTelegram();
    // Each true when the action may go on; else a balloon points at the first missing value.
    bool CheckEmailSettings();
    bool CheckTelegramBot();
    bool CheckUploadSettings();
    // False when a chosen day of changes to send is past and the user did not go on.
    bool ConfirmPastDates();
    // The upload of the last run's files to the set's cloud target.
    bool UploadExport();
    // The screen rectangle of OK, which questions and balloons point at; empty without a window.
    CRect GetOkRect() const;
    CPrintExpRunHost& GetHost() { return *m_host; }
    // Before the dialog opens: the runs' balloons, tips, progress and opened files show on its window
    // (PrintExpDlgHost.h) instead of being kept for the caller to read.
    void UseWindowHost();
    // The balloons at OK go to the host as this settings item.
    static constexpr int kOkButtonItem = 0;

    // The database target (PrintExpDlgVault.cpp): a vault definition's files written into memory and
    // exchanged with the vault on a worker while the busy window waits; any other definition exports as
    // every target does. True when files were written and, for a vault, acknowledged.
    bool DoDatabaseExport(bool writerFlag);
    bool CheckVaultSettings(const CPrintExpExportDefinition& definition);
    // Where the vault exchange sends its requests.
    CVantorVaultSettings m_vaultSettings = CVantorVaultSettings::Installation();

    // The day the OK caption compares the set's day with, and the time the past dates are taken from.
    std::function<COleDateTime()> m_clock;
    // Asks the user through the modal message window: the answer.
    std::function<int(const CString& text, const CString& title, const CIntelliHelpParams& params)> m_ask;

protected:
    BOOL OnInitDialog() override;
    void AddPages() override;
    void SelectInitialPage() override;
    void OnOK() override;
    void OnCancel() override;

    LRESULT OnTabSelected(WPARAM tab, LPARAM how);
    LRESULT OnTabClose(WPARAM, LPARAM);
    // The narrow-cells tip's "Show Me": the two settings that widen the cells, both in view before
    // their balloons. The calendar's "Show Me" of missing dates; the rest goes to the Settings page.
    LRESULT OnTipCommand(WPARAM command, LPARAM data);

    DECLARE_MESSAGE_MAP()

private:
    COptExports& Sets() const;
    // The print control's document printed without a dialog; a failure is logged.
    bool PrintControlDocument();
    void CreateTabs();
    void LayOutTabs();
    void SetMinimumSize();
    void AddSetting();
    // Marks every page's reload pending and shows the set on the active page.
    void ReloadPages();
    // The Contents and Columns pages (PrintExpDlgOptionPages.cpp): made, shown by the set, reloaded,
    // stored into the set unless their reload is pending.
    void AddOptionPages();
    void UpdateOptionPages(const PageVisibility& shown);
    void ReloadOptionPages(CCtrlBarSheetView* active);
    void ApplyOptionPages(CCtrlBarSheetView* page);
    // The steps both senders share, from the outbox's count on.
    bool Send(std::unique_ptr<CPrintExpOutboxSender> sender, UINT noRecipientPhrase);
    // Shows the Email page and points at its field; false.
    bool PointAtEmailField(int item);
    void ShowVaultReply(const CVantorVaultExchange& exchange);
    // Closes the dialog as Close does and points at the day (without a day of the week) or the term's
    // dates (the first day of the objects page) in the panes beside the view.
    void ShowMissingDates(bool dayOfWeek);

    COpts& m_options;
    int m_startSetting;
    CCtrlTabs m_tabs;
    // Made before the pages: the run's host and the print control that the pages draw into.
    std::unique_ptr<CPrintExpRunHost> m_host;
    CPrintExpPrinter m_printControl;
    CPrintExpSettingsView* m_settingsPage = nullptr;
    CPrintExpTitlesView* m_titlesPage = nullptr;
    COptPageContents* m_contentsPage = nullptr;
    COptPageReportColumns* m_columnsPage = nullptr;
    CPrintExpSendPage* m_emailPage = nullptr;
    CPrintExpSendPage* m_messagePage = nullptr;
    CPrintExpPreviewView* m_previewPage = nullptr;
    bool m_running = false;
    std::unique_ptr<CPrintExpPreviewWaitThread> m_wait;
    // The database export's files for the vault, kept while the dialog lives.
    std::unique_ptr<CDataMemoryFiles> m_memoryFiles;
};
