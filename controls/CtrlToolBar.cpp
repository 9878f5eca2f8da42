/*
 * Keeps its buttons in a vector and works out their places afresh from sizes, groups and docking
 * side whenever GetItemRect is asked, so painting, hit testing and hover tips share one source of
 * geometry. Mouse moves set the hot button and take or give back the capture; a press sets a flag,
 * and the release sends the command of the button then under the mouse. Hover levels come back as
 * fade-step messages that store a level and repaint one button. Create must run before buttons are
 * added, because adding one reads the mode and registers tips against the bar's window.
 */
#include "controls/CtrlToolBar.h"

#include "controls/BaseDialogBar.h"
#include "controls/ToolBarFrame.h"
#include "controls/WindowKinds.h"
#include "graphics/theme/FontSizeOption.h"
#include "graphics/theme/ThemeColors.h"
#include "document/VantorAppThread.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "platform/gdi/DcState.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>

namespace {

constexpr UINT kPhraseTipIcon = 3466;
constexpr int kButtonSizeClass = 2;
constexpr int kToolModePadding = 1;
constexpr int kCaptionExtra = 15;       // beyond a caption and its paddings
constexpr int kMirroredShift = 15;      // buttons that run from the right
constexpr int kLeftDockShift = 2;
constexpr int kBarFullHover = 10;
constexpr int kBarFadeStep = 3;
constexpr int kMenuBarHeightExtra = 2;
constexpr int kMenuBarX = -2;

CFont* ToolBarFont()
{
    return GetGrfxFontByDesc(CGrfxFontDesc())->GetFontForDC(nullptr);
}

// Added to the height of a button whether or not it shows a caption, so captioned and bare buttons
// in one row stay equally high.
int CaptionHeightExtra()
{
    return IsFontSizeNormal() ? 8 : 10;
}

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CCtrlToolBar, CControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_APP_FADE_STEP, &CCtrlToolBar::OnFadeStep)
    ON_MESSAGE(WM_APP_LANGUAGE_CHANGED, &CCtrlToolBar::OnLanguageChanged)
END_MESSAGE_MAP()

