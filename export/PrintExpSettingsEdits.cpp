// The settings tree's notices: every edit, check, choice and expansion is written into the current set,
// and the items that depend on it, the totals and the dialog follow.

#include "export/PrintExpSettingsView.h"

#include "controls/ControlMessages.h"
#include "controls/ShellHelpers.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "export/PrintExpDlg.h"
#include "export/PrintExpSettingItems.h"
#include "export/PrintExpTelegramBot.h"
#include "foundation/data/DataDecimal.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/data/ObjKinds.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "model/seams/ObjInstitution.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"
#include "options/export/ImpDelimiter.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExportVaults.h"
#include "options/Opts.h"
#include "options/dialog/OptPageContents.h"
#include "options/dialog/OptPageReportColumns.h"
#include "options/export/OptExports.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

// Routes the tree's notices to handlers that find the row's number and pass it on: ApplyCheck
// takes check boxes, ApplyChosen the options of which one is in force, and ApplyEdit typed values.
// ApplyEdit hands numbers it does not know to ApplyPick, which reads the choice from the open
// drop. Settings that exclude each other are aligned at once, and then the dependent rows and
// totals are refreshed, so the set must be written before any refresh. m_savedContentType and
// m_previousTarget carry contents and target across a forced switch, so that a later choice can
// bring them back.
BEGIN_MESSAGE_MAP(CPrintExpSettingsView, CCtrlBarSheetView)
    ON_NOTIFY(TREEN_ITEMEDITED, kTreeId, &CPrintExpSettingsView::OnTreeItemEdited)
    ON_NOTIFY(TREEN_ENDEDIT, kTreeId, &CPrintExpSettingsView::OnTreeEndEdit)
    ON_NOTIFY(TREEN_UPDATED, kTreeId, &CPrintExpSettingsView::OnTreeCheckChanged)
    ON_NOTIFY(TREEN_LINKCLICK, kTreeId, &CPrintExpSettingsView::OnTreeLinkClick)
    ON_NOTIFY(TREEN_CHECKCHANGED, kTreeId, &CPrintExpSettingsView::OnTreeItemChosen)
    ON_NOTIFY(TREEN_BEGINEDIT, kTreeId, &CPrintExpSettingsView::OnTreeBeginEdit)
    ON_NOTIFY(TREEN_CLICKEXPAND, kTreeId, &CPrintExpSettingsView::OnTreeExpandClick)
    ON_NOTIFY(TREEN_EDITOPENED, kTreeId, &CPrintExpSettingsView::OnTreeEditorShown)
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CPrintExpSettingsView::OnTipButton)
END_MESSAGE_MAP()

namespace {

constexpr const wchar_t* kOneDriveDownload = L"https://www.microsoft.com/microsoft-365/onedrive/download";
constexpr const wchar_t* kGoogleDriveDownload = L"https://www.google.com/drive/download/";


constexpr int kBalloonTime = 5000;
// Equals the limit with which the calendar is filled, so a selection that could be shown can also
// be taken over.
constexpr int kMostPickedDays = 365;

// Reads the leading number and ignores what follows: "12 cm" gives 12, while empty text or text
// without a leading number gives 0. A number too large for a long is clamped to its limit by
// wcstol.
int ReadNumber(const CString& text)
{
    return static_cast<int>(wcstol(text, nullptr, 10));
}

}  // namespace

// The header is the beginning of the tree's larger notice, so the cast is valid only for notices
// that the tree sends. The reference is writable because some handlers answer through the notice's
// fields.
CCtrlTreeNotify& CPrintExpSettingsView::NoticeOf(NMHDR* header, LRESULT* result) const
{
    if (result != nullptr)
        *result = 0;
    return *reinterpret_cast<CCtrlTreeNotify*>(header);
}

// Starts from the vault's own files and keeps those that are checked, so a text the vault does not
// know cannot enter the set. With files A, B and C and checks on C and A, the result names A and
// C. Without a vault or an open list it is empty.
CString CPrintExpSettingsView::GetChosenVaultFiles(const COptExport& set) const
{
    CCtrlDrop* const drop = m_settingsTree.GetEditDrop();
    CCtrlTree* const list = drop != nullptr ? drop->GetDropTree() : nullptr;
    if (set.m_vault == nullptr || list == nullptr)
        return CString();
    CDataObjStrs checked;
    const CCtrlTreeChoices& choices = list->GetChoices();
    for (int index = 0; index < choices.GetCount(); ++index) {
        if (const CDataTreeNode* entry = choices.GetPtrAt(index)->item)
            checked.Add(entry->GetItem().GetText());
    }
    CDataObjStrs chosen = set.m_vault->GetFiles();
    chosen.IntersectWith(checked);
    return chosen.Format(CObjTextFormat());
}

// Changes one half of the account. SetAccount takes name and password together, so the stored pair
// is read first and the untouched half is written back unchanged.
void CPrintExpSettingsView::SetVaultAccount(COptExport& set, DWORD id, const CString& text)
{
    COptExportVaults* const vaults = m_sets.GetVaults();
    if (vaults == nullptr || set.m_vault == nullptr)
        return;
    CString userName;
    CString password;
    GetVaultAccount(set, userName, password);
    if (id == kSetVaultUser) {
        userName = text;
        // The user name is kept in the set as well; the password is handed to the vaults alone.
        set.m_vaultUserId = text;
    } else {
        password = text;
    }
    vaults->SetAccount(*set.m_vault, userName, password);
}

// Null while the page has no window or when its sheet does not belong to this dialog, so callers
// have to test the result.
CPrintExpDlg* CPrintExpSettingsView::GetDialog() const
{
    // The page's parent is the dialog's sheet.
    CWnd* const sheet = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    return sheet != nullptr ? dynamic_cast<CPrintExpDlg*>(sheet->GetParent()) : nullptr;
}

