#include "sharing/dialogs/VantorDlgSharing.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/VantorDoc.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/shell/ClipboardText.h"
#include "sharing/share/VantorSharedFileClient.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kShareSharingPhrase = 6601;
// OK and Cancel; a single button.
constexpr UINT kShareOpenStyle = 257;
constexpr UINT kShareShareStyle = 256;
constexpr UINT kShareCloseButtonPhrase = 3677;
constexpr UINT kShareIconPhrase = 5440;
constexpr UINT kShareShareCodePhrase = 6607;
constexpr UINT kShareShareLinkPhrase = 6605;
constexpr UINT kShareStopPhrase = 6609;
constexpr UINT kShareStopIconPhrase = 2617;
constexpr UINT kShareViewOnlyPhrase = 5451;
constexpr UINT kShareNoteIconPhrase = 3918;
constexpr UINT kShareOpenHintPhrase = 6612;
constexpr UINT kShareSharedHintPhrase = 6608;
constexpr UINT kShareOpenTextPhrase = 6610;
constexpr UINT kShareShareTextPhrase = 6603;
constexpr UINT kShareNotSharedPhrase = 6604;
constexpr UINT kShareSharedPhrase = 6606;
constexpr UINT kShareVersionPhrase = 1765;
constexpr UINT kShareEnterValuePhrase = 5810;
constexpr UINT kShareNotRetrievedPhrase = 6613;
constexpr UINT kShareNotSharedFailurePhrase = 6614;
constexpr UINT kShareWarningPhrase = 2981;
constexpr UINT kShareYesPhrase = 2616;
constexpr UINT kShareNoPhrase = 2617;
constexpr int kShareViewOnlyColor = 9;
constexpr int kShareViewOnlyCheckedColor = 8;
constexpr int kShareNameWidth = 45;
constexpr int kShareValueWidth = 55;

CString ShareNotSharedText()
{
    return GetPhrase(kShareShareTextPhrase) + L" " + GetPhrase(kShareNotSharedPhrase);
}

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgSharing, CVantorDlgProperties)
    ON_NOTIFY(TREEN_LINKCLICK, kTreeId, &CVantorDlgSharing::OnTreeLinkClick)
    ON_NOTIFY(TREEN_UPDATED, kTreeId, &CVantorDlgSharing::OnTreeCheckChanged)
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CVantorDlgSharing::OnTipCommand)
END_MESSAGE_MAP()

CVantorDlgSharing::CVantorDlgSharing(CVantorDoc* document)
    : CVantorDlgProperties(GetPhrase(document == nullptr ? kShareOpenTextPhrase : kShareShareTextPhrase), GetPhrase(kShareSharingPhrase),
          document == nullptr ? kShareOpenStyle : kShareShareStyle, kFitRows)
    , m_document(document)
{
    m_bFormKeys = true;
}

BOOL CVantorDlgSharing::OnInitDialog()
{
    CVantorDlgProperties::OnInitDialog();
    m_tree.SetImageSize(1);
    if (m_document == nullptr) {
        ShowOpenLayout();
        return FALSE;
    }
    ButtonOf(IDOK).SetWindowText(GetPhrase(kShareCloseButtonPhrase));
    if (m_document->IsSharedFile())
        ShowSharedLayout();
    else
        ShowNotSharedLayout();
    return TRUE;
}

void CVantorDlgSharing::SetDescription(const CString& description)
{
    text = description;
    m_textLabel.SetWindowText(description);
    m_tree.RefreshLayout();
    FitToTree();
}

HTREEITEM CVantorDlgSharing::AddLinkRow(DWORD itemData, UINT phrase, UINT imagePhrase)
{
    const HTREEITEM row = m_tree.InsertItem(GetPhrase(phrase) + L" \u00BB", TVI_ROOT, TVI_LAST);
    m_tree.SetItemData(row, itemData);
    m_tree.SetItemLink(row, kNameColumn, true);
    CCtrlTree::SetItemImage(row, GetPhraseImage(imagePhrase, std::max(1, UiIconSizeClass - 2)));
    return row;
}

void CVantorDlgSharing::AddHint(UINT phrase)
{
    AddNoteRow(CString(), 0);
    AddNoteRow(GetPhrase(phrase), kShareNoteIconPhrase);
}

void CVantorDlgSharing::ShowOpenLayout()
{
    m_tree.DeleteAllItems();
    const HTREEITEM code = AddValueRow(kShareCodeRow, kShareShareCodePhrase, CString(), kEditText);
    m_tree.SetItemText(code, kNameColumn, GetPhrase(kShareShareCodePhrase) + L":");
    m_tree.SetItemBold(code, kNameColumn, true, false, kValueColumn);
    CCtrlTree::SetItemImage(code, GetPhraseImage(kShareIconPhrase, 0));
    const HTREEITEM viewOnly = m_tree.InsertItem(GetPhrase(kShareViewOnlyPhrase), TVI_ROOT, TVI_LAST);
    m_tree.SetItemData(viewOnly, kViewOnlyRow);
    m_tree.SetItemStyle(viewOnly, CCtrlTree::kCheckBoxKind | CCtrlTree::kIndependentCheck);
    StyleViewOnly(viewOnly);
    AddHint(kShareOpenHintPhrase);
    SetDescription(GetPhrase(kShareOpenTextPhrase));
    m_tree.EditItem(FindRow(kShareCodeRow), kValueColumn, false, 0);
}

void CVantorDlgSharing::ShowNotSharedLayout()
{
    m_tree.DeleteAllItems();
    const HTREEITEM link = AddLinkRow(kShareLinkRow, kShareShareLinkPhrase, kShareIconPhrase);
    m_tree.SetItemBold(link, kNameColumn, true);
    m_tree.SetItemSpan(link, kNameColumn, kBothColumns);
    SetDescription(ShareNotSharedText());
}