BOOL CCtrlToolBar::Create(UINT id, int iconSize, const RECT&, CWnd* parent, bool menuMode)
{
    // A class without the redraw styles: the bar repaints itself on WM_SIZE.
    static const LPCTSTR barClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    // Created with no size at all: the layout gives the bar its place later, through the sizes the
    // Calc functions return.
    if (!CreateEx(0, barClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
            parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
        return FALSE;
    // Docking can put the bar under another parent window; the owner stays the window that was
    // given here.
    SetOwner(parent);
    // Icon size and mode must stand before the first button comes in, since InsertButton,
    // SetButtonCommand and GetButtonSize read them.
    m_iconWidth = m_iconHeight = iconSize;
    m_menuMode = menuMode;
    m_tip.Create(this);
    m_tip.SetImage(GetPhraseImage(kPhraseTipIcon, kButtonSizeClass));
    return TRUE;
}

void CCtrlToolBar::AttachTip(UINT command, const CDataStringID& text, const CRect& rect)
{
    // The command serves as the tool's id, so two buttons with the same command share it. That is
    // why RemoveButton keeps the tool while another button still has the command.
    m_tip.AddTool(this, static_cast<int>(command), text, rect);
}

void CCtrlToolBar::UpdateToolRects() const
{
    // The rectangles are thrown away: the call is made for its side effect, as GetItemRect moves
    // the tip's tool of a button without caption.
    for (int index = 0; index < GetButtonCount(); ++index)
        GetItemRect(index);
}

BOOL CCtrlToolBar::PreTranslateMessage(MSG* message)
{
    // The tip sees the message first, because the base class may consume it.
    if (m_hWnd && m_tip.m_hWnd)
        m_tip.RelayEvent(message, false);
    return CControlBar::PreTranslateMessage(message);
}

void CCtrlToolBar::AddButton(UINT command, bool showCaption, int group, const CDataStringID& tip)
{
    InsertButton(GetButtonCount(), command, showCaption, group, tip);
}

// The button goes into the vector before its command is set, because SetButtonCommand and
// GetItemRect work by index. The tip comes last, when image and caption, and with them the
// button's size, are known.
void CCtrlToolBar::InsertButton(int index, UINT command, bool showCaption, int group, const CDataStringID& tip)
{
    CCtrlToolBarButton button(this);
    button.SetImage(GetPhraseImage(command, kButtonSizeClass));
    if (!m_menuMode) {
        button.m_marginLeft = button.m_marginTop = button.m_marginRight = button.m_marginBottom = kToolModePadding;
    }
    button.m_showCaption = showCaption;
    button.m_fontFace = GetPhrase(kPhraseUiFontFaces);
    button.m_fontSize = GetPhraseInt(kPhraseUiFontSize) + (IsFontSizeNormal() ? 10 : 20);
    button.m_group = group;
    m_buttons.insert(m_buttons.begin() + index, button);
    // The empty tip leaves the tools alone here; the tip is attached below, where a button without
    // caption can fall back on its command's phrase.
    SetButtonCommand(index, command, CDataStringID());
    if (!showCaption || !tip.IsEmpty())
        AttachTip(command, tip.IsEmpty() ? CDataStringID(static_cast<int>(command)) : tip, GetItemRect(index));
    UpdateToolRects();
}

void CCtrlToolBar::AddSeparator()
{
    CCtrlToolBarButton separator(this);
    separator.m_separator = true;
    m_buttons.push_back(separator);
}

void CCtrlToolBar::RemoveButton(UINT command)
{
    const int index = CommandToIndex(command);
    if (index < 0)
        return;
    m_buttons.erase(m_buttons.begin() + index);
    // Tools are matched in order: a stale one would answer for the button moving into its place.
    if (CommandToIndex(command) < 0)
        m_tip.RemoveTool(this, static_cast<int>(command));
    // Buttons behind the removed one have moved up by one index, so their tools must follow.
    UpdateToolRects();
    // Keeps the hot index within the vector: OnMouseMove uses it to reach a button without a
    // further range check.
    if (m_hotIndex >= GetButtonCount())
        m_hotIndex = -1;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CCtrlToolBar::SetButtonCommand(int index, UINT command, const CDataStringID& tip)
{
    CCtrlToolBarButton& button = m_buttons[index];
    // The old command identifies the tool to remove, so this has to happen before the new command
    // is stored.
    if (!tip.IsEmpty())
        m_tip.RemoveTool(this, static_cast<int>(button.m_command));
    button.m_command = command;
    button.SetImage(GetPhraseImage(command, kButtonSizeClass));
    // Captions are measured here once and kept, with the same font OnPaint selects; GetButtonSize
    // then needs no device context. A change of caption text has to come through here, or the
    // button keeps its old width.
    if (m_menuMode) {
        const CString caption = GetPhrase(command);
        button.SetText(caption);
        CClientDC dc(this);
        CFont* const previous = dc.SelectObject(ToolBarFont());
        button.m_captionSize = dc.GetTextExtent(caption);
        dc.SelectObject(previous);
    }
    if (!tip.IsEmpty())
        AttachTip(command, tip, GetItemRect(index));
}

// The image lasts until the next SetButtonCommand, which loads the command's own icon again; a
// language change does that for buttons that are not separators.
void CCtrlToolBar::SetButtonImage(int index, const CGrfxImage& image)
{
    m_buttons[index].SetImage(image);
}

int CCtrlToolBar::CommandToIndex(UINT command) const
{
    // Separators are passed over because their command stays 0 and would otherwise answer a search
    // for command 0.
    const auto found = std::ranges::find_if(
        m_buttons, [command](const CCtrlToolBarButton& button) { return !button.m_separator && button.m_command == command; });
    return found == m_buttons.end() ? -1 : static_cast<int>(found - m_buttons.begin());
}

int CCtrlToolBar::EnableButton(UINT command, bool enabled)
{
    const int index = CommandToIndex(command);
    if (index < 0)
        return -1;
    m_buttons[index].m_enabled = enabled;
    InvalidateButton(index);
    return index;
}

void CCtrlToolBar::CheckButton(UINT command, bool selected)
{
    const int index = CommandToIndex(command);
    if (index < 0)
        return;
    m_buttons[index].SetSelected(selected);
    InvalidateButton(index);
}

// Read from the parent's control id at each call, not stored, so the layout follows the bar when
// it is docked elsewhere. Without a window or a parent the bar counts as horizontal.
bool CCtrlToolBar::IsVertical() const
{
    const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent)
        return false;
    const auto id = static_cast<UINT>(::GetDlgCtrlID(parent));
    return id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT;
}

// With icons of 24, padding 3 and the normal font size, a button without caption is 6 + 24 = 30
// wide and 6 + 24 + 8 = 38 high in a row. In a column the side padding counts twice, giving 36 by
// 38, and a captioned button becomes a 36 by 36 square. A separator is 8 by 30 in a row and 30 by
// 8 in a column.
CSize CCtrlToolBar::GetButtonSize(int index) const
{
    const CCtrlToolBarButton& button = m_buttons[index];
    const bool vertical = IsVertical();
    CSize size(2 * m_buttonPadding.x, 2 * m_buttonPadding.y);
    if (button.m_separator) {
        if (vertical) {
            size.cy += m_separatorThickness;
            size.cx += m_iconWidth;
        } else {
            size.cx += m_separatorThickness;
            size.cy += m_iconHeight;
        }
        return size;
    }
    size.cx += m_iconWidth;
    size.cy += m_iconHeight + CaptionHeightExtra();
    if (vertical)
        size.cx += 2 * m_buttonPadding.x;
    if (button.m_showCaption) {
        if (vertical)
            size.cy = size.cx;
        else
            size.cx += button.m_captionSize.cx + button.m_marginLeft + button.m_marginRight + kCaptionExtra;
    }
    int browseTabs = 0;
    int captionStrip = 0;
    // In tool mode the first button takes its height from the frame's two strips, replacing the
    // height worked out above: strips of 30 and 22 make it 52 high. In a row, FixedSize takes the
    // largest height, so the bar grows with it.
    const CToolBarFrame* const frame = index == 0 && !m_menuMode ? GetThreadToolBarFrame() : nullptr;
    if (frame && frame->GetViewStripHeights(&browseTabs, &captionStrip))
        size.cy = browseTabs + captionStrip;
    return size;
}

// Adds up the sizes of the earlier buttons in the same group, then shifts by the margin. In a row
// of 30 wide buttons of one group, the third starts at 60 + 2 = 62 and ends at 92.
CRect CCtrlToolBar::GetItemRect(int index) const
{
    if (index < 0 || index >= GetButtonCount())
        return CRect();
    const CCtrlToolBarButton& button = m_buttons[index];
    const bool vertical = IsVertical();
    int offset = 0;
    for (int before = 0; before < index; ++before) {
        if (m_buttons[before].m_group != button.m_group)
            continue;
        const CSize size = GetButtonSize(before);
        offset += vertical ? size.cy : size.cx;
    }
    const CSize size = GetButtonSize(index);
    CRect rect = vertical ? CRect(0, offset, size.cx, offset + size.cy) : CRect(offset, 0, offset + size.cx, size.cy);
    rect.OffsetRect(m_barMargin);
    if (vertical && (m_dwStyle & CBRS_ALIGN_LEFT))
        rect.OffsetRect(kLeftDockShift, 0);
    const int group = button.m_group;
    // Group 0 runs from the reading side and group 2 from the opposite one; other groups start at
    // the left. Mirroring turns the order too: in a client 500 wide, the span 62 to 92 becomes 408
    // to 438, then 393 to 423 after the shift.
    if (!vertical && ((group == 0 && g_bRightToLeft) || (group == 2 && !g_bRightToLeft))) {
        CRect client;
        if (m_hWnd)
            GetClientRect(&client);
        rect = CRect(client.right - rect.right, rect.top, client.right - rect.left, rect.bottom);
        rect.OffsetRect(-kMirroredShift, 0);
    }
    // Done at this point so that a tool's rectangle cannot differ from the one painted and hit
    // tested.
    if (!button.m_showCaption)
        m_tip.SetToolRect(this, static_cast<int>(button.m_command), rect.left, rect.top, rect.right, rect.bottom);
    return rect;
}

CRect CCtrlToolBar::GetButtonScreenRect(UINT command) const
{
    CRect rect = GetItemRect(CommandToIndex(command));
    ClientToScreen(&rect);
    return rect;
}

CSize CCtrlToolBar::CalcFixedLayout(BOOL, BOOL horz)
{
    return FixedSize(horz != FALSE);
}

// Sums the buttons of all groups along the bar and takes the largest across it. Three buttons of
// 30 by 38 in a tool mode row give 90 + 4 + 4 = 98 by 38 + 6 = 44.
CSize CCtrlToolBar::FixedSize(bool horz) const
{
    CSize size(0, 0);
    for (int index = 0; index < GetButtonCount(); ++index) {
        const CSize button = GetButtonSize(index);
        if (horz) {
            size.cx += button.cx;
            size.cy = std::max(size.cy, button.cy);
        } else {
            size.cx = std::max(size.cx, button.cx);
            size.cy += button.cy;
        }
    }
    size.cx += 2 * m_barMargin.x + 4;
    size.cy += 2 * m_barMargin.y + (m_menuMode ? kMenuBarHeightExtra : 0);
    return size;
}

// The requested length and mode play no part: the docking side alone picks row or column.
CSize CCtrlToolBar::CalcDynamicLayout(int, DWORD)
{
    return CalcFixedLayout(FALSE, !IsVertical());
}

// The rectangle passed in is overwritten with the bar's full size at the origin, not shrunk by
// borders.
void CCtrlToolBar::CalcInsideRect(CRect& rect, BOOL horz) const
{
    const CSize size = FixedSize(horz != FALSE);
    rect = CRect(0, 0, size.cx, size.cy);
}

void CCtrlToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

void CCtrlToolBar::PaintBackgroundBehind(CGrfxDC& dc, CWnd& child)
{
    // The bar paints in its own coordinates: its origin goes where the child's corner lies on it.
    POINT corner{0, 0};
    child.MapWindowPoints(this, &corner, 1);
    const POINT origin = dc.GetViewportOrg();
    // For a child at (40, 5) on the bar and an origin of (0, 0), the origin becomes (-40, -5), so
    // the bar's point (40, 5) lands on the child's corner.
    dc.SetViewportOrg(origin.x - corner.x, origin.y - corner.y);
    COLORREF colours[4];
    PaintBackground(&dc, &colours[0], &colours[1], &colours[2], &colours[3]);
    dc.SetViewportOrg(origin.x, origin.y);
}

void CCtrlToolBar::PaintBackground(CGrfxDC* dc, COLORREF* first, COLORREF* second, COLORREF* third, COLORREF* fourth)
{
    CRect client;
    GetClientRect(&client);
    if (!m_menuMode) {
        *first = *second = *third = GetThemeColor(THEME_WINDOW);
        *fourth = GetThemeColor(THEME_FRAME);
        dc->FillRect(client.left, client.top, client.right, client.bottom, GetThemeColor(THEME_WINDOW));
        return;
    }
    *first = RGB(220, 251, 215);
    *second = RGB(159, 240, 161);
    *third = RGB(66, 217, 102);
    *fourth = RGB(39, 159, 64);
    const COLORREF band = GetThemeColor(THEME_FRAME);
    // The lowest three rows are one row of accent and two of window colour. With a client 46 high
    // the band fills rows 0 to 42, the accent is row 43 and the rest rows 44 and 45.
    const int line = client.bottom - 3;
    dc->FillRect(client.left, client.top, client.right, line, band);
    dc->FillRect(client.left, line, client.right, line + 1, GetThemeColor(THEME_ACCENT));
    dc->FillRect(client.left, line + 1, client.right, client.bottom, GetThemeColor(THEME_WINDOW));

    // Without a view the line runs only between the start area's two panels.
    CWnd* panels[2] = {nullptr, nullptr};
    const CToolBarFrame* const frame = GetThreadToolBarFrame();
    if (!frame || !frame->GetStartPanels(&panels[0], &panels[1]) || !panels[0] || !panels[1])
        return;
    CRect firstPanel;
    CRect secondPanel;
    panels[0]->GetWindowRect(&firstPanel);
    panels[1]->GetWindowRect(&secondPanel);
    ScreenToClient(&firstPanel);
    ScreenToClient(&secondPanel);
    // The accent row is painted over with the band's colour outside the gap, reaching one pixel
    // less than each panel's inner edge. Reading left to right, a first panel ending at 200 and a
    // second starting at 600 leave the line on pixels 199 to 600. Right to left, the first panel
    // stands on the right.
    if (g_bRightToLeft) {
        dc->FillRect(firstPanel.left + 1, line, client.right, line + 1, band);
        dc->FillRect(client.left, line, secondPanel.right - 1, line + 1, band);
    } else {
        dc->FillRect(client.left, line, firstPanel.right - 1, line + 1, band);
        dc->FillRect(secondPanel.left + 1, line, client.right, line + 1, band);
    }
}

// Reports the background as erased, since OnPaint covers the whole client area; erasing first
// would flicker.
BOOL CCtrlToolBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlToolBar::OnNcPaint()
{
}

void CCtrlToolBar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    COLORREF colours[4];
    PaintBackground(&dc, &colours[0], &colours[1], &colours[2], &colours[3]);
    CFont* const previous = dc.SelectFont(ToolBarFont());
    dc.SetBkMode(TRANSPARENT);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // The cursor is asked for at paint time, so the pressed look follows the mouse even when the
    // hot index has not caught up.
    const bool holdsMouse = ::WindowFromPoint(cursor) == m_hWnd && ::GetCapture() == m_hWnd;
    ScreenToClient(&cursor);
    for (int index = 0; index < GetButtonCount(); ++index) {
        const CRect rect = GetItemRect(index);
        const bool hovered = holdsMouse && rect.PtInRect(cursor);
        // The second condition keeps a button looking pressed while its command is being handled,
        // when the press flag is already cleared.
        const int state = (hovered && m_pressed) || index == m_activeIndex ? 1 : 0;
        DrawButton(dc, m_buttons[index], rect, state);
    }
    dc.SelectFont(previous);
}

void CCtrlToolBar::DrawButton(CGrfxDC& dc, CCtrlToolBarButton& button, CRect rect, int state)
{
    rect.DeflateRect(1, 1);
    // A separator takes up room in the layout but leaves just the background showing.
    if (button.m_separator)
        return;
    dc.SelectFont(ToolBarFont());
    button.Draw(dc, rect, state == 1, !button.m_enabled, false);
}

void CCtrlToolBar::InvalidateButton(int index)
{
    if (m_hWnd && index >= 0 && index < GetButtonCount()) {
        const CRect rect = GetItemRect(index);
        InvalidateRect(&rect, FALSE);
    }
}

void CCtrlToolBar::FadeButton(int index, bool in)
{
    // With the fade thread, the levels arrive through OnFadeStep, which repaints. Without it the
    // level jumps straight to 10 or 0 and nothing is repainted here, so callers invalidate the
    // button themselves.
    if (g_pFadeThread)
        g_pFadeThread->StartFade(m_hWnd, static_cast<DWORD>(index), !in, in ? kBarFullHover : 0, kBarFullHover,
            kBarFadeStep);
    else
        m_buttons[index].m_hoverLevel = in ? kBarFullHover : 0;
}

void CCtrlToolBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    // Buttons placed from the right edge move with the width, so repainting just the newly
    // uncovered strip would leave old images behind.
    Invalidate(FALSE);
}

