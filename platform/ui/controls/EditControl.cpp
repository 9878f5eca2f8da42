/*
 * Keeps the text, selection and scroll offsets of one edit window and changes them in answer to
 * its messages. Handle passes each message to a helper; typing, pasting, deleting and
 * EM_REPLACESEL meet in Replace, which cuts the text to what fits and lets TextChanged tell the
 * parent and redraw. No layout is kept: each step builds one from the text, font, style bits and
 * client size, so a layout held in a local is good only until one of these changes. Positions are
 * indexes into the text and mean the same in the layout; ToClient and FromClient alone add the
 * scroll offsets to its points.
 */
#include "platform/ui/controls/EditControl.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextLine.h"
#include "platform/gdi/TextOutput.h"
#include "platform/ui/shell/ClipboardText.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/ControlStates.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/EditCommands.h"

#include <algorithm>

namespace {

// The room between the client edges and the text.
constexpr int kSideMargin = 2;
constexpr int kTopMargin = 1;
constexpr int kWheelLines = 3;
constexpr int kWheelDelta = 120;
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;
constexpr wchar_t kDefaultPasswordChar = L'*';

// A key held down sets the high bit, which makes the SHORT negative; the toggle state in the low
// bit does not count.
bool IsDown(int key)
{
    return GetKeyState(key) < 0;
}

// A single-line edit takes a text without its line breaks; a multi-line one with each break as
// "\r\n", however it came.
std::wstring InsertableForm(std::wstring_view text, bool multiLine)
{
    // "a\nb\r\nc" becomes "a\r\nb\r\nc" in a multi-line edit and "abc" in a single-line one. The
    // layout breaks lines at "\r\n" only, so text from outside has to pass through here before it
    // reaches m_text.
    std::wstring form;
    form.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const wchar_t character = text[index];
        if (character != L'\r' && character != L'\n') {
            form += character;
        } else if (multiLine) {
            form += L"\r\n";
            // The "\n" of a pair is taken with its "\r"; read by itself it would add a second
            // break.
            if (character == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n')
                ++index;
        }
    }
    return form;
}

// True for an empty text; digits of other scripts do not count.
bool AllDigits(std::wstring_view text)
{
    return std::ranges::all_of(text, [](wchar_t character) { return character >= L'0' && character <= L'9'; });
}

// A timer procedure gets the window but no pointer to the object, so the control is looked up, and
// nothing happens when the window has none.
void BlinkCaret(HWND window, UINT, UINT_PTR, DWORD)
{
    if (const auto control = ControlStates<EditControl>::Find(window))
        control->Blink();
}

}  // namespace

// The style has to be on the window already, since it decides how line breaks are taken in. No
// creation data and a null name both give an empty text, and the parent gets no notification of
// this first text.
EditControl::EditControl(HWND window, const CREATESTRUCT* creation)
    : m_window(window), m_text(kEditStartingLimit), m_caret(&BlinkCaret)
{
    const LPCTSTR text = creation ? creation->lpszName : nullptr;
    m_text.SetText(InsertableForm(text ? text : L"", IsMultiLine()));
}

// Read from the window at each call, so a style changed from outside takes effect without a copy
// here to keep in step.
DWORD EditControl::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE));
}

DWORD EditControl::ExStyle() const
{
    return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_EXSTYLE));
}

bool EditControl::IsMultiLine() const
{
    return (Style() & ES_MULTILINE) != 0;
}

bool EditControl::IsReadOnly() const
{
    return (Style() & ES_READONLY) != 0;
}

// A multi-line edit shows its text even with ES_PASSWORD set.
bool EditControl::ShowsPassword() const
{
    return !IsMultiLine() && (Style() & ES_PASSWORD) != 0;
}

wchar_t EditControl::PasswordChar() const
{
    // The style given without a character still hides the text.
    return m_passwordChar != 0 ? m_passwordChar : kDefaultPasswordChar;
}

bool EditControl::HasFocus() const
{
    return GetFocus() == m_window;
}

