#include "views/dialogs/VantorDlgAutoBackup.h"

#include "controls/ShellHelpers.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/files/UtilFolder.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/PhraseLookup.h"

#include <cwchar>

namespace {

constexpr UINT kAutoBackupTextPhrase = 6099;
constexpr UINT kAutoBackupCaptionPhrase = 3262;
// The safe, OK and Cancel.
constexpr UINT kAutoBackupStyle = 0xE1;
constexpr UINT kEnabledPhrase = 6100;
constexpr UINT kFolderPhrase = 5204;
constexpr UINT kOtherFolderPhrase = 6396;
constexpr UINT kLimitPhrase = 6101;
constexpr UINT kMegabytesPhrase = 6104;
constexpr UINT kOpenImagePhrase = 6103;
constexpr UINT kDeleteImagePhrase = 3257;
constexpr UINT kYesPhrase = 2616;
constexpr UINT kNoPhrase = 2617;
constexpr UINT kMissingValuePhrase = 5810;
constexpr int kNameShare = 60;
constexpr int kValueShare = 40;
constexpr int kLinkWidth = 23;
constexpr int kCentred = 2;
constexpr int kSmallImages = 1;

CString LimitText(int megabytes)
{
    CString text;
    text.Format(L"%d %s", megabytes, static_cast<const wchar_t*>(GetPhrase(kMegabytesPhrase)));
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgAutoBackup, CVantorDlgProperties)
    ON_NOTIFY(TREEN_ITEMEDITED, kTreeId, &CVantorDlgAutoBackup::OnItemEdited)
    ON_NOTIFY(TREEN_LINKCLICK, kTreeId, &CVantorDlgAutoBackup::OnLinkClicked)
END_MESSAGE_MAP()

CVantorDlgAutoBackup::CVantorDlgAutoBackup(const CVantorAutoBackupSettings& start)
    : CVantorDlgProperties(GetPhrase(kAutoBackupTextPhrase), GetPhrase(kAutoBackupCaptionPhrase), kAutoBackupStyle, kFitRows)
    , settings(start)
{
    CDataTree& rows = *m_tree.GetOwnDataTree();
    rows.GetColumn(kNameColumn)->widthShare = kNameShare;
    rows.GetColumn(kValueColumn)->widthShare = kValueShare;
}

BOOL CVantorDlgAutoBackup::OnInitDialog()
{
    CVantorDlgProperties::OnInitDialog();
    for (const int column : {kDeleteColumn, kOpenColumn})
        m_tree.InsertColumn(column, CString(), kCentred, kLinkWidth, -1, static_cast<COLORREF>(-1));
    m_tree.SetImageSize(kSmallImages);

    const HTREEITEM enabled = AddRow(TVI_ROOT, kEnabledRow, GetPhrase(kEnabledPhrase) + L"?",
        GetPhrase(settings.afterSave ? kYesPhrase : kNoPhrase), kEditYesNo);
    const HTREEITEM folder =
        AddRow(enabled, kFolderRow, GetPhrase(kFolderPhrase) + L":", settings.folder, kEditFolder);
    AddLink(folder, kOpenColumn, kOpenImagePhrase);
    const HTREEITEM other =
        AddRow(enabled, kOtherFolderRow, GetPhrase(kOtherFolderPhrase) + L":", settings.otherFolder, kEditFolder);
    m_tree.SetItemSpan(other, kValueColumn, 1);
    AddLink(other, kDeleteColumn, kDeleteImagePhrase);
    AddLink(other, kOpenColumn, kOpenImagePhrase);
    AddRow(enabled, kLimitRow, GetPhrase(kLimitPhrase) + L":", LimitText(settings.diskLimit), kEditNumber);
    m_tree.m_nRowLines = 1;
    m_tree.m_nColumnLines = 1;
    m_tree.RefreshLayout();
    FitToTree();
    UpdateStates();
    return FALSE;
}

HTREEITEM CVantorDlgAutoBackup::AddRow(HTREEITEM parent, DWORD data, const CString& name, const CString& value,
    int editKind)
{
    const HTREEITEM row = m_tree.InsertItem(name, parent, TVI_LAST);
    m_tree.SetItemText(row, kValueColumn, value);
    m_tree.SetItemEditKind(row, kValueColumn, editKind);
    m_tree.SetItemBold(row, kValueColumn, true);
    m_tree.SetItemSpan(row, kValueColumn, kBothColumns);
    m_tree.SetItemData(row, data);
    return row;
}

void CVantorDlgAutoBackup::AddLink(HTREEITEM row, int column, UINT imagePhrase)
{
    m_tree.SetItemText(row, column, GetPhraseImage(imagePhrase, kSmallImages).GetKeyText());
    m_tree.SetItemEditKind(row, column, kEditReadOnlyChoices);
    m_tree.SetItemLink(row, column, true);
    m_tree.SetItemLinkButton(row, column, true);
}

void CVantorDlgAutoBackup::UpdateStates()
{
    const HTREEITEM enabled = FindRow(kEnabledRow);
    m_tree.Expand(enabled, settings.afterSave ? CCtrlTree::kExpand : CCtrlTree::kCollapse, true, true, false);
    for (const auto& [data, kind] : {std::pair{kFolderRow, kEditFolder}, std::pair{kOtherFolderRow, kEditFolder},
             std::pair{kLimitRow, kEditNumber}}) {
        const HTREEITEM row = FindRow(data);
        m_tree.SetItemDisabled(row, kNameColumn, !settings.afterSave, kValueColumn);
        m_tree.SetItemEditKind(row, kValueColumn, kind);
    }
    m_tree.Invalidate();
}

void CVantorDlgAutoBackup::OnItemEdited(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    const auto& edited = *reinterpret_cast<const CCtrlTreeNotify*>(notification);
    const CString text = m_tree.GetItemText(edited.item, kValueColumn);
    switch (m_tree.GetItemData(edited.item)) {
    case kEnabledRow:
        settings.afterSave = text == GetPhrase(kYesPhrase);
        UpdateStates();
        break;
    case kFolderRow: settings.folder = text; break;
    case kOtherFolderRow: settings.otherFolder = text; break;
    case kLimitRow: settings.diskLimit = static_cast<int>(std::wcstol(text, nullptr, 10)); break;
    default: break;
    }
}

void CVantorDlgAutoBackup::OnLinkClicked(NMHDR* notification, LRESULT* result)
{
    *result = 0;
    const auto& clicked = *reinterpret_cast<const CCtrlTreeNotify*>(notification);
    const DWORD data = m_tree.GetItemData(clicked.item);
    if (data != kFolderRow && data != kOtherFolderRow)
        return;
    if (clicked.column == kOpenColumn) {
        const CString folder = m_tree.GetItemText(clicked.item, kValueColumn);
        // A folder that cannot be made or opened gives no message.
        CreateFolderPath(folder);
        ShellOpen(folder, SW_SHOWNORMAL);
    } else if (clicked.column == kDeleteColumn && data == kOtherFolderRow) {
        settings.otherFolder.Empty();
        m_tree.SetItemText(clicked.item, kValueColumn, CString(), true);
    }
}

void CVantorDlgAutoBackup::OnAnswer(int result)
{
    if (result == IDOK && settings.afterSave) {
        if (settings.folder.IsEmpty()) {
            ShowItemTip(GetPhrase(kMissingValuePhrase), kFolderRow, kTipTime, kValueColumn);
            return;
        }
        if (settings.diskLimit <= 0) {
            ShowItemTip(GetPhrase(kMissingValuePhrase), kLimitRow, kTipTime, kValueColumn);
            return;
        }
    }
    CVantorDlgProperties::OnAnswer(result);
}