void CCtrlToolBar::OnWindowPosChanging(WINDOWPOS* position)
{
    CWnd* const main = CWnd::FromHandle(GetThreadMainWnd());
    if (main) {
        CRect window;
        main->GetWindowRect(&window);
        // Changes the proposed position before the base class sees it: the menu bar takes the main
        // window's width, other bars its height, whatever size was asked for.
        if (m_menuMode) {
            position->cx = window.Width();
            position->x = kMenuBarX;
        } else {
            position->cy = window.Height();
        }
    }
    CControlBar::OnWindowPosChanging(position);
}

void CCtrlToolBar::OnWindowPosChanged(WINDOWPOS* position)
{
    CControlBar::OnWindowPosChanged(position);
    // Repeated on position changes because docking can give the bar a new parent; the member
    // carries the helper's state from one call to the next.
    SubclassControlBarParent(m_hWnd, &m_subclassedParent);
}

int CCtrlToolBar::ButtonAt(CPoint point) const
{
    for (int index = 0; index < GetButtonCount(); ++index) {
        if (!m_buttons[index].m_separator && GetItemRect(index).PtInRect(point))
            return index;
    }
    return -1;
}

void CCtrlToolBar::OnMouseMove(UINT, CPoint point)
{
    int candidate = ButtonAt(point);
    // GetKeyState is negative while the key is down. This drops a press whose release went to
    // another window, which would otherwise turn a later release into a click.
    if (::GetKeyState(VK_LBUTTON) >= 0)
        m_pressed = false;
    CRect window;
    GetWindowRect(&window);
    CPoint screen = point;
    ClientToScreen(&screen);
    // Capture is held while the mouse is over the bar, so that the move that leaves it still
    // arrives here and ends the hover. The WindowFromPoint test also gives capture up over a child
    // or another window lying on the bar, which then gets its own mouse input.
    if (window.PtInRect(screen) && ::WindowFromPoint(screen) == m_hWnd) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
    } else {
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        candidate = -1;
    }
    // Without this return, moves within one button would start its fade again and again.
    if (candidate == m_hotIndex)
        return;
    if (m_hotIndex >= 0) {
        InvalidateButton(m_hotIndex);
        if (m_buttons[m_hotIndex].m_enabled)
            FadeButton(m_hotIndex, false);
    }
    m_hotIndex = candidate;
    if (candidate >= 0) {
        if (m_buttons[candidate].m_enabled)
            FadeButton(candidate, true);
        InvalidateButton(candidate);
    }
}

