/*
 * Runs a list view on top of the kit's grid by overriding the hooks the kit calls as rows, cells,
 * editing, keys and focus change. The row hooks keep m_rowData parallel to the grid, so an entry's
 * index is its row number and entry 0 belongs to the header. The cell and editing hooks let the
 * kit act first, then pass a range to the owner or parent through Notify, which waits for the
 * answer. OnInitialUpdate creates the tip and registers the edit control, so it has to run before
 * either is used. Painting, enabling and notifying are skipped while there is no window.
 */
#include "grid/list/ListBase.h"

#include "controls/ControlMessages.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlEdit.h"
#include "platform/grid/controls/GridEditControl.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/KeyState.h"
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
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TIP_QUERY, &CListBase::OnTipQuery)
END_MESSAGE_MAP()

CListBase::CListBase() : m_defaultRowHeight(UiTextHeight) {}

CListBase::~CListBase()
{
    DeleteAllRowData();
}

void CListBase::OnInitialUpdate()
{
    // The kit's own set-up comes first, as the styles, parameters and properties changed below are
    // laid over what it prepares.
    CGXGridView::OnInitialUpdate();
    // Mirrored before the bars attach, so that they take the mirrored side.
    if (g_bRightToLeft)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CGXStyle& standard = GetStylesMap().GetStandardStyle();
    standard.m_interior = CGXInterior{GetThemeColor(THEME_CELL_BACK)};
    standard.m_textColour = GetThemeColor(THEME_EDIT_TEXT);
    m_scrollBars.Attach(this, SB_BOTH, true);
    // What the kit set before the bars attached went to no bar.
    UpdateScrollbars(FALSE);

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
    // Messages can arrive before OnInitialUpdate has created the tip, so both windows are tested.
    // The call below names CWnd, which leaves out whatever the view classes in between would do
    // with the message.
    if (m_hWnd && m_tip.m_hWnd)
        m_tip.RelayEvent(message, false);
    return CWnd::PreTranslateMessage(message);
}

CListRowData* CListBase::GetRowData(int row) const
{
    // Null has two meanings here: the row lies outside the vector, or it has an entry for which
    // CreateRowData gave nothing. Callers have to test the result either way.
    return row >= 0 && row < static_cast<int>(m_rowData.size()) ? m_rowData[row].get() : nullptr;
}

void CListBase::DeleteAllRowData()
{
    // SetRowDataIndex is not told of this. Afterwards GetRowData gives null for every row until
    // rows are inserted again, when OnInsertedRows fills the gap below them with null entries.
    m_rowData.clear();
}

void CListBase::SetEmptyText(const CString& text)
{
    // The text is stored even without a window; the enabling and repainting are then left out, and
    // nothing here makes up for them later.
    m_emptyText = text;
    if (m_hWnd) {
        EnableWindow(text.IsEmpty());
        Invalidate(TRUE);
    }
}

void CListBase::ClearEmptyText()
{
    // Without this test, clearing a text that was not set would still enable the window, even one
    // that had been disabled for another reason.
    if (HasEmptyText())
        SetEmptyText(CString());
}

