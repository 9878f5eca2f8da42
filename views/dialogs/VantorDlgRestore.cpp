#include "views/dialogs/VantorDlgRestore.h"

#include "app/VantorMainFrame.h"
#include "controls/ControlMessages.h"
#include "controls/ShellHelpers.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/files/UtilFileInfo.h"
#include "foundation/files/UtilPath.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/dates/DateTexts.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/win/files/FileSystem.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr UINT kRestoreTextPhrase = 5715;
constexpr UINT kRestoreCaptionPhrase = 5714;
constexpr UINT kTodayPhrase = 5716;
constexpr UINT kYesterdayPhrase = 5717;
constexpr UINT kNoBackupsPhrase = 5718;
constexpr UINT kMonthPhraseBase = 5535;
constexpr UINT kSelectPhrase = 5907;
constexpr UINT kShowImagePhrase = 6103;
// Restore arrow, OK and Cancel.
constexpr UINT kRestoreStyle = 0xC1;
constexpr int kTreeLines = 12;
constexpr int kAnchorWidth = 40;
constexpr int kSelectTipTime = 2000;
constexpr int kLeastPathTipTime = 4000;
constexpr int kPathTipTimePerChar = 55;
constexpr DWORD kMonthShift = 16;

// The last position before `before` that holds the character, never position 0; -1 for none.
int FindBefore(const CString& text, wchar_t character, int before)
{
    for (int at = std::min(before, text.GetLength()) - 1; at > 0; --at) {
        if (text[at] == character)
            return at;
    }
    return -1;
}

// Leading blanks, a sign and the decimal digits: 0 without digits.
int LeadingNumber(const CString& text)
{
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

int NumberBetween(const CString& name, int after, int end)
{
    return LeadingNumber(name.Mid(after + 1, end - after - 1));
}

std::optional<CVantorDlgRestoreFile> ParseBackupName(const CString& name)
{
    // From the end: ".", the second's "-", the minute's "-", "(", the year's "-", the month's "-", the
    // blank before the day.
    int markers[7];
    int before = name.GetLength();
    constexpr wchar_t kMarkers[] = {L'.', L'-', L'-', L'(', L'-', L'-', L' '};
    for (size_t index = 0; index < std::size(kMarkers); ++index) {
        markers[index] = FindBefore(name, kMarkers[index], before);
        if (markers[index] < 0)
            return std::nullopt;
        before = markers[index];
    }
    const auto [d, e, f, g, h, l, m] = markers;
    CVantorDlgRestoreFile backup;
    backup.fullName = name;
    backup.baseName = name.Left(m);
    backup.extension = name.Mid(d);
    const int open = backup.baseName.ReverseFind(L'[');
    const int close = open >= 0 ? backup.baseName.Find(L']', open + 1) : -1;
    if (close >= 0)
        backup.remark = backup.baseName.Mid(open + 1, close - open - 1);
    // The blank and "(" end the year, ")" the second.
    backup.stamp = COleDateTime(NumberBetween(name, h, g - 1), NumberBetween(name, l, h), NumberBetween(name, m, l),
        NumberBetween(name, g, f), NumberBetween(name, f, e), NumberBetween(name, e, d - 1));
    return backup;
}

CString DateText(const COleDateTime& stamp)
{
    return FormatDate(stamp, true, false, false, nullptr);
}

CString TimeText(const COleDateTime& stamp)
{
    return FormatTimeOfDay(stamp.GetHour() * 60 + stamp.GetMinute());
}

bool SameDay(const COleDateTime& first, const COleDateTime& second)
{
    return first.GetYear() == second.GetYear() && first.GetMonth() == second.GetMonth() &&
        first.GetDay() == second.GetDay();
}

bool SameFolder(CString first, CString second)
{
    StripTrailingBackslash(first);
    StripTrailingBackslash(second);
    return !first.IsEmpty() && first.CompareNoCase(second) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgRestore, CVantorDlgProperties)
    ON_NOTIFY(TREEN_ITEMCLICK, kTreeId, &CVantorDlgRestore::OnItemClicked)
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CVantorDlgRestore::OnTipCommand)
END_MESSAGE_MAP()