// Returns the first checked entry that has a node, which is enough for lists with a single choice.
// Null means that no list is open or nothing is checked; ApplyPick decides for each item whether
// that resets the value or keeps it.
CDataTreeNode* CPrintExpSettingsView::GetPick() const
{
    CCtrlDrop* const drop = m_settingsTree.GetEditDrop();
    CCtrlTree* const list = drop != nullptr ? drop->GetDropTree() : nullptr;
    if (list == nullptr)
        return nullptr;
    const CCtrlTreeChoices& choices = list->GetChoices();
    for (int index = 0; index < choices.GetCount(); ++index) {
        if (CDataTreeNode* item = choices.GetPtrAt(index)->item)
            return item;
    }
    return nullptr;
}

void CPrintExpSettingsView::ShowSettingName()
{
    CPrintExpDlg* const dialog = GetDialog();
    if (dialog == nullptr)
        return;
    for (int index = 0; index < m_sets.GetCount(); ++index) {
        // The tabs of the dialog stand in the order of the sets, so the index of the active set,
        // found by its address, is also the index of its tab.
        if (&m_sets.GetAt(index) == &m_sets.GetActive()) {
            dialog->GetTabs().SetTabLabel(index, m_sets.GetAt(index).m_name, CDataStringID());
            dialog->GetTabs().RecalcLayout();
        }
    }
}

// Does nothing for an item that the tree does not show at the moment, so callers can refresh
// dependent items without knowing the current target.
void CPrintExpSettingsView::Refresh(DWORD id)
{
    if (const HTREEITEM item = FindSettingItem(id))
        RefreshItems(item);
}

// Serves TREEN_UPDATED, the notice of the ordinary check boxes; TREEN_CHECKCHANGED goes to
// OnTreeItemChosen instead.
void CPrintExpSettingsView::OnTreeCheckChanged(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item == nullptr)
        return;
    const bool checked = m_settingsTree.IsItemChecked(notice.item);
    m_settingsTree.SetItemBold(notice.item, 0, checked, true, 1);
    ApplyCheck(notice.item, m_settingsTree.GetItemData(notice.item), checked);
}

// Turns a check into a stored value. Where a setting has a value besides on and off, checking
// supplies a starting value and unchecking stores the value that means none, after which the row
// is refreshed to show it.
void CPrintExpSettingsView::ApplyCheck(HTREEITEM item, DWORD id, bool checked)
{
    COptExport& set = GetSetting();
    CSchedFilter& filter = set.m_filter;
    CObjInstitution* const school = GetCurrentSchool();
    const auto refreshItem = [&] { RefreshItems(item); };
    // This range reaches to the activities, number 25, while the one in ApplyPick ends at 24,
    // because activities can be checked but not picked singly.
    if (id >= kSetFirstKind && id <= kSetActivities) {
        const int kind = static_cast<int>(id - kSetFirstKind);
        CDataArrMap<int> kinds = set.m_objTypes;
        if (CDataObjs* objects = ChoiceOf(set, kind)) {
            // Checking takes the kind as a whole: single objects are dropped and the flag
            // kChoiceAll stands for them. Unchecking clears both, so that ApplyPick sees the kind
            // as empty.
            objects->RemoveAll(true);
            objects->SetFlags(checked ? COptExport::kChoiceAll : 0);
        }
        if (checked)
            kinds.Add(kind);
        else
            kinds.Remove(kind);
        // A changed copy of the kinds is handed over, because SetObjectKinds stores it and
        // refreshes the rows, axes and totals that depend on it.
        SetObjectKinds(kinds);
        return;
    }
    switch (id) {
    case kSetTerms:
        // Clearing first avoids duplicates when the box is checked while single terms are already
        // chosen. The same holds for days and periods below.
        filter.m_terms.RemoveAll(true);
        if (checked && school != nullptr && school->GetObjs(kKindTerm) != nullptr)
            school->GetObjs(kKindTerm)->GetAllRefs(filter.m_terms);
        // The day list is built from the terms, so it is filled again once they have changed.
        FillPeriodTree(set);
        refreshItem();
        RefreshTotals();
        break;
    case kSetDays:
        filter.m_days.RemoveAll(true);
        if (checked && school != nullptr && school->GetObjs(kKindDay) != nullptr)
            school->GetObjs(kKindDay)->GetAllRefs(filter.m_days);
        refreshItem();
        // How the output is split by time depends on the chosen days, so that row is refreshed
        // along with this one.
        Refresh(kSetPerTime);
        RefreshTotals();
        break;
    case kSetScheduledDays: set.m_onlyScheduledDays = checked; break;
    case kSetScheduledTimes: set.m_onlyScheduledTimes = checked; break;
    case kSetWeekdays:
        filter.m_weekdays.RemoveAll(true);
        if (checked)
            filter.CollectTermWeekdays();
        // The working week when no term names its own.
        for (int day = 1; checked && filter.m_weekdays.GetCount() == 0 && day <= 5; ++day)
            filter.m_weekdays.Add(day);
        refreshItem();
        RefreshTotals();
        break;
    case kSetPeriods:
        filter.m_periods.RemoveAll(true);
        if (checked && school != nullptr && school->GetObjs(kKindPeriod) != nullptr)
            school->GetObjs(kKindPeriod)->GetAllRefs(filter.m_periods);
        refreshItem();
        break;
    // Times are minutes of the day and -1 means no limit. Checking begins with the widest range,
    // from 0 to 1440, which is 24 times 60, so nothing is cut off until the user narrows it.
    case kSetStartTime: filter.m_start = checked ? 0 : -1; refreshItem(); break;
    case kSetEndTime: filter.m_end = checked ? 1440 : -1; refreshItem(); break;
    // Images have a colour flag of their own, so a change for images leaves the one for the other
    // targets alone.
    case kSetColor:
        (set.m_exportTo == COptExport::kExportImages ? set.m_colorImages : set.m_color) = checked;
        refreshItem();
        break;
    case kSetFont: set.m_overridePrintFont = checked ? 1 : 0; refreshItem(); break;
    // Checking must leave a step that enlarges: 0 becomes 1, -2 becomes 1 and 3 stays 3.
    // Unchecking stores 0, which stands for no step.
    case kSetFontStep: set.m_incFontSize = checked ? std::max(set.m_incFontSize, 1) : 0; refreshItem(); break;
    case kSetSmallestFont: set.m_decreaseFont = checked ? 1 : 0; refreshItem(); break;
    case kSetWordWrap: set.m_overrideWordWrap = checked ? 1 : 0; refreshItem(); break;
    case kSetAdjustCells: set.m_adjustRowHeights = checked ? 1 : 0; refreshItem(); break;
    case kSetAlignCells: set.m_fullIntervalCells = checked ? 1 : 0; refreshItem(); break;
    case kSetTrimImages: set.m_imageTrim = checked; break;
    case kSetSkipEmpty: set.m_skipEmptyTables = checked; break;
    case kSetCover: set.m_coverPage = checked; break;
    case kSetDecoration: set.m_decoration = checked ? 1 : 0; refreshItem(); break;
    case kSetBlockedCells: set.m_blockedCells = checked; break;
    case kSetOnlyChangedTables: set.m_onlyTablesWithChanges = checked; break;
    case kSetOnlyChangedCells: set.m_onlyCellsWithChanges = checked; break;
    case kSetNoTimeAxis: set.m_hideTimeAxis = checked; break;
    // 0 means off for both automatic settings, so checking needs a start value; 15 is used and can
    // be edited afterwards.
    case kSetAutoScroll: set.m_autoScrollSec = checked ? 15 : 0; refreshItem(); break;
    case kSetAutoRefresh: set.m_autoRefreshMin = checked ? 15 : 0; refreshItem(); break;
    case kSetPerFile:
        // The grouping per file and the one per page restrict each other. The one just changed is
        // kept and the other is adapted; the align method also refreshes both rows.
        set.m_objectPerFile = checked ? 1 : 0;
        AlignPerPageToPerFile();
        RefreshTotals();
        Refresh(kSetAxes);
        break;
    case kSetPerPage:
        set.m_objectPerPage = checked ? 1 : 0;
        AlignPerFileToPerPage();
        RefreshTotals();
        Refresh(kSetAxes);
        break;
    case kSetPerTime:
        set.m_timePerPage = checked ? 2 : 0;
        refreshItem();
        RefreshTotals();
        break;
    case kSetSubfolder: set.m_createSubfolder = checked; break;
    case kSetCatalog: set.m_subfolders = checked; break;
    case kSetPlainLogin:
    case kSetPlainFtp:
        // The permission is recorded for the server named in the set at this moment: the mail
        // server for the login, the host for the file transfer. A server name entered later needs
        // its own permission.
        if (set.m_accounts != nullptr) {
            const bool login = id == kSetPlainLogin;
            set.m_accounts->SetAllowed(login ? COptAccountStore::Permission::PlainLogin : COptAccountStore::Permission::PlainFtp,
                                       login ? set.m_smtpServer : set.m_ftpDomain, checked);
        }
        break;
    case kSetOwnCells:
    case kSetOwnColumns:
        ApplyOwnContents(id, checked);
        break;
    default:
        break;
    }
}