RECT EditControl::TextArea() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    const LONG left = client.left + kSideMargin;
    // The right edge never falls left of the left one, so widths taken from this are not negative:
    // a client 100 wide gives 2 to 98, one 3 wide gives 2 to 2.
    return RECT{left, client.top + kTopMargin, std::max(left, client.right - kSideMargin), client.bottom};
}

EditLayout EditControl::Layout() const
{
    return LayoutOf(m_text);
}

// Takes the text as a parameter so that FittingLength can measure a trial copy under the same
// style, font and width.
EditLayout EditControl::LayoutOf(const EditText& text) const
{
    const DWORD style = Style();
    const DWORD exStyle = ExStyle();
    EditLayout::Options options;
    options.wrap = IsMultiLine() && (style & ES_AUTOHSCROLL) == 0;
    options.rightToLeft = (exStyle & WS_EX_RTLREADING) != 0;
    // Right alignment wins where a centring bit is set too.
    if ((style & ES_RIGHT) != 0 || (exStyle & WS_EX_RIGHT) != 0)
        options.alignment = EditLayout::Alignment::Right;
    else if ((style & ES_CENTER) != 0)
        options.alignment = EditLayout::Alignment::Centre;
    const RECT area = TextArea();
    options.width = area.right - area.left;
    // One mask character stands for each character of the text, so positions in the layout stay
    // valid in m_text.
    std::wstring shown = ShowsPassword() ? std::wstring(text.Length(), PasswordChar()) : text.Text();
    return EditLayout(m_font, std::move(shown), options);
}

POINT EditControl::ToClient(const EditLayout& layout, POINT point) const
{
    const RECT area = TextArea();
    return POINT{area.left + point.x - m_scrollX,
        area.top + point.y - static_cast<LONG>(m_topLine) * layout.LineHeight()};
}

POINT EditControl::FromClient(const EditLayout& layout, POINT point) const
{
    const RECT area = TextArea();
    return POINT{point.x - area.left + m_scrollX,
        point.y - area.top + static_cast<LONG>(m_topLine) * layout.LineHeight()};
}

RECT EditControl::CaretPlace(const EditLayout& layout) const
{
    RECT client{};
    GetClientRect(m_window, &client);
    POINT at = ToClient(layout, layout.CaretPoint(m_text.Caret()));
    // Keeps the one-pixel caret inside the client: in a client 100 wide, an x of 104 becomes 99.
    // The inner max keeps the upper bound from falling below the lower one when the client has no
    // width, which std::clamp does not allow.
    at.x = std::clamp<LONG>(at.x, client.left, std::max(client.left, client.right - 1));
    return RECT{at.x, at.y, at.x + 1, at.y + layout.LineHeight()};
}

void EditControl::Notify(int code)
{
    SendCommandToParent(m_window, code);
}

// EN_UPDATE goes out before the new text is laid out and EN_CHANGE after. No layout is held across
// either, so a parent that changes the text again from its handler leaves none stale.
void EditControl::TextChanged()
{
    Notify(EN_UPDATE);
    Redraw();
    Notify(EN_CHANGE);
}

// Scrolling comes first because the scroll bar and the caret's place are both worked out from the
// offsets it sets. The background needs no erasing, as OnPaint fills it.
void EditControl::Redraw()
{
    const EditLayout layout = Layout();
    ScrollToCaret(layout);
    ShowScrollState(layout);
    InvalidateRect(m_window, nullptr, FALSE);
    m_caret.MoveTo(m_window, CaretPlace(layout));
}