CVantorDlgRestore::CVantorDlgRestore(const CString& fileName)
    : CVantorDlgProperties(GetPhrase(kRestoreTextPhrase), GetPhrase(kRestoreCaptionPhrase) + L" - " + fileName, kRestoreStyle,
          kTreeLines * UiTextHeight)
{
}

void CVantorDlgRestore::LoadBackups(const std::vector<CString>& names, bool server, const COleDateTimeSpan& shift)
{
    m_bServer = server;
    m_backups.clear();
    m_backups.reserve(names.size());
    for (const CString& name : names) {
        std::optional<CVantorDlgRestoreFile> backup = ParseBackupName(name);
        if (!backup)
            continue;
        if (shift.GetStatus() == COleDateTimeSpan::valid && backup->stamp.GetStatus() == COleDateTime::valid)
            backup->stamp += shift;
        if (!server)
            backup->size = static_cast<int64_t>(GetFileSize64(name));
        m_backups.push_back(std::move(*backup));
    }
    std::stable_sort(m_backups.begin(), m_backups.end(),
        [](const CVantorDlgRestoreFile& first, const CVantorDlgRestoreFile& second) {
            return CompareRestoreFilesByTime(first, second) < 0;
        });
}

CString CVantorDlgRestore::RestoreNameOf(const CVantorDlgRestoreFile& backup)
{
    CString date = DateText(backup.stamp);
    date.Replace(L'/', L'-');
    CString time = TimeText(backup.stamp);
    time.Replace(L':', L'-');
    return backup.baseName + L" " + date + L" " + time + backup.extension;
}

BOOL CVantorDlgRestore::OnInitDialog()
{
    CVantorDlgProperties::OnInitDialog();
    // A click on a backup's date toggles its check.
    m_tree.m_bCheckListMode = true;
    const COleDateTime now(MessageClock::LocalNow());
    bool shown = false;
    for (size_t index = 0; index < m_backups.size(); ++index) {
        const CVantorDlgRestoreFile& backup = m_backups[index];
        if (!m_bServer) {
            const bool copyOfPrevious = index > 0 && backup.stamp == m_backups[index - 1].stamp &&
                backup.size == m_backups[index - 1].size;
            if (backup.size == 0 || copyOfPrevious)
                continue;
        }
        CString time = TimeText(backup.stamp);
        if (!backup.remark.IsEmpty())
            time += L" (" + backup.remark + L")";
        const HTREEITEM row = m_tree.InsertItem(DateText(backup.stamp), GroupOf(backup.stamp, now), TVI_LAST);
        m_tree.SetItemText(row, kValueColumn, time);
        // Check boxes rather than radio buttons: several backups may be restored at once.
        m_tree.SetItemCheckBox(row, true, false, false);
        m_tree.SetItemData(row, static_cast<DWORD>(index));
        shown = true;
    }
    if (!shown) {
        const HTREEITEM row = m_tree.InsertItem(GetPhrase(kNoBackupsPhrase), TVI_ROOT, TVI_LAST);
        m_tree.SetItemSpan(row, kNameColumn, kBothColumns);
        m_tree.SetItemData(row, kNoBackupsRow);
    }
    m_tree.RefreshLayout();
    FitToTree();
    return FALSE;
}

HTREEITEM CVantorDlgRestore::GroupOf(const COleDateTime& stamp, const COleDateTime& now)
{
    DWORD data = 0;
    CString title;
    bool expanded = true;
    if (SameDay(stamp, now)) {
        data = kTodayRow;
        title = GetPhrase(kTodayPhrase);
    } else if (SameDay(stamp, now - COleDateTimeSpan(1, 0, 0, 0))) {
        data = kYesterdayRow;
        title = GetPhrase(kYesterdayPhrase);
    } else {
        data = (static_cast<DWORD>(stamp.GetYear()) << kMonthShift) | static_cast<DWORD>(stamp.GetMonth());
        title.Format(L"%s %d", static_cast<const wchar_t*>(GetPhrase(kMonthPhraseBase + stamp.GetMonth())),
            stamp.GetYear());
        expanded = false;
    }
    if (const HTREEITEM group = m_tree.FindItemByData(data, TVI_ROOT, false))
        return group;
    const HTREEITEM group = m_tree.InsertItem(title, TVI_ROOT, TVI_LAST);
    m_tree.SetItemBold(group, kNameColumn, true);
    m_tree.SetItemData(group, data);
    if (expanded)
        m_tree.Expand(group, CCtrlTree::kExpand, false, false, false);
    return group;
}

