#include "sharing/dialogs/VantorDlgServerSettings.h"

#include "controls/ControlMessages.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "graphics/GrfxUiMetrics.h"
#include "sharing/client/VantorRemoteServerSettings.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr UINT kAddPhrase = 3673;
constexpr UINT kDeletePhrase = 3924;
constexpr UINT kWarningPhrase = 2981;
constexpr int kSettingsRowsModel = 1;
constexpr int kTipAnchorWidth = 40;

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgServerSettings, CVantorDlgProperties)
    ON_NOTIFY(TREEN_LINKCLICK, kTreeId, &CVantorDlgServerSettings::OnLinkClicked)
    ON_MESSAGE(WM_APP_TIP_COMMAND, &CVantorDlgServerSettings::OnTipCommand)
END_MESSAGE_MAP()

CVantorDlgServerSettings::CVantorDlgServerSettings(UINT textPhrase, UINT captionPhrase, UINT style,
    UINT deleteQuestionPhrase, CVantorRemoteServerSettings* settings)
    : CVantorDlgProperties(GetPhrase(textPhrase), GetPhrase(captionPhrase), style, kTreeHeight)
    , m_rows(this, kSettingsRowsModel)
    , m_ownSettings(settings == nullptr ? std::make_unique<CVantorRemoteServerSettings>() : nullptr)
    , m_settings(settings == nullptr ? m_ownSettings.get() : settings)
    , m_deleteQuestionPhrase(deleteQuestionPhrase)
{
    ShowOwnRows(m_rows);
    m_header = AddSpanningRow(GetPhrase(captionPhrase), kHeaderRow, TVI_ROOT, TVI_LAST, false);
    m_tree.SetItemBold(m_header, kNameColumn, true);
    m_rows.SetExpanded(CCtrlTree::GetNode(m_header), true);
    AddSpanningRow(GetPhrase(kAddPhrase) + L"...", kAddRow, m_header, TVI_FIRST, true);
}

CVantorDlgServerSettings::~CVantorDlgServerSettings() = default;

BOOL CVantorDlgServerSettings::OnInitDialog()
{
    FillFromSettings();
    return CVantorDlgProperties::OnInitDialog();
}

void CVantorDlgServerSettings::OnAnswer(int result)
{
    if (result == IDOK) {
        if (m_tree.GetEditItem() != nullptr)
            m_tree.EndEdit(true, false, false, false);
        SaveToSettings();
    }
    CVantorDlgProperties::OnAnswer(result);
}

CString CVantorDlgServerSettings::AttributeText(CDataXml::xml_node node, LPCTSTR name)
{
    const LPCTSTR value = node.find_attribute(name).value_or_null();
    return value != nullptr ? CString(value) : CString();
}

CDataXml::xml_node CVantorDlgServerSettings::ReplaceSettingsChild(LPCTSTR name)
{
    CDataXml::xml_node settings = m_settings->GetSettingsNode();
    if (const int old = settings.find_child_index(name); old >= 0)
        settings.remove_child_at(static_cast<unsigned>(old), true);
    CDataXml::xml_node child = settings.append_child(CDataXml::node_element);
    child.set_name(name);
    return child;
}

HTREEITEM CVantorDlgServerSettings::AddSpanningRow(
    const CString& text, DWORD data, HTREEITEM parent, HTREEITEM insertAfter, bool link)
{
    const HTREEITEM row = m_tree.InsertItem(text, parent, insertAfter);
    m_tree.SetItemSpan(row, kNameColumn, kBothColumns);
    m_tree.SetItemData(row, data);
    if (link) {
        m_tree.SetItemLink(row, kNameColumn, true);
        m_tree.SetItemLinkButton(row, kNameColumn, true);
    }
    return row;
}

void CVantorDlgServerSettings::AddDeleteRow(HTREEITEM record)
{
    AddSpanningRow(GetPhrase(kDeletePhrase), kDeleteRow, record, TVI_LAST, true);
}

HTREEITEM CVantorDlgServerSettings::FindBelow(HTREEITEM record, DWORD data)
{
    return m_rows.FindItemByData(data, record, true);
}

void CVantorDlgServerSettings::RefreshRows()
{
    if (m_tree.m_hWnd == nullptr)
        return;
    m_tree.RefreshLayout();
    m_tree.Invalidate();
}

CRect CVantorDlgServerSettings::TipAnchor(HTREEITEM row, int column) const
{
    CRect cell = m_tree.GetItemScreenRect(row, true, column, false);
    if (g_bRightToLeft)
        cell.left = std::max(cell.left, cell.right - kTipAnchorWidth);
    else
        cell.right = std::min(cell.right, cell.left + kTipAnchorWidth);
    return cell;
}

void CVantorDlgServerSettings::OnLinkClicked(NMHDR* notification, LRESULT*)
{
    const auto* const record = reinterpret_cast<const CCtrlTreeNotify*>(notification);
    const DWORD data = m_tree.GetItemData(record->item);
    if (data == kAddRow) {
        OnAddClicked();
        RefreshRows();
    } else if (data == kDeleteRow) {
        AskDelete(record->item);
    }
}

void CVantorDlgServerSettings::AskDelete(HTREEITEM deleteRow)
{
    const HTREEITEM record = CCtrlTree::GetParentItem(deleteRow);
    // Plain text: the balloon shows it as it stands.
    const CString question = m_tree.GetItemText(record, kNameColumn) + L'\r' + GetPhrase(m_deleteQuestionPhrase);
    m_deleteRow = deleteRow;
    ++m_deleteAsked;
    const CRect anchor = TipAnchor(deleteRow, kNameColumn);
    ShowTipEx(question, &anchor, kDeleteTipTime, 0, kWarningPhrase, m_hWnd, 0,
        TipButton{GetPhrase(kYesCommand), GetPhraseImage(kYesCommand, UiIconSizeClass), kYesCommand}, 0,
        TipButton{GetPhrase(kNoCommand), GetPhraseImage(kNoCommand, UiIconSizeClass), kNoCommand}, m_deleteAsked);
}

LRESULT CVantorDlgServerSettings::OnTipCommand(WPARAM command, LPARAM value)
{
    if (command != kYesCommand || value != m_deleteAsked || m_deleteRow == nullptr)
        return 0;
    const HTREEITEM record = CCtrlTree::GetParentItem(m_deleteRow);
    m_deleteRow = nullptr;
    OnRecordDeleting(record);
    m_tree.DeleteItem(record);
    RefreshRows();
    return 0;
}