void EditControl::ScrollToCaret(const EditLayout& layout)
{
    const RECT area = TextArea();
    const int width = area.right - area.left;
    const POINT caret = layout.CaretPoint(m_text.Caret());
    if ((Style() & ES_AUTOHSCROLL) == 0) {
        m_scrollX = 0;
    } else {
        const auto& line = layout.Lines()[layout.LineOf(m_text.Caret())];
        const int widest = line.left + line.text->Width();
        m_scrollX = std::clamp(m_scrollX, 0, std::max(0, widest - width + 1));
        if (caret.x < m_scrollX)
            m_scrollX = caret.x;
        else if (caret.x >= m_scrollX + width)
            m_scrollX = caret.x - width + 1;
    }
    if (!IsMultiLine())
        return;
    const std::size_t line = layout.LineOf(m_text.Caret());
    const std::size_t visible = VisibleLines(layout);
    // The text may have lost lines since the last call. The subtraction cannot wrap, since even an
    // empty text is laid out as one line.
    m_topLine = std::min(m_topLine, layout.Lines().size() - 1);
    if (line < m_topLine)
        m_topLine = line;
    else if (line >= m_topLine + visible)
        m_topLine = line - visible + 1;
}

std::size_t EditControl::VisibleLines(const EditLayout& layout) const
{
    const RECT area = TextArea();
    // An area 49 high holds 3 lines of 16. The divisor is kept at 1 or more in case the font
    // reports no height.
    const LONG rows = (area.bottom - area.top) / std::max(1, layout.LineHeight());
    return static_cast<std::size_t>(std::max<LONG>(1, rows));
}

void EditControl::ShowScrollState(const EditLayout& layout)
{
    if (!IsMultiLine() || (Style() & WS_VSCROLL) == 0)
        return;
    // Kept shown, disabled, while every line fits, so that the text area does not change with it.
    const SCROLLINFO info{.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
        .nMin = 0,
        .nMax = static_cast<int>(layout.Lines().size()) - 1,
        .nPage = static_cast<UINT>(VisibleLines(layout)),
        .nPos = static_cast<int>(m_topLine)};
    SetScrollInfo(m_window, SB_VERT, &info, TRUE);
}

