/*
 * Runs the print and export dialog, in which each tab of the strip stands for one export set and
 * the sheet's pages edit the active set. Selecting a tab stores the pages into the old set,
 * activates the new one, then reloads and shows or hides pages to suit its target. OK stores the
 * pages and branches by target; the print, PDF and general export branches generate through the
 * settings page while a wait window shows, and then print, write or upload. Tab indexes and set
 * indexes must stay equal, with the tab for a new set last, and the settings page must stay page 0
 * of the sheet.
 */
#include "export/PrintExpDlg.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlFileChooser.h"
#include "controls/TipBalloons.h"
#include "controls/message/IntelliHelpParams.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/run/ExportTargetPhrase.h"
#include "export/PrintExpDlgHost.h"
#include "export/PrintExpPreviewView.h"
#include "export/PrintExpPreviewWaitThread.h"
#include "export/PrintExpSendPage.h"
#include "export/PrintExpSettingItems.h"
#include "export/PrintExpSettingsView.h"
#include "export/pages/PrintExpTitlesView.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/log/UtilLogs.h"
#include "graphics/GrfxUiMetrics.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjDay.h"
#include "model/dates/DateSettings.h"
#include "model/dates/DateTexts.h"
#include "options/Opts.h"
#include "options/export/OptExports.h"
#include "platform/mfc/WaitCursor.h"
#include "platform/mfc/runtime/OleDispatchException.h"
#include "platform/print/PrinterList.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativePath.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr UINT kPhraseSettings = 2878;
constexpr UINT kPhraseTitles = 3347;
constexpr UINT kPhraseEmail = 5780;
constexpr UINT kPhraseMessage = 6476;
// The Message page takes its image from this phrase and its title from kPhraseMessage; the other
// pages made in AddPages use one number for both.
constexpr UINT kPhraseMessageImage = 6471;
constexpr UINT kPhrasePreviewPage = 3327;
constexpr UINT kPhrasePrintExport = 3914;
constexpr UINT kPhraseClose = 3677;
constexpr UINT kPhrasePrint = 1791;
constexpr UINT kPhrasePrintChanges = 6513;
constexpr UINT kPhraseExport = 5279;
constexpr UINT kPhraseExportChanges = 6514;
constexpr UINT kPhraseSend = 5797;
constexpr UINT kPhraseSendMessageTo = 6505;
constexpr UINT kPhraseSendTo = 6502;
constexpr UINT kPhraseSendChangesTo = 6503;
constexpr UINT kPhraseTomorrowsChanges = 6506;
constexpr UINT kPhraseTodaysChanges = 6507;
constexpr UINT kPhraseYesterdaysChanges = 6508;
constexpr UINT kPhraseChangesOfDay = 6509;
constexpr UINT kPhraseDaysChanges = 6510;
constexpr UINT kPhraseHere = 5732;
constexpr UINT kPhraseOrHere = 5838;
constexpr int kShowMeTimeout = 6000;
constexpr int kPropertyTipTimeout = 4000;
// SetMinimumSize restores the window's placement under this name, and OnOK and OnCancel save it
// there.
constexpr const wchar_t* kPlacement = L"PrintExp";
// Sample text inside the phrase for one day's changes; ChangesPhrase puts the real weekday and
// date in its place.
constexpr const wchar_t* kDateMarker = L"[1/1/2020]";
// The sample count inside the phrase for several days, replaced by the real count.
constexpr const wchar_t* kDaysMarker = L"5";
constexpr const wchar_t* kMore = L" \u00BB";
constexpr int kTabsTop = 3;
constexpr int kButtonBand = 5;
// The lower bound of the dialog's minimum width, for when the settings page and the side strip
// need less.
constexpr int kLeastWidth = 700;
// The OK caption names the chosen objects up to this many characters.
constexpr int kNamesLength = 40;
constexpr int kTimetables = 1;
// The balloon's pointer side at a settings item in a left-to-right and a right-to-left layout.
constexpr int kItemPointerLeftToRight = 2;
constexpr int kItemPointerRightToLeft = 3;
constexpr int kReports = 2;

// The days between the dates, whatever their times of day.
long DaysBetween(const COleDateTime& from, const COleDateTime& to)
{
    // Each date is cut to its whole day before subtracting, so 45000.9 to 45001.1 counts as 1 day
    // although only a fifth of a day lies between. The result is negative when the second date is
    // the earlier one.
    return static_cast<long>(std::floor(static_cast<DATE>(to))) - static_cast<long>(std::floor(static_cast<DATE>(from)));
}

