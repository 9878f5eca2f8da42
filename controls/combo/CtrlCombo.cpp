#include "controls/combo/CtrlCombo.h"

#include "controls/paint/BaseBrushes.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/display/SystemParameters.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ControlParent.h"
#include "vocabulary/ProgramLanguage.h"

#include <atomic>

thread_local CCtrlCombo* g_pDroppedCombo = nullptr;

namespace {

constexpr COLORREF kHighlightedEditText = RGB(17, 89, 31);
// How far a mirrored list may reach past the combo's right edge.
constexpr int kListOverhang = 5;

// Every combo box's list is of the one list class, whose procedure this is.
std::atomic<WNDPROC> g_previousListProcedure{nullptr};

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlCombo, CComboBox)

BEGIN_MESSAGE_MAP(CCtrlCombo, CComboBox)
    ON_WM_SYSCHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR()
    ON_WM_CTLCOLOR_REFLECT()
    ON_CONTROL_REFLECT(CBN_DROPDOWN, &CCtrlCombo::OnDropDown)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, &CCtrlCombo::OnCloseUp)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_GETTEXT()
    ON_WM_GETTEXTLENGTH()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCtrlCombo::~CCtrlCombo()
{
    if (g_pDroppedCombo == this)
        g_pDroppedCombo = nullptr;
    m_scrollBars.Detach();
}

void CCtrlCombo::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // The face fills the whole client area, which an editable combo shares with its edit.
    ModifyStyle(0, CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_CLIPCHILDREN);
    SetExtendedUI(FALSE);
}

void CCtrlCombo::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    item->itemHeight = static_cast<UINT>(ItemHeight());
}

void CCtrlCombo::DrawItem(LPDRAWITEMSTRUCT item)
{
    CCtrlComboBase::DrawItem(item);
}

// Keys go straight to the window, so that a dialog does not take the arrows or Enter.
BOOL CCtrlCombo::PreTranslateMessage(MSG* message)
{
    if (message->message == WM_KEYDOWN || message->message == WM_KEYUP) {
        ::TranslateMessage(message);
        ::DispatchMessage(message);
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(message);
}

void CCtrlCombo::OnSysChar(UINT, UINT, UINT) {}

// An animated list would slide open before the themed bars are on it.
void CCtrlCombo::OnLButtonDown(UINT, CPoint)
{
    BOOL animated = FALSE;
    ::SystemParametersInfo(SPI_GETCOMBOBOXANIMATION, 0, &animated, 0);
    ::SystemParametersInfo(SPI_SETCOMBOBOXANIMATION, 0, nullptr, 0);
    Default();
    ::SystemParametersInfo(SPI_SETCOMBOBOXANIMATION, 0, animated ? reinterpret_cast<PVOID>(TRUE) : nullptr, 0);
}

HBRUSH CCtrlCombo::OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
{
    const HBRUSH brush = reinterpret_cast<HBRUSH>(Default());
    if (ctlColor == CTLCOLOR_LISTBOX && control)
        TakeOverList(control->m_hWnd);
    else if (ctlColor == CTLCOLOR_EDIT)
        dc->SetTextColor(highlighted ? kHighlightedEditText : GetThemeColor(THEME_TEXT));
    return brush;
}

void CCtrlCombo::TakeOverList(HWND list)
{
    // A window made again has a list of its own.
    if (list != m_list) {
        m_list = list;
        g_previousListProcedure.store(reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCtrlCombo::ListWindowProc))));
    }
    if (g_bRightToLeft) {
        RECT combo{};
        RECT dropped{};
        ::GetWindowRect(m_hWnd, &combo);
        ::GetWindowRect(list, &dropped);
        if (dropped.right > combo.right + kListOverhang)
            ::SetWindowPos(list, nullptr, combo.right - (dropped.right - dropped.left), dropped.top, 0, 0,
                SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_scrollBars.IsAttached())
        return;
    for (int border = 0; border < 4; ++border) {
        m_scrollBars.m_colors[CCtrlScrollBarColors::kHorizontalBorders + border] = CDataColor(THEME_LINE, 0);
        m_scrollBars.m_colors[CCtrlScrollBarColors::kVerticalBorders + border] = CDataColor(THEME_LINE, 0);
    }
    // The bar then stands beside an odd column, which has the alternate colour.
    if (columnWidths.size() % 2 == 0 && !columnWidths.empty()) {
        m_scrollBars.m_colors[CCtrlScrollBarColors::kBackgroundStart] = CDataColor(alternateColumnColor);
        m_scrollBars.m_colors[CCtrlScrollBarColors::kBackgroundEnd] = CDataColor(alternateColumnColor);
    }
    m_scrollBars.Attach(CWnd::FromHandle(list), CCtrlScrollBars::kBoth, false);
    m_scrollBars.UpdateBars();
}

LRESULT CCtrlCombo::ListWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CCtrlCombo* const open = g_pDroppedCombo; open && open->m_list == list) {
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        switch (message) {
        case WM_MOUSEMOVE: open->OnListMouseMove(list, point); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: open->OnListLButtonDown(list, point); return 0;
        case WM_LBUTTONUP: open->OnListLButtonUp(list, point); return 0;
        default: break;
        }
    }
    return ::CallWindowProc(g_previousListProcedure.load(), list, message, wParam, lParam);
}

HBRUSH CCtrlCombo::CtlColor(CDC* dc, UINT)
{
    dc->SetTextColor(GetThemeColor(THEME_TEXT));
    return GetEditBrush();
}

void CCtrlCombo::OnDropDown()
{
    g_pDroppedCombo = this;
    SetChanged(false);
}

void CCtrlCombo::OnCloseUp()
{
    if (g_pDroppedCombo == this)
        g_pDroppedCombo = nullptr;
    Invalidate(FALSE);
    UpdateWindow();
    if (!IsChanged())
        return;
    SetChanged(false);
    SendCommandToParent(m_hWnd, CBN_SELCHANGE);
}

void CCtrlCombo::OnSetFocus(CWnd*)
{
    Default();
    Invalidate(FALSE);
}

void CCtrlCombo::OnKillFocus(CWnd*)
{
    Default();
    Invalidate(FALSE);
}

BOOL CCtrlCombo::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlCombo::OnNcPaint() {}

void CCtrlCombo::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    CComboBox::GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    DrawFace(dc.m_pDC);
}

int CCtrlCombo::OnGetText(int capacity, LPTSTR buffer)
{
    if (capacity <= 0 || !buffer)
        return 0;
    const CString& text = GetDisplayText();
    const std::wstring_view shown(text, static_cast<std::size_t>(text.GetLength()));
    return static_cast<int>(CopyToBuffer(shown, buffer, static_cast<std::size_t>(capacity)));
}

// The records and the checked set go with the items of the window.
void CCtrlCombo::OnDestroy()
{
    DeleteAllItems();
    Default();
}

UINT CCtrlCombo::OnGetTextLength()
{
    return static_cast<UINT>(GetDisplayText().GetLength());
}