// Turns each bar request into a distance from the present top line, so that ScrollLines does the
// clamping for all of them.
LRESULT EditControl::OnVScroll(WORD code, int position)
{
    if (!IsMultiLine())
        return 0;
    const EditLayout layout = Layout();
    const auto page = static_cast<int>(VisibleLines(layout));
    const auto top = static_cast<int>(m_topLine);
    switch (code) {
    case SB_LINEUP: ScrollLines(0, -1); break;
    case SB_LINEDOWN: ScrollLines(0, 1); break;
    case SB_PAGEUP: ScrollLines(0, -page); break;
    case SB_PAGEDOWN: ScrollLines(0, page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollLines(0, position - top); break;
    case SB_TOP: ScrollLines(0, -top); break;
    // Asks for one line too many and leaves it to ScrollLines: with 20 lines and the top at 4, 4 +
    // 16 is cut to 19.
    case SB_BOTTOM: ScrollLines(0, static_cast<int>(layout.Lines().size()) - top); break;
    default: break;
    }
    return 0;
}

// The anchor stays put and the caret is the end that moves; the view follows the caret.
void EditControl::Select(std::size_t anchor, std::size_t caret)
{
    m_text.Select(anchor, caret);
    Redraw();
}

std::size_t EditControl::FittingLength(std::wstring_view text) const
{
    if (IsMultiLine() || (Style() & ES_AUTOHSCROLL) != 0)
        return text.size();
    const RECT area = TextArea();
    const auto fits = [&](std::size_t count) {
        // The trial is a full copy with its selection, so what is measured is the line as it would
        // stand after the replacement.
        EditText trial = m_text;
        trial.ReplaceSelection(text.substr(0, count), false, false);
        return LayoutOf(trial).Lines().front().text->Width() <= area.right - area.left;
    };
    // Bisects on the rule that `fitting` characters fit and `unfit` do not. With 5 characters of
    // which 3 fit, the bounds go 0 and 6, 3 and 6, 3 and 4. Starting at size + 1 lets the whole
    // text be tried; 0 is returned untested when not even one character fits.
    std::size_t fitting = 0;
    std::size_t unfit = text.size() + 1;
    while (unfit - fitting > 1) {
        const std::size_t middle = fitting + (unfit - fitting) / 2;
        (fits(middle) ? fitting : unfit) = middle;
    }
    return fitting;
}

// Deletions come here too, with an empty text in place of the selection. Read-only is not tested
// here: the keyboard and clipboard paths test it before they call, while EM_REPLACESEL changes a
// read-only edit as well.
void EditControl::Replace(std::wstring_view text, bool undoable, bool typing)
{
    const std::size_t fitting = FittingLength(text);
    const EditText::Replacement replacement = m_text.ReplaceSelection(text.substr(0, fitting), undoable, typing);
    if (replacement.changed)
        TextChanged();
    // Either cut counts, by the width here or by the limit inside ReplaceSelection, and the parent
    // hears of it after the change itself.
    if (replacement.cut || fitting < text.size())
        Notify(EN_MAXTEXT);
}

std::optional<LRESULT> EditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        const auto* const text = reinterpret_cast<LPCTSTR>(lParam);
        m_text.SetText(InsertableForm(text ? text : L"", IsMultiLine()));
        // Reset before TextChanged, whose redraw scrolls on from these offsets to reach the caret.
        m_scrollX = 0;
        m_topLine = 0;
        TextChanged();
        return TRUE;
    }
    case WM_GETTEXT:
        if (wParam == 0 || lParam == 0)
            return 0;
        return static_cast<LRESULT>(CopyToBuffer(m_text.Text(), reinterpret_cast<LPTSTR>(lParam), wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(m_text.Length());
    case WM_SETFONT:
        // The font stays the caller's and is not deleted here. A null handle is kept as null for
        // WM_GETFONT, while the layout falls back to the system font.
        m_font = reinterpret_cast<HFONT>(wParam);
        // This offset counts pixels of the old font; m_topLine counts lines and is only clamped by
        // the redraw.
        m_scrollX = 0;
        Redraw();
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            UpdateWindow(m_window);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Otherwise Enter is left to the dialog, for its default button.
        if (IsMultiLine() && (Style() & ES_WANTRETURN) != 0)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills the background with the parent's brush
    // Size and style change what the layout is built from, and enabling changes the colours, so
    // the whole view is worked out again.
    case WM_SIZE:
    case WM_ENABLE:
    case WM_STYLECHANGED:
        Redraw();
        return 0;
    case WM_SETFOCUS:
        m_caret.Focus(m_window, CaretPlace(Layout()));
        // Unless ES_NOHIDESEL is set, the selection is painted only while the edit has the focus,
        // so gaining or losing it needs a repaint.
        InvalidateRect(m_window, nullptr, FALSE);
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_mouse.End(m_window);
        m_caret.Unfocus(m_window);
        InvalidateRect(m_window, nullptr, FALSE);
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_CHAR: return OnChar(static_cast<wchar_t>(wParam));
    case WM_KEYDOWN: return OnKeyDown(wParam);
    case WM_LBUTTONDOWN:
        return OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_SHIFT) != 0);
    case WM_MOUSEMOVE: return OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_LBUTTONUP:
        m_mouse.End(m_window);
        return 0;
    case WM_LBUTTONDBLCLK: return OnDoubleClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_CAPTURECHANGED: m_mouse.CaptureLost(); return 0;
    case WM_MOUSEWHEEL:
        // Left to DefWindowProc, which passes the wheel on to the parent, so that a form scrolls
        // under a single-line edit.
        if (!IsMultiLine())
            return std::nullopt;
        // A positive delta turns away from the user and scrolls towards the top: 120 gives -3
        // lines, -240 gives 6.
        ScrollLines(0, -static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam))) / kWheelDelta * kWheelLines);
        return 0;
    case WM_VSCROLL: return OnVScroll(LOWORD(wParam), HIWORD(wParam));
    case WM_COPY: Copy(); return 0;
    case WM_CUT: Cut(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR: Clear(); return 0;
    case WM_UNDO:
    case EM_UNDO: return Undo() ? TRUE : FALSE;
    case EM_GETSEL: return GetSelection(wParam, lParam);
    case EM_SETSEL: SetSelection(wParam, lParam); return 0;
    case EM_REPLACESEL:
        // The converted string is a temporary that lives until Replace returns, which covers the
        // view passed and the notifications sent inside.
        Replace(InsertableForm(lParam ? reinterpret_cast<LPCTSTR>(lParam) : L"", IsMultiLine()), wParam != 0, false);
        return 0;
    // A limit of 0 asks for the largest one, not for an edit that takes nothing.
    case EM_LIMITTEXT: m_text.SetLimit(wParam == 0 ? kLargestLimit : static_cast<std::size_t>(wParam)); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(m_text.Limit());
    case EM_GETMODIFY: return m_text.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY: m_text.SetModified(wParam != 0); return 0;
    // Counts lines as wrapped, not only those ended by a break.
    case EM_GETLINECOUNT: return static_cast<LRESULT>(IsMultiLine() ? Layout().Lines().size() : 1);
    case EM_LINESCROLL:
        if (!IsMultiLine())
            return FALSE;
        ScrollLines(static_cast<int>(wParam), static_cast<int>(lParam));
        return TRUE;
    case EM_SETREADONLY: SetStyleBits(ES_READONLY, wParam != 0); return TRUE;
    case EM_SETPASSWORDCHAR: SetPasswordChar(static_cast<wchar_t>(wParam)); return 0;
    case EM_CHARFROMPOS: return CharFromPos(lParam);
    case EM_POSFROMCHAR: return PosFromChar(wParam);
    default: return std::nullopt;
    }
}