void CVantorDlgSharing::ShowSharedLayout()
{
    m_tree.DeleteAllItems();
    const CObjSchool& school = *m_document->GetSchool();
    const HTREEITEM code = AddValueRow(kShareCodeRow, kShareShareCodePhrase, school.m_strShareCode, kEditNone);
    m_tree.SetItemText(code, kNameColumn, GetPhrase(kShareShareCodePhrase) + L":");
    m_tree.SetItemBold(code, kNameColumn, true, false, kValueColumn);
    m_tree.SetItemLink(code, kValueColumn, true);
    CCtrlTree::SetItemImage(code, GetPhraseImage(kShareIconPhrase, 0));
    AddNoteRow(CString(), 0);
    AddLinkRow(kStopLinkRow, kShareStopPhrase, kShareStopIconPhrase);
    AddHint(kShareSharedHintPhrase);
    CString version;
    version.Format(L" %s %d.", static_cast<LPCTSTR>(GetPhrase(kShareVersionPhrase)), school.m_shareVersion);
    SetDescription(GetPhrase(kShareShareTextPhrase) + L" " + GetPhrase(kShareSharedPhrase) + version);
}

void CVantorDlgSharing::StyleViewOnly(HTREEITEM row)
{
    const bool checked = m_tree.GetCheck(row);
    m_tree.SetItemColor(row, kNameColumn, GetThemeColor(checked ? kShareViewOnlyCheckedColor : kShareViewOnlyColor));
    m_tree.SetItemBold(row, kNameColumn, checked, true);
}

void CVantorDlgSharing::OnTreeLinkClick(NMHDR* notification, LRESULT*)
{
    const auto* const record = reinterpret_cast<const CCtrlTreeNotify*>(notification);
    switch (m_tree.GetItemData(record->item)) {
    case kShareCodeRow:
        CopyShareCode();
        break;
    case kShareLinkRow:
        ShareFile();
        break;
    case kStopLinkRow:
        ShowItemTip(GetPhrase(kShareStopPhrase) + L"?", kStopLinkRow, kStopTipTime, kNameColumn, GetPhrase(kShareYesPhrase),
            kStopYesCommand, GetPhrase(kShareNoPhrase), kShareNoPhrase, kShareWarningPhrase);
        break;
    default:
        break;
    }
}

void CVantorDlgSharing::CopyShareCode()
{
    const CString code = m_tree.GetItemText(FindRow(kShareCodeRow), kValueColumn);
    PutTextOnClipboard(m_hWnd, static_cast<LPCTSTR>(code));
}

void CVantorDlgSharing::OnTreeCheckChanged(NMHDR* notification, LRESULT*)
{
    const auto* const record = reinterpret_cast<const CCtrlTreeNotify*>(notification);
    if (record->item != nullptr && m_tree.GetItemData(record->item) == kViewOnlyRow)
        StyleViewOnly(record->item);
}

LRESULT CVantorDlgSharing::OnTipCommand(WPARAM command, LPARAM)
{
    if (command != kStopYesCommand || m_document == nullptr)
        return 0;
    m_document->StopSharing();
    ShowNotSharedLayout();
    RefreshFrameCaptionItems();
    return 0;
}

void CVantorDlgSharing::ShareFile()
{
    const CRect anchor = m_tree.GetItemScreenRect(FindRow(kShareLinkRow), true, kNameColumn, false);
    if (m_document->StartSharing(anchor)) {
        ShowSharedLayout();
        RefreshFrameCaptionItems();
        return;
    }
    ShowFailure(kShareNotSharedFailurePhrase, m_document->GetSharingFailureText(), kShareLinkRow);
}

void CVantorDlgSharing::ShowFailure(UINT phrase, const CString& failureText, DWORD row)
{
    CString tip = GetPhrase(phrase);
    if (!failureText.IsEmpty())
        tip += L"\n\n" + failureText;
    ShowItemTip(tip, row, kFailureTipTime, row == kShareLinkRow ? kNameColumn : kValueColumn);
}

void CVantorDlgSharing::OnAnswer(int result)
{
    if (m_document != nullptr || result != IDOK) {
        CVantorDlgProperties::OnAnswer(result);
        return;
    }
    const HTREEITEM row = FindRow(kShareCodeRow);
    const CRect anchor = m_tree.GetItemScreenRect(row, true, kValueColumn, false);
    if (GetValue(kShareCodeRow).Trim().IsEmpty()) {
        ShowItemTip(GetPhrase(kShareEnterValuePhrase), kShareCodeRow, kTipTime, kValueColumn);
        m_tree.EditItem(row, kValueColumn, false, 0);
        return;
    }
    if (!OpenByShareCode(anchor)) {
        ShowFailure(kShareNotRetrievedPhrase, m_failureText, kShareCodeRow);
        return;
    }
    CVantorDlgProperties::OnAnswer(IDOK);
}

bool CVantorDlgSharing::OpenByShareCode(const RECT& anchor)
{
    const CString code = CVantorSharedFileClient::FormatShareCode(GetValue(kShareCodeRow));
    if (code.IsEmpty())
        return false;
    viewOnly = m_tree.GetCheck(FindRow(kViewOnlyRow));
    m_failureText.Empty();
    auto* const client = new CVantorSharedFileClient(nullptr);
    fetchedFile = client->FetchByShareCode(code, anchor);
    m_failureText = client->GetFailureText();
    client->Release();
    return !fetchedFile.IsEmpty();
}