const CVantorDlgRestoreFile* CVantorDlgRestore::BackupOfRow(HTREEITEM row) const
{
    if (row == nullptr || CCtrlTree::ItemHasChildren(row))
        return nullptr;
    const DWORD data = m_tree.GetItemData(row);
    return data < m_backups.size() && m_tree.GetItemCheckKind(row) != 0 ? &m_backups[data] : nullptr;
}

bool CVantorDlgRestore::IsInBackupFolder(const CString& path) const
{
    FileInfoRecord info;
    if (m_bServer || !GetFileInfo(path, info) || (info.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    const CString folder = GetPathFolder(path);
    const auto folders = CVantorMainFrame::GetAutoBackupFolders();
    return std::any_of(folders.begin(), folders.end(), [&](const CString& backups) { return SameFolder(folder, backups); });
}

CRect CVantorDlgRestore::LeadingAnchor(HTREEITEM row, int column) const
{
    CRect cell = m_tree.GetItemScreenRect(row, true, column, false);
    if (g_bRightToLeft)
        cell.left = std::max(cell.left, cell.right - kAnchorWidth);
    else
        cell.right = std::min(cell.right, cell.left + kAnchorWidth);
    return cell;
}

void CVantorDlgRestore::OnItemClicked(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    const auto* const click = reinterpret_cast<const CCtrlTreeNotify*>(notification);
    const CVantorDlgRestoreFile* const backup = BackupOfRow(click->item);
    if (backup == nullptr || !IsInBackupFolder(backup->fullName))
        return;
    m_nClicked = static_cast<int>(backup - m_backups.data());
    const CRect anchor = LeadingAnchor(click->item, click->column);
    const CString text = g_bRightToLeft ? L"<" + backup->fullName : backup->fullName;
    const int timeout = std::max(kLeastPathTipTime, kPathTipTimePerChar * backup->fullName.GetLength());
    ShowTipEx(text, &anchor, timeout, 0, 0, m_hWnd, 0,
        TipButton{GetPhrase(kShowCommand), GetPhraseImage(kShowImagePhrase, 1), kShowCommand}, 0, TipButton{}, 0);
}

LRESULT CVantorDlgRestore::OnTipCommand(WPARAM command, LPARAM)
{
    if (command != kShowCommand || m_nClicked < 0 || static_cast<size_t>(m_nClicked) >= m_backups.size())
        return 0;
    const CString& path = m_backups[static_cast<size_t>(m_nClicked)].fullName;
    if (IsInBackupFolder(path))
        ShowFileInExplorer(path, SW_SHOWNORMAL);
    return 0;
}

void CVantorDlgRestore::OnAnswer(int result)
{
    chosenBackups.clear();
    restoreNames.clear();
    if (result == IDOK) {
        const CCtrlTreeChoices& checked = m_tree.GetChoices();
        for (int index = 0; index < checked.GetCount(); ++index) {
            if (const CVantorDlgRestoreFile* const backup = BackupOfRow(checked.GetAt(index).item)) {
                chosenBackups.push_back(backup->fullName);
                restoreNames.push_back(RestoreNameOf(*backup));
            }
        }
        const HTREEITEM first = m_tree.GetRootItem();
        if (chosenBackups.empty() && first != nullptr && m_tree.GetItemData(first) != kNoBackupsRow) {
            const CRect anchor = LeadingAnchor(first, kValueColumn);
            ShowTip(GetPhrase(kSelectPhrase), &anchor, kSelectTipTime, 0, 0, m_hWnd);
            return;
        }
    }
    CVantorDlgProperties::OnAnswer(result);
}