LRESULT EditControl::OnChar(wchar_t character)
{
    if (IsReadOnly())
        return 0;
    if (character == L'\b') {
        // With nothing selected, the character before the caret is selected first, so that one
        // Replace serves both cases. This uses m_text directly, because Select would redraw the
        // passing selection.
        if (!m_text.HasSelection())
            m_text.Select(m_text.Previous(m_text.Caret()), m_text.Caret());
        Replace({}, true, false);
        return 0;
    }
    if (character == L'\r') {
        if (IsMultiLine())
            Replace(L"\r\n", true, true);
        return 0;
    }
    if (character == L'\t' && IsMultiLine()) {
        Replace(L"\t", true, true);
        return 0;
    }
    // Ctrl with a letter arrives here as a control character too, such as 0x03 for Ctrl+C, after
    // OnKeyDown has already acted on the key. A tab in a single-line edit also ends here.
    if (character < L' ' || character == 0x7F)
        return 0;
    if ((Style() & ES_NUMBER) != 0 && !(character >= L'0' && character <= L'9'))
        return 0;
    Replace(std::wstring_view(&character, 1), true, true);
    return 0;
}

std::size_t EditControl::MovedBy(WPARAM key, bool control) const
{
    const std::size_t caret = m_text.Caret();
    const EditLayout layout = Layout();
    const bool rightToLeft = layout.RightToLeft();
    const bool multiLine = IsMultiLine();
    // A password edit is one word.
    const bool words = control && !ShowsPassword();
    // In a single-line edit Up goes back and Down goes on through the text. Back is the left arrow
    // in left-to-right reading and the right arrow otherwise, so the swapped key comes out right
    // in both.
    if (!multiLine && (key == VK_UP || key == VK_DOWN))
        key = (key == VK_UP) != rightToLeft ? VK_LEFT : VK_RIGHT;
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
        const bool rightwards = key == VK_RIGHT;
        // The key names a side of the screen; words, selection ends and lines need a direction in
        // the text, which is reversed in right-to-left reading.
        const bool forwards = rightwards != rightToLeft;
        if (control)
            return !words ? (forwards ? m_text.Length() : 0)
                   : forwards ? m_text.NextWordStart(caret) : m_text.PreviousWordStart(caret);
        // An arrow without Shift drops the selection and lands on its edge: with 3 to 7 selected,
        // Right in left-to-right reading gives 7, not 8.
        if (m_text.HasSelection() && !IsDown(VK_SHIFT))
            return forwards ? m_text.SelectionEnd() : m_text.SelectionStart();
        if (const auto moved = layout.MovedVisually(caret, rightwards))
            return *moved;
        // Past the end of a line, on to the next one, or back to the one before.
        const std::size_t line = layout.LineOf(caret);
        // In "ab\r\ncd" the lines are 0 to 2 and 4 to 6. Right at 2 gives 4 and, below, Left at 4
        // gives 2, so the caret steps over both characters of the break.
        if (forwards && line + 1 < layout.Lines().size())
            return layout.Lines()[line + 1].start;
        if (!forwards && line > 0)
            return layout.Lines()[line - 1].end;
        return caret;
    }
    case VK_HOME:
        return control || !multiLine ? 0 : layout.Lines()[layout.LineOf(caret)].start;
    case VK_END:
        return control || !multiLine ? m_text.Length() : layout.Lines()[layout.LineOf(caret)].end;
    case VK_UP:
    case VK_DOWN: {
        POINT at = layout.CaretPoint(caret);
        at.y += key == VK_UP ? -layout.LineHeight() : layout.LineHeight();
        // PositionAt would take a point above the first line as being on it, so Up there is
        // stopped here. Down from the last line needs no test, as PositionAt keeps it on that
        // line.
        if (at.y < 0)
            return caret;
        return layout.PositionAt(at);
    }
    default: return caret;
    }
}