// Words the caption by the days the set is filtered to: none gives the general phrase, several
// give their count, and a single one is named relative to today or by its weekday and date.
CString ChangesPhrase(const COptExport& set, const COleDateTime& today)
{
    const CDataObjs& days = set.m_filter.m_days;
    if (days.GetCount() == 0)
        return GetPhrase(kPhraseSendChangesTo);
    if (days.GetCount() > 1) {
        CString count;
        count.Format(L"%d", days.GetCount());
        CString text = GetPhrase(kPhraseDaysChanges);
        text.Replace(kDaysMarker, count);
        return text;
    }
    const auto* day = dynamic_cast<const CObjDay*>(days.GetPtrAt(0)->m_pObj);
    SYSTEMTIME date{};
    // A chosen object that is no day with a usable date falls back to the same general phrase as
    // an empty choice.
    if (day == nullptr || !day->m_date.GetAsSystemTime(date))
        return GetPhrase(kPhraseSendChangesTo);
    // The difference is the chosen day less today, so 1 is tomorrow and -1 is yesterday.
    switch (DaysBetween(today, day->m_date)) {
    case 0: return GetPhrase(kPhraseTodaysChanges);
    case 1: return GetPhrase(kPhraseTomorrowsChanges);
    case -1: return GetPhrase(kPhraseYesterdaysChanges);
    default: break;
    }
    // The order of the numbers follows the date settings: 5 March reads 3/5 with the month first
    // and 5/3 otherwise.
    const bool monthFirst = GetDateSettings().dateOrder == kDateOrderMonthDayYear;
    CString dayText;
    dayText.Format(L"%s (%d/%d)", LPCTSTR(GetWeekdayName(day->m_date, false)), monthFirst ? date.wMonth : date.wDay,
        monthFirst ? date.wDay : date.wMonth);
    CString text = GetPhrase(kPhraseChangesOfDay);
    text.Replace(kDateMarker, dayText);
    return text;
}

// Set while it lives, however the run ends.
class RunningMark {
public:
    explicit RunningMark(bool& running)
        : m_running(running)
    {
        m_running = true;
    }
    ~RunningMark() { m_running = false; }
    // A copy would clear the flag when it died, while the run that the original marks was still
    // going on.
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    bool& m_running;
};

// The file a file printer writes, asked with the desktop's save dialog; none when cancelled.
std::optional<CString> ChoosePrintOutputFile(CWnd* owner, const std::wstring& printer)
{
    // A printer other than the PDF one is treated as an XPS writer, so callers must have
    // established that it is a file printer.
    const bool pdf = printer == kPdfFilePrinter;
    CCtrlFileRequest request;
    request.open = false;
    request.defaultExtension = pdf ? L"pdf" : L"xps";
    request.filter = pdf ? L"PDF Document (*.pdf)|*.pdf||" : L"XPS Document (*.xps)|*.xps||";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.owner = owner;
    CCtrlFileAnswer answer;
    // An accepted dialog without a path counts as cancelled, so a returned value is never an empty
    // string.
    if (!ChooseFile(request, answer) || answer.paths.IsEmpty())
        return std::nullopt;
    return answer.paths;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPrintExpDlg, CCtrlBarSheetDlg)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CPrintExpDlg::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_CLOSE, &CPrintExpDlg::OnTabClose)
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CPrintExpDlg::OnTipCommand)
END_MESSAGE_MAP()

CPrintExpDlg::CPrintExpDlg(COpts& options, int startSetting, CWnd* parent)
    : CCtrlBarSheetDlg(parent, 0)
    , m_clock(&COleDateTime::GetCurrentTime)
    , m_ask([](const CString& text, const CString& title, const CIntelliHelpParams& params) {
        return ShowIntelliHelp(CDataStringID(text), CDataStringID(title), &params);
    })
    , m_options(options)
    , m_startSetting(startSetting)
    , m_host(std::make_unique<CPrintExpHeadlessHost>())
{
}

// Defined where the host's full type is included, which its owning pointer needs in order to
// delete it.
CPrintExpDlg::~CPrintExpDlg() = default;

void CPrintExpDlg::UseWindowHost()
{
    // Replaces the headless host from the constructor and destroys it. AddPages hands the settings
    // page a reference to the current host, so the exchange belongs before the pages are made.
    m_host = std::make_unique<CPrintExpDlgHost>(*this);
}