// Switches between shared formats and formats of the set's own, for cells or for columns. The
// formats are copied only in certain cases, so that switching off and on again keeps what the set
// already had.
void CPrintExpSettingsView::ApplyOwnContents(DWORD id, bool checked)
{
    COptExport& set = GetSetting();
    bool& flag = id == kSetOwnCells ? set.m_specialCellOptions : set.m_specialColumnOptions;
    // Without this return, a repeated notice with the same state could copy over formats the user
    // has changed since.
    if (flag == checked)
        return;
    flag = checked;
    // Copies once for the first set, or whenever Ctrl is held, where a negative GetKeyState means
    // that the key is down. Otherwise the formats the set already holds come back into use.
    const bool copy = (m_firstUpdate && &set == &m_sets.GetAt(0)) || GetKeyState(VK_CONTROL) < 0;
    if (checked && copy) {
        // The screen's own formats are the starting point of the set's.
        if (id == kSetOwnCells) {
            if (const COptView* view = m_options.GetActiveView(COptView::kTypeTimetable))
                set.m_viewSettings = view->m_viewSettings;
        } else if (const COptView* view = m_options.GetActiveView(COptView::kTypeReports)) {
            set.m_reportsOptions = view->m_reportsOptions;
        }
        // The automatic copy is used up from here on; later copies need the Ctrl key.
        m_firstUpdate = false;
    }
    if (CPrintExpDlg* dialog = GetDialog()) {
        // The page shows the set's formats, copied or kept, when it is next shown.
        if (checked && id == kSetOwnCells && dialog->GetContentsPage() != nullptr)
            dialog->GetContentsPage()->m_reloadPending = true;
        else if (checked && id == kSetOwnColumns && dialog->GetColumnsPage() != nullptr)
            dialog->GetColumnsPage()->m_reloadPending = true;
        // Runs after unchecking too, so that the dialog's pages follow the flag; only checking
        // requires that their contents be reloaded.
        dialog->UpdatePages();
    }
}

// Handles options of which one in a group is in force, so the bold type is taken from the siblings
// before it is given to the chosen row.
void CPrintExpSettingsView::OnTreeItemChosen(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item == nullptr)
        return;
    const bool checked = m_settingsTree.IsItemChecked(notice.item);
    m_settingsTree.SetSiblingsBold(notice.item, 0, false, true);
    m_settingsTree.SetItemBold(notice.item, 0, checked, true, 1);
    ApplyChosen(notice.item, m_settingsTree.GetItemData(notice.item), checked);
}