int CListBase::GetFirstVisibleRow() const
{
    // Row 0 is the header and is not looked at, which leaves 0 free to mean that no row shows.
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

bool CListBase::IsRowFullyVisible(int row) const
{
    if (GetCells().IsRowHidden(row) || row < GetTopRow())
        return false;
    // The kit's method is named in full because this class's GetLastVisibleRow answers something
    // else: the last row not hidden, wherever the list is scrolled.
    const int last = CGXGridView::GetLastVisibleRow();
    return row < last || (row == last && CGXGridView::IsRowFullyVisible(row));
}

CRect CListBase::GetSelectionScreenRect() const
{
    const CRect client = GetGridRect();
    // The client area is the answer until a selected row is found, so the caller gets a usable
    // rectangle with an empty selection or one scrolled out of view.
    CRect found = client;
    const CGXRangeList& selection = GetSelection();
    // The rows show top down, hidden ones left out.
    for (const Shown& shown : GetShownRows()) {
        const bool selected = std::ranges::any_of(selection, [&](const CGXRange& range) {
            // A range of whole rows or of the whole table has no cell bounds of its own; as cells
            // it can be compared by row number.
            const CGXRange cells = range.AsCells(1, 1, GetRowCount(), GetColCount());
            return cells.m_bValid && IsBetween(shown.line, cells.m_nTop, cells.m_nBottom);
        });
        if (!selected)
            continue;
        const CRect row = CalcRectFromRange(WholeRows(shown.line, shown.line));
        // The test asks only for an overlap, and the row's full rectangle is kept, so the result
        // can reach past the client area.
        if (CRect inside; inside.IntersectRect(row, client)) {
            found = row;
            break;
        }
    }
    if (m_hWnd)
        ClientToScreen(&found);
    return found;
}

CRect CListBase::GetPrintRect(CDC* dc) const
{
    CRect page = m_printRect;
    dc->DPtoLP(&page);
    // A mirrored mapping turns left and right round in the conversion, which would give the
    // rectangle a negative width.
    if (page.left > page.right)
        std::swap(page.left, page.right);
    return page;
}

CString CListBase::GetCallbackText(int, int, const CGXStyle&, const CString*)
{
    return CString();
}

void CListBase::OnBeforeDrawCallbackCell(int, int, CGXStyle&, CDC*, const CRect&) {}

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
    // Null entries fill the vector up to the insertion point, as rows may exist without data. With
    // an empty vector, before 1 and count 2, entry 0 becomes null and the new data lands at 1 and
    // 2.
    if (static_cast<int>(m_rowData.size()) < before)
        m_rowData.resize(before);
    // The new data is made in a vector of its own and then moved in, since a unique_ptr cannot be
    // copied. The entries from before onwards shift up by count, keeping their objects.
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
    // The end of erase is exclusive, hence last + 1, and it is held to the size because the vector
    // may be shorter than the grid. Removing rows 2 to 10 from 5 entries erases entries 2, 3 and
    // 4.
    if (first < size)
        m_rowData.erase(m_rowData.begin() + first, m_rowData.begin() + std::min(last + 1, size));
    RenumberFrom(first);
    // In single-row mode the selection follows the current cell, so the row that is current after
    // the removal is selected again.
    if (int row = -1, col = -1; IsSingleRowMode() && GetCurrentCell(row, col))
        SelectRange(WholeRows(row, row));
}

void CListBase::RenumberFrom(int first)
{
    // Rows above first kept their numbers. The loop runs to the grid's row count, not the vector's
    // size, so rows without an entry are reported with null.
    for (int row = first; row <= GetRowCount(); ++row)
        SetRowDataIndex(GetRowData(row), row);
}

BOOL CListBase::SetCurrentCell(int row, int col, UINT flags)
{
    // The old selection has to be saved before the kit changes it, or InvalidatePreviousFrames
    // would not know where the old frames were.
    SavePreviousSelection();
    // The window updates once, after the frames are invalidated too.
    const BOOL moved = CGXGridView::SetCurrentCell(row, col, (flags & ~kGridCellUpdateNow) | kGridCellUpdateScroll);
    InvalidatePreviousFrames();
    InvalidateRangeFrame(nullptr);
    if ((flags & kGridCellUpdateNow) && m_hWnd)
        UpdateWindow();
    CGXRange cell(row, col);
    Notify(WM_APP_LIST_CURRENT_CELL_MOVED, &cell);
    return moved;
}

BOOL CListBase::OnStartEditing(int row, int col)
{
    if (!CGXGridView::OnStartEditing(row, col))
        return FALSE;
    // Saved only once the kit has agreed to edit; RestoreEditText puts this text back if the owner
    // refuses the result.
    m_editStartText = GetCells().GetValue(row, col);
    CGXRange cell(row, col);
    Notify(WM_APP_LIST_EDIT_STARTED, &cell);
    return TRUE;
}

void CListBase::OnModifyCell(int row, int col)
{
    CGXGridView::OnModifyCell(row, col);
    CGXRange cell(row, col);
    Notify(WM_APP_LIST_CELL_MODIFIED, &cell);
}

BOOL CListBase::OnEndEditing(int row, int col)
{
    if (!CGXGridView::OnEndEditing(row, col))
        return FALSE;
    CGXRange cell(row, col);
    // The range is a local passed by address. SendMessage returns after the owner has handled the
    // notice, so its valid flag can be read on the next line.
    Notify(WM_APP_LIST_EDIT_ENDED, &cell);
    // The owner refuses the edit by clearing the range's valid flag.
    if (!cell.m_bValid)
        RestoreEditText(row, col);
    // A refused edit still counts as ended: the refusal changes the text, not the result.
    return TRUE;
}