COptExports& CPrintExpDlg::Sets() const
{
    return *COptExports::Of(m_options);
}

// Derives from the set alone which optional pages apply. Targets exclude one another, so at most
// one of titles, email and message is shown; contents and columns depend on the kind of content
// and are dropped for a database export.
CPrintExpDlg::PageVisibility CPrintExpDlg::GetPageVisibility(const COptExport& set)
{
    const bool database = set.m_exportTo == COptExport::kExportDatabase;
    PageVisibility shown;
    shown.contents = set.m_contentType == kTimetables && set.m_specialCellOptions && !database;
    shown.columns = set.m_contentType == kReports && set.m_specialColumnOptions && !database;
    shown.titles = set.m_exportTo == COptExport::kExportPrinter || set.m_exportTo == COptExport::kExportPdf;
    shown.email = set.m_exportTo == COptExport::kExportEmail;
    shown.message = set.m_exportTo == COptExport::kExportTelegram;
    return shown;
}

// Builds the caption in three groups: printing, writing files or a database, and sending. Only
// sending names the chosen recipients, and only sending with attachments goes on to word the days
// of the changes.
CString CPrintExpDlg::GetOkCaption(COptExport& set, const COleDateTime& today)
{
    const int target = set.m_exportTo;
    if (target == COptExport::kExportPrinter)
        return GetPhrase(set.m_changes ? kPhrasePrintChanges : kPhrasePrint);
    const bool email = target == COptExport::kExportEmail;
    if (!email && target != COptExport::kExportTelegram)
        return GetPhrase(set.m_changes ? kPhraseExportChanges : kPhraseExport) + kMore;

    const CString names = set.FormatChoices(kNamesLength);
    // Without chosen objects there is nobody to name, so the bare verb stands and the attachments
    // are not considered.
    if (names.IsEmpty())
        return GetPhrase(kPhraseSend) + kMore;
    // Email and message keep separate attachment choices in the same set, so only those of the
    // current target may count.
    const bool attachments = email ? set.m_attachImage || set.m_attachPdfXps || set.m_attachICalendar
                                   : set.m_telegramAttachImage || set.m_telegramAttachPdfXps ||
                                         set.m_telegramAttachICalendar;
    if (!attachments)
        return GetPhrase(kPhraseSendMessageTo) + L" " + names;
    const CString phrase = set.m_changes ? ChangesPhrase(set, today) : GetPhrase(kPhraseSendTo);
    return phrase + L" " + names + kMore;
}

// Tells OnOK whether a successful export is followed by an upload. All three conditions must hold:
// folder type 1, a cloud type of -1 or 2 to 4, and a target that is among the listed file kinds. A
// cloud type of 1 or a printer target therefore gives false.
bool CPrintExpDlg::UploadFollows(const COptExport& set)
{
    const int cloud = set.m_cloudType;
    const int target = set.m_exportTo;
    const bool uploadingCloud = cloud == -1 || (cloud >= 2 && cloud <= 4);
    const bool writtenFiles = target == COptExport::kExportPdf || target == COptExport::kExportImages ||
                              target == COptExport::kExportPresentation || target == COptExport::kExportText ||
                              target == COptExport::kExportCalendar || target == COptExport::kExportWebsite;
    return set.m_folderType == 1 && uploadingCloud && writtenFiles;
}

void CPrintExpDlg::AddPages()
{
    m_sheet.SetItemHeight(kSideItemHeight);
    // Added first and so page 0, the index that SelectInitialPage, ReloadPages and PointAtSetting
    // use to return to the settings.
    m_settingsPage = new CPrintExpSettingsView(m_options, Sets(), *m_host);
    m_settingsPage->SetPrintControl(&m_printControl);
    m_sheet.AddPage(m_settingsPage, GetPhrase(kPhraseSettings), GetPhraseImage(kPhraseSettings, 0), 0, 0);
    m_titlesPage = new CPrintExpTitlesView(Sets());
    if (const CVantorDoc* document = GetCurrentDoc())
        m_titlesPage->m_documentPath = document->GetFileDesc().m_strPath;
    // The titles page must exist before it can be handed over, which is why this does not stand
    // with the rest of the settings page's setup.
    m_settingsPage->SetTitles(m_titlesPage);
    m_sheet.AddPage(m_titlesPage, GetPhrase(kPhraseTitles), GetPhraseImage(kPhraseTitles, 0), 0, 0);
    AddOptionPages();
    const CPrintExpSendPageMakers& makers = GetPrintExpSendPageMakers();
    // Either the maker or the page it returns may be null. The dialog then has no such page, and
    // the other methods test the pointer before each use.
    if (makers.email != nullptr && (m_emailPage = makers.email(Sets())) != nullptr)
        m_sheet.AddPage(m_emailPage, GetPhrase(kPhraseEmail), GetPhraseImage(kPhraseEmail, 0), 0, 0);
    if (makers.message != nullptr && (m_messagePage = makers.message(Sets())) != nullptr)
        m_sheet.AddPage(m_messagePage, GetPhrase(kPhraseMessage), GetPhraseImage(kPhraseMessageImage, 0), 0, 0);
    m_previewPage = new CPrintExpPreviewView(*this);
    m_sheet.AddPage(m_previewPage, GetPhrase(kPhrasePreviewPage), GetPhraseImage(kPhrasePreviewPage, 0), 0, 0);
}