// Applies an option and then settles conflicts between contents and target. A change of either
// rebuilds the target section; other options need only new totals.
void CPrintExpSettingsView::ApplyChosen(HTREEITEM, DWORD id, bool checked)
{
    COptExport& set = GetSetting();
    bool rebuild = false;
    COptMiscOptions& misc = set.m_miscOptions;
    switch (id) {
    case kSetSchedule:
        set.m_contentType = kContentTimetables;
        // An explicit choice of contents replaces the contents put aside by ApplyTarget; otherwise
        // a later change of target would bring the old ones back.
        m_savedContentType = 0;
        rebuild = true;
        break;
    case kSetReport:
        set.m_contentType = kReports;
        m_savedContentType = 0;
        // -1 means that no report was chosen yet; the report needs a type before the section is
        // shown.
        if (set.m_reportType == -1)
            set.m_reportType = kReportOfSchedule;
        rebuild = true;
        break;
    case kSetTablesPerPage:
    case kSetPagesPerTable: {
        // True when tables per page is checked or pages per table is unchecked, so both notices of
        // one switch lead to the same result. The counts of the losing side return to 1, because a
        // page cannot be split and a table spread at once.
        const bool tables = (id == kSetTablesPerPage) == checked;
        if (tables) {
            set.m_pagesHorz = set.m_pagesVert = 1;
        } else {
            set.m_tablesHorz = set.m_tablesVert = 1;
        }
        Refresh(kSetTablesPerPage);
        Refresh(kSetPagesPerTable);
        break;
    }
    case kSetNoPublish:
    case kSetCloud:
    case kSetOtherFolder:
        // The three options are neighbours in the enumeration: 111 gives 0, 112 gives 1 and 113
        // gives 2. ApplyEdit and ApplyPick store the 2 and the 1 directly, so the order of the
        // numbers must stay.
        set.m_folderType = static_cast<int>(id - kSetNoPublish);
        return;
    case kSetAutoImageSize:
    case kSetFixedImageSize:
        set.m_imageAutoSize = id == kSetAutoImageSize;
        Refresh(kSetFixedImageSize);
        break;
    default:
        if (id >= kSetFirstAxes && id <= kSetLastAxes) {
            bool merged = false;
            const int code = GetAxesLayout(id, merged);
            // The items 97 and 98 write m_changeXY directly. From 99 on GetAxesLayout also reports
            // whether the layout is merged; a merged one goes into m_changeXY, another into
            // m_changeXYMany, and the flag records which of the two counts.
            if (id <= 98) {
                misc.m_changeXY = code;
            } else {
                (merged ? misc.m_changeXY : misc.m_changeXYMany) = code;
                misc.m_mergedObjsScheduleMany = merged;
            }
        }
        break;
    }
    // Brings back the target that a forced switch had replaced, now that the contents are chosen
    // anew. This stands before the next test, because the restored target may itself be the text
    // export.
    if (m_previousTarget != 0 && (id == kSetSchedule || id == kSetReport)) {
        set.m_exportTo = m_previousTarget;
        m_previousTarget = 0;
    }
    // Text export needs a report. If the schedule is chosen while text is the target, the printer
    // takes over and text is remembered; choosing the report later restores text above, and this
    // block is then skipped.
    if (set.m_exportTo == COptExport::kExportText && set.m_contentType != kReports) {
        m_previousTarget = COptExport::kExportText;
        set.m_exportTo = COptExport::kExportPrinter;
        rebuild = true;
    }
    if (rebuild)
        ShowTargetSection();
    else
        RefreshTotals();
}

// When the picked target differs from the set's, the notice gets the text that the cell already
// shows. The comparison needs the set as it was before ApplyTarget, which overwrites the same
// fields.
void CPrintExpSettingsView::OnTreeEndEdit(NMHDR* header, LRESULT* result)
{
    CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item == nullptr || m_settingsTree.GetItemData(notice.item) != kSetTarget)
        return;
    CCtrlDrop* const drop = m_settingsTree.GetEditDrop();
    if (drop == nullptr || dynamic_cast<CCtrlTreeDrop*>(drop->GetDropTree()) == nullptr)
        return;
    CDataTreeNode* const pick = GetPick();
    if (pick == nullptr)
        return;
    const COptExport& set = GetSetting();
    const int type = static_cast<int>(pick->GetItem().GetData());
    // The type alone does not tell two printers or two databases apart, so the device name or the
    // vault is compared as well.
    if (type != set.m_exportTo || (type == COptExport::kExportPrinter && pick->GetItem().GetText() != set.m_device) ||
        (type == COptExport::kExportDatabase && GetEntryVault(pick) != set.m_vault))
        notice.text = m_settingsTree.GetItemText(notice.item, 1);
}

void CPrintExpSettingsView::OnTreeItemEdited(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item == nullptr)
        return;
    ApplyEdit(notice.item, m_settingsTree.GetItemData(notice.item), notice.text);
}