LRESULT EditControl::OnKeyDown(WPARAM key)
{
    // AltGr reports Ctrl and Alt together; it types characters and must not set off the Ctrl
    // commands.
    const bool control = IsDown(VK_CONTROL) && !IsDown(VK_MENU);
    const bool shift = IsDown(VK_SHIFT);
    if (MovesCaret(key)) {
        const std::size_t moved = MovedBy(key, control);
        // With Shift the anchor stays and the selection stretches; without it both ends meet at
        // the new position.
        Select(shift ? m_text.Anchor() : moved, moved);
        return 0;
    }
    switch (EditKeyCommand(key, control, shift)) {
    case EditCommand::DeleteForwards:
        if (!IsReadOnly()) {
            if (!m_text.HasSelection())
                m_text.Select(m_text.Caret(), m_text.Next(m_text.Caret()));
            Replace({}, true, false);
        }
        break;
    case EditCommand::Cut: Cut(); break;
    case EditCommand::Copy: Copy(); break;
    case EditCommand::Paste: Paste(); break;
    case EditCommand::SelectAll: Select(0, m_text.Length()); break;
    case EditCommand::Undo: Undo(); break;
    case EditCommand::Redo:  // one level of undo only
    case EditCommand::None: break;
    }
    return 0;
}

LRESULT EditControl::OnButtonDown(POINT point, bool extend)
{
    // The focus is taken before the layout is built, because WM_SETFOCUS notifies the parent,
    // whose handler may change the text or the selection.
    if (!HasFocus())
        SetFocus(m_window);
    const EditLayout layout = Layout();
    const std::size_t position = layout.PositionAt(FromClient(layout, point));
    Select(extend ? m_text.Anchor() : position, position);
    m_mouse.Begin(m_window);
    return 0;
}

LRESULT EditControl::OnMouseMove(POINT point)
{
    if (!m_mouse.Dragging(m_window))
        return 0;
    const EditLayout layout = Layout();
    const std::size_t position = layout.PositionAt(FromClient(layout, point));
    // Moves within one character change nothing and are spared a redraw. Dragging outside the area
    // scrolls, since Select brings the new caret into view.
    if (position != m_text.Caret())
        Select(m_text.Anchor(), position);
    return 0;
}

LRESULT EditControl::OnDoubleClick(POINT point)
{
    const EditLayout layout = Layout();
    const std::size_t position = layout.PositionAt(FromClient(layout, point));
    // Selecting by word would show where the words of a hidden text begin and end, so all of it is
    // taken.
    const auto [start, end] = ShowsPassword() ? std::pair<std::size_t, std::size_t>(0, m_text.Length())
                                              : m_text.WordAround(position);
    Select(start, end);
    m_mouse.Begin(m_window);
    return 0;
}