void CPrintExpDlg::SelectInitialPage()
{
    // The print control's window exists before any page is shown, and so do the titles' editors, so
    // that pages carry the set's titles whether or not the Titles page was opened.
    for (CCtrlBarSheetView* page : {static_cast<CCtrlBarSheetView*>(m_previewPage), static_cast<CCtrlBarSheetView*>(m_titlesPage)}) {
        if (page != nullptr)
            m_sheet.GetPage(m_sheet.GetPageIndex(page), true);
    }
    // Making the two windows above must not decide what the user sees first, so the settings page
    // is activated last.
    m_sheet.SetActivePage(0);
}

BOOL CPrintExpDlg::OnInitDialog()
{
    CCtrlBarSheetDlg::OnInitDialog();
    CString caption = GetPhrase(kPhrasePrintExport);
    caption.Replace(L"...", L"");
    SetWindowText(caption);
    // The strip must exist before LayOutTabs moves it and before a tab is activated.
    CreateTabs();

    m_saveButton.ShowWindow(SW_HIDE);
    m_helpButton.ShowWindow(SW_HIDE);
    m_cancelButton.SetWindowText(GetPhrase(kPhraseClose));
    SetMinimumSize();
    LayOutTabs();

    // A start index outside the sets falls back to the first: with three sets, both -1 and 3 open
    // tab 0.
    const int start = m_startSetting >= 0 && m_startSetting < Sets().GetCount() ? m_startSetting : 0;
    m_tabs.ActivateTab(start);
    return TRUE;
}

// Makes one tab per set at the set's own index and then the tab for a new set, whose index equals
// the set count. OnTabSelected recognises it by that number.
void CPrintExpDlg::CreateTabs()
{
    m_tabs.m_bCloseButton = TRUE;
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId))
        return;
    COptExports& sets = Sets();
    for (int index = 0; index < sets.GetCount(); ++index) {
        COptExport& set = sets.GetAt(index);
        // Choices whose objects are gone are dropped from every set up front, before a tab is
        // activated and its set reaches the pages or the OK caption.
        set.RemoveDeletedChoices();
        // The first tab bears the general settings phrase whatever the first set's own name is.
        m_tabs.InsertTab(index, index == 0 ? GetPhrase(kPhraseSettings) : set.m_name, -1, nullptr, nullptr, nullptr);
    }
    m_tabs.InsertTab(sets.GetCount(), L"", CCtrlTabsTab::kNewTabImage, nullptr, nullptr, nullptr);
    m_tabs.RecalcLayout();
}

void CPrintExpDlg::LayOutTabs()
{
    CRect client;
    GetClientRect(&client);
    const int side = m_sheet.GetSideWidth();
    // In a left-to-right layout the strip starts beside the sheet's side list; in a right-to-left
    // layout it starts at the client's left edge. Its width leaves out the side list in both.
    const int tabsLeft = g_bRightToLeft ? client.left : client.left + side;
    m_tabs.MoveWindow(tabsLeft, client.top + kTabsTop, client.Width() - side, UiBarHeight);
    const int sheetTop = client.top + kTabsTop + UiBarHeight;
    // The sheet fills the height between the strip and the band kept free for the buttons, so its
    // height is that band's top less the sheet's own top.
    m_sheet.MoveWindow(client.left, sheetTop, client.Width(), client.bottom - (UiHelpMargin + kButtonBand) - sheetTop);
    m_resize.AddDlgItem(kTabsId, 0, 0, 100, 0);
}