// Stores a typed value under its item. The switch lists what can be read from the text or the row
// itself; the default passes list items on to ApplyPick, which works with the checked entries
// instead of the text.
void CPrintExpSettingsView::ApplyEdit(HTREEITEM item, DWORD id, const CString& text)
{
    COptExport& set = GetSetting();
    // Computed in advance for all items; for those that take text the result is simply not used.
    const int number = ReadNumber(text);
    const auto refreshItem = [&] { RefreshItems(item); };
    switch (id) {
    case kSetName:
        set.m_name = text;
        ShowSettingName();
        return;
    // The editor accepts 0 here, but the stored value starts at 1, so a typed 0 becomes 1.
    case kSetLineThickness: set.m_lineThickness = std::max(number, 1); return;
    case kSetCellPadding: set.m_cellPadding = std::max(number, 1); return;
    case kSetSlideSeconds: set.m_secPerSlide = std::max(number, 1); return;
    // The editor accepts sizes from 1, yet the set does not go below 100: a typed 40 is stored as
    // 100.
    case kSetImageWidth: set.m_imageWidth = std::max(number, 100); return;
    case kSetImageHeight: set.m_imageHeight = std::max(number, 100); return;
    // The size is kept in tenths, so 8 is stored as 80. Typing a size also switches the shrinking
    // on, since the number has no effect without it.
    case kSetSmallestFont: set.m_smallestFontSize = number * 10; set.m_decreaseFont = 1; refreshItem(); return;
    case kSetTablesHorz:
    case kSetTablesVert:
    case kSetPagesHorz:
    case kSetPagesVert: {
        const bool tables = id == kSetTablesHorz || id == kSetTablesVert;
        int& value = id == kSetTablesHorz ? set.m_tablesHorz
                     : id == kSetTablesVert ? set.m_tablesVert
                     : id == kSetPagesHorz  ? set.m_pagesHorz
                                             : set.m_pagesVert;
        value = number;
        // Several tables on a page exclude several pages for a table. Entering 2 tables across
        // sets both page counts to 1; entering 1 conflicts with nothing and leaves the other pair
        // alone.
        if (number > 1) {
            (tables ? set.m_pagesHorz : set.m_tablesHorz) = 1;
            (tables ? set.m_pagesVert : set.m_tablesVert) = 1;
        }
        RefreshTotals();
        Refresh(kSetTables);
        return;
    }
    case kSetMarginTop:
    case kSetMarginLeft:
    case kSetMarginBottom:
    case kSetMarginRight: {
        // Scaled to one decimal, so "1.5" becomes 15 tenths without passing through a binary
        // fraction.
        const int tenths = CDataDecimal(text).GetScaled(1);
        (id == kSetMarginTop    ? set.m_marginTop
         : id == kSetMarginLeft ? set.m_marginLeft
         : id == kSetMarginBottom ? set.m_marginBottom
                                 : set.m_marginRight) = tenths;
        return;
    }
    case kSetCover: set.SetCoverFile(text); return;
    case kSetHeader: set.SetHeaderFile(text); return;
    case kSetFooter: set.SetFooterFile(text); return;
    case kSetHeaderImage: set.m_headerImageFile = text; refreshItem(); return;
    case kSetFooterImage: set.m_footerImageFile = text; refreshItem(); return;
    case kSetAutoScroll: set.m_autoScrollSec = number; refreshItem(); return;
    case kSetAutoRefresh: set.m_autoRefreshMin = number; refreshItem(); return;
    case kSetStartTime: set.m_filter.m_start = ParseTimeOfDay(text); refreshItem(); return;
    case kSetEndTime: set.m_filter.m_end = ParseTimeOfDay(text); refreshItem(); return;
    case kSetSmtpServer: set.m_smtpServer = text; return;
    case kSetSmtpPort: set.m_smtpPort = number; return;
    case kSetSmtpLogin: set.m_smtpLogin = text; return;
    case kSetSmtpPassword: set.m_smtpPassword = text; return;
    case kSetBotToken:
        set.m_telegramBotToken = text;
        // The token has to be in the set before this call, because CheckBot reads it from there.
        CheckBot();
        return;
    case kSetCountryCode: set.m_countryCode = text; return;
    case kSetFixedWidth: set.m_fixedWidth = number; return;
    case kSetFieldBeginning: set.m_fieldBeginning = text; return;
    case kSetFieldEnding: set.m_fieldEnding = text; return;
    case kSetVaultFiles:
        // The checked entries count here, not the text of the cell.
        set.m_vaultFiles = GetChosenVaultFiles(set);
        return;
    case kSetVaultUser:
    case kSetVaultPassword:
        SetVaultAccount(set, id, text);
        // The cell keeps the mask, not the typed secret.
        refreshItem();
        return;
    case kSetOtherFolder:
        set.m_otherFolder = text;
        // Typing a folder also selects it as the destination: 2 is the value that ApplyChosen
        // derives for this option, and the check mark is set to match.
        set.m_folderType = 2;
        m_settingsTree.CheckItem(item, true, false, true, true);
        return;
    case kSetSubfolder: set.m_subfolder = text; return;
    // The check of this row switches the subfolders, while the number typed into it is the file
    // count from which they apply.
    case kSetCatalog: set.m_subfoldersMinFiles = number; return;
    case kSetBucket: set.m_amazonBucket = text; return;
    case kSetBucketFolder: set.m_amazonFolder = text; return;
    case kSetAccessKey: set.m_amazonAccessKey = text; return;
    case kSetSecretKey: set.m_amazonSecretKey = text; return;
    case kSetFtpHost: set.m_ftpDomain = text; return;
    case kSetFtpPort: set.m_ftpPort = number; return;
    // The row offers a yes and a no in the language of the interface, so the text is compared with
    // the current phrase; another text counts as no.
    case kSetFtpPassive: set.m_ftpPassive = text == GetPhrase(kPhraseYesText); return;
    case kSetFtpFolder: set.m_ftpFolder = text; return;
    case kSetFtpUser: set.m_ftpUserName = text; return;
    case kSetFtpPassword: set.m_ftpPassword = text; return;
    case kSetPartnerUser: set.m_velmarinUserName = text; return;
    case kSetPartnerPassword: set.m_velmarinPassword = text; return;
    case kSetFont: {
        CGrfxFontDesc& font = set.m_printFont;
        COLORREF color = 0;
        // The references lead into the set's own font, so the row's font is written there
        // directly. The colour is required by the call and is not kept.
        m_settingsTree.GetItemFont(item, 1, &font.face, &font.size, &font.bold, &font.underline, &font.italic,
                                   &font.strikeout, &color);
        set.m_overridePrintFont = 1;
        refreshItem();
        return;
    }
    case kSetWordWrap:
        // Three states come from one text: empty leaves the tables' own wrapping in force, the yes
        // phrase forces wrapping, and another text forces it off.
        set.m_overrideWordWrap = text.IsEmpty() ? 0 : 1;
        set.m_wordWrap = text == GetPhrase(kPhraseYesText) ? 1 : 0;
        refreshItem();
        return;
    default:
        ApplyPick(id, GetPick());
        return;
    }
}

