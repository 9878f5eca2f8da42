#include "grid/list/ListBase.h"

#include "controls/ControlMessages.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlEdit.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT kInformationPhrase = 3466;
constexpr int kTipToolId = 1;

}  // namespace

IMPLEMENT_DYNCREATE(CListBase, CGXGridView)

BEGIN_MESSAGE_MAP(CListBase, CGXGridView)
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_APP_TIP_QUERY, &CListBase::OnTipQuery)
END_MESSAGE_MAP()

CListBase::CListBase() : m_defaultRowHeight(UiTextHeight) {}

CListBase::~CListBase()
{
    DeleteAllRowData();
}

void CListBase::OnInitialUpdate()
{
    CGXGridView::OnInitialUpdate();
    // Mirrored before the bars attach, so that they take the mirrored side.
    if (g_bRightToLeft)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CGXStyle& standard = GetStylesMap().GetStandardStyle();
    standard.m_interior = CGXInterior{GetThemeColor(THEME_CELL_BACK)};
    standard.m_textColour = GetThemeColor(THEME_EDIT_TEXT);
    m_scrollBars.Attach(this, SB_BOTH, true);

    CGXGridParam& param = GetParam();
    param.m_bDirectCutPaste = false;
    param.m_bDirectCopyPaste = false;
    param.m_hideCurrentCell = kGridHideCurrentCell;
    param.m_clipboardFlags = kGridClipBelowHeaders | kGridClipUnicodeText | kGridClipCutOff;
    param.m_bDrawOffScreen = true;
    CGXProperties& properties = GetProperties();
    properties.SetColor(kGridColourBackground, GetThemeColor(THEME_WINDOW));
    properties.SetColor(kGridColourDraggingLine, GetThemeColor(THEME_LINE));
    properties.SetColor(kGridColourTrackingLine, GetThemeColor(THEME_LINE));

    m_tip.Create(this);
    m_tip.SetImage(GetPhraseImage(kInformationPhrase, 2));
    m_tip.pointerSide = CCtrlTip::kBelow;
    m_tip.AddTool(this, kTipToolId, CDataStringID(), CRect(0, 0, 0, 0));

    RegisterControl(kListEditControl, std::make_unique<CListCtrlEdit>(this), kGridControlListByName,
        kListEditControlName);
}

BOOL CListBase::PreTranslateMessage(MSG* message)
{
    if (m_hWnd && m_tip.m_hWnd)
        m_tip.RelayEvent(message, false);
    return CWnd::PreTranslateMessage(message);
}

CListRowData* CListBase::GetRowData(int row) const
{
    return row >= 0 && row < static_cast<int>(m_rowData.size()) ? m_rowData[row].get() : nullptr;
}

void CListBase::DeleteAllRowData()
{
    m_rowData.clear();
}

void CListBase::SetEmptyText(const CString& text)
{
    m_emptyText = text;
    if (m_hWnd) {
        EnableWindow(text.IsEmpty());
        Invalidate(TRUE);
    }
}

void CListBase::ClearEmptyText()
{
    if (HasEmptyText())
        SetEmptyText(CString());
}

int CListBase::GetFirstVisibleRow() const
{
    for (int row = 1; row <= GetRowCount(); ++row) {
        if (!GetCells().IsRowHidden(row))
            return row;
    }
    return 0;
}

int CListBase::GetLastVisibleRow() const
{
    for (int row = GetRowCount(); row >= 1; --row) {
        if (!GetCells().IsRowHidden(row))
            return row;
    }
    return 0;
}

CString CListBase::GetCallbackText(int, int, const CGXStyle&, const CString*)
{
    return CString();
}

void CListBase::OnBeforeDrawCallbackCell(int, int, CGXStyle&, CDC*, const CRect&) {}

COLORREF CListBase::GetRowColor(int, int)
{
    return GetThemeColor(THEME_WINDOW);
}

BOOL CListBase::IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style)
{
    return !GetCells().IsRowHidden(row) && CGXGridView::IsCellEditable(row, col, text, flags, style);
}

std::unique_ptr<CListRowData> CListBase::CreateRowData()
{
    return nullptr;
}

void CListBase::SetRowDataIndex(CListRowData*, int) {}

void CListBase::OnInsertedRows(int before, int count)
{
    CGXGridView::OnInsertedRows(before, count);
    if (static_cast<int>(m_rowData.size()) < before)
        m_rowData.resize(before);
    std::vector<std::unique_ptr<CListRowData>> made(count);
    for (auto& data : made)
        data = CreateRowData();
    m_rowData.insert(m_rowData.begin() + before, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    RenumberFrom(before);
}

void CListBase::OnRemovedRows(int first, int last)
{
    CGXGridView::OnRemovedRows(first, last);
    const int size = static_cast<int>(m_rowData.size());
    if (first < size)
        m_rowData.erase(m_rowData.begin() + first, m_rowData.begin() + std::min(last + 1, size));
    RenumberFrom(first);
}

void CListBase::RenumberFrom(int first)
{
    for (int row = first; row <= GetRowCount(); ++row)
        SetRowDataIndex(GetRowData(row), row);
}

void CListBase::OnDraw(CDC* dc)
{
    if (!HasEmptyText()) {
        CGXGridView::OnDraw(dc);
        return;
    }
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetProperties().GetColor(kGridColourBackground));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetThemeColor(THEME_EDIT_TEXT));
    dc->DrawText(m_emptyText, &client, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
}

BOOL CListBase::SetCurrentCell(int row, int col, UINT flags)
{
    if (!CGXGridView::SetCurrentCell(row, col, flags))
        return FALSE;
    const CGXRange cell(row, col);
    Notify(WM_APP_LIST_CURRENT_CELL_MOVED, &cell);
    return TRUE;
}

void CListBase::OnEndSelection(const CGXRange& changed)
{
    CGXGridView::OnEndSelection(changed);
    Notify(WM_APP_LIST_SELECTION_CHANGED, &changed);
}

BOOL CListBase::OnStartEditing(int row, int col)
{
    if (!CGXGridView::OnStartEditing(row, col))
        return FALSE;
    const CGXRange cell(row, col);
    Notify(WM_APP_LIST_EDIT_STARTED, &cell);
    return TRUE;
}

void CListBase::OnModifyCell(int row, int col)
{
    CGXGridView::OnModifyCell(row, col);
    const CGXRange cell(row, col);
    Notify(WM_APP_LIST_CELL_MODIFIED, &cell);
}

BOOL CListBase::OnEndEditing(int row, int col)
{
    const CGXRange cell(row, col);
    Notify(WM_APP_LIST_EDIT_ENDED, &cell);
    return CGXGridView::OnEndEditing(row, col);
}

int CListBase::OnMouseActivate(CWnd*, UINT hitTest, UINT message)
{
    int answer = MA_ACTIVATE;
    // Not the frame's active view: a list activates as a control does.
    return OnGridMouseActivate(hitTest, message, answer) ? answer : MA_ACTIVATE;
}

LRESULT CListBase::OnTipQuery(WPARAM tool, LPARAM)
{
    CCtrlTipToolInfo& info = *reinterpret_cast<CCtrlTipToolInfo*>(tool);
    info.rect.SetRect(-1, -1, -1, -1);
    info.id = 0;
    return 0;
}

LRESULT CListBase::Notify(UINT message, const CGXRange* range)
{
    if (!m_hWnd)
        return 0;
    HWND target = ::GetWindow(m_hWnd, GW_OWNER);
    if (!target)
        target = ::GetParent(m_hWnd);
    return target ? ::SendMessage(target, message, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(range)) : 0;
}