void CPrintExpDlg::SetMinimumSize()
{
    SIZE page{};
    if (m_settingsPage != nullptr)
        m_settingsPage->GetPageSize(page);
    const int height = page.cy + UiBarHeight + 20 + GetSystemMetrics(SM_CYCAPTION) + UiHelpMargin + kButtonBand + 5;
    // A page 400 wide with a side list of 150 needs 580 and so gets the floor of 700; a page 600
    // wide gets 780.
    const int width = std::max(static_cast<int>(page.cx) + m_sheet.GetSideWidth() + 30, kLeastWidth);
    m_resize.SetMinSize(SIZE{width, height});
    RestorePlacement(width, height, kPlacement);
    CRect client;
    // The client size is read only after the placement is restored, so that the controls are laid
    // out for the window as it now stands.
    GetClientRect(&client);
    m_resize.Layout(client.Width(), client.Height());
}

// Index equal to the set count is the tab for a new set; any smaller one is the set at that index.
// Selecting another tab stores the pages first, while the old set is still active.
LRESULT CPrintExpDlg::OnTabSelected(WPARAM tab, LPARAM how)
{
    // Only activations change the set; a change of the selection alone is the strip's own.
    if (how != 0 && how != 1)
        return 0;
    const int index = static_cast<int>(tab);
    COptExports& sets = Sets();
    if (index < 0 || index > sets.GetCount())
        return 0;
    // The index test comes first because the tab for a new set has no set to fetch. Sets are
    // compared by address, since two of them may hold equal settings.
    const bool current = index < sets.GetCount() && &sets.GetAt(index) == &sets.GetActive();
    if (!current)
        ApplyPages(nullptr);
    if (index == sets.GetCount()) {
        AddSetting();
        return 0;
    }
    sets.SetActive(index);
    // Pages are reloaded before their visibility and the OK caption are brought into line with the
    // new set.
    ReloadPages();
    UpdatePages();
    return 0;
}

// Adds a set modelled on the active one, into which OnTabSelected has just stored the pages, so
// that it starts from the latest edits.
void CPrintExpDlg::AddSetting()
{
    COptExports& sets = Sets();
    // Taken before the set is added, so it is the new set's index. With two sets the new one gets
    // index 2 and the number 3 in its name.
    const int index = sets.GetCount();
    COptExport& added = sets.Add(sets.GetActive());
    added.m_name.Format(L"%s %d", LPCTSTR(GetPhrase(kPhraseSettings)), index + 1);
    // Inserting at the place of the tab for a new set pushes that tab one further, which keeps it
    // last and the other indexes equal to those of the sets.
    m_tabs.InsertTab(index, added.m_name, -1, nullptr, nullptr, nullptr);
    m_tabs.RecalcLayout();
    m_tabs.ActivateTab(index);
}

// Marks the pages as out of date and reloads only the one in view. The marks also guard the sets:
// ApplyPages skips titles and send pages that await a reload, which would otherwise write the
// former set's values into the new one.
void CPrintExpDlg::ReloadPages()
{
    if (m_settingsPage != nullptr)
        m_settingsPage->m_refreshPending = true;
    if (m_titlesPage != nullptr)
        m_titlesPage->m_reloadPending = true;
    for (CPrintExpSendPage* page : {m_emailPage, m_messagePage}) {
        if (page != nullptr)
            page->m_reloadPending = true;
    }
    CCtrlBarSheetView* active = m_sheet.GetPage(m_sheet.GetActivePage(), false);
    ReloadOptionPages(active);
    // The null test matters as much as the comparison: with no active page, a page that was never
    // made would also compare equal and then be dereferenced.
    if (active != nullptr && active == m_settingsPage) {
        m_settingsPage->ShowTargetSection();
        // Cleared only after the target's section is shown, since this page has just been brought
        // up to date.
        m_settingsPage->m_refreshPending = false;
    } else if (active != nullptr && active == m_titlesPage) {
        m_titlesPage->LoadSettings();
    } else if (active != nullptr && (active == m_emailPage || active == m_messagePage)) {
        static_cast<CPrintExpSendPage*>(active)->ReloadSettings();
    } else if (active != nullptr && active == m_previewPage) {
        bool pagesMade = false;
        // A preview that fails or comes out without pages leaves nothing to look at, so the dialog
        // goes back to the settings page.
        if (!m_previewPage->GeneratePreview(&pagesMade) || !pagesMade)
            m_sheet.SetActivePage(0);
    }
}