HBRUSH EditControl::ControlBrush(HDC dc) const
{
    // The parent is asked as for a static control when the text cannot be edited, so it can colour
    // the two states apart.
    const UINT message = IsReadOnly() || !IsWindowEnabled(m_window) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    // The qualifier is needed: the bare name would find this member instead of the free function.
    return ::ControlBrush(m_window, message, dc);
}

LRESULT EditControl::OnPaint()
{
    const ControlPaint paint(m_window);
    const HDC dc = paint.Dc();
    if (!dc)
        return 0;
    // Asking for the brush also lets the parent set the text colour on the DC, so the grey of a
    // disabled edit has to be set after it.
    FillRect(dc, &paint.Client(), ControlBrush(dc));
    if (!IsWindowEnabled(m_window))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const EditLayout layout = Layout();
    const int saved = SaveDC(dc);
    const RECT area = TextArea();
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    PaintLines(dc, layout);
    // Takes back the clipping, font and alignment of the text. The caret comes after, because it
    // may stand in the margin outside the text area.
    RestoreDC(dc, saved);
    m_caret.Paint(dc);
    return 0;
}

void EditControl::PaintLines(HDC dc, const EditLayout& layout)
{
    SelectObject(dc, layout.FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP | (layout.RightToLeft() ? TA_RTLREADING : 0));
    const bool showsSelection = m_text.HasSelection() && (HasFocus() || (Style() & ES_NOHIDESEL) != 0);
    const RECT area = TextArea();
    const std::wstring& shown = layout.Shown();
    for (std::size_t index = m_topLine; index < layout.Lines().size(); ++index) {
        const EditLayout::Line& line = layout.Lines()[index];
        const POINT at = ToClient(layout, POINT{line.left, static_cast<LONG>(index) * layout.LineHeight()});
        // A line that starts inside the area is still painted when only its upper part fits; the
        // clip region cuts the rest.
        if (at.y >= area.bottom)
            break;
        const LPCWSTR text = shown.c_str() + line.start;
        const auto count = static_cast<UINT>(line.shownEnd - line.start);
        ExtTextOutW(dc, at.x, at.y, 0, nullptr, text, count, nullptr);
        if (!showsSelection)
            continue;
        const COLORREF textColour = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF background = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        // The whole line is drawn again from the same origin and clipped to each selected stretch.
        // Drawing only the selected characters could shift or reshape them, above all in
        // mixed-direction text.
        for (const auto& [left, right] : layout.Spans(line, m_text.SelectionStart(), m_text.SelectionEnd())) {
            const POINT from = ToClient(layout, POINT{left, 0});
            const RECT selected{from.x, at.y, from.x + (right - left), at.y + layout.LineHeight()};
            ExtTextOutW(dc, at.x, at.y, ETO_OPAQUE | ETO_CLIPPED, &selected, text, count, nullptr);
        }
        // The next line is first drawn unselected and needs the ordinary colours back.
        SetTextColor(dc, textColour);
        SetBkColor(dc, background);
    }
}

void EditControl::Copy() const
{
    // Tests the style bit itself, so a multi-line edit with ES_PASSWORD refuses as well, although
    // its text is shown.
    if ((Style() & ES_PASSWORD) != 0 || !m_text.HasSelection())
        return;
    const std::size_t start = m_text.SelectionStart();
    PutTextOnClipboard(m_window, std::wstring_view(m_text.Text()).substr(start, m_text.SelectionEnd() - start));
}

void EditControl::Cut()
{
    // Copy returns silently when it refuses, so the same conditions are tested here; without them
    // the selection would be deleted with nothing put on the clipboard.
    if ((Style() & ES_PASSWORD) != 0 || IsReadOnly() || !m_text.HasSelection())
        return;
    Copy();
    Replace({}, true, false);
}

void EditControl::Paste()
{
    if (IsReadOnly())
        return;
    const auto text = ClipboardText(m_window);
    if (!text)
        return;
    const std::wstring insertable = InsertableForm(*text, IsMultiLine());
    // One other character refuses the whole paste. The converted form is tested, so a single-line
    // edit takes "12\r\n34" as 1234, while a multi-line one refuses it for its break.
    if ((Style() & ES_NUMBER) != 0 && !AllDigits(insertable))
        return;
    Replace(insertable, true, false);
}