void CCtrlToolBar::OnLButtonDown(UINT, CPoint point)
{
    // Taking the focus makes an edit window finish its input before the command runs. Another
    // visible window gets the focus straight back, so a click on the bar does not take it away.
    const HWND focused = ::GetFocus();
    SetFocus();
    if (focused && ::IsWindowVisible(focused) && !IsEditWindow(focused))
        ::SetFocus(focused);
    m_pressed = true;
    InvalidateButton(ButtonAt(point));
}

void CCtrlToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    // A double click counts as a further press, so the release after it sends the command again.
    OnLButtonDown(flags, point);
}

void CCtrlToolBar::OnLButtonUp(UINT, CPoint point)
{
    Default();
    if (!m_pressed)
        return;
    m_pressed = false;
    // The button under the release acts, not the one pressed: pressing on button 1 and letting go
    // on button 3 sends the command of button 3.
    const int index = ButtonAt(point);
    if (index < 0)
        return;
    const HWND main = GetThreadMainWnd();
    const UINT command = m_buttons[index].m_command;
    if (!m_buttons[index].m_enabled) {
        ::SendMessage(main, WM_APP_TOOLBAR_DISABLED_CLICK, command, reinterpret_cast<LPARAM>(m_hWnd));
        return;
    }
    InvalidateButton(index);
    // SendMessage returns when the command is done, so the button is drawn pressed for that whole
    // time. The handler may add or remove buttons meanwhile; hence the command was copied
    // beforehand and the indexes are checked again afterwards.
    m_activeIndex = index;
    ::SendMessage(main, WM_COMMAND, command, reinterpret_cast<LPARAM>(m_hWnd));
    m_activeIndex = -1;
    if (m_hotIndex >= 0 && m_hotIndex < GetButtonCount())
        FadeButton(m_hotIndex, false);
    // Forgetting the hot button makes the next mouse move over it start a new fade in.
    m_hotIndex = -1;
    InvalidateButton(index);
}

LRESULT CCtrlToolBar::OnFadeStep(WPARAM index, LPARAM level)
{
    // A step can arrive after its button has been removed, so the index is checked first.
    if (index < m_buttons.size()) {
        m_buttons[index].m_hoverLevel = static_cast<int>(level);
        InvalidateButton(static_cast<int>(index));
        // Paints at once; otherwise several steps could merge into one repaint and the fade would
        // jump.
        UpdateWindow();
    }
    return 0;
}

LRESULT CCtrlToolBar::OnLanguageChanged(WPARAM, LPARAM)
{
    for (int index = 0; index < GetButtonCount(); ++index) {
        // Setting the same command again fetches its icon, and in menu mode its caption and width,
        // in the new language. The empty tip leaves the tools registered as they are.
        if (!m_buttons[index].m_separator)
            SetButtonCommand(index, m_buttons[index].m_command, CDataStringID());
    }
    return 0;
}