bool CListBase::RestoreEditText(int row, int col)
{
    CGXControl& control = GetControl(row, col);
    control.SetCurrentText(row, col, m_editStartText);
    // What the edit still shows is not stored over it as the editing ends.
    control.SetModified(false);
    return true;
}

void CListBase::OnKeyDown(UINT key, UINT repeats, UINT flags)
{
    if ((key == 'A' || key == 'a') && GetKeyState(VK_CONTROL) < 0) {
        SelectAll();
        return;
    }
    // In a mirrored list the next column lies to the left, so the arrows are exchanged before the
    // kit turns them into a move.
    if (g_bRightToLeft && (key == VK_LEFT || key == VK_RIGHT))
        key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    CGXGridView::OnKeyDown(key, repeats, flags);
}

BOOL CListBase::ProcessKeys(UINT message, WPARAM key, LPARAM keyData)
{
    // With the switch on, these four keys stop here and the kit does not see them. They count as
    // handled even without a window to send the command to.
    if (m_bKeysAsCommands && message == WM_KEYDOWN) {
        const UINT command = key == VK_INSERT     ? UINT{kListCommandInsert}
                             : key == VK_DELETE   ? UINT{kListCommandDelete}
                             : key == VK_ADD      ? UINT{kListCommandAdd}
                             : key == VK_SUBTRACT ? UINT{kListCommandSubtract}
                                                  : 0U;
        if (command) {
            if (m_hWnd)
                SendMessage(WM_COMMAND, command, 0);
            return TRUE;
        }
    }
    return CGXGridView::ProcessKeys(message, key, keyData);
}

UINT CListBase::OnGridGetDlgCode()
{
    // Inside a dialog too, every key comes to the list.
    return static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS);
}

BOOL CListBase::OnGridLButtonDown(UINT flags, CPoint point)
{
    int row = -1;
    int col = -1;
    // Tested before the kit sees the click, so the corner selects through SelectAll, with its own
    // limits on columns and single-row mode.
    if (HitTest(point, row, col) == GridHit::corner) {
        SelectAll();
        return TRUE;
    }
    return CGXGridView::OnGridLButtonDown(flags, point);
}

void CListBase::OnMouseMove(UINT flags, CPoint point)
{
    CGXGridView::OnMouseMove(flags, point);
    // A drag whose button went up outside the window ends here.
    if (GetMouseTracking() == kGridTrackSelecting && !(flags & MK_LBUTTON))
        CGXGridView::OnLButtonUp(0, point);
}

void CListBase::OnSetFocus(CWnd* previous)
{
    // The frames take the colour of a list with the focus.
    RedrawNow();
    CGXGridView::OnSetFocus(previous);
}

void CListBase::OnKillFocus(CWnd* next)
{
    int row = -1;
    int col = -1;
    // Focus going to a child, such as a cell's edit window, stays within the list. A null next
    // means that no known window gets the focus, and that counts as leaving.
    const bool away = !next || (next != this && !IsChild(next));
    if (away && GetCurrentCell(row, col)) {
        const CGXControl& control = GetControl(row, col);
        // Just an active edit control holds typed text to be stored; other kinds of control are
        // left as they are.
        if (control.IsActive() && dynamic_cast<const CGXEditControl*>(&control))
            TransferCurrentCell(true);
    }
    RedrawNow();
    CGXGridView::OnKillFocus(next);
}

void CListBase::RedrawNow()
{
    if (!m_hWnd)
        return;
    // Nothing is erased first, which avoids flicker, and UpdateWindow paints before returning
    // instead of waiting for the next paint message.
    Invalidate(FALSE);
    UpdateWindow();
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
    // Whatever the point, the base list answers with an empty rectangle and an id other than
    // kTipToolId.
    info.rect.SetRect(-1, -1, -1, -1);
    info.id = 0;
    return 0;
}

LRESULT CListBase::Notify(UINT message, CGXRange* range)
{
    if (!m_hWnd)
        return 0;
    // A child window has no owner, so for a list inside another window this gives null and the
    // parent is taken.
    HWND target = ::GetWindow(m_hWnd, GW_OWNER);
    if (!target)
        target = ::GetParent(m_hWnd);
    return target ? ::SendMessage(target, message, reinterpret_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(range)) : 0;
}