// Closes the active set's tab, whichever tab the message concerns. The first set cannot be
// removed.
LRESULT CPrintExpDlg::OnTabClose(WPARAM, LPARAM)
{
    // With the first set alone left, the strip's Close is the dialog's.
    if (m_tabs.GetTabCount() < 3) {
        OnCancel();
        return 0;
    }
    COptExports& sets = Sets();
    int closed = -1;
    for (int index = 0; index < sets.GetCount(); ++index) {
        if (&sets.GetAt(index) == &sets.GetActive())
            closed = index;
    }
    // Stops both for the first set, at index 0, and for no match, at -1.
    if (closed <= 0)
        return 0;
    // A neighbour is activated before the removal, so that the set removed is not the one in use.
    // The last set yields to the one before it, because the next tab would be the one that adds a
    // set. Of sets 0 to 3, closing 3 activates 2, and closing 1 activates 2, which then becomes 1.
    m_tabs.ActivateTab(closed == sets.GetCount() - 1 ? closed - 1 : closed + 1);
    sets.Remove(closed);
    // The set and its tab go at the same index, which keeps the two sequences aligned.
    m_tabs.DeleteTab(closed);
    m_tabs.RecalcLayout();
    return 0;
}

// Shows the pages that the active set's target uses and hides the others. The settings and preview
// pages are not touched here.
void CPrintExpDlg::UpdatePages()
{
    const PageVisibility shown = GetPageVisibility(Sets().GetActive());
    if (m_titlesPage != nullptr)
        m_sheet.HidePage(m_titlesPage, !shown.titles);
    UpdateOptionPages(shown);
    if (m_emailPage != nullptr)
        m_sheet.HidePage(m_emailPage, !shown.email);
    if (m_messagePage != nullptr)
        m_sheet.HidePage(m_messagePage, !shown.message);
    UpdateOkButton();
}

void CPrintExpDlg::UpdateOkButton()
{
    COptExport& set = Sets().GetActive();
    // Drawing is held back until both image and caption are set, so that the button never shows
    // the new one beside the old.
    m_okButton.SetRedraw(FALSE);
    m_okButton.SetImage(GetPhraseImage(GetExportTargetPhrase(static_cast<unsigned>(set.m_exportTo)), 0), 0);
    // The date comes from the dialog's clock, as the caption may speak of today's or tomorrow's
    // changes.
    m_okButton.SetWindowText(GetOkCaption(set, m_clock()));
    m_okButton.SetRedraw(TRUE);
    RecalcLayout();
}

// Stores one page, or all of them when page is null. It stops at the first page that refuses and
// returns false; the pages after it are then not stored and the options are not marked as
// modified.
bool CPrintExpDlg::ApplyPages(CCtrlBarSheetView* page)
{
    // StoreSettings stands last in the condition so that it runs only for a page whose window
    // exists and whose contents belong to the active set.
    if (m_titlesPage != nullptr && (page == nullptr || page == m_titlesPage) && m_titlesPage->m_bCreated &&
        !m_titlesPage->NeedsReload() && !m_titlesPage->StoreSettings())
        return false;
    ApplyOptionPages(page);
    for (CPrintExpSendPage* sending : {m_emailPage, m_messagePage}) {
        if (sending == nullptr || (page != nullptr && page != sending))
            continue;
        if (sending->m_bCreated && !sending->m_reloadPending && !sending->StoreSettings())
            return false;
    }
    // Only a full store marks the options as modified; storing a single page leaves the mark as it
    // is.
    if (page == nullptr)
        m_options.SetModified(true, false);
    return true;
}

// Stores the pages and runs the active set's target; the dialog stays open afterwards. When an
// upload follows, the export is called with the flag false, and the upload starts only if the
// export succeeded.
void CPrintExpDlg::OnOK()
{
    // A click can arrive while an export serves messages; a second run must not start inside the
    // first.
    if (IsRunInProgress())
        return;
    SavePlacement(kPlacement);
    if (m_settingsPage == nullptr || !m_settingsPage->IsSetUp())
        return;
    ApplyPages(nullptr);
    const COptExport& set = Sets().GetActive();
    const bool upload = UploadFollows(set);
    switch (set.m_exportTo) {
    case COptExport::kExportPrinter: DoPrint(); return;
    case COptExport::kExportEmail: DoEmail(); return;
    case COptExport::kExportTelegram: DoTelegram(); return;
    case COptExport::kExportDatabase: DoDatabaseExport(true); return;
    case COptExport::kExportPdf:
        if (DoPdf(!upload) && upload)
            UploadExport();
        return;
    default:
        if (DoExport(!upload) && upload)
            UploadExport();
        return;
    }
}

