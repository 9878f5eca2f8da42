/*
 * Shows a grid of palette colours with optional text boxes around it, follows mouse and keys over
 * them, and reports to the owner window by message. The constructor lays out, creates and shows
 * the window and takes the mouse capture. Cells are plain integers: those from 0 up index the
 * palette, and named constants stand for the boxes. ChangeSelection moves the highlight and sends
 * previews; EndSelection settles the result and Finish reports it and destroys the window, after
 * which the object deletes itself. m_ending shuts out further input once an ending has begun, and
 * m_told keeps OnDestroy from reporting a second one.
 */
#include "controls/color/CtrlColorPopup.h"

#include "controls/ControlMessages.h"
#include "controls/PopupTransition.h"
#include "controls/WindowPlacement.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "foundation/color/DistinctColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/SystemColors.h"
#include "platform/grid/GridDropDown.h"
#include "platform/mfc/dialogs/ColorDialog.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

// Shared by all popups of the process, so a colour copied in one can be pasted in another.
// kColorAutomatic means that nothing has been copied.
constinit std::atomic<COLORREF> g_colorClipboard = kColorAutomatic;

namespace {

constexpr int kBox = CCtrlColorPopup::kBoxSize;
constexpr int kM = CCtrlColorPopup::kMargin;
constexpr int kCount = CCtrlColorPopup::kColorCount;
constexpr int kCols = CCtrlColorPopup::kColumns;
constexpr int kLast = kCount - 1;
// Black and white stand for no colour with some owners; these stay colours.
constexpr COLORREF kNearBlack = RGB(1, 1, 1);
constexpr COLORREF kNearWhite = RGB(254, 254, 254);

// Listed row by row, since CellRect places index i in column i % kCols and row i / kCols. Read it
// through PaletteColor, which may replace black and white.
constexpr std::array<COLORREF, kCount> kPalette = {
    RGB(0, 0, 0), RGB(165, 42, 0), RGB(0, 64, 64), RGB(0, 85, 0), RGB(0, 0, 94), RGB(0, 0, 139),
    RGB(75, 0, 130), RGB(40, 40, 40),
    RGB(139, 0, 0), RGB(255, 104, 32), RGB(139, 139, 0), RGB(0, 147, 0), RGB(56, 142, 142), RGB(0, 0, 255),
    RGB(123, 123, 192), RGB(102, 102, 102),
    RGB(255, 0, 0), RGB(255, 173, 91), RGB(50, 205, 50), RGB(60, 179, 113), RGB(127, 255, 212),
    RGB(125, 158, 192), RGB(128, 0, 128), RGB(127, 127, 127),
    RGB(255, 192, 203), RGB(255, 215, 0), RGB(255, 255, 0), RGB(0, 255, 0), RGB(64, 224, 208),
    RGB(192, 255, 255), RGB(72, 0, 72), RGB(192, 192, 192),
    RGB(255, 228, 225), RGB(210, 180, 140), RGB(255, 255, 224), RGB(152, 251, 152), RGB(175, 238, 238),
    RGB(104, 131, 139), RGB(230, 230, 250), RGB(255, 255, 255),
};

// Looked up at each use: a change of language empties the font cache.
CFont* PopupFont()
{
    return &GetUIFont(false)->screenFont;
}

COLORREF AsPaletteColor(COLORREF colour)
{
    // On a palette device, PALETTERGB makes GDI match the colour against the selected logical
    // palette instead of the system's static colours. Elsewhere it acts like a plain RGB value.
    return PALETTERGB(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

BEGIN_MESSAGE_MAP(CCtrlColorPopup, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATEAPP()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCtrlColorPopup::CCtrlColorPopup(
    int x, int y, COLORREF colour, CWnd* owner, const CCtrlColorTexts& texts, bool blackWhiteNoColor)
    : m_texts(texts)
    , m_initialColor(colour)
    , m_currentColor(colour)
    , m_owner(owner->GetSafeHwnd())
    , m_blackWhiteNoColor(blackWhiteNoColor)
{
    // The palette, the layout and the chosen cell need no window. Layout has to come before
    // CreateEx, which takes its position and size from m_windowRect.
    CreatePalette();
    Layout(x, y);
    m_chosenCell = FindCell(colour);
    const UINT classStyle =
        CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW | (DropShadowsEnabled ? CS_DROPSHADOW : 0);
    const LPCTSTR className =
        AfxRegisterWndClass(classStyle, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    // WS_EX_NOACTIVATE here and SW_SHOWNA below leave activation and focus where they are, so the
    // keys keep going to the owner, which forwards them.
    if (!CreateEx(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, className, L"", WS_POPUP, m_windowRect.left,
            m_windowRect.top, m_windowRect.Width(), m_windowRect.Height(), m_owner, nullptr))
        return;
    // Undone in OnDestroy, which runs however the window comes to its end.
    SetGridDropDownOpen(true);
    // Raised only around the showing; Finish does the same around the destruction.
    g_bPopupTransition = true;
    ShowWindow(SW_SHOWNA);
    g_bPopupTransition = false;
    // With the capture the popup also sees clicks outside itself, which is how such a click can
    // cancel it. The earlier holder is kept for RestoreCapture.
    m_previousCapture = ::SetCapture(m_hWnd);
}

COLORREF CCtrlColorPopup::PaletteColor(int index, bool blackWhiteNoColor)
{
    // The index must lie from 0 to kCount - 1. Drawing, previews, FindCell and the logical palette
    // all take their colours from here, so they agree on the replaced black and white.
    const COLORREF colour = kPalette[static_cast<size_t>(index)];
    if (blackWhiteNoColor && colour == RGB(0, 0, 0))
        return kNearBlack;
    if (blackWhiteNoColor && colour == RGB(255, 255, 255))
        return kNearWhite;
    return colour;
}

void CCtrlColorPopup::CreatePalette()
{
    // The entries follow the record's first one.
    struct {
        // LOGPALETTE declares room for a single entry, while Windows reads palNumEntries of them
        // in a row. The array directly behind it supplies the rest.
        LOGPALETTE head;
        PALETTEENTRY more[kCount - 1];
    } record{};
    record.head.palVersion = 0x300;
    record.head.palNumEntries = kCount;
    for (int i = 0; i < kCount; ++i) {
        const COLORREF colour = PaletteColor(i, m_blackWhiteNoColor);
        // Entry 0 lies in the head and entry i in more[i - 1], so entry 5 is more[4]. The flags of
        // each entry stay zero from the initialisation of the record.
        PALETTEENTRY& entry = i == 0 ? record.head.palPalEntry[0] : record.more[i - 1];
        entry.peRed = GetRValue(colour);
        entry.peGreen = GetGValue(colour);
        entry.peBlue = GetBValue(colour);
    }
    m_palette.CreatePalette(&record.head);
}

void CCtrlColorPopup::Layout(int x, int y)
{
    // All text boxes share one height, taken from the tallest text, and the widest text can make
    // the popup wider than the grid needs.
    int tallest = 0;
    int widest = 0;
    bool anyText = false;
    for (const CString* text :
        {&m_texts.automatic, &m_texts.custom, &m_texts.randomBright, &m_texts.randomDark, &m_texts.noColor}) {
        if (text->IsEmpty())
            continue;
        const CSize extent = CalcTextSize(PopupFont(), *text, -1, nullptr);
        tallest = std::max<int>(tallest, extent.cy);
        widest = std::max<int>(widest, extent.cx);
        anyText = true;
    }
    const int boxHeight = tallest + 2 * kM + 2;
    int width = kCols * kBox + 2 * kM;
    if (anyText)
        width = std::max(width, widest + 2 * kM);
    const int right = width - kM;

    int top = kM;
    int randomBoxes = 0;
    for (auto [cell, rect] : {std::pair{kRandomBrightCell, &m_randomBrightRect}, {kRandomDarkCell, &m_randomDarkRect}}) {
        if (!HasBox(cell))
            continue;
        *rect = CRect(kM, top, right, top + boxHeight);
        top += boxHeight;
        ++randomBoxes;
    }
    const bool automatic = HasBox(kAutomaticCell);
    if (automatic)
        m_automaticRect = CRect(kM, kM, right, kM + boxHeight + kM);
    m_gridTop = kM + (automatic ? boxHeight + 2 * kM : 0) + randomBoxes * (boxHeight + kM);

    // This is the top of the boxes below the grid. The gap between grid and boxes works out as
    // three margins less one for each random box: 3 * kM without any, kM with both.
    int bottom = kRows * kBox + 2 * kM + randomBoxes * boxHeight + 2 * kM + (automatic ? boxHeight + 2 * kM : 0);
    for (auto [cell, rect] : {std::pair{kCustomCell, &m_customRect}, {kNoColorCell, &m_noColorRect}}) {
        if (!HasBox(cell))
            continue;
        *rect = CRect(kM, bottom, right, bottom + boxHeight);
        bottom += boxHeight;
    }
    const int height = bottom + 2 * kM;

    // In a right-to-left layout x is the right edge: with x = 300 and a width of 120 the popup
    // starts at 180.
    const int left = g_bRightToLeft ? x - width : x;
    m_windowRect = CRect(left, y, left + width, y + height);
    FitIntoWorkArea(m_windowRect);
}

void CCtrlColorPopup::FitIntoWorkArea(CRect& window) const
{
    RECT work{};
    GetMonitorWorkArea(&work, nullptr);
    // The shadow falls outside the window, except under Wine, which draws none.
    const int inside = RunningOnWine ? 0 : 3;
    // With a work area ending at 1920 and a popup from 1850 to 1970, the shift is 1920 - 3 - 1970
    // = -53, so the popup ends at 1917 and leaves 3 pixels for the shadow.
    if (window.right > work.right)
        window.OffsetRect(work.right - inside - window.right, 0);
    // Tested after the right edge, so that for a popup too wide for the work area the left edge
    // wins.
    if (window.left < work.left)
        window.OffsetRect(work.left - window.left, 0);
    if (window.bottom > work.bottom) {
        RECT button{};
        ::GetWindowRect(m_owner, &button);
        // Turns the popup from below the button to above it. With a button from 1000 to 1022 and a
        // popup from 1022 to 1222, the shift is -(200 + 22), and the popup then ends at 1000, the
        // button's top.
        window.OffsetRect(0, -(window.Height() + (button.bottom - button.top)));
    }
}

int CCtrlColorPopup::FindCell(COLORREF colour) const
{
    if (colour == kColorAutomatic && HasBox(kAutomaticCell))
        return kAutomaticCell;
    for (int i = 0; i < kCount; ++i) {
        // Compared with the replaced colours: under m_blackWhiteNoColor plain black matches no
        // grid cell and falls through to the custom box, or to kNoCell without one.
        if (PaletteColor(i, m_blackWhiteNoColor) == colour)
            return i;
    }
    return HasBox(kCustomCell) ? kCustomCell : kNoCell;
}

const CString& CCtrlColorPopup::TextOf(int cell) const
{
    // Static, because the function returns a reference that has to outlive the call.
    static const CString none;
    switch (cell) {
    case kAutomaticCell: return m_texts.automatic;
    case kCustomCell: return m_texts.custom;
    case kRandomBrightCell: return m_texts.randomBright;
    case kRandomDarkCell: return m_texts.randomDark;
    case kNoColorCell: return m_texts.noColor;
    default: return none;
    }
}

CRect CCtrlColorPopup::CellRect(int cell) const
{
    switch (cell) {
    case kAutomaticCell: return m_automaticRect;
    case kCustomCell: return m_customRect;
    case kRandomBrightCell: return m_randomBrightRect;
    case kRandomDarkCell: return m_randomDarkRect;
    case kNoColorCell: return m_noColorRect;
    case kNoCell: return CRect();
    default: {
        // The cell number gives column and row by remainder and quotient: if kCols is 8, cell 11
        // lies in column 3 of row 1. HitTest does the reverse, so the two must change together.
        const int left = (cell % kCols) * kBox + kM;
        const int top = m_gridTop + (cell / kCols) * kBox;
        return CRect(left, top, left + kBox, top + kBox);
    }
    }
}

int CCtrlColorPopup::HitTest(CPoint point) const
{
    // The boxes are tested first; only a point outside all of them is looked up in the grid by
    // division.
    for (const int cell : {kCustomCell, kNoColorCell, kRandomBrightCell, kRandomDarkCell, kAutomaticCell}) {
        if (HasBox(cell) && CellRect(cell).PtInRect(point))
            return cell;
    }
    const int x = point.x - kM;
    const int y = point.y - m_gridTop;
    // Has to come before the divisions, which round towards zero: a point one pixel left of the
    // grid would give column 0 and hit a cell.
    if (x < 0 || y < 0)
        return kNoCell;
    const int column = x / kBox;
    const int row = y / kBox;
    if (column >= kCols || row >= kRows)
        return kNoCell;
    const int index = row * kCols + column;
    // Covers a last row that is not completely filled.
    return index < kCount ? index : kNoCell;
}

int CCtrlColorPopup::NextCell(UINT key) const
{
    // Down and right go forwards, up and left backwards. The result may be a grid cell or the
    // Automatic, custom or no-colour box; the keys never lead to the random boxes.
    const bool forward = key == VK_DOWN || key == VK_RIGHT;
    const bool automatic = HasBox(kAutomaticCell);
    const bool custom = HasBox(kCustomCell);
    // Leaving the grid forwards reaches the custom box first, backwards the Automatic box.
    const int pastEnd = custom ? kCustomCell : automatic ? kAutomaticCell : 0;
    const int beforeStart = automatic ? kAutomaticCell : custom ? kCustomCell : kLast;
    // No cell current yet: the move starts from the colour the popup opened with.
    const int from = m_currentCell == kNoCell ? m_chosenCell : m_currentCell;

    if (from >= 0) {
        const int step = key == VK_DOWN || key == VK_UP ? kCols : 1;
        // A step past either end leaves the grid instead of wrapping within a column. With 40
        // cells in 8 columns, down from cell 35 gives 43 and so pastEnd; left from cell 0 gives -1
        // and so beforeStart.
        const int next = forward ? from + step : from - step;
        if (next >= kCount)
            return pastEnd;
        if (next < 0)
            return beforeStart;
        return next;
    }
    switch (from) {
    case kAutomaticCell: return forward ? 0 : (custom ? kCustomCell : kLast);
    case kCustomCell:
        if (key == VK_DOWN)
            return HasBox(kNoColorCell) ? kNoColorCell : 0;
        if (key == VK_RIGHT)
            return automatic ? kAutomaticCell : 0;
        return kLast;
    case kNoColorCell:
        if (key == VK_DOWN)
            return automatic ? kAutomaticCell : 0;
        if (key == VK_UP && custom)
            return kCustomCell;
        break;
    default: break;
    }
    // Reached from a random box, from no cell at all, and from the no-colour box for the moves not
    // handled above. Forwards starts the grid at its first cell, backwards at its last.
    return forward ? 0 : kLast;
}

void CCtrlColorPopup::Redraw(int cell)
{
    if (cell == kNoCell)
        return;
    const CRect rect = CellRect(cell);
    // No erasing is needed, since OnPaint fills the background itself.
    InvalidateRect(&rect, FALSE);
}

void CCtrlColorPopup::ChangeSelection(int cell)
{
    // Mouse moves within one cell stop here; otherwise each of them would send the owner another
    // preview.
    if (cell == m_currentCell)
        return;
    Redraw(m_currentCell);
    m_currentCell = cell;
    Redraw(cell);
    // Painted before the preview is sent, so the highlight does not wait for the owner's handler.
    UpdateWindow();
    // The custom box has no colour until its dialog is done, so it previews the initial one. The
    // random boxes, the no-colour box and kNoCell send nothing, and m_currentColor keeps its last
    // value.
    if (cell == kCustomCell)
        Preview(m_initialColor);
    else if (cell == kAutomaticCell)
        Preview(kColorAutomatic);
    else if (cell >= 0)
        Preview(PaletteColor(cell, m_blackWhiteNoColor));
}

void CCtrlColorPopup::Preview(COLORREF colour)
{
    m_currentColor = colour;
    ::SendMessage(m_owner, WM_APP_COLOR_PREVIEW, colour, 0);
}

void CCtrlColorPopup::EndSelection(bool ok)
{
    // Set before the dialog below can run its message loop, so that mouse, key and activation
    // messages arriving meanwhile do not start a second ending.
    m_ending = true;
    COLORREF colour = m_currentColor;
    if (ok) {
        switch (m_currentCell) {
        case kCustomCell: {
            ::ReleaseCapture();
            // The object is deleted along with its window, so after the dialog only this local
            // copy may be used until the window is known to exist.
            const HWND self = m_hWnd;
            CColorDialog dialog(m_initialColor, CC_FULLOPEN | CC_ANYCOLOR, CWnd::FromHandle(m_owner));
            const bool chosen = dialog.DoModal() == IDOK;
            // The popup may have gone with its owner while the dialog was open.
            if (!::IsWindow(self))
                return;
            // Cancelling the dialog cancels the whole popup, which then reports the initial
            // colour.
            ok = chosen;
            colour = dialog.GetColor();
            break;
        }
        // The random colours are generated only when chosen, so the owner first learns them from
        // the final message.
        case kRandomBrightCell: colour = GenerateDistinctColor(true, 0); break;
        case kRandomDarkCell: colour = GenerateDistinctColor(false, 0); break;
        // No colour is reported as 0, the same value as RGB(0, 0, 0). A button with
        // blackWhiteNoColor set shows no swatch for it.
        case kNoColorCell: colour = 0; break;
        default: break;
        }
    }
    Finish(ok, ok ? colour : m_initialColor);
}

void CCtrlColorPopup::Finish(bool ok, COLORREF colour)
{
    m_ending = true;
    // The capture goes back before the owner is told, because the button looks at who holds it
    // when it updates its hover state on the ending.
    RestoreCapture();
    const HWND self = m_hWnd;
    Tell(ok, colour);
    // The owner's answer may have taken the popup with it.
    if (!::IsWindow(self))
        return;
    g_bPopupTransition = true;
    ::DestroyWindow(self);
    g_bPopupTransition = false;
}

void CCtrlColorPopup::Tell(bool ok, COLORREF colour)
{
    // Set before sending: if the owner destroys the popup from within its handler, OnDestroy must
    // not report a cancel on top.
    m_told = true;
    ::SendMessage(m_owner, ok ? WM_APP_COLOR_SELECT_OK : WM_APP_COLOR_SELECT_CANCEL, colour, 0);
}

void CCtrlColorPopup::RestoreCapture()
{
    // The stored handle is cleared as it is used, so a later call from OnKillFocus or OnDestroy
    // does not hand the capture over again.
    if (m_previousCapture && ::IsWindow(m_previousCapture))
        ::SetCapture(std::exchange(m_previousCapture, nullptr));
    else if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CCtrlColorPopup::OnMouseMove(UINT, CPoint point)
{
    // Outside every cell HitTest gives kNoCell, which takes the highlight away without sending a
    // preview.
    if (!m_ending)
        ChangeSelection(HitTest(point));
}

void CCtrlColorPopup::OnLButtonDown(UINT, CPoint)
{
    // A release counts only after a press seen by the popup, so releasing a mouse button that was
    // already down when it opened does not end it.
    m_pressed = !m_ending;
}

void CCtrlColorPopup::OnLButtonUp(UINT, CPoint point)
{
    if (!m_pressed || m_ending)
        return;
    m_pressed = false;
    CRect client;
    GetClientRect(&client);
    // Because of the capture the release may happen anywhere: inside the popup it confirms,
    // outside it cancels.
    EndSelection(client.PtInRect(point) != FALSE);
}

void CCtrlColorPopup::OnKeyDown(UINT key, UINT, UINT)
{
    if (m_ending)
        return;
    // The high bit of the state says that the key is down.
    const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (key) {
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT: ChangeSelection(NextCell(key)); break;
    case VK_RETURN:
    case VK_SPACE: EndSelection(true); break;
    case VK_ESCAPE:
        m_currentColor = m_initialColor;
        EndSelection(false);
        break;
    case 'C':
        // Copying closes the popup as a cancel, so the owner gets its initial colour back while
        // the copied one stays in g_colorClipboard. The automatic value is not copied, as it marks
        // the clipboard as empty.
        if (control && m_currentColor != kColorAutomatic) {
            g_colorClipboard = m_currentColor;
            EndSelection(false);
        }
        break;
    case 'V':
        // The shared value is read once into a local, so the colour tested is also the one
        // previewed and reported.
        if (const COLORREF copied = g_colorClipboard; control && copied != kColorAutomatic) {
            Preview(copied);
            // Calls Finish directly, because EndSelection would choose the result by the current
            // cell and could open the colour dialog.
            Finish(true, copied);
        }
        break;
    default: break;
    }
}

void CCtrlColorPopup::OnKillFocus(CWnd* next)
{
    CWnd::OnKillFocus(next);
    RestoreCapture();
}

void CCtrlColorPopup::OnActivateApp(BOOL active, DWORD otherThread)
{
    CWnd::OnActivateApp(active, otherThread);
    // The colour dialog of the custom box takes the activation while the popup waits for it.
    if (!active && !m_ending && m_currentCell != kCustomCell)
        EndSelection(false);
}

BOOL CCtrlColorPopup::OnQueryNewPalette()
{
    // The repaint selects and realizes the palette again in OnPaint.
    Invalidate();
    return TRUE;
}

void CCtrlColorPopup::OnPaletteChanged(CWnd* realizing)
{
    // The popup's own realization is left out; reacting to it would repaint, realize again and
    // could go on without end.
    if (realizing != this)
        Invalidate();
}

void CCtrlColorPopup::OnDestroy()
{
    SetGridDropDownOpen(false);
    // Gone without an ending of its own, as with its owner's window: the owner hears of a cancel.
    if (!m_told) {
        m_ending = true;
        // Follows the order of Finish: capture first, then the message. The window is already
        // being destroyed, so there is no DestroyWindow call here.
        RestoreCapture();
        Tell(false, m_initialColor);
    }
    CWnd::OnDestroy();
}

void CCtrlColorPopup::PostNcDestroy()
{
    // This is the last call MFC makes for the window, so the object must have been created with
    // new, and nobody may use it afterwards.
    delete this;
}

BOOL CCtrlColorPopup::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlColorPopup::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    CDC* const target = dc.m_pDC;
    const bool paletteDevice = (target->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    CPalette* previousPalette = nullptr;
    if (paletteDevice) {
        // Selected and realized before any drawing, so that the PALETTERGB colours of the cells
        // find their entries.
        previousPalette = target->SelectPalette(&m_palette, FALSE);
        target->RealizePalette();
    }
    // Saved after the palette is selected and restored before the old one returns, so this covers
    // just the font, background mode and text colour.
    const int saved = dc.SaveDC();
    dc.SelectFont(PopupFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetThemeColor(THEME_TEXT));

    dc.FillRect(client.left, client.top, client.right, client.bottom, GetThemeColor(THEME_WINDOW));
    if (HasBox(kAutomaticCell))
        DrawAutomaticBox(dc);
    for (int i = 0; i < kCount; ++i)
        DrawCell(dc, i);
    if (HasBox(kCustomCell)) {
        for (const int cell : {kRandomBrightCell, kRandomDarkCell, kCustomCell, kNoColorCell}) {
            if (HasBox(cell))
                DrawTextBox(dc, cell);
        }
    }
    // Drawn last, so that no cell or box paints over the border.
    dc.DrawFrame(client, GetThemeColor(THEME_ACCENT), 1);
    dc.RestoreDC(saved);
    if (paletteDevice)
        target->SelectPalette(previousPalette, FALSE);
}

void CCtrlColorPopup::DrawCell(CGrfxDC& dc, int cell)
{
    const CRect rect = CellRect(cell);
    // The highlight under the mouse or keys wins over the mark of the opening colour when both
    // fall on the same cell.
    if (cell == m_currentCell) {
        dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_FRAME));
        dc.DrawFrame(rect, GetThemeColor(THEME_ACCENT), 1);
    } else if (cell == m_chosenCell) {
        dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_ACCENT));
        dc.DrawFrame(rect, GetThemeColor(THEME_LINE), 1);
    } else {
        dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_WINDOW));
    }
    CRect swatch = rect;
    // The inset leaves a ring of the cell's fill around the swatch, which is where the highlight
    // or the mark shows.
    swatch.DeflateRect(kM + 1, kM + 1);
    dc.FillRect(swatch.left, swatch.top, swatch.right, swatch.bottom,
        AsPaletteColor(PaletteColor(cell, m_blackWhiteNoColor)));
    dc.DrawFrame(swatch, GetThemeColor(THEME_FRAME), 1);
}