// Takes over what is checked in the open drop. Without a pick the value is 0, which some items
// store as none; others, such as the orientation or the delimiter, keep their previous value
// because they cannot be without one.
void CPrintExpSettingsView::ApplyPick(DWORD id, CDataTreeNode* pick)
{
    COptExport& set = GetSetting();
    const DWORD data = pick != nullptr ? pick->GetItem().GetData() : 0;
    const int value = static_cast<int>(data);
    CCtrlDrop* const drop = m_settingsTree.GetEditDrop();
    CCtrlTree* const list = drop != nullptr ? drop->GetDropTree() : nullptr;
    if (id >= kSetFirstKind && id <= kSetLastResourceKind) {
        const int kind = static_cast<int>(id - kSetFirstKind);
        CDataObjs* const objects = ChoiceOf(set, kind);
        if (objects == nullptr || list == nullptr)
            return;
        // The single objects replace the earlier choice of this kind; the list is still open and
        // supplies them.
        objects->SetFromCountedList(list->GetChoices(), kind);
        // Kinds left without objects go, unless they are chosen whole.
        CDataArrMap<int> kinds = set.m_objTypes;
        const auto isEmpty = [&](int other) {
            const CDataObjs* chosen = ChoiceOf(set, other);
            // A kind taken as a whole has no single objects but carries kChoiceAll, so a count of
            // 0 alone does not make it empty.
            return chosen == nullptr || (chosen->GetCount() == 0 && (chosen->GetFlags() & COptExport::kChoiceAll) == 0);
        };
        if (isEmpty(kind)) {
            kinds.Remove(kind);
        } else {
            // Runs from the end, because removing an entry moves the later ones down and a forward
            // loop would skip the next. If teachers are picked while a listed kind has no objects
            // left, that kind goes and the teachers are added once.
            for (int index = kinds.GetCount() - 1; index >= 0; --index) {
                if (isEmpty(*kinds.GetPtrAt(index)))
                    kinds.RemoveAt(index, false);
            }
            if (kinds.Find(kind) < 0)
                kinds.Add(kind);
        }
        SetObjectKinds(kinds);
        Refresh(kSetAxes);
        return;
    }
    switch (id) {
    case kSetTarget:
        ApplyTarget(pick);
        return;
    case kSetPdfDevice:
        if (pick != nullptr)
            set.m_pdfXpsDevice = pick->GetItem().GetText();
        return;
    case kSetReport:
        if (list != nullptr) {
            const CCtrlTreeChoices& choices = list->GetChoices();
            CDataTreeNode* type = nullptr;
            // The type has to be known before the options are collected, since an option counts
            // only below the chosen type. It is the first checked entry directly under the root.
            for (int index = 0; index < choices.GetCount() && type == nullptr; ++index) {
                CDataTreeNode* const entry = choices.GetPtrAt(index)->item;
                if (entry != nullptr && entry->GetParent() == entry->GetTree()->GetRoot())
                    type = entry;
            }
            if (type != nullptr) {
                set.m_reportType = static_cast<int>(type->GetItem().GetData());
                // Cleared so that options of the former report do not remain; then the bits of the
                // checked children are joined, for example 1 and 4 to 5. If no type is checked,
                // report and options stay as they were.
                set.m_reportOptions = 0;
                for (int index = 0; index < choices.GetCount(); ++index) {
                    const CDataTreeNode* const entry = choices.GetPtrAt(index)->item;
                    if (entry != nullptr && entry->GetParent() == type)
                        set.m_reportOptions |= static_cast<int>(entry->GetItem().GetData());
                }
            }
        }
        return;
    case kSetPerFile:
        set.m_objectPerFile = value;
        // Comes before the totals, which depend on both groupings; the value for the page may
        // still change here.
        AlignPerPageToPerFile();
        RefreshTotals();
        return;
    case kSetPerPage:
        set.m_objectPerPage = value;
        AlignPerFileToPerPage();
        RefreshTotals();
        return;
    case kSetPerTime:
        set.m_timePerPage = value;
        Refresh(kSetPerTime);
        RefreshTotals();
        return;
    case kSetColor: {
        // Images keep their own pair of flags. kColorYes gives colour alone, kColorSame both
        // flags, kColorWhite only the uniform colour, and kColorGray, like no pick, neither.
        const bool images = set.m_exportTo == COptExport::kExportImages;
        (images ? set.m_colorImages : set.m_color) = data == kColorYes || data == kColorSame;
        (images ? set.m_allCellsSameColorImages : set.m_allCellsSameColor) = data == kColorWhite || data == kColorSame;
        Refresh(kSetColor);
        return;
    }
    case kSetFontStep:
        set.m_incFontSize = value;
        Refresh(kSetFontStep);
        return;
    case kSetOrientation:
        if (pick != nullptr)
            set.m_orientation = value;
        return;
    case kSetDecoration:
        set.m_decoration = value;
        // Header and footer images are kept with decoration 6 alone; another choice, or none,
        // removes them from the set.
        if (value != 6) {
            set.m_headerImageFile.Empty();
            set.m_footerImageFile.Empty();
        }
        RefreshItems(nullptr);
        return;
    case kSetPaperSize:
        set.m_paperSize = value;
        if (pick != nullptr && data == kCustomPaper) {
            // The entry for a custom size holds width and height as its first two children, so
            // their order in the list matters.
            const CDataTreeNode* const width = pick->GetFirstChild();
            const CDataTreeNode* const height = width != nullptr ? width->GetNext() : nullptr;
            // The cells carry their unit after the number.
            const auto tenths = [](const CDataTreeNode* side) {
                const CString text = side->GetItem().GetCellText(1);
                const int blank = text.Find(L' ');
                // Cuts the text at the first blank: "21.0 cm" gives "21.0" and then 210 tenths.
                // Without a blank the whole text is read.
                return CDataDecimal(blank >= 0 ? text.Left(blank) : text).GetScaled(1);
            };
            if (width != nullptr && height != nullptr) {
                set.m_paperWidth = tenths(width);
                set.m_paperHeight = tenths(height);
            }
        }
        Refresh(kSetPaperSize);
        return;
    case kSetCloud: {
        set.m_folderType = 1;
        // -1 stands for no service, so that taking the pick back cannot be confused with a service
        // numbered 0.
        set.m_cloudType = pick != nullptr ? value : -1;
        const HTREEITEM cloud = FindSettingItem(kSetCloud);
        if (cloud == nullptr)
            return;
        RefreshItems(cloud);
        if (pick == nullptr)
            return;
        m_settingsTree.CheckItem(cloud, true, false, true, true);
        // Looks for access data that the chosen service still lacks: type 2 needs bucket and both
        // keys, type 3 host, user and password, type 4 user and password.
        const bool missing = (value == 2 && (set.m_amazonBucket.IsEmpty() || set.m_amazonAccessKey.IsEmpty() ||
                                             set.m_amazonSecretKey.IsEmpty())) ||
                             (value == 3 && (set.m_ftpDomain.IsEmpty() || set.m_ftpUserName.IsEmpty() ||
                                             set.m_ftpPassword.IsEmpty())) ||
                             (value == 4 && (set.m_velmarinUserName.IsEmpty() || set.m_velmarinPassword.IsEmpty()));
        // Opens the row so that the fields to be filled in come into view; with complete data it
        // stays as it is.
        if (missing)
            m_settingsTree.GetDataTree()->SetExpanded(CCtrlTree::GetNode(cloud), true);
        return;
    }
    case kSetEmailProvider:
        if (pick != nullptr)
            set.m_emailProvider = value;
        RefreshItems(nullptr);
        return;
    case kSetSmtpSecurity:
        if (pick != nullptr)
            set.m_smtpSecurityType = value;
        return;
    case kSetDelimiter:
        if (pick != nullptr)
            set.m_delimiter = ImpDelimiterFromLabel(pick->GetItem().GetText());
        // The fixed width belongs to the choice of delimiter, so its row has to follow.
        Refresh(kSetFixedWidth);
        return;
    case kSetFieldBeginning:
    case kSetFieldEnding:
        if (pick != nullptr)
            (id == kSetFieldBeginning ? set.m_fieldBeginning : set.m_fieldEnding) = pick->GetItem().GetText();
        return;
    case kSetDays:
        // With the calendar in front, the dates are turned into the days of the schedule. If no
        // selection can be read, the days stay unchanged; with the tree in front, the code below
        // handles them like terms and periods.
        if (const auto* calendar = drop != nullptr ? dynamic_cast<CCtrlCalendarDrop*>(drop->GetCurCtrl()) : nullptr) {
            std::vector<COleDateTime> dates;
            int selection = 0;
            CVantorDoc* const document = GetCurrentDoc();
            if (document != nullptr && calendar->GetSelectedDates(dates, selection))
                set.m_filter.m_days = document->GetDatesSchedules(0, dates, set.m_changes, kMostPickedDays);
            RefreshItems(nullptr);
            RefreshTotals();
            return;
        }
        [[fallthrough]];
    case kSetTerms:
    case kSetPeriods:
        if (list != nullptr) {
            CDataObjs& chosen = id == kSetTerms  ? set.m_filter.m_terms
                                : id == kSetDays ? set.m_filter.m_days
                                                  : set.m_filter.m_periods;
            // Days are read without naming a kind, because two kinds count as days; the loop below
            // sorts out the rest.
            const int kind = id == kSetTerms ? kKindTerm : id == kSetPeriods ? kKindPeriod : -1;
            CDataObjs picked;
            picked.SetFromCountedList(list->GetChoices(), kind);
            chosen.RemoveAll(true);
            for (int index = 0; index < picked.GetCount(); ++index) {
                const CDataObj& object = *picked.GetPtrAt(index);
                // The day tree may also yield checked entries of other kinds. Only ordinary days
                // and days of changes enter the filter, whereas terms and periods are taken as
                // they come.
                if (id != kSetDays || object.GetKind() == kKindDay || object.GetKind() == kKindChangesDay)
                    chosen.Add(object);
            }
            if (id == kSetTerms) {
                // Objects outside the newly chosen terms leave the filter first; then the day list
                // is built again for these terms.
                set.m_filter.KeepObjectsInTerms();
                FillPeriodTree(set);
            }
        }
        RefreshItems(nullptr);
        RefreshTotals();
        return;
    case kSetWeekdays:
        if (list != nullptr) {
            set.m_filter.m_weekdays.FromChoices(list->GetChoices());
            // The order of the choices need not be that of the week, so the days are sorted before
            // they are shown.
            set.m_filter.m_weekdays.SortDays();
        }
        Refresh(kSetWeekdays);
        RefreshTotals();
        return;
    default:
        return;
    }
}