// Closing keeps the edits: the pages are stored as for OK, and IDCANCEL is merely the dialog's
// result. If a page refuses its contents, the dialog stays open.
void CPrintExpDlg::OnCancel()
{
    if (IsRunInProgress())
        return;
    SavePlacement(kPlacement);
    // An edit still open in the settings tree is ended before the pages are stored and the window
    // goes away.
    if (m_settingsPage != nullptr && m_settingsPage->GetTree().m_hWnd != nullptr)
        m_settingsPage->GetTree().EndEdit(true, false, false, false);
    bool applied = false;
    {
        // The inner block ends the wait cursor before the dialog is closed.
        const CWaitCursor wait;
        applied = ApplyPages(nullptr);
    }
    if (applied)
        EndDialog(IDCANCEL);
}

// Generates through the settings page and turns a failure raised by the print control into a
// logged false. Exceptions of other types pass through, and the mark is cleared on that way too.
bool CPrintExpDlg::RunExport(bool writerFlag, bool* pagesMade)
{
    if (m_settingsPage == nullptr)
        return false;
    // The run serves the thread's messages as it shows its progress, so OK and Close may come meanwhile.
    const RunningMark running(m_running);
    try {
        return m_settingsPage->Export(writerFlag, pagesMade);
    } catch (COleDispatchException* failure) {
        WriteLog2(g_logsFile, kLogError, CString(), L"The print control failed:", failure->m_strDescription);
        // The framework throws this exception as a pointer, so the handler that ends it must also
        // free it.
        failure->Delete();
        return false;
    }
}

void CPrintExpDlg::StartWait(bool preview, const CRect& anchor)
{
    if (m_settingsPage == nullptr)
        return;
    // The run begins even when the dialog has no window; only the wait window is then left out.
    m_settingsPage->BeginRun();
    if (m_hWnd == nullptr)
        return;
    m_wait = CPrintExpPreviewWaitThread::Start(*m_settingsPage, Sets().GetActive().m_exportTo, anchor, preview);
}

void CPrintExpDlg::StopWait()
{
    // Harmless when no wait is held, so callers may stop it on every path, even twice.
    m_wait.reset();
}

// Generates the pages first and prints them afterwards. A real printer is used at once; for a file
// printer the user is asked for a file, and cancelling ends the command with false and no message.
bool CPrintExpDlg::DoPrint()
{
    StartWait(false, GetOkRect());
    const bool done = RunExport(true);
    // The wait ends before a save dialog or a printer message can appear.
    StopWait();
    if (!done)
        return false;
    const std::wstring printer = m_printControl.GetDevice();
    if (!IsFilePrinter(printer)) {
        const bool printed = PrintControlDocument();
        // The page pointer needs no test here: RunExport returns false without a settings page,
        // and that case has already returned.
        if (!printed)
            m_settingsPage->ShowPrinterProblem();
        return printed;
    }
    // A file printer writes where the user says, as its driver asks on the desktop.
    const std::optional<CString> file = ChoosePrintOutputFile(this, printer);
    const std::optional<std::string> native = file ? NativePathFromWindows(*file) : std::nullopt;
    // Reached both when the user cancels and when the chosen path has no native form.
    if (!native)
        return false;
    m_printControl.SetOutputFile(*native);
    const bool printed = PrintControlDocument();
    // Cleared whether or not printing succeeded, as the control outlives this call and a later
    // print must not go to the same file.
    m_printControl.SetOutputFile(std::filesystem::path());
    if (!printed)
        m_host->ShowFileNotCreated(*file);
    return printed;
}

// Sends what the control holds to its device and reduces the system's result code to success or
// failure; the code itself is kept only in the log.
bool CPrintExpDlg::PrintControlDocument()
{
    const DWORD result = m_printControl.PrintDoc(FALSE);
    if (result != ERROR_SUCCESS) {
        CString code;
        code.Format(L"%lu", static_cast<unsigned long>(result));
        WriteLog2(g_logsFile, kLogError, CString(), L"Could not print document. Result is", code);
    }
    return result == ERROR_SUCCESS;
}

// Works in two steps: RunExport generates the pages, and ExportDocuments then writes them. A
// failed first step skips the second, and the result is that of the last step run.
bool CPrintExpDlg::DoPdf(bool writerFlag)
{
    StartWait(false, GetOkRect());
    bool done = RunExport(writerFlag);
    if (done) {
        // One document is written without the window; the files of several keep it open.
        if (Sets().GetActive().m_objectPerFile == 0)
            StopWait();
        done = m_settingsPage->ExportDocuments(true);
    }
    // Ends the wait that is still showing after a failed run or after writing several files; for a
    // single document it has already ended.
    StopWait();
    return done;
}