void CCtrlColorPopup::DrawBoxText(CGrfxDC& dc, int cell, CRect rect)
{
    // DT_VCENTER works only together with DT_SINGLELINE.
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (g_bRightToLeft)
        format |= DT_RTLREADING;
    dc.m_pDC->DrawText(TextOf(cell), &rect, format);
}

void CCtrlColorPopup::DrawTextBox(CGrfxDC& dc, int cell)
{
    const CRect rect = CellRect(cell);
    dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_WINDOW));
    if (cell == m_currentCell) {
        CRect inner = rect;
        // The highlight stays one pixel inside the box, and the text is drawn over it afterwards.
        inner.DeflateRect(1, 1);
        dc.FillRect(inner.left, inner.top, inner.right, inner.bottom, GetThemeColor(THEME_FRAME));
        dc.DrawFrame(inner, GetThemeColor(THEME_ACCENT), 1);
    }
    DrawBoxText(dc, cell, rect);
}

void CCtrlColorPopup::DrawAutomaticBox(CGrfxDC& dc)
{
    const CRect rect = m_automaticRect;
    const bool current = m_currentCell == kAutomaticCell;
    const bool chosen = m_chosenCell == kAutomaticCell;
    dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_WINDOW));
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    // The light fill marks the opening colour only while the box is not also the current one.
    const COLORREF innerFill = chosen && !current ? ::GetSysColor(COLOR_3DLIGHT) : GetThemeColor(THEME_WINDOW);
    dc.FillRect(inner.left, inner.top, inner.right, inner.bottom, innerFill);
    CRect hollow = rect;
    hollow.DeflateRect(2 * kM, 2 * kM);
    dc.DrawFrame(hollow, ::GetSysColor(COLOR_BTNSHADOW), 1);
    // The highlight sits inside the ring, so that a chosen box keeps its light ring.
    if (current || chosen) {
        dc.FillRect(hollow.left, hollow.top, hollow.right, hollow.bottom, GetThemeColor(THEME_FRAME));
        dc.DrawFrame(hollow, GetThemeColor(THEME_ACCENT), 1);
    }
    DrawBoxText(dc, kAutomaticCell, rect);
}