// Changes the target and adapts the contents to it. Contents that a target does not allow are put
// aside, not lost, and return with the next target.
void CPrintExpSettingsView::ApplyTarget(CDataTreeNode* pick)
{
    // An entry with number 0 names no target, and taking a pick back does not leave the set
    // without one.
    if (pick == nullptr || pick->GetItem().GetData() == 0)
        return;
    COptExport& set = GetSetting();
    const int previous = set.m_exportTo;
    const int type = static_cast<int>(pick->GetItem().GetData());
    set.m_exportTo = type;
    // Remembers the last target other than e-mail and Telegram, so choosing one of those leaves
    // the local target known.
    if (type != COptExport::kExportEmail && type != COptExport::kExportTelegram)
        set.m_exportToLocal = type;
    // Has to come before the tests below, so that the new target is judged by the user's own
    // contents. A timetable set switched to text becomes a report; switched on to the printer, it
    // is a timetable again.
    if (m_savedContentType != 0) {
        set.m_contentType = m_savedContentType;
        m_savedContentType = 0;
    }
    // An entry directly under the root names printing in general and leaves the device alone; an
    // entry below it is a device.
    if (type == COptExport::kExportPrinter && pick->GetParent() != pick->GetTree()->GetRoot()) {
        set.m_device = pick->GetItem().GetText();
    } else if (type == COptExport::kExportText && set.m_contentType != kReports) {
        m_savedContentType = set.m_contentType;
        m_previousTarget = previous;
        set.m_contentType = kReports;
        set.m_reportType = kReportOfSchedule;
    } else if (type == COptExport::kExportCalendar && set.m_contentType != kContentTimetables) {
        m_savedContentType = set.m_contentType;
        m_previousTarget = previous;
        set.m_contentType = kContentTimetables;
    } else if (const COptExportVault* vault = GetEntryVault(pick); vault != nullptr && vault != set.m_vault) {
        // Reached only for a different vault, so picking the same one again keeps the files the
        // user had selected. A new vault starts with all of its files.
        set.m_vault = vault;
        set.m_vaultId = vault->GetId();
        set.m_vaultName = vault->GetName();
        set.m_vaultFiles = vault->GetFiles().Format(CObjTextFormat());
    }
    ShowTargetSection();
}