void EditControl::Clear()
{
    if (!IsReadOnly() && m_text.HasSelection())
        Replace({}, true, false);
}

bool EditControl::Undo()
{
    if (IsReadOnly() || !m_text.Undo())
        return false;
    TextChanged();
    return true;
}

LRESULT EditControl::GetSelection(WPARAM start, LPARAM end) const
{
    const auto selectionStart = static_cast<DWORD>(m_text.SelectionStart());
    const auto selectionEnd = static_cast<DWORD>(m_text.SelectionEnd());
    if (auto* const out = reinterpret_cast<DWORD*>(start))
        *out = selectionStart;
    if (auto* const out = reinterpret_cast<DWORD*>(end))
        *out = selectionEnd;
    // Packed words cannot hold more than 65535. The start is never past the end, so testing the
    // end is enough; 3 to 7 returns 0x00070003. The pointers, each optional, have been given the
    // full values by then.
    if (selectionEnd > 0xFFFF)
        return -1;
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(selectionStart), static_cast<WORD>(selectionEnd)));
}

void EditControl::SetSelection(WPARAM start, LPARAM end)
{
    const auto anchor = static_cast<INT_PTR>(start);
    const auto caret = static_cast<INT_PTR>(end);
    const std::size_t length = m_text.Length();
    const auto position = [&](INT_PTR value) {
        return value < 0 ? length : std::min(static_cast<std::size_t>(value), length);
    };
    // A negative start drops the selection where the caret stands; a negative end means the end of
    // the text. So 0 and -1 select everything, and 2 and 99 in a text of 5 select 2 to 5.
    if (anchor < 0)
        Select(m_text.Caret(), m_text.Caret());
    else
        Select(position(anchor), position(caret));
}

LRESULT EditControl::CharFromPos(LPARAM point) const
{
    const EditLayout layout = Layout();
    const std::size_t position = layout.PositionAt(FromClient(layout, POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)}));
    return static_cast<LRESULT>(
        MAKELONG(static_cast<WORD>(position), static_cast<WORD>(layout.LineOf(position))));
}

LRESULT EditControl::PosFromChar(WPARAM position) const
{
    // The length itself is allowed and gives the point behind the last character.
    if (position > m_text.Length())
        return -1;
    const EditLayout layout = Layout();
    const POINT at = ToClient(layout, layout.CaretPoint(position));
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

void EditControl::SetPasswordChar(wchar_t character)
{
    // Set before the style, since WM_STYLECHANGED redraws with it.
    m_passwordChar = character;
    if (!IsMultiLine())
        SetStyleBits(ES_PASSWORD, character != 0);
    // When only the character changes, say from * to #, the style stays the same and SetStyleBits
    // causes no redraw.
    Redraw();
}

void EditControl::SetStyleBits(DWORD bits, bool on)
{
    const DWORD style = Style();
    const DWORD changed = on ? style | bits : style & ~bits;
    // WM_STYLECHANGED redraws it.
    if (changed != style)
        SetWindowLongPtr(m_window, GWL_STYLE, static_cast<LONG_PTR>(changed));
}

// Moves the view and leaves the caret and selection alone. Redraw is avoided on purpose, because
// it would scroll straight back to the caret.
void EditControl::ScrollLines(int columns, int lines)
{
    const EditLayout layout = Layout();
    const auto last = static_cast<long>(layout.Lines().size()) - 1;
    m_topLine = static_cast<std::size_t>(std::clamp(static_cast<long>(m_topLine) + lines, 0L, std::max(0L, last)));
    m_scrollX = std::max(0, m_scrollX + columns * layout.AverageCharWidth());
    ShowScrollState(layout);
    InvalidateRect(m_window, nullptr, FALSE);
    m_caret.MoveTo(m_window, CaretPlace(layout));
}