bool CPrintExpDlg::DoExport(bool writerFlag)
{
    StartWait(false, GetOkRect());
    const bool done = RunExport(writerFlag);
    StopWait();
    return done;
}

// Answers a command chosen in a tip. Missing dates are handled here, the request to be shown the
// settings points at two items of the tree, and other commands are passed on to the settings page
// if it has a window.
LRESULT CPrintExpDlg::OnTipCommand(WPARAM command, LPARAM data)
{
    if (command == CPrintExpRun::kCommandTermDates || command == CPrintExpRun::kCommandDayOfWeek) {
        ShowMissingDates(command == CPrintExpRun::kCommandDayOfWeek);
        return 0;
    }
    if (command != CPrintExpRun::kCommandShowMe) {
        if (m_settingsPage != nullptr && m_settingsPage->m_hWnd != nullptr)
            m_settingsPage->SendMessage(WM_APP_TIP_COMMAND, command, data);
        return 0;
    }
    const std::pair<int, UINT> pointed[] = {{kSetAxes, kPhraseHere}, {kSetPagesPerTable, kPhraseOrHere}};
    // Both items are first handled without a balloon and only then with one, so that scrolling
    // done for the second item in the first pass comes before the first balloon is anchored.
    for (const bool balloon : {false, true}) {
        for (const auto& [item, phrase] : pointed)
            PointAtSetting({.item = item, .timeout = kShowMeTimeout, .text = GetPhrase(phrase) + L"\r", .balloon = balloon});
    }
    return 0;
}

// Leaves the dialog and points at the property the user has to fill in: the weekdays of a day, or
// the start date.
void CPrintExpDlg::ShowMissingDates(bool dayOfWeek)
{
    OnCancel();
    // OnCancel may decline, during a run or when a page refuses its contents. The modal loop then
    // goes on, and pointing outside the dialog would be wrong.
    if (m_hWnd != nullptr && ContinueModal())
        return;
    const CPrintExpViewServices& view = CPrintExpViewServices::Get();
    const auto lacksWeekday = [](const CObj& day) {
        // Objects that are no planned days do not match, so only a planned day with an empty list
        // of weekdays is selected.
        const auto* weekly = dynamic_cast<const CObjPlannedDay*>(&day);
        return weekly != nullptr && weekly->m_weekdays.GetCount() == 0;
    };
    const bool selected = view.SelectPaneObject(kKindDay, dayOfWeek ? std::function<bool(const CObj&)>(lacksWeekday) : nullptr);
    // For weekdays the row is pointed at only if a day lacking them was found; for the start date
    // it is pointed at whatever the selection gave.
    if (selected || !dayOfWeek)
        view.PointAtPropertyRow(dayOfWeek ? kPropDayWeekdays : kPropStartDate, GetPhrase(kPhraseHere), kPropertyTipTimeout);
}

// Brings one setting into view and can attach a balloon to it. The result is true in every case,
// also when the page, the window or the item is missing, so it does not tell whether anything was
// shown.
bool CPrintExpDlg::PointAtSetting(const CPrintExpPointRequest& request)
{
    if (m_settingsPage == nullptr || m_hWnd == nullptr)
        return true;
    // The tree is on the settings page, so that page is brought forward before an item is sought
    // and measured.
    m_sheet.SetActivePage(0);
    CCtrlTree& tree = m_settingsPage->GetTree();
    const HTREEITEM item =
        tree.m_hWnd != nullptr ? tree.FindItemByData(static_cast<DWORD>(request.item), nullptr, true) : nullptr;
    if (item == nullptr)
        return true;
    if (request.reveal) {
        // Expanding and scrolling move the item, so both come before its screen rectangle is taken
        // for the balloon below.
        tree.Expand(item, CCtrlTree::kExpand, true, true, false);
        tree.EnsureVisible(item, false);
    }
    if (request.balloon) {
        const CRect anchor = tree.GetItemScreenRect(item, true, request.column, false);
        ShowTip(request.text, &anchor, request.timeout, g_bRightToLeft ? kItemPointerRightToLeft : kItemPointerLeftToRight,
                request.titlePhrase, tree.m_hWnd);
    }
    return true;
}
