#include "views/dialogs/VantorDlgProperties.h"

#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kPropertyPhrase = 3890;
constexpr UINT kValuePhrase = 3891;
constexpr int kColumnShare = 50;
constexpr UINT kEmptyPasswordNote = 6301;
constexpr UINT kPasswordWarning = 6303;
constexpr UINT kWarningImagePhrase = 2981;
// The focused cell's frame is its fill darkened by this percent.
constexpr int kFrameDarkening = 10;
// The tree's own window style: a child, visible, with both scroll bars.
constexpr DWORD kTreeStyle = 0x50300000;

}  // namespace

BEGIN_MESSAGE_MAP(CVantorDlgProperties, CVantorDlgMessage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CVantorDlgProperties::CVantorDlgProperties(const CString& text, const CString& caption, UINT style, int treeHeight)
    : CVantorDlgMessage(text, caption, style, CString())
    , m_nTreeHeight(treeHeight)
{
    AddPropertyColumns(*m_tree.GetOwnDataTree());
    m_tree.m_nTreeLines = 0;
    m_tree.m_nRowLines = 1;
    m_tree.m_nColumnLines = 1;
    m_tree.m_nMinRowHeight = UiFieldHeight;
}

CVantorDlgProperties::~CVantorDlgProperties()
{
    if (m_tree.m_hWnd != nullptr)
        m_tree.DestroyWindow();
}

void CVantorDlgProperties::AddPropertyColumns(CDataTree& rows)
{
    for (const auto& [column, title] : {std::pair(kNameColumn, kPropertyPhrase), std::pair(kValueColumn, kValuePhrase)})
        rows.AddColumn(column, CDataStringID(static_cast<int>(title)), 0, -1, kColumnShare, 0, CDataColor(THEME_WINDOW, 0));
}

void CVantorDlgProperties::ShowOwnRows(CDataTree& rows)
{
    AddPropertyColumns(rows);
    m_tree.SetDataTree(&rows, true, true, false);
}

HTREEITEM CVantorDlgProperties::AddValueRow(DWORD itemData, UINT namePhrase, const CString& value, int editKind)
{
    const HTREEITEM row = m_tree.InsertItem(GetPhrase(namePhrase), TVI_ROOT, TVI_LAST);
    m_tree.SetItemText(row, kValueColumn, value);
    m_tree.SetItemEditKind(row, kValueColumn, editKind);
    m_tree.SetItemBold(row, kNameColumn, true);
    m_tree.SetItemData(row, itemData);
    return row;
}

HTREEITEM CVantorDlgProperties::AddNoteRow(const CString& note, UINT imagePhrase)
{
    const HTREEITEM row = m_tree.InsertItem(note, TVI_ROOT, TVI_LAST);
    m_tree.SetItemSpan(row, kNameColumn, kBothColumns);
    if (imagePhrase != 0)
        CCtrlTree::SetItemImage(row, GetPhraseImage(imagePhrase, std::max(1, UiIconSizeClass - 2)));
    if (!note.IsEmpty())
        m_tree.SetItemAutoSpan(row, true);
    m_tree.m_bMergePending = true;
    return row;
}

void CVantorDlgProperties::AddPasswordNotes(bool strongRule)
{
    AddNoteRow(CString(), 0);
    AddNoteRow(GetPhrase(strongRule ? kWeakPasswordPhrase : kEmptyPasswordNote), kNoteImagePhrase);
    AddNoteRow(GetPhrase(kPasswordWarning), kWarningImagePhrase);
}

HTREEITEM CVantorDlgProperties::FindRow(DWORD itemData)
{
    return m_tree.FindItemByData(itemData, TVI_ROOT, true);
}

CString CVantorDlgProperties::GetValue(DWORD itemData)
{
    if (m_tree.GetEditItem() != nullptr)
        m_tree.EndEdit(true, false, false, false);
    return m_tree.GetItemText(FindRow(itemData), kValueColumn);
}

void CVantorDlgProperties::StyleTree()
{
    m_tree.m_bSortable = false;
    m_tree.m_nSelectable = 0;
    m_tree.SetFont(GetPhrase(kPhraseUiFontFaces), GetPhraseInt(kPhraseUiFontSize));
    m_tree.m_background = CDataColor(THEME_WINDOW, 0);
    m_tree.m_textColor = CDataColor(THEME_TEXT, 0);
    m_tree.m_editCellFill = CDataColor(THEME_LINK, 0);
    m_tree.m_editCellFrame = CDataColor(BlendColor(GetThemeColor(THEME_LINK), RGB(0, 0, 0), kFrameDarkening));
    m_tree.m_editCellText = CDataColor(RGB(255, 255, 255));
    m_tree.m_nHeaderHeight = 0;
}

BOOL CVantorDlgProperties::OnInitDialog()
{
    CVantorDlgMessage::OnInitDialog();
    StyleTree();
    m_tree.Create(kTreeStyle, CRect(0, 0, 0, 0), this, kTreeId);
    m_tree.SetDataTree(m_tree.GetDataTree(), true, true, true);
    if (m_tree.GetItemCount() <= 2) {
        m_tree.m_nRowLines = 0;
        m_tree.m_nColumnLines = 0;
    }
    m_tree.RefreshLayout();
    m_tree.Invalidate();
    FitToTree();
    return FALSE;
}

int CVantorDlgProperties::TreeTop() const
{
    return kMargin + std::max(ControlRect(m_textLabel).bottom, ControlRect(m_iconLabel).bottom);
}

void CVantorDlgProperties::FitToTree()
{
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    const int frameWidth = window.Width() - client.Width();
    const int width = std::max(window.Width(), m_tree.GetMaxItemWidth() + 2 * kMargin + frameWidth);
    // Measured at the new width, so that wrapped notes count their rows.
    m_tree.MoveWindow(0, 0, width - 2 * kMargin + GetSystemMetrics(SM_CXVSCROLL), 0);
    m_tree.UpdateAutoSpans();
    const int treeHeight =
        (m_nTreeHeight == kFitRows ? m_tree.GetRowsHeight(m_tree.GetItemCount()) : m_nTreeHeight) + kMargin;
    const int height = TreeTop() + treeHeight + UiHelpMargin + (window.Height() - client.Height());
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
    LayoutButtons();
    PlaceTree();
}

void CVantorDlgProperties::PlaceTree()
{
    CRect client;
    GetClientRect(&client);
    m_tree.MoveWindow(client.left + kMargin, TreeTop(), client.Width() - 2 * kMargin,
        std::max(0, client.Height() - UiHelpMargin - TreeTop()));
    m_tree.Invalidate();
}

void CVantorDlgProperties::OnSize(UINT type, int cx, int cy)
{
    CVantorDlgMessage::OnSize(type, cx, cy);
    if (m_tree.m_hWnd != nullptr)
        PlaceTree();
}

void CVantorDlgProperties::ShowItemTip(const CString& tipText, DWORD itemData, int timeout, int column,
    const CString& button1Text, UINT button1Command, const CString& button2Text, UINT button2Command, UINT iconPhrase)
{
    const HTREEITEM row = FindRow(itemData);
    if (row == nullptr)
        return;
    m_tree.ExpandParents(row, false);
    m_tree.EnsureVisible(row, true);
    const CRect cell = m_tree.GetItemScreenRect(row, true, column, false);
    ShowTipEx(tipText, &cell, timeout, 0, iconPhrase, m_hWnd, 0, TipButton{button1Text, {}, button1Command}, 0,
        TipButton{button2Text, {}, button2Command}, 0);
}

BOOL CVantorDlgProperties::PreTranslateMessage(MSG* message)
{
    const bool formKey = m_bFormKeys && message->message == WM_KEYDOWN
        && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)
        && (message->hwnd == m_hWnd || (message->hwnd == m_tree.m_hWnd && m_tree.GetEditItem() == nullptr));
    if (!formKey)
        return CVantorDlgMessage::PreTranslateMessage(message);
    OnAnswer(message->wParam == VK_RETURN ? IDOK : IDCANCEL);
    return TRUE;
}

bool CVantorDlgProperties::EndedWithEnter(const NMHDR* notification, DWORD itemData) const
{
    const auto* const record = reinterpret_cast<const CCtrlTreeNotify*>(notification);
    return record->enter && m_tree.GetItemData(record->item) == itemData;
}