// The one place where the kinds of a set are replaced after a check or a pick, so that rows, axes
// and totals cannot drift apart.
void CPrintExpSettingsView::SetObjectKinds(const CDataArrMap<int>& kinds)
{
    COptExport& set = GetSetting();
    set.m_objTypes = kinds;
    // The rows are updated on a copy of the checks that is put back in one step after the loop, so
    // a half updated state is not shown.
    CCtrlTreeChoices choices = m_settingsTree.GetChoices();
    for (int kind = 0; kind <= kKindActivity; ++kind) {
        const HTREEITEM item = FindSettingItem(kSetFirstKind + static_cast<DWORD>(kind));
        if (item == nullptr)
            continue;
        // The old check is taken out first; RefreshItem then works on the same copy and sees none
        // left over from the former kinds.
        choices.Remove(CCtrlTreeChoice(CCtrlTree::GetNode(item), 1));
        RefreshItem(item, choices);
    }
    m_settingsTree.SetChoices(choices, false);
    Refresh(kSetAxes);
    Refresh(kSetResources);
    RefreshTotals();
    if (m_settingsTree.GetSafeHwnd() != nullptr)
        m_settingsTree.Invalidate(TRUE);
    // The columns offered are those of the report for the first kind.
    CPrintExpDlg* const dialog = GetDialog();
    // Without a kind there is no first one to ask for, so the columns then stay as they are.
    if (kinds.GetCount() > 0 && dialog != nullptr && dialog->GetColumnsPage() != nullptr)
        dialog->GetColumnsPage()->ShowReport(set.m_reportType, kinds.GetAt(0));
}

// Used after a change per file, so the value per page gives way. Per file 3 with per page 0
// becomes per page 1, and per file 2 forces per page 2; per file 1 with per page 2 stays.
void CPrintExpSettingsView::AlignPerPageToPerFile()
{
    COptExport& set = GetSetting();
    if ((set.m_objectPerFile == 1 || set.m_objectPerFile == 3) && (set.m_objectPerPage == 0 || set.m_objectPerPage == 3))
        set.m_objectPerPage = 1;
    else if (set.m_objectPerFile == 2)
        set.m_objectPerPage = 2;
    Refresh(kSetPerPage);
    Refresh(kSetPerFile);
}

// The counterpart after a change per page, where the value per file gives way. Per page 3 with per
// file 2 becomes per file 4, and per page 1 with per file 2 becomes per file 1. Per page 0 clears
// the value per file unless it is 4.
void CPrintExpSettingsView::AlignPerFileToPerPage()
{
    COptExport& set = GetSetting();
    if (set.m_objectPerPage == 0 && set.m_objectPerFile != 4)
        set.m_objectPerFile = 0;
    else if (set.m_objectPerPage == 1 && set.m_objectPerFile == 2)
        set.m_objectPerFile = 1;
    else if (set.m_objectPerPage == 3 && set.m_objectPerFile >= 1 && set.m_objectPerFile <= 3)
        set.m_objectPerFile = 4;
    Refresh(kSetPerPage);
    Refresh(kSetPerFile);
}

void CPrintExpSettingsView::OnTreeBeginEdit(NMHDR* header, LRESULT* result)
{
    CCtrlTreeNotify& notice = NoticeOf(header, result);
    // The port for the file transfer has no row in kLimits, so GetEditLimits would give it 0 to
    // 100; the range of usable port numbers is set in the notice instead.
    if (notice.value == static_cast<int>(kSetFtpPort)) {
        notice.minimum = 1;
        notice.maximum = 65535;
    }
}

void CPrintExpSettingsView::OnTreeExpandClick(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item == nullptr)
        return;
    const DWORD id = m_settingsTree.GetItemData(notice.item);
    // The state is kept under the item's number, not its handle, so it can be applied again after
    // the tree is rebuilt. A collapsed item is removed, so the map holds open ones.
    if (CCtrlTree::IsItemExpanded(notice.item))
        m_expandedItems[id] = true;
    else
        m_expandedItems.erase(id);
}

// Asks for the bot that belongs to the token and stores its names if it is found. The answer is
// awaited, hence the wait cursor around the call.
void CPrintExpSettingsView::CheckBot()
{
    COptExport& set = GetSetting();
    const bool wasNamed = !set.m_telegramBotName.IsEmpty();
    CPrintExpBotInfo bot;
    CString error;
    m_host.SetWaitCursor(true);
    const bool found = LookUpPrintExpBot(set.m_telegramBotToken, bot, error);
    m_host.SetWaitCursor(false);
    if (found) {
        set.m_telegramBotName = bot.name;
        set.m_telegramBotUserName = bot.userName;
    }
    Refresh(kSetBot);
    // The layout of the row changes when the first name appears, so the spans are computed again
    // in that case and not at each check.
    if (wasNamed != !set.m_telegramBotName.IsEmpty() && m_settingsTree.GetSafeHwnd() != nullptr)
        m_settingsTree.UpdateAutoSpans();
    // The answer comes from outside: it must not add links or commands to the balloon.
    if (!found && !set.m_telegramBotToken.IsEmpty())
        m_host.PointAtSetting(static_cast<int>(kSetBotToken), EscapeMarkup(error), kBalloonTime);
}

// The row with the bot is the one whose link is opened here; the address is built from the user
// name that CheckBot stored.
void CPrintExpSettingsView::OnTreeLinkClick(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item != nullptr && m_settingsTree.GetItemData(notice.item) == kSetBot)
        ShellOpen(GetTelegramBotLink(GetSetting().m_telegramBotUserName), SW_SHOWNORMAL);
}

void CPrintExpSettingsView::OnTreeEditorShown(NMHDR* header, LRESULT* result)
{
    const CCtrlTreeNotify& notice = NoticeOf(header, result);
    if (notice.item == nullptr || m_settingsTree.GetItemData(notice.item) != kSetBotToken)
        return;
    CCtrlTreeEdit& edit = m_settingsTree.GetVisibleEdit();
    // The editor is given the token from the set, so editing starts from the stored value and not
    // from the text of the cell.
    edit.SetWindowText(GetSetting().m_telegramBotToken);
    // A token reads left to right in every language.
    if (g_bRightToLeft)
        edit.ModifyStyleEx(WS_EX_RTLREADING | WS_EX_RIGHT, 0);
}

// Opens the download page for the button pressed in the balloon; other commands are ignored.
LRESULT CPrintExpSettingsView::OnTipButton(WPARAM command, LPARAM)
{
    if (command == CPrintExpRun::kCommandOneDrive || command == CPrintExpRun::kCommandGoogleDrive)
        ShellOpen(command == CPrintExpRun::kCommandOneDrive ? kOneDriveDownload : kGoogleDriveDownload, SW_SHOWNORMAL);
    return 0;
}
